/*
 * Drives CaseRun against a scripted host and a throwaway database copied from the program's
 * assets, then checks which entry steps it showed, what it left in the solver state and tables,
 * and what it said. FakeCaseHost records every step, caption, amount and message. Its answerStep
 * fills mailbox fields for each step, and its choices feed the results window one code at a time.
 * The run ends once programEnding sees the ending flag, which is set by the step limit, by a
 * missing answerStep, by an empty choice list or by a successive-entry request. Each test sets its
 * script before calling run().
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "data/program_files.hpp"
#include "data/report_tables.hpp"
#include "run/case_run.hpp"

using namespace tarnafal;
using namespace tarnafal::run;
namespace fs = std::filesystem;

namespace {

// Plays the entry and results windows from a script; the program "ends" when a script runs out.
class FakeCaseHost : public CaseRunHost {
 public:
  // Called with the step's name after it is recorded; when unset, the first entry step ends the
  // run unanswered.
  std::function<void(const std::string& step, FakeCaseHost&)> answerStep;
  // Codes handed back by showResults, front first; a nullopt entry is returned without touching
  // Text_choos_no.
  std::deque<std::optional<std::string>> choices;
  std::vector<std::string> steps, captions, messages;
  std::vector<std::optional<std::string>> amounts;
  std::vector<std::string> shownSerials;  // the case in hand each time the results window is shown
  // The school, the base and every slot with a share, each time the results window is shown.
  struct Shown {
    solver::Whole school = 0;
    double base = 0;
    std::vector<std::pair<std::string, double>> shares;
    bool operator==(const Shown&) const = default;
    // Lets gtest print a Shown readably when an EXPECT_EQ on it fails.
    friend void PrintTo(const Shown& s, std::ostream* os) {
      *os << "school " << s.school << ", base " << s.base << ":";
      for (const auto& [name, share] : s.shares) *os << " \"" << name << "\" " << share;
    }
  };
  std::vector<Shown> shown;
  // When null, showResults records nothing but still consumes choices.
  solver::SolverState* state = nullptr;
  Mailboxes mail;
  Console screen;
  bool ending = false;
  // Counts down on each entry step so a script that never satisfies a step cannot loop forever:
  // with 50, the 50th step sets ending and goes unanswered.
  int stepLimit = 50;

  void showEntryStep(const std::string& step) override { showEntryStep(step, {}, std::nullopt); }
  void showEntryStep(const std::string& step, const std::string& caption,
                     const std::optional<std::string>& amount) override {
    steps.push_back(step);
    captions.push_back(caption);
    amounts.push_back(amount);
    if (--stepLimit <= 0 || !answerStep) {
      ending = true;
      return;
    }
    answerStep(step, *this);
  }
  void showSuccessiveEntry() override { ending = true; }
  Mailboxes& mailboxes() override { return mail; }
  std::optional<std::string> showResults() override {
    if (state) {
      shownSerials.push_back(state->CASE_SERIAL);
      Shown now{state->METHAHIB_NO, state->TASHEEH, {}};
      // Slots run from 1 to WARITH_COUNT inclusive, and zero shares are skipped, so only heirs
      // with a share are compared.
      for (solver::Whole i = 1; i <= state->WARITH_COUNT; ++i) {
        if (state->WARITH_SHARES[i] != 0) now.shares.emplace_back(state->WARITH_NAMES[i], state->WARITH_SHARES[i]);
      }
      shown.push_back(now);
    }
    if (choices.empty()) {
      ending = true;
      return std::nullopt;
    }
    auto c = choices.front();
    choices.pop_front();
    // The code goes into the mailbox as well as being returned, so CaseRun finds it whichever way
    // it reads it.
    if (c) mail.Text_choos_no = *c;
    return c;
  }
  void message(const std::string& text) override { messages.push_back(text); }
  void pause() override {}
  void beep() override {}
  Console& console() override { return screen; }
  bool programEnding() override { return ending; }
};

class CaseRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep concurrent runs and separate tests from sharing files;
    // remove_all then clears whatever an earlier aborted run left behind.
    dir_ = fs::temp_directory_path() / ("tarnafal_caserun_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path assets = TARNAFAL_ASSETS_DIR;
    // copy_file throws if any of these assets is missing, failing SetUp before the database is
    // built.
    for (const char* f : {"AG", "AGN", "AGG", "AGL", "ODREL", "AQ", "AF", "AH", "AV", "STORG", "STOR", "settings.ini"}) {
      fs::copy_file(assets / f, dir_ / f);
    }
    data::createMissingDatabases(dir_, assets);
    db_.emplace(data::openCaseDatabase(dir_));
    writer_.emplace(*db_);
    // The host reads this state directly each time the results window is shown.
    host.state = &state;
  }
  void TearDown() override {
    // The writer was built over *db_, so it is released first.
    writer_.reset();
    db_.reset();
    fs::remove_all(dir_);
  }
  // Each call builds a new CaseRun over the same state, host and database, so a second run sees
  // whatever the first one left.
  void run() { CaseRun(state, host, *db_, *writer_, dir_).run(); }

  fs::path dir_;
  std::optional<data::Database> db_;
  std::optional<data::DatabaseReportWriter> writer_;
  solver::SolverState state;
  FakeCaseHost host;
};

}  // namespace

TEST_F(CaseRunTest, ANewSingleCaseReachesItsSolverEntryWithoutTheUser) {
  host.answerStep = [this](const std::string& step, FakeCaseHost& h) {
    // "ج" at the source step and "م" at the kind step take the new-case path; the heirs are
    // inserted at the details step, and no further step is needed before the solver runs.
    if (step == steps::kSource) h.mail.Text_RLAS = "ج";
    if (step == steps::kKind) h.mail.Text_TYPS = "م";
    if (step == "تفاصيل المسألة") {
      db_->exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('زوجة', 'هند'), ('ام', 'فاطمة'), ('ابن', 'علي')");
      h.mail.Text_deth_name = "زيد";
      h.mail.Text_case_no = "";
    }
  };
  run();
  EXPECT_EQ(host.steps, (std::vector<std::string>{steps::kSource, steps::kKind, "تفاصيل المسألة"}));
  EXPECT_EQ(state.CASE_KIND, "م");
  EXPECT_EQ(state.WARITH_SHARES[3], 17);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(CaseRunTest, AnInvalidKindShowsTheKindStepAgain) {
  int kindShown = 0;
  host.answerStep = [&](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = "ج";
    // The kind stays unset the first time, so CaseRun must refuse it and show the kind step again;
    // the second time it is answered.
    if (step == steps::kKind && ++kindShown == 2) h.mail.Text_TYPS = "م";
  };
  run();
  EXPECT_EQ(kindShown, 2);
  EXPECT_EQ(host.steps.back(), "تفاصيل المسألة");
}

TEST_F(CaseRunTest, AModelCaseRunRecallsSolvesAndConverts) {
  host.answerStep = [](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = "خ";
    if (step == steps::kModelCase) h.mail.Text_stord_case = "7";  // father and mother: 2 and 1 of 3
    if (step == steps::kEstate) {
      h.mail.Text_tariqa_ammount = "1000";
      h.mail.Text_tariqa_currency = "دينار";
    }
  };
  // The first results window presses the model-case action itself.
  host.choices = {"8", "3"};
  run();
  EXPECT_EQ(host.mail.Text_desabled_form7_commands_first_time, "1");
  EXPECT_EQ(host.captions[1], steps::kModelCaseCaption);
  EXPECT_EQ(state.CASE_SERIAL, "ت/ 7");
  // Shares are kept to three decimals, so 2 of 3 is 66.666, not 66.667.
  EXPECT_DOUBLE_EQ(state.WARITH_SHARES[2], 33.333);
  EXPECT_DOUBLE_EQ(state.WARITH_SHARES[1], 66.666);
}

TEST_F(CaseRunTest, EstateAfterPercentagesOfAModelCase) {
  host.answerStep = [](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = "خ";
    if (step == steps::kModelCase) h.mail.Text_stord_case = "7";
    if (step == steps::kEstate) {
      h.mail.Text_tariqa_ammount = "1000";
      h.mail.Text_tariqa_currency = "دينار";
    }
  };
  host.choices = {"8", "3", "4"};
  run();
  // The estate turns the percentages into amounts: 1000 × 33.333 / 100 = 333.33.
  EXPECT_DOUBLE_EQ(state.WARITH_SHARES[2], 333.33);
  EXPECT_EQ(host.captions.back(), steps::kEstateCaption);
  // Rows of the estate table carry the amount as typed.
  EXPECT_EQ(data::asText(db_->scalar("SELECT max_tareka_ammount FROM TAWHEED_CHILED")), "1000");
}

TEST_F(CaseRunTest, OtherSchoolTwiceReturnsToTheStart) {
  host.answerStep = [](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = "خ";
    if (step == steps::kModelCase) h.mail.Text_stord_case = "38";  // الاكدرية, Shafi'i
  };
  // Five codes give six results windows: the first one, then one after each code; the run ends
  // when the list empties.
  host.choices = {"8", "9", "9", "7", "12"};
  run();
  EXPECT_EQ(state.METHAHIB_NO, 1);
  EXPECT_EQ(state.TASHEEH, 27);
  EXPECT_EQ(host.shownSerials.size(), 6u);  // codes without an action show the results window again
}

TEST_F(CaseRunTest, ShowAgainAndTheOtherSchoolSolveTheModelCaseAsStored) {
  host.answerStep = [](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = "خ";
    // The husband is also one of two paternal cousins: his half and half the rest, 3 of 4; the
    // other cousin 1.
    if (step == steps::kModelCase) h.mail.Text_stord_case = "80";
  };
  host.choices = {"8", "2", "9", "9", "3"};
  run();
  using Shown = FakeCaseHost::Shown;
  const Shown asStored{2, 4, {{"زيد", 3}, {"عمرو", 1}}};
  const Shown expected[] = {
      asStored,                               // recalled and solved
      asStored,                               // show again
      {1, 4, {{"زيد", 3}, {"عمرو", 1}}},      // the other school agrees on it
      asStored,                               // and back
      {2, 100, {{"زيد", 75}, {"عمرو", 25}}},  // percentages of the last solve
  };
  // host.shown[0] is the window before the model case is recalled, so the comparison starts at
  // index 1.
  ASSERT_EQ(host.shown.size(), std::size(expected) + 1);  // the first one, before the recall
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(host.shown[i + 1], expected[i]) << "results window " << i + 1;
  }
  // The stored percentage table lists the two of them by name.
  EXPECT_EQ(data::asNumber(db_->scalar("SELECT count(*) FROM TAWHEED_CHILED")), 2);
  // Every stored row carries an heir's name.
  EXPECT_EQ(data::asNumber(db_->scalar("SELECT count(*) FROM TAWHEED_CHILED WHERE name_deth_chiled = ''")), 0);
}

TEST_F(CaseRunTest, NineHundredNinetyNineSolvesEveryModelCase) {
  host.answerStep = [](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = "خ";
    if (step == steps::kModelCase) h.mail.Text_stord_case = "999";
  };
  // The single code starts the model-case path; the run then goes through every stored case before
  // showing results again.
  host.choices = {"8"};
  run();
  // The results window comes back once, after the last model case.
  ASSERT_EQ(host.shownSerials.size(), 2u);
  const auto cases = solver::readStoredCases(dir_ / "STORG");
  // The last case shown is the last one read back from STORG.
  EXPECT_EQ(host.shownSerials[1], cases.back().key);
  EXPECT_EQ(state.TASHEEH, 312);  // the last model case's unified base
}

TEST_F(CaseRunTest, AModelCaseNumberThatNoCaseHasAsksAgain) {
  int asked = 0;
  host.answerStep = [&](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = "خ";
    // "500" and "abc" are each refused and the step is asked again; "3" is accepted on the third
    // try.
    if (step == steps::kModelCase) h.mail.Text_stord_case = ++asked == 1 ? "500" : (asked == 2 ? "abc" : "3");
  };
  host.choices = {"8"};
  run();
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(state.CASE_SERIAL, "ت/ 3");
}

TEST_F(CaseRunTest, StartUpRefusesAMissingClassFileAndListsTheClasses) {
  // Without AGN, start-up reports a message naming it and shows no entry step.
  fs::remove(dir_ / "AGN");
  run();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("AGN"), std::string::npos);
  EXPECT_TRUE(host.steps.empty());

  // The second run restores the file and adds a CASE_TYPE row before starting again.
  fs::copy_file(fs::path(TARNAFAL_ASSETS_DIR) / "AGN", dir_ / "AGN");
  host.messages.clear();
  db_->exec("INSERT INTO CASE_TYPE VALUES ('تركة')");
  run();  // the source step asks nothing of the script: the run ends there
  EXPECT_EQ(host.steps, (std::vector<std::string>{steps::kSource}));
  EXPECT_EQ(host.screen.lineCount(), 1u);  // the class list was printed and cleared again
}
