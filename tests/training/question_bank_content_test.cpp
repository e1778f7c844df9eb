// The question bank the program ships, as the program seeds it: thirty-nine questions, every right
// answer one of the eleven answer texts, and every question solved by the solver in both schools
// agreeing with its answers: nothing to an heir answered excluded, a share to every other heir, and
// the fraction named to each fixed-share heir.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/training_banks.hpp"
#include "solver/entries/solve_runs.hpp"
#include "solver/recording_writer.hpp"
#include "solver/solve_fixture.hpp"
#include "solver/state/class_files.hpp"
#include "support/test_databases.hpp"
#include "training/question_texts.hpp"

using namespace tarnafal;
namespace fs = std::filesystem;

namespace {

struct BankRow {
  std::string heir;
  std::string answer;
  std::int64_t arr = 0;
};
using Question = std::vector<BankRow>;  // in stored order

// A heir of a question as the grid shows it: one relation the entry window accepts, or a pair of the
// same relation under the text that names the pair.
struct Persons {
  std::string relation;
  int count = 1;
};
Persons personsOf(const std::string& heir) {
  static const std::map<std::string, Persons> pairs = {
      {"بنتان", {"بنت", 2}}, {"اختان", {"اخت", 2}},        {"اختان لاب", {"اخت لاب", 2}},
      {"اخوان", {"اخ", 2}},  {"اخوان لام", {"اخ لام", 2}},
  };
  auto found = pairs.find(heir);
  return found != pairs.end() ? found->second : Persons{heir, 1};
}

// Fixed shares in twenty-fourths of the estate.
std::optional<int> twentyFourths(const std::string& answer) {
  namespace a = training::answers;
  static const std::map<std::string, int> fractions = {
      {a::kHalf, 12}, {a::kQuarter, 6}, {a::kEighth, 3}, {a::kTwoThirds, 16}, {a::kThird, 8}, {a::kSixth, 4},
  };
  auto found = fractions.find(answer);
  if (found == fractions.end()) return std::nullopt;
  return found->second;
}

bool isResiduary(const std::string& answer) {
  namespace a = training::answers;
  return answer == a::kBySelf || answer == a::kWithBrother || answer == a::kWithOthers;
}

// What the solver gave when the results window was shown: the school, the base, each slot's parts.
struct Solved {
  solver::Whole school = 0;
  double base = 0;
  std::vector<double> shares;
};

// The windows around a solve: the details step answers with the question's heirs, every results
// window is recorded, and the first asks for the other school; then the program "ends".
class BankHost : public solver::entries::SolverHost {
 public:
  BankHost(solver::SolverState& state, data::Database& db, std::vector<std::string> relations)
      : state_(state), db_(db), relations_(std::move(relations)) {}

  std::vector<Solved> solved;
  std::vector<std::string> messages;

  void showEntryStep(const std::string& step) override {
    if (step != steps::kDetails || detailsGiven_) {
      ending_ = true;
      return;
    }
    detailsGiven_ = true;
    db_.exec("DELETE FROM WARITH");
    for (std::size_t i = 0; i < relations_.size(); ++i) {
      // Names differ, or the intake would drop the later heir as repeated.
      db_.exec("INSERT INTO WARITH (warith_relation, warith_name, deth_name) VALUES (?, ?, ?)",
               {relations_[i], "وارث" + std::to_string(i + 1), std::string("المتوفى")});
    }
    mail_.Text_deth_name = "المتوفى";
    mail_.Text_case_no = "1";
  }
  void showSuccessiveEntry() override { ending_ = true; }
  Mailboxes& mailboxes() override { return mail_; }
  std::optional<std::string> showResults() override {
    Solved now{state_.METHAHIB_NO, state_.TASHEEH, {}};
    for (solver::Whole i = 1; i <= state_.WARITH_COUNT; ++i) now.shares.push_back(state_.WARITH_SHARES[i]);
    solved.push_back(now);
    if (solved.size() == 1) return std::string("9");  // the other school
    ending_ = true;
    return std::nullopt;
  }
  void message(const std::string& text) override { messages.push_back(text); }
  void pause() override {}
  void beep() override {}
  void showClosingScreen() override { ADD_FAILURE() << "no results action here"; }
  Console& console() override { return console_; }
  bool programEnding() override { return ending_; }

 private:
  solver::SolverState& state_;
  data::Database& db_;
  std::vector<std::string> relations_;
  Mailboxes mail_;
  Console console_;
  bool detailsGiven_ = false;
  bool ending_ = false;
};

class ShippedQuestionBank : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = fs::temp_directory_path() / ("tarnafal_question_bank_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb");
    db_.emplace(test_support::freshCaseDatabase(file_));
    data::seedTrainingBanks(*db_, TARNAFAL_ASSETS_DIR);
    for (const data::Row& r : db_->query("SELECT q_no, questun, unser, arr FROM QUESTUNS ORDER BY rowid")) {
      ASSERT_FALSE(data::isNull(r.at(0)));
      BankRow row{data::isNull(r.at(1)) ? "" : data::asText(r.at(1)),
                  data::isNull(r.at(2)) ? "" : data::asText(r.at(2)),
                  data::isNull(r.at(3)) ? 0 : static_cast<std::int64_t>(data::asNumber(r.at(3)))};
      bank_[static_cast<int>(data::asNumber(r.at(0)))].push_back(row);
    }
  }
  void TearDown() override {
    db_.reset();
    fs::remove(file_);
  }

  fs::path file_;
  std::optional<data::Database> db_;
  std::map<int, Question> bank_;
};

}  // namespace

TEST_F(ShippedQuestionBank, ThirtyNineQuestionsAnsweredWithTheElevenTexts) {
  std::set<int> numbers;
  for (const auto& [number, question] : bank_) numbers.insert(number);
  std::set<int> drawable;
  for (int n = 1; n <= 39; ++n) drawable.insert(n);
  EXPECT_EQ(numbers, drawable);

  std::set<std::string> used;
  for (const auto& [number, question] : bank_) {
    SCOPED_TRACE("question " + std::to_string(number));
    EXPECT_GE(question.size(), 2u);
    for (std::size_t i = 0; i < question.size(); ++i) {
      const BankRow& row = question[i];
      EXPECT_TRUE(training::isAnswerText(row.answer)) << "[" << row.answer << "]";
      EXPECT_FALSE(row.heir.empty());
      // Stored in the order the grid shows them.
      EXPECT_EQ(row.arr, static_cast<std::int64_t>(i + 1)) << row.heir;
      used.insert(row.answer);
    }
  }
  // Every answer button is the right one somewhere in the bank.
  EXPECT_EQ(used.size(), training::answers::kAll.size());
}

TEST_F(ShippedQuestionBank, EveryQuestionSolvedInBothSchoolsGivesTheAnsweredShares) {
  ASSERT_EQ(bank_.size(), 39u);
  for (const auto& [number, question] : bank_) {
    SCOPED_TRACE("question " + std::to_string(number));

    // The heirs as the entry window would store them, and which slots each row of the question has.
    std::vector<std::string> relations;
    std::vector<std::pair<std::size_t, std::size_t>> slots;  // [first, last) per row
    for (const BankRow& row : question) {
      const Persons persons = personsOf(row.heir);
      EXPECT_FALSE(data::isNull(db_->scalar("SELECT 1 FROM RELATIONS WHERE relations = ?", {persons.relation})))
          << row.heir << " is no relation the entry accepts";
      slots.emplace_back(relations.size(), relations.size() + persons.count);
      for (int i = 0; i < persons.count; ++i) relations.push_back(persons.relation);
    }

    // Worked from the answers alone: the fixed shares named, and whether a residuary takes the rest.
    int fixedSum = 0;
    bool residuary = false;
    for (const BankRow& row : question) {
      fixedSum += twentyFourths(row.answer).value_or(0);
      residuary = residuary || isResiduary(row.answer);
    }
    const bool increase = fixedSum > 24;
    const bool returned = fixedSum < 24 && !residuary;

    auto state = std::make_unique<solver::SolverState>();
    solver::loadClassTables(*state, TARNAFAL_ASSETS_DIR);
    state->RULES = solver::testing::shippedRules();
    tarnafal::testing::RecordingReportWriter writer;
    BankHost host(*state, *db_, relations);
    solver::entries::SolveRun(*state, host, *db_, writer).NEW_AND_SINGLE();

    EXPECT_TRUE(host.messages.empty()) << (host.messages.empty() ? "" : host.messages.front());
    ASSERT_EQ(host.solved.size(), 2u);
    EXPECT_EQ(host.solved[0].school, solver::testing::kHanafi);
    EXPECT_EQ(host.solved[1].school, solver::testing::kShafii);
    for (const Solved& s : host.solved) {
      SCOPED_TRACE(s.school == solver::testing::kHanafi ? "Hanafi" : "Shafi'i");
      ASSERT_EQ(s.shares.size(), relations.size()) << "nobody beyond the heirs takes anything";
      EXPECT_EQ(std::accumulate(s.shares.begin(), s.shares.end(), 0.0), s.base);
      for (std::size_t r = 0; r < question.size(); ++r) {
        const BankRow& row = question[r];
        SCOPED_TRACE(row.heir + ": " + row.answer);
        double group = 0;
        for (std::size_t slot = slots[r].first; slot < slots[r].second; ++slot) {
          if (row.answer == training::answers::kExcluded) {
            EXPECT_EQ(s.shares[slot], 0);
          } else {
            EXPECT_GT(s.shares[slot], 0);
          }
          group += s.shares[slot];
        }
        if (const std::optional<int> f = twentyFourths(row.answer)) {
          // Exactly the fraction named; in an increase each fixed share shrinks in proportion.
          if (!increase && !returned) {
            EXPECT_EQ(group * 24, *f * s.base);
          }
          if (increase) {
            EXPECT_EQ(group * fixedSum, *f * s.base);
          }
        }
        if (row.answer == training::answers::kThirdOfRest) {
          // A third of what the spouse leaves.
          EXPECT_EQ(group * 24 * 3, (24 - fixedSum) * s.base);
        }
      }
    }
  }
}
