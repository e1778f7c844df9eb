// The tables of the test problems: the draw of a set by level, the load of a problem into the case
// table, the kinds of heirs, the answers and the hand-over for checking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "training/problem_sets.hpp"
#include "training_fixture.hpp"

using namespace tarnafal;
using namespace tarnafal::training;
using tarnafal::training::testing::Heir;
using tarnafal::training::testing::StrictRandom;
using tarnafal::training::testing::valueFor;

namespace {
using ProblemSets = tarnafal::training::testing::TrainingTest;
// The largest value a generator of 0 <= r < 1 can give.
const double kLastValue = std::nextafter(1.0, 0.0);
}  // namespace

TEST_F(ProblemSets, EveryDrawOfALevelLiesInItsRangeAndReachesBothEnds) {
  struct Case {
    Level level;
    std::int64_t lowest;  // 0 at the first level: drawn, then dropped by the draw
    std::int64_t highest;
  };
  const Case cases[] = {{Level::First, 0, 50}, {Level::Second, 51, 85}, {Level::Third, 86, 115}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    std::set<std::int64_t> seen;
    for (int k = 0; k <= 10000; ++k) {
      StrictRandom r({k == 10000 ? kLastValue : k / 10000.0});
      seen.insert(drawNumber(c.level, r));
    }
    EXPECT_EQ(*seen.begin(), c.lowest);
    EXPECT_EQ(*seen.rbegin(), c.highest);  // 116 never
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), c.highest - c.lowest + 1);
  }
}

TEST_F(ProblemSets, ADrawTakesFiveDistinctProblemsOfTheLevel) {
  struct Case {
    const char* what;
    Level level;
    std::deque<double> values;
    std::vector<std::int64_t> set;  // ascending
    std::int64_t drawn;             // numbers kept by the batches
  };
  const Case cases[] = {
      // A 0 is dropped: the first batch keeps four, a second batch of five follows, and the first five
      // numbers drawn make the set.
      {"first level, a 0 dropped",
       Level::First,
       {0.0, valueFor(1, 51), valueFor(25, 51), kLastValue, valueFor(15, 51), valueFor(35, 51), valueFor(5, 51),
        valueFor(10, 51), valueFor(20, 51), valueFor(30, 51)},
       {1, 15, 25, 35, 50},
       9},
      {"second level, both ends",
       Level::Second,
       {0.0, kLastValue, valueFor(17, 35), valueFor(7, 35), valueFor(28, 35)},
       {51, 58, 68, 79, 85},
       5},
      {"third level, both ends",
       Level::Third,
       {0.0, kLastValue, valueFor(15, 30), valueFor(7, 30), valueFor(22, 30)},
       {86, 93, 101, 108, 115},
       5},
      // A number drawn again is refused, batch after batch, until five distinct ones are in.
      {"repeats refused",
       Level::Second,
       {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0, kLastValue, valueFor(7, 35), 0.0, 0.5, valueFor(28, 35), kLastValue,
        0.0},
       {51, 58, 68, 79, 85},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the old set left behind goes with the draw.
    db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (3)");
    db().exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (1)");
    db().exec("INSERT INTO PRACTIC_SINGLE (ar, warith_relation, case_no) VALUES (1, 'ام', 3)");
    db().exec("INSERT INTO WARITH (warith_relation, warith_name, case_no) VALUES ('ام', 'هند', 3)");
    StrictRandom r(c.values);
    drawSet(db(), c.level, r);
    EXPECT_EQ(r.left(), 0u);  // exactly the batches the set needed
    EXPECT_EQ(numbers("SELECT case_no FROM TEST_CASE_NO_WAJBA_MAIN ORDER BY case_no"), c.set);
    EXPECT_EQ(count("SELECT count(*) FROM TEST_CASE_NO_WAJBA"), c.drawn);
    EXPECT_EQ(count("SELECT count(*) FROM TEST_CASE_NO_WAJBA WHERE case_no = 0"), 0);
    for (const char* emptied : {"Q_TIMES", "PRACTIC_SINGLE", "WARITH"}) {
      EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + emptied), 0) << emptied;
    }
  }
}

TEST_F(ProblemSets, TheLevelIsStoredAndTheAnswersOfTheOldLevelGo) {
  EXPECT_EQ(storedLevel(db()), Level::First);
  db().exec("INSERT INTO PRACTIC_SINGLE (ar, warith_relation, case_no) VALUES (1, 'ام', 3)");
  db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (3)");
  db().exec("INSERT INTO WARITH (warith_relation, warith_name, case_no) VALUES ('ام', 'هند', 3)");
  chooseLevel(db(), Level::Third);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH"), 0);
  EXPECT_EQ(texts("SELECT OPTION_LEVEL_NO FROM OPTION_LEVEL_NO"), std::vector<std::string>{"3"});
  EXPECT_EQ(storedLevel(db()), Level::Third);
  EXPECT_EQ(count("SELECT count(*) FROM PRACTIC_SINGLE"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM TEST_CASE_NO_WAJBA_MAIN"), 1);  // the next draw replaces the set
  chooseLevel(db(), Level::Second);
  EXPECT_EQ(texts("SELECT OPTION_LEVEL_NO FROM OPTION_LEVEL_NO"), std::vector<std::string>{"2"});
  chooseLevel(db(), Level::First);
  EXPECT_EQ(count("SELECT count(*) FROM OPTION_LEVEL_NO"), 0);
  EXPECT_EQ(storedLevel(db()), Level::First);
}

TEST_F(ProblemSets, ALoadCopiesTheProblemInItsOrderWithItsStartingAnswers) {
  bankProblem(12, "سالم", {{"بنت", "فاطمة"}, {"بنت", "زينب"}, {"زوجة", "هند"}, {"اب", "احمد"}});
  db().exec("UPDATE WARITH_GENERAL_TEST SET no_check = 3 WHERE warith_name = 'هند'");
  db().exec(
      "UPDATE WARITH_GENERAL_TEST SET ADRESS_ENTRY_NAME = 'المحكمة', DATA_ENTRY_NAME = 'المعلم' WHERE case_no = 12");
  db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (12), (30)");
  db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'علي')");

  const LoadedProblem loaded = loadProblem(db(), 12);
  EXPECT_TRUE(loaded.found);
  EXPECT_EQ(loaded.number, 12);
  EXPECT_EQ(loaded.deceased, "سالم");
  EXPECT_EQ(loaded.title, "مسألة 12");
  const auto rows = db().query(
      "SELECT warith_relation, warith_name, case_no, case_level, no_check, deth_name FROM WARITH ORDER BY ar");
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> heirs = {
      {"بنت", "فاطمة"}, {"بنت", "زينب"}, {"زوجة", "هند"}, {"اب", "احمد"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].text("warith_relation"), heirs[i].first);
    EXPECT_EQ(rows[i].text("warith_name"), heirs[i].second);
    EXPECT_EQ(rows[i].number("case_no"), 12);
    EXPECT_EQ(rows[i].text("case_level"), "المستوى الاول");
    EXPECT_EQ(rows[i].number("no_check"), heirs[i].second == "هند" ? 3 : 0);
    EXPECT_FALSE(data::isNull(rows[i]["no_check"]));
    EXPECT_TRUE(data::isNull(rows[i]["deth_name"]));  // written by the check only
  }
  EXPECT_EQ(numbers("SELECT case_no FROM TEST_CASE_NO_WAJBA_MAIN"), std::vector<std::int64_t>{30});
  // The problem's names join their pick lists once, however often it is loaded.
  db().exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (1)");
  db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (12)");
  loadProblem(db(), 12);
  EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = 'المحكمة'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = 'المعلم'"), 1);
  // A retry keeps the problem in the set.
  EXPECT_EQ(numbers("SELECT case_no FROM TEST_CASE_NO_WAJBA_MAIN ORDER BY case_no"),
            (std::vector<std::int64_t>{12, 30}));

  // A number without a problem in the bank: nothing to answer, and the number leaves the set.
  db().exec("DELETE FROM Q_TIMES");
  EXPECT_FALSE(loadProblem(db(), 30).found);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH"), 0);
  EXPECT_EQ(numbers("SELECT case_no FROM TEST_CASE_NO_WAJBA_MAIN"), std::vector<std::int64_t>{12});
}

TEST_F(ProblemSets, KindsOfHeirsFewestFirstThenByRelation) {
  EXPECT_TRUE(heirKinds(db()).empty());
  bankProblem(12, "سالم", {{"بنت", "فاطمة"}, {"زوجة", "هند"}, {"بنت", "زينب"}, {"اب", "احمد"}});
  loadProblem(db(), 12);
  EXPECT_EQ(heirKinds(db()), (std::vector<std::string>{"اب", "زوجة", "بنت -التكرار: 2"}));
  EXPECT_EQ(count("SELECT case_no FROM WAREETH_TYPES_IN_CASE WHERE warith_relation = 'بنت'"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM WAREETH_TYPES_IN_CASE"), 3);
}

TEST_F(ProblemSets, AnswersAreWholeNumbersOfZeroOrMore) {
  struct Case {
    const char* typed;
    std::optional<std::int64_t> answer;
  };
  const Case cases[] = {
      {"8", 8},
      {"٨", 8},
      {" 16 ", 16},
      {"0", 0},
      {"١٢٣", 123},
      {"۴", 4},
      {"-1", {}},
      {"1.5", {}},
      {"١٫٥", {}},
      {"abc", {}},
      {"", {}},
      {"8ب", {}},
      {"1234567890123456", {}},
      {"123456789012345", 123456789012345},
  };
  for (const Case& c : cases) EXPECT_EQ(wholeAnswer(c.typed), c.answer) << c.typed;

  // The total of the heirs' answers: an heir without an answer counts for nothing, and a total too
  // large to hold is none.
  struct Total {
    std::vector<std::optional<std::int64_t>> answers;
    std::optional<std::int64_t> total;
  };
  const Total totals[] = {
      {{}, {}},
      {{std::nullopt, std::nullopt}, {}},
      {{8, 8, 16, std::nullopt}, 32},
      {{0}, 0},
      {{std::numeric_limits<std::int64_t>::max() - 1, 1}, std::numeric_limits<std::int64_t>::max()},
      {{std::numeric_limits<std::int64_t>::max(), 1, 0}, {}},
  };
  for (const Total& t : totals) EXPECT_EQ(answerTotal(t.answers), t.total) << ::testing::PrintToString(t.answers);
}

TEST_F(ProblemSets, TheCheckCopiesTheProblemOnceWithItsNames) {
  bankProblem(7, "زيد", {{"زوجة", "هند"}, {"ابن", "علي"}});
  loadProblem(db(), 7);
  db().exec("UPDATE WARITH SET no_check = 1 WHERE warith_name = 'هند'");
  handOverForCheck(db(), "زيد", "مسألة 7", 7);
  db().exec("UPDATE WARITH SET no_check = 7 WHERE warith_name = 'علي'");
  handOverForCheck(db(), "زيد", "مسألة 7", 7);
  const auto rows =
      db().query("SELECT warith_relation, deth_name, case_name, case_no, no_check FROM PRACTIC_SINGLE ORDER BY ar");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text("warith_relation"), "زوجة");
  EXPECT_EQ(rows[1].number("no_check"), 7);  // the latest answers
  for (const data::Row& row : rows) {
    EXPECT_EQ(row.text("deth_name"), "زيد");
    EXPECT_EQ(row.text("case_name"), "مسألة 7");
    EXPECT_EQ(row.number("case_no"), 7);
  }
  EXPECT_EQ(texts("SELECT DISTINCT deth_name FROM WARITH"), std::vector<std::string>{"زيد"});
}
