// Direct printing: the layout of the report lines for the print zones, what reaches the printer
// line by line, and the print button of the results window with and without a printer.
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "entry/common/name_limits.hpp"
#include "platform/pdf_file.hpp"
#include "platform/testing/full_disk.hpp"
#include "results/direct_print.hpp"
#include "results/results_texts.hpp"
#include "results/results_window.hpp"
#include "results_fixture.hpp"
#include "support/pdf_text.hpp"

using namespace tarnafal;
using namespace tarnafal::results;
using namespace tarnafal::results::testing;
using platform::BoxAnswer;
using platform::PrintColour;
using platform::testing::RecordingLinePrinter;

namespace {

std::string b(std::size_t n) { return std::string(n, ' '); }
std::string tatweels(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "ـ";
  return out;
}
const std::string kDash22(22, '-');
const std::string kDash11(11, '-');

using Line = std::vector<std::string>;  // ser, deth_name, unit, case_ser, PRINT_TEXT, kinds, share

Line blankLine() { return Line(7, " "); }
Line withText(const std::string& text) {
  Line l = blankLine();
  l[4] = text;
  return l;
}
Line line(std::initializer_list<std::pair<int, std::string>> fields) {
  Line l = blankLine();
  for (const auto& [at, value] : fields) l[static_cast<std::size_t>(at)] = value;
  return l;
}
enum Field { Ser = 0, DethName, Unit, CaseSer, Text, Kinds, Share };

// Keeps a PDF for a look when the environment names a folder for it.
void keepForALook(const fs::path& pdf) {
  if (const char* folder = std::getenv("TARNAFAL_TEST_ARTIFACTS")) {
    fs::create_directories(folder);
    fs::copy_file(pdf, fs::path(folder) / pdf.filename(), fs::copy_options::overwrite_existing);
  }
}

int pdfPages(const fs::path& pdf) {
  QFile file(QString::fromStdString(pdf.string()));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = file.readAll();
  return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

class DirectPrint : public ResultsTest {
 protected:
  std::vector<Line> laidOut() {
    std::vector<Line> out;
    for (const auto& row : rowsOf("PRINT_TEXT_LAYOUT")) out.push_back(row);
    return out;
  }
  std::unique_ptr<Form14> openForDirectPrint() {
    setRunKind(run_kinds::kNewCase);
    auto w = std::make_unique<Form14>(db(), mail, writer(), nullptr, dir());
    w->findChild<QRadioButton*>("Option_direct")->setChecked(true);
    w->show();
    return w;
  }
};

}  // namespace

TEST(NumericText, WholeTextReadsAsANumber) {
  const std::pair<const char*, bool> cases[] = {
      {"12", true},           {"  33.333 ", true}, {"-4", true},  {"+7", true},   {"1e3", true},    {".5", true},
      {"5.", true},           {"", false},         {" ", false},  {"-", false},   {".", false},     {"12%", false},
      {"-----------", false}, {"( عــن )", false}, {"1e", false}, {"1 2", false}, {"دينار", false}, {"3,5", false},
  };
  for (const auto& [text, numeric] : cases) EXPECT_EQ(isNumericText(text), numeric) << "[" << text << "]";
}

TEST_F(DirectPrint, LayoutOfASingleCase) {
  solveSingle();
  buildPrintLayout(db());
  const std::vector<Line> expected = {
      withText(b(9) + "بسم الله الرحمن الرحيم" + b(4)),  // the last 35 characters of the opening line
      withText("   طرنفال   "),
      withText("   حسب قواعد الشريعة الاسلامية "),
      withText("   وفق المذهب الحنفي   "),
      withText(tatweels(67) + "   "),  // the last 70 characters of the long rule
      line({{Ser, "التسلسل/12"}}),
      line({{Ser, "1"}, {DethName, "توفى المدعو"}, {Unit, "زيد"}}),
      line({{Share, "( عــن )" + b(10) + "24"}}),  // five blanks before the base, five after the label
      line({{Share, kDash11 + b(5) + kDash11}}),
      line({{Unit, ""}, {CaseSer, b(5) + "1"}, {Text, "هند  "}, {Kinds, "زوجة"}, {Share, "3"}}),
      line({{Unit, ""}, {CaseSer, b(5) + "2"}, {Text, "فاطمة"}, {Kinds, "ام"}, {Share, "4"}}),
      line({{Unit, ""}, {CaseSer, b(5) + "3"}, {Text, "علي  "}, {Kinds, "ابن"}, {Share, "17"}}),
      line({{Share, kDash11 + b(5) + kDash11}}),
      line({{Share, "المجموع " + b(5) + "24"}}),
      withText("الملاحظات "),
      withText("ــــــــ "),
      line({{CaseSer, "1"}, {Text, "للزوجة  الثمن  . "}}),
      line({{CaseSer, "2"}, {Text, "للام  السدس . "}}),
      line({{CaseSer, "3"}, {Text, " للعصبة ( الابن )الباقي . "}}),
      line({{CaseSer, "4"}, {Text, "اصل المسألة ( 24  ) و تصح من  ( 24) سهماً"}}),
  };
  const auto actual = laidOut();
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i;
  // Printing changes the copy only.
  EXPECT_EQ(column("PRINT_TEXT", "share").at(7), "24");
}

TEST_F(DirectPrint, LayoutOfAnEstateDivision) {
  solveEstateDivision("1000", "دينار");
  buildPrintLayout(db());
  const std::string amount = "دينار";
  const std::vector<Line> expected = {
      withText(" قسمة تركة معينة "),
      line({{Ser, tatweels(16)}}),
      line({{DethName, "توفى المدعو"}, {Unit, "زيد"}}),
      line({{CaseSer, b(15) + "( عــن )"}, {Kinds, b(20) + "1000"}}),
      line({{CaseSer, kDash22}, {Kinds, b(15) + kDash22}}),  // a converted table indents its separators
      line({{CaseSer, b(9) + "1"}, {Text, "هند  "}, {Kinds, b(20) + "125"}, {Share, amount}}),
      line({{CaseSer, b(9) + "2"}, {Text, "فاطمة"}, {Kinds, b(20) + "166.666"}, {Share, amount}}),
      line({{CaseSer, b(9) + "3"}, {Text, "علي  "}, {Kinds, b(20) + "708.333"}, {Share, amount}}),
      line({{CaseSer, kDash22}, {Kinds, b(15) + kDash22}}),
      line({{CaseSer, b(15) + "المجموع"}, {Kinds, b(20) + "999.999"}}),
  };
  const auto actual = laidOut();
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i;
}

TEST(LayoutRules, SeparatorsOfAUnifiedTableAreIndentedOnlyWhenConverted) {
  auto rowsWithHeading = [](std::optional<std::string> text, std::optional<std::string> ser) {
    std::vector<LayoutRow> rows(2);
    rows[0].print_text = std::move(text);
    rows[0].ser = std::move(ser);
    rows[1].case_ser = kDash22;
    rows[1].kinds = kDash22;
    return rows;
  };
  struct Case {
    const char* what;
    std::vector<LayoutRow> rows;
    std::string separator;
  };
  const Case cases[] = {
      {"ordinary unified table", rowsWithHeading(std::nullopt, std::string("توحيد القسامات ")), kDash22},
      {"percentages", rowsWithHeading(std::string(" طرنفال بالنسب المئوية   "), std::nullopt), b(15) + kDash22},
      {"estate", rowsWithHeading(std::string(" قسمة تركة معينة "), std::nullopt), b(15) + kDash22},
      {"percentage heading without its trailing blank",
       rowsWithHeading(std::string("طرنفال بالنسب المئوية"), std::nullopt), kDash22},
  };
  for (Case c : cases) {
    layOutLines(c.rows);
    EXPECT_EQ(c.rows[1].kinds, c.separator) << c.what;
    EXPECT_EQ(c.rows[1].case_ser, kDash22) << c.what;
  }
}

TEST(LayoutRules, PaddingCountsCharactersAndSkipsLinesWithoutAColumnAfterTheText) {
  std::vector<LayoutRow> rows(4);
  rows[0].print_text = "عبد الرحمن";  // 10 characters, 19 bytes
  rows[0].kinds = "ابن";
  rows[1].print_text = "سعد";
  rows[1].kinds = "";  // an empty column counts as present
  rows[2].print_text = "ملاحظة طويلة جدا لا عمود بعدها";
  rows[3].print_text = std::nullopt;
  rows[3].kinds = "اخ";
  layOutLines(rows);
  EXPECT_EQ(rows[0].print_text, "عبد الرحمن");
  EXPECT_EQ(rows[1].print_text, "سعد" + b(7));
  EXPECT_EQ(rows[1].kinds, "");
  EXPECT_EQ(rows[2].print_text, "ملاحظة طويلة جدا لا عمود بعدها");
  EXPECT_EQ(rows[2].kinds, " ");
  EXPECT_EQ(rows[3].print_text, " ");
}

TEST_F(DirectPrint, LinesReachThePrinterInZonesAndColoursWithThePageCount) {
  solveSuccessive();
  buildPrintLayout(db());
  const auto layoutRows = readReportLines(db(), "PRINT_TEXT_LAYOUT");
  RecordingLinePrinter printer(20);
  printLayout(db(), printer);

  ASSERT_EQ(printer.lines.size(), layoutRows.size() + 1);
  EXPECT_EQ(printer.ended, 1);
  int blue = 0, red = 0;
  for (std::size_t i = 0; i < layoutRows.size(); ++i) {
    const LayoutRow& r = layoutRows[i];
    const auto& printed = printer.lines[i];
    EXPECT_DOUBLE_EQ(printed.fontSize, 14);
    EXPECT_TRUE(printed.rightToLeft);
    const QStringList expectedItems = {QString::fromStdString(*r.ser + "  " + *r.deth_name),
                                       QString::fromStdString(*r.unit),
                                       QString::fromStdString(*r.case_ser + "  " + *r.print_text),
                                       QString::fromStdString(*r.kinds), QString::fromStdString(*r.share)};
    EXPECT_EQ(printed.items, expectedItems) << i;
    PrintColour expected = PrintColour::Black;
    if (*r.deth_name == "توفى المدعو" || *r.deth_name == "ثم توفــى") expected = PrintColour::Blue;
    if (*r.ser == "توحيد القسامات ") expected = PrintColour::Red;
    EXPECT_EQ(printed.colour, expected) << i;
    blue += expected == PrintColour::Blue;
    red += expected == PrintColour::Red;
  }
  EXPECT_EQ(blue, 4);  // three deceased and the head of the unified table
  EXPECT_EQ(red, 1);
  // The page line: the number of pages printed, in the colour of the last line.
  const std::size_t lines = layoutRows.size();
  const int pages = static_cast<int>((lines + 19) / 20);
  EXPECT_EQ(printer.lines.back().items, QStringList{QString(" عدد الاوراق %1").arg(pages)});
  EXPECT_EQ(printer.lines.back().colour, printer.lines[lines - 1].colour);
  EXPECT_GT(pages, 2);
}

TEST_F(DirectPrint, EmptyReportPrintsOnlyThePageLine) {
  buildPrintLayout(db());
  RecordingLinePrinter printer;
  printLayout(db(), printer);
  ASSERT_EQ(printer.lines.size(), 1u);
  EXPECT_EQ(printer.lines[0].items, QStringList{" عدد الاوراق 1"});
  EXPECT_EQ(printer.lines[0].colour, PrintColour::Black);
  EXPECT_EQ(printer.ended, 1);
}

TEST_F(DirectPrint, PdfPagesAreThePagesCounted) {
  solveSuccessive();
  setRunKind(run_kinds::kNewCase);
  Form14 w(db(), mail, writer(), nullptr, dir());  // the load's edits of the title lines
  buildPrintLayout(db());
  const fs::path pdf = dir() / "direct_successive.pdf";
  auto printer = platform::pdfPrinter(QString::fromStdString(pdf.string()));
  platform::QtLinePrinter lines(*printer, QString::fromUtf8(kReportFont));
  printLayout(db(), lines);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(lines.page(), 1);
  EXPECT_EQ(pdfPages(pdf), lines.page());
  // The Arabic of the lines can be copied and searched in the PDF.
  QString text;
  ASSERT_TRUE(tarnafal::testing::pdfText(pdf, text));
  for (const char* expected : {"توحيد القسامات", "زيد", "هند", "فاطمة", "سعاد", "حسن", "عمر", "زوجة"}) {
    EXPECT_TRUE(tarnafal::testing::extractsAs(text, QString::fromUtf8(expected)));
  }
  keepForALook(pdf);
}

// What a clerk reads on paper: every heir's line of the report prints as one line of the PDF, with
// the heir's number and name, the relation where the report has one, and the whole amount with its
// currency (read back with `pdftotext -layout`, which keeps the lines of the page).
TEST_F(DirectPrint, EveryHeirsLinePrintsWholeOnItsLine) {
  struct Kind {
    const char* name;
    std::function<void()> solve;
    // Worked by hand: words that must stand together on one printed line.
    std::vector<std::vector<const char*>> handLines;
  };
  const std::vector<Kind> kinds = {
      // wife 1/8, mother 1/6, son the rest: 3, 4 and 17 of 24
      {"single", [this] { solveSingle(); }, {{"هند", "زوجة", "3"}, {"فاطمة", "ام", "4"}, {"علي", "ابن", "17"}}},
      // of 120000: 15000, 20000, 85000
      {"estate",
       [this] { solveEstateDivision("120000", "دينار"); },
       {{"هند", "15000", "دينار"}, {"فاطمة", "20000", "دينار"}, {"علي", "85000", "دينار"}, {"المجموع", "120000"}}},
      // 12.5, 16.666 and 70.833 per cent (three decimals, cut)
      {"percent",
       [this] { solvePercentages(); },
       {{"هند", "12.5", "%"}, {"فاطمة", "16.666", "%"}, {"علي", "70.833", "%"}}},
      {"successive", [this] { solveSuccessive(); }, {}},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    db().exec("DELETE FROM PRINT_TEXT");
    kind.solve();
    setRunKind(run_kinds::kNewCase);
    Form14 w(db(), mail, writer(), nullptr, dir());  // the load's edits of the title lines
    buildPrintLayout(db());
    const fs::path pdf = dir() / (std::string("direct_") + kind.name + ".pdf");
    {
      auto printer = platform::pdfPrinter(QString::fromStdString(pdf.string()));
      platform::QtLinePrinter lines(*printer, QString::fromUtf8(kReportFont));
      printLayout(db(), lines);
    }
    keepForALook(pdf);
    QString text;
    ASSERT_TRUE(
        tarnafal::testing::runPdfTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"}, text));
    std::vector<QStringList> printed;  // the words of each line
    std::vector<QStringList> tokens;   // what stands between its blanks
    for (const QString& line : text.split(u'\n')) {
      printed.push_back(tarnafal::testing::wordsOf(line));
      // pdftotext leaves out the blank between a number and an Arabic word after it.
      static const QRegularExpression numberThenWord(QStringLiteral("([0-9.%])(\\p{Arabic})"));
      tokens.push_back(tarnafal::testing::normalizedText(line)
                           .replace(numberThenWord, QStringLiteral("\\1 \\2"))
                           .split(u' ', Qt::SkipEmptyParts));
    }
    auto holdsAll = [](const QStringList& line, const QStringList& words) {
      for (const QString& w : words) {
        if (!line.contains(w)) return false;
      }
      return true;
    };
    auto wordsOf = [](const std::string& field) { return tarnafal::testing::wordsOf(QString::fromStdString(field)); };

    // Every line of the report with a heir's number and name: the printed line that holds them, in
    // the report's order, holds every other field of the report line too.
    std::size_t at = 0;
    int heirLines = 0;
    for (const Line& l : laidOut()) {
      const QStringList number = wordsOf(l[CaseSer]);
      if (number.size() != 1 || !isNumericText(l[CaseSer]) || wordsOf(l[Text]).isEmpty()) continue;
      const QStringList key = number + wordsOf(l[Text]);
      while (at < printed.size() && !holdsAll(printed[at], key)) ++at;
      ASSERT_LT(at, printed.size()) << "no printed line holds " << l[CaseSer] << " " << l[Text];
      for (int field : {Ser, DethName, Unit, Kinds, Share}) {
        EXPECT_TRUE(holdsAll(printed[at], wordsOf(l[static_cast<std::size_t>(field)])))
            << l[Text] << ": field " << field << " \"" << l[static_cast<std::size_t>(field)] << "\" is not on its line";
      }
      ++heirLines;
    }
    EXPECT_GE(heirLines, 3);
    for (const auto& hand : kind.handLines) {
      QStringList words;
      for (const char* w : hand) words << QString::fromUtf8(w);
      EXPECT_TRUE(
          std::any_of(tokens.begin(), tokens.end(), [&](const QStringList& line) { return holdsAll(line, words); }))
          << "no printed line holds " << words.join(u' ').toStdString();
    }
  }
}

// A deceased's name as long as the entry takes it, or far longer (stored before the entry held names
// to a limit, with blanks or as one run of letters), prints whole: it wraps inside its column, and
// the PDF holds every letter of it in order.
TEST_F(DirectPrint, ALongDeceasedNamePrintsWhole) {
  struct Case {
    const char* what;
    int length;
    bool withBlanks;
  };
  const Case cases[] = {{"the limit", entry::limits::kPersonName, true},
                        {"stored before the limit", 400, true},
                        {"stored before the limit, one run of letters", 400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("DELETE FROM PRINT_TEXT");
    const std::string names[] = {nameOfLength(c.length, U'س', c.withBlanks), nameOfLength(c.length, U'ب', c.withBlanks),
                                 nameOfLength(c.length, U'ف', c.withBlanks)};
    solveThreeDeaths(names[0], names[1], names[2]);
    setRunKind(run_kinds::kNewCase);
    Form14 w(db(), mail, writer(), nullptr, dir());  // the load's edits of the title lines
    buildPrintLayout(db());
    const fs::path pdf = dir() / ("long_names_" + std::to_string(c.length) + (c.withBlanks ? "" : "_run") + ".pdf");
    {
      auto printer = platform::pdfPrinter(QString::fromStdString(pdf.string()));
      platform::QtLinePrinter lines(*printer, QString::fromUtf8(kReportFont));
      printLayout(db(), lines);
    }
    keepForALook(pdf);
    QString text;
    ASSERT_TRUE(tarnafal::testing::pdfText(pdf, text));
    for (const std::string& name : names) {
      EXPECT_TRUE(tarnafal::testing::extractsAs(text, QString::fromStdString(name))) << name.size() << " bytes";
    }
  }
}

// A direct print saved to a PDF file on a full disk: the save says so, naming the file and why;
// the report saved there before stays as it was, and the results window stays.
TEST_F(DirectPrint, APdfFileOnAFullDiskLeavesTheOldFileAndSaysWhy) {
  solveEstateDivision();
  auto w = openForDirectPrint();
  const fs::path pdf = dir() / "estate.pdf";
  expectAFullDiskToKeepTheOldFile(
      pdf, *w,
      [&] {
        w->findChild<QPushButton*>("Command_print")->click();
        return std::optional<bool>();  // the print button answers nothing
      },
      [&] {
        script_->expectMessage(QString::fromUtf8(messages::kNoPrinter), BoxAnswer::Yes);
        script_->expectSaveFile(QString::fromUtf8(messages::kSavePdfTitle), QString::fromStdString(pdf.string()));
      });
  EXPECT_EQ(pdfPages(pdf), 1);
}

TEST_F(DirectPrint, WithoutAPrinterTheReportCanGoToAPdfFile) {
  solveEstateDivision();
  auto w = openForDirectPrint();
  const fs::path pdf = dir() / "estate";
  const fs::path written = dir() / "estate.pdf";
  script_->expectMessage(QString::fromUtf8(messages::kNoPrinter), BoxAnswer::Yes, platform::BoxIcon::Question,
                         platform::BoxButtons::YesNo);
  script_->expectSaveFile(QString::fromUtf8(messages::kSavePdfTitle), QString::fromStdString(pdf.string()));
  // Confirmed as the report viewer confirms its save: the file's whole path, isolated from the words.
  script_->expectMessage("تم حفظ التقرير في الملف " + shown(written), BoxAnswer::Ok, platform::BoxIcon::Information);
  w->findChild<QPushButton*>("Command_print")->click();
  EXPECT_TRUE(w->isVisible());
  ASSERT_TRUE(fs::exists(written));
  EXPECT_EQ(pdfPages(written), 1);
  EXPECT_FALSE(rowsOf("PRINT_TEXT_LAYOUT").empty());
  keepForALook(written);

  // A folder that is not there: the file and the folder are named, nothing is written.
  const fs::path nowhere = dir() / "no_such_folder" / "estate.pdf";
  script_->expectMessage(QString::fromUtf8(messages::kNoPrinter), BoxAnswer::Yes);
  script_->expectSaveFile(QString::fromUtf8(messages::kSavePdfTitle), QString::fromStdString(nowhere.string()));
  script_->expectMessage(
      "تعذر حفظ التقرير في الملف " + shown(nowhere) + "\nالمجلد " + shown(nowhere.parent_path()) + " غير موجود",
      BoxAnswer::Ok, platform::BoxIcon::Critical);
  w->findChild<QPushButton*>("Command_print")->click();
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
  EXPECT_TRUE(w->isVisible());

  // Declined: nothing is written and no file is asked for.
  fs::remove(written);
  script_->expectMessage(QString::fromUtf8(messages::kNoPrinter), BoxAnswer::No);
  w->findChild<QPushButton*>("Command_print")->click();
  EXPECT_FALSE(fs::exists(written));
  // The save box cancelled: nothing either.
  script_->expectMessage(QString::fromUtf8(messages::kNoPrinter), BoxAnswer::Yes);
  script_->expectSaveFile(QString::fromUtf8(messages::kSavePdfTitle), std::nullopt);
  w->findChild<QPushButton*>("Command_print")->click();
  EXPECT_FALSE(fs::exists(written));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(mail.Text_choos_no, "");
}

TEST_F(DirectPrint, TheDefaultPrinterPrintsWithoutAsking) {
  solveSingle();
  const fs::path printed = dir() / "printer.pdf";
  printers_ = new platform::testing::FixedPrinters(QString::fromStdString(printed.string()));
  platform::Printers::install(std::unique_ptr<platform::Printers>(printers_));
  auto w = openForDirectPrint();
  w->findChild<QPushButton*>("Command_print")->click();
  EXPECT_EQ(printers_->asked, 1);
  ASSERT_TRUE(fs::exists(printed));
  EXPECT_GE(pdfPages(printed), 1);
  keepForALook(printed);
}

TEST_F(DirectPrint, AFailedHandOverIsReportedAndTheLinesStillPrint) {
  solveSingle();
  const fs::path printed = dir() / "printer.pdf";
  printers_ = new platform::testing::FixedPrinters(QString::fromStdString(printed.string()));
  platform::Printers::install(std::unique_ptr<platform::Printers>(printers_));
  auto w = openForDirectPrint();
  const std::string missing = removeReportDatabase();
  expectHandOverFailure(missing);
  w->findChild<QPushButton*>("Command_print")->click();
  EXPECT_TRUE(fs::exists(printed));
  EXPECT_TRUE(w->isVisible());
}

TEST_F(DirectPrint, APrinterThatCannotStartIsAClearMessage) {
  solveSingle();
  const fs::path unwritable = dir() / "no_such_folder" / "out.pdf";
  printers_ = new platform::testing::FixedPrinters(QString::fromStdString(unwritable.string()));
  platform::Printers::install(std::unique_ptr<platform::Printers>(printers_));
  auto w = openForDirectPrint();
  script_->expectMessage(QString::fromUtf8(messages::kPrintFailed) + "\n" +
                             "تعذر البدء بالطباعة: الطابعة غير جاهزة او لا يمكن كتابة الملف",
                         BoxAnswer::Ok, platform::BoxIcon::Critical);
  w->findChild<QPushButton*>("Command_print")->click();
  EXPECT_TRUE(w->isVisible());
}
