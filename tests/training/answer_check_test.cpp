// Marking answers: the student's share of every heir against the first report line of the heir's
// relation, and the final mark of a set. The report lines here are written as rows, so that shares
// the solver never prints ("6.0", "6abc", none) can be tried too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_databases.hpp"
#include "training/answer_check.hpp"

using namespace tarnafal;
using namespace tarnafal::training;
namespace fs = std::filesystem;

namespace {

class AnswerCheckTest : public test_support::CaseDatabaseTest {
 protected:
  void heir(const data::Value& relation, const data::Value& answer, std::int64_t caseNo = 7) {
    db().exec("INSERT INTO WARITH (warith_relation, warith_name, case_no, no_check) VALUES (?, 'x', ?, ?)",
              {relation, caseNo, answer});
  }
  void line(const data::Value& kinds, const data::Value& share) {
    db().exec("INSERT INTO PRINT_TEXT (kinds, share) VALUES (?, ?)", {kinds, share});
  }
  void clear() {
    for (const char* table :
         {"WARITH", "PRINT_TEXT", "PRACTIC_SINGLE", "PRACTIC_SINGLE_TEMP", "TEST_CASE_NO_WAJBA_MAIN"}) {
      db().exec(std::string("DELETE FROM ") + table);
    }
  }
};

const data::Value kNull{};

}  // namespace

TEST_F(AnswerCheckTest, AnswerAgainstTheLeadingNumberOfTheShareLine) {
  enum Outcome { Right, Wrong, NotCompared };
  struct Case {
    const char* what;
    data::Value typed;
    std::optional<data::Value> share;  // nothing: no line carries the relation
    Outcome outcome;
  };
  const Case cases[] = {
      {"6 against 6", std::int64_t{6}, data::Value{std::string("6")}, Right},
      {"6 against 6.0", std::int64_t{6}, data::Value{std::string("6.0")}, Right},
      {"6 against 6 followed by letters", std::int64_t{6}, data::Value{std::string("6abc")}, Right},
      {"6 against a number stored as a number", std::int64_t{6}, data::Value{std::int64_t{6}}, Right},
      {"6 typed as text", std::string("6"), data::Value{std::string("6")}, Right},
      {"0 for an excluded heir", std::int64_t{0}, data::Value{std::string("0")}, Right},
      {"5 against 6", std::int64_t{5}, data::Value{std::string("6")}, Wrong},
      {"left empty", kNull, data::Value{std::string("6")}, Wrong},
      {"left empty against 0", kNull, data::Value{std::string("0")}, Wrong},
      {"an empty text", std::string(""), data::Value{std::string("0")}, Wrong},
      {"letters after the number", std::string("6abc"), data::Value{std::string("6")}, Wrong},
      {"letters against 0", std::string("abc"), data::Value{std::string("0")}, Wrong},
      {"no share line for the relation", std::int64_t{6}, std::nullopt, NotCompared},
      {"a share line without a share", std::int64_t{6}, kNull, NotCompared},
      {"a share line with blanks", std::int64_t{6}, data::Value{std::string("  ")}, NotCompared},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    // Another heir answered right, so that the problem's outcome is this heir's alone.
    heir(std::string("زوجة"), std::int64_t{1});
    line(std::string("زوجة"), std::string("1"));
    heir(std::string("ابن"), c.typed);
    if (c.share) line(std::string("ابن"), *c.share);
    const AnswerCheck check = checkAnswers(db());
    EXPECT_EQ(check.compared, c.outcome == NotCompared ? 1 : 2);
    EXPECT_EQ(check.right(), c.outcome != Wrong);
    EXPECT_EQ(check.wrongRelations, c.outcome == Wrong ? std::vector<std::string>{"ابن"} : std::vector<std::string>{});
  }
}

TEST_F(AnswerCheckTest, WrongListFollowsTheHeirsAndEveryHeirMeetsTheFirstLineOfItsRelation) {
  // Two daughters and a son's daughter: the daughters' first line says 3, the second 9 (it is never
  // read); the relation that holds a quote is matched exactly, as data.
  heir(std::string("بنت ابن"), std::int64_t{1});
  heir(std::string("بنت"), std::int64_t{9});
  heir(std::string("ام"), std::int64_t{1});
  heir(std::string("بنت"), std::int64_t{4});
  heir(std::string("بنت'"), std::int64_t{2});
  heir(kNull, std::int64_t{0});
  heir(std::string(""), std::int64_t{0});
  line(kNull, std::string("( عــن )"));
  line(std::string("بنت"), std::string("3"));
  line(std::string("بنت ابن"), std::string("2"));
  line(std::string("بنت"), std::string("9"));
  line(std::string("ام"), std::string("1"));
  line(std::string("بنت'"), std::string("2"));
  line(std::string(""), std::string("5"));  // the treasury's line marks nobody
  const AnswerCheck check = checkAnswers(db());
  EXPECT_EQ(check.wrongRelations, (std::vector<std::string>{"بنت ابن", "بنت", "بنت"}));
  EXPECT_EQ(check.compared, 5);
  EXPECT_FALSE(check.right());
}

TEST_F(AnswerCheckTest, AnAnswerInALargerBaseIsRightWhenEveryPartScalesAlike) {
  // Report lines giving a wife 3, a mother 4, each of two sons 5 and an excluded brother 0; the
  // student answers in a base of his own.
  struct Case {
    const char* what;
    std::vector<data::Value> answers;  // wife, mother, son, son, brother
    std::vector<std::string> wrong;
  };
  const std::int64_t kZero = 0;
  const Case cases[] = {
      {"the solver's own base", {std::int64_t{3}, std::int64_t{4}, std::int64_t{5}, std::int64_t{5}, kZero}, {}},
      {"twice the base", {std::int64_t{6}, std::int64_t{8}, std::int64_t{10}, std::int64_t{10}, kZero}, {}},
      {"five times, typed as text",
       {std::string("15"), std::string("20"), std::string("25"), std::string("25"), std::string("0")},
       {}},
      {"scaled for some heirs only",
       {std::int64_t{6}, std::int64_t{8}, std::int64_t{5}, std::int64_t{5}, kZero},
       {"ابن", "ابن"}},
      {"the one heir off the common factor is named",
       {std::int64_t{6}, std::int64_t{8}, std::int64_t{10}, std::int64_t{11}, kZero},
       {"ابن"}},
      {"an excluded heir given a part in the larger base",
       {std::int64_t{6}, std::int64_t{8}, std::int64_t{10}, std::int64_t{10}, std::int64_t{2}},
       {"اخ"}},
      {"one heir left unanswered", {std::int64_t{6}, std::int64_t{8}, kNull, std::int64_t{10}, kZero}, {"ابن"}},
      {"every part answered 0", {kZero, kZero, kZero, kZero, kZero}, {"زوجة", "ام", "ابن", "ابن"}},
      {"every heir answered 1: the sons agree, the others are off",
       {std::int64_t{1}, std::int64_t{1}, std::int64_t{1}, std::int64_t{1}, kZero},
       {"زوجة", "ام"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    const char* relations[] = {"زوجة", "ام", "ابن", "ابن", "اخ"};
    for (std::size_t k = 0; k < c.answers.size(); ++k) heir(std::string(relations[k]), c.answers[k]);
    line(std::string("زوجة"), std::string("3"));
    line(std::string("ام"), std::string("4"));
    line(std::string("ابن"), std::string("5"));
    line(std::string("ابن"), std::string("5"));
    line(std::string("اخ"), std::string("0"));
    const AnswerCheck check = checkAnswers(db());
    EXPECT_EQ(check.compared, 5);
    EXPECT_EQ(check.wrongRelations, c.wrong);
    EXPECT_EQ(check.right(), c.wrong.empty());
  }
}

TEST_F(AnswerCheckTest, NothingComparedIsNeverRight) {
  EXPECT_FALSE(checkAnswers(db()).right()) << "an empty problem";
  line(std::string("ابن"), std::string("1"));
  EXPECT_FALSE(checkAnswers(db()).right()) << "still no heir";
  heir(std::string("اب"), std::int64_t{1});
  EXPECT_FALSE(checkAnswers(db()).right()) << "no heir has a share line";
}

TEST_F(AnswerCheckTest, FinalMarkCountsTheProblemsPassedOnceTheSetIsDone) {
  struct Case {
    std::vector<std::int64_t> passedRows;  // the case_no of each row of PRACTIC_SINGLE
    int mark;
  };
  const Case cases[] = {
      {{}, 0},
      {{3, 3, 3, 8, 8}, 40},
      {{3, 8, 8, 11, 11, 11}, 60},
      {{1, 2, 3, 4, 5}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    clear();
    db().exec("INSERT INTO PRACTIC_SINGLE_TEMP (case_no) VALUES (99)");  // left by an earlier mark
    for (std::int64_t no : c.passedRows) db().exec("INSERT INTO PRACTIC_SINGLE (case_no) VALUES (?)", {no});
    EXPECT_EQ(finalMark(db()), c.mark);
  }
  // Problems of the set not loaded yet: no mark, and the scratch list emptied.
  db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (12)");
  EXPECT_EQ(finalMark(db()), std::nullopt);
  EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM PRACTIC_SINGLE_TEMP")), 0);
}
