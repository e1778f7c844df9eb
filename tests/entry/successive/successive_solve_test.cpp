// A case of successive deaths handed over by the entry's run reaches the solver whole: every
// deceased's problem is solved from the rebuilt tables and the unified table gives the shares worked
// out by hand below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console.hpp"
#include "data/report_tables.hpp"
#include "entry/successive/successive_archive.hpp"
#include "entry/successive/successive_handover.hpp"
#include "solver/entries/solve_runs.hpp"
#include "solver/state/class_files.hpp"
#include "solver/state/rule_files.hpp"
#include "successive_fixture.hpp"
#include "support/stored_cases.hpp"

using namespace tarnafal;
using tarnafal::test_support::DeathBlock;

namespace {

// The solving window as the successive-deaths run meets it: the entry window runs `entry` once; the
// results window, or any second showing, ends the program so that the run returns.
class OneCaseHost : public solver::entries::SolverHost {
 public:
  explicit OneCaseHost(std::function<bool()> entry) : entry_(std::move(entry)) {}

  void showEntryStep(const std::string&) override { ending_ = true; }
  void showSuccessiveEntry() override {
    ++entriesShown;
    if (entriesShown > 1 || !entry_()) ending_ = true;
  }
  Mailboxes& mailboxes() override { return mail; }
  std::optional<std::string> showResults() override {
    ++resultsShown;
    ending_ = true;
    return std::nullopt;
  }
  void message(const std::string& text) override { messages.push_back(text); }
  void pause() override {}
  void beep() override {}
  void showClosingScreen() override { ADD_FAILURE() << "no results action here"; }
  Console& console() override { return screen_; }
  bool programEnding() override { return ending_; }

  Mailboxes mail;
  std::vector<std::string> messages;
  int entriesShown = 0, resultsShown = 0;

 private:
  std::function<bool()> entry_;
  Console screen_;
  bool ending_ = false;
};

class SuccessiveSolve : public test_support::SuccessiveCaseTest {
 protected:
  // Solves the case the host hands over as the solving window does, new and successive alike.
  void solve(solver::SolverState& state, OneCaseHost& host) {
    solver::loadClassTables(state, TARNAFAL_ASSETS_DIR);
    state.RULES = solver::readRuleFiles(TARNAFAL_ASSETS_DIR);
    data::DatabaseReportWriter reports(db());
    solver::entries::SolveRun(state, host, db(), reports).NEW_AND_DUBLE();
  }
};

}  // namespace

// Two cases worked by hand.
//
// First: A leaves his wife W, his son S and his daughter D. S dies leaving his wife Z, his mother W
// and his full sister D. Then D dies leaving her husband H, her mother W and her son K.
//   A:  wife 1/8, son and daughter the rest, two shares to one: base 24 — W 3, S 14, D 7.
//   S:  wife 1/4, mother 1/3 (one sister only), sister 1/2: 3 + 4 + 6 = 13 of 12, increased to 13.
//   D:  husband 1/4, mother 1/6, son the rest: base 12 — H 3, W 2, K 7.
//   S's 14 against his base 13: no common factor, so A's problem is taken 13 times and S's 14 times:
//       base 312 — W 39, D 91; Z 42, W 56, D 84.
//   D's 91 + 84 = 175 against her base 12: no common factor, so 12 times and 175 times: base 3744 —
//       W 468, Z 504, W 672; H 525, W 350, K 1225.
//   W inherits in all three: 468 + 672 + 350 = 1490. 1490, 504, 525 and 1225 have no common factor
//   with 3744 (525 is odd, 1490 and 525 share only 5, which 504 lacks): the base stays 3744.
//
// Second: A (a woman) leaves her husband H, her son S and her daughter D. S dies leaving his wife Z,
// his father H and his full sister D, whom the father excludes. Then D dies leaving her father H
// and her son K.
//   A:  husband 1/4, son and daughter the rest, two shares to one: base 4 — H 1, S 2, D 1.
//   S:  wife 1/4, father the rest, sister nothing: base 4 — Z 1, H 3, D 0.
//   S's 2 against 4 share 2: A's problem taken 2 times, S's once: base 8 — H 2, D 2; Z 1, H 3, D 0.
//   D:  father 1/6, son the rest: base 6 — H 1, K 5.
//   D's 2 + 0 = 2 against 6 share 2: 3 times and once: base 24 — H 6; Z 3, H 9; H 1, K 5.
//   H, husband of A and father of S and D: 6 + 9 + 1 = 16. 16, 3 and 5 have no common factor.
TEST_F(SuccessiveSolve, ThreeDeceasedCasesHandedOverGiveTheSharesWorkedByHand) {
  struct Case {
    const char* what;
    std::vector<DeathBlock> blocks;
    std::vector<double> problemBases;
    double base;
    std::vector<std::string> unified;  // line|name|share of the unified table
  };
  const Case cases[] = {
      {"an increased problem and a person in all three",
       {{"A", {{"زوجة", "W"}, {"ابن", "S"}, {"بنت", "D"}}},
        {"S", {{"زوجة", "Z"}, {"ام", "W"}, {"اخت", "D"}}},
        {"D", {{"زوج", "H"}, {"ام", "W"}, {"ابن", "K"}}}},
       {24, 13, 12},
       3744,
       {"1|W|1490", "2|Z|504", "3|H|525", "4|K|1225"}},
      {"shares with a common factor and an excluded heir who dies later",
       {{"A", {{"زوج", "H"}, {"ابن", "S"}, {"بنت", "D"}}},
        {"S", {{"زوجة", "Z"}, {"اب", "H"}, {"اخت", "D"}}},
        {"D", {{"اب", "H"}, {"ابن", "K"}}}},
       {4, 4, 6},
       24,
       {"1|H|16", "2|Z|3", "3|K|5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("DELETE FROM MUNASKA_TEMP");
    test_support::writeBlocks(db(), c.blocks);
    OneCaseHost host([&] {
      const entry::successive::RunOutcome outcome = entry::successive::handOverCase(db(), {"", "", "المعد", ""});
      EXPECT_TRUE(outcome.accepted()) << *outcome.refusal;
      host.mail.Text_case_no = "";
      return outcome.accepted();
    });

    solver::SolverState state;
    solve(state, host);

    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(host.resultsShown, 1);
    ASSERT_EQ(state.DETH_COUNT, 3);
    EXPECT_EQ((std::vector<double>{state.DETH_TASHEEH[1], state.DETH_TASHEEH[2], state.DETH_TASHEEH[3]}),
              c.problemBases);
    EXPECT_EQ(state.TASHEEH, c.base);
    EXPECT_EQ(texts("SELECT name_deth FROM TAWHEED"), (std::vector<std::string>{"A"}));
    EXPECT_EQ(texts("SELECT serial_deth_chiled, name_deth_chiled, share FROM TAWHEED_CHILED ORDER BY rowid"),
              c.unified);
    const std::string base = numberText(c.base);
    EXPECT_EQ(texts("SELECT kinds FROM PRINT_TEXT WHERE case_ser IN ('( عــن )', 'المجموع') ORDER BY rowid"),
              (std::vector<std::string>{base, base}));
  }
}

// The clerk's case: "هالة" typed twice, once with a character that draws nothing after it (or
// before it), is one person, whether the case was stored so earlier and is recalled, or was left in
// hand so. Worked by hand:
//   احمد leaves his son سعيد and his daughter هالة: two shares to one, base 3 — سعيد 2, هالة 1.
//   سعيد leaves his wife زينب (a quarter, no child) and his full sister هالة (a half); nothing is left
//       to a residuary, and the rest returns to the sister alone (a spouse takes no return): base 4
//       — زينب 1, هالة 3.
//   سعيد's 2 against his base 4 share 2: احمد's problem is taken 4/2 = 2 times, سعيد's 2/2 = 1 time:
//       base 6 — هالة 2; زينب 1, هالة 3.
//   هالة: 2 + 3 = 5. 5 and 1 have no common factor with 6: one "هالة" with 5 of 6, زينب 1.
// A later deceased whose own line lacks the character his heir line has (سعيد) is the same person
// too: he receives what he inherited and the check that every later deceased is an earlier heir
// passes.
TEST_F(SuccessiveSolve, NamesThatLookTheSameAreOnePersonInTheUnifiedTable) {
  struct Case {
    const char* what;
    std::string son, daughter, sister;
  };
  const Case cases[] = {
      {"a non-joiner after the sister's name", "سعيد", "هالة", "هالة\u200C"},
      {"a non-joiner after the daughter's name", "سعيد", "هالة\u200C", "هالة"},
      {"a direction mark and a zero-width blank", "سعيد", "\u200Bهالة", "هالة\u200F"},
      {"a byte order mark and a soft hyphen on the son's heir line", "سعيد\uFEFF\u00AD", "هالة", "هالة\u200D"},
      {"a no-break space inside both", "سعيد", "هالة\u00A0بنت احمد", "هالة بنت\u202Fاحمد"},
  };
  enum class Reached { Recalled, LeftInHand };
  for (const Case& c : cases) {
    for (const Reached reached : {Reached::Recalled, Reached::LeftInHand}) {
      SCOPED_TRACE(std::string(c.what) + (reached == Reached::Recalled ? ", recalled" : ", left in hand"));
      for (const char* table : {"MUNASKA_TEMP", "DETH_GENERAL", "WARITH_DUBLE_GENERAL"}) {
        db().exec(std::string("DELETE FROM ") + table);
      }
      const std::vector<DeathBlock> blocks = {{"احمد", {{"ابن", c.son}, {"بنت", c.daughter}}},
                                              {"سعيد", {{"زوجة", "زينب"}, {"اخت", c.sister}}}};
      if (reached == Reached::Recalled) {
        std::vector<test_support::StoredDeath> deaths;
        for (const DeathBlock& block : blocks) {
          test_support::StoredDeath death{.deceased = block.deceased};
          for (const auto& heir : block.heirs) death.heirs.push_back({.relation = heir.relation, .name = heir.name});
          deaths.push_back(death);
        }
        test_support::seedSuccessiveCase(db(), {.number = 1, .title = "احمد", .deaths = deaths, .preparer = "المعد"});
        ASSERT_TRUE(entry::successive::LOAD_STORED_CASE(db(), 1));
      } else {
        test_support::writeBlocks(db(), blocks);
      }
      OneCaseHost host([&] {
        const entry::successive::RunOutcome outcome = entry::successive::handOverCase(db(), {"1", "", "المعد", ""});
        EXPECT_TRUE(outcome.accepted()) << *outcome.refusal;
        return outcome.accepted();
      });
      solver::SolverState state;
      solve(state, host);

      EXPECT_TRUE(host.messages.empty());
      ASSERT_EQ(host.resultsShown, 1);
      ASSERT_EQ(state.DETH_COUNT, 2);
      EXPECT_EQ((std::vector<double>{state.DETH_TASHEEH[1], state.DETH_TASHEEH[2]}), (std::vector<double>{3, 4}));
      EXPECT_EQ(state.TASHEEH, 6);
      const std::string hala = c.daughter.find("بنت") != std::string::npos ? "هالة بنت احمد" : "هالة";
      EXPECT_EQ(texts("SELECT serial_deth_chiled, name_deth_chiled, share FROM TAWHEED_CHILED ORDER BY rowid"),
                (std::vector<std::string>{"1|" + hala + "|5", "2|زينب|1"}));
    }
  }
}
