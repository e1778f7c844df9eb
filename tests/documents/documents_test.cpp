// The documents the build puts in the program folder, read back from their PDFs with poppler-utils as a
// user's viewer copies and searches them: every page there and numbered, the title page, the contents,
// every relation of the relation list, the verses' references and source, worked examples that are
// the solver's and agree with shares worked by hand, and a word on every printed base above the
// count its problem comes out of.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <set>

#include "data/database.hpp"
#include "documents/parted_numbers.hpp"
#include "make_documents/book.hpp"
#include "make_documents/verse_font.hpp"
#include "results/results_texts.hpp"
#include "shell/shell_texts.hpp"
#include "solver/output/report_texts.hpp"
#include "support/pdf_text.hpp"
#include "support/text.hpp"
#include "training/checking_texts.hpp"
#include "training/training_texts.hpp"

using namespace tarnafal;
using tarnafal::test_support::q;
using namespace tarnafal::testing;
namespace fs = std::filesystem;

namespace {

const fs::path kProgram = TARNAFAL_PROGRAM_DIR;
const fs::path kLists = TARNAFAL_DOCUMENT_LISTS_DIR;
const fs::path kSources = fs::path(TARNAFAL_ASSETS_DIR) / "documents";

QStringList linesOf(const fs::path& file) {
  QFile f(pathText(file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Every document of the main menu that the program ships, with the menu entry's words as its title
// (the heir types in the documents' own spelling, "أصناف"; the menu entry keeps its caption).
struct Shipped {
  const char* file;
  QString title;
};
const std::vector<Shipped>& shipped() {
  static const std::vector<Shipped> documents = {
      {"help.pdf", q(shell::kEntryHelp).trimmed()},      {"munasaka_helper.pdf", q("مساعد المسائل المناسخة")},
      {"protareef.pdf", q(shell::kEntryAboutProgram)},   {"promakar.pdf", q(shell::kEntryAboutAuthor)},
      {"WARATHA_TYPES.pdf", q("أصناف الورثة المبرمجة")}, {"fiqh_sourcees.pdf", q(shell::kEntryRulings)},
      {"faraeed.pdf", q(shell::kEntryInheritanceBook)},  {"iat.pdf", q(shell::kEntryInheritanceVerses)},
  };
  return documents;
}

// The page counts the tool wrote, by file.
std::map<QString, int> listedPages() {
  std::map<QString, int> pages;
  for (const QString& line : linesOf(kLists / "pages.tsv")) {
    const QStringList f = line.split(u'\t');
    if (f.size() == 2) pages[f[0]] = f[1].toInt();
  }
  return pages;
}

QString textOf(const fs::path& pdf, int first = 0, int last = 0) {
  QString text;
  EXPECT_TRUE(pdfText(pdf, text, first, last));
  return text;
}

}  // namespace

TEST(Documents, EachHasItsTitlePageAndEveryPageNumbered) {
  const std::map<QString, int> pages = listedPages();
  EXPECT_EQ(pages.size(), shipped().size());
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    const fs::path pdf = kProgram / doc.file;
    ASSERT_TRUE(fs::exists(pdf));
    int count = 0;
    ASSERT_TRUE(pdfPageCount(pdf, count));
    ASSERT_TRUE(pages.contains(q(doc.file)));
    EXPECT_EQ(count, pages.at(q(doc.file)));
    EXPECT_GE(count, 2);

    const QString title = textOf(pdf, 1);
    EXPECT_TRUE(extractsAs(title, q(shell::kForm1Caption)));
    EXPECT_TRUE(extractsAs(title, doc.title));
    EXPECT_TRUE(extractsAs(title, q(documents::kVersionPrefix) + QStringLiteral(TARNAFAL_VERSION)));
    for (int page = 2; page <= count; ++page) {
      EXPECT_TRUE(extractsAs(textOf(pdf, page), QStringLiteral("صفحة %1 من %2").arg(page).arg(count)))
          << "page " << page;
    }
  }
  // The classical poem is not written or copied by us: the build makes no matin.pdf.
  EXPECT_FALSE(pages.contains(QStringLiteral("matin.pdf")));
}

// A reader who copies or searches a document gets, word for word, the text set on its pages: every
// Arabic word with its lam-alef and "الله" after NFKC, none lost and none read twice (a line at the
// foot of a page must not come back again on the next). The verses' own text layer is not meant to
// be read back, so iat.pdf may hold words besides the ones set in the text face.
TEST(Documents, TextReadsBackWordForWord) {
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    QFile written(pathText(kLists / (QString(q(doc.file)).chopped(4) + QStringLiteral(".txt")).toStdString()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(written.readAll());
    ASSERT_GT(wordsOf(expected).size(), 20);
    EXPECT_TRUE(sameWords(textOf(kProgram / doc.file), expected, QString(q(doc.file)) == QStringLiteral("iat.pdf")));
  }
}

TEST(Documents, ContentsNameThePageOfEveryChapter) {
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    QStringList chapters;
    for (const QString& line :
         linesOf(kSources / (QString(q(doc.file)).chopped(4) + QStringLiteral(".md")).toStdString())) {
      if (line.startsWith(QStringLiteral("## "))) chapters << line.mid(3).trimmed();
    }
    const fs::path pdf = kProgram / doc.file;
    const QString second = textOf(pdf, 2);
    // A document of two or three pages is read at a glance: no contents page.
    if (chapters.size() < 2 || listedPages()[q(doc.file)] <= 3) {
      EXPECT_FALSE(extractsAs(second, QStringLiteral("المحتويات")));
      continue;
    }
    ASSERT_TRUE(extractsAs(second, QStringLiteral("المحتويات")));
    // A title's Latin words (a file name) may come out of the extraction on either side of the page
    // number: the titles are compared by their Arabic words.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
    auto arabicOf = [](const QString& text) { return comparable(text).remove(latin); };
    const QString contents = arabicOf(textOf(pdf, 2, 3));
    int previous = 0;
    for (const QString& chapter : chapters) {
      const QRegularExpressionMatch m =
          QRegularExpression(QRegularExpression::escape(arabicOf(chapter)) + QStringLiteral("(\\d+)")).match(contents);
      ASSERT_TRUE(m.hasMatch()) << chapter.toStdString();
      const int page = m.captured(1).toInt();
      EXPECT_GE(page, previous) << chapter.toStdString();
      previous = page;
      EXPECT_TRUE(arabicOf(textOf(pdf, page)).contains(arabicOf(chapter)))
          << chapter.toStdString() << " on page " << page;
    }
  }
}

TEST(Documents, HeirTypesListEveryRelationOfTheRelationList) {
  // The relation list a new case database is made with, which the entry accepts.
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  QFile schema(pathText(fs::path(TARNAFAL_ASSETS_DIR) / "schema.sql"));
  ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
  data::Database db =
      data::Database::create(fs::path(scratch.path().toStdString()) / "r.db", "test", schema.readAll().toStdString());
  std::vector<QString> relations;
  for (const data::Row& row : db.query("SELECT relations FROM RELATIONS"))
    relations.push_back(QString::fromStdString(row.text("relations")));
  ASSERT_GT(relations.size(), 100u);

  // Each relation stands in a cell of its own: a line of the extracted text.
  std::set<QString> cells;
  for (const QString& line : textOf(kProgram / "WARATHA_TYPES.pdf").split(u'\n')) cells.insert(normalizedText(line));
  for (const QString& relation : relations) {
    EXPECT_TRUE(cells.contains(normalizedText(relation))) << relation.toStdString();
  }
  EXPECT_TRUE(extractsAs(textOf(kProgram / "WARATHA_TYPES.pdf"),
                         QStringLiteral("يقبل البرنامج في حقل الصلة %1 صلة").arg(relations.size())));
}

TEST(Documents, HeirTypesCountTheGroupsTheyShow) {
  const QString text = comparable(textOf(kProgram / "WARATHA_TYPES.pdf"));
  const QRegularExpressionMatch stated = QRegularExpression(QStringLiteral("مدرجةأدناهفي(\\d+)مجموعة")).match(text);
  ASSERT_TRUE(stated.hasMatch());
  const int groups = stated.captured(1).toInt();
  ASSERT_GT(groups, 1);
  // Each group has its heading, numbered from one, and there is none beyond the count.
  for (int n = 1; n <= groups; ++n) {
    EXPECT_TRUE(text.contains(QStringLiteral("المجموعة%1").arg(n))) << n;
  }
  EXPECT_FALSE(text.contains(QStringLiteral("المجموعة%1").arg(groups + 1)));
}

namespace {

// The verses quoted, by chapter.
const std::map<int, std::vector<int>>& quotedVerses() {
  static const std::map<int, std::vector<int>> quoted = {{4, {7, 11, 12, 33, 176}}, {8, {75}}, {33, {6}}};
  return quoted;
}

// The text of a verse as the pinned package gives it.
QString packageVerse(int chapter, int id) {
  QFile file(pathText(fs::path(TARNAFAL_QURAN_JSON_DIR) / "dist" / "chapters" / (std::to_string(chapter) + ".json")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  for (const QJsonValue& v :
       QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("verses")).toArray()) {
    if (v.toObject().value(QStringLiteral("id")).toInt() == id)
      return v.toObject().value(QStringLiteral("text")).toString();
  }
  return {};
}

}  // namespace

TEST(Documents, VersesCarryTheirReferencesAndTheirSource) {
  const QString text = textOf(kProgram / "iat.pdf");
  for (int verse : {7, 11, 12, 33, 176}) {
    EXPECT_TRUE(extractsAs(text, QStringLiteral("سورة النساء، الآية %1").arg(verse))) << verse;
  }
  EXPECT_TRUE(extractsAs(text, QStringLiteral("سورة الأنفال، الآية 75")));
  EXPECT_TRUE(extractsAs(text, QStringLiteral("سورة الأحزاب، الآية 6")));
  // The package, its author, and its licence as the licence text it ships states it; not the other
  // licence its description's "license" field names, which that text does not bear out.
  for (const char* source : {"quran-json 3.1.2 (npm), Risan Bagja Pradana",
                             "Licence, LICENSE.txt: Attribution-ShareAlike 4.0 International, CC-BY-SA 4.0"}) {
    EXPECT_EQ(text.count(q(source)), 1) << source;
  }
  EXPECT_FALSE(text.contains(QStringLiteral("CC-BY-4.0")));
}

// A reader finds and copies a verse by its words as he types them: the verses' own glyphs carry no
// text (no U+FFFD, the replacement mark of a glyph without text), and under each verse lies its
// plain spelling, on the page that names the verse.
TEST(Documents, VersesAreFoundByTheWordsAReaderTypes) {
  const fs::path pdf = kProgram / "iat.pdf";
  const QString text = textOf(pdf);
  EXPECT_FALSE(text.contains(QChar(QChar::ReplacementCharacter)));
  int pages = 0;
  ASSERT_TRUE(pdfPageCount(pdf, pages));
  QStringList pageTexts;
  for (int page = 1; page <= pages; ++page) pageTexts << textOf(pdf, page);
  const std::map<int, QString> chapterNames = {
      {4, QStringLiteral("النساء")}, {8, QStringLiteral("الأنفال")}, {33, QStringLiteral("الأحزاب")}};
  for (const auto& [chapter, ids] : quotedVerses()) {
    for (int id : ids) {
      SCOPED_TRACE(QStringLiteral("%1:%2").arg(chapter).arg(id).toStdString());
      const QString plain = documents::plainSpelling(packageVerse(chapter, id));
      ASSERT_GT(plain.size(), 20);
      const QString reference = QStringLiteral("سورة %1، الآية %2").arg(chapterNames.at(chapter)).arg(id);
      bool found = false;
      for (const QString& page : pageTexts) {
        // The reference stands under its verse, on the same page.
        if (!extractsAs(page, reference)) continue;
        found = true;
        EXPECT_TRUE(extractsAs(page, plain));
        const qsizetype verseAt = comparable(page).indexOf(comparable(plain));
        EXPECT_LT(verseAt, comparable(page).indexOf(comparable(reference)));
      }
      EXPECT_TRUE(found);
    }
  }
  // Words as a reader types them, without marks and in ordinary spelling.
  for (const char* word :
       {"يوصيكم الله في أولادكم", "مثل حظ الأنثيين", "يورث كلالة", "أكثر من ذلك", "فآتوهم نصيبهم", "فأولئك منكم",
        "وأولو الأرحام بعضهم أولى ببعض في كتاب الله", "إن امرؤ هلك", "وإن كانوا إخوة"}) {
    EXPECT_TRUE(extractsAs(text, q(word))) << word;
  }
  // Not with the silent alef the verses write after a hamza on a waw or a noun's waw.
  for (const char* word : {"وأولوا الأرحام", "امرؤا هلك"}) EXPECT_FALSE(extractsAs(text, q(word))) << word;
}

// The plain spelling of the package's text, word by word: marks gone, the small alef a full alef
// except where ordinary writing leaves it out, the alef wasla an alef, a hamza on a kashida a hamza
// and a hamza before an alef an alef madda.
TEST(Documents, PlainSpellingIsHowAReaderTypesTheWords) {
  struct Case {
    int chapter;
    int id;
    std::vector<const char*> words;  // words of the verse's plain spelling
    std::vector<const char*> not_;   // spellings it must not hold
  };
  const Case cases[] = {
      {4, 11, {"يوصيكم", "أولادكم", "الأنثيين", "واحدة", "آباؤكم", "فلأمه"}, {"أولدكم", "ءاباؤكم", "وحدة"}},
      {4, 12, {"أزواجكم", "كلالة", "ذلك", "يوصى"}, {"ذالك", "كللة", "يوصىا"}},
      {4, 33, {"فآتوهم", "أيمانكم", "على", "شيء"}, {"فاتوهم", "أيمنكم", "علىا"}},
      {8,
       75,
       {"آمنوا", "وهاجروا", "وجاهدوا", "فأولئك", "وأولو", "أولى", "كتاب"},
       {"فأولائك", "ءامنوا", "كتب", "وأولوا"}},
      {33,
       6,
       {"أمهاتهم", "والمهاجرين", "وأولو", "تفعلوا", "ذلك", "الكتاب", "إلى"},
       {"ذالك", "إلىا", "وأولوا", "تفعلو"}},
      // The silent alef: left out after a hamza on a waw, kept after a verb's plural.
      {4, 176, {"امرؤ", "كانوا", "تضلوا", "الكلالة"}, {"امرؤا", "كانو", "تضلو"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1:%2").arg(c.chapter).arg(c.id).toStdString());
    const QString verse = packageVerse(c.chapter, c.id);
    ASSERT_FALSE(verse.isEmpty());
    const QString plain = documents::plainSpelling(verse);
    const QStringList words = plain.split(u' ');
    for (const char* w : c.words) EXPECT_TRUE(words.contains(q(w))) << w << " in " << plain.toStdString();
    for (const char* w : c.not_) EXPECT_FALSE(words.contains(q(w))) << w;
    // Nothing but letters and blanks: no mark, no kashida, no alef wasla.
    for (const QChar ch : plain) {
      EXPECT_TRUE(ch == u' ' || (ch.isLetter() && ch.category() != QChar::Letter_Modifier && ch.unicode() != 0x0671))
          << QString::number(ch.unicode(), 16).toStdString();
    }
    EXPECT_EQ(plain.split(u' ').size(), verse.split(u' ', Qt::SkipEmptyParts).size());
  }
}

// The verses' page embeds no Arabic font but the body's: a verse is drawn from the verse font's own
// outlines (the build stops when another font would draw part of it), and those carry no text.
TEST(Documents, VersesEmbedNoFontButTheBodysAndTheLatin) {
  QString fonts;
  ASSERT_TRUE(runPdfTool("pdffonts", {pathText(kProgram / "iat.pdf")}, fonts));
  QStringList names;
  for (const QString& line : fonts.split(u'\n').mid(2)) {
    const QString name = line.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (!name.isEmpty()) names << name.section(u'+', -1);
  }
  ASSERT_FALSE(names.isEmpty());
  const QString body = QString::fromUtf8(documents::kTextFont).remove(u' ');
  const QString verse = QString::fromUtf8(documents::kVerseFont).remove(u' ');
  const QString latin = QString::fromUtf8(documents::kLatinFont).remove(u' ');
  for (const QString& name : names) {
    const QString family = name.section(u'-', 0, 0);
    EXPECT_NE(family, verse) << name.toStdString();
    EXPECT_TRUE(family == body || family == latin) << name.toStdString();
  }
}

// The build refuses a verse holding a code point the verse font does not draw, and names it. The
// package here is a stand-in of our own with the pinned name and version, its one "verse" a plain
// word with a small low waw (U+08D3), which the verse font lacks.
TEST(Documents, TheBuildRefusesAVerseTheVerseFontCannotDraw) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const fs::path root = scratch.path().toStdString();
  fs::create_directories(root / "package" / "dist" / "chapters");
  fs::create_directories(root / "sources");
  auto write = [](const fs::path& file, const QString& text) {
    QFile f(pathText(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  };
  write(root / "package" / "package.json",
        QStringLiteral(R"({"name": "quran-json", "version": "3.1.2", "author": {"name": "A"}})"));
  write(root / "package" / "LICENSE.txt", QStringLiteral("A licence\n"));
  const QString word = QStringLiteral("كتاب") + QChar(0x08D3);
  write(
      root / "package" / "dist" / "chapters" / "1.json",
      QStringLiteral(R"({"name": "تجربة", "verses": [{"id": 1, "text": "%1"}, {"id": 2, "text": "كتاب"}]})").arg(word));
  write(root / "sources" / "refused.md", QStringLiteral("# تجربة\n\n@verses 1 1\n"));
  write(root / "sources" / "drawn.md", QStringLiteral("# تجربة\n\n@verses 1 2\n"));

  auto run = [&](const QString& name, QString& errors) {
    QProcess p;
    p.start(QStringLiteral(TARNAFAL_MAKE_DOCUMENTS),
            {"--sources", pathText(root / "sources"), "--assets", QStringLiteral(TARNAFAL_ASSETS_DIR), "--quran",
             pathText(root / "package"), "--out", pathText(root / "out"), "--lists", pathText(root / "lists"),
             "--version", "0", name});
    EXPECT_TRUE(p.waitForFinished(120000));
    errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  };
  QString errors;
  EXPECT_EQ(run(QStringLiteral("refused"), errors), 1);
  EXPECT_TRUE(errors.contains(QStringLiteral("U+08D3"))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("refused.md:3"))) << errors.toStdString();
  EXPECT_FALSE(fs::exists(root / "out" / "refused.pdf"));
  // The same package's verse without that mark is drawn.
  EXPECT_EQ(run(QStringLiteral("drawn"), errors), 0) << errors.toStdString();
  EXPECT_TRUE(fs::exists(root / "out" / "drawn.pdf"));
}

// The check the build makes of every verse, over the pinned package's own text: the package's open
// tanween (U+0657, U+065E, U+0656) are marks the verse font lacks or draws as other marks, so the
// text as the package gives it is refused, naming the three, whether or not the font has a glyph
// for them; mapped to the font's open tanween, with its end-of-verse sign and number, every verse
// the documents quote passes.
TEST(Documents, TheVerseFontCheckRefusesThePackagesOwnMarksAndPassesTheMappedText) {
  QString unmapped;
  for (const auto& [chapter, ids] : quotedVerses()) {
    for (int id : ids) {
      const QString text = packageVerse(chapter, id);
      ASSERT_FALSE(text.isEmpty()) << chapter << ":" << id;
      unmapped += text + u' ';
      const QString drawn = documents::withFontMarks(text) + u' ' + documents::endOfVerse(id);
      EXPECT_NO_THROW(documents::requireVerseFontDraws(drawn, QStringLiteral("verse"))) << chapter << ":" << id;
    }
  }
  try {
    documents::requireVerseFontDraws(unmapped, QStringLiteral("the package's text"));
    ADD_FAILURE() << "the unmapped text passed";
  } catch (const documents::DocumentError& e) {
    const QString message = QString::fromUtf8(e.what());
    for (const char* mark : {"U+0657", "U+065E", "U+0656"})
      EXPECT_TRUE(message.contains(q(mark))) << mark << ": " << e.what();
  }
  // A code point the font has no glyph for is named as such.
  try {
    documents::requireVerseFontDraws(QStringLiteral("كتاب") + QChar(0x08D3), QStringLiteral("a fixture"));
    ADD_FAILURE() << "U+08D3 passed";
  } catch (const documents::DocumentError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("does not draw: U+08D3"))) << e.what();
  }
}

// The help documents show the program's windows as the build took them: every picture a source
// names is in its PDF, at the size of the window's own picture, with its caption on the same page;
// and the help shows every window a user meets.
TEST(Documents, HelpShowsTheWindowsWithTheirCaptions) {
  struct Picture {
    QString name;
    QString caption;
  };
  std::map<QString, std::vector<Picture>> named;
  for (const char* doc : {"help", "munasaka_helper"}) {
    const QStringList lines = linesOf(kSources / (std::string(doc) + ".md"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (!lines[i].startsWith(QStringLiteral("@picture "))) continue;
      Picture p{lines[i].mid(9).trimmed(), QString()};
      for (++i; i < lines.size() && lines[i].trimmed() != QStringLiteral("@end"); ++i)
        p.caption += lines[i].trimmed() + u' ';
      named[q(doc)].push_back(p);
    }
  }
  QStringList helpPictures;
  for (const Picture& p : named[QStringLiteral("help")]) helpPictures << p.name;
  for (const char* window : {"menu", "entry", "console", "results", "estate", "report", "model_cases", "successive",
                             "problems", "checking", "questions"}) {
    EXPECT_TRUE(helpPictures.contains(q(window))) << window;
  }
  ASSERT_FALSE(named[QStringLiteral("munasaka_helper")].empty());

  for (const auto& [doc, pictures] : named) {
    SCOPED_TRACE(doc.toStdString());
    const fs::path pdf = kProgram / (doc + QStringLiteral(".pdf")).toStdString();
    QString list;
    ASSERT_TRUE(runPdfTool("pdfimages", {QStringLiteral("-list"), pathText(pdf)}, list));
    // page num type width height ...: the images drawn, one line each, in the order of the pages.
    std::vector<QStringList> images;
    for (const QString& line : list.split(u'\n').mid(2)) {
      const QStringList f = line.simplified().split(u' ');
      if (f.size() > 4 && f[2] == QStringLiteral("image")) images.push_back(f);
    }
    ASSERT_EQ(images.size(), pictures.size());
    for (std::size_t k = 0; k < pictures.size(); ++k) {
      SCOPED_TRACE(pictures[k].name.toStdString());
      const QImage window(pathText(kLists / "pictures" / (pictures[k].name + QStringLiteral(".png")).toStdString()));
      ASSERT_FALSE(window.isNull());
      EXPECT_EQ(images[k][3].toInt(), window.width());
      EXPECT_EQ(images[k][4].toInt(), window.height());
      EXPECT_TRUE(extractsAs(textOf(pdf, images[k][0].toInt()), pictures[k].caption.simplified()));
    }
  }
}

// The help and the textbook name the same cases the program does not handle, each under a chapter
// of that name, so that a user who reads either one knows not to enter them.
TEST(Documents, HelpAndTextbookNameTheSameLimits) {
  const QString chapter = QStringLiteral("ما لا يعالجه البرنامج");
  for (const char* file : {"help.pdf", "faraeed.pdf"}) {
    SCOPED_TRACE(file);
    const QString text = textOf(kProgram / file);
    EXPECT_TRUE(extractsAs(text, chapter));
    // The chapter itself, not its line in the contents.
    const qsizetype from = comparable(text).lastIndexOf(comparable(chapter));
    ASSERT_GE(from, 0);
    const QString after = comparable(text).mid(from);
    for (const char* limit : {"الحمل", "المفقود", "الخنثى المشكل", "الغرقى والهدمى", "الوصية الواجبة"}) {
      EXPECT_TRUE(after.contains(comparable(q(limit)))) << limit;
    }
  }
}

// Sentences a reviewer found wrong are gone, and what replaced them is on the pages, read back from
// each document's PDF.
TEST(Documents, MendedSentencesReadBack) {
  struct Mended {
    const char* file;
    std::vector<const char*> gone;
    std::vector<const char*> there;
  };
  const Mended mended[] = {
      {"WARATHA_TYPES.pdf",
       {"كالأخت لأم التي تعد في صنف"},
       {"كالأخ لأم الذي يعده البرنامج مع الأخت لأم في صنف \"اخت لام\" (الرمز 12)"}},
      {"faraeed.pdf",
       {"ولا تكون أبدًا أقل من الأصل", "ويذكر بينهما ما عالت أو ردت إليه إن وقع", "ثم الأجداد والجدات الساقطون",
        "ثم أولاد الإخوة والأخوات"},
       {"ولا تكون أبدًا أقل منه. أما الرد نفسه فقد يجعل المسألة أصغر من أصلها",
        "أما الرد مع أحد الزوجين فلا يذكر فيه ما ردت إليه", "ولا يذكر بينهما ما ردت إليه المسألة (4)",
        "فتضرب مسألة الزوجة 8 في 4 وتصح من 32", "التركة كلها تقسم بين الجد والأخ والأخت، يعد الجد فيها أخا",
        "فالجد هنا عاصب يأخذ ما بقي، وليس صاحب فرض يأخذ السدس ثم الباقي كالأب مع البنت",
        "أما أبناء الإخوة الأشقاء ولأب فعصبة لا من ذوي الأرحام", "ثم ولد الوارث قبل ولد غير الوارث", "مثال الانقسام",
        "مثال التباين", "فترد المسألة إلى 4: لسعاد 1، ولفاطمة 3 فرضًا وردًا", "ويوقف للحمل عند الحنفية",
        "يعطى عند الحنفية، وعليه القوانين المقنّنة، أقل النصيبين", "عومل كل وارث معه بالأضر له من تقديري حياته وموته"}},
      // The successive deaths: each of the three cases of the second problem's multiplier; the
      // spouse never given the remainder; the order in a group of distant kindred the codified
      // laws'; the grandfather's share of what the note gives the brothers.
      {"faraeed.pdf",
       {"ومن له شيء من الثانية يأخذه مضروبًا في نصيب الثاني من الأولى (أو وفقه إذا توافقا)",
        "ولا يرد البرنامج على الزوج ولا على الزوجة إذا كان معهما صاحب فرض من النسب",
        "وداخل المجموعة الواحدة يتبع البرنامج ترتيب الحنفية"},
       {"من له شيء من الأولى يأخذه مضروبًا فيما ضُربت فيه الأولى، أو كما هو إن لم تُضرب",
        "إن انقسم نصيب الثاني على مسألته فخارج القسمة (نصيبه مقسومًا على مسألته)؛ وإن توافقا فوفق نصيبه؛ وإن "
        "تباينا فنصيبه كله",
        "ولكل من حسن وحسين سهمه من مسألة أبيه 1 مضروبًا في خارج قسمة نصيب خالد على مسألته",
        "ولا يرد البرنامج على الزوج ولا على الزوجة في أي حال: يأخذ الزوج أو الزوجة فرضه وحده، ويُرد الباقي على "
        "أصحاب الفروض من النسب إن وُجدوا، فإن لم يوجدوا فهو لذوي الأرحام، فإن لم يوجد أحد منهم فهو لبيت المال",
        "وداخل المجموعة الواحدة يتبع البرنامج ترتيب القوانين المقنّنة (وقانون المواريث المصري مثالها)",
        "كما تقول الملاحظة الثانية: الباقي بعد سدس الأم بين الجد والإخوة الثلاثة مقاسمةً، للجد ربعه كأخ منهم"}},
      {"fiqh_sourcees.pdf",
       {"الأجداد والجدات الساقطون من تلك الدرجة", "أولاد الإخوة والأخوات",
        "الترتيب داخل المجموعة هو ترتيب الحنفية في الصنف الواحد", "هذا الترتيب بالقرابة طريقة الحنفية",
        "والخال منزلة الأم فلها السدس"},
       {"والقاعدة أن الجد يقاسم الأخ الشقيق التركة كلها كأنه أخ، فلكل منهما نصفها، والأخ لأب لا يعد معهما",
        "الأصل 8، وما ردت إليه 8، وما صحت منه 8",
        "الترتيب داخل المجموعة هو ترتيب القوانين المقنّنة في الصنف الواحد (وقانون المواريث المصري مثالها)",
        "ثم أولاد العم لأم والعمة لأم؛ وهذا ترتيب القوانين المقنّنة، وهو ما يطبقه البرنامج",
        "أما أبناء الإخوة الأشقاء ولأب وأبناء أبنائهم فعصبة، لا من ذوي الأرحام",
        "والقاعدة أن الجد يقاسمهم ما بقي بعد ربع الزوجة كأنه أخ رابع، فله ربعه", "والخال منزلة الأم فله السدس"}},
      // The unified table says what was multiplied by what.
      {"munasaka_helper.pdf",
       {"ضربت مسألة زيد ومسألة علي في أقل ما يجعل نصيب علي من الأولى ينقسم على مسألته"},
       {"نصيب علي من مسألة زيد 14، ومسألته 4، وهما يتوافقان بالنصف",
        "فضربت مسألة زيد (24) في وفق مسألة علي، وهو 2، فصارت الجامعة 48؛ وضرب ما في مسألة علي في وفق نصيب علي، "
        "وهو 7"}},
      {"munasaka_helper.pdf",
       {},
       {"ومسألة علي من مسائل الرد: أصلها 4", "فترد المسألة إلى مخرج فرض الزوجة، وهو 4 نفسه"}},
      {"protareef.pdf",
       {},
       {"ويخالف البرنامج تلك القوانين في موضع واحد", "وجعل الباقي لبيت المال، والقوانين ترده على الزوج أو الزوجة"}},
      {"promakar.pdf",
       {"فريق الاعداد", "اعد هذا البرنامج", "اسماء افراد", "الا آيات المواريث"},
       {"فريق الإعداد", "أعد هذا البرنامج", "أسماء أفراد", "إلا آيات المواريث"}},
      {"help.pdf",
       {"توحية القسامات فقط", "البدأ بمسألة جديدة", "البدأ بمجموعة جديدة من الاسئلة",
        "بعارض ملفات PDF المعتاد في سطح المكتب", "وعدد كل صنف"},
       {"وتفتح المستندات في عارض البرنامج نفسه", "بنت -التكرار: 2"}},
      // The exclusion of the brothers by the grandfather is not Abu Hanifa's alone; the program's
      // note names the class of the son's daughter it makes a residuary.
      {"faraeed.pdf",
       {"والجد في قول أبي حنيفة وحده"},
       // (A line of a table cell: the next line of the cell beside it comes between.)
       {"والجد في قول أبي بكر الصديق وابن عباس، وبه قال", "أبو حنيفة، وعليه الفتوى في المذهب الحنفي",
        "يسمي البرنامج من يأخذ الباقي: بنت الابن وابن ابن الابن، وهو أنزل منها بدرجة، عصبها لأنها احتاجت إليه"}},
      // The notes paragraph of the results window: one fall note names the women who fell beside the
      // men, and the Shafi'i note on the paternal siblings counted against the grandfather.
      {"help.pdf",
       {},
       {"وملاحظة السقوط واحدة تسمي كل من سقط من العصبة: الذكور ومن سقط معهم من الإناث",
        "يحتسبون في تحديد حصة الجد، ثم تأخذ الشقيقة أو الشقيقات كل ما بقي بعده ما دام لا يزيد على فرضهن",
        "فإن لم يبق بعدهن شيء قالت ملاحظتهم ذلك، ولا تقول إنهم محجوبون ولا إن الفروض استغرقت التركة"}},
      // The notes name the residuaries who are there in their number, and a rest only where one is
      // left; the books quote the notes as the program prints them, the grandfather named with the
      // brothers he shares with, no longer explained away as the program's wording.
      {"help.pdf",
       {},
       {"بعددهم كما أدخلوا: الواحد بالمفرد والأكثر بالجمع، والذكور والإناث معا، كالأخ لأب والأخت لأب",
        "والجد الذي يقاسم الإخوة في المذهب الحنفي مع الإخوة الذين يقاسمهم",
        "ولا تذكر ملاحظة باقيا إلا إذا بقي بعد الفروض شيء"}},
      {"faraeed.pdf",
       {"لا نص الحكم", "فيما تنسبه الملاحظة", "تنسب الملاحظة الثالثة «الباقي» إلى الإخوة الأشقاء",
        "للعصبة ( الاخوة والاخوات الاشقاء ) جميع التركة", "للعصبة ( ابناء ابن الابن وبنات ابن الابن )الباقي"},
       {"للعصبة ( الجد والاخ الشقيق والاخت الشقيقة ) جميع التركة لعدم وجود اصحاب فروض معهم",
        "وفي الحل الحنفي يكتب البرنامج «للعصبة ( الجد والاخ الشقيق ) جميع التركة»",
        "وفي الملاحظة الثالثة «للعصبة ( بنت الابن وابن ابن الابن )الباقي» يسمي البرنامج من يأخذ الباقي"}},
      {"fiqh_sourcees.pdf",
       {"فيما تنسبه الملاحظة", "تنسب الملاحظة الثالثة"},
       {"يكتب البرنامج «للعصبة ( الجد والاخ الشقيق ) جميع التركة لعدم وجود اصحاب فروض معهم»",
        "تعطي الملاحظة الثالثة «الباقي» للجد والأخ لأب", "تعطي الملاحظة الثالثة «الباقي» للجد والإخوة الأشقاء"}},
      // The Hanafi grandfather beside sisters alone takes their rest as a residuary, and the books
      // quote what is printed; the help tells where each of the notes on the grandfather, the
      // siblings counted against him, القريب المبارك and the distant kindred is printed.
      {"faraeed.pdf",
       {"«للجد السدس» ثم «الباقي للجد جامعاً بين الفرض والتعصيب»"},
       {"وفي الحل وفق المذهب الحنفي تكتب ملاحظات البرنامج «للاخت النصف» ثم «للعصبة ( الجد )الباقي»",
        "فيفرض له السدس وتعول المسألة إلى 7: للزوج 3، وللجد 1، وللأخت 3"}},
      {"fiqh_sourcees.pdf",
       {"«للجد السدس» ثم «الباقي للجد جامعاً بين الفرض والتعصيب»"},
       {"وتكتب ملاحظات الحل الحنفي «للاخت النصف» و«للاخت لاب السدس» ثم «للعصبة ( الجد )الباقي»",
        "فإن قصر الباقي عن السدس فرض له السدس وعالت المسألة"}},
      {"help.pdf",
       {},
       {"والجد مع الأخوات وحدهن في المذهب الحنفي عاصب يأخذ ما بقي بعد فروضهن",
        "لا تكتب إلا إذا اجتمع مع الجد إخوة أو أخوات أشقاء وإخوة أو أخوات لأب",
        "ولا تقول الملاحظات إن المسألة من مسائل القريب المبارك إلا إذا بقي بعد الفروض ما يأخذه ابن ابن الابن مع بنت الابن",
        "وذوو الأرحام يأخذون التركة كلها إذا انفردوا، فتقول ملاحظتهم «جميع التركة»"}},
      // Those who die together: one statement in every document that speaks of them.
      {"faraeed.pdf",
       {"وهذا يحسبه البرنامج إذا أدخلت مسألة كل واحد منهم مسألة مفردة"},
       {"لا معاملة خاصة في البرنامج لمن ماتوا", "لا يرث بعضهم من بعض، وتدخل وفاة كل واحد منهم مسألة مفردة مستقلة"}},
      {"help.pdf",
       {"لا يرث بعضهم من بعض، فتدخل مسألة كل منهم مسألة مفردة"},
       {"لا معاملة خاصة في البرنامج لمن ماتوا", "لا يرث بعضهم من بعض، وتدخل وفاة كل واحد منهم مسألة مفردة مستقلة"}},
      {"protareef.pdf",
       {"لا يعالج الحمل والمفقود والخنثى والغرقى ومن في حكمهم"},
       {"لا معاملة خاصة في البرنامج لمن ماتوا", "لا يرث بعضهم من بعض، وتدخل وفاة كل واحد منهم مسألة مفردة مستقلة"}},
      // The grandfather with siblings, branch by branch as the solver computes it: full sisters
      // without a brother take their share first and the paternal siblings share what is left with
      // him; the view each school's table follows; a printed base beside the books'.
      {"fiqh_sourcees.pdf",
       {"فإن كان معه أخوات لا أخ معهن أخذن فروضهن وأخذ الجد الباقي", "ولا يعد الإخوة لأب على الجد مع وجود الأشقاء",
        "حل باليد لقول لا يتبعه البرنامج، وليس ما يحسبه البرنامج"},
       {"ثم يقاسم الجد ما بقي الإخوة لأب ومن معهم من الأخوات لأب كأنه أخ منهم، ما لم تنقصه المقاسمة عن السدس فيأخذ "
        "السدس",
        "مع الأخوات وحدهن، شقيقات أو لأب، بلا أخ شقيق ولا أخ لأب ولا بنت ولا بنت ابن: يأخذن فروضهن",
        "فتنقلها كتب الفرائض عن علي وابن مسعود، وعليها جداول الحل وفق المذهب الحنفي",
        "وهي المعادة، وهي قول زيد بن ثابت، وعليها جداول الحل وفق المذهب الشافعي",
        "وأصلها في المذهب الشافعي عند الفرضيين 4: للزوجة 1، وللجد ثلث الباقي 1، وللإخوة 2 لا تنقسم على ثلاثة، فتصح "
        "من 12؛ ويطبع البرنامج أصلها 12",
        "فتصح من 54؛ ويطبع البرنامج أصلها 6، والسهام التي تصح منها واحدة", "حل باليد لقول لا يتبعه البرنامج"}},
      {"faraeed.pdf",
       {"وإن كان معه أخوات لا أخ معهن أخذن فروضهن وأخذ هو الباقي", "ولا يعد عليه الإخوة لأب مع الأشقاء"},
       {"ففي جد وأخت شقيقة وأخ لأب: للأخت النصف، والنصف الباقي بين الجد والأخ لأب مقاسمةً",
        "مع الأخوات وحدهن، شقيقات أو لأب، بلا أخ شقيق ولا أخ لأب ولا بنت ولا بنت ابن: يأخذن فروضهن",
        "ومنهم الأخوات اللاتي صرن عصبة مع البنت أو بنت الابن", "وهي المعادّة، وهي قول زيد بن ثابت",
        "ويطبع البرنامج أصلها 6 لأنه يبدأ بسدس الجد",
        // The exclusion table's grandmother.
        "والجد يحجب الجدة التي تدلي به"}},
      // What the notes show of an excluded heir; the documents' own words in their spelling.
      {"help.pdf",
       {"ومن حجب ولماذا", "ولا تذكر المحجوبين", "ولم تذكره ملاحظة السقوط فهو محجوب", "لكل متوف سطر",
        "من أكثر من متوف واحد", "100 حرف لاسم المتوفي", "من تلقاء نفسيهما", "بين طباعة \"الكل\" أو"},
       {"ومن حُجب من الورثة (تقول الملاحظة إنه محجوب، ولا تذكر من حجبه", "لكل متوفًّى سطر", "من أكثر من متوفًّى واحد",
        "وكل من كان في الجدول بلا سهم تذكره ملاحظة واحدة بسببه الصحيح", "100 حرف لاسم المتوفَّى", "من تلقاء أنفسهما",
        "بين طباعة \"الكل\" و\"توحيد القسامات فقط\""}},
      {"promakar.pdf", {"وأن مجموعها يساوي أصل المسألة"}, {"وأن مجموعها يساوي ما تصح منه المسألة"}},
      // The help's own words in their spelling; the heading of its chapter on saved cases stays.
      {"help.pdf",
       {"بعض الازرار تضغط", "تفتح النافذة على اول زر متاح من ازرارها", "وينقل Tab بين الازرار ثم الى جدول",
        "وحفظ المسائل واستدعاؤها، وتنفيذ"},
       {"بعض الأزرار تضغط", "تفتح النافذة على أول زر متاح من أزرارها", "وينقل Tab بين الأزرار ثم إلى جدول",
        "وحفظ المسائل واستدعاءها، وتنفيذ", "خزن المسائل واستدعاؤها"}},
  };
  for (const Mended& m : mended) {
    SCOPED_TRACE(m.file);
    const QString text = textOf(kProgram / m.file);
    for (const char* sentence : m.gone) EXPECT_FALSE(extractsAs(text, q(sentence))) << sentence;
    for (const char* sentence : m.there) EXPECT_TRUE(extractsAs(text, q(sentence))) << sentence;
  }
  // The README's two schools state the grandfather's branches as the solver computes them.
  {
    QFile readme(pathText(kSources.parent_path().parent_path() / "README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    EXPECT_FALSE(text.contains(QStringLiteral("Paternal siblings beside full ones are not counted")));
    for (const char* sentence :
         {"the full sisters take their fixed share first; he then shares what is left with the paternal brothers and "
          "sisters as one of them, never below his sixth.",
          "with no fixed-share heir beside him and the siblings, he takes the better of a third of the whole and "
          "sharing",
          "(جد، اخت، اخ لاب: 4: 1, 2, 1;", "(جد، اخت، اخ لاب: العشرية, 10: 4, 5, 1.)"}) {
      EXPECT_TRUE(text.contains(q(sentence))) << sentence;
    }
  }
  // The heir types say "صاحبة فرض" of a woman, "صاحب فرض" of a man: the sister and the brother by
  // the mother, the wife and the husband, once each.
  const QString heirTypes = comparable(textOf(kProgram / "WARATHA_TYPES.pdf"));
  for (const char* cell :
       {"صاحب فرض (السدس أو الثلث)", "صاحبة فرض (السدس أو الثلث)", "صاحب فرض بالزوجية", "صاحبة فرض بالزوجية"}) {
    EXPECT_EQ(heirTypes.count(comparable(q(cell))), 1) << cell;
  }
}

namespace {

// The lines of each page of a document as pdftotext reads them (pages from 1), normalized, blank
// lines left out.
std::vector<QStringList> linesByPage(const fs::path& pdf) {
  std::vector<QStringList> out;
  for (const QString& page : pdfPageTexts(pdf)) out.push_back(normalizedLines(page));
  return out;
}

// The lines of a page without its footer (the document's title and "صفحة N من M").
QStringList bodyLines(const QStringList& lines, const QString& title) {
  static const QRegularExpression pageLine(QStringLiteral("^صفحة\\d+من\\d+$"));
  QStringList body;
  for (const QString& line : lines) {
    if (comparable(line) != comparable(title) && !pageLine.match(comparable(line)).hasMatch()) body << line;
  }
  return body;
}

}  // namespace

// How the pages of the documents begin and end, read back: no page begins with fewer than three
// note lines of a table left on the page before (the notes stay with their table, or at least three
// go on), and no heading stands at the foot of a page with fewer than two lines under it. The notes
// are those the solver printed for each worked example.
TEST(Documents, PagesNeitherStartWithOneOrTwoNotesNorEndWithAHeadingAndALine) {
  std::map<QString, QStringList> notes;  // comparable, by document
  for (const QString& line : linesOf(kLists / "examples.tsv")) {
    const QStringList f = line.split(u'\t');
    ASSERT_EQ(f.size(), 6);
    for (const QString& note : f[5].split(QStringLiteral(" | "), Qt::SkipEmptyParts)) notes[f[0]] << comparable(note);
  }
  int pagesStartingWithNotes = 0;
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    const fs::path pdf = kProgram / doc.file;
    const QStringList source =
        linesOf(kSources / (QString(q(doc.file)).chopped(4) + QStringLiteral(".md")).toStdString());
    ASSERT_FALSE(source.isEmpty());
    const QString title = source.front().mid(2).trimmed();
    std::vector<std::pair<QString, qsizetype>> headings;  // the words, and the full stops the heading holds
    for (const QString& line : source) {
      if (line.startsWith(QStringLiteral("## ")) || line.startsWith(QStringLiteral("### "))) {
        headings.emplace_back(comparable(line.section(u' ', 1)), line.count(u'.'));
      }
    }
    const std::vector<QStringList> pages = linesByPage(pdf);
    // A line of a note, or the rest of a note run on to another line; a heading is none, though a
    // note may name it ("بالمسألة المشركة").
    auto isNoteLine = [&](const QString& line, bool afterNote) {
      const QString letters = comparable(line);
      if (letters.isEmpty() || (letters.size() < 6 && !afterNote)) return false;
      if (std::any_of(headings.begin(), headings.end(), [&](const auto& h) { return h.first == letters; }))
        return false;
      const QStringList& of = notes[q(doc.file)];
      return std::any_of(of.begin(), of.end(), [&](const QString& note) { return note.contains(letters); });
    };
    // Each heading found where it stands, in the order of the source (a table's cell or the contents
    // may hold the same words elsewhere).
    std::size_t page = 2;  // where the heading before was found
    qsizetype from = 0;
    for (std::size_t p = 2; p <= pages.size(); ++p) {
      const QStringList body = bodyLines(pages[p - 1], title);
      qsizetype atHead = 0;
      while (atHead < body.size() && isNoteLine(body[atHead], atHead > 0)) ++atHead;
      if (atHead > 0) ++pagesStartingWithNotes;
      EXPECT_TRUE(atHead == 0 || atHead >= 3) << atHead << " note lines at the head of page " << p;
    }
    for (const auto& [heading, stops] : headings) {
      bool found = false;
      for (std::size_t p = page; p <= pages.size() && !found; ++p) {
        const QStringList body = bodyLines(pages[p - 1], title);
        if (!body.isEmpty() && body.front() == QStringLiteral("المحتويات")) continue;
        // A heading's line holds its words and no full stop of its own (a paragraph may end in the
        // same words).
        for (qsizetype i = p == page ? from : 0; i < body.size() && !found; ++i) {
          if (comparable(body[i]) != heading || body[i].count(u'.') > stops) continue;
          found = true;
          page = p;
          from = i + 1;
          // The last page may end with a heading and its only line: nothing goes on after them.
          if (p < pages.size()) {
            EXPECT_GE(body.size() - 1 - i, 2) << heading.toStdString() << " at the foot of page " << p;
          }
        }
      }
      EXPECT_TRUE(found) << heading.toStdString();
    }
  }
  // Some pages did begin with notes: the check could see them.
  EXPECT_GT(pagesStartingWithNotes, 0);
}

// A caption quoted in the text, a line of the program quoted between guillemets, a key with the
// caption after it, a number in a table cell and an equation are never parted over two lines, and no
// paragraph ends with a word alone on its last line.
TEST(Documents, CaptionsKeysNumbersAndLastWordsAreNotLeftAlone) {
  static const QRegularExpression loneWord(QStringLiteral("^\\.?[^\\s.]+\\.?$"));
  static const QRegularExpression bracketedNumber(QStringLiteral("^(\\(\\d+|\\d+\\(|\\)\\d+|\\d+\\))$"));
  static const QRegularExpression key(QStringLiteral("Alt\\+|\\+Alt"));
  // A line that starts or ends with a sign of reckoning ("= 21.", "3 ×"), whichever side of a
  // right-to-left line the extraction puts first; not "-", which the extraction moves from a note's
  // number ("1-") to the line's start.
  static const QRegularExpression partedEquation(QStringLiteral("^[\\s.,،؛:]*[×=+÷]|[×=+÷][\\s.,،؛:]*$"));
  int keys = 0;
  int equations = 0;  // lines holding a whole equation
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    const std::vector<QStringList> pages = linesByPage(kProgram / doc.file);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      for (const QString& line : pages[p]) {
        SCOPED_TRACE("page " + std::to_string(p + 1) + ": " + line.toStdString());
        EXPECT_EQ(line.count(u'"') % 2, 0) << "a quoted caption parted";
        EXPECT_EQ(line.count(u'«'), line.count(u'»')) << "a quoted line of the program parted";
        // (The extraction may set a key's "+" on the other side of "Alt" in a right-to-left line.)
        const qsizetype keysHere = line.count(key);
        keys += keysHere;
        EXPECT_GE(line.count(u'"'), 2 * keysHere) << "a key without its caption";
        EXPECT_FALSE(bracketedNumber.match(QString(line).remove(u' ')).hasMatch()) << "a number parted";
        EXPECT_FALSE(line.contains(u'.') && loneWord.match(line).hasMatch()) << "a paragraph's last word alone";
        EXPECT_FALSE(partedEquation.match(QString(line).remove(key)).hasMatch()) << "an equation parted";
        if (line.contains(u'=')) ++equations;
      }
    }
  }
  EXPECT_GT(keys, 10);       // the help's keys were read
  EXPECT_GT(equations, 10);  // and the textbook's equations
}

namespace {

// The title of a document, the first line of its source.
QString titleOf(const Shipped& doc) {
  const QStringList source =
      linesOf(kSources / (QString(q(doc.file)).chopped(4) + QStringLiteral(".md")).toStdString());
  return source.isEmpty() ? QString() : source.front().mid(2).trimmed();
}

// The body of a document's pages read back as one run of comparable letters (the footers left out),
// with the place where each page starts in it. Numbers are left out: the extraction may set the
// numbers of a right-to-left line in another order than they are written ("(2 ÷ 2 = 1)").
QString lettersOf(const QString& text) {
  QString letters = comparable(text);
  letters.removeIf([](QChar c) { return c.isDigit(); });
  return letters;
}

struct PagedText {
  QString text;
  std::vector<qsizetype> starts;  // of pages 1, 2, ...

  explicit PagedText(const Shipped& doc) {
    const QString title = titleOf(doc);
    for (const QStringList& lines : linesByPage(kProgram / doc.file)) {
      starts.push_back(text.size());
      for (const QString& line : bodyLines(lines, title)) text += lettersOf(line);
    }
  }
  // The page (from 1) of a place in the text.
  int pageAt(qsizetype at) const {
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin());
  }
  // Where the text of a page (from 1) ends.
  qsizetype endOf(int page) const {
    return page < static_cast<int>(starts.size()) ? starts[static_cast<std::size_t>(page)] : text.size();
  }
};

// A line of a document's pages as pdftotext -layout sets it out: its page (from 1) and the runs of
// text the extraction sets apart in it, left to right (a table row's cells side by side, its first
// column last), each as comparable text.
struct LaidOutLine {
  int page = 0;
  QStringList runs;
};

// The runs of a line: each right-to-left run the extraction wraps in direction marks, and the text
// between them parted at wide gaps.
QStringList runsOf(const QString& line) {
  QStringList runs;
  QString run;
  int depth = 0;
  auto end = [&] {
    if (const QString letters = comparable(run); !letters.isEmpty()) runs << letters;
    run.clear();
  };
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char16_t c = line[i].unicode();
    if (c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E) {  // an embedding opens
      if (depth++ == 0) end();
    } else if (c == 0x202C) {  // and closes
      if (depth > 0 && --depth == 0) end();
    } else if (depth == 0 && line[i].isSpace() && i + 1 < line.size() && line[i + 1].isSpace()) {
      end();
    } else {
      run += line[i];
    }
  }
  end();
  return runs;
}

std::vector<LaidOutLine> laidOutLines(const fs::path& pdf) {
  std::vector<LaidOutLine> lines;
  const std::vector<QString> pages = pdfPageTexts(pdf, true);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const QString& line : pages[p].split(u'\n')) {
      if (QStringList runs = runsOf(line); !runs.isEmpty()) lines.push_back({static_cast<int>(p) + 1, runs});
    }
  }
  return lines;
}

// Whether every letter of `part` (as often as it stands there) is among the letters of `whole`.
bool lettersWithin(const QString& part, const QString& whole) {
  std::map<QChar, int> letters;
  for (const QChar c : whole) ++letters[c];
  return std::all_of(part.begin(), part.end(), [&](QChar c) { return letters[c]-- > 0; });
}

// Whether a laid-out line is the first line of a table row. Its last run, at the right, begins the
// row's first cell (a long cell goes on in the lines under it); every other run holds letters of a
// cell after it, right to left (the extraction may set a number expression in either order, and a
// vowel mark may move a cell's first words to a line of their own). A line of a paragraph is one
// run; a row with more than one cell is at least two.
bool startsRow(const LaidOutLine& line, const QStringList& row) {
  QStringList cells;
  for (const QString& cell : row) {
    if (const QString letters = comparable(cell); !letters.isEmpty()) cells << letters;
  }
  if (cells.isEmpty() || line.runs.size() > cells.size() || line.runs.size() < std::min<qsizetype>(2, cells.size())) {
    return false;
  }
  if (!cells.front().startsWith(line.runs.back())) return false;
  qsizetype cell = 1;
  for (qsizetype i = line.runs.size() - 2; i >= 0; --i) {
    while (cell < cells.size() && !lettersWithin(line.runs[i], cells[cell])) ++cell;
    if (cell++ == cells.size()) return false;
  }
  return true;
}

// A table of a document where its pages show it: the page of each row (the heading row first; 0
// for a row not found), and the line of its heading row.
struct PlacedTable {
  std::vector<QStringList> rows;
  std::vector<int> pages;
  std::ptrdiff_t line = -1;
  std::vector<std::ptrdiff_t> rowLines;  // the first line of each row; -1 for a row not found
};

// The tables the writer set in a document, each its heading row and then its rows, as it listed
// them in the tables.tsv of its lists folder.
std::vector<std::vector<QStringList>> listedTables(const QString& file, const fs::path& lists = kLists) {
  std::vector<std::vector<QStringList>> tables;
  for (const QString& line : linesOf(lists / "tables.tsv")) {
    const QStringList f = line.split(u'\t');
    if (f.size() < 4 || f[0] != file) continue;
    const std::size_t number = f[1].toUInt();
    if (tables.size() < number) tables.resize(number);
    tables[number - 1].push_back(f.mid(3));
  }
  return tables;
}

// The tables the writer set in a document, each found in the laid-out lines after the one before
// it, row after row.
std::vector<PlacedTable> placedTables(const std::vector<std::vector<QStringList>>& listed,
                                      const std::vector<LaidOutLine>& lines) {
  std::vector<PlacedTable> tables(listed.size());
  for (std::size_t t = 0; t < listed.size(); ++t) tables[t].rows = listed[t];
  auto from = lines.begin();
  for (PlacedTable& table : tables) {
    for (const QStringList& row : table.rows) {
      const auto at = std::find_if(from, lines.end(), [&](const LaidOutLine& l) { return startsRow(l, row); });
      table.pages.push_back(at == lines.end() ? 0 : at->page);
      table.rowLines.push_back(at == lines.end() ? -1 : at - lines.begin());
      if (at == lines.end()) continue;
      if (table.line < 0) table.line = at - lines.begin();
      from = at + 1;
    }
  }
  return tables;
}

std::vector<PlacedTable> placedTables(const Shipped& doc, const std::vector<LaidOutLine>& lines) {
  return placedTables(listedTables(q(doc.file)), lines);
}

}  // namespace

// A table parted over pages leaves at least three of its rows (its total among them) on its first
// page and on its last; every table the writer set is found in the pages, row by row. (That a table
// that fits on a page is never parted, the books of BookPages show: its height is not in the text.)
TEST(Documents, TablesStandWholeOrPartWithThreeRowsOnEachPage) {
  constexpr int kLeastRows = 3;
  int parted = 0;
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    const std::vector<PlacedTable> tables = placedTables(doc, laidOutLines(kProgram / doc.file));
    for (std::size_t t = 0; t < tables.size(); ++t) {
      const PlacedTable& table = tables[t];
      SCOPED_TRACE("table " + std::to_string(t + 1) + ": " +
                   table.rows.at(0).join(QStringLiteral(" | ")).toStdString());
      std::map<int, int> rowsByPage;
      for (std::size_t r = 0; r < table.rows.size(); ++r) {
        EXPECT_GT(table.pages[r], 0) << "row not found: " << table.rows[r].join(QStringLiteral(" | ")).toStdString();
        if (r > 0) ++rowsByPage[table.pages[r]];
      }
      if (rowsByPage.size() < 2) continue;
      ++parted;
      EXPECT_GE(rowsByPage.begin()->second, kLeastRows) << "rows at the foot of page " << rowsByPage.begin()->first;
      EXPECT_GE(rowsByPage.rbegin()->second, kLeastRows) << "rows at the head of page " << rowsByPage.rbegin()->first;
    }
  }
  // The longest tables do go on over a page: the check could see a parted table.
  EXPECT_GT(parted, 0);
}

namespace {

// How the groups of the heir types stand on the pages of a document: every group's table whole on
// one page, with its heading ("المجموعة N", the line over its heading row) on that page too. Counts
// the groups seen, and those whose heading heads a page.
struct GroupsSeen {
  int groups = 0;
  int headingAPage = 0;
};
GroupsSeen expectGroupsWhole(const std::vector<LaidOutLine>& lines, const std::vector<PlacedTable>& tables) {
  GroupsSeen seen;
  for (const PlacedTable& table : tables) {
    if (table.line < 1) continue;
    const LaidOutLine& heading = lines[static_cast<std::size_t>(table.line - 1)];
    ++seen.groups;
    SCOPED_TRACE(heading.runs.join(u' ').toStdString());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      EXPECT_EQ(table.pages[r], heading.page)
          << "row " << r << " \"" << table.rows[r].join(QStringLiteral(" | ")).toStdString() << "\"";
    }
    if (table.line == 1 || lines[static_cast<std::size_t>(table.line - 2)].page < heading.page) ++seen.headingAPage;
  }
  return seen;
}

}  // namespace

// The heir types' groups are short, and a table that fits on a page is never parted: each group
// stands whole under its heading, group 10 (eight relations) as well as the others.
TEST(Documents, HeirTypeGroupsStandWholeUnderTheirHeadings) {
  const Shipped& heirTypes = *std::find_if(shipped().begin(), shipped().end(),
                                           [](const Shipped& d) { return std::string(d.file) == "WARATHA_TYPES.pdf"; });
  const std::vector<LaidOutLine> lines = laidOutLines(kProgram / heirTypes.file);
  const std::vector<PlacedTable> tables = placedTables(heirTypes, lines);
  ASSERT_GE(tables.size(), 10u);
  EXPECT_EQ(expectGroupsWhole(lines, tables).groups, static_cast<int>(tables.size()));
}

// Wherever a page's foot falls among the groups of the heir types, each goes on whole to the next
// page rather than parting: the writer, over a source of the test's own, sets the groups under a few
// more lines of text each time, so that every group comes to meet the foot of a page.
TEST(Documents, HeirTypeGroupsMoveOnWholeWhereverAPageEnds) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const fs::path root = scratch.path().toStdString();
  fs::create_directories(root / "sources");
  constexpr int kBooks = 5;
  constexpr int kLinesMore = 8;  // of text before the groups, in each book after the first
  QStringList names;
  for (int book = 0; book < kBooks; ++book) {
    QString source = QStringLiteral("# تجربة\n\n");
    for (int i = 0; i < book * kLinesMore; ++i) source += QStringLiteral("سطر تمهيدي يسبق المجموعات\n\n");
    source += QStringLiteral("@heir-types\n");
    QFile file(pathText(root / "sources" / QStringLiteral("groups%1.md").arg(book).toStdString()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source.toUtf8());
    names << QStringLiteral("groups%1").arg(book);
  }
  QProcess p;
  p.start(QStringLiteral(TARNAFAL_MAKE_DOCUMENTS),
          QStringList{"--sources", pathText(root / "sources"), "--assets", QStringLiteral(TARNAFAL_ASSETS_DIR),
                      "--quran", QStringLiteral(TARNAFAL_QURAN_JSON_DIR), "--out", pathText(root / "out"), "--lists",
                      pathText(root / "lists"), "--version", "0"} +
              names);
  ASSERT_TRUE(p.waitForFinished(600000));
  ASSERT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError()).toStdString();
  int headingAPage = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const std::vector<LaidOutLine> lines = laidOutLines(root / "out" / (name + QStringLiteral(".pdf")).toStdString());
    const std::vector<std::vector<QStringList>> listed = listedTables(name + QStringLiteral(".pdf"), root / "lists");
    ASSERT_GE(listed.size(), 10u);
    const GroupsSeen seen = expectGroupsWhole(lines, placedTables(listed, lines));
    EXPECT_EQ(seen.groups, static_cast<int>(listed.size()));
    headingAPage += seen.headingAPage;
  }
  // Groups did meet the foot of a page, and went on whole to head the next.
  EXPECT_GT(headingAPage, kBooks);
}

namespace {

// The number a cell of a column of shares or amounts adds to its column, in thousandths (the
// documents print no finer): the number the cell ends with ("3 × 2 = 6" adds 6), or nothing for a
// cell that gives its heir none ("لا شيء"). None when `plain` asks for a number alone and the cell
// is not one (a total column of relations, which has none).
std::optional<long long> thousandths(const QString& cell, bool plain) {
  static const QRegularExpression last(QStringLiteral("(\\d+)(?:\\.(\\d{1,3}))?$"));
  static const QRegularExpression alone(QStringLiteral("^\\d+(\\.\\d{1,3})?$"));
  const QString text = cell.trimmed();
  if (plain && !alone.match(text).hasMatch()) return std::nullopt;
  const QRegularExpressionMatch m = last.match(text);
  if (!m.hasMatch()) return 0;
  return m.captured(1).toLongLong() * 1000 + m.captured(2).leftJustified(3, u'0').toLongLong();
}

}  // namespace

// Every column of shares, amounts or percentages a table prints adds up, row by row, to the total
// printed under it; and a column whose heading says what its shares are out of ("السهام من 72")
// totals that number. The estate of 7200 dinars gives each daughter a row of her own: one row for
// "each of the three" left its three columns short of their totals.
TEST(Documents, PrintedColumnsAddUpToTheirTotals) {
  static const QRegularExpression outOf(QStringLiteral("من (\\d+)$"));
  int columns = 0;
  int namedTotals = 0;
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    const std::vector<std::vector<QStringList>> tables = listedTables(q(doc.file));
    for (std::size_t t = 0; t < tables.size(); ++t) {
      const std::vector<QStringList>& table = tables[t];
      if (table.size() < 3 || table.back().front() != QStringLiteral("المجموع")) continue;
      SCOPED_TRACE("table " + std::to_string(t + 1) + ": " + table.front().join(QStringLiteral(" | ")).toStdString());
      for (qsizetype c = 1; c < table.front().size(); ++c) {
        const std::optional<long long> total = thousandths(table.back().value(c), true);
        if (!total) continue;
        long long added = 0;
        for (std::size_t r = 1; r + 1 < table.size(); ++r) added += *thousandths(table[r].value(c), false);
        EXPECT_EQ(added, *total) << "column \"" << table.front()[c].toStdString() << "\"";
        ++columns;
        if (const QRegularExpressionMatch m = outOf.match(table.front()[c]); m.hasMatch()) {
          ++namedTotals;
          EXPECT_EQ(m.captured(1).toLongLong() * 1000, *total) << "column \"" << table.front()[c].toStdString() << "\"";
        }
      }
    }
  }
  EXPECT_GT(columns, 80);
  EXPECT_GT(namedTotals, 3);
}

namespace {

// A number and the word after it, its unit ("7200 دينار", "100 حرف"), as wordsOf gives them, in the
// text of a document's source, the notes the solver printed for its examples and its tables' cells.
std::set<std::pair<QString, QString>> numbersWithUnits(const Shipped& doc) {
  static const QRegularExpression unit(QStringLiteral("(?:^|\\s)(\\d+(?:\\.\\d+)?) +(\\p{L}\\S*)"));
  std::set<std::pair<QString, QString>> pairs;
  auto units = [&](const QString& text) {
    for (auto it = unit.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QStringList word = wordsOf(m.captured(2));
      if (!word.isEmpty()) pairs.emplace(m.captured(1), word.front());
    }
  };
  // The source's own text: neither its comments nor what its instructions stand for.
  static const QRegularExpression block(QStringLiteral("^@(case|table|hand|picture)\\b"));
  QString text;
  bool inComment = false;
  bool inBlock = false;
  for (const QString& line :
       linesOf(kSources / (QString(q(doc.file)).chopped(4) + QStringLiteral(".md")).toStdString())) {
    const QString trimmed = line.trimmed();
    if (inComment || trimmed.startsWith(QStringLiteral("<!--"))) {
      inComment = !trimmed.contains(QStringLiteral("-->"));
    } else if (inBlock || block.match(trimmed).hasMatch()) {
      inBlock = trimmed != QStringLiteral("@end");
    } else if (!trimmed.startsWith(u'@')) {
      text += line + u' ';
    }
  }
  units(text.remove(QStringLiteral("**")));
  for (const QString& line : linesOf(kLists / "examples.tsv")) {
    const QStringList f = line.split(u'\t');
    if (f.size() == 6 && f[0] == q(doc.file)) units(f[5]);
  }
  for (const std::vector<QStringList>& table : listedTables(q(doc.file))) {
    for (const QStringList& row : table) {
      for (const QString& cell : row) units(cell);
    }
  }
  return pairs;
}

// The number a cell ends with after a word ("السهام من 72" ends with 72), as wordsOf gives it.
QString closingNumber(const QString& cell) {
  const QStringList words = wordsOf(cell);
  if (words.size() < 2 || !words.back().front().isDigit() || words[words.size() - 2].front().isDigit()) return {};
  return words.back();
}

}  // namespace

// A number and its unit stand on one line ("7200 دينار" never ends a line with "7200" and begins the
// next with "دينار"), read back line by line from each page; and a number that ends a table's cell
// shares its line with the word before it ("السهام من 72" never wraps as "السهام من" over "72"
// alone), read back from the lines a row runs on to.
TEST(Documents, ANumberStaysOnTheLineOfItsUnit) {
  int together = 0;  // numbers seen on one line with their units
  int closing = 0;   // cells that end with a number after a word
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    const std::set<std::pair<QString, QString>> units = numbersWithUnits(doc);
    const std::vector<QStringList> pages = linesByPage(kProgram / doc.file);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      for (qsizetype i = 0; i < pages[p].size(); ++i) {
        const QStringList words = wordsOf(pages[p][i]);
        if (words.isEmpty()) continue;
        for (qsizetype w = 0; w + 1 < words.size(); ++w) {
          if (units.contains({words[w], words[w + 1]}) || units.contains({words[w + 1], words[w]})) ++together;
        }
        if (i + 1 == pages[p].size()) continue;
        const QStringList next = wordsOf(pages[p][i + 1]);
        EXPECT_FALSE(!next.isEmpty() && units.contains({words.back(), next.front()}))
            << "page " << p + 1 << ": \"" << pages[p][i].toStdString() << "\" over \"" << pages[p][i + 1].toStdString()
            << "\"";
      }
    }
    const std::vector<LaidOutLine> lines = laidOutLines(kProgram / doc.file);
    for (const PlacedTable& table : placedTables(doc, lines)) {
      for (std::size_t r = 0; r + 1 < table.rows.size(); ++r) {
        QStringList numbers;
        for (const QString& cell : table.rows[r]) {
          if (const QString number = closingNumber(cell); !number.isEmpty()) numbers << number;
        }
        closing += static_cast<int>(numbers.size());
        if (numbers.isEmpty() || table.rowLines[r] < 0 || table.rowLines[r + 1] < 0) continue;
        for (std::ptrdiff_t l = table.rowLines[r] + 1; l < table.rowLines[r + 1]; ++l) {
          for (const QString& run : lines[static_cast<std::size_t>(l)].runs) {
            EXPECT_FALSE(numbers.contains(run)) << "page " << lines[static_cast<std::size_t>(l)].page << ": \""
                                                << table.rows[r].join(QStringLiteral(" | ")).toStdString()
                                                << "\" wraps " << run.toStdString() << " alone";
          }
        }
      }
    }
  }
  EXPECT_GT(together, 100);
  EXPECT_GT(closing, 5);
}

namespace {

// The paragraphs the writer set in a document (the text it lists for its pages, a block a line) that
// are not cells of its tables, as lettersOf gives them, between blanks.
QString proseLetters(const Shipped& doc) {
  std::set<QString> cells;
  for (const std::vector<QStringList>& table : listedTables(q(doc.file))) {
    for (const QStringList& row : table) {
      for (const QString& cell : row) cells.insert(lettersOf(cell));
    }
  }
  QString prose;
  for (const QString& block :
       linesOf(kLists / (QString(q(doc.file)).chopped(4) + QStringLiteral(".txt")).toStdString())) {
    if (const QString letters = lettersOf(block); !letters.isEmpty() && !cells.contains(letters)) {
      prose += letters + u' ';
    }
  }
  return prose;
}

}  // namespace

// No line of a paragraph parts a number from the word before it or after it ("للجد" over "1 وللشقيق
// 2 من 3.", "و4" over "للأعمام"), its letter joined before it, its brackets and its comma taken with
// it; a line may end after a number that ends its sentence ("من 3."). Every two lines that follow
// each other in the body of a document's pages, over a page's end too, are looked at when their
// letters run on in one paragraph the writer set; the cells of a table are not paragraphs.
TEST(Documents, NoLineOfAParagraphPartsANumberFromTheWordBesideIt) {
  // A line of a paragraph that goes on to the next holds about a line's width of letters; two short
  // lines (a table's cells) may run on in a paragraph's letters by chance.
  constexpr qsizetype kFullLine = 20;
  int paired = 0;  // two lines of one paragraph
  int edges = 0;   // of them, with a number at the end of the first or the head of the second
  static const QRegularExpression numberAtEdge(QStringLiteral("^\\D{0,3}\\d|\\d\\D{0,3}$"));
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    const QString prose = proseLetters(doc);
    const QString title = titleOf(doc);
    QStringList lines;
    for (const QStringList& page : linesByPage(kProgram / doc.file)) lines << bodyLines(page, title);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
      const QString before = lettersOf(lines[i]);
      const QString after = lettersOf(lines[i + 1]);
      if (before.size() < kFullLine || after.isEmpty() || !prose.contains(before + after)) continue;
      ++paired;
      if (numberAtEdge.match(lines[i]).hasMatch() || numberAtEdge.match(lines[i + 1]).hasMatch()) ++edges;
      EXPECT_FALSE(partsANumber(lines[i], lines[i + 1]))
          << "\"" << lines[i].toStdString() << "\" over \"" << lines[i + 1].toStdString() << "\"";
    }
  }
  EXPECT_GT(paired, 400);
  EXPECT_GT(edges, 30);
}

// A hand solution, a view the program does not compute, is never shown without the words that say
// so: its label ("حل باليد ...") stands on the page of its whole table.
TEST(Documents, HandSolutionsStandOnThePageOfTheirLabels) {
  const QString mark = comparable(QStringLiteral("حل باليد"));
  int labels = 0;
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    const std::vector<LaidOutLine> lines = laidOutLines(kProgram / doc.file);
    const std::vector<PlacedTable> tables = placedTables(doc, lines);
    for (std::size_t at = 0; at < lines.size(); ++at) {
      if (!lines[at].runs.join(QString()).contains(mark)) continue;
      const int page = lines[at].page;
      const auto table = std::find_if(tables.begin(), tables.end(),
                                      [&](const PlacedTable& t) { return t.line > static_cast<std::ptrdiff_t>(at); });
      ASSERT_NE(table, tables.end()) << "a label without a table after it, on page " << page;
      ++labels;
      for (std::size_t r = 0; r < table->rows.size(); ++r) {
        EXPECT_EQ(table->pages[r], page) << "the label on page " << page << ", its row \""
                                         << table->rows[r].join(QStringLiteral(" | ")).toStdString() << "\" on page "
                                         << table->pages[r];
      }
    }
  }
  // The textbook's five and the rulings' six.
  EXPECT_EQ(labels, 11);
}

namespace {

// The paragraphs of a source that introduce what follows them: one right over a table, a worked
// example or a hand solution (its statement, its label), and one that ends with ":" over a list or
// a picture. Markdown's emphasis is left out.
QStringList introducingParagraphs(const Shipped& doc) {
  static const QRegularExpression listItem(QStringLiteral("^(-|\\d+\\.) "));
  QFile file(pathText(kSources / (QString(q(doc.file)).chopped(4) + QStringLiteral(".md")).toStdString()));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  QStringList found;
  QString paragraph;  // the last paragraph, while nothing but blank lines and comments follow it
  bool open = false;  // a line of text goes on with it
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(QStringLiteral("<!--"))) {
      while (i < lines.size() && !lines[i].contains(QStringLiteral("-->"))) ++i;
      continue;
    }
    if (line.isEmpty()) {
      open = false;
      continue;
    }
    const QString instruction = line.startsWith(u'@') ? line.mid(1).section(u' ', 0, 0) : QString();
    const bool table = instruction == QStringLiteral("table") || instruction == QStringLiteral("case") ||
                       instruction == QStringLiteral("hand");
    const bool listOrPicture = instruction == QStringLiteral("picture") || listItem.match(lines[i]).hasMatch();
    if (!paragraph.isEmpty() && (table || (listOrPicture && paragraph.endsWith(u':')))) found << paragraph;
    if (table || instruction == QStringLiteral("picture")) {
      while (i < lines.size() && lines[i].trimmed() != QStringLiteral("@end")) ++i;
    }
    if (!instruction.isEmpty() || line.startsWith(u'#') || listItem.match(lines[i]).hasMatch() ||
        lines[i].startsWith(u' ')) {
      // A heading, a list item or the rest of one, an instruction: no paragraph of text.
      paragraph.clear();
      open = false;
      continue;
    }
    paragraph = open ? paragraph + u' ' + line : line;
    open = true;
  }
  for (QString& p : found) p.remove(QStringLiteral("**"));
  return found;
}

}  // namespace

// A paragraph that ends with ":" over a table, a list or a picture never ends a page while what it
// introduces begins on the next: on its page, something follows it. An example's statement, or the
// paragraph over a table, stays with its table where the page allows: it ends a page only when the
// table after it stands whole at the head of the next (the two did not fit on one page).
TEST(Documents, IntroducingParagraphsStandWithWhatTheyIntroduce) {
  int colons = 0;
  int statements = 0;
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    const PagedText pages(doc);
    const std::vector<PlacedTable> tables = placedTables(doc, laidOutLines(kProgram / doc.file));
    qsizetype from = 0;
    for (const QString& paragraph : introducingParagraphs(doc)) {
      SCOPED_TRACE(paragraph.toStdString());
      // Its last words: a vowel mark may move a word of a line to another (the extraction sets it
      // where its glyph stands).
      constexpr qsizetype kLastLetters = 24;
      const QString letters = lettersOf(paragraph).right(kLastLetters);
      const qsizetype at = pages.text.indexOf(letters, from);
      EXPECT_GE(at, 0) << "not found";
      if (at < 0) continue;
      from = at + letters.size();
      const int page = pages.pageAt(from - 1);
      const bool endsItsPage = from == pages.endOf(page);
      if (paragraph.endsWith(u':')) {
        ++colons;
        EXPECT_FALSE(endsItsPage) << "the last thing on page " << page;
        continue;
      }
      ++statements;
      if (!endsItsPage) continue;
      const auto table = std::find_if(tables.begin(), tables.end(),
                                      [&](const PlacedTable& t) { return !t.pages.empty() && t.pages.front() > page; });
      ASSERT_NE(table, tables.end()) << "no table after page " << page;
      EXPECT_TRUE(std::all_of(table->pages.begin(), table->pages.end(), [&](int p) { return p == page + 1; }))
          << "the last thing on page " << page << ", its table not whole on the next";
    }
  }
  EXPECT_GT(colons, 10);
  EXPECT_GT(statements, 50);
}

// The help quotes the windows' captions as the windows write them.
TEST(Documents, HelpQuotesTheWindowsCaptions) {
  const QString help = textOf(kProgram / "help.pdf");
  auto caption = [](const char* text) { return q(text).remove(u'&'); };
  for (const QString& quoted :
       {caption(results::captions::kUnifiedOnly), caption(results::captions::kStartNew),
        caption(results::captions::kReturnToCase), caption(results::captions::kShare),
        caption(results::captions::kFormattedReport), caption(training::checking::captions::kStartNew),
        caption(training::checking::captions::kContinue), caption(training::texts::kKindsFrame)}) {
    EXPECT_TRUE(extractsAs(help, QStringLiteral("\"") + quoted + QStringLiteral("\""))) << quoted.toStdString();
  }
}

// The worked examples: what the tool listed is what its PDF shows, and the shares are those worked
// out by hand from the rules, heir by heir (a merged case: the unified table's slots in order).
TEST(Documents, WorkedExamplesShowTheSolversAnswerAndAgreeWithHandWork) {
  struct Hand {
    const char* label;
    int school;  // 1 Shafi'i, 2 Hanafi
    const char* base;
    const char* shares;
  };
  const Hand hand[] = {
      // wife 1/8, mother 1/6, 17 of 24 left to son and daughter 2:1: times 3
      {"heirs-basic", 2, "72", "9 12 34 17"},
      // husband 1/4, daughter 1/2, father 1/6 and the rest: 3, 6, 3 of 12, reduced
      {"fixed-shares", 2, "4", "1 2 1"},
      {"residuaries", 2, "18", "3 10 5"},
      {"exclusion", 2, "1", "1 0 0 0"},
      {"grandfather-siblings", 2, "5", "2 2 1"},
      {"grandfather-siblings", 1, "5", "2 2 1"},
      // mother a third of what the husband leaves
      {"gharrawain", 2, "6", "3 1 2"},
      // the full brother shares the uterine third: 2 of 6 among three, times 3
      {"mushtaraka", 2, "18", "9 3 2 2 2"},
      {"increase", 2, "7", "3 2 2"},
      {"return", 2, "4", "1 3"},
      {"kindred", 2, "1", "1 0"},
      // daughters' 16 of 24 among three: times 3
      {"correction", 2, "72", "9 16 16 16 15"},
      // Zaid: wife 3, son 14, daughter 7 of 24; Ali's 14 into wife 1, sister 3 of 4: both times 2
      {"successive", 2, "48", "6 0 35 7 0"},
      {"successive-example", 2, "48", "6 0 35 7 0"},
      // Salim: two sons 2 each, a daughter 1 of 5; Khalid's 2 divides between his two sons
      {"successive-divisible", 2, "5", "0 2 1 1 1"},
      // Saeed: wife 3, son 14, daughter 7 of 24; Maryam's 7 and her 6 (husband 3, mother 2, brother
      // 1) are coprime: 24 x 6, her heirs' parts x 7 — mother 18 + 14, son 84 + 7, husband 21
      {"successive-coprime", 2, "144", "32 91 0 21 0 0"},
      // The textbook's further examples, each worked by hand from its chapter's rule.
      // A barred son is left out: daughter 1/2, brother the rest.
      {"impediment", 2, "2", "1 1"},
      {"sister-half", 2, "2", "1 1"},
      // 1/2, the completing 1/6, the rest 2 of 6
      {"daughters-completion", 2, "6", "3 1 2"},
      {"paternal-sister-sixth", 2, "6", "3 1 2"},
      // two sisters 4 of 6, the mother 1/6 beside two sisters, the uncle 1
      {"sisters-two-thirds", 2, "6", "2 2 1 1"},
      {"uterine-third", 2, "6", "1 1 1 3"},
      // the sister takes the rest beside the daughter and excludes the uncle
      {"with-others", 2, "2", "1 1 0"},
      {"exclusion-daughters", 2, "3", "1 1 0 1"},
      // the rest 3 of 9 to the son's daughter and the lower son's son, 1:2
      {"blessed-relative", 2, "9", "3 3 1 2"},
      {"base-inside", 2, "6", "2 1 3"},
      {"base-coprime", 2, "12", "3 4 5"},
      {"mubahala", 2, "8", "3 2 3"},
      {"increase-nine", 2, "9", "3 1 1 2 2"},
      {"umm-alfurukh", 2, "10", "3 1 1 1 2 2"},
      {"increase-thirteen", 2, "13", "3 2 4 4"},
      {"increase-fifteen", 2, "15", "3 2 2 4 4"},
      {"increase-seventeen", 2, "17", "3 2 2 2 4 4"},
      {"minbariyya", 2, "27", "3 4 4 8 8"},
      {"return-five", 2, "5", "1 3 1"},
      // the husband 1 of 4, the daughters 3 between two: times 2
      {"return-spouse", 2, "8", "2 3 3"},
      // the wife 1 of 8; the 7 left to the mother and the daughter as 1 to 3, a return of 4: times 4
      {"return-spouse-two-classes", 2, "32", "4 7 21"},
      // the uncles' 2 of 3 among four agree by half: times 2
      {"correction-agree", 2, "6", "2 1 1 1 1"},
      // of 12: wives 3 among 2, uncles 5 among 3: times 6
      {"correction-two", 2, "72", "9 9 24 10 10 10"},
      // of 12: wives 3 among 2, grandmothers 2 among 3, uncles 7 among 4: 2 in 4, 4 and 3: times 12
      {"correction-three", 2, "144", "18 18 8 8 8 21 21 21 21"},
      // Hanafi: sharing 5 of 6 among four; Shafi'i: a third of the 15 of 18 left, times 3
      {"grandfather-third-rest", 2, "24", "4 5 5 5 5"},
      {"grandfather-third-rest", 1, "54", "9 15 10 10 10"},
      {"grandfather-third-whole", 2, "4", "1 1 1 1"},
      {"grandfather-third-whole", 1, "9", "3 2 2 2"},
      // sharing and a third of the rest give him 1/9: the sixth, the brothers 1/12 each
      {"grandfather-sixth", 2, "12", "6 2 2 1 1"},
      {"grandfather-sixth", 1, "12", "6 2 2 1 1"},
      // Hanafi: the sister her half, the grandfather the rest; Shafi'i: he shares as a brother, 2:1
      {"grandfather-sister", 2, "2", "1 1"},
      {"grandfather-sister", 1, "3", "2 1"},
      // Hanafi: the paternal brother is not counted, halves; Shafi'i: counted, a third, his share to the full brother
      {"muadda", 2, "2", "1 1 0"},
      {"muadda", 1, "3", "1 2 0"},
      {"gharrawain-wife", 2, "4", "1 1 2"},
      {"akdariyya", 2, "9", "3 2 1 3"},
      {"akdariyya", 1, "27", "9 6 8 4"},
      // 1 of 24 left among 25 heads: times 25
      {"dinariyya", 2, "600", "75 100 200 200 2 2 2 2 2 2 2 2 2 2 2 2 1"},
      {"unlucky-without", 2, "7", "3 3 1"},
      {"unlucky-relative", 2, "2", "1 1 0 0"},
      {"kindred-three", 2, "1", "1 0 0"},
      // the father's side two thirds, the mother's side one
      {"kindred-sides", 2, "3", "2 1"},
      {"lone-husband", 2, "2", "1 1"},
      {"fiqh-grandfather", 2, "2", "1 1 0"},
      {"fiqh-grandfather", 1, "3", "1 2 0"},
      // wife a quarter; Hanafi: the grandfather shares the 3 left with the brothers, 3 each of 16;
      // Shafi'i: a third of what is left (3 of 12) is more than sharing (9/4) or a sixth (2)
      // Hanafi: the sister her half, the grandfather shares the other half with the paternal brother;
      // Shafi'i: five heads, his two; the sister then takes her half from the brother's (العشرية)
      // the daughter her half; the sister, a residuary beside her, shares the rest with him 1:2
      {"fiqh-grandfather-daughter", 2, "6", "3 2 1"},
      {"fiqh-grandfather-daughter", 1, "6", "3 2 1"},
      {"fiqh-grandfather-paternal", 2, "4", "1 2 1"},
      {"fiqh-grandfather-paternal", 1, "10", "4 5 1"},
      // the sisters' two-thirds; the third left, shared, gives him and the paternal brother a sixth each
      {"fiqh-grandfather-two-sisters", 2, "6", "1 2 2 1"},
      // the sister's half; the half left among him and two paternal brothers
      {"fiqh-grandfather-two-paternal", 2, "6", "1 3 1 1"},
      // mother 3 and sister 9 of 18; sharing the 6 left would give him 12/5, less than his sixth 3;
      // the 3 left 2:1. Shafi'i: a third of what the mother leaves (as sharing) 5 of 18, the sister
      // 9 of the siblings' 10, their 1 among three heads: times 3
      {"fiqh-grandfather-sixth", 2, "18", "3 3 9 2 1"},
      {"fiqh-grandfather-sixth", 1, "54", "9 15 27 2 1"},
      // Hanafi: sister 1/2, paternal sister 1/6, he the third left; Shafi'i: four heads give him the
      // half, and the sister takes the paternal sister's part to complete her half
      {"fiqh-grandfather-sisters", 2, "6", "2 3 1"},
      {"fiqh-grandfather-sisters", 1, "2", "1 1 0"},
      {"fiqh-grandfather-fixed", 2, "16", "4 3 3 3 3"},
      {"fiqh-grandfather-fixed", 1, "12", "3 3 2 2 2"},
      {"fiqh-mushtaraka", 1, "18", "9 3 2 2 2"},
      // Hanafi: the grandfather keeps his sixth, the sister her half, increase to 9; Shafi'i: 27
      {"fiqh-akdariyya", 2, "9", "3 2 1 3"},
      {"fiqh-akdariyya", 1, "27", "9 6 8 4"},
      {"fiqh-grandmothers", 2, "6", "1 0 5"},
      {"fiqh-grandmothers", 1, "12", "1 1 10"},
      {"fiqh-return", 1, "8", "1 7"},
      // the husband his half, the treasury the rest
      {"fiqh-lone-husband", 2, "2", "1 1"},
      {"fiqh-lone-wife", 1, "4", "1 3"},
      {"fiqh-kindred-groups", 2, "1", "1 0 0"},
      {"fiqh-kindred-sides", 1, "3", "2 1"},
      {"fiqh-wife-kindred", 2, "4", "1 3"},
  };
  std::map<std::pair<QString, int>, QStringList> listed;
  std::map<QString, QString> texts;
  for (const QString& line : linesOf(kLists / "examples.tsv")) {
    const QStringList f = line.split(u'\t');
    ASSERT_EQ(f.size(), 6) << line.toStdString();
    listed[{f[1], f[2].toInt()}] = f;
    if (!texts.contains(f[0])) texts[f[0]] = textOf(kProgram / f[0].toStdString());
    // Every note line the solver printed for the example is in its document.
    for (const QString& note : f[5].split(QStringLiteral(" | "), Qt::SkipEmptyParts)) {
      EXPECT_TRUE(extractsAs(texts[f[0]], note)) << f[1].toStdString();
    }
  }
  for (const Hand& h : hand) {
    SCOPED_TRACE(std::string(h.label) + (h.school == 2 ? " (Hanafi)" : " (Shafi'i)"));
    const auto found = listed.find({q(h.label), h.school});
    ASSERT_NE(found, listed.end());
    EXPECT_EQ(found->second[3], q(h.base));
    EXPECT_EQ(found->second[4], q(h.shares));
  }
}

namespace {

// The base line that closes the notes of a problem, «اصل المسألة ( N ) و تصح من ( M) سهماً», with what
// the problem increased or was returned to between the two when it did, as the solver prints it or a
// document quotes it (the blanks may differ, and a quotation may run over a line's end). Caught: N,
// the return piece when there is one, and M.
const QRegularExpression& baseLine() {
  static const QRegularExpression line = [] {
    // A piece of the solver's own wording, its words apart by any blanks.
    auto piece = [](std::string_view text) {
      QStringList words = q(text).simplified().split(u' ');
      for (QString& word : words) word = QRegularExpression::escape(word);
      return words.join(QStringLiteral("\\s*"));
    };
    using namespace solver::texts;
    return QRegularExpression(piece(kBaseOpen) + QStringLiteral("\\s*(\\d+)\\s*(?:(?:") + piece(kBaseIncrease) +
                              QStringLiteral("|(") + piece(kBaseReturn) + QStringLiteral("))\\s*\\d+\\s*)?") +
                              piece(kBaseCorrected) + QStringLiteral("\\s*(\\d+)\\s*\\)"));
  }();
  return line;
}

// A document's source as a run of blocks: its headings, its paragraphs of text (a list item is one of
// its own), its worked examples and its other instructions, the comments left out.
struct SourceBlock {
  enum class Kind { Heading, Text, Example, Other };
  Kind kind = Kind::Other;
  QString text;  // a paragraph's lines, joined; an example's label
  int line = 0;  // where it starts in the source, from 1
};

std::vector<SourceBlock> sourceBlocks(const QStringList& lines) {
  static const QRegularExpression listItem(QStringLiteral("^(-|\\d+\\.) "));
  std::vector<SourceBlock> blocks;
  bool open = false;  // a line of text goes on with the last paragraph
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    const int number = static_cast<int>(i) + 1;
    if (line.startsWith(QStringLiteral("<!--"))) {
      while (i < lines.size() && !lines[i].contains(QStringLiteral("-->"))) ++i;
      open = false;
    } else if (line.isEmpty()) {
      open = false;
    } else if (line.startsWith(u'#')) {
      blocks.push_back({SourceBlock::Kind::Heading, line, number});
      open = false;
    } else if (line.startsWith(u'@')) {
      // "@case SCHOOL LABEL" ... "@end"; the other blocks end with "@end" too.
      const QStringList words = line.mid(1).split(u' ', Qt::SkipEmptyParts);
      const QString instruction = words.value(0);
      if (instruction == QStringLiteral("case") || instruction == QStringLiteral("table") ||
          instruction == QStringLiteral("hand") || instruction == QStringLiteral("picture")) {
        while (i < lines.size() && lines[i].trimmed() != QStringLiteral("@end")) ++i;
      }
      if (instruction == QStringLiteral("case")) {
        blocks.push_back({SourceBlock::Kind::Example, words.value(2), number});
      } else {
        blocks.push_back({SourceBlock::Kind::Other, QString(), number});
      }
      open = false;
    } else if (open && !listItem.match(line).hasMatch()) {
      blocks.back().text += u' ' + line;
    } else {
      blocks.push_back({SourceBlock::Kind::Text, line, number});
      open = true;
    }
  }
  for (SourceBlock& b : blocks) b.text.remove(QStringLiteral("**"));
  return blocks;
}

// The example each block belongs to, by number: an example runs from its statement, the paragraph
// right over its first worked table, to the statement of the next example or the next heading.
// Worked tables with nothing between them (one statement over both schools' or two examples'
// tables) make one example.
std::vector<int> examplesOf(const std::vector<SourceBlock>& blocks) {
  std::vector<bool> starts(blocks.size(), false);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    if (blocks[b].kind == SourceBlock::Kind::Heading) starts[b] = true;
    if (blocks[b].kind != SourceBlock::Kind::Example || (b > 0 && blocks[b - 1].kind == SourceBlock::Kind::Example))
      continue;
    starts[b > 0 && blocks[b - 1].kind == SourceBlock::Kind::Text ? b - 1 : b] = true;
  }
  std::vector<int> example(blocks.size(), 0);
  int number = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) example[b] = starts[b] ? ++number : number;
  return example;
}

// Whether a text says a word on a printed base N whose problem comes out of M: a sentence of it,
// the printed lines themselves left out, that tells what the program prints ("يطبع البرنامج ...")
// and names both numbers.
bool saysAWordOn(QString text, int base, int corrected) {
  static const QRegularExpression sentenceEnd(QStringLiteral("\\.(?=\\s|$)|\\n"));
  static const QRegularExpression prints(QStringLiteral("[يت]طبع"));
  static const QRegularExpression number(QStringLiteral("\\d+(?:\\.\\d+)?"));
  text.remove(baseLine());
  for (const QString& sentence : text.split(sentenceEnd)) {
    if (!prints.match(sentence).hasMatch()) continue;
    QStringList numbers;
    for (auto it = number.globalMatch(sentence); it.hasNext();) numbers << it.next().captured(0);
    if (numbers.contains(QString::number(base)) && numbers.contains(QString::number(corrected))) return true;
  }
  return false;
}

}  // namespace

// A problem's corrected count is never below its base, and a reader who learnt so is puzzled by a
// printed line «اصل المسألة ( 12 ) و تصح من ( 4)»: the program prints the count its shares come out
// of at their smallest. Every such line a document shows, from a worked example the solver solved
// or quoted in the text, has a word on it within its own example: a sentence that says what the
// program prints there, with both numbers. A return is aside: its problem does shrink below its
// base, said in its line ("و ترد الى") or, beside a spouse, in the note the solver writes of it.
TEST(Documents, APrintedBaseAboveItsCorrectedCountIsExplainedInItsExample) {
  static const QRegularExpression noteNumber(QStringLiteral("^\\d+-\\s*"));
  const QString returnNote = QStringLiteral("المسألة ردية");
  // The notes the solver printed for each example, by document and label, both schools in turn.
  std::map<std::pair<QString, QString>, QStringList> notes;
  for (const QString& line : linesOf(kLists / "examples.tsv")) {
    const QStringList f = line.split(u'\t');
    ASSERT_EQ(f.size(), 6) << line.toStdString();
    notes[{f[0], f[1]}] << f[5].split(QStringLiteral(" | "), Qt::SkipEmptyParts);
  }
  int below = 0;    // lines below their base, a return aside
  int returns = 0;  // lines below their base, of a return
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    // Its lines, the blank ones among them: they part its paragraphs.
    QFile file(pathText(kSources / (QString(q(doc.file)).chopped(4) + QStringLiteral(".md")).toStdString()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<SourceBlock> blocks = sourceBlocks(QString::fromUtf8(file.readAll()).split(u'\n'));
    const std::vector<int> exampleOf = examplesOf(blocks);
    std::map<int, QString> textOfExample;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      if (blocks[b].kind == SourceBlock::Kind::Text) textOfExample[exampleOf[b]] += blocks[b].text + u'\n';
    }
    // A printed line below its base, where it stands, and whether its problem is a return.
    auto check = [&](const QRegularExpressionMatch& m, bool isReturn, std::size_t b, const QString& where) {
      const int base = m.captured(1).toInt();
      const int corrected = m.captured(3).toInt();
      if (corrected >= base) return;
      if (isReturn || !m.captured(2).isEmpty()) {
        ++returns;
        return;
      }
      ++below;
      EXPECT_TRUE(saysAWordOn(textOfExample[exampleOf[b]], base, corrected))
          << where.toStdString() << " prints \"" << m.captured(0).simplified().toStdString()
          << "\", and its example says no word on it";
    };
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const SourceBlock& block = blocks[b];
      const QString where = QStringLiteral("line %1").arg(block.line);
      if (block.kind == SourceBlock::Kind::Text) {
        for (auto it = baseLine().globalMatch(block.text); it.hasNext();)
          check(it.next(), false, b, QStringLiteral("the text at ") + where);
      }
      if (block.kind != SourceBlock::Kind::Example) continue;
      const auto solved = notes.find({q(doc.file), block.text});
      ASSERT_NE(solved, notes.end()) << "the example " << block.text.toStdString() << " was not solved";
      // The notes of one deceased end with his base line.
      bool isReturn = false;
      for (const QString& note : solved->second) {
        if (QString(note).remove(noteNumber).startsWith(returnNote)) isReturn = true;
        const QRegularExpressionMatch m = baseLine().match(note);
        if (!m.hasMatch()) continue;
        check(m, isReturn, b, QStringLiteral("the example %1 at %2").arg(block.text, where));
        isReturn = false;
      }
    }
  }
  // The check saw lines below their base, and returns among them.
  EXPECT_GT(below, 2);
  EXPECT_GT(returns, 2);
}

int main(int argc, char** argv) {
  // The verse font's check loads the font: a GUI application, which needs no display offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
