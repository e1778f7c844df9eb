// How a document's pages end, on books of the test's own laid out by the documents' writer and read
// back from their PDFs: a table row never goes on over a page, a table that fits on a page is never
// parted and a longer one keeps three rows on each page, the notes under an example are never
// split so that only one or two stand at a page's foot or carry over to the next page's head, a
// heading keeps more than one line under it, and what introduces a table or a list stays with it.
// Each book is made again with more text in front, so that every row and every note comes to stand
// at a page's foot in one book or another. And how their lines end: a number is never parted from
// the words beside it, and its text is set again with more words in front, so that the end of a line
// falls at every place around it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <map>
#include <set>

#include "documents/parted_numbers.hpp"
#include "make_documents/book.hpp"
#include "support/pdf_text.hpp"

using namespace tarnafal;
using namespace tarnafal::testing;
namespace fs = std::filesystem;

namespace {

// A word of its own for a number: its digits written as letters, after a letter no digit takes.
QString tag(int n) {
  static const QString letters = QStringLiteral("بتثجحخدذرز");
  QString word = QStringLiteral("ك");
  for (const QChar digit : QString::number(n)) word += letters[digit.digitValue()];
  return word;
}

// The words of each page of a PDF (pages from 1).
std::vector<QStringList> wordsByPage(const fs::path& pdf) {
  std::vector<QStringList> words;
  for (const QString& page : pdfPageTexts(pdf)) words.push_back(wordsOf(page));
  return words;
}

// The pages (from 1) on which a word stands.
std::set<int> pagesOf(const std::vector<QStringList>& pages, const QString& word) {
  std::set<int> found;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].contains(word)) found.insert(static_cast<int>(i) + 1);
  }
  return found;
}

void filler(documents::Book& book, int lines) {
  for (int i = 0; i < lines; ++i) {
    book.paragraph(QStringLiteral("سطر تمهيدي يسبق الجدول ويدفعه إلى أسفل الصفحة قليلا قليلا"));
  }
}

}  // namespace

TEST(BookPages, ATableRowNeverGoesOnOverAPage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  constexpr int kRows = 24;
  bool parted = false;
  for (int lead = 0; lead < 12; ++lead) {
    SCOPED_TRACE(lead);
    documents::Book book(QStringLiteral("تجربة"), QStringLiteral("برنامج"), QStringLiteral("الاصدار"));
    filler(book, lead * 3);
    std::vector<QStringList> rows;
    for (int r = 1; r <= kRows; ++r) {
      // The third cell runs over several lines, the row's words all its own.
      QStringList long_;
      for (int i = 0; i < 14; ++i) long_ << tag(r) + QStringLiteral("ثالث");
      rows.push_back({tag(r) + QStringLiteral("اول"), tag(r) + QStringLiteral("ثان"), long_.join(u' ')});
    }
    book.table({QStringLiteral("العمود"), QStringLiteral("الثاني"), QStringLiteral("البيان")}, rows,
               {false, false, false}, {20, 20, 60});
    const fs::path pdf = fs::path(dir.filePath(QStringLiteral("rows%1.pdf").arg(lead)).toStdString());
    ASSERT_GT(book.writePdf(QString::fromStdString(pdf.string())), 1);
    const std::vector<QStringList> pages = wordsByPage(pdf);
    std::set<int> tablePages;
    for (int r = 1; r <= kRows; ++r) {
      std::set<int> rowPages;
      for (const char* cell : {"اول", "ثان", "ثالث"}) {
        const std::set<int> found = pagesOf(pages, tag(r) + QString::fromUtf8(cell));
        rowPages.insert(found.begin(), found.end());
      }
      EXPECT_EQ(rowPages.size(), 1u) << "row " << r;
      tablePages.insert(rowPages.begin(), rowPages.end());
    }
    parted = parted || tablePages.size() > 1;
    // Each page the table stands on shows its heading row.
    for (int page : tablePages) EXPECT_EQ(pagesOf(pages, QStringLiteral("البيان")).count(page), 1u) << page;
  }
  EXPECT_TRUE(parted);  // the table is longer than a page: it did go on over one
}

// The notes under a table are never split so that fewer than three stand at a page's foot or go on
// to the next page's head; and a page never starts with fewer than three notes of a table left on
// the page before: a group of two goes on with its table. Groups of two, four and seven notes.
TEST(BookPages, TheNotesUnderAnExampleStayTogether) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const int kNotes : {2, 4, 7}) {
    int split = 0;    // books whose notes were parted over two pages
    int carried = 0;  // books whose notes all stand on a page after their table's
    for (int lead = 16; lead < 41; ++lead) {
      SCOPED_TRACE(std::to_string(kNotes) + " notes after " + std::to_string(lead) + " lines");
      documents::Book book(QStringLiteral("تجربة"), QStringLiteral("برنامج"), QStringLiteral("الاصدار"));
      filler(book, lead);
      book.table({QStringLiteral("الوارث"), QStringLiteral("السهام")},
                 {{tag(91) + QStringLiteral("جدول"), QStringLiteral("1")},
                  {tag(92) + QStringLiteral("جدول"), QStringLiteral("1")}},
                 {false, true}, {70, 30});
      QStringList notes;
      for (int n = 1; n <= kNotes; ++n) notes << QStringLiteral("ملاحظة ") + tag(n) + QStringLiteral("ملاحظة");
      book.notes(notes);
      filler(book, 10);
      const fs::path pdf = fs::path(dir.filePath(QStringLiteral("notes%1_%2.pdf").arg(kNotes).arg(lead)).toStdString());
      book.writePdf(QString::fromStdString(pdf.string()));
      const std::vector<QStringList> pages = wordsByPage(pdf);
      const std::set<int> tablePages = pagesOf(pages, tag(92) + QStringLiteral("جدول"));
      ASSERT_EQ(tablePages.size(), 1u);
      std::map<int, int> perPage;
      for (int n = 1; n <= kNotes; ++n) {
        const std::set<int> found = pagesOf(pages, tag(n) + QStringLiteral("ملاحظة"));
        ASSERT_EQ(found.size(), 1u) << "note " << n;
        ++perPage[*found.begin()];
      }
      if (perPage.size() == 1) {
        if (perPage.begin()->first == *tablePages.begin()) continue;
        ++carried;
        EXPECT_GE(perPage.begin()->second, 3) << "notes at the head of page " << perPage.begin()->first
                                              << ", their table on page " << *tablePages.begin();
        continue;
      }
      ++split;
      ASSERT_EQ(perPage.size(), 2u);
      EXPECT_GE(perPage.begin()->second, 3) << "notes at the foot of page " << perPage.begin()->first;
      EXPECT_GE(perPage.rbegin()->second, 3) << "notes at the head of page " << perPage.rbegin()->first;
    }
    // Some books did reach a page's foot with their notes: seven are parted, four too few to part
    // go on whole after their table, and two go on with their table, so neither happens to them.
    if (kNotes == 7) {
      EXPECT_GT(split, 0);
    } else {
      EXPECT_EQ(split, 0) << kNotes << " notes";
      EXPECT_EQ(carried > 0, kNotes == 4) << kNotes << " notes";
    }
  }
}

// A heading never stands at the foot of a page with a single line under it: when the text after
// that line goes on to the next page, the heading and its line go with it.
TEST(BookPages, AHeadingKeepsMoreThanOneLineUnderIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  int movedOn = 0;  // books whose heading went to the head of the next page
  for (int lead = 20; lead < 40; ++lead) {
    SCOPED_TRACE(lead);
    documents::Book book(QStringLiteral("تجربة"), QStringLiteral("برنامج"), QStringLiteral("الاصدار"));
    filler(book, lead);
    book.heading(3, QStringLiteral("عنوان ") + tag(1) + QStringLiteral("عنوان"));
    book.paragraph(tag(2) + QStringLiteral("سطر سطر وحيد تحت العنوان"));
    QStringList words;
    for (int i = 0; i < 40; ++i) words << tag(3) + QStringLiteral("فقرة");
    book.paragraph(words.join(u' '));
    const fs::path pdf = fs::path(dir.filePath(QStringLiteral("heading%1.pdf").arg(lead)).toStdString());
    book.writePdf(QString::fromStdString(pdf.string()));
    const std::vector<QStringList> pages = wordsByPage(pdf);
    const std::set<int> heading = pagesOf(pages, tag(1) + QStringLiteral("عنوان"));
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(pagesOf(pages, tag(2) + QStringLiteral("سطر")), heading);
    EXPECT_EQ(pagesOf(pages, tag(3) + QStringLiteral("فقرة")), heading);
    // The filler's last line stands on the page before: the heading heads its page.
    const std::set<int> filled = pagesOf(pages, QStringLiteral("تمهيدي"));
    if (*filled.rbegin() < *heading.begin()) ++movedOn;
  }
  EXPECT_GT(movedOn, 0);
}

// A table that fits on a page stands whole on one page, moved on to the next when it does not fit
// at the foot of its own; a table longer than a page goes on over the page with at least three of
// its rows on its first page and on its last. Each table is pushed down a few lines at a time, so
// that it meets the foot of a page at every part of it: the short one (about half a page) from the
// middle of a page to its foot, the long one (almost two pages) over a whole page.
TEST(BookPages, ATableFitsWholeOnAPageOrPartsWithThreeRowsOnEachPage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  constexpr int kLeastRows = 3;
  struct Case {
    int rows;
    int firstLead;  // lines of text before it in the first book
    int step;       // and more in each next book
    int books;
  };
  for (const Case& c : {Case{10, 18, 2, 12}, Case{36, 0, 3, 15}}) {
    const bool fits = c.rows == 10;
    int moved = 0;   // books whose table went on whole to the next page
    int parted = 0;  // books whose table was parted
    for (int book = 0; book < c.books; ++book) {
      const int lead = c.firstLead + book * c.step;
      SCOPED_TRACE(std::to_string(c.rows) + " rows after " + std::to_string(lead) + " lines");
      documents::Book doc(QStringLiteral("تجربة"), QStringLiteral("برنامج"), QStringLiteral("الاصدار"));
      filler(doc, lead);
      std::vector<QStringList> rows;
      for (int r = 1; r <= c.rows; ++r) rows.push_back({tag(r) + QStringLiteral("صف"), QString::number(r)});
      doc.table({QStringLiteral("الوارث"), QStringLiteral("السهام")}, rows, {false, true}, {70, 30});
      const fs::path pdf = fs::path(dir.filePath(QStringLiteral("table%1_%2.pdf").arg(c.rows).arg(lead)).toStdString());
      doc.writePdf(QString::fromStdString(pdf.string()));
      const std::vector<QStringList> pages = wordsByPage(pdf);
      std::map<int, int> rowsByPage;
      for (int r = 1; r <= c.rows; ++r) {
        const std::set<int> found = pagesOf(pages, tag(r) + QStringLiteral("صف"));
        ASSERT_EQ(found.size(), 1u) << "row " << r;
        ++rowsByPage[*found.begin()];
      }
      if (fits) {
        EXPECT_EQ(rowsByPage.size(), 1u) << "a table that fits on a page parted";
        if (*pagesOf(pages, QStringLiteral("تمهيدي")).rbegin() < rowsByPage.begin()->first) ++moved;
        continue;
      }
      ASSERT_GE(rowsByPage.size(), 2u);
      ++parted;
      EXPECT_GE(rowsByPage.begin()->second, kLeastRows) << "rows at the foot of page " << rowsByPage.begin()->first;
      EXPECT_GE(rowsByPage.rbegin()->second, kLeastRows) << "rows at the head of page " << rowsByPage.rbegin()->first;
    }
    // The tables did reach a page's foot: the short one went on whole, the long one was parted.
    EXPECT_GT(fits ? moved : parted, 0) << c.rows << " rows";
  }
}

// What introduces a table or a list never ends a page while the table or the list begins on the
// next: a paragraph that ends with ":", and the paragraph the source sets right over a table (an
// example's statement, a hand solution's label).
TEST(BookPages, WhatIntroducesATableOrAListStandsOnItsPage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString opening = tag(1) + QStringLiteral("تقديم");
  const QString introduced = tag(2) + QStringLiteral("مقدم");
  struct Case {
    const char* name;
    std::function<void(documents::Book&)> write;
  };
  const std::vector<QStringList> rows = {{introduced, QStringLiteral("1")},
                                         {QStringLiteral("اخ"), QStringLiteral("1")},
                                         {QStringLiteral("المجموع"), QStringLiteral("2")}};
  const Case cases[] = {
      {"a paragraph ending with \":\" over a table",
       [&](documents::Book& book) {
         book.paragraph(opening + QStringLiteral(" وهذا جدول المسألة كما يحلها البرنامج:"));
         book.table({QStringLiteral("الوارث"), QStringLiteral("السهام")}, rows, {false, true}, {70, 30});
       }},
      {"a paragraph ending with \":\" over a list",
       [&](documents::Book& book) {
         book.markdown(opening + QStringLiteral(" وأسباب الإرث ثلاثة:\n\n- ") + introduced +
                       QStringLiteral(" النكاح\n- النسب\n- الولاء\n"));
       }},
      {"an example's statement over its table",
       [&](documents::Book& book) {
         book.markdown(opening + QStringLiteral(" مثال: زوج وأخت شقيقة، للزوج النصف وللأخت النصف."));
         book.introduceNext();
         book.table({QStringLiteral("الوارث"), QStringLiteral("السهام")}, rows, {false, true}, {70, 30});
       }},
  };
  for (const Case& c : cases) {
    int moved = 0;  // books whose introduction went on to the next page with what it introduces
    for (int lead = 40; lead < 51; ++lead) {
      SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(lead) + " lines");
      documents::Book book(QStringLiteral("تجربة"), QStringLiteral("برنامج"), QStringLiteral("الاصدار"));
      filler(book, lead);
      c.write(book);
      for (int i = 0; i < 10; ++i) book.paragraph(QStringLiteral("سطر ختامي بعد ما قدم له"));
      const fs::path pdf = fs::path(dir.filePath(QStringLiteral("intro%1.pdf").arg(lead)).toStdString());
      book.writePdf(QString::fromStdString(pdf.string()));
      const std::vector<QStringList> pages = wordsByPage(pdf);
      const std::set<int> intro = pagesOf(pages, opening);
      ASSERT_EQ(intro.size(), 1u);
      EXPECT_EQ(pagesOf(pages, introduced), intro);
      // The text before it ends on an earlier page: it went on.
      if (*pagesOf(pages, QStringLiteral("تمهيدي")).rbegin() < *intro.begin()) ++moved;
    }
    EXPECT_GT(moved, 0) << c.name;
  }
}

// A number and the word after it, its unit, stand on one line, and a number that ends a table's
// cell shares its line with the word before it: paragraphs and cells with one more word before the
// number each, so that the end of a line comes to fall at every place around it.
TEST(BookPages, ANumberStaysOnTheLineOfItsUnit) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString number = QStringLiteral("7200");
  const QString unit = QStringLiteral("دينار");
  const QString from = QStringLiteral("من");
  const QString total = QStringLiteral("72");
  documents::Book book(QStringLiteral("تجربة"), QStringLiteral("برنامج"), QStringLiteral("الاصدار"));
  for (int before = 0; before < 24; ++before) {
    QStringList words(before, QStringLiteral("كلمة"));
    words << number << unit;
    for (int i = 0; i < 16; ++i) words << QStringLiteral("بعدها");
    book.paragraph(words.join(u' '));
  }
  std::vector<QStringList> rows;
  for (int before = 1; before <= 8; ++before) {
    rows.push_back(
        {QStringList(before, QStringLiteral("سهم")).join(u' ') + u' ' + from + u' ' + total, QStringLiteral("بيان")});
  }
  book.table({QStringLiteral("الوارث"), QStringLiteral("البيان")}, rows, {false, false}, {16, 84});
  const fs::path pdf = fs::path(dir.filePath(QStringLiteral("units.pdf")).toStdString());
  book.writePdf(QString::fromStdString(pdf.string()));
  // The paragraphs' lines, as a reader copies them.
  int unitsMoved = 0;  // lines that begin with the word before the number, the number and its unit
  for (const QString& page : pdfPageTexts(pdf)) {
    std::vector<QStringList> lines;
    for (const QString& line : page.split(u'\n')) {
      if (QStringList words = wordsOf(line); !words.isEmpty()) lines.push_back(words);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].mid(0, 3) == QStringList{QStringLiteral("كلمة"), number, unit}) ++unitsMoved;
      if (i + 1 < lines.size()) {
        EXPECT_FALSE(lines[i].back() == number && lines[i + 1].front() == unit) << lines[i].join(u' ').toStdString();
      }
    }
  }
  // The cells' lines, as the page sets them out: a line a cell runs on to stands alone in its row.
  int cellsMoved = 0;  // lines of "من 72"
  for (const QString& page : pdfPageTexts(pdf, true)) {
    for (const QString& line : page.split(u'\n')) {
      const QStringList words = wordsOf(line);
      EXPECT_FALSE(words == QStringList{total}) << "a cell's number alone on its last line";
      if (words == QStringList{from, total} || words == QStringList{total, from}) ++cellsMoved;
    }
  }
  // The ends of lines did fall there: the number went on to the next line with its unit and the word
  // before it, or the cell's number with the word before it.
  EXPECT_GT(unitsMoved, 0);
  EXPECT_GT(cellsMoved, 0);
}

// A number in a paragraph stays on the line of the word before it and of the word after it, with the
// letter joined before it ("و4"), its brackets ("( 72)") and its comma ("3،"), and a line of the
// program quoted between guillemets stays whole; a line may end after a number that ends its
// sentence ("من 3."). Paragraphs with one more short word in front each, so that the end of a line
// comes to fall at every place of the text after them.
TEST(BookPages, ANumberStaysOnTheLineOfTheWordsBesideIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString text = QStringLiteral(
      "للجد 1 وللشقيق 2 من 3. ثم للزوجتين 3، وللجدات السدس 2، و4 للأعمام (تباين)، ويطبع البرنامج «اصل المسألة ( 24  "
      ") و تصح من  ( 72) سهماً» تحت الجدول، وأصلها 2 وتصح من 4 عند الجميع.");
  documents::Book book(QStringLiteral("تجربة"), QStringLiteral("برنامج"), QStringLiteral("الاصدار"));
  constexpr int kParagraphs = 90;  // the words in front of the last reach over a line
  for (int before = 1; before <= kParagraphs; ++before) {
    book.paragraph(QStringList(before, QStringLiteral("ب")).join(u' ') + u' ' + text);
  }
  const fs::path pdf = fs::path(dir.filePath(QStringLiteral("numbers.pdf")).toStdString());
  book.writePdf(QString::fromStdString(pdf.string()));
  int carried = 0;  // lines that begin with the word before a number
  int quoted = 0;   // lines that begin with the quoted line of the program
  // The body's lines, without the title page and the footers (the book's title, "صفحة 2 من 5").
  QStringList lines;
  const std::vector<QString> pages = pdfPageTexts(pdf);
  for (std::size_t p = 1; p < pages.size(); ++p) {
    for (const QString& line : normalizedLines(pages[p])) {
      if (line != QStringLiteral("تجربة") && !line.startsWith(QStringLiteral("صفحة"))) lines << line;
    }
  }
  for (qsizetype i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].toStdString());
    EXPECT_EQ(lines[i].count(u'«'), lines[i].count(u'»')) << "the quoted line of the program parted";
    const QStringList words = wordsOf(lines[i]);
    if (words.value(0) == QStringLiteral("للجد") || words.value(0) == QStringLiteral("وأصلها")) ++carried;
    if (words.value(0) == QStringLiteral("اصل")) ++quoted;
    if (i + 1 < lines.size()) {
      EXPECT_FALSE(partsANumber(lines[i], lines[i + 1])) << "over " << lines[i + 1].toStdString();
    }
  }
  // The ends of lines did fall there: the numbers went on to the next line with the words before
  // them, and the quoted line went on whole.
  EXPECT_GT(carried, 0);
  EXPECT_GT(quoted, 0);
}
