#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "solver/state/rule_files.hpp"
#include "solver/stored/self_test.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;
namespace fs = std::filesystem;

namespace {

const char* kSample = "ت/ 1\r\n 2, 1, 3,م\r\nاحمد, 3\r\nفاطمة,زوجة, 5\r\nزينب,ام, 2\r\nعلي,ابن, 13\r\n";

class StoredCases : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_stored_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* f : {"AF", "AH", "AV", "STORG", "STOR"})
      fs::copy_file(fs::path(TARNAFAL_ASSETS_DIR) / f, dir_ / f);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const char* name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << text;
  }
  std::string read(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the model-case checker; returns its exit code and output.
  std::pair<int, std::string> check(const std::string& args) {
    std::string command = std::string(TARNAFAL_STORED_CASE_CHECK) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
  }
  fs::path dir_;
};

}  // namespace

TEST_F(StoredCases, KeysAreFoundAsWholeItems) {
  write("STORG",
        "ت/ 7\r\n 2, 1, 1,م\r\nا, 1\r\nب,ابن, 13\r\n"
        "ت/ 70\r\n 1, 1, 2,م\r\nج, 2\r\nد,بنت, 7\r\nه,بنت, 7\r\n\r\n\r\n");
  auto cases = readStoredCases(dir_ / "STORG");
  ASSERT_EQ(cases.size(), 2u);  // the blank lines after the last record are ignored
  EXPECT_EQ(storedCaseKey(7), "ت/ 7");
  ASSERT_EQ(FIND_STORED_CASE(cases, 7).size(), 1u);
  EXPECT_EQ(FIND_STORED_CASE(cases, 7)[0]->key, "ت/ 7");
  ASSERT_EQ(FIND_STORED_CASE(cases, 70).size(), 1u);
  EXPECT_EQ(FIND_STORED_CASE(cases, 70)[0]->heirs.size(), 2u);
  EXPECT_TRUE(FIND_STORED_CASE(cases, 8).empty());
  EXPECT_TRUE(FIND_STORED_CASE(cases, 0).empty());
  EXPECT_EQ(FIND_STORED_CASE(cases, kEveryStoredCase).size(), 2u);

  SolverState s;
  s.WARITH_NAMES[3] = "kept";
  READ_STORED_CASE(s, cases[1]);
  EXPECT_EQ(s.CASE_SERIAL, "ت/ 70");
  EXPECT_EQ(s.METHAHIB_NO, 1);
  EXPECT_EQ(s.DETH_COUNT, 1);
  EXPECT_EQ(s.WARITH_COUNT, 2);
  EXPECT_EQ(s.DETH_LAST_SLOT[1], 2);
  EXPECT_EQ(s.WARITH_CLASSES[2], 7);
  EXPECT_EQ(s.WARITH_NAMES[3], "kept");  // slots above the record keep their values
}

// A record is held to the solver's limits and to the intake's rules before it reaches the heir
// slots; the refusal names the file, the record and what is wrong with it.
TEST_F(StoredCases, BadRecordsAreRefusedByName) {
  struct Case {
    const char* record;
    const char* reason;  // part of the message
  };
  const Case bad[] = {
      // Layout and limits; a number out of range however large, never wrapped.
      {"ت/ 1\r\n 3, 1, 1,م\r\nا, 1\r\nب,ابن, 13\r\n", "المذهب"},
      {"ت/ 1\r\n 1e30, 1, 1,م\r\nا, 1\r\nب,ابن, 13\r\n", "المذهب"},
      {"ت/ 1\r\n 2, 31, 0,ن\r\n", "عدد المتوفين"},
      {"ت/ 1\r\n 2, 1e30, 4,م\r\n", "عدد المتوفين"},
      {"ت/ 1\r\n 2, -1e30, 4,م\r\n", "عدد المتوفين"},
      {"ت/ 1\r\n 2, 1, 1e19,م\r\nا, 1\r\nب,ابن, 13\r\n", "عدد الورثة"},
      {"ت/ 1\r\n 2, 1, 201,م\r\n", "عدد الورثة"},
      {"ت/ 1\r\n 2, 2, 1,ن\r\nا, 1\r\nب,ابن, 13\r\nب, 0\r\n", "غير متتالية"},  // last slots going back
      {"ت/ 1\r\n 2, 1, 1,م\r\nا, 1e30\r\nب,ابن, 13\r\n", "غير متتالية"},
      {"ت/ 1\r\n 2, 1, 2,م\r\nا, 1\r\nب,ابن, 13\r\n", "لا يساوي"},  // slot count not the last slot
      {"ت/ 1\r\n 2, 1, 1,م\r\nا, 1.5\r\nب,ابن, 13\r\n", "ليس عددا صحيحا"},
      {"ت/ 1\r\n 2, 1, 1,م\r\nا, 1\r\nب,ابن, 1e30\r\n", "رمز صنف"},
      {"ت/ 1\r\n 2, 1, 1,م\r\nا, 1\r\nب,ابن, 129\r\n", "رمز صنف"},
      // The relation and the class code agree, as the intake gives the code.
      {"ت/ 1\r\n 2, 1, 1,م\r\nا, 1\r\nب,جد, 3\r\n", "لا توافق رمز الصنف 3"},  // the intake stores 96
      {"ت/ 1\r\n 2, 1, 1,م\r\nا, 1\r\nب,ابن, 7\r\n", "لا توافق رمز الصنف 7"},
      {"ت/ 1\r\n 2, 1, 1,م\r\nا, 1\r\nب,*******, 53\r\n", "لا توافق"},
      {"ت/ 1\r\n 2, 1, 1,م\r\nا, 1\r\nب,*, 99\r\n", "لا توافق"},
      {"ت/ 1\r\n 2, 1, 1,م\r\nا, 1\r\nب,ابن , 13\r\n", "لا توافق"},  // a blank more
      // One father, mother, husband, grandfather of a generation; not both spouses; four wives.
      {"ت/ 1\r\n 2, 1, 3,م\r\nا, 3\r\nب,اب, 1\r\nج,اب, 1\r\nد,ام, 2\r\n", "الوارث ج (اب) مكرر"},
      {"ت/ 1\r\n 2, 1, 2,م\r\nا, 2\r\nب,ام, 2\r\nج,ام, 2\r\n", "مكرر"},
      {"ت/ 1\r\n 2, 1, 2,م\r\nا, 2\r\nب,زوج, 4\r\nج,زوج, 4\r\n", "مكرر"},
      {"ت/ 1\r\n 2, 1, 2,م\r\nا, 2\r\nب,جد, 96\r\nج,اب اب, 96\r\n", "الوارث ج (اب اب) مكرر"},
      {"ت/ 1\r\n 2, 1, 2,م\r\nا, 2\r\nب,ابن, 13\r\nب,ابن, 13\r\n", "مكرر"},
      {"ت/ 1\r\n 2, 1, 2,م\r\nا, 2\r\nب,زوجة, 5\r\nج,زوج, 4\r\n", "الزوج والزوجة"},
      {"ت/ 1\r\n 2, 1, 2,م\r\nا, 2\r\nب,زوج, 4\r\nج,زوجة, 5\r\n", "الزوج والزوجة"},
      {"ت/ 1\r\n 2, 1, 5,م\r\nا, 5\r\nب,زوجة, 5\r\nج,زوجة, 5\r\nد,زوجة, 5\r\nه,زوجة, 5\r\nو,زوجة, 5\r\n", "أربع زوجات"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.record);
    write("STORG", std::string("ت/ 9\r\n 2, 1, 1,م\r\nس, 1\r\nص,ابن, 13\r\n") + c.record);
    try {
      readStoredCases(dir_ / "STORG");
      ADD_FAILURE() << "read";
    } catch (const StoredCaseError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("STORG"), std::string::npos) << what;
      EXPECT_NE(what.find("السجل ت/ 1 :"), std::string::npos) << what;  // the record, not the one before it
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    }
  }
  write("STORG", "ت/ 1\r\n 2, 1, 2,م\r\nا, 2\r\nب,ابن, 13\r\n");  // cut short
  EXPECT_THROW(readStoredCases(dir_ / "STORG"), DataFileError);
}

// What the intake takes, a record may hold: the rules are the intake's, no stricter.
TEST_F(StoredCases, RecordsWithinTheIntakesRulesAreRead) {
  const char* good[] = {
      "ت/ 1\r\n 2, 1, 2,م\r\nا, 2\r\nب,جد, 96\r\nج,اب اب اب, 97\r\n",  // grandfathers of two generations
      "ت/ 1\r\n 2, 1, 4,م\r\nا, 4\r\nب,زوجة, 5\r\nج,زوجة, 5\r\nد,زوجة, 5\r\nه,زوجة, 5\r\n",  // four wives
      "ت/ 1\r\n 2, 1, 2,م\r\nا, 2\r\nب,زوج, 4\r\nب,ابن عم, 33\r\n",                          // one person, two classes
      "ت/ 1\r\n 2, 1, 3,م\r\nا, 3\r\nب,ابن, 13\r\nج,ابن, 13\r\nد,اخ لام, 12\r\n",
      // Each deceased has his own father and spouse.
      "ت/ 1\r\n 2, 2, 4,ن\r\nا, 2\r\nب,اب, 1\r\nج,زوجة, 5\r\nج, 4\r\nد,اب, 1\r\nه,زوج, 4\r\n",
      // A deceased whose last slot is the one before: no heir lines of his own.
      "ت/ 1\r\n 2, 2, 1,ن\r\nا, 1\r\nب,ابن, 13\r\nب, 1\r\n",
  };
  for (const char* record : good) {
    write("STORG", record);
    std::vector<StoredCase> cases;
    EXPECT_NO_THROW(cases = readStoredCases(dir_ / "STORG")) << record;
    EXPECT_EQ(cases.size(), 1u) << record;
  }
}

// A record the intake would refuse (two fathers) used to reach the solver and give 7 and 7 of a
// base of 12 beside the mother's 4; now it is refused by name, by the checker and by the self-test.
TEST_F(StoredCases, ARecordTheIntakeWouldRefuseNeverReachesTheSolver) {
  write("STORG", "ت/ 1\r\n 2, 1, 3,م\r\nا, 3\r\nب,اب, 1\r\nج,اب, 1\r\nد,ام, 2\r\n");
  write("STOR", "ت/ 1, 7, 7, 4\r\n");
  for (const char* mode : {"", "--as-run "}) {
    auto [code, output] = check(std::string(mode) + dir_.string());
    EXPECT_EQ(code, 2) << mode;
    EXPECT_EQ(output, "ملف المسائل STORG ، السجل ت/ 1 : الوارث ج (اب) مكرر\n") << mode;
  }
  SolverState s;
  Console console;
  const SelfTestOutcome outcome = runSelfTest(s, dir_, console);
  EXPECT_FALSE(outcome.passed);
  EXPECT_EQ(outcome.message, std::string(kSelfTestFailed) + "\nملف المسائل STORG ، السجل ت/ 1 : الوارث ج (اب) مكرر");
}

TEST_F(StoredCases, SelfTestPassesOnTheShippedCasesAndFailsOnOneChangedShare) {
  SolverState s;
  Console console;
  SelfTestOutcome outcome = runSelfTest(s, dir_, console);
  EXPECT_TRUE(outcome.passed) << outcome.message;
  EXPECT_EQ(console.lineCount(), 1u);  // cleared at the end
  EXPECT_FALSE(s.SELF_TEST_PENDING);

  std::string stor = read("STOR");
  const std::size_t lastComma = stor.rfind(", ");
  write("STOR", stor.substr(0, lastComma) + ", 99\r\n");
  outcome = runSelfTest(s, dir_, console);
  EXPECT_FALSE(outcome.passed);
  EXPECT_EQ(outcome.message, kSelfTestFailed);
  EXPECT_GT(console.lineCount(), 1u);  // the cases were printed before the failure
}

TEST(StoredDifferences, AShareThatDiffersComesFirstThenTheTotalAgainstTheBase) {
  // Solved: 6, 4, 3 of 13 (an increased base).
  SolverState s;
  s.WARITH_COUNT = 3;
  s.WARITH_SHARES[1] = 6;
  s.WARITH_SHARES[2] = 4;
  s.WARITH_SHARES[3] = 3;
  s.TASHEEH = 13;
  struct Case {
    std::vector<double> expected;
    std::optional<StoredDifference> difference;
  };
  const Case cases[] = {
      {{6, 4, 3}, std::nullopt},
      {{6, 5, 3}, StoredDifference{2, 4, 5}},
      {{7, 4, 3}, StoredDifference{1, 6, 7}},  // the first slot that differs, though the total is off too
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::optional<StoredDifference> got = compareExpectedShares(s, ExpectedShares{"ت/ 1", c.expected});
    ASSERT_EQ(got.has_value(), c.difference.has_value()) << "case " << i;
    if (!got) continue;
    EXPECT_EQ(got->slot, c.difference->slot) << "case " << i;
    EXPECT_EQ(got->got, c.difference->got) << "case " << i;
    EXPECT_EQ(got->expected, c.difference->expected) << "case " << i;
  }
  // The same shares over a base of 15 (or of 11) do not divide it: the record is refused all the same.
  for (const double base : {15.0, 11.0}) {
    s.TASHEEH = base;
    const std::optional<StoredDifference> got = compareExpectedShares(s, ExpectedShares{"ت/ 1", {6, 4, 3}});
    ASSERT_TRUE(got.has_value()) << base;
    EXPECT_EQ(got->slot, 0u);
    EXPECT_EQ(got->got, base);
    EXPECT_EQ(got->expected, 13);
  }
}

TEST_F(StoredCases, SelfTestOfMissingOrShortFilesFailsWithAMessage) {
  for (const char* missing : {"STORG", "STOR", "AV"}) {
    SetUp();
    fs::remove(dir_ / missing);
    SolverState s;
    Console console;
    SelfTestOutcome outcome = runSelfTest(s, dir_, console);
    EXPECT_FALSE(outcome.passed) << missing;
    EXPECT_NE(outcome.message.find(missing), std::string::npos) << outcome.message;
  }
  SetUp();
  write("STOR", "ت/ 1, 10, 5\r\n");
  SolverState s;
  Console console;
  EXPECT_FALSE(runSelfTest(s, dir_, console).passed);
  // An empty STORG passes at once.
  write("STORG", "");
  EXPECT_TRUE(runSelfTest(s, dir_, console).passed);
}

TEST_F(StoredCases, SelfTestSolvingLeavesOutTheGrandfathersRest) {
  // Hanafi: grandfather and two full sisters: 5 (1, 2, 2) in the self-test, 3 (1, 1, 1) as a run solves it.
  write("STORG", "ت/ 1\r\n 2, 1, 3,م\r\nا, 3\r\nب,جد, 96\r\nج,اخت, 10\r\nد,اخت, 10\r\n");
  write("STOR", "ت/ 1, 1, 2, 2\r\n");
  SolverState s;
  Console console;
  EXPECT_TRUE(runSelfTest(s, dir_, console).passed);
  auto [code, output] = check("--as-run " + dir_.string());
  EXPECT_EQ(code, 1);
  EXPECT_NE(output.find("ت/ 1 slot 2: got 1 expected 2"), std::string::npos) << output;
}

TEST_F(StoredCases, CheckerAgreesOnTheShippedCasesAndOnTheSamplePair) {
  for (const char* mode : {"", "--as-run "}) {
    auto [code, output] = check(std::string(mode) + dir_.string());
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("87 passed, 0 failed"), std::string::npos) << output;
  }
  write("STORG", kSample);
  write("STOR", "ت/ 1, 3, 4, 17\r\n");
  auto [code, output] = check(dir_.string());
  EXPECT_EQ(code, 0);
  EXPECT_EQ(output, "ت/ 1 ok\n1 passed, 0 failed\n");

  write("STOR", "ت/ 1, 3, 5, 17\r\n");
  std::tie(code, output) = check(dir_.string());
  EXPECT_EQ(code, 1);
  EXPECT_EQ(output, "ت/ 1 slot 2: got 4 expected 5\n0 passed, 1 failed\n");

  write("STOR", "ت/ 2, 3, 4, 17\r\n");  // the codes fall out of step
  EXPECT_EQ(check(dir_.string()).first, 2);
  write("STOR", "ت/ 1, 3, x, 17\r\n");
  EXPECT_EQ(check(dir_.string()).first, 2);
  EXPECT_EQ(check("").first, 2);
  fs::remove(dir_ / "AF");
  EXPECT_EQ(check(dir_.string()).first, 2);
}

// The checker reads a few records ahead of the one it solves. Its lines still follow the records in
// their order past the records read ahead, and a record that cannot be read is reported once every
// record before it is checked, with nothing after it.
TEST_F(StoredCases, CheckerReportsTheRecordsInTheirOrderPastTheOnesItReadsAhead) {
  const char* heirs = " 2, 1, 3,م\r\nاحمد, 3\r\nفاطمة,زوجة, 5\r\nزينب,ام, 2\r\nعلي,ابن, 13\r\n";
  const char* twoFathers = " 2, 1, 3,م\r\nا, 3\r\nب,اب, 1\r\nج,اب, 1\r\nد,ام, 2\r\n";
  auto caseSet = [&](int cases, int unreadable) {
    std::string storg;
    std::string stor;
    std::string lines;
    for (int n = 1; n <= cases; ++n) {
      const std::string key = "ت/ " + std::to_string(n);
      const bool wrong = n % 35 == 5;  // records 5 and 40 expect a share the solve does not give
      storg += key + "\r\n" + (n == unreadable ? twoFathers : heirs);
      stor += key + (wrong ? ", 3, 5, 17\r\n" : ", 3, 4, 17\r\n");
      if (n < unreadable) lines += key + (wrong ? " slot 2: got 4 expected 5\n" : " ok\n");
    }
    write("STORG", storg);
    write("STOR", stor);
    return lines;
  };

  std::string lines = caseSet(70, 71);
  auto [code, output] = check(dir_.string());
  EXPECT_EQ(code, 1);
  EXPECT_EQ(output, lines + "68 passed, 2 failed\n");

  lines = caseSet(70, 50);
  std::tie(code, output) = check(dir_.string());
  EXPECT_EQ(code, 2);
  ASSERT_EQ(output.substr(0, lines.size()), lines);
  const std::string rest = output.substr(lines.size());
  EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 1) << rest;
  EXPECT_NE(rest.find("السجل ت/ 50 : الوارث ج (اب) مكرر"), std::string::npos) << rest;
}
