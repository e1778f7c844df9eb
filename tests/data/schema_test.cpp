#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/database.hpp"
#include "data/program_files.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal::data;
namespace fs = std::filesystem;

namespace {

using Fields = std::vector<std::string>;

// The fields, in stored order, that the windows and the solver rely on (an "insert ... select *"
// copies by position, so the order is part of the contract).
const std::map<std::string, Fields>& expectedCaseTables() {
  static const std::map<std::string, Fields> tables = {
      {"CASE_TYPE", {"case_type"}},
      {"RLAS_TABLE", {"RLAS_TABLE"}},
      {"TYPS_TABLE", {"TYPS_TABLE"}},
      {"CHECK_FILE", {"CHECK_FILE"}},
      {"LOAD_Dovrel_show_FORM", {"LOAD_Dovrel_show_FORM"}},
      {"ENABLED_CHECK", {"ENABLED_CHECK"}},
      {"REPORT_DESTRIBUTER", {"REPORT_DESTRIBUTER"}},
      {"tarika_amount", {"tarika_amount"}},
      {"currency_name", {"currency_name"}},
      {"DATA_ENTRY_NAME", {"DATA_ENTRY_NAME"}},
      {"ADRESS_ENTRY_NAME", {"ADRESS_ENTRY_NAME"}},
      {"DATA_ENTRY_NAME_REPORT", {"DATA_ENTRY_NAME"}},
      {"ADRESS_ENTRY_NAME_REPORT", {"ADRESS_ENTRY_NAME"}},
      {"RELATIONS", {"relations", "au"}},
      {"WARITH",
       {"ar", "warith_relation", "warith_name", "deth_name", "case_name", "DATA_ENTRY_NAME", "ADRESS_ENTRY_NAME",
        "case_no", "no_check", "case_level"}},
      {"PRACTIC_SINGLE",
       {"ar", "warith_relation", "warith_name", "deth_name", "case_name", "DATA_ENTRY_NAME", "ADRESS_ENTRY_NAME",
        "case_no", "no_check", "case_level"}},
      {"WARITH_GENERAL",
       {"case_no", "deth_name", "case_name", "warith_relation", "warith_name", "ar", "DATA_ENTRY_NAME",
        "ADRESS_ENTRY_NAME", "no_check"}},
      {"STORDE_STANDERD", {"storde_case_no", "storde_case_name"}},
      {"STORDE_STANDERD_FROM_TO", {"storde_case_no", "storde_case_name"}},
      {"STORDE_STANDERD_TEMP", {"storde_case_no", "storde_case_name"}},
      {"PRINT_TEXT", {"ser", "deth_name", "unit", "case_ser", "print_text", "kinds", "share"}},
      {"PRINT_TEXT_LAYOUT", {"ser", "deth_name", "unit", "case_ser", "PRINT_TEXT", "kinds", "share"}},
      {"PRINT_TITLE", {"Title", "serial_project"}},
      {"PRINT_TEXT2", {"serial_deth", "name_deth", "and_text"}},
      {"PRINT_TEXT2_CHILED", {"serial_deth", "serial_deth_chiled", "name_deth_chiled", "Relation", "share"}},
      {"NOTS_CHILED", {"serial_deth", "serial_not_chiled", "name_not_chiled"}},
      {"TAWHEED", {"name_deth"}},
      {"TAWHEED_CHILED", {"serial_deth_chiled", "name_deth_chiled", "share", "max_tareka_ammount", "currency_type"}},
      {"MUNASKA_TEMP",
       {"case_no", "warith_relation", "warith_name", "deth_name", "deth_status", "arrange", "ar", "DATA_ENTRY_NAME",
        "ADRESS_ENTRY_NAME"}},
      {"DETH",
       {"deth_name", "arrange", "deth_status", "case_name", "DATA_ENTRY_NAME", "ADRESS_ENTRY_NAME", "arrange_general"}},
      {"WARITH_DUBLE", {"WARITH_name", "arrange", "WARITH_relation", "arrange_general", "ar"}},
      {"DETH_GENERAL", {"case_no", "case_name", "deth_name", "arrange", "DATA_ENTRY_NAME", "ADRESS_ENTRY_NAME"}},
      {"WARITH_DUBLE_GENERAL", {"warith_name", "warith_relation", "case_no", "arrange", "ar"}},
      {"CHECK_DETH", {"deth_name"}},
      {"CHECK_NAME", {"warith_name"}},
      {"WARITH_GENERAL_TEST",
       {"case_no", "case_name", "deth_name", "warith_relation", "warith_name", "ar", "no_check", "case_level",
        "DATA_ENTRY_NAME", "ADRESS_ENTRY_NAME"}},
      {"TEST_CASE_NO_WAJBA", {"case_no"}},
      {"TEST_CASE_NO_WAJBA_MAIN", {"case_no"}},
      {"PRACTIC_SINGLE_TEMP", {"case_no"}},
      {"Q_TIMES", {"Q_TIMES"}},
      {"OPTION_LEVEL_NO", {"OPTION_LEVEL_NO"}},
      {"WAREETH_TYPES_IN_CASE", {"warith_relation", "case_no"}},
      {"QUESTUNS", {"q_no", "questun", "unser", "arr"}},
      {"QUESTUNS_TEMP", {"questun", "unser", "arr", "user_unser"}},
      {"case_no", {"case_no", "case"}},
  };
  return tables;
}

class Schema : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_schema_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

}  // namespace

TEST_F(Schema, EveryTableExistsWithItsFieldsInOrder) {
  Database db = tarnafal::test_support::freshCaseDatabase(dir_ / "case.mdb");
  for (const auto& [table, fields] : expectedCaseTables()) {
    EXPECT_EQ(db.columns(table), fields) << table;
  }
}

TEST_F(Schema, ReportDatabaseHoldsTheSixCopiedTablesAndReportName) {
  Database db = tarnafal::test_support::freshCaseDatabase(dir_ / "case.mdb");
  { tarnafal::test_support::freshReportDatabase(dir_ / "report.mdb"); }
  Database::ReportAttachment report(db, dir_ / "report.mdb");
  for (const char* table :
       {"PRINT_TEXT2", "PRINT_TEXT2_CHILED", "PRINT_TITLE", "TAWHEED", "TAWHEED_CHILED", "NOTS_CHILED"}) {
    EXPECT_EQ(db.columns(table, "report"), db.columns(table, "main")) << table;
    // The hand-over copies every row by position.
    EXPECT_NO_THROW(db.exec(std::string("INSERT INTO report.") + table + " SELECT * FROM main." + table)) << table;
  }
  EXPECT_EQ(db.columns("REPORT_NAME", "report"), Fields{"REPORT_NAME"});
  EXPECT_FALSE(db.hasTable("PRINT_TEXT", "report"));
}

TEST_F(Schema, SeedHoldsTheRelationNamesAndCurrencies) {
  Database db = tarnafal::test_support::freshCaseDatabase(dir_ / "case.mdb");
  auto rows = db.query("SELECT relations FROM RELATIONS ORDER BY au");
  std::vector<std::string> names;
  for (const Row& r : rows) names.push_back(r.text("relations"));
  // Principal heirs lead the list; placeholders, the delete marker and the treasury are absent.
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(names[0], "اب");
  EXPECT_EQ(names[1], "ام");
  for (const char* present :
       {"جد", "زوجة", "بنت ابن", "اخ لام", "المعتق", "اب اب ام", "ابن خالة", "بنت خالة لام", "خالة اب لام"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), present), 1) << present;
  }
  for (const char* absent : {"*******", "*", "بيت المال", "الخزينة العامة", "معتق"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
  }
  EXPECT_EQ(names.size(), 115u);  // codes 1..127 less ten placeholders, class 6 and the delete marker
  EXPECT_EQ(asText(db.scalar("SELECT currency_name FROM currency_name ORDER BY rowid")), "دينار");
  // The catalogue offers every model case of STORG, and 999 for all of them in turn.
  std::string storg = tarnafal::test_support::readTextFile(fs::path(TARNAFAL_ASSETS_DIR) / "STORG");
  std::size_t keys = 0;
  for (std::size_t at = storg.find("ت/ "); at != std::string::npos; at = storg.find("ت/ ", at + 1)) ++keys;
  EXPECT_GE(keys, 80u);
  EXPECT_EQ(asNumber(db.scalar("SELECT count(*) FROM STORDE_STANDERD WHERE storde_case_no <> 999")), keys);
  EXPECT_EQ(asText(db.scalar("SELECT storde_case_name FROM STORDE_STANDERD WHERE storde_case_no = 999")),
            "جميع المسائل النموذجية");
  // Pick lists refuse a second copy of a name, so "insert or ignore" keeps each once.
  db.exec("INSERT OR IGNORE INTO currency_name VALUES (?)", {std::string("دينار")});
  EXPECT_EQ(asNumber(db.scalar("SELECT count(*) FROM currency_name WHERE currency_name = ?", {std::string("دينار")})),
            1);
}

TEST(ProgramFolder, CaseDatabaseIsEncryptedAndOpensWithTheFoldersOwnSettings) {
  fs::path dir = TARNAFAL_PROGRAM_DIR;
  EXPECT_EQ(fs::status(dir / kSettingsFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  std::ifstream in(dir / kCaseDatabaseFile, std::ios::binary);
  ASSERT_TRUE(in) << "the build did not make the case database";
  std::string head(15, '\0');
  in.read(head.data(), 15);
  EXPECT_NE(head, "SQLite format 3");
  Database db = openCaseDatabase(dir);
  EXPECT_TRUE(db.hasTable("WARITH"));
  EXPECT_THROW(Database::open(dir / kCaseDatabaseFile, ""), DatabaseError);
  EXPECT_TRUE(Database::open(dir / kReportDatabaseFile, "").hasTable("REPORT_NAME"));
}
