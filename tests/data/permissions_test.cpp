// settings.ini (the password in clear) and the two databases (the users' cases) are readable by
// their owner only: as the build makes them, as the program meets files of an older version, and
// after the program has written in them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/database.hpp"
#include "data/program_files.hpp"
#include "support/stored_cases.hpp"

using namespace tarnafal;
using namespace tarnafal::data;
namespace fs = std::filesystem;

namespace {

class Permissions : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_perms_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The usual mask of a desktop account: new files readable by everyone unless the program says otherwise.
    oldMask_ = ::umask(022);
    std::ofstream(dir_ / kSettingsFile) << "[database]\npassword=pw\n";
  }
  void TearDown() override {
    ::umask(oldMask_);
    fs::remove_all(dir_);
  }
  static unsigned mode(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0xFFFF;
    return st.st_mode & 0777;
  }
  void expectOwnerOnly(const char* when) {
    for (const char* file : {kSettingsFile, kCaseDatabaseFile, kReportDatabaseFile}) {
      EXPECT_EQ(mode(dir_ / file), 0600u) << file << " " << when;
    }
  }

  fs::path dir_;
  mode_t oldMask_ = 022;
};

TEST_F(Permissions, TheBuildMakesTheDatabasesAndNarrowsTheSettings) {
  ASSERT_EQ(mode(dir_ / kSettingsFile), 0644u);  // as a copy of the source file comes
  ASSERT_EQ(createMissingDatabases(dir_, TARNAFAL_ASSETS_DIR), 2);
  expectOwnerOnly("after the build");

  // A build over files that are there already narrows them too, without replacing them.
  fs::permissions(dir_ / kSettingsFile, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
  EXPECT_EQ(createMissingDatabases(dir_, TARNAFAL_ASSETS_DIR), 0);
  expectOwnerOnly("after a second build");
}

TEST_F(Permissions, FilesOfAnOlderVersionAreNarrowedAndStaySoWhenWritten) {
  ASSERT_EQ(createMissingDatabases(dir_, TARNAFAL_ASSETS_DIR), 2);
  for (const char* file : {kSettingsFile, kCaseDatabaseFile, kReportDatabaseFile}) {
    fs::permissions(dir_ / file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
                        fs::perms::others_read,
                    fs::perm_options::replace);
  }
  Database db = openCaseDatabase(dir_);
  expectOwnerOnly("after the program opened them");

  // Writes that go through the engine's journal (enough rows to spill out of its cache), in the
  // case database and in the attached report database.
  {
    Database::ReportAttachment report(db, dir_ / kReportDatabaseFile);
    Database::Transaction tx(db);
    for (int i = 0; i < 2000; ++i) {
      test_support::seedSingleCase(
          db, {.number = i + 1, .deceased = std::string(200, 'x'), .heirs = {{.name = std::string(200, 'y')}}});
    }
    db.exec("DELETE FROM report.PRINT_TITLE");
    db.exec("INSERT INTO report.PRINT_TITLE (Title) VALUES (?)", {std::string(5000, 't')});
    tx.commit();
  }
  expectOwnerOnly("after the program wrote in them");
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(mode(entry.path()) & 077, 0u) << entry.path().filename() << " is open to other accounts";
  }
}

}  // namespace
