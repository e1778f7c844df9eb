// The training banks are filled from their files only when their tables are empty, in one
// transaction, with the file's columns checked against the table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/program_files.hpp"
#include "data/training_banks.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using namespace tarnafal::data;
namespace fs = std::filesystem;

namespace {

class TrainingBanks : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_banks_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A database as a version without the banks made it: the schema script alone.
    db_.emplace(Database::create(dir_ / "case.mdb", "pw",
                                 test_support::readTextFile(fs::path(TARNAFAL_ASSETS_DIR) / kCaseSchemaFile)));
  }
  void TearDown() override {
    db_.reset();
    fs::remove_all(dir_);
  }
  void write(const char* file, const std::string& text) { std::ofstream(dir_ / file, std::ios::binary) << text; }
  std::int64_t count(const char* table) {
    return static_cast<std::int64_t>(asNumber(db_->scalar(std::string("SELECT count(*) FROM ") + table)));
  }

  fs::path dir_;
  std::optional<Database> db_;
};

TEST_F(TrainingBanks, EmptyTablesAreFilledOnceWithNullsForEmptyFields) {
  write(kProblemBankFile,
        "case_no\tcase_name\tdeth_name\twarith_relation\twarith_name\tar\tcase_level\n"
        "# a comment line\n"
        "1\tزوج وابن\tسعاد\tزوج\tخالد\t1\t1\r\n"
        "\n"
        "1\tزوج وابن\tسعاد\tابن\tمحمد's\t2\t\n");
  write(kQuestionBankFile, "q_no\tquestun\tunser\tarr\n7\tبنت\tالنصف\t1\n");

  EXPECT_EQ(seedTrainingBanks(*db_, dir_), 3);
  EXPECT_EQ(count("WARITH_GENERAL_TEST"), 2);
  EXPECT_EQ(count("QUESTUNS"), 1);
  auto second = db_->first("SELECT warith_name, case_level, no_check, ar FROM WARITH_GENERAL_TEST WHERE ar = 2");
  ASSERT_TRUE(second);
  EXPECT_EQ(asText(second->at(0)), "محمد's");
  EXPECT_TRUE(isNull(second->at(1)));
  EXPECT_TRUE(isNull(second->at(2)));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(second->at(3)));  // numbers stored as numbers

  // A table that has rows is never written again, even when its file changed.
  write(kQuestionBankFile, "q_no\tquestun\tunser\tarr\n8\tام\tالسدس\t1\n");
  EXPECT_EQ(seedTrainingBanks(*db_, dir_), 0);
  EXPECT_EQ(count("QUESTUNS"), 1);
}

TEST_F(TrainingBanks, MissingFileLeavesTheBankEmpty) {
  EXPECT_EQ(seedTrainingBanks(*db_, dir_), 0);
  EXPECT_EQ(count("WARITH_GENERAL_TEST"), 0);
}

TEST_F(TrainingBanks, BadFileIsRefusedAndNothingIsWritten) {
  const struct {
    const char* problems;
    const char* why;
  } cases[] = {
      {"case_no\twarith_name; DROP TABLE WARITH\n1\tخالد\n", "a column the table lacks"},
      {"case_no\twarith_name\n1\tخالد\textra\n", "more fields than columns"},
      // Whole-number fields take what a typed answer takes: at most fifteen western digits.
      {"case_no\tno_check\n1\t9223372036854775807\n", "an answer beyond the range of whole numbers"},
      {"case_no\tno_check\n1\t1000000000000000\n", "an answer of sixteen digits"},
      {"case_no\tno_check\n1\t1e300\n", "an answer written with an exponent"},
      {"case_no\tno_check\n1\t-1\n", "a negative answer"},
      {"case_no\tno_check\n1\t2.5\n", "a fraction"},
      {"case_no\tno_check\n1e300\t3\n", "a problem number written with an exponent"},
      {"case_no\tar\n1\t9223372036854775808\n", "a place beyond the range"},
  };
  for (const auto& c : cases) {
    write(kQuestionBankFile, "q_no\tquestun\tunser\tarr\n7\tبنت\tالنصف\t1\n");
    write(kProblemBankFile, c.problems);
    EXPECT_THROW(seedTrainingBanks(*db_, dir_), DatabaseError) << c.why;
    EXPECT_EQ(count("QUESTUNS"), 0) << c.why;  // the good bank was not half written either
    EXPECT_EQ(count("WARITH_GENERAL_TEST"), 0) << c.why;
    EXPECT_TRUE(db_->hasTable("WARITH")) << c.why;
  }
  // The largest answer that may be typed is taken.
  write(kProblemBankFile, "case_no\tno_check\n1\t999999999999999\n");
  EXPECT_EQ(seedTrainingBanks(*db_, dir_), 2);
  EXPECT_EQ(asText(db_->scalar("SELECT no_check FROM WARITH_GENERAL_TEST")), "999999999999999");
}

}  // namespace
