// The hand-over of the report tables: the report mode it settles, the fields it completes, the copies
// it makes, and what a refusal leaves behind.
#include <QRadioButton>

#include "results/report_handover.hpp"
#include "results/results_texts.hpp"
#include "results/results_window.hpp"
#include "results_fixture.hpp"

using namespace tarnafal;
using namespace tarnafal::results;
using namespace tarnafal::results::testing;

namespace {

// Each helper leans on ResultsTest's case database and report file. handOver fills a
// HandOverChoice and returns the mode that handOverReports settles. setMode stands in for whatever
// an earlier run left in the mode table.
class HandOver : public ResultsTest {
 protected:
  // The empty currency default is what the cases without an estate or percentages pass.
  std::string handOver(bool unifiedOnly = false, const std::string& currency = "") {
    HandOverChoice choice;
    choice.unifiedOnly = unifiedOnly;
    choice.currency = currency;
    return handOverReports(db(), reportFile(), choice);
  }
  void setMode(const std::optional<std::string>& value) {
    // Deleting first keeps at most one mode row. A nullopt leaves the table empty, which is the
    // "no mode" start of the first cases.
    db().exec("DELETE FROM REPORT_DESTRIBUTER");
    if (value) db().exec("INSERT INTO REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES (?)", {*value});
  }
  // Every copied table of the report database equals its namesake in the case database.
  void expectCopiesEqualSources() {
    // SCOPED_TRACE names the table in a failure, since one loop compares every copied table.
    for (const char* table : kCopiedReportTables) {
      SCOPED_TRACE(table);
      EXPECT_EQ(reportRowsOf(table), rowsOf(table));
    }
  }
};

}  // namespace

// Each case solves afresh and then sets its own earlier mode, so nothing left by the case before
// carries over. A single deceased ends without unification even when unified-only is asked, while
// an estate or percentages mode is kept as it was.
TEST_F(HandOver, ModeFollowsTheSolutionUnlessAnEstateOrPercentagesAreInForce) {
  struct Case {
    const char* what;
    bool successive;
    std::optional<std::string> modeBefore;
    bool unifiedOnly;
    std::string currency;
    std::string modeAfter;
    // "<null>" here means the hand-over left currency_type NULL.
    std::string unitAfter;  // currency_type of every unified line ("<null>": untouched)
  };
  const Case cases[] = {
      {"one deceased, no mode", false, std::nullopt, false, "", "بدون توحيد", "<null>"},
      {"one deceased, unified-only asked: nothing to unify", false, std::nullopt, true, "", "بدون توحيد", "<null>"},
      {"successive deaths, all", true, std::nullopt, false, "", "كامل", "<null>"},
      {"successive deaths, unified table only", true, std::nullopt, true, "", "توحيد فقط", "<null>"},
      {"an earlier 'كامل' is decided afresh", false, "كامل", false, "", "بدون توحيد", "<null>"},
      {"an earlier 'بدون توحيد' is decided afresh", true, "بدون توحيد", true, "", "توحيد فقط", "<null>"},
      {"estate stays, every line gets the currency", true, "تركة", false, "دينار", "تركة", "دينار"},
      {"estate with unified-only asked stays an estate", true, "تركة", true, "ريال", "تركة", "ريال"},
      {"percentages stay, every line gets %", true, "مئوية", false, "دينار", "مئوية", "%"},
      {"a currency with quotes is stored as typed", true, "تركة", false, "دينار' OR '1'='1", "تركة",
       "دينار' OR '1'='1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.successive) {
      solveSuccessive();
    } else {
      solveSingle();
    }
    setMode(c.modeBefore);
    EXPECT_EQ(handOver(c.unifiedOnly, c.currency), c.modeAfter);
    // The mode table must end with exactly one row, holding the settled mode.
    EXPECT_EQ(column("REPORT_DESTRIBUTER", "REPORT_DESTRIBUTER"), std::vector<std::string>{c.modeAfter});
    const auto units = column("TAWHEED_CHILED", "currency_type");
    // The three-death solution has four unified lines and a single one has none, so for single
    // cases the unit loop below checks nothing.
    EXPECT_EQ(units.size(), c.successive ? 4u : 0u);
    for (const std::string& unit : units) EXPECT_EQ(unit, c.unitAfter);
    // The copies are checked in every case, estate and percentages included.
    expectCopiesEqualSources();
  }
}

TEST_F(HandOver, WindowHandsOverWithTheUnifiedChoiceOfItsOptions) {
  solveSuccessive();
  // Building the window hands over on load, before any option is touched.
  Form14 w(db(), mail, writer(), nullptr, dir());
  // The load handed over with the design choice: the whole solution.
  EXPECT_EQ(mode(), "كامل");
  auto* frame = w.findChild<QWidget*>("Frame1_tawheed_print");
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->isHidden());
  // After each option is checked, MSACCESS_PRINT_LOAD must succeed and the mode must follow the
  // checked option.
  w.findChild<QRadioButton*>("Option_tawheed_only")->setChecked(true);
  EXPECT_TRUE(w.MSACCESS_PRINT_LOAD());
  EXPECT_EQ(mode(), "توحيد فقط");
  w.findChild<QRadioButton*>("Option_all")->setChecked(true);
  EXPECT_TRUE(w.MSACCESS_PRINT_LOAD());
  EXPECT_EQ(mode(), "كامل");
}

TEST_F(HandOver, OpeningWordsOfEachDeceased) {
  solveSuccessive();
  handOver();
  // There is one row per deceased, in the order of kThreeDeaths: the first deceased has its own
  // opening and the later two share another.
  const std::vector<std::string> expected = {"توفي المدعو", "ثم توفي المدعو", "ثم توفي المدعو"};
  EXPECT_EQ(column("PRINT_TEXT2", "and_text"), expected);
  // While report is in scope, its tables can be read under the qualified name report.PRINT_TEXT2.
  data::Database::ReportAttachment report(db(), reportFile());
  EXPECT_EQ(column("report.PRINT_TEXT2", "and_text"), expected);
  EXPECT_EQ(column("report.PRINT_TEXT2", "name_deth"), (std::vector<std::string>{"زيد", "علي", "فاطمة"}));
}

TEST_F(HandOver, CopiesReplaceTheLastHandOverAndEqualTheirSources) {
  solveSuccessive();
  handOver();
  expectCopiesEqualSources();
  EXPECT_EQ(reportRowsOf("TAWHEED_CHILED").size(), 4u);
  EXPECT_EQ(reportRowsOf("NOTS_CHILED").size(), 12u);

  // A later solution of one deceased: no line of the earlier one is left in the report database.
  solveSingle();
  handOver();
  expectCopiesEqualSources();
  EXPECT_TRUE(reportRowsOf("TAWHEED").empty());
  EXPECT_TRUE(reportRowsOf("TAWHEED_CHILED").empty());
  EXPECT_EQ(reportRowsOf("PRINT_TEXT2_CHILED").size(), 3u);
  // PRINT_TEXT is not copied; REPORT_NAME is not touched.
  data::Database::ReportAttachment report(db(), reportFile());
  EXPECT_FALSE(db().hasTable("PRINT_TEXT", "report"));
}

TEST_F(HandOver, RefusalLeavesBothDatabasesAsTheyWere) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  // Opens the report file on its own rather than attached, so a script can spoil it directly.
  const auto inReport = [this](const std::string& sql) {
    data::Database report = data::Database::open(reportFile(), "");
    report.execScript(sql);
  };
  const Case cases[] = {
      {"no report database", [this] { fs::remove(reportFile()); }},
      {"a report table missing", [&] { inReport("DROP TABLE TAWHEED_CHILED;"); }},
      {"a report table without one of the fields",
       [&] {
         // NOTS_CHILED keeps its name but loses fields, so copying into it fails.
         inReport("DROP TABLE NOTS_CHILED; CREATE TABLE NOTS_CHILED (serial_deth INTEGER, name_not_chiled TEXT);");
       }},
      {"the report database refuses the rows of the last table",
       [&] {
         // Every insert into NOTS_CHILED aborts, so the failure comes after earlier tables may
         // already have been written; those writes must not remain.
         inReport("CREATE TRIGGER no_notes BEFORE INSERT ON NOTS_CHILED BEGIN SELECT RAISE(ABORT, 'refused'); END;");
       }},
      {"a file that is no database",
       [this] {
         fs::remove(reportFile());
         std::ofstream(reportFile()) << "this is not a database, only text that fills more than a header would";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The report database is rebuilt each time because the case before spoiled it.
    tarnafal::test_support::freshReportDatabase(reportFile());
    // The report database holds an earlier hand-over; the case database a new solution.
    solveSingle("عمرو", {{"سلمى", "بنت"}, {"خالد", "اخ"}});
    handOver();
    const auto earlierCopy = reportRowsOf("PRINT_TEXT2_CHILED");
    solveSuccessive();
    // The earlier mode is the full one while handOver(true) asks unified-only, so a mode that is
    // still the full one shows the refusal wrote nothing.
    setMode(std::string("كامل"));
    c.spoil();
    const auto print2Before = rowsOf("PRINT_TEXT2");
    EXPECT_THROW(handOver(true), data::DatabaseError);
    EXPECT_EQ(column("REPORT_DESTRIBUTER", "REPORT_DESTRIBUTER"), std::vector<std::string>{"كامل"});
    EXPECT_EQ(rowsOf("PRINT_TEXT2"), print2Before);  // no opening words written
    // The earlier copy is compared only where a database remains: the removed file fails the
    // exists check, and the text file is matched by its name.
    if (fs::exists(reportFile()) && std::string(c.what).find("no database") == std::string::npos) {
      EXPECT_EQ(reportRowsOf("PRINT_TEXT2_CHILED"), earlierCopy);
    }
  }
}
