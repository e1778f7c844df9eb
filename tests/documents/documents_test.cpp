// The documents the build puts in the program folder, read back from their PDFs with poppler-utils as a
// user's viewer copies and searches them: every page there and numbered, the title page, the contents,
// every relation of the relation list, the verses' references and source, and worked examples that
// are the solver's and agree with shares worked by hand.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "data/database.hpp"
#include "shell/shell_texts.hpp"
#include "support/pdf_text.hpp"

using namespace tarnafal;
using namespace tarnafal::testing;
namespace fs = std::filesystem;

namespace {

const fs::path kProgram = TARNAFAL_PROGRAM_DIR;
const fs::path kLists = TARNAFAL_DOCUMENT_LISTS_DIR;
const fs::path kSources = fs::path(TARNAFAL_ASSETS_DIR) / "documents";

QString u(const char* text) { return QString::fromUtf8(text); }

QStringList linesOf(const fs::path& file) {
  QFile f(pathText(file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Every document of the main menu that the program ships, with the menu entry's words as its title.
struct Shipped {
  const char* file;
  QString title;
};
const std::vector<Shipped>& shipped() {
  static const std::vector<Shipped> documents = {
      {"help.pdf", u(shell::kHel).trimmed()},
      {"munasaka_helper.pdf", u("مساعد المسائل المناسخة")},
      {"protareef.pdf", u(shell::kTare)},
      {"promakar.pdf", u(shell::kMnuMueed)},
      {"WARATHA_TYPES.pdf", u(shell::kTy)},
      {"fiqh_sourcees.pdf", u(shell::kIj)},
      {"faraeed.pdf", u(shell::kMnfaraeeth)},
      {"iat.pdf", u(shell::kIaat)},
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
    ASSERT_TRUE(pages.contains(u(doc.file)));
    EXPECT_EQ(count, pages.at(u(doc.file)));
    EXPECT_GE(count, 2);

    const QString title = textOf(pdf, 1);
    EXPECT_TRUE(extractsAs(title, u(shell::kForm1Caption)));
    EXPECT_TRUE(extractsAs(title, doc.title));
    EXPECT_TRUE(extractsAs(title, u(shell::kVersionPrefix) + QStringLiteral(TARNAFAL_VERSION)));
    for (int page = 2; page <= count; ++page) {
      EXPECT_TRUE(extractsAs(textOf(pdf, page), QStringLiteral("صفحة %1 من %2").arg(page).arg(count))) << "page " << page;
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
    QFile written(pathText(kLists / (QString(u(doc.file)).chopped(4) + QStringLiteral(".txt")).toStdString()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(written.readAll());
    ASSERT_GT(wordsOf(expected).size(), 20);
    EXPECT_TRUE(sameWords(textOf(kProgram / doc.file), expected, QString(u(doc.file)) == QStringLiteral("iat.pdf")));
  }
}

TEST(Documents, ContentsNameThePageOfEveryChapter) {
  for (const Shipped& doc : shipped()) {
    SCOPED_TRACE(doc.file);
    QStringList chapters;
    for (const QString& line : linesOf(kSources / (QString(u(doc.file)).chopped(4) + QStringLiteral(".md")).toStdString())) {
      if (line.startsWith(QStringLiteral("## "))) chapters << line.mid(3).trimmed();
    }
    const fs::path pdf = kProgram / doc.file;
    const QString second = textOf(pdf, 2);
    if (chapters.size() < 2) {
      EXPECT_FALSE(extractsAs(second, QStringLiteral("المحتويات")));
      continue;
    }
    ASSERT_TRUE(extractsAs(second, QStringLiteral("المحتويات")));
    const QString contents = comparable(textOf(pdf, 2, 3));
    int previous = 0;
    for (const QString& chapter : chapters) {
      const QRegularExpressionMatch m =
          QRegularExpression(QRegularExpression::escape(comparable(chapter)) + QStringLiteral("(\\d+)")).match(contents);
      ASSERT_TRUE(m.hasMatch()) << chapter.toStdString();
      const int page = m.captured(1).toInt();
      EXPECT_GE(page, previous) << chapter.toStdString();
      previous = page;
      EXPECT_TRUE(extractsAs(textOf(pdf, page), chapter)) << chapter.toStdString() << " on page " << page;
    }
  }
}

TEST(Documents, HeirTypesListEveryRelationOfTheRelationList) {
  // The relation list a new case database is made with, which the entry accepts.
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  QFile schema(pathText(fs::path(TARNAFAL_ASSETS_DIR) / "schema.sql"));
  ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
  data::Database db = data::Database::create(fs::path(scratch.path().toStdString()) / "r.db", "test",
                                             schema.readAll().toStdString());
  std::vector<QString> relations;
  for (const data::Row& row : db.query("SELECT relations FROM RELATIONS")) relations.push_back(QString::fromStdString(row.text("relations")));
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

TEST(Documents, VersesCarryTheirReferencesAndTheirSource) {
  const QString text = textOf(kProgram / "iat.pdf");
  for (int verse : {7, 11, 12, 33, 176}) {
    EXPECT_TRUE(extractsAs(text, QStringLiteral("سورة النساء، الآية %1").arg(verse))) << verse;
  }
  for (const char* source : {"quran-json 3.1.2", "license: CC-BY-4.0"}) EXPECT_TRUE(text.contains(u(source))) << source;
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
      {"fiqh-grandfather", 2, "2", "1 1 0"},
      {"fiqh-grandfather", 1, "3", "1 2 0"},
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
    const auto found = listed.find({u(h.label), h.school});
    ASSERT_NE(found, listed.end());
    EXPECT_EQ(found->second[3], u(h.base));
    EXPECT_EQ(found->second[4], u(h.shares));
  }
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
