// The problem bank as it ships: what the training relies on in every problem, and every problem
// solved as the training solves it (the Hanafi school, through the solve run, the report lines as
// the checking window reads them), against the shares worked out by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/database.hpp"
#include "data/program_files.hpp"
#include "data/report_tables.hpp"
#include "data/training_banks.hpp"
#include "solver/entries/solve_runs.hpp"
#include "solver/output/report_texts.hpp"
#include "solver/state/class_files.hpp"
#include "solver/state/heir_classes.hpp"
#include "solver/state/rule_files.hpp"
#include "support/script_host.hpp"
#include "support/test_databases.hpp"
#include "training/answer_check.hpp"

using namespace tarnafal;
namespace fs = std::filesystem;

namespace {

// Each problem's division worked out by hand from the rules of the school as the program follows
// it: the smallest base in which every heir's share is whole, and the parts of every heir in the
// order of the bank (ar). In the three problems of the treasury the heirs' parts leave the rest of
// the base to it.
struct HandAnswer {
  int caseNo;
  double base;
  std::vector<double> shares;
};

const std::vector<HandAnswer>& handAnswers() {
  static const std::vector<HandAnswer> answers = {
      {1, 4, {1, 3}},
      {2, 8, {1, 7}},
      {3, 2, {1, 1}},
      {4, 4, {1, 3}},
      {5, 3, {1, 2}},
      {6, 6, {1, 5}},
      {7, 6, {1, 5}},
      {8, 6, {1, 1, 4}},
      {9, 2, {1, 1}},
      {10, 6, {3, 1, 2}},
      {11, 3, {1, 1, 1}},
      {12, 3, {2, 1}},
      {13, 5, {2, 2, 1}},
      {14, 4, {1, 2, 1}},
      {15, 24, {3, 4, 17}},
      {16, 4, {1, 3}},
      {17, 12, {3, 2, 7}},
      {18, 3, {1, 2}},
      {19, 4, {1, 3, 0}},
      {20, 6, {1, 5, 0}},
      {21, 8, {1, 7, 0}},
      {22, 2, {1, 1}},
      {23, 6, {3, 1, 2}},
      {24, 3, {1, 1, 0, 1}},
      {25, 2, {1, 1}},
      {26, 2, {1, 1, 0}},
      {27, 6, {1, 5}},
      {28, 6, {1, 1, 4}},
      {29, 4, {1, 2, 1}},
      {30, 6, {1, 5, 0, 0}},
      {31, 6, {1, 5}},
      {32, 3, {1, 2, 0}},
      {33, 3, {2, 0, 1}},
      {34, 2, {1, 1}},
      {35, 3, {2, 1}},
      {36, 2, {1, 1}},
      {37, 4, {1, 2, 1}},
      {38, 4, {1, 3, 0}},
      {39, 6, {1, 5, 0}},
      {40, 2, {1, 1, 0}},
      {41, 6, {3, 1, 2}},
      {42, 3, {1, 1, 0, 1}},
      {43, 2, {1, 1}},
      {44, 2, {1, 1, 0}},
      {45, 6, {1, 1, 2, 2}},
      {46, 8, {1, 4, 3}},
      {47, 12, {3, 4, 5}},
      {48, 6, {3, 2, 1}},
      {49, 3, {1, 2, 0}},
      {50, 12, {3, 4, 4, 1}},
      {51, 7, {3, 2, 2}},
      {52, 8, {3, 2, 3}},
      {53, 9, {3, 2, 2, 1, 1}},
      {54, 10, {3, 1, 2, 2, 1, 1}},
      {55, 13, {3, 2, 4, 4}},
      {56, 15, {3, 4, 4, 2, 2}},
      {57, 17, {3, 2, 4, 4, 2, 2}},
      {58, 8, {3, 3, 1, 1}},
      {59, 2, {1, 1}},
      {60, 4, {1, 3}},
      {61, 3, {2, 1}},
      {62, 5, {3, 1, 1}},
      {63, 5, {2, 2, 1}},
      {64, 4, {1, 3}},
      {65, 4, {1, 3}},
      {66, 32, {4, 21, 7}},
      {67, 4, {1, 2, 1}},
      {68, 8, {2, 3, 3}},
      {69, 8, {2, 3, 3}},
      {70, 16, {1, 1, 14}},
      {71, 18, {3, 4, 4, 4, 3}},
      {72, 24, {3, 14, 7}},
      {73, 18, {3, 10, 5}},
      {74, 16, {1, 1, 1, 1, 12}},
      {75, 18, {3, 2, 2, 2, 9}},
      {76, 6, {1, 5}},
      {77, 12, {1, 1, 10}},
      {78, 6, {1, 1, 0, 4}},
      {79, 6, {1, 0, 5}},
      {80, 6, {1, 0, 5}},
      {81, 6, {1, 0, 0, 5}},
      {82, 4, {1, 3}},
      {83, 6, {1, 0, 5}},
      {84, 6, {3, 1, 2}},
      {85, 4, {1, 1, 2}},
      {86, 3, {1, 1, 1}},
      {87, 5, {2, 2, 1}},
      {88, 6, {3, 1, 1, 1}},
      {89, 36, {9, 6, 6, 5, 5, 5}},
      {90, 4, {2, 1, 1}},
      {91, 6, {1, 2, 2, 1}},
      {92, 8, {2, 3, 3}},
      {93, 18, {9, 3, 2, 2, 2}},
      {94, 12, {6, 2, 1, 1, 1, 1}},
      {95, 9, {3, 2, 1, 3}},
      {96, 27, {3, 8, 8, 4, 4}},
      {97, 9, {3, 3, 1, 2}},
      {98, 600, {75, 100, 200, 200, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
      {99, 3, {2, 1}},
      {100, 1, {1, 0}},
      {101, 3, {2, 1}},
      {102, 3, {2, 1}},
      {103, 4, {1, 3}},
      {104, 6, {3, 2, 1}},
      {105, 1, {1, 0}},
      {106, 1, {1, 0}},
      {107, 4, {1}},
      {108, 2, {1}},
      {109, 8, {1, 1}},
      {110, 144, {9, 9, 32, 32, 32, 15, 15}},
      {111, 144, {9, 9, 9, 9, 24, 16, 16, 16, 18, 18}},
      {112, 240, {20, 20, 15, 15, 68, 68, 34}},
      {113, 24, {9, 4, 4, 4, 3}},
      {114, 24, {3, 7, 7, 7}},
      {115, 4, {1, 1, 1, 1}},
  };
  return answers;
}

constexpr int kProblems = 115;
constexpr std::size_t kMostHeirs = 50;

struct BankHeir {
  std::string relation;
  std::string name;
  std::int64_t ar = 0;
};
struct BankProblem {
  int caseNo = 0;
  std::string title;
  std::string deceased;
  std::string level;
  std::vector<BankHeir> heirs;
};

// Every code point of the text is an Arabic letter, a blank, or one of `extra`.
bool arabicText(const std::string& text, const std::u32string& extra = U"") {
  std::u32string wide;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    int more = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      more = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      more = 2;
    } else {
      return false;
    }
    for (int k = 1; k <= more; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text.at(i + k)) & 0x3F);
    i += 1 + more;
    wide += cp;
  }
  return !wide.empty() && std::all_of(wide.begin(), wide.end(), [&](char32_t cp) {
    return (cp >= U'\u0621' && cp <= U'\u064A' && cp != U'\u0640') || cp == U' ' ||
           extra.find(cp) != std::u32string::npos;
  });
}

class ProblemBank : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_bank_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_.emplace(test_support::freshCaseDatabase(dir_ / "case.mdb"));
    // The bank reaches the database the way it reaches every database the program makes or opens.
    ASSERT_GT(data::seedTrainingBanks(*db_, TARNAFAL_ASSETS_DIR), 0);
  }
  void TearDown() override {
    db_.reset();
    fs::remove_all(dir_);
  }

  data::Database& db() { return *db_; }

  std::vector<BankProblem> problems() {
    std::vector<BankProblem> out;
    for (const data::Row& row : db().query("SELECT case_no, case_name, deth_name, case_level, warith_relation, "
                                           "warith_name, ar FROM WARITH_GENERAL_TEST ORDER BY case_no, ar")) {
      const int no = static_cast<int>(row.number("case_no"));
      if (out.empty() || out.back().caseNo != no) {
        out.push_back({no, row.text("case_name"), row.text("deth_name"), row.text("case_level"), {}});
      }
      BankProblem& p = out.back();
      EXPECT_EQ(row.text("case_name"), p.title) << "problem " << no;
      EXPECT_EQ(row.text("deth_name"), p.deceased) << "problem " << no;
      EXPECT_EQ(row.text("case_level"), p.level) << "problem " << no;
      p.heirs.push_back(
          {row.text("warith_relation"), row.text("warith_name"), static_cast<std::int64_t>(row.number("ar"))});
    }
    return out;
  }

  // One problem of the bank loaded and solved as the training does, its report lines left in
  // PRINT_TEXT for the check. `shafii`: solved once more by the other school, as the results
  // window's choice 9 does, and those lines left.
  void solveAsTheTrainingDoes(int no, bool shafii = false) {
    Mailboxes mail;
    test_support::ScriptHost host(mail);
    if (shafii) host.results.push_back([]() -> std::optional<std::string> { return "9"; });
    host.results.push_back([&]() -> std::optional<std::string> {
      solvedShares_.clear();
      for (const data::Row& heir : db().query("SELECT warith_name FROM WARITH ORDER BY ar")) {
        solvedShares_.push_back(data::asNumber(
            db().scalar("SELECT share FROM PRINT_TEXT WHERE print_text = ? ORDER BY rowid LIMIT 1", {heir.at(0)})));
      }
      return "10";
    });
    host.entrySteps.push_back([&](const std::string&) {
      db().exec("DELETE FROM WARITH");
      db().exec(
          "INSERT INTO WARITH (warith_relation, warith_name, case_no, no_check) SELECT warith_relation, "
          "warith_name, case_no, 0 FROM WARITH_GENERAL_TEST WHERE case_no = ? ORDER BY ar",
          {std::int64_t{no}});
      mail.Text_deth_name =
          data::asText(db().scalar("SELECT deth_name FROM WARITH_GENERAL_TEST WHERE case_no = ?", {std::int64_t{no}}));
      mail.Text_case_no = std::to_string(no);
    });
    solver::SolverState state;
    solver::loadClassTables(state, TARNAFAL_ASSETS_DIR);
    state.RULES = solver::readRuleFiles(TARNAFAL_ASSETS_DIR);
    data::DatabaseReportWriter writer(db());
    solver::entries::SolveRun(state, host, db(), writer).NEW_AND_SINGLE();
    writer.commit();
  }
  // The student's answers, heir by heir in the order of the problem.
  void answer(const std::vector<data::Value>& answers) {
    const std::vector<data::Row> heirs = db().query("SELECT ar FROM WARITH ORDER BY ar");
    ASSERT_EQ(heirs.size(), answers.size());
    for (std::size_t k = 0; k < heirs.size(); ++k) {
      db().exec("UPDATE WARITH SET no_check = ? WHERE ar = ?", {answers[k], heirs[k].at(0)});
    }
  }

  fs::path dir_;
  std::optional<data::Database> db_;
  // Each heir's parts, in the order of the problem, as the last solve printed them.
  std::vector<double> solvedShares_;
};

}  // namespace

TEST_F(ProblemBank, HoldsEveryProblemOfEachLevelWithWhatTheTrainingNeeds) {
  // Fields the program leaves to the student or never gives a test problem.
  for (const char* field :
       {"case_no", "case_name", "deth_name", "warith_relation", "warith_name", "ar", "case_level"}) {
    EXPECT_EQ(data::asNumber(db().scalar(std::string("SELECT count(*) FROM WARITH_GENERAL_TEST WHERE ") + field +
                                         " IS NULL OR " + field + " = ''")),
              0)
        << field;
  }
  for (const char* field : {"no_check", "DATA_ENTRY_NAME", "ADRESS_ENTRY_NAME"}) {
    EXPECT_EQ(data::asNumber(
                  db().scalar(std::string("SELECT count(*) FROM WARITH_GENERAL_TEST WHERE ") + field + " IS NOT NULL")),
              0)
        << field;
  }
  std::set<std::string> listed;
  for (const data::Row& row : db().query("SELECT relations FROM RELATIONS")) listed.insert(row.text("relations"));

  const std::vector<BankProblem> bank = problems();
  ASSERT_EQ(bank.size(), static_cast<std::size_t>(kProblems));
  std::set<std::string> titles;
  for (std::size_t i = 0; i < bank.size(); ++i) {
    const BankProblem& p = bank[i];
    SCOPED_TRACE("problem " + std::to_string(p.caseNo) + " " + p.title);
    EXPECT_EQ(p.caseNo, static_cast<int>(i) + 1);
    const data::ProblemLevel* level = nullptr;
    for (const data::ProblemLevel& l : data::kProblemLevels) {
      if (p.caseNo >= l.first && p.caseNo <= l.last) level = &l;
    }
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(p.level, level->label);
    EXPECT_TRUE(titles.insert(p.title).second) << "two problems teach under one title";
    EXPECT_TRUE(arabicText(p.title, U":\u060C")) << p.title;
    EXPECT_TRUE(arabicText(p.deceased)) << p.deceased;

    ASSERT_GE(p.heirs.size(), 1u);
    EXPECT_LE(p.heirs.size(), kMostHeirs);
    std::set<std::string> names{p.deceased};
    std::map<std::string, int> byRelation;
    for (std::size_t k = 0; k < p.heirs.size(); ++k) {
      const BankHeir& h = p.heirs[k];
      EXPECT_EQ(h.ar, static_cast<std::int64_t>(k) + 1);
      EXPECT_TRUE(names.insert(h.name).second) << "name given twice: " << h.name;
      EXPECT_TRUE(arabicText(h.name)) << h.name;
      EXPECT_TRUE(listed.count(h.relation)) << "not in the relation list: " << h.relation;
      EXPECT_EQ(solver::lookupRelation(h.relation).kind, solver::RelationLookup::Kind::Heir) << h.relation;
      ++byRelation[h.relation];
    }
    EXPECT_FALSE(byRelation.count("زوج") && byRelation.count("زوجة")) << "both spouses";
    EXPECT_LE(byRelation["زوجة"], 4);
    for (const char* once : {"زوج", "اب", "ام", "جد", "اب اب", "اب اب اب", "اب اب اب اب"}) {
      EXPECT_LE(byRelation[once], 1) << once;
    }
  }
  // The bank has hand answers for every problem, heir for heir.
  ASSERT_EQ(handAnswers().size(), bank.size());
  for (std::size_t i = 0; i < bank.size(); ++i) {
    EXPECT_EQ(handAnswers()[i].caseNo, bank[i].caseNo);
    EXPECT_EQ(handAnswers()[i].shares.size(), bank[i].heirs.size()) << "problem " << bank[i].caseNo;
  }
}

TEST_F(ProblemBank, EveryProblemSolvesAsWorkedByHandAndCarriesTheLinesTheCheckReads) {
  const std::vector<BankProblem> bank = problems();
  ASSERT_EQ(bank.size(), handAnswers().size());

  Mailboxes mail;
  test_support::ScriptHost host(mail);
  // What the report lines of each problem held when its results were shown.
  std::map<int, std::vector<data::Row>> lines;
  std::map<int, std::size_t> messagesBefore;
  for (const BankProblem& p : bank) {
    // The test-problem window: the problem loaded into WARITH as the bank has it, the student's
    // answers left at 0, the deceased and the number handed over by the check button.
    host.entrySteps.push_back([&, p](const std::string& step) {
      EXPECT_EQ(step, steps::kDetails);
      db().exec("DELETE FROM WARITH");
      db().exec(
          "INSERT INTO WARITH (warith_relation, warith_name, deth_name, case_name, case_no, case_level, no_check) "
          "SELECT warith_relation, warith_name, deth_name, case_name, case_no, case_level, 0 "
          "FROM WARITH_GENERAL_TEST WHERE case_no = ? ORDER BY ar",
          {std::int64_t{p.caseNo}});
      mail.Text_deth_name = p.deceased;
      mail.Text_case_no = std::to_string(p.caseNo);
      messagesBefore[p.caseNo] = host.messagesShown.size();
    });
    // The checking window: it reads the lines and always hands the training back with 10.
    host.results.push_back([&, p]() -> std::optional<std::string> {
      lines[p.caseNo] = db().query("SELECT kinds, share, print_text FROM PRINT_TEXT ORDER BY rowid");
      EXPECT_EQ(host.messagesShown.size(), messagesBefore[p.caseNo]) << "problem " << p.caseNo << " was refused";
      return "10";
    });
  }
  {
    solver::SolverState state;
    solver::loadClassTables(state, TARNAFAL_ASSETS_DIR);
    state.RULES = solver::readRuleFiles(TARNAFAL_ASSETS_DIR);
    data::DatabaseReportWriter writer(db());
    solver::entries::SolveRun run(state, host, db(), writer);
    run.NEW_AND_SINGLE();
    EXPECT_EQ(state.METHAHIB_NO, 2);  // every problem in the Hanafi school
  }
  EXPECT_TRUE(host.messagesShown.empty()) << host.messagesShown.front();

  const std::regex wholeNumber("[0-9]+");
  for (std::size_t i = 0; i < bank.size(); ++i) {
    const BankProblem& p = bank[i];
    const HandAnswer& hand = handAnswers()[i];
    SCOPED_TRACE("problem " + std::to_string(p.caseNo) + " " + p.title);
    ASSERT_TRUE(lines.count(p.caseNo)) << "never reached its results";
    const std::vector<data::Row>& printed = lines[p.caseNo];

    std::optional<double> base;
    double treasury = 0;
    std::vector<double> shares;
    for (const BankHeir& h : p.heirs) {
      // One heir line per heir, found by the name, carrying exactly the heir's relation and a whole share.
      std::vector<const data::Row*> own;
      for (const data::Row& line : printed) {
        if (line.text("print_text") == h.name) own.push_back(&line);
      }
      ASSERT_EQ(own.size(), 1u) << h.name;
      EXPECT_EQ(own[0]->text("kinds"), h.relation) << h.name;
      const std::string share = own[0]->text("share");
      EXPECT_TRUE(std::regex_match(share, wholeNumber)) << h.name << ": " << share;
      shares.push_back(data::asNumber(own[0]->at(1)));
      // The line the checking window finds for the relation (the first one) gives this heir's share too.
      const auto first = std::find_if(printed.begin(), printed.end(),
                                      [&](const data::Row& line) { return line.text("kinds") == h.relation; });
      ASSERT_NE(first, printed.end());
      EXPECT_EQ(first->text("share"), share) << h.name;
    }
    std::size_t relationLines = 0;
    for (const data::Row& line : printed) {
      const std::string kinds = line.text("kinds");
      if (std::any_of(p.heirs.begin(), p.heirs.end(), [&](const BankHeir& h) { return h.relation == kinds; })) {
        ++relationLines;
      }
      if (kinds == solver::texts::kBaseLabel) base = data::asNumber(line.at(1));
      if (line.text("print_text") == solver::kTreasuryHeirName) treasury = data::asNumber(line.at(1));
    }
    EXPECT_EQ(relationLines, p.heirs.size()) << "a line that is no heir's carries an heir's relation";
    EXPECT_EQ(base, hand.base);
    EXPECT_EQ(shares, hand.shares);
    double sum = treasury;
    for (double s : shares) sum += s;
    EXPECT_EQ(sum, hand.base) << "the shares do not add up to the base";
  }
}

TEST_F(ProblemBank, HandAnswersPassTheCheckAndAnyOtherAnswerFailsIt) {
  // A sample across the levels: the hand answers typed in are marked right; one heir's answer off by
  // one is marked wrong, naming that heir's relation.
  for (int no : {1, 24, 54, 66, 81, 93, 98, 104, 111}) {
    SCOPED_TRACE("problem " + std::to_string(no));
    const HandAnswer& hand = handAnswers().at(static_cast<std::size_t>(no - 1));
    solveAsTheTrainingDoes(no);
    std::vector<data::Value> answers(hand.shares.begin(), hand.shares.end());
    answer(answers);
    EXPECT_TRUE(training::checkAnswers(db()).right());
    answers.back() = hand.shares.back() + 1;
    answer(answers);
    const training::AnswerCheck wrong = training::checkAnswers(db());
    EXPECT_FALSE(wrong.right());
    // Only the heir whose answer is off is listed, though others may share his relation.
    const std::vector<data::Row> heirs = db().query("SELECT warith_relation FROM WARITH ORDER BY ar");
    EXPECT_EQ(wrong.wrongRelations, std::vector<std::string>{heirs.back().text("warith_relation")});
  }
}

TEST_F(ProblemBank, AnswersInTheTextbookBaseOfSixAreRight) {
  // The solver reaches the smallest base (2, 3 and 2 here); a student who works these in the base of
  // six, as the textbooks do, answers the same parts of the estate and is right. Worked by hand:
  //  9: daughter 1/2 = 3; father 1/6 = 1 and the rest 2, so 3.
  // 11: two daughters 2/3 = 4, 2 each; father 1/6 = 1 and the rest 1, so 2.
  // 34: daughter 1/2 = 3; grandfather 1/6 = 1 and the rest 2, so 3.
  const std::int64_t kNone = -1;  // left unanswered
  struct Case {
    int problem;
    std::vector<std::int64_t> answers;
    std::vector<std::string> wrong;
  };
  const Case cases[] = {
      {9, {3, 3}, {}},
      {11, {2, 2, 2}, {}},
      {34, {3, 3}, {}},
      {11, {4, 4, 4}, {}},  // base 12 holds as well
      // The daughters in the base of six, the father in the solver's: the parts do not scale alike.
      {11, {2, 2, 1}, {"اب"}},
      // The father's 1/6 alone, the residue forgotten.
      {9, {3, 1}, {"اب"}},
      // Every heir must be answered.
      {34, {3, kNone}, {"جد"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("problem " + std::to_string(c.problem));
    solveAsTheTrainingDoes(c.problem);
    std::vector<data::Value> answers;
    for (std::int64_t a : c.answers) {
      answers.emplace_back();
      if (a != kNone) answers.back() = a;
    }
    answer(answers);
    const training::AnswerCheck check = training::checkAnswers(db());
    EXPECT_EQ(check.compared, static_cast<int>(c.answers.size()));
    EXPECT_EQ(check.wrongRelations, c.wrong);
    EXPECT_EQ(check.right(), c.wrong.empty());
  }
}

TEST_F(ProblemBank, TitlesThatNameTheHanafiSchoolHoldInItOnly) {
  // The statement a title makes, checked against both schools, each worked by hand.
  //  80: grandmothers: in the Hanafi school the nearer (father's mother) excludes the farther on the
  //      mother's side; in the Shafi'i school they share the sixth: 1, 1 and the son 10 of 12.
  //  81: the father's mother, excluded by the father, still excludes the farther one in the Hanafi
  //      school; in the Shafi'i school the mother's side takes the sixth: 1, 0, 1, 4 of 6.
  //  86: grandfather with two full brothers: sharing gives a third, the same as the third of the
  //      whole, so it is no better than the third: 1, 1, 1 of 3 in both schools.
  //  89: wife 1/4, mother 1/6, 7/12 left for the grandfather and three brothers. Sharing gives him
  //      7/48, less than the sixth (8/48), so the Hanafi rule (sharing or the sixth) gives the sixth:
  //      9, 6, 6, 5, 5, 5 of 36. The Shafi'i rule also weighs a third of what is left, 7/36, which is
  //      more: 27, 18, 21 and 14 to each brother, of 108.
  struct Case {
    int problem;
    std::vector<double> hanafi;
    std::vector<double> shafii;
  };
  const Case cases[] = {
      {80, {1, 0, 5}, {1, 1, 10}},
      {81, {1, 0, 0, 5}, {1, 0, 1, 4}},
      {86, {1, 1, 1}, {1, 1, 1}},
      {89, {9, 6, 6, 5, 5, 5}, {27, 18, 21, 14, 14, 14}},
  };
  const std::string hanafiOnly = "في المذهب الحنفي";
  for (const Case& c : cases) {
    SCOPED_TRACE("problem " + std::to_string(c.problem));
    solveAsTheTrainingDoes(c.problem);
    EXPECT_EQ(solvedShares_, c.hanafi);
    solveAsTheTrainingDoes(c.problem, true);
    EXPECT_EQ(solvedShares_, c.shafii);
    // A title that holds in one school only says which.
    const std::string title = data::asText(
        db().scalar("SELECT case_name FROM WARITH_GENERAL_TEST WHERE case_no = ?", {std::int64_t{c.problem}}));
    EXPECT_EQ(title.find(hanafiOnly) != std::string::npos, c.hanafi != c.shafii) << title;
  }
}

TEST_F(ProblemBank, ReachesNewDatabasesAndOlderOnesWithAnEmptyBank) {
  const int rowsShipped = static_cast<int>(data::asNumber(db().scalar("SELECT count(*) FROM WARITH_GENERAL_TEST")));
  const fs::path folder = dir_ / "program";
  auto count = [&] {
    data::Database opened = data::openCaseDatabase(folder);
    return std::pair(
        static_cast<int>(data::asNumber(opened.scalar("SELECT count(*) FROM WARITH_GENERAL_TEST"))),
        static_cast<int>(data::asNumber(opened.scalar("SELECT count(DISTINCT case_no) FROM WARITH_GENERAL_TEST"))));
  };
  // A database the build makes.
  test_support::freshProgramFolder(folder);
  EXPECT_EQ(count(), std::pair(rowsShipped, kProblems));
  // A database an earlier version made, its bank empty: the program fills it when it opens it, once.
  fs::copy_file(fs::path(TARNAFAL_ASSETS_DIR) / data::kProblemBankFile, folder / data::kProblemBankFile);
  data::openCaseDatabase(folder).exec("DELETE FROM WARITH_GENERAL_TEST");
  EXPECT_EQ(count(), std::pair(rowsShipped, kProblems));
  EXPECT_EQ(count(), std::pair(rowsShipped, kProblems));
}
