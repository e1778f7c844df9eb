/*
 * Tests that drive SolveRun's NEW_AND_SINGLE and NEW_AND_DUBLE entries with a scripted FakeHost, a
 * fresh case database per test and a RecordingReportWriter. Each test queues callbacks that answer
 * the entry windows by writing WARITH, DETH or WARITH_DUBLE rows and mailbox fields, plus the
 * answers for the results window. When a queue is empty, the host sets `ending`, which the run
 * reads through programEnding, so the run returns. The tests then check the shared SolverState,
 * the rows the writer recorded, the messages, beeps and pauses, and snapshots of the console taken
 * each time a results window was shown.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/program_files.hpp"
#include "data/report_tables.hpp"
#include "recording_writer.hpp"
#include "solve_fixture.hpp"
#include "solver/entries/solve_runs.hpp"
#include "solver/state/class_files.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;
using namespace tarnafal::solver::entries;
using tarnafal::testing::RecordingReportWriter;
namespace fs = std::filesystem;

namespace {

// The results window's choices, as the tests answer with them.
using enum ResultsChoice;

// A host that plays the windows from a script. When a script runs out the program "ends", so every
// run under test comes to an end.
class FakeHost : public SolverHost {
 public:
  // Each showEntryStep call pops one callback. The callback gets the step's name, so it can check
  // which step the run asked for before it answers.
  std::deque<std::function<void(const std::string&)>> entrySteps;  // one per entry step shown
  std::deque<std::function<void()>> successiveEntries;
  // A queued std::nullopt stands for closing the window without a choice. It is told apart from an
  // empty queue only by `ending`, which just the empty queue sets.
  std::deque<std::optional<std::string>> choices;  // the results window's answers
  std::vector<std::string> stepsShown, messagesShown;
  int pauses = 0, beeps = 0, resultsShown = 0;
  Mailboxes mail;
  Console screen;
  // Set by whichever queue runs dry first and returned by programEnding. It never goes back to
  // false except through reset.
  bool ending = false;
  // The console as it was when each results window was shown.
  std::vector<std::vector<std::string>> consoleAtResults;

  // Back to a fresh window set, for the next case of a table.
  void reset() {
    // Table tests reuse one host across their cases. Without this, choices, steps or counts left
    // by one case would carry into the next. closingScreens is not cleared here.
    entrySteps.clear();
    successiveEntries.clear();
    choices.clear();
    stepsShown.clear();
    messagesShown.clear();
    pauses = beeps = resultsShown = 0;
    mail = Mailboxes();
    screen.clear();
    ending = false;
    consoleAtResults.clear();
  }

  void showEntryStep(const std::string& step) override {
    // The step is recorded before the queue is checked, so the call that ends the run is counted
    // too. That is why a refusal that goes back to the entry shows two steps: the second call
    // finds the queue empty.
    stepsShown.push_back(step);
    if (entrySteps.empty()) {
      ending = true;
      return;
    }
    // The callback is moved out before pop_front destroys the front element, and it runs only
    // after the queue has been updated.
    auto next = std::move(entrySteps.front());
    entrySteps.pop_front();
    next(step);
  }
  void showSuccessiveEntry() override {
    stepsShown.push_back("successive");
    if (successiveEntries.empty()) {
      ending = true;
      return;
    }
    auto next = std::move(successiveEntries.front());
    successiveEntries.pop_front();
    next();
  }
  Mailboxes& mailboxes() override { return mail; }
  std::optional<std::string> showResults() override {
    ++resultsShown;
    // The console is copied before the answer is chosen. consoleAtResults[i] therefore holds what
    // the run had printed when the (i+1)th results window appeared, and closingBlockShown reads
    // it.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < screen.lineCount(); ++i) lines.push_back(screen.lineText(i));
    consoleAtResults.push_back(lines);
    // With no scripted answer left, the window returns nothing and marks the program as ending, so
    // the run stops instead of showing the window again.
    if (choices.empty()) {
      ending = true;
      return std::nullopt;
    }
    auto choice = choices.front();
    choices.pop_front();
    return choice;
  }
  void message(const std::string& text) override { messagesShown.push_back(text); }
  void pause() override { ++pauses; }
  void beep() override { ++beeps; }
  // Not cleared by reset(). The closing-screen test zeroes it by hand before each of its two runs.
  int closingScreens = 0;
  void showClosingScreen() override { ++closingScreens; }
  Console& console() override { return screen; }
  bool programEnding() override { return ending; }
};

struct Heir {
  std::string name;
  std::string relation;
};

class SolveRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the database file apart from those of other tests and
    // of test processes running at the same time.
    file_ = fs::temp_directory_path() / ("tarnafal_runs_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb");
    db_.emplace(tarnafal::test_support::freshCaseDatabase(file_));
    // Loaded once per test. Every run in a table test then works on this same state, so the fields
    // a run does not reset carry over to the next case.
    loadClassTables(state, TARNAFAL_ASSETS_DIR);
    state.RULES = solver::testing::shippedRules();
  }
  void TearDown() override {
    // The database is closed before its file is removed.
    db_.reset();
    fs::remove(file_);
  }

  data::Database& db() { return *db_; }

  // The details step as the entry window answers it: the heirs in WARITH, the deceased and the case number.
  std::function<void(const std::string&)> details(const std::string& deceased, const std::vector<Heir>& heirs) {
    // deceased and heirs are captured by copy because the lambda runs later, inside runSingle,
    // after the caller's temporaries are gone.
    return [this, deceased, heirs](const std::string& step) {
      EXPECT_EQ(step, steps::kDetails);
      // Clearing first makes a repeated details step replace the heirs instead of adding to those
      // of the previous step.
      db().exec("DELETE FROM WARITH");
      for (const Heir& h : heirs) {
        db().exec("INSERT INTO WARITH (warith_relation, warith_name, deth_name) VALUES (?, ?, ?)",
                  {h.relation, h.name, deceased});
      }
      host.mail.Text_deth_name = deceased;
      // The first test reads this case number back as CASE_SERIAL.
      host.mail.Text_case_no = "12";
    };
  }
  std::function<void(const std::string&)> estate(const std::string& amount, const std::string& currency) {
    return [this, amount, currency](const std::string& step) {
      EXPECT_EQ(step, steps::kEstate);
      host.mail.Text_tariqa_ammount = amount;
      host.mail.Text_tariqa_currency = currency;
    };
  }
  // The successive-deaths window's hand-over: DETH and WARITH_DUBLE.
  std::function<void()> successive(const std::vector<std::pair<std::string, std::vector<Heir>>>& deceased) {
    // Rows of both tables are deleted first, so a second answer to this window replaces the
    // previous case.
    return [this, deceased] {
      db().exec("DELETE FROM DETH");
      db().exec("DELETE FROM WARITH_DUBLE");
      for (std::size_t k = 0; k < deceased.size(); ++k) {
        // arrange is the 1-based order of death. The same number links each WARITH_DUBLE row to
        // its deceased.
        db().exec("INSERT INTO DETH (deth_name, arrange) VALUES (?, ?)", {deceased[k].first, std::int64_t(k + 1)});
        for (const Heir& h : deceased[k].second) {
          db().exec("INSERT INTO WARITH_DUBLE (WARITH_name, arrange, WARITH_relation) VALUES (?, ?, ?)",
                    {h.name, std::int64_t(k + 1), h.relation});
        }
      }
      host.mail.Text_case_no = "5";
    };
  }

  // A new SolveRun is built for each call, over the same state, host, database and writer.
  void runSingle() { SolveRun(state, host, db(), writer).NEW_AND_SINGLE(); }
  void runSuccessive() { SolveRun(state, host, db(), writer).NEW_AND_DUBLE(); }

  // Heir slots are 1-based and run up to WARITH_COUNT, which includes a treasury slot when the run
  // added one.
  std::vector<double> sharesNow() const {
    std::vector<double> out;
    for (Whole i = 1; i <= state.WARITH_COUNT; ++i) out.push_back(state.WARITH_SHARES[i]);
    return out;
  }
  bool closingBlockShown(std::size_t results) const {
    // .at throws if fewer results windows were shown than the index asks for. A missing window
    // therefore fails the test instead of reading past the end.
    for (const std::string& line : host.consoleAtResults.at(results)) {
      if (line.find("صدق الله العظيم") != std::string::npos) return true;
    }
    return false;
  }

  fs::path file_;
  std::optional<data::Database> db_;
  SolverState state;
  FakeHost host;
  RecordingReportWriter writer;
};

// Used by several tests. Solved, these heirs get 3, 4 and 17 of a base of 24, and 3 + 4 + 17 = 24.
const std::vector<Heir> kWifeMotherSon = {{"هند", "زوجة"}, {"فاطمة", "ام"}, {"علي", "ابن"}};

}  // namespace

TEST_F(SolveRuns, SingleCaseSolvesOnceWithoutPauseOrMergeAndEndsWithTheClosingBlock) {
  host.entrySteps.push_back(details("زيد", kWifeMotherSon));
  runSingle();
  // The results window's queue is empty, so the run ends there and never comes back to the details
  // step.
  EXPECT_EQ(host.stepsShown, (std::vector<std::string>{steps::kDetails}));
  EXPECT_EQ(host.pauses, 0);
  EXPECT_TRUE(host.messagesShown.empty());
  EXPECT_EQ(sharesNow(), (std::vector<double>{3, 4, 17}));
  EXPECT_EQ(state.TASHEEH, 24);
  EXPECT_TRUE(writer.of("TAWHEED").empty());  // one deceased: no unified table
  EXPECT_TRUE(closingBlockShown(0));
  EXPECT_EQ(state.CASE_SERIAL, "12");
  EXPECT_GE(writer.commits, 1);
}

TEST_F(SolveRuns, PercentagesEstatesAndTheirChains) {
  host.entrySteps.push_back(details("زيد", kWifeMotherSon));
  host.entrySteps.push_back(estate("1000", "دينار"));
  // Each answer is consumed by one results window. A seventh window, shown after the last answer,
  // finds the queue empty and ends the run.
  host.choices = {choiceText(Percent), choiceText(ShowAgain),   choiceText(Estate),
                  choiceText(Percent), choiceText(OtherSchool), choiceText(OtherSchool)};
  runSingle();
  // After the run: the last action was the second "other school", which solves the case again.
  EXPECT_EQ(state.METHAHIB_NO, 2);
  // The second other-school answer solves the case again, so the shares are the whole parts again
  // and not the amounts converted for the estate.
  EXPECT_EQ(sharesNow(), (std::vector<double>{3, 4, 17}));
  // The closing block follows show-again and other-school, never the percentage or estate table.
  EXPECT_TRUE(closingBlockShown(0));
  EXPECT_FALSE(closingBlockShown(1));  // after 3
  EXPECT_TRUE(closingBlockShown(2));   // after 2
  EXPECT_FALSE(closingBlockShown(3));  // after 4
  EXPECT_FALSE(closingBlockShown(4));  // after 3 on the estate's amounts
  EXPECT_TRUE(closingBlockShown(5));   // after 9
}

TEST_F(SolveRuns, ConversionValues) {
  const std::vector<Heir> threeSons = {{"علي", "ابن"}, {"عمر", "ابن"}, {"حسن", "ابن"}};
  struct Case {
    const char* what;
    std::vector<Heir> heirs;
    std::vector<std::optional<std::string>> choices;
    std::vector<std::function<void(const std::string&)>> estates;
    std::vector<double> shares;
    double base;
    std::string total;  // the total line of the table, as stored
  };
  // Wife, mother and son: 3, 4 and 17 of 24. Three sons: 1 of 3 each.
  const Case cases[] = {
      {"percentages", kWifeMotherSon, {choiceText(Percent)}, {}, {12.5, 16.666, 70.833}, 100, "99.999"},
      {"an estate",
       kWifeMotherSon,
       {choiceText(Estate)},
       {estate("1000", "دينار")},
       {125, 166.666, 708.333},
       1000,
       "999.999"},
      {"an estate typed with letters after it",
       kWifeMotherSon,
       {choiceText(Estate)},
       {estate("1200abc", "دينار")},
       {150, 200, 850},
       1200,
       "1200"},
      // A second conversion starts from the solved parts again, not from the amounts the first one
      // cut: 1000 × 4/24 is 166.666, where 16.666% of 1000 would be 166.66.
      {"percentages, then an estate",
       kWifeMotherSon,
       {choiceText(Percent), choiceText(Estate)},
       {estate("1000", "دينار")},
       {125, 166.666, 708.333},
       1000,
       "999.999"},
      // 7 × 4/24 is cut to 1.166, and 1.166 of 7 would be 16.657%; 17/24 of 7 is 4.958, 70.828%.
      {"an estate, then percentages",
       kWifeMotherSon,
       {choiceText(Estate), choiceText(Percent)},
       {estate("7", "دينار")},
       {12.5, 16.666, 70.833},
       100,
       "99.999"},
      // 100000 / 3 = 33333.333…; from the cut 33.333% each would get 33333 and the total 99999.
      {"a third each: percentages, then an estate of 100000",
       threeSons,
       {choiceText(Percent), choiceText(Estate)},
       {estate("100000", "دينار")},
       {33333.333, 33333.333, 33333.333},
       100000,
       "99999.999"},
      {"a third each: an estate of 100000, then percentages",
       threeSons,
       {choiceText(Estate), choiceText(Percent)},
       {estate("100000", "دينار")},
       {33.333, 33.333, 33.333},
       100,
       "99.999"},
      {"a third each: two estates in turn",
       threeSons,
       {choiceText(Estate), choiceText(Estate)},
       {estate("100", "دينار"), estate("100000", "دينار")},
       {33333.333, 33333.333, 33333.333},
       100000,
       "99999.999"},
      {"asked again until an amount above 0 and a currency arrive",
       kWifeMotherSon,
       {choiceText(Estate)},
       {estate("abc", "دينار"), estate("0", "دينار"), estate("", "دينار"), estate("500", ""), estate("-5", "دينار"),
        estate("2400", "درهم")},
       {300, 400, 1700},
       2400,
       "2400"},
  };
  // Each case gets a fresh window set and an emptied writer, but the same state and database. The
  // details callback clears WARITH, so no heirs from earlier cases remain.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.reset();
    writer.rows.clear();
    host.entrySteps.push_back(details("زيد", c.heirs));
    // One callback is queued per estate step the case expects. The last case queues six, and the
    // first five are refused (an amount that is not above 0, or no currency), so the run asks
    // again each time.
    for (const auto& e : c.estates) host.entrySteps.push_back(e);
    host.choices.assign(c.choices.begin(), c.choices.end());
    runSingle();
    EXPECT_EQ(sharesNow(), c.shares);
    EXPECT_EQ(state.TASHEEH, c.base);
    // One details step plus one per queued estate shows that the run used every queued estate
    // answer and asked for none beyond them.
    EXPECT_EQ(host.stepsShown.size(), 1 + c.estates.size());
    // The last table's rows carry the converted amounts (the fake results window leaves the rows
    // of an earlier table before them), its base line the total.
    const auto unified = writer.of("TAWHEED_CHILED");
    ASSERT_GE(unified.size(), c.shares.size());
    std::vector<double> stored;
    // The run can write more than one table. Only the last c.shares.size() rows of TAWHEED_CHILED
    // belong to the last conversion.
    for (auto row = unified.end() - static_cast<std::ptrdiff_t>(c.shares.size()); row != unified.end(); ++row) {
      stored.push_back(std::stod(row->text("share")));
    }
    EXPECT_EQ(stored, c.shares);
    std::string baseLine, totalLine;
    for (const auto& row : writer.of("PRINT_TEXT")) {
      // The last matching row wins, so the base and total lines come from the last table written.
      if (row.text("case_ser") == "( عــن )") baseLine = row.text("kinds");
      if (row.text("case_ser") == "المجموع") totalLine = row.text("kinds");
    }
    EXPECT_EQ(baseLine, numberText(c.base));
    EXPECT_EQ(totalLine, c.total);
  }
  EXPECT_TRUE(state.UNIT_TEXT.empty());  // emptied before the results window is shown
}

TEST_F(SolveRuns, EstateAmountReachesTheUnifiedRowsAsTyped) {
  data::DatabaseReportWriter dbWriter(db());
  host.entrySteps.push_back(details("زيد", kWifeMotherSon));
  host.entrySteps.push_back(estate("1000 'دينار'", "دينار"));
  host.choices = {choiceText(Estate)};
  SolveRun(state, host, db(), dbWriter).NEW_AND_SINGLE();
  auto rows = db().query("SELECT max_tareka_ammount, share FROM TAWHEED_CHILED ORDER BY rowid");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text("max_tareka_ammount"), "1000 'دينار'");
  EXPECT_DOUBLE_EQ(rows[1].number("share"), 166.666);
  auto heading =
      db().query("SELECT print_text FROM PRINT_TEXT WHERE print_text = ?", {std::string(" قسمة تركة معينة ")});
  EXPECT_EQ(heading.size(), 1u);
}

TEST_F(SolveRuns, RefusalsOfTheIntake) {
  struct Case {
    const char* what;
    std::vector<Heir> heirs;
    std::string deceased;
    std::vector<std::string> messages;
    bool backToEntry;               // the details step is shown again
    std::vector<std::string> kept;  // the relations of the slots that were taken
  };
  const Case cases[] = {
      {"a relation that names no class",
       {{"a", "ابن"}, {"b", "اخ  لام"}},
       "زيد",
       {" الصلة - اخ  لام - غير ملائمة ... سيتم اعادة تنفيذ المسألة"},
       true,
       {}},
      {"four wives pass, the fifth is refused",
       {{"w1", "زوجة"}, {"w2", "زوجة"}, {"w3", "زوجة"}, {"w4", "زوجة"}, {"w5", "زوجة"}, {"s", "ابن"}},
       "زيد",
       {"خطأ لوجود اكثر من أربعة زوجات / تم الغاء الاخيرة /إستمر"},
       false,
       {"زوجة", "زوجة", "زوجة", "زوجة", "ابن"}},
      {"both spouses",
       {{"h", "زوج"}, {"w", "زوجة"}},
       "زيد",
       {"حالة مستحيلة لوجود الزوجين / تم الغاء الأخير/ إستمر"},
       false,
       {"زوج", ""}},  // and the treasury
      {"a second grandfather of the same generation",
       {{"g1", "جد"}, {"g2", "اب اب"}, {"s", "ابن"}},
       "زيد",
       {" مكرر تم الغاءه / إستمر"},
       false,
       {"جد", "ابن"}},
      {"a second mother", {{"m1", "ام"}, {"m2", "ام"}}, "زيد", {" مكرر تم الغاءه / إستمر"}, false, {"ام"}},
      {"the same name and relation twice",
       {{"a", "ابن"}, {"a", "ابن"}},
       "زيد",
       {" مكرر تم الغاءه / إستمر"},
       false,
       {"ابن"}},
      {"the delete marker leaves the row out", {{"a", "*"}, {"b", "ابن"}}, "زيد", {}, false, {"ابن"}},
      {"a name with a tatweel", {{"عـلي", "ابن"}}, "زيد", {"لاتستعمل الرمز ـ "}, true, {}},
      {"an empty deceased name",
       {{"a", "ابن"}},
       "",
       {"اسم المتوفى او احد الورثة فارغ / عد الى البيانات واكمله"},
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.reset();
    // The deceased's name is passed in as well, so the empty-name case can reach the refusal.
    host.entrySteps.push_back(details(c.deceased, c.heirs));
    runSingle();
    EXPECT_EQ(host.messagesShown, c.messages);
    // When the run refuses, it goes back to the details step. That second call finds the queue
    // empty, which gives two steps. Otherwise the run goes straight on to solve.
    EXPECT_EQ(host.stepsShown.size(), c.backToEntry ? 2u : 1u);
    if (!c.backToEntry) {
      std::vector<std::string> kept;
      // The relations of the slots the run kept after dropping refused rows. The treasury shows up
      // as an empty relation.
      for (Whole i = 1; i <= state.WARITH_COUNT; ++i) kept.push_back(state.WARITH_RELATIONS[i]);
      EXPECT_EQ(kept, c.kept);
      // Exactly one results window, which ends the run because no answers are queued.
      EXPECT_EQ(host.resultsShown, 1);
    }
  }
}

TEST_F(SolveRuns, TooManyHeirsGoBackToTheEntryStep) {
  std::vector<Heir> heirs;
  // 51 heirs, one more than the run accepts. The second half of the test shows that 50 pass.
  for (int i = 0; i < 51; ++i) heirs.push_back({"n" + std::to_string(i), "ابن"});
  host.entrySteps.push_back(details("زيد", heirs));
  runSingle();
  EXPECT_EQ(host.messagesShown, (std::vector<std::string>{messages::kHeirCount}));
  EXPECT_EQ(host.stepsShown.size(), 2u);
  // The refusal comes before any solving, so no results window is shown.
  EXPECT_EQ(host.resultsShown, 0);

  host.reset();
  heirs.pop_back();  // 50 are accepted
  host.entrySteps.push_back(details("زيد", heirs));
  runSingle();
  EXPECT_TRUE(host.messagesShown.empty());
  EXPECT_EQ(state.WARITH_COUNT, 50);
}

TEST_F(SolveRuns, ResolvingStartsFromTheCaseAsEntered) {
  // A person listed twice, and a treasury slot: a second solve gives the same division.
  host.entrySteps.push_back(details("هند", {{"زيد", "زوج"}, {"زيد", "ابن عم"}, {"عمرو", "ابن عم"}}));
  host.choices = {choiceText(ShowAgain), choiceText(OtherSchool), choiceText(OtherSchool)};
  runSingle();
  // The two rows for the same person end up in slot 1 with both relations joined. Slot 2 is left
  // with no name and 0 parts, and the second person takes 1.
  EXPECT_EQ(sharesNow(), (std::vector<double>{3, 0, 1}));
  EXPECT_EQ(state.WARITH_RELATIONS[1], "زوج و ابن عم");
  EXPECT_EQ(state.WARITH_NAMES[2], "");

  host.reset();
  host.entrySteps.push_back(details("هند", {{"زيد", "زوج"}}));
  // A husband alone is solved into two slots, his share and the treasury's, at 1 and 1. Solving
  // again twice keeps WARITH_COUNT at 2, so no second treasury slot is added.
  host.choices = {choiceText(ShowAgain), choiceText(ShowAgain)};
  runSingle();
  EXPECT_EQ(state.WARITH_COUNT, 2);
  EXPECT_EQ(sharesNow(), (std::vector<double>{1, 1}));
}

TEST_F(SolveRuns, ResultsWindowClosedWithoutAChoiceIsShownAgain) {
  host.entrySteps.push_back(details("زيد", kWifeMotherSon));
  // Five windows in all: the first, one after each of the four answers, and a last one that ends
  // the run. The window closed without a choice, "xyz" and "12" each only bring the window back.
  host.choices = {choiceText(Percent), std::nullopt, "xyz", "12"};
  runSingle();
  // The percentages stand: nothing repeated them or solved again.
  EXPECT_EQ(sharesNow(), (std::vector<double>{12.5, 16.666, 70.833}));
  EXPECT_EQ(host.resultsShown, 5);
}

TEST_F(SolveRuns, NewCaseStartsAgainAtTheDetailsStepWithTheHanafiSchool) {
  host.entrySteps.push_back(details("زيد", kWifeMotherSon));
  host.entrySteps.push_back(details("عمر", {{"a", "اب"}, {"b", "ام"}}));
  // Other school solves the first case again. Back-to-entry then calls the second details
  // callback, whose two heirs are solved under the school now chosen.
  host.choices = {choiceText(OtherSchool), choiceText(BackToEntry)};
  runSingle();
  EXPECT_EQ(state.METHAHIB_NO, 2);
  // The second case's two heirs get 2 and 1. The two steps shown are the two details steps.
  EXPECT_EQ(sharesNow(), (std::vector<double>{2, 1}));
  EXPECT_EQ(host.stepsShown.size(), 2u);
}

TEST_F(SolveRuns, SuccessiveDeathsMerge) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<Heir>>> deceased;
    double base;
    std::vector<std::pair<std::string, double>> listed;  // the unified table's lines
  };
  const Case cases[] = {
      {"base 4 and base 12",
       {{"A", {{"H", "زوج"}, {"S", "ابن"}}}, {"S", {{"H", "اب"}, {"T", "ابن"}, {"U", "ابن"}}}},
       16,
       {{"H", 6}, {"T", 5}, {"U", 5}}},
      {"coprime bases 8 and 6",
       {{"A", {{"W", "زوجة"}, {"S", "ابن"}}}, {"S", {{"W", "ام"}, {"T", "ابن"}}}},
       48,
       {{"W", 13}, {"T", 35}}},
      {"a chain of three",
       {{"A", {{"H", "زوج"}, {"S", "ابن"}}}, {"S", {{"H", "اب"}, {"T", "ابن"}}}, {"T", {{"X", "ابن"}}}},
       8,
       {{"H", 3}, {"X", 5}}},
      {"a deceased who is heir of two earlier deceased",
       {{"A", {{"S", "ابن"}, {"T", "ابن"}}}, {"S", {{"T", "اخ"}}}, {"T", {{"X", "ابن"}}}},
       1,
       {{"X", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.reset();
    writer.rows.clear();
    host.successiveEntries.push_back(successive(c.deceased));
    runSuccessive();
    EXPECT_TRUE(host.messagesShown.empty());
    EXPECT_EQ(state.TASHEEH, c.base);
    std::vector<std::pair<std::string, double>> listed;
    for (const auto& row : writer.of("TAWHEED_CHILED"))
      listed.push_back({row.text("name_deth_chiled"), std::stod(row.text("share"))});
    EXPECT_EQ(listed, c.listed);
    // A merged run writes one TAWHEED row, named after the first deceased.
    ASSERT_EQ(writer.of("TAWHEED").size(), 1u);
    EXPECT_EQ(writer.of("TAWHEED")[0].text("name_deth"), "A");
    const auto printText = writer.of("PRINT_TEXT");
    EXPECT_NE(std::find_if(printText.begin(), printText.end(),
                           [](const auto& r) { return r.text("ser") == "توحيد القسامات "; }),
              printText.end());
  }
}

TEST_F(SolveRuns, ThirtyDeceasedAreAcceptedAndThirtyOneRefused) {
  for (int count : {30, 31}) {
    std::vector<std::pair<std::string, std::vector<Heir>>> chain;
    // Each Pk leaves one son, P(k+1), who is also the next deceased. The chain therefore has count
    // deceased and count heir slots.
    for (int k = 1; k <= count; ++k) chain.push_back({"P" + std::to_string(k), {{"P" + std::to_string(k + 1), "ابن"}}});
    host.reset();
    host.successiveEntries.push_back(successive(chain));
    runSuccessive();
    if (count == 30) {
      EXPECT_TRUE(host.messagesShown.empty());
      EXPECT_EQ(state.DETH_COUNT, 30);
      // The son of the last deceased is in slot 30 and holds the whole base.
      EXPECT_EQ(state.WARITH_SHARES[30], state.TASHEEH);  // the last son takes everything
    } else {
      EXPECT_EQ(host.messagesShown, (std::vector<std::string>{messages::kDeceasedCount}));
      // The refused run goes back to the successive-deaths window, which finds its queue empty.
      EXPECT_EQ(host.stepsShown.size(), 2u);
    }
  }
}

TEST_F(SolveRuns, LaterDeceasedMustBeAnHeirAndNotRepeated) {
  // Q is not among A's heirs, so the second deceased is refused with a beep.
  host.successiveEntries.push_back(successive({{"A", {{"S", "ابن"}}}, {"Q", {{"T", "ابن"}}}}));
  runSuccessive();
  EXPECT_EQ(host.messagesShown, (std::vector<std::string>{messages::kNoSuchHeir}));
  EXPECT_EQ(host.beeps, 1);

  host.reset();
  // A is both the first deceased and one of A's own heirs. The second entry for A is refused as a
  // repeated deceased.
  host.successiveEntries.push_back(successive({{"A", {{"S", "ابن"}, {"A", "اب"}}}, {"A", {{"T", "ابن"}}}}));
  runSuccessive();
  EXPECT_EQ(host.messagesShown, (std::vector<std::string>{messages::kRepeatedDeceased}));
}

TEST_F(SolveRuns, SuccessiveRunPausesBeforeEveryNewPage) {
  std::vector<Heir> sons;
  for (int i = 1; i <= 40; ++i) sons.push_back({"S" + std::to_string(i), "ابن"});
  // A's 40 sons fill more than one console page, so the run pauses once. S1's share passes wholly
  // to X, so the base stays 40.
  host.successiveEntries.push_back(successive({{"A", sons}, {"S1", {{"X", "ابن"}}}}));
  runSuccessive();
  EXPECT_EQ(host.pauses, 1);  // 40 heir lines and the notes: one page break in the first problem
  EXPECT_EQ(state.TASHEEH, 40);
}

TEST_F(SolveRuns, ARefusalInTheMiddleOfASolveReturnsToTheEntry) {
  // 200 slots in all; the last deceased leaves only four wives, so the treasury would need a 201st.
  std::vector<std::pair<std::string, std::vector<Heir>>> deceased;
  // The slots add up to 50 + 50 + 50 + 46 + 4 = 200, counting each deceased's next-in-line son and
  // the four wives. The treasury for E would be slot 201.
  const std::pair<const char*, int> chain[] = {{"A", 49}, {"B", 49}, {"C", 49}, {"D", 45}};
  const char* next[] = {"B", "C", "D", "E"};
  for (int k = 0; k < 4; ++k) {
    std::vector<Heir> heirs{{next[k], "ابن"}};
    for (int i = 1; i <= chain[k].second; ++i)
      heirs.push_back({std::string(chain[k].first) + std::to_string(i), "ابن"});
    deceased.push_back({chain[k].first, heirs});
  }
  deceased.push_back({"E", {{"w1", "زوجة"}, {"w2", "زوجة"}, {"w3", "زوجة"}, {"w4", "زوجة"}}});
  host.successiveEntries.push_back(successive(deceased));
  runSuccessive();
  ASSERT_EQ(host.messagesShown.size(), 1u);
  // The refusal message names the limit of 200.
  EXPECT_NE(host.messagesShown[0].find("200"), std::string::npos);
  // The run goes back to the successive-deaths window instead of showing results.
  EXPECT_EQ(host.stepsShown.size(), 2u);  // back to the successive-deaths window
  EXPECT_EQ(host.resultsShown, 0);
}

TEST_F(SolveRuns, ActionElevenClosesTheRunOnTheClosingScreen) {
  // Both entries: the console cleared to one empty line, the closing screen shown once, and the
  // entry returns by itself (no other results window, no new case).
  for (bool ofSuccessiveDeaths : {false, true}) {
    SCOPED_TRACE(ofSuccessiveDeaths ? "successive" : "single");
    // No host.reset here. Only the counters this loop checks are zeroed, and both queues are empty
    // after each run anyway.
    host.closingScreens = 0;
    host.resultsShown = 0;
    if (ofSuccessiveDeaths) {
      host.successiveEntries.push_back(successive({{"عمر", {{"خالد", "ابن"}}}, {"خالد", {{"علي", "ابن"}}}}));
    } else {
      host.entrySteps.push_back(details("زيد", kWifeMotherSon));
    }
    host.choices = {choiceText(Close)};
    ofSuccessiveDeaths ? runSuccessive() : runSingle();
    EXPECT_EQ(host.closingScreens, 1);
    EXPECT_EQ(host.resultsShown, 1);
    // The run returned because of the close answer, not because a script queue ran dry.
    EXPECT_FALSE(host.ending);
    EXPECT_TRUE(host.entrySteps.empty());
    EXPECT_TRUE(host.successiveEntries.empty());
    // The solution was on the console when the results showed; nothing of it is left.
    EXPECT_GT(host.consoleAtResults.back().size(), 10u);
    // After the close, every line left on the console is empty.
    for (std::size_t line = 0; line < host.screen.lineCount(); ++line) EXPECT_EQ(host.screen.lineText(line), "");
  }
}
