#include <grp.h>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "data/archive_schema.hpp"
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

// The user the tests drop to where they run as root: nobody.
constexpr uid_t kPlainUser = 65534;

const char* kSmallSchema =
    "CREATE TABLE WARITH (ar INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, relation TEXT);"
    "CREATE TABLE CHECK_FILE (x TEXT);";

}  // namespace

TEST(Database, EncryptedFileOpensOnlyWithItsPassword) {
  TempDir dir;
  fs::path file = dir.path() / "case.mdb";
  { Database::create(file, "tamra", kSmallSchema); }
  EXPECT_NE(firstBytes(file, 16).substr(0, 15), "SQLite format 3");

  Database ok = Database::open(file, "tamra");
  EXPECT_TRUE(ok.hasTable("WARITH"));

  for (const char* wrong : {"tamrb", "TAMRA"}) {
    try {
      Database::open(file, wrong);
      FAIL() << "opened with password [" << wrong << "]";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.kind(), DatabaseError::Kind::WrongPassword) << wrong;
      EXPECT_NE(e.userMessage().find("case.mdb"), std::string::npos) << e.userMessage();
      EXPECT_EQ(e.userMessage().find(wrong), std::string::npos) << "the message shows the password";
    }
  }
  // Opened as a plain file (no password), the encrypted file is no database the program can read.
  try {
    Database::open(file, "");
    FAIL() << "opened without the password";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::NotOurDatabase);
  }
}

TEST(Database, MissingFileIsAClearErrorAndIsNotCreated) {
  TempDir dir;
  fs::path file = dir.path() / "absent.mdb";
  try {
    Database::open(file, "tamra");
    FAIL() << "a missing database was opened";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Missing);
    EXPECT_NE(e.userMessage().find("absent.mdb في المجلد " + tarnafal::shownPath(dir.path().string())),
              std::string::npos)
        << e.userMessage();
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

// The new file is made by the program itself, its owner's alone, before the engine opens it: where
// that cannot be done, nothing is made, and the message says why in Arabic. A name that leads
// elsewhere (a link to a file not there yet) is a file that is there: the engine would follow it
// and make the database at the other end.
TEST(Database, CreateMakesNothingWhereItCannotMakeTheFileItself) {
  TempDir dir;
  const fs::path absent = dir.path() / "no_such_folder";
  try {
    Database::create(absent / "case.mdb", "pw", kSmallSchema);
    FAIL() << "made in a folder that is not there";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Missing);
    EXPECT_EQ(e.userMessage(), "تعذر انشاء قاعدة البيانات case.mdb في المجلد " + tarnafal::shownPath(absent.string()) +
                                   ": المجلد غير موجود");
  }
  EXPECT_FALSE(fs::exists(absent));
  try {
    createMissingDatabases(absent, TARNAFAL_ASSETS_DIR);
    FAIL() << "settings made in a folder that is not there";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Settings);
    EXPECT_EQ(e.userMessage(), "تعذر انشاء ملف الاعدادات settings.ini في المجلد " +
                                   tarnafal::shownPath(absent.string()) + ": المجلد غير موجود");
  }

  const fs::path elsewhere = dir.path() / "elsewhere.mdb";
  fs::create_symlink(elsewhere, dir.path() / "case.mdb");
  try {
    Database::create(dir.path() / "case.mdb", "pw", kSmallSchema);
    FAIL() << "made through a link";
  } catch (const DatabaseError& e) {
    EXPECT_NE(e.userMessage().find("ولن يستبدل"), std::string::npos) << e.userMessage();
  }
  EXPECT_FALSE(fs::exists(elsewhere));
}

namespace {

// Runs `act` in a child process as a user other than root, where the tests run as root (whom no
// folder's permissions stop), and hands back what it wrote: the test can then meet a folder the
// program may not write in. Run as another user already, the child keeps that user.
std::string asPlainUser(const std::function<std::string()>& act) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string said;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kPlainUser) != 0 || ::setuid(kPlainUser) != 0)) {
      said = "still root";
    } else {
      said = act();
    }
    const ssize_t written = ::write(pipeEnds[1], said.data(), said.size());
    ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return said;
}

}  // namespace

// A program folder the user may not write in (made read-only, its files left writable): the engine
// cannot make the journal it writes beside the database, and says the file could not be opened. The
// file is there and untouched: the message names the folder and the reason, and never calls the
// database missing.
TEST(Database, AFolderThatMayNotBeWrittenIsToldAsSuch) {
  TempDir dir;
  const fs::path folder = dir.path() / "program";
  fs::create_directory(folder);
  const fs::path file = folder / "KOLVEN_TEST.mdb";
  { Database::create(file, "pw", kSmallSchema); }
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.c_str(), kPlainUser, kPlainUser), 0);
    ASSERT_EQ(::chown(file.c_str(), kPlainUser, kPlainUser), 0);
  }
  fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::function<void(Database&)> writes[] = {
      [](Database& db) { db.exec("INSERT INTO CHECK_FILE VALUES ('1')"); },
      [](Database& db) {
        Database::Transaction tx(db);
        db.exec("DELETE FROM CHECK_FILE");
        tx.commit();
      },
  };
  for (std::size_t i = 0; i < std::size(writes); ++i) {
    SCOPED_TRACE(i);
    const std::string said = asPlainUser([&]() -> std::string {
      try {
        Database db = Database::open(file, "pw");
        db.first("SELECT * FROM CHECK_FILE");
        writes[i](db);
      } catch (const DatabaseError& e) {
        return std::to_string(static_cast<int>(e.kind())) + "|" + e.userMessage();
      }
      return "written";
    });
    EXPECT_EQ(said.substr(0, said.find('|')), std::to_string(static_cast<int>(DatabaseError::Kind::ReadOnly))) << said;
    EXPECT_NE(said.find(" المجلد " + tarnafal::shownPath(folder.string())), std::string::npos) << said;
    EXPECT_NE(said.find("KOLVEN_TEST.mdb"), std::string::npos) << said;
    EXPECT_EQ(said.substr(said.size() - std::min(said.size(), reasonOfSystemError(EACCES).size())),
              reasonOfSystemError(EACCES))
        << said;
    EXPECT_EQ(said.find("لم يعثر"), std::string::npos) << said;
  }
  EXPECT_TRUE(fs::is_regular_file(file));
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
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
  EXPECT_TRUE(isNull(rows[1]["relation"]));  // NULL stays distinct from empty text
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
  Database db =
      Database::create(dir.path() / "case.mdb", "pw", "CREATE TABLE PRINT_TITLE (Title TEXT, serial_project TEXT);");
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
  const fs::path assets = TARNAFAL_ASSETS_DIR;
  std::ofstream(dir.path() / "settings.ini") << "[database]\npassword=s3cret\n";

  EXPECT_EQ(createMissingDatabases(dir.path(), assets), 2);
  EXPECT_EQ(createMissingDatabases(dir.path(), assets), 0);  // kept when present
  Database db = openCaseDatabase(dir.path());
  EXPECT_TRUE(db.hasTable("WARITH"));
  EXPECT_TRUE(db.hasTable(kStoredCaseListTable));  // made with the case database
  EXPECT_THROW(Database::open(dir.path() / kCaseDatabaseFile, "s3cre7"), DatabaseError);
  EXPECT_TRUE(Database::open(dir.path() / kReportDatabaseFile, "").hasTable("REPORT_NAME"));
}

// A program folder the build makes from nothing gets a settings.ini with a password of its own,
// drawn from the system's random source: a database copied out of one folder opens in no other
// copy of the program. What is there already is never touched: a settings.ini, and a case
// database, beside which no settings.ini is made (it opens with its own password alone).
TEST(ProgramFiles, AFolderWithoutSettingsGetsAPasswordOfItsOwn) {
  TempDir dir;
  const fs::path first = dir.path() / "first";
  const fs::path second = dir.path() / "second";
  std::vector<std::string> passwords;
  for (const fs::path& folder : {first, second}) {
    SCOPED_TRACE(folder.filename().string());
    fs::create_directories(folder);
    EXPECT_EQ(createMissingDatabases(folder, TARNAFAL_ASSETS_DIR), 2);
    EXPECT_EQ(fs::status(folder / kSettingsFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const std::string password = caseDatabasePassword(folder);
    EXPECT_EQ(password.size(), 64u);
    EXPECT_EQ(password.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(programSettings(folder).value("companion/program"), std::optional<std::string>(""));
    EXPECT_TRUE(openCaseDatabase(folder).hasTable("WARITH"));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{kCaseDatabaseFile, kReportDatabaseFile, kSettingsFile}));
    passwords.push_back(password);
  }
  EXPECT_NE(passwords[0], passwords[1]);
  fs::copy_file(first / kCaseDatabaseFile, second / kCaseDatabaseFile, fs::copy_options::overwrite_existing);
  try {
    openCaseDatabase(second);
    FAIL() << "a database copied from another folder opened";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::WrongPassword);
  }

  const std::string settings = firstBytes(first / kSettingsFile, 4096);
  EXPECT_FALSE(makeMissingSettings(first));
  EXPECT_EQ(createMissingDatabases(first, TARNAFAL_ASSETS_DIR), 0);
  EXPECT_EQ(firstBytes(first / kSettingsFile, 4096), settings);
  fs::remove(first / kSettingsFile);
  EXPECT_FALSE(makeMissingSettings(first));
  // The database that is there cannot be opened without its settings.ini: the build stops there.
  try {
    createMissingDatabases(first, TARNAFAL_ASSETS_DIR);
    FAIL() << "a case database without settings.ini passed";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Settings);
    EXPECT_NE(e.userMessage().find("لم يعثر على ملف الاعدادات settings.ini"), std::string::npos) << e.userMessage();
  }
  EXPECT_FALSE(fs::exists(first / kSettingsFile));
}

// The build's own step, run on a folder as the build runs it: a case database without its
// settings.ini (or without a password in it) stops the build with a message that names the file
// and the setting, and the folder is left as it was; a folder it can serve passes.
TEST(ProgramFiles, TheBuildStopsAtACaseDatabaseWithoutItsPassword) {
  TempDir dir;
  const auto build = [&dir](std::string& said) {
    const std::string command =
        std::string(TARNAFAL_MAKE_DATABASES) + " '" + dir.path().string() + "' '" + TARNAFAL_ASSETS_DIR + "' 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    said.clear();
    char buffer[512];
    while (out != nullptr && std::fgets(buffer, sizeof buffer, out) != nullptr) said += buffer;
    const int status = out != nullptr ? ::pclose(out) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string said;
  ASSERT_EQ(build(said), 0) << said;
  const std::vector<std::optional<std::string>> settings = {std::nullopt, "[database]\npassword=\n",
                                                            "[companion]\nprogram=\n"};
  for (const auto& text : settings) {
    SCOPED_TRACE(text.value_or("no settings.ini"));
    fs::remove(dir.path() / kSettingsFile);
    if (text) std::ofstream(dir.path() / kSettingsFile, std::ios::binary) << *text;
    EXPECT_NE(build(said), 0) << said;
    EXPECT_NE(said.find("settings.ini"), std::string::npos) << said;
    EXPECT_NE(said.find("password"), std::string::npos) << said;
    EXPECT_EQ(fs::exists(dir.path() / kSettingsFile), text.has_value());
    EXPECT_TRUE(fs::exists(dir.path() / kCaseDatabaseFile));
  }
}

// Without a password the case database would be a plain file anyone can read: it is neither made
// nor opened, and the message names settings.ini and the setting (a missing settings.ini as such,
// never as a wrong password). A folder without settings.ini gets one when the build makes its
// databases (above); opened without one, it is refused.
TEST(ProgramFiles, CaseDatabaseIsNeverMadeOrOpenedWithoutAPassword) {
  struct Case {
    const char* what;
    std::optional<std::string> settings;  // nothing: no settings.ini at all
    const char* said;                     // what the message says happened
  };
  const Case cases[] = {
      {"no settings.ini", std::nullopt, "لم يعثر على ملف الاعدادات settings.ini"},
      {"empty settings.ini", "", "لا توجد كلمة سر"},
      {"no [database] section", "[companion]\nprogram=\n", "لا توجد كلمة سر"},
      {"password in another section", "[companion]\npassword=s3cret\n", "لا توجد كلمة سر"},
      {"no password line", "[database]\n; password=s3cret\n", "لا توجد كلمة سر"},
      {"empty password", "[database]\npassword=\n", "لا توجد كلمة سر"},
      {"blank password", "[database]\npassword=   \r\n", "لا توجد كلمة سر"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.settings) std::ofstream(dir.path() / kSettingsFile, std::ios::binary) << *c.settings;
    for (int attempt = c.settings ? 0 : 1; attempt < 2; ++attempt) {
      try {
        if (attempt == 0) {
          createMissingDatabases(dir.path(), TARNAFAL_ASSETS_DIR);
        } else {
          openCaseDatabase(dir.path());
        }
        FAIL() << (attempt == 0 ? "made" : "opened") << " without a password";
      } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Settings);
        EXPECT_NE(e.userMessage().find(c.said), std::string::npos) << e.userMessage();
        EXPECT_NE(e.userMessage().find("settings.ini"), std::string::npos) << e.userMessage();
        EXPECT_NE(e.userMessage().find("password"), std::string::npos) << e.userMessage();
        EXPECT_NE(e.userMessage().find("[database]"), std::string::npos) << e.userMessage();
        // The folder whole, isolated from the Arabic around it.
        EXPECT_NE(e.userMessage().find(" في المجلد " + tarnafal::shownPath(dir.path().string())), std::string::npos)
            << e.userMessage();
      }
    }
    EXPECT_FALSE(fs::exists(dir.path() / kCaseDatabaseFile));  // nothing plain left behind
  }

  // A database that is there does not open once settings.ini is gone or has no password, and the
  // message says so rather than blaming the password; a wrong password is named as such, not shown.
  TempDir dir;
  std::ofstream(dir.path() / kSettingsFile) << "[database]\npassword=s3cret\n";
  createMissingDatabases(dir.path(), TARNAFAL_ASSETS_DIR);
  fs::remove(dir.path() / kSettingsFile);
  try {
    openCaseDatabase(dir.path());
    FAIL() << "opened without settings.ini";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Settings);
    EXPECT_NE(e.userMessage().find("لم يعثر على ملف الاعدادات settings.ini"), std::string::npos) << e.userMessage();
  }
  std::ofstream(dir.path() / kSettingsFile) << "[database]\npassword=s3cre7\n";
  try {
    openCaseDatabase(dir.path());
    FAIL() << "opened with a wrong password";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.kind(), DatabaseError::Kind::WrongPassword);
    EXPECT_NE(e.userMessage().find("settings.ini"), std::string::npos) << e.userMessage();
    EXPECT_EQ(e.userMessage().find("s3cre7"), std::string::npos) << "the message shows the password";
  }
}

// What the engine's refusals tell the user: in Arabic what happened and to which file and folder.
// The engine's own words follow on a line of their own, isolated left to right, only where the
// Arabic cannot say what happened; a file moved away while open is missing, not read-only, and the
// system's error number behind a failed read or write says which of a full disk, a file that may
// not be written and a file that is gone it was.
TEST(DatabaseMessages, EachRefusalSaysWhatHappenedAndWhere) {
  const fs::path file = "/srv/court/KOLVEN_TEST.mdb";
  using Kind = DatabaseError::Kind;
  struct Case {
    int code;
    const char* engineText;
    int systemError;
    const char* table;  // the one table the statement names
    bool opening;
    Kind kind;
    const char* said;
    bool engineLine;  // the engine's words follow on a line of their own
  };
  const Case cases[] = {
      {SQLITE_READONLY, "attempt to write a readonly database", 0, "", false, Kind::ReadOnly, "للقراءة فقط", false},
      {SQLITE_READONLY_DBMOVED, "attempt to write a readonly database", 0, "", false, Kind::Missing,
       "لم يعثر على قاعدة البيانات KOLVEN_TEST.mdb", false},
      // An open database whose journal cannot be made beside it: the folder's reason, or none known.
      {SQLITE_CANTOPEN, "unable to open database file", EACCES, "", false, Kind::ReadOnly,
       "تعذر انشاء ملف مؤقت في المجلد", false},
      {SQLITE_CANTOPEN, "unable to open database file", EROFS, "", false, Kind::ReadOnly,
       "لا يسمح النظام للبرنامج بالكتابة في المجلد", false},
      {SQLITE_CANTOPEN, "unable to open database file", 0, "", false, Kind::Statement, "ملف مؤقت", false},
      {SQLITE_CANTOPEN, "unable to open database file", ENOENT, "", false, Kind::Missing, "نقلت او حذفت", false},
      {SQLITE_CANTOPEN, "unable to open database file", ENOSPC, "", false, Kind::DiskFull, "امتلأ القرص", false},
      {SQLITE_CANTOPEN, "unable to open database file", EACCES, "", true, Kind::Missing, "لا يسمح النظام", false},
      {SQLITE_CANTOPEN, "unable to open database file", ENOENT, "", true, Kind::Missing,
       "لم يعثر على قاعدة البيانات KOLVEN_TEST.mdb", false},
      {SQLITE_FULL, "database or disk is full", 0, "", false, Kind::DiskFull, "امتلأ القرص", false},
      {SQLITE_BUSY, "database is locked", 0, "", false, Kind::Locked, "مقفلة ببرنامج آخر", false},
      {SQLITE_LOCKED, "database table is locked", 0, "", false, Kind::Locked, "مقفلة ببرنامج آخر", false},
      {SQLITE_NOTADB, "file is encrypted or is not a database", 0, "", false, Kind::NotOurDatabase,
       "ليس قاعدة بيانات لهذا البرنامج", false},
      {SQLITE_CORRUPT, "database disk image is malformed", 0, "", false, Kind::NotOurDatabase, "تالف", false},
      {SQLITE_ERROR, "no such table: CHECK_FILE", 0, "CHECK_FILE", false, Kind::NotOurDatabase,
       "لا يوجد فيه الجدول CHECK_FILE", false},
      {SQLITE_ERROR, "no such table: report.PRINT_TITLE", 0, "", false, Kind::NotOurDatabase,
       "لا يوجد فيه الجدول PRINT_TITLE", false},
      {SQLITE_ERROR, "no such column: no_check", 0, "", false, Kind::NotOurDatabase, "لا يوجد فيه الحقل no_check",
       false},
      {SQLITE_ERROR, "no such column: case_name", 0, "WARITH", false, Kind::NotOurDatabase,
       "لا يوجد في الجدول WARITH الحقل case_name", false},
      {SQLITE_ERROR, "table WARITH_GENERAL has no column named case_name", 0, "", false, Kind::NotOurDatabase,
       "لا يوجد في الجدول WARITH_GENERAL الحقل case_name", false},
      {SQLITE_IOERR_WRITE, "disk I/O error", 0, "", false, Kind::Statement, "خطأ في القرص", false},
      {SQLITE_IOERR_WRITE, "disk I/O error", ENOSPC, "", false, Kind::DiskFull, "امتلأ القرص", false},
      {SQLITE_IOERR_WRITE, "disk I/O error", EDQUOT, "", false, Kind::DiskFull, "امتلأ القرص", false},
      {SQLITE_IOERR_FSYNC, "disk I/O error", EROFS, "", false, Kind::ReadOnly, "للقراءة فقط", false},
      {SQLITE_IOERR_FSTAT, "disk I/O error", ENOENT, "", false, Kind::Missing, "نقلت او حذفت", false},
      {SQLITE_ERROR, "near \"SELEC\": syntax error", 0, "", false, Kind::Statement, "حدث خطأ في", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.engineText) + " / " + std::to_string(c.code) + " / " + std::to_string(c.systemError));
    const EngineFailure failure =
        describeEngineFailure({c.code, c.engineText, c.systemError, c.table}, file, c.opening);
    EXPECT_EQ(failure.kind, c.kind);
    const std::size_t newline = failure.message.find('\n');
    const std::string said = failure.message.substr(0, newline);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("KOLVEN_TEST.mdb"), std::string::npos) << said;
    // The folder whole, isolated from the Arabic around it.
    EXPECT_NE(said.find(tarnafal::shownPath("/srv/court")), std::string::npos) << said;
    EXPECT_EQ(said.find(c.engineText), std::string::npos) << "the engine's text stands in the Arabic line";
    if (c.engineLine) {
      ASSERT_NE(newline, std::string::npos) << failure.message;
      EXPECT_EQ(failure.message.substr(newline + 1), tarnafal::shownLeftToRight(c.engineText));
    } else {
      EXPECT_EQ(newline, std::string::npos) << "the engine's words say nothing more: " << failure.message;
    }
  }
}

// The same messages from real refusals of the engine, each naming the file it is about.
TEST(DatabaseMessages, RealRefusalsNameTheirFile) {
  TempDir dir;
  const fs::path caseFile = dir.path() / kCaseDatabaseFile;
  const fs::path reportFile = dir.path() / kReportDatabaseFile;
  Database db = Database::create(caseFile, "pw", kSmallSchema);
  auto refusal = [](const std::function<void()>& act) -> std::optional<DatabaseError> {
    try {
      act();
    } catch (const DatabaseError& e) {
      return e;
    }
    return std::nullopt;
  };

  // A database that may not be written.
  db.exec("PRAGMA query_only = 1");
  auto e = refusal([&] { db.exec("INSERT INTO CHECK_FILE VALUES ('1')"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), DatabaseError::Kind::ReadOnly);
  EXPECT_NE(
      e->userMessage().find(std::string(kCaseDatabaseFile) + " في المجلد " + tarnafal::shownPath(dir.path().string())),
      std::string::npos)
      << e->userMessage();
  EXPECT_EQ(e->userMessage().find("attempt to write"), std::string::npos) << e->userMessage();
  db.exec("PRAGMA query_only = 0");

  // No room left for the file to grow.
  const std::string pages = asText(db.scalar("PRAGMA page_count"));
  db.exec("PRAGMA max_page_count = " + pages);
  e = refusal([&] { db.exec("INSERT INTO WARITH (name) VALUES (?)", {std::string(200000, 'x')}); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), DatabaseError::Kind::DiskFull);

  // A table the program relies on is missing: some other database.
  e = refusal([&] { db.exec("DELETE FROM LOAD_Dovrel_show_FORM"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), DatabaseError::Kind::NotOurDatabase);
  EXPECT_NE(e->userMessage().find("لا يوجد فيه الجدول LOAD_Dovrel_show_FORM"), std::string::npos) << e->userMessage();

  // A field the program reads that its table lacks: read from a row of "SELECT *", or named in a
  // statement, it is the same damage, naming the file, the table and the field.
  db.exec("INSERT INTO WARITH (name, relation) VALUES ('زيد', 'ابن')");
  const std::string lacking = missingPartMessage(caseFile, "WARITH", "case_name");
  EXPECT_NE(lacking.find("لا يوجد في الجدول WARITH الحقل case_name"), std::string::npos) << lacking;
  const std::function<void()> readers[] = {
      [&] { db.first("SELECT * FROM WARITH")->text("case_name"); },
      [&] { db.forEach("SELECT * FROM WARITH ORDER BY ar", {}, [](const Row& row) { row.text("case_name"); }); },
      [&] { db.query("SELECT name, case_name FROM WARITH ORDER BY ar"); },
      [&] { db.exec("UPDATE WARITH SET case_name = ?", {std::string("x")}); },
      [&] { db.exec("INSERT INTO WARITH (name, case_name) VALUES ('a', 'b')"); },
      // Read among fields that come from no table, or named with its table.
      [&] { db.first("SELECT *, count(*) AS lines FROM WARITH")->text("case_name"); },
      [&] { db.query("SELECT WARITH.case_name FROM WARITH"); },
      // Copied from one table into another: the one it is read from lacks it.
      [&] { db.exec("INSERT INTO CHECK_FILE (x) SELECT case_name FROM WARITH ORDER BY ar"); },
      [&] { db.exec("INSERT INTO CHECK_FILE (x) SELECT name FROM WARITH WHERE case_name IS NULL"); },
      [&] { db.query("SELECT w.name FROM CHECK_FILE c JOIN WARITH w ON w.case_name = c.x"); },
      [&] { db.execScript("UPDATE WARITH SET name = 'x' WHERE case_name IS NULL;"); },
  };
  for (std::size_t i = 0; i < std::size(readers); ++i) {
    SCOPED_TRACE(i);
    e = refusal(readers[i]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), DatabaseError::Kind::NotOurDatabase);
    EXPECT_EQ(e->userMessage(), lacking);
  }
  EXPECT_EQ(asNumber(db.scalar("SELECT count(*) FROM WARITH")), 1);

  // A report database that is no database: the message names the report file, not the case file.
  std::ofstream(reportFile, std::ios::binary) << std::string(4096, 'r');
  e = refusal([&] {
    Database::ReportAttachment report(db, reportFile);
    db.exec("DELETE FROM report.PRINT_TITLE");
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), DatabaseError::Kind::NotOurDatabase);
  EXPECT_NE(e->userMessage().find(kReportDatabaseFile), std::string::npos) << e->userMessage();
  EXPECT_EQ(e->userMessage().find(std::string(kCaseDatabaseFile) + " "), std::string::npos) << e->userMessage();

  // A file that is not a database at all, opened with a password.
  const fs::path text = dir.path() / "notes.mdb";
  std::ofstream(text, std::ios::binary) << std::string(4096, 'n');
  e = refusal([&] { Database::open(text, "pw"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), DatabaseError::Kind::WrongPassword);
  EXPECT_NE(e->userMessage().find("ليس قاعدة بيانات لهذا البرنامج"), std::string::npos) << e->userMessage();

  // The case database moved away while it was open: it is missing, not read-only.
  const fs::path moved = dir.path() / "elsewhere.mdb";
  fs::rename(caseFile, moved);
  e = refusal([&] { db.exec("INSERT INTO CHECK_FILE VALUES ('moved')"); });
  fs::rename(moved, caseFile);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), DatabaseError::Kind::Missing) << e->userMessage();
  EXPECT_NE(e->userMessage().find("لم يعثر على قاعدة البيانات " + std::string(kCaseDatabaseFile) + " في المجلد " +
                                  tarnafal::shownPath(dir.path().string())),
            std::string::npos)
      << e->userMessage();
  EXPECT_EQ(e->userMessage().find("للقراءة فقط"), std::string::npos) << e->userMessage();
}
