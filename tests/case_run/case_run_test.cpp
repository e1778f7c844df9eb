#include <gtest/gtest.h>

#include <unistd.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "case_run/case_run.hpp"
#include "data/program_files.hpp"
#include "data/report_tables.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using namespace tarnafal::case_run;
namespace fs = std::filesystem;

namespace {

// The results window's choices, as the tests answer with them.
using enum ResultsChoice;

// Plays the entry and results windows from a script; the program "ends" when a script runs out.
class FakeCaseHost : public CaseRunHost {
 public:
  std::function<void(const std::string& step, FakeCaseHost&)> answerStep;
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
    friend void PrintTo(const Shown& s, std::ostream* os) {
      *os << "school " << s.school << ", base " << s.base << ":";
      for (const auto& [name, share] : s.shares) *os << " \"" << name << "\" " << share;
    }
  };
  std::vector<Shown> shown;
  std::vector<std::vector<std::string>> consoleAtResults;  // the console's lines at each results window
  solver::SolverState* state = nullptr;
  Mailboxes mail;
  Console screen;
  bool ending = false;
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
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < screen.lineCount(); ++i) lines.push_back(screen.lineText(i));
    // The line the next print would start holds nothing yet.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    consoleAtResults.push_back(lines);
    if (state) {
      shownSerials.push_back(state->CASE_SERIAL);
      Shown now{state->METHAHIB_NO, state->TASHEEH, {}};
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
    if (c) mail.Text_choos_no = *c;
    return c;
  }
  void message(const std::string& text) override { messages.push_back(text); }
  void pause() override {}
  void beep() override {}
  int closingScreens = 0;
  void showClosingScreen() override { ++closingScreens; }
  Console& console() override { return screen; }
  bool programEnding() override { return ending; }
};

class CaseRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_caserun_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    test_support::freshProgramFolder(dir_);
    db_.emplace(data::openCaseDatabase(dir_));
    writer_.emplace(*db_);
    host.state = &state;
  }
  void TearDown() override {
    writer_.reset();
    db_.reset();
    fs::remove_all(dir_);
  }
  void run() { CaseRun(state, host, *db_, *writer_, dir_).run(); }

  fs::path dir_;
  std::optional<data::Database> db_;
  std::optional<data::DatabaseReportWriter> writer_;
  solver::SolverState state;
  FakeCaseHost host;
};

// A console line without the blanks that place it.
std::string trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

}  // namespace

TEST_F(CaseRunTest, ANewSingleCaseReachesItsSolverEntryWithoutTheUser) {
  host.answerStep = [this](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = mailbox::kSourceNew;
    if (step == steps::kKind) h.mail.Text_TYPS = mailbox::kKindSingle;
    if (step == steps::kDetails) {
      db_->exec(
          "INSERT INTO WARITH (warith_relation, warith_name) VALUES ('زوجة', 'هند'), ('ام', 'فاطمة'), ('ابن', 'علي')");
      h.mail.Text_deth_name = "زيد";
      h.mail.Text_case_no = "";
    }
  };
  run();
  EXPECT_EQ(host.steps, (std::vector<std::string>{steps::kSource, steps::kKind, steps::kDetails}));
  EXPECT_EQ(state.CASE_KIND, mailbox::kKindSingle);
  EXPECT_EQ(state.WARITH_SHARES[3], 17);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(CaseRunTest, AnInvalidKindShowsTheKindStepAgain) {
  int kindShown = 0;
  host.answerStep = [&](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = mailbox::kSourceNew;
    if (step == steps::kKind && ++kindShown == 2) h.mail.Text_TYPS = mailbox::kKindSingle;
  };
  run();
  EXPECT_EQ(kindShown, 2);
  EXPECT_EQ(host.steps.back(), steps::kDetails);
}

TEST_F(CaseRunTest, AModelCaseRunRecallsSolvesAndConverts) {
  host.answerStep = [](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = mailbox::kSourceModel;
    if (step == steps::kModelCase) h.mail.Text_stord_case = "7";  // father and mother: 2 and 1 of 3
    if (step == steps::kEstate) {
      h.mail.Text_tariqa_ammount = "1000";
      h.mail.Text_tariqa_currency = "دينار";
    }
  };
  // The first results window presses the model-case action itself.
  host.choices = {choiceText(ModelCase), choiceText(Percent)};
  run();
  EXPECT_EQ(host.mail.Text_desabled_form7_commands_first_time, "1");
  EXPECT_EQ(host.captions[1], step_captions::kModelCase);
  EXPECT_EQ(state.CASE_SERIAL, "ت/ 7");
  EXPECT_DOUBLE_EQ(state.WARITH_SHARES[2], 33.333);
  EXPECT_DOUBLE_EQ(state.WARITH_SHARES[1], 66.666);
}

TEST_F(CaseRunTest, ConversionsOfAModelCaseStartFromItsSolvedShares) {
  struct Case {
    const char* what;
    std::string number;
    std::vector<std::optional<std::string>> choices;
    std::string amount;  // the estate step's answer
    FakeCaseHost::Shown last;
  };
  const Case cases[] = {
      // Model case 7: the father 2 and the mother 1 of 3. 1000 × 2/3 is 666.666, where 66.666% of
      // 1000 would be 666.66.
      {"percentages, then an estate",
       "7",
       {choiceText(ModelCase), choiceText(Percent), choiceText(Estate)},
       "1000",
       {2, 1000, {{"احمد", 666.666}, {"فاطمة", 333.333}}}},
      // 7 × 2/3 is cut to 4.666, which is 66.657% of 7; 2.333 is 33.328%.
      {"an estate, then percentages",
       "7",
       {choiceText(ModelCase), choiceText(Estate), choiceText(Percent)},
       "7",
       {2, 100, {{"احمد", 66.666}, {"فاطمة", 33.333}}}},
      // Model case 38 (husband, mother, grandfather, sister) is stored in the Shafi'i school: 9, 6, 8
      // and 4 of 27, 33.333% for the husband. In the Hanafi school sharing would give the grandfather
      // less than the sixth that is left, so he keeps it and the sister's half raises the base: 3, 2,
      // 1 and 3 of 9.
      {"percentages after the other school",
       "38",
       {choiceText(ModelCase), choiceText(OtherSchool), choiceText(Percent)},
       "",
       {2, 100, {{"احمد", 33.333}, {"فاطمة", 22.222}, {"محمد", 11.111}, {"زينب", 33.333}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    solver::SolverState fresh;
    FakeCaseHost window;
    window.state = &fresh;
    window.answerStep = [&c](const std::string& step, FakeCaseHost& h) {
      if (step == steps::kSource) h.mail.Text_RLAS = mailbox::kSourceModel;
      if (step == steps::kModelCase) h.mail.Text_stord_case = c.number;
      if (step == steps::kEstate) {
        h.mail.Text_tariqa_ammount = c.amount;
        h.mail.Text_tariqa_currency = "دينار";
      }
    };
    window.choices.assign(c.choices.begin(), c.choices.end());
    CaseRun(fresh, window, *db_, *writer_, dir_).run();
    // The last results window shows the last conversion.
    ASSERT_EQ(window.shown.size(), c.choices.size() + 1);
    EXPECT_EQ(window.shown.back(), c.last);
    // The rows of the last table carry the converted amounts and the amount as typed.
    const auto rows =
        db_->query("SELECT name_deth_chiled, share, max_tareka_ammount FROM TAWHEED_CHILED ORDER BY rowid");
    ASSERT_GE(rows.size(), c.last.shares.size());
    for (std::size_t i = 0; i < c.last.shares.size(); ++i) {
      const data::Row& row = rows[rows.size() - c.last.shares.size() + i];
      EXPECT_EQ(row.text("name_deth_chiled"), c.last.shares[i].first);
      EXPECT_DOUBLE_EQ(row.number("share"), c.last.shares[i].second);
      EXPECT_EQ(row.text("max_tareka_ammount"), c.amount);
    }
  }
}

TEST_F(CaseRunTest, OtherSchoolTwiceReturnsToTheStart) {
  host.answerStep = [](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = mailbox::kSourceModel;
    if (step == steps::kModelCase) h.mail.Text_stord_case = "38";  // الاكدرية, Shafi'i
  };
  host.choices = {choiceText(ModelCase), choiceText(OtherSchool), choiceText(OtherSchool), "7", "12"};
  run();
  EXPECT_EQ(state.METHAHIB_NO, 1);
  EXPECT_EQ(state.TASHEEH, 27);
  EXPECT_EQ(host.shownSerials.size(), 6u);  // codes without an action show the results window again
}

TEST_F(CaseRunTest, ShowAgainAndTheOtherSchoolSolveTheModelCaseAsStored) {
  host.answerStep = [](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = mailbox::kSourceModel;
    // The husband is also one of two paternal cousins: his half and half the rest, 3 of 4; the
    // other cousin 1.
    if (step == steps::kModelCase) h.mail.Text_stord_case = "80";
  };
  host.choices = {choiceText(ModelCase), choiceText(ShowAgain), choiceText(OtherSchool), choiceText(OtherSchool),
                  choiceText(Percent)};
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
  ASSERT_EQ(host.shown.size(), std::size(expected) + 1);  // the first one, before the recall
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(host.shown[i + 1], expected[i]) << "results window " << i + 1;
  }
  // The stored percentage table lists the two of them by name.
  EXPECT_EQ(data::asNumber(db_->scalar("SELECT count(*) FROM TAWHEED_CHILED")), 2);
  EXPECT_EQ(data::asNumber(db_->scalar("SELECT count(*) FROM TAWHEED_CHILED WHERE name_deth_chiled = ''")), 0);
}

TEST_F(CaseRunTest, NineHundredNinetyNineSolvesEveryModelCase) {
  host.answerStep = [](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = mailbox::kSourceModel;
    if (step == steps::kModelCase) h.mail.Text_stord_case = "999";
  };
  host.choices = {choiceText(ModelCase)};
  run();
  // The results window comes back once, after the last model case.
  ASSERT_EQ(host.shownSerials.size(), 2u);
  const auto cases = solver::readStoredCases(dir_ / "STORG");
  EXPECT_EQ(host.shownSerials[1], cases.back().key);
  EXPECT_EQ(state.TASHEEH, 312);  // the last model case's unified base
  // Under the last case the console says how many were solved and that all agree with STOR.
  ASSERT_FALSE(host.consoleAtResults[1].empty());
  EXPECT_EQ(trimmed(host.consoleAtResults[1].back()), "تم حل 87 مسألة نموذجية ، جميعها مطابقة للسهام المخزونة");
  // The results window covers the console: a box says it first.
  EXPECT_EQ(host.messages, std::vector<std::string>{"تم حل 87 مسألة نموذجية ، جميعها مطابقة للسهام المخزونة"});
}

TEST_F(CaseRunTest, NineHundredNinetyNineSaysWhichModelCasesDifferFromTheirStoredShares) {
  // Three sons, one of 3 each, under the key of case n.
  auto threeSons = [](int n) {
    return "ت/ " + std::to_string(n) + "\n 2, 1, 3,م\nزيد, 3\nعلي,ابن, 13\nعمر,ابن, 13\nحسن,ابن, 13\n";
  };
  auto agreeing = [](int n) { return "ت/ " + std::to_string(n) + ", 1, 1, 1\n"; };
  struct Case {
    const char* what;
    int caseCount;
    std::string stor;  // STOR as written; empty: no STOR beside the program
    std::string number = "999";
    std::vector<std::string> said;  // the console's last lines (none: nothing is said)
  };
  const std::string allThree = agreeing(1) + agreeing(2) + agreeing(3);
  std::string nineDiffer;
  for (int n = 1; n <= 9; ++n) nineDiffer += "ت/ " + std::to_string(n) + ", 1, 1, 2\n";
  const Case cases[] = {
      {"all agree", 3, allThree, "999", {"تم حل 3 مسألة نموذجية ، جميعها مطابقة للسهام المخزونة"}},
      {"one share differs",
       3,
       agreeing(1) + "ت/ 2, 2, 1, 0\n" + agreeing(3),
       "999",
       {"تم حل 3 مسألة نموذجية ، منها 1 غير مطابقة للسهام المخزونة :", "ت/ 2"}},
      {"the record of another case in its place",
       3,
       agreeing(1) + agreeing(2) + agreeing(9),
       "999",
       {"تم حل 3 مسألة نموذجية ، منها 1 غير مطابقة للسهام المخزونة :", "ت/ 3"}},
      {"nine differ: eight keys a line",
       9,
       nineDiffer,
       "999",
       {"تم حل 9 مسألة نموذجية ، منها 9 غير مطابقة للسهام المخزونة :",
        "ت/ 1 ، ت/ 2 ، ت/ 3 ، ت/ 4 ، ت/ 5 ، ت/ 6 ، ت/ 7 ، ت/ 8", "ت/ 9"}},
      {"no STOR",
       3,
       "",
       "999",
       {"تم حل 3 مسألة نموذجية ، ولم تتم مقارنتها بالسهام المخزونة :", "تعذر فتح ملف البيانات STOR بجانب البرنامج"}},
      {"STOR ends before the last case",
       3,
       agreeing(1) + agreeing(2),
       "999",
       {"تم حل 3 مسألة نموذجية ، ولم تتم مقارنتها بالسهام المخزونة :", "ملف البيانات STOR ناقص: انتهى قبل البند 9"}},
      {"one model case asked for is not checked", 3, agreeing(1) + "ت/ 2, 2, 1, 0\n" + agreeing(3), "2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string storg;
    for (int n = 1; n <= c.caseCount; ++n) storg += threeSons(n);
    std::ofstream(dir_ / "STORG", std::ios::trunc) << storg;
    fs::remove(dir_ / "STOR");
    if (!c.stor.empty()) std::ofstream(dir_ / "STOR") << c.stor;
    solver::SolverState fresh;
    FakeCaseHost window;
    window.answerStep = [&c](const std::string& step, FakeCaseHost& h) {
      if (step == steps::kSource) h.mail.Text_RLAS = mailbox::kSourceModel;
      if (step == steps::kModelCase) h.mail.Text_stord_case = c.number;
    };
    window.choices = {choiceText(ModelCase)};
    CaseRun(fresh, window, *db_, *writer_, dir_).run();
    ASSERT_EQ(window.consoleAtResults.size(), 2u);
    const std::vector<std::string>& console = window.consoleAtResults[1];
    const std::size_t n = c.said.size();
    // What the console says is also said in one box, line under line, before the results window.
    std::string box;
    for (const std::string& line : c.said) box += (box.empty() ? "" : "\n") + line;
    EXPECT_EQ(window.messages, n == 0 ? std::vector<std::string>{} : std::vector<std::string>{box});
    if (n == 0) {
      for (const std::string& line : console) EXPECT_EQ(line.find("تم حل"), std::string::npos) << line;
      continue;
    }
    // The last case is on the console and, under it after an empty line, what the check found.
    EXPECT_EQ(fresh.CASE_SERIAL, "ت/ " + std::to_string(c.caseCount));
    ASSERT_GT(console.size(), n + 1);
    std::vector<std::string> said;
    for (std::size_t i = console.size() - n; i < console.size(); ++i) said.push_back(trimmed(console[i]));
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(trimmed(console[console.size() - n - 1]), "");
  }
}

TEST_F(CaseRunTest, AModelCaseNumberThatNoCaseHasAsksAgain) {
  int asked = 0;
  host.answerStep = [&](const std::string& step, FakeCaseHost& h) {
    if (step == steps::kSource) h.mail.Text_RLAS = mailbox::kSourceModel;
    if (step == steps::kModelCase) h.mail.Text_stord_case = ++asked == 1 ? "500" : (asked == 2 ? "abc" : "3");
  };
  host.choices = {choiceText(ModelCase)};
  run();
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(state.CASE_SERIAL, "ت/ 3");
}

TEST_F(CaseRunTest, StartUpRefusesAMissingClassFileAndListsTheClasses) {
  fs::remove(dir_ / "AGN");
  run();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("AGN"), std::string::npos);
  EXPECT_TRUE(host.steps.empty());

  fs::copy_file(fs::path(TARNAFAL_ASSETS_DIR) / "AGN", dir_ / "AGN");
  host.messages.clear();
  db_->exec("INSERT INTO CASE_TYPE VALUES ('تركة')");
  run();  // the source step asks nothing of the script: the run ends there
  EXPECT_EQ(host.steps, (std::vector<std::string>{steps::kSource}));
  EXPECT_EQ(host.screen.lineCount(), 1u);  // the class list was printed and cleared again
}
