#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/program_files.hpp"
#include "data/report_tables.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using namespace tarnafal::data;
namespace fs = std::filesystem;

TEST(ReportTables, RowsKeepTheirTypesAndOrderAndCommitTogether) {
  fs::path file = fs::temp_directory_path() / ("tarnafal_reports_" + std::to_string(::getpid()) + ".mdb");
  Database db = tarnafal::test_support::freshCaseDatabase(file);
  db.exec("INSERT INTO PRINT_TEXT (print_text) VALUES ('old')");
  {
    DatabaseReportWriter writer(db);
    EXPECT_FALSE(writer.takePrintTextRewritten());
    writer.emptyAll();
    EXPECT_TRUE(writer.takePrintTextRewritten());  // once after PRINT_TEXT was emptied
    EXPECT_FALSE(writer.takePrintTextRewritten());
    writer.addRow("PRINT_TEXT", {{"kinds", std::string("( عــن )")}, {"share", numberText(125.0)}});
    writer.addRow("PRINT_TEXT", {{"share", numberText(100.0 / 3 * 1000 / 1000)}, {"unit", std::string()}});
    writer.addRow("PRINT_TEXT2", {{"serial_deth", std::int64_t{1}}, {"name_deth", std::string("زيد")}});
    writer.addRow("TAWHEED_CHILED", {{"share", 16.666}});
    writer.setAll("TAWHEED_CHILED", "max_tareka_ammount", std::string("1000"));
    writer.commit();
  }
  auto rows = db.query("SELECT * FROM PRINT_TEXT ORDER BY rowid");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text("share"), "125");
  EXPECT_TRUE(isNull(rows[0]["ser"]));    // a field no row sets stays NULL
  EXPECT_FALSE(isNull(rows[1]["unit"]));  // an empty unit is empty text
  EXPECT_EQ(rows[1].text("share"), "33.3333333333333");
  EXPECT_EQ(db.query("SELECT * FROM PRINT_TEXT2 WHERE serial_deth = 1").size(), 1u);
  EXPECT_EQ(db.first("SELECT * FROM TAWHEED_CHILED")->text("max_tareka_ammount"), "1000");
  EXPECT_DOUBLE_EQ(db.first("SELECT * FROM TAWHEED_CHILED")->number("share"), 16.666);

  // Rows of a solve that never committed are dropped.
  {
    DatabaseReportWriter writer(db);
    writer.emptyAll();
  }
  EXPECT_EQ(db.query("SELECT * FROM PRINT_TEXT").size(), 2u);
  EXPECT_THROW(DatabaseReportWriter(db).addRow("PRINT_TEXT; DROP TABLE WARITH", {}), DatabaseError);
  fs::remove(file);
}
