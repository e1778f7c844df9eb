// The question in hand: the draw, the copy of a question into QUESTUNS_TEMP, and the check of the
// answers against the bank's, exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_databases.hpp"
#include "training/question_bank.hpp"
#include "training/question_texts.hpp"

using namespace tarnafal;
using namespace tarnafal::training;
namespace fs = std::filesystem;
using Kind = CheckOutcome::Kind;

namespace {

// Stands for an unanswered row in the case tables below, so that user_unser is written as SQL NULL
// rather than as an empty text.
std::optional<std::string> none() { return std::nullopt; }

// Each test gets its own database file, named by process id and test name, and the rows for
// questions 7 and 12 that SetUp inserts are the whole bank it can draw from.
class QuestionInHand : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = fs::temp_directory_path() / ("tarnafal_question_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb");
    db_.emplace(test_support::freshCaseDatabase(file_));
    // Question 7 is stored with its grid order reversed, so table order and display order differ.
    bank(7, "ام", answers::kSixth, 2);
    bank(7, "زوج", answers::kHalf, 1);
    bank(7, "اخ", answers::kBySelf, 3);
    // Question 12 has a single heir, so the first test can leave an answered question in hand
    // before taking another.
    bank(12, "ابن", answers::kBySelf, 1);
  }
  // The database is closed before its file is removed.
  void TearDown() override {
    db_.reset();
    fs::remove(file_);
  }

  void bank(int q, const std::string& heir, const std::string& answer, int arr) {
    db_->exec("INSERT INTO QUESTUNS (q_no, questun, unser, arr) VALUES (?, ?, ?, ?)",
              {std::int64_t(q), heir, answer, std::int64_t(arr)});
  }
  // The answers, in table order.
  void answer(const std::vector<std::optional<std::string>>& given) {
    // The i-th given answer goes to the i-th row by rowid, which is the order takeQuestion copied
    // the bank rows in, not their arr order; a count mismatch stops the helper before any write.
    const std::vector<data::Row> rows = db_->query("SELECT rowid FROM QUESTUNS_TEMP ORDER BY rowid");
    ASSERT_EQ(rows.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
      db_->exec("UPDATE QUESTUNS_TEMP SET user_unser = ? WHERE rowid = ?",
                {given[i] ? data::Value(*given[i]) : data::Value{}, rows[i].at(0)});
    }
  }
  // NULL is read as "<null>" so it can be told apart from an empty or blank text; name is pasted
  // into the SQL, so only fixed column names are passed.
  std::vector<std::string> column(const char* name) {
    std::vector<std::string> out;
    for (const data::Row& r : db_->query(std::string("SELECT ") + name + " FROM QUESTUNS_TEMP ORDER BY rowid")) {
      out.push_back(data::isNull(r.at(0)) ? "<null>" : data::asText(r.at(0)));
    }
    return out;
  }

  fs::path file_;
  std::optional<data::Database> db_;
};

}  // namespace

// exhausted() after each draw proves every scripted value was taken and no more, so each rejected
// value in a case was drawn again rather than skipped.
TEST(QuestionDraw, AZeroIsDrawnAgainAndEveryNumberIsAQuestion) {
  const struct {
    std::deque<double> values;
    int number;
  } cases[] = {
      {{0.5}, 20},
      {{0.0, 0.01, 0.5}, 20},  // 0 and 0.4 both name no question: drawn again
      {{0.024, 0.03}, 1},
      {{0.999999}, 39},
  };
  for (const auto& c : cases) {
    ScriptedRandom random(c.values);
    EXPECT_EQ(drawQuestionNumber(random), c.number) << c.values.front();
    EXPECT_TRUE(random.exhausted());
  }
  // A source that gives nothing but zeros still ends with a question.
  ScriptedRandom zeros;
  const int number = drawQuestionNumber(zeros);
  EXPECT_GE(number, 1);
  EXPECT_LE(number, 39);
}

TEST_F(QuestionInHand, TakingAQuestionCopiesItsRowsWithoutAnswersAndReplacesTheOld) {
  // Question 12 is answered first so that the later take has an old answer to clear.
  takeQuestion(*db_, 12);
  answer({std::string(answers::kBySelf)});
  takeQuestion(*db_, 7);
  // The rows come in the bank's stored order, so arr reads 2, 1, 3, and the nulls in user_unser
  // show the answer to question 12 did not survive.
  EXPECT_EQ(column("questun"), (std::vector<std::string>{"ام", "زوج", "اخ"}));
  EXPECT_EQ(column("arr"), (std::vector<std::string>{"2", "1", "3"}));
  EXPECT_EQ(column("user_unser"), (std::vector<std::string>{"<null>", "<null>", "<null>"}));
  // A number the bank lacks leaves no question in hand.
  takeQuestion(*db_, 30);
  EXPECT_TRUE(column("questun").empty());
  EXPECT_EQ(checkQuestionAnswers(*db_).kind, Kind::NoQuestion);
}

TEST_F(QuestionInHand, AnswersAreComparedExactlyInTableOrder) {
  // The cases run in turn on one question in hand, and answer() overwrites all three rows each
  // time, so no case inherits an earlier one's answers.
  const std::string sixth = answers::kSixth, half = answers::kHalf, self = answers::kBySelf;
  const struct {
    const char* what;
    std::vector<std::optional<std::string>> given;  // ام, زوج, اخ (table order)
    Kind kind;
    // Rows are judged in table order and the first failing row decides: half on ام is Wrong though
    // the later rows are unanswered, a single space counts as given but never matches, and heir
    // names the unanswered row only for EmptyAnswer.
    std::string heir;
  } cases[] = {
      {"fresh question", {none(), none(), none()}, Kind::EmptyAnswer, "ام"},
      {"empty text", {sixth, std::string(), self}, Kind::EmptyAnswer, "زوج"},
      {"last one missing", {sixth, half, none()}, Kind::EmptyAnswer, "اخ"},
      {"single blanks are answers", {std::string(" "), std::string(" "), std::string(" ")}, Kind::Wrong, ""},
      {"one blank left", {sixth, half, std::string(" ")}, Kind::Wrong, ""},
      {"extra blank", {sixth, half + " ", self}, Kind::Wrong, ""},
      {"the category's caption", {sixth, half, std::string(question_captions::kExcluded)}, Kind::Wrong, ""},
      {"wrong before a missing one", {half, none(), none()}, Kind::Wrong, ""},
      {"all right", {sixth, half, self}, Kind::Right, ""},
  };
  takeQuestion(*db_, 7);
  for (const auto& c : cases) {
    answer(c.given);
    const CheckOutcome outcome = checkQuestionAnswers(*db_);
    EXPECT_EQ(outcome.kind, c.kind) << c.what;
    EXPECT_EQ(outcome.heir, c.heir) << c.what;
  }
}

TEST_F(QuestionInHand, ABankRowWithoutARightAnswerIsNeverPassed) {
  // The bank's right answer is NULL here, so even an answered row must not compare equal to it.
  db_->exec("INSERT INTO QUESTUNS (q_no, questun, unser, arr) VALUES (5, 'بنت', NULL, 1)");
  takeQuestion(*db_, 5);
  answer({std::string(answers::kHalf)});
  EXPECT_EQ(checkQuestionAnswers(*db_).kind, Kind::Wrong);
}

TEST_F(QuestionInHand, AcknowledgedWrongAnswersBecomeBlanksAndThenTheRightOnes) {
  takeQuestion(*db_, 7);
  answer({std::string(answers::kThird), none(), std::string(answers::kBySelf)});
  // The unanswered middle row gets a space too; showRightAnswers then copies each row's bank
  // answer over the blanks, after which the check passes.
  blankAnswers(*db_);
  EXPECT_EQ(column("user_unser"), (std::vector<std::string>{" ", " ", " "}));
  showRightAnswers(*db_);
  EXPECT_EQ(column("user_unser"), (std::vector<std::string>{answers::kSixth, answers::kHalf, answers::kBySelf}));
  EXPECT_EQ(checkQuestionAnswers(*db_).kind, Kind::Right);
}
