// The formatted report: what it reads, the sections each report mode shows, the report viewer opened
// by the print button (and only after a good hand-over), its PDF; and a whole new-case run whose
// results windows drive the solver through percentages and an estate.
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "entry/common/name_limits.hpp"
#include "platform/pdf_file.hpp"
#include "platform/report_viewer.hpp"
#include "platform/testing/full_disk.hpp"
#include "platform/testing/modal.hpp"
#include "results/direct_print.hpp"
#include "results/report_document.hpp"
#include "results/report_handover.hpp"
#include "results/report_lines_grid.hpp"
#include "results/results_texts.hpp"
#include "results/results_window.hpp"
#include "results_fixture.hpp"
#include "support/pdf_text.hpp"

using namespace tarnafal;
using namespace tarnafal::results;
using namespace tarnafal::results::testing;
using platform::BoxAnswer;

namespace {

void keepForALook(const fs::path& pdf) {
  if (const char* folder = std::getenv("TARNAFAL_TEST_ARTIFACTS")) {
    fs::create_directories(folder);
    fs::copy_file(pdf, fs::path(folder) / pdf.filename(), fs::copy_options::overwrite_existing);
  }
}

// The lines of each page of a PDF, top to bottom, as pdftotext lays the pages out; normalized, blank
// lines and the page's number left out.
std::vector<QStringList> pagesOf(const fs::path& pdf) {
  std::vector<QStringList> pages;
  for (const QString& page : tarnafal::testing::pdfPageTexts(pdf, true)) {
    QStringList lines = tarnafal::testing::normalizedLines(page);
    lines.removeAll(QString::number(pages.size() + 1));
    if (!lines.isEmpty()) pages.push_back(lines);
  }
  return pages;
}

// Whether every word of the PDF stands inside its page.
::testing::AssertionResult wordsInsideTheirPages(const fs::path& pdf) {
  QString boxes;
  if (auto ok = tarnafal::testing::runPdfTool("pdftotext", {"-bbox", tarnafal::testing::pathText(pdf), "-"}, boxes);
      !ok) {
    return ok;
  }
  static const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)")re"));
  static const QRegularExpression word(QStringLiteral(R"re(<word xMin="([-\d.]+)" yMin="[-\d.]+" xMax="([-\d.]+)")re"));
  const QRegularExpressionMatch size = page.match(boxes);
  if (!size.hasMatch()) return ::testing::AssertionFailure() << "no page in the PDF";
  const double width = size.captured(1).toDouble();
  int words = 0;
  for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
    const QRegularExpressionMatch w = it.next();
    if (w.captured(1).toDouble() < 0 || w.captured(2).toDouble() > width) {
      return ::testing::AssertionFailure() << "a word from " << w.captured(1).toStdString() << " to "
                                           << w.captured(2).toStdString() << " on a page " << width << " wide";
    }
  }
  if (words == 0) return ::testing::AssertionFailure() << "no words in the PDF";
  return ::testing::AssertionSuccess();
}

class FormattedReport : public ResultsTest {
 protected:
  void preparerAndAddressee(const std::string& preparer, const std::string& addressee) {
    db().exec("DELETE FROM DATA_ENTRY_NAME_REPORT");
    db().exec("INSERT INTO DATA_ENTRY_NAME_REPORT (DATA_ENTRY_NAME) VALUES (?)", {preparer});
    db().exec("DELETE FROM ADRESS_ENTRY_NAME_REPORT");
    db().exec("INSERT INTO ADRESS_ENTRY_NAME_REPORT (ADRESS_ENTRY_NAME) VALUES (?)", {addressee});
  }
  std::string handOver(bool unifiedOnly = false, const std::string& currency = "") {
    HandOverChoice choice;
    choice.unifiedOnly = unifiedOnly;
    choice.currency = currency;
    return handOverReports(db(), reportFile(), choice);
  }
  static bool has(const QString& text, const char* piece) { return text.contains(QString::fromUtf8(piece)); }
};

}  // namespace

TEST_F(FormattedReport, ReadsTheCopiedTablesAndTheCaseDatabaseModes) {
  solveSuccessive();
  preparerAndAddressee("أحمد المعد", "المحكمة الشرعية");
  handOver();
  const ReportData data = loadReportData(db(), reportFile());
  EXPECT_EQ(data.mode, "كامل");
  EXPECT_EQ(data.school, " وفق المذهب الحنفي   ");
  EXPECT_EQ(data.serial, "5");
  EXPECT_EQ(data.preparer, "أحمد المعد");
  EXPECT_EQ(data.addressee, "المحكمة الشرعية");
  ASSERT_EQ(data.deceased.size(), 3u);
  EXPECT_EQ(data.deceased[0].openingWords, "توفي المدعو");
  EXPECT_EQ(data.deceased[2].openingWords, "ثم توفي المدعو");
  EXPECT_EQ(data.deceased[1].name, "علي");
  EXPECT_EQ(data.deceased[0].heirs.size(), 3u);
  EXPECT_EQ(data.deceased[1].heirs.size(), 2u);
  EXPECT_EQ(data.deceased[2].heirs[1].relation, "بنت");
  EXPECT_EQ(data.deceased[2].notes.size(), 5u);
  EXPECT_EQ(data.unifiedDeceased, "زيد");
  ASSERT_EQ(data.unified.size(), 4u);
  EXPECT_EQ(data.unified[0].name, "هند");
  EXPECT_EQ(data.unified[0].share, "319");

  // The report database is read, not the case database: a case-database change after the hand-over
  // does not show until the next hand-over.
  db().exec("UPDATE PRINT_TEXT2 SET name_deth = 'غيره'");
  EXPECT_EQ(loadReportData(db(), reportFile()).deceased[0].name, "زيد");
}

TEST_F(FormattedReport, SectionsFollowTheMode) {
  solveSuccessive();
  preparerAndAddressee("أحمد المعد", "المحكمة الشرعية");
  handOver();
  ReportData data = loadReportData(db(), reportFile());
  // The converted modes read the unit of each line.
  for (UnifiedLine& line : data.unified) {
    line.amount = "1000";
    line.currency = "دينار";
  }
  struct Case {
    std::string mode;
    bool deceased, unified, estate, percent;
  };
  const Case cases[] = {
      {"بدون توحيد", true, false, false, false}, {"كامل", true, true, false, false},
      {"توحيد فقط", false, true, false, false},  {"تركة", false, false, true, false},
      {"مئوية", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    data.mode = c.mode;
    const QString text = buildReportDocument(data)->toPlainText();
    // Always: the title, the serial, preparer and addressee.
    EXPECT_TRUE(has(text, "طرنفال حسب قواعد الشريعة الاسلامية"));
    EXPECT_TRUE(has(text, "وفق المذهب الحنفي"));
    EXPECT_TRUE(has(text, "التسلسل/ 5"));
    EXPECT_TRUE(has(text, "اعداد : أحمد المعد"));
    EXPECT_TRUE(has(text, "الى : المحكمة الشرعية"));
    EXPECT_EQ(has(text, "توفي المدعو  زيد"), c.deceased || c.unified || c.estate || c.percent);
    EXPECT_EQ(has(text, "ثم توفي المدعو  علي"), c.deceased);
    EXPECT_EQ(has(text, "ثم توفي المدعو  فاطمة"), c.deceased);
    EXPECT_EQ(has(text, "صلته بالمتوفى"), c.deceased);
    EXPECT_EQ(has(text, "المسألة ردية"), c.deceased);  // a note of the third deceased
    EXPECT_EQ(has(text, "توحيد القسامات"), c.unified);
    EXPECT_EQ(has(text, "قسمة تركة معينة"), c.estate);
    EXPECT_EQ(has(text, "مقدار التركة : 1000 دينار"), c.estate);
    EXPECT_EQ(has(text, "319 دينار"), c.estate);
    EXPECT_EQ(has(text, "طرنفال بالنسب المئوية"), c.percent);
    EXPECT_EQ(has(text, "319 %"), c.percent);
  }
}

TEST_F(FormattedReport, NoPreparerOrAddresseeLeavesTheirLinesOut) {
  solveSingle();
  handOver();
  const QString text = buildReportDocument(loadReportData(db(), reportFile()))->toPlainText();
  EXPECT_FALSE(has(text, "اعداد :"));
  EXPECT_FALSE(has(text, "الى :"));
  EXPECT_TRUE(has(text, "توفي المدعو  زيد"));
  EXPECT_TRUE(has(text, "فاطمة"));
  EXPECT_FALSE(has(text, "توحيد القسامات"));
}

TEST_F(FormattedReport, PrintButtonOpensTheViewerWhichSavesAPdf) {
  solveSuccessive();
  preparerAndAddressee("أحمد المعد", "المحكمة الشرعية");
  setRunKind(run_kinds::kNewCase);
  Form14 w(db(), mail, writer(), nullptr, dir());
  w.show();
  ASSERT_TRUE(w.findChild<QRadioButton*>("Option1")->isChecked());
  const fs::path pdf = dir() / "report_successive.pdf";
  script_->expectSaveFile("حفظ التقرير كملف PDF", QString::fromStdString((dir() / "report_successive").string()));
  script_->expectMessage("تم حفظ التقرير في الملف " + shown(dir() / "report_successive.pdf"), BoxAnswer::Ok,
                         platform::BoxIcon::Information);
  QString viewerName, viewerText;
  auto watch = platform::testing::onNextModal([&](QWidget* modal) {
    viewerName = modal->objectName();
    if (auto* viewer = qobject_cast<platform::ReportViewer*>(modal)) {
      viewerText = viewer->document().toPlainText();
      viewer->findChild<QPushButton*>("Command_pdf")->click();
      viewer->findChild<QPushButton*>("Command_close")->click();
    }
  });
  w.findChild<QPushButton*>("Command_print")->click();
  EXPECT_TRUE(watch->acted);
  EXPECT_EQ(viewerName, "ReportViewer");
  EXPECT_TRUE(has(viewerText, "ثم توفي المدعو  فاطمة"));
  EXPECT_TRUE(has(viewerText, "توحيد القسامات"));
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);
  // The Arabic of the saved report can be copied and searched.
  QString text;
  ASSERT_TRUE(tarnafal::testing::pdfText(pdf, text));
  for (const char* expected :
       {"ثم توفي المدعو  فاطمة", "توحيد القسامات", "أحمد المعد", "المحكمة الشرعية", "صلته بالمتوفى"}) {
    EXPECT_TRUE(tarnafal::testing::extractsAs(text, QString::fromUtf8(expected)));
  }
  EXPECT_TRUE(w.isVisible());
  keepForALook(pdf);
}

TEST_F(FormattedReport, NoViewerAfterAFailedHandOver) {
  solveSingle();
  setRunKind(run_kinds::kNewCase);
  Form14 w(db(), mail, writer(), nullptr, dir());
  w.show();
  {
    data::Database report = data::Database::open(reportFile(), "");
    report.execScript("DROP TABLE TAWHEED;");
  }
  // The refusal as the data layer words it.
  std::string refusal;
  try {
    handOver();
  } catch (const data::DatabaseError& e) {
    refusal = e.userMessage();
  }
  ASSERT_FALSE(refusal.empty());
  expectHandOverFailure(refusal);
  auto watch = platform::testing::onNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }, 300);
  w.findChild<QPushButton*>("Command_print")->click();
  // The watch is waited out: left running, it would take the next test's first modal window.
  EXPECT_TRUE(QTest::qWaitFor([&] { return watch->acted || watch->timedOut; }, 2000));
  EXPECT_FALSE(watch->acted);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(FormattedReport, NewCaseRunThroughPercentagesAndAnEstate) {
  setRunKind(run_kinds::kNewCase);
  ScriptHost host(mail);
  host.successiveEntries.push_back(successiveEntry(kThreeDeaths));
  // Each results window is the real one; a button answers it.
  auto press = [this](const char* name, std::function<void()> check = {}) {
    return [this, name, check]() -> std::optional<std::string> {
      Form14 w(db(), mail, writer(), nullptr, dir());
      if (check) check();
      w.show();
      w.findChild<QPushButton*>(name)->click();
      return mail.Text_choos_no;
    };
  };
  host.results.push_back(press("Command_percent", [this] { EXPECT_EQ(mode(), "كامل"); }));
  host.results.push_back(press("Command_share", [this] {
    EXPECT_EQ(mode(), "مئوية");
    const auto units = reportRowsOf("TAWHEED_CHILED");
    ASSERT_EQ(units.size(), 4u);
    for (const auto& row : units) EXPECT_EQ(row.at(4), "%");
    data::Database::ReportAttachment report(db(), reportFile());
    EXPECT_EQ(column("report.REPORT_NAME", "REPORT_NAME"), std::vector<std::string>{"PERCENT"});
  }));
  host.entrySteps.push_back(estate("2000", "دينار"));
  host.results.push_back([this]() -> std::optional<std::string> {
    Form14 w(db(), mail, writer(), nullptr, dir());
    EXPECT_EQ(mode(), "تركة");
    const auto lines = reportRowsOf("TAWHEED_CHILED");
    EXPECT_EQ(lines.size(), 4u);
    for (const auto& row : lines) {
      EXPECT_EQ(row.at(3), "2000");
      EXPECT_EQ(row.at(4), "دينار");
    }
    {
      data::Database::ReportAttachment report(db(), reportFile());
      EXPECT_EQ(column("report.REPORT_NAME", "REPORT_NAME"), std::vector<std::string>{"TARIKA"});
    }
    const QString text = buildReportDocument(loadReportData(db(), reportFile()))->toPlainText();
    EXPECT_TRUE(text.contains("مقدار التركة : 2000 دينار"));
    EXPECT_TRUE(text.contains("قسمة تركة معينة"));
    return std::nullopt;
  });
  run(host, true);
  // The last window answered nothing: it comes again, and the script ends the run there.
  EXPECT_EQ(host.resultsShown, 4);
  EXPECT_TRUE(host.messagesShown.empty());
}

TEST_F(FormattedReport, ViewerOffersPreviewAndPrintingDialogs) {
  solveSingle();
  handOver();
  platform::ReportViewer viewer(buildReportDocument(loadReportData(db(), reportFile())), "تقرير منسق",
                                QString::fromStdString((dir() / "r.pdf").string()));
  viewer.show();
  EXPECT_EQ(viewer.layoutDirection(), Qt::RightToLeft);
  for (const char* name : {"Command_preview", "Command_print"}) {
    SCOPED_TRACE(name);
    QString seen;
    auto watch = platform::testing::onNextModal([&](QWidget* modal) {
      seen = QString::fromLatin1(modal->metaObject()->className());
      qobject_cast<QDialog*>(modal)->reject();
    });
    viewer.findChild<QPushButton*>(name)->click();
    EXPECT_TRUE(watch->acted);
    EXPECT_TRUE(seen.contains("Print")) << seen.toStdString();
    EXPECT_TRUE(viewer.isVisible());
  }
  // A PDF that cannot be written is a message naming the file and why; the viewer stays.
  std::ofstream(dir() / "a_file") << "x";
  struct Refused {
    fs::path folder;
    QString why;
  };
  const Refused refused[] = {
      {dir() / "no_such_folder", "\nالمجلد " + shown(dir() / "no_such_folder") + " غير موجود"},
      {dir() / "a_file", "\nالمجلد " + shown(dir() / "a_file") + " غير موجود"},
  };
  for (const Refused& r : refused) {
    const QString nowhere = QString::fromStdString((r.folder / "r.pdf").string());
    script_->expectMessage("تعذر حفظ التقرير في الملف " + shown(r.folder / "r.pdf") + r.why, BoxAnswer::Ok,
                           platform::BoxIcon::Critical);
    EXPECT_FALSE(viewer.saveAsPdf(nowhere));
    EXPECT_FALSE(fs::exists(r.folder / "r.pdf"));
    EXPECT_TRUE(viewer.isVisible());
  }
  // Saved: a box names the file.
  const QString saved = QString::fromStdString((dir() / "saved.pdf").string());
  script_->expectMessage("تم حفظ التقرير في الملف " + shown(dir() / "saved.pdf"), BoxAnswer::Ok,
                         platform::BoxIcon::Information);
  EXPECT_TRUE(viewer.saveAsPdf(saved));
  EXPECT_TRUE(fs::exists(dir() / "saved.pdf"));
}

// "تقرير منسق" saved on a full disk: the save says so, naming the file and why; the report saved
// there before stays as it was, nothing of the new one is left beside it, and the viewer stays.
TEST_F(FormattedReport, ASaveOnAFullDiskLeavesTheOldReportAndSaysWhy) {
  solveSingle();
  handOver();
  const fs::path pdf = dir() / "r.pdf";
  platform::ReportViewer viewer(buildReportDocument(loadReportData(db(), reportFile())), "تقرير منسق",
                                QString::fromStdString(pdf.string()));
  viewer.show();
  expectAFullDiskToKeepTheOldFile(
      pdf, viewer, [&] { return std::optional<bool>(viewer.saveAsPdf(QString::fromStdString(pdf.string()))); });
}

// Names as long as the entry takes them, and longer ones stored before the limits, come through the
// solver, the hand-over and the report whole: the report may break a run of letters longer than any
// word with invisible break opportunities, never cut or change it.
TEST_F(FormattedReport, TheLongestNamesAreReportedWhole) {
  struct Case {
    const char* what;
    int length;
    bool withBlanks;
  };
  const Case cases[] = {{"the limit, words", entry::limits::kPersonName, true},
                        {"the limit, one run of letters", entry::limits::kPersonName, false},
                        {"stored before the limits", 32767, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string deceased = nameOfLength(c.length, U'س', c.withBlanks);
    const std::vector<Heir> heirs = {{nameOfLength(c.length, U'ب', c.withBlanks), "زوجة"},
                                     {nameOfLength(c.length, U'ف', c.withBlanks), "ابن"}};
    solveSingle(deceased, heirs);
    const std::string preparer =
        nameOfLength(c.length == 32767 ? c.length : entry::limits::kPreparer, U'ك', c.withBlanks);
    const std::string addressee =
        nameOfLength(c.length == 32767 ? c.length : entry::limits::kAddressee, U'ه', c.withBlanks);
    preparerAndAddressee(preparer, addressee);
    handOver();
    const ReportData data = loadReportData(db(), reportFile());
    std::unique_ptr<QTextDocument> doc = buildReportDocument(data);
    doc->setTextWidth(860);  // laid out as the viewer lays it out
    EXPECT_GT(doc->size().height(), 0);
    QString text = doc->toPlainText();
    // A name with blanks is given no break opportunity of the report's own.
    EXPECT_EQ(text.contains(QChar(0x200B)), !c.withBlanks);
    text.remove(QChar(0x200B));
    for (const std::string& whole : {deceased, heirs[0].name, heirs[1].name, preparer, addressee}) {
      EXPECT_TRUE(text.contains(QString::fromStdString(whole)));
    }
  }
}

// Names stored before the rule for names, with line breaks, a tab, a NUL and direction controls, show
// and print on one line wherever the solution goes: the solving console, the results grid, the
// formatted report with its preparer and addressee, and the lines of direct printing.
TEST_F(FormattedReport, NamesStoredWithBreaksShowAndPrintOnOneLine) {
  const std::string deceased = "عمر\nبن\u202E زيد";
  const std::vector<Heir> heirs = {{"هند\r\nعلي", "زوجة"}, {std::string("سعيد\tخالد") + '\0' + "\u200F", "ابن"}};
  const QStringList shownNames = {QString::fromUtf8("عمر بن زيد"), QString::fromUtf8("هند علي"),
                                  QString::fromUtf8("سعيد خالد")};
  // Whether a text holds one of the characters the names came with (a paragraph's end aside).
  const auto unclean = [](const QString& text, bool paragraphs = false) {
    static const QString kLeftOut =
        QStringLiteral("\r\t") + QChar(0) + QChar(0x202E) + QChar(0x200F) + QChar(0x2067) + QChar(0x2069);
    return std::any_of(text.begin(), text.end(),
                       [paragraphs](QChar c) { return kLeftOut.contains(c) || (!paragraphs && c == u'\n'); });
  };
  ScriptHost host(mail);
  host.entrySteps.push_back(details(deceased, heirs));
  run(host, false);
  preparerAndAddressee("\u2067كاتب\tالعدل\u2069", "المحكمة\r\nالشرعية");

  QStringList console;
  for (std::size_t i = 0; i < host.console().lineCount(); ++i)
    console << QString::fromStdString(host.console().lineText(i));
  for (const QString& line : console) EXPECT_FALSE(unclean(line)) << line.toStdString();

  ReportLinesGrid grid;
  grid.refresh(db());
  QStringList cells;
  for (int r = 0; r < grid.model()->rowCount(); ++r) {
    for (int c = 0; c < grid.model()->columnCount(); ++c) cells << grid.model()->index(r, c).data().toString();
  }
  for (const QString& cell : cells) EXPECT_FALSE(unclean(cell)) << cell.toStdString();

  handOver();
  QString report = buildReportDocument(loadReportData(db(), reportFile()))->toPlainText();
  report.remove(QChar(0x200B));
  EXPECT_FALSE(unclean(report, true));
  EXPECT_TRUE(report.contains(QString::fromUtf8("كاتب العدل")));
  EXPECT_TRUE(report.contains(QString::fromUtf8("المحكمة الشرعية")));

  buildPrintLayout(db());
  platform::testing::RecordingLinePrinter printer;
  printLayout(db(), printer);
  QStringList printed;
  for (const auto& line : printer.lines) printed << line.items.join(u'|');
  for (const QString& line : printed) EXPECT_FALSE(unclean(line)) << line.toStdString();

  for (const QString& name : shownNames) {
    SCOPED_TRACE(name.toStdString());
    const auto holds = [&name](const QStringList& lines) {
      return std::any_of(lines.begin(), lines.end(), [&name](const QString& l) { return l.contains(name); });
    };
    EXPECT_TRUE(holds(console));
    EXPECT_TRUE(holds(cells));
    EXPECT_TRUE(report.contains(name));
    EXPECT_TRUE(holds(printed));
  }
}

// The saved report's pages: a heading (a deceased, his notes, the unified table) is never the last
// thing on a page but stands on the page of its table, and the heading of the serial column is
// whole on one line, while no column runs off the paper, a long name included. The report is of
// six successive deaths over several pages, so that headings come to the feet of pages; the first
// deceased's notes, one more in each case, move every heading after them down.
TEST_F(FormattedReport, TheSavedReportKeepsEachHeadingWithItsTableAndTheSerialHeadingWhole) {
  const char* names[] = {"زيد", "علي", "فاطمة", "حسن", "سعاد", "عمر"};
  const char* relations[] = {"زوجة", "ابن", "بنت", "ام", "اخ لاب"};
  ReportData data;
  data.mode = std::string(modes::kFull);
  data.school = "وفق المذهب الحنفي";
  data.serial = "7";
  data.preparer = "أحمد المعد";
  int serial = 0;
  for (std::size_t k = 0; k < std::size(names); ++k) {
    ReportDeceased d;
    d.serial = std::to_string(k + 1);
    d.openingWords = std::string(k == 0 ? kFirstDeceasedWords : kLaterDeceasedWords);
    d.name = names[k];
    for (std::size_t h = 0; h < 3 + k % 3; ++h) {
      d.heirs.push_back({std::to_string(++serial), names[(k + h + 1) % std::size(names)], relations[h % 5], "2"});
    }
    data.deceased.push_back(d);
  }
  // A name pasted as one long run of letters.
  data.deceased[1].heirs[0].name = QString(60, QChar(u'س')).toStdString();
  data.unifiedDeceased = names[0];
  for (int u = 1; u <= 4; ++u) data.unified.push_back({std::to_string(u), names[u], "6", "", ""});

  const auto isHeading = [](const QString& line) {
    return line.contains(QStringLiteral("توفي المدعو")) || line == QStringLiteral("الملاحظات") ||
           line == QStringLiteral("توحيد القسامات");
  };
  bool aHeadingWentOn = false;  // some heading starts a page: the fixture reached a page's foot
  constexpr int kMostNotes = 5;
  for (int notes = 0; notes <= kMostNotes; ++notes) {
    SCOPED_TRACE("notes of the first deceased: " + std::to_string(notes));
    data.deceased[0].notes.clear();
    for (int n = 1; n <= notes; ++n) data.deceased[0].notes.push_back({std::to_string(n), "للعصبة الباقي ."});
    platform::ReportViewer viewer(buildReportDocument(data), "تقرير منسق", QString());
    const fs::path pdf = dir() / ("report_" + std::to_string(notes) + ".pdf");
    script_->expectMessage("تم حفظ التقرير في الملف " + shown(pdf), BoxAnswer::Ok, platform::BoxIcon::Information);
    ASSERT_TRUE(viewer.saveAsPdf(QString::fromStdString(pdf.string())));
    int pages = 0;
    ASSERT_TRUE(tarnafal::testing::pdfPageCount(pdf, pages));
    const std::vector<QStringList> text = pagesOf(pdf);
    ASSERT_EQ(text.size(), static_cast<std::size_t>(pages));
    int headings = 0;
    int tables = 0;
    for (int page = 1; page <= pages; ++page) {
      const QStringList& lines = text[static_cast<std::size_t>(page - 1)];
      EXPECT_FALSE(isHeading(lines.back())) << "page " << page << " ends with " << lines.back().toStdString();
      if (page > 1 && isHeading(lines.front())) aHeadingWentOn = true;
      for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("توفي المدعو"))) {
          ++headings;
          // Its table's heading row follows it on its page (the unified table's under its heading).
          EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1].contains(QStringLiteral("اسم الوارث")))
              << lines[i].toStdString() << " on page " << page << ", then " << lines.value(i + 1).toStdString();
        }
        if (lines[i].contains(QStringLiteral("اسم الوارث"))) {
          // A table that goes on over a page shows its heading row again at the head of the next;
          // a table of its own never starts a page without its heading above it.
          if (i > 0 || page == 1) ++tables;
          // The whole heading row on one line, the serial column's heading whole.
          for (const char* heading : {"التسلسل", "السهام"}) {
            EXPECT_TRUE(lines[i].contains(QString::fromUtf8(heading))) << lines[i].toStdString();
          }
        }
      }
    }
    EXPECT_EQ(headings, static_cast<int>(std::size(names)) + 1);
    EXPECT_EQ(tables, static_cast<int>(std::size(names)) + 1);
    EXPECT_TRUE(wordsInsideTheirPages(pdf));
    if (notes == kMostNotes) keepForALook(pdf);
  }
  EXPECT_TRUE(aHeadingWentOn);
}

// The saved report of the longest successive case, solved by the solver: thirty deaths, each with
// four notes under its table. No page ends with a heading (the notes' heading above its first note
// included), and the notes of one deceased never stand one or two at a page's foot or head.
TEST_F(FormattedReport, TheSavedReportKeepsEveryHeadingAndNoteGroupTogetherOverThirtyDeaths) {
  std::vector<Deceased> chain;
  for (int k = 1; k <= 30; ++k) {
    chain.push_back({"متوفى" + std::to_string(k),
                     {{"زوجة" + std::to_string(k), "زوجة"},
                      {"متوفى" + std::to_string(k + 1), "ابن"},
                      {"بنت" + std::to_string(k), "بنت"}}});
  }
  ScriptHost host(mail);
  host.successiveEntries.push_back(successiveEntry(chain));
  run(host, true);
  preparerAndAddressee("أحمد المعد", "المحكمة الشرعية");
  handOver();
  const ReportData data = loadReportData(db(), reportFile());
  ASSERT_EQ(data.deceased.size(), 30u);
  std::set<QString> noteTexts;
  for (const ReportDeceased& d : data.deceased) {
    EXPECT_GE(d.notes.size(), 4u);
    for (const ReportNote& n : d.notes)
      noteTexts.insert(tarnafal::testing::normalizedText(QString::fromStdString(n.text)));
  }
  // A line of a note: it starts with the note's serial, which the text layer puts after its dash
  // ("- 2للعصبة ..."), the note's own order of brackets and numbers changed by the layer; or, wrapped
  // past its first line, it is a part of one.
  const QRegularExpression serial(QStringLiteral("^- ?[0-9]+"));
  const auto isNote = [&](const QString& line) {
    return serial.match(line).hasMatch() || std::any_of(noteTexts.begin(), noteTexts.end(), [&](const QString& note) {
             return line.size() >= 8 && note.contains(line);
           });
  };
  const auto isHeading = [](const QString& line) {
    return line.contains(QStringLiteral("توفي المدعو")) || line == QStringLiteral("الملاحظات") ||
           line == QStringLiteral("توحيد القسامات");
  };

  platform::ReportViewer viewer(buildReportDocument(data), "تقرير منسق", QString());
  const fs::path pdf = dir() / "report_thirty.pdf";
  script_->expectMessage("تم حفظ التقرير في الملف " + shown(pdf), BoxAnswer::Ok, platform::BoxIcon::Information);
  ASSERT_TRUE(viewer.saveAsPdf(QString::fromStdString(pdf.string())));
  const std::vector<QStringList> pages = pagesOf(pdf);
  ASSERT_GT(pages.size(), 10u);
  // Every note is found in the pages, so that none of the checks below passes for want of one.
  qsizetype noteLines = 0;
  for (const QStringList& lines : pages) noteLines += std::count_if(lines.begin(), lines.end(), isNote);
  EXPECT_GE(noteLines, 4 * 30);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const QStringList& lines = pages[p];
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_FALSE(isHeading(lines.back())) << lines.back().toStdString();
    qsizetype atHead = 0;
    while (atHead < lines.size() && isNote(lines[atHead])) ++atHead;
    if (p == 0 || atHead == 0) continue;
    qsizetype atFoot = 0;
    const QStringList& before = pages[p - 1];
    while (atFoot < before.size() && isNote(before[before.size() - 1 - atFoot])) ++atFoot;
    EXPECT_GE(atHead, 3) << "notes at the head of the page";
    if (atFoot > 0) {
      EXPECT_GE(atFoot, 3) << "notes at the foot of the page before";
    }
  }
  keepForALook(pdf);
}
