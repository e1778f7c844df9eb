// How a document's pages end, on books of the test's own laid out by the documents' writer and read
// back from their PDFs: a table row never goes on over a page, the notes under an example are never
// split so that only one or two stand at a page's foot or carry over to the next page's head, and a
// heading keeps more than one line under it.
// Each book is made again with more text in front, so that every row and every note comes to stand
// at a page's foot in one book or another.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <set>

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
