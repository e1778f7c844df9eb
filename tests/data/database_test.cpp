#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "data/database.hpp"
#include "data/program_files.hpp"

using namespace tarnafal::data;
namespace fs = std::filesystem;

namespace {

class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() / ("tarnafal_db_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string firstBytes(const fs::path& file, std::size_t n) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

const char* kSmallSchema =
    "CREATE TABLE WARITH (ar INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, relation TEXT);"
    "CREATE TABLE CHECK_FILE (x TEXT);";

}  // namespace

TEST(Database, EncryptedFileOpensOnlyWithItsPassword) {
  TempDir dir;
  fs::path file = dir.path() / "case.mdb";
  { Database::create(file, "lornsep", kSmallSchema); }
  EXPECT_NE(firstBytes(file, 16).substr(0, 15), "SQLite format 3");

  Database ok = Database::open(file, "lornsep");
  EXPECT_TRUE(ok.hasTable("WARITH"));

  for (const char* wrong : {"lornsex", "", "LORNSEP"}) {
    try {
      Database::open(file, wrong);
      FAIL() << "opened with password [" << wrong << "]";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.kind(), DatabaseError::Kind::WrongPassword) << wrong;
      EXPECT_FALSE(e.userMessage().empty());
    }
  }
}

TEST(Database, MissingFileIsAClearErrorAndIsNotCreated) {
  TempDir dir;
  fs::path file = dir.path() / "absent.mdb";
  try {
    Database::open(file, "lornsep");
    FAIL() << "a missing database was opened";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Missing);
    EXPECT_NE(e.userMessage().find("absent.mdb"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(file));
}

TEST(Database, CreateNeverOverwritesAnExistingFile) {
  TempDir dir;
  fs::path file = dir.path() / "case.mdb";
  {
    Database db = Database::create(file, "pw", kSmallSchema);
    db.exec("INSERT INTO WARITH (name, relation) VALUES (?, ?)", {std::string("زيد"), std::string("ابن")});
  }
  EXPECT_THROW(Database::create(file, "pw", kSmallSchema), DatabaseError);
  Database db = Database::open(file, "pw");
  EXPECT_EQ(db.query("SELECT * FROM WARITH").size(), 1u);
}

TEST(Database, BoundParametersStoreTextUnchanged) {
  TempDir dir;
  Database db = Database::create(dir.path() / "case.mdb", "pw", kSmallSchema);
  const std::string tricky = "عبد الله' ); DELETE FROM WARITH; --";
  db.exec("INSERT INTO WARITH (name, relation) VALUES (?, ?)", {tricky, std::string(" اب ")});
  db.exec("INSERT INTO WARITH (name, relation) VALUES (?, ?)", {std::string("O'Brien"), std::monostate{}});
  auto rows = db.query("SELECT * FROM WARITH ORDER BY ar");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text("name"), tricky);
  EXPECT_EQ(rows[0].text("RELATION"), " اب ");  // blanks kept; field names in either case
  EXPECT_EQ(rows[1].text("name"), "O'Brien");
  EXPECT_TRUE(isNull(rows[1]["relation"]));     // NULL stays distinct from empty text
  EXPECT_EQ(asNumber(rows[1]["ar"]), 2);
  EXPECT_EQ(db.query("SELECT * FROM WARITH WHERE name = ?", {std::string("O'Brien")}).size(), 1u);
}

TEST(Database, TransactionsCommitOrRollBack) {
  TempDir dir;
  Database db = Database::create(dir.path() / "case.mdb", "pw", kSmallSchema);
  {
    Database::Transaction tx(db);
    db.exec("INSERT INTO CHECK_FILE VALUES ('a')");
  }  // left without commit
  EXPECT_TRUE(db.query("SELECT * FROM CHECK_FILE").empty());
  {
    Database::Transaction tx(db);
    db.exec("INSERT INTO CHECK_FILE VALUES ('b')");
    tx.commit();
  }
  EXPECT_EQ(asText(db.scalar("SELECT x FROM CHECK_FILE")), "b");
  EXPECT_FALSE(db.first("SELECT * FROM CHECK_FILE WHERE x = 'zz'").has_value());
  EXPECT_THROW(db.exec("INSERT INTO NO_SUCH_TABLE VALUES (1)"), DatabaseError);
}

TEST(Database, ReportDatabaseIsAttachedPlainAndDetachedAfterwards) {
  TempDir dir;
  Database db = Database::create(dir.path() / "case.mdb", "pw", "CREATE TABLE PRINT_TITLE (Title TEXT, serial_project TEXT);");
  { Database::create(dir.path() / "report.mdb", "", "CREATE TABLE PRINT_TITLE (Title TEXT, serial_project TEXT);"); }
  db.exec("INSERT INTO PRINT_TITLE VALUES (?, ?)", {std::string(" وفق المذهب الحنفي   "), std::string("7")});
  {
    Database::ReportAttachment report(db, dir.path() / "report.mdb");
    Database::Transaction tx(db);
    db.exec("DELETE FROM report.PRINT_TITLE");
    db.exec("INSERT INTO report.PRINT_TITLE SELECT * FROM main.PRINT_TITLE");
    tx.commit();
  }
  EXPECT_THROW(db.query("SELECT * FROM report.PRINT_TITLE"), DatabaseError);  // detached
  EXPECT_EQ(firstBytes(dir.path() / "report.mdb", 15), "SQLite format 3");
  Database report = Database::open(dir.path() / "report.mdb", "");
  auto rows = report.query("SELECT * FROM PRINT_TITLE");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("Title"), " وفق المذهب الحنفي   ");
  EXPECT_THROW(Database::ReportAttachment(db, dir.path() / "absent.mdb"), DatabaseError);
}

TEST(Database, LockedDatabaseIsReportedNotHung) {
  TempDir dir;
  fs::path file = dir.path() / "case.mdb";
  Database first = Database::create(file, "pw", kSmallSchema);
  Database second = Database::open(file, "pw");
  Database::Transaction hold(first);
  first.exec("INSERT INTO CHECK_FILE VALUES ('held')");
  try {
    second.exec("INSERT INTO CHECK_FILE VALUES ('other')");
    FAIL() << "wrote while another connection held the write lock";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Locked);
  }
}

TEST(ProgramFiles, CreatesMissingDatabasesWithTheSettingsPassword) {
  TempDir dir;
  fs::path assets = dir.path() / "assets";
  fs::create_directories(assets);
  std::ofstream(assets / "schema.sql") << kSmallSchema;
  std::ofstream(assets / "report_schema.sql") << "CREATE TABLE REPORT_NAME (x TEXT);";
  std::ofstream(dir.path() / "settings.ini") << "[database]\npassword=s3cret\n";

  EXPECT_EQ(createMissingDatabases(dir.path(), assets), 2);
  EXPECT_EQ(createMissingDatabases(dir.path(), assets), 0);  // kept when present
  Database db = openCaseDatabase(dir.path());
  EXPECT_TRUE(db.hasTable("WARITH"));
  EXPECT_THROW(Database::open(dir.path() / kCaseDatabaseFile, "lornsep"), DatabaseError);
  EXPECT_TRUE(Database::open(dir.path() / kReportDatabaseFile, "").hasTable("REPORT_NAME"));
}
