// Bringing a case database of an older version up to date at a start is all or nothing: a start
// killed at any point of it leaves the database as it was, and the next start does it whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/archive_schema.hpp"
#include "data/program_files.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using namespace tarnafal::data;
namespace fs = std::filesystem;

namespace {

class Upgrade : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_upgrade_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / kSettingsFile) << "[database]\npassword=pw\n";
    // A database as an older version made it: the schema script alone, and an archive of some
    // hundreds of cases so that the steps are long enough to be told about more than once.
    Database db = Database::create(dir_ / kCaseDatabaseFile, "pw",
                                   test_support::readTextFile(fs::path(TARNAFAL_ASSETS_DIR) / kCaseSchemaFile));
    Database::Transaction tx(db);
    for (std::int64_t number = 1; number <= 600; ++number) {
      test_support::StoredSingleCase single{.number = number, .deceased = "متوفى " + std::to_string(number % 37)};
      for (int heir = 1; heir <= 4; ++heir) single.heirs.push_back({"ابن", "وارث " + std::to_string(heir)});
      test_support::seedSingleCase(db, single);
      test_support::seedSuccessiveCase(db, {.number = number, .title = "مناسخة", .deaths = {{.deceased = "س"}}});
    }
    tx.commit();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Starts as the program does in a process of its own, killed (SIGKILL) at the `killAt`-th word
  // of progress; returns how many words it had (all of them when it was not killed).
  int startKilledAt(int killAt) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      int words = 0;
      try {
        openCaseDatabase(dir_, [&](int, int) {
          if (++words == killAt) ::raise(SIGKILL);
        });
      } catch (...) {
        ::_exit(2);
      }
      (void)!::write(pipeEnds[1], &words, sizeof words);
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    int words = 0;
    const bool told = ::read(pipeEnds[0], &words, sizeof words) == sizeof words;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (told) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      return words;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "stopped otherwise at word " << killAt;
    return killAt;
  }

  fs::path dir_;
};

TEST_F(Upgrade, AStartKilledAnywhereDuringTheUpgradeLeavesADatabaseThatUpgradesNextStart) {
  // How many words of progress a whole upgrade has, counted on a copy.
  const fs::path original = dir_ / "original.mdb";
  fs::copy_file(dir_ / kCaseDatabaseFile, original);
  const int words = startKilledAt(0);
  ASSERT_GE(words, 4) << "too few points to kill the start at";
  {
    Database db = Database::open(dir_ / kCaseDatabaseFile, "pw");
    ASSERT_EQ(archiveUpgradeSteps(db), 0);
  }

  // Killed at every word but the last (told once the upgrade is committed).
  for (int killAt = 1; killAt < words; ++killAt) {
    fs::copy_file(original, dir_ / kCaseDatabaseFile, fs::copy_options::overwrite_existing);
    ASSERT_EQ(startKilledAt(killAt), killAt);
    {
      // What the next start finds: the database as the older version left it, nothing half made.
      Database db = Database::open(dir_ / kCaseDatabaseFile, "pw");
      EXPECT_EQ(asText(db.scalar("PRAGMA integrity_check")), "ok") << killAt;
      EXPECT_GT(archiveUpgradeSteps(db), 0) << killAt;
      EXPECT_FALSE(db.hasTable(kStoredCaseListTable)) << killAt;
      EXPECT_EQ(asText(db.scalar("SELECT count(*) FROM WARITH_GENERAL")), "2400") << killAt;
    }
    // The next start brings it up to date whole.
    ASSERT_EQ(startKilledAt(0), words) << killAt;
    Database db = Database::open(dir_ / kCaseDatabaseFile, "pw");
    EXPECT_EQ(archiveUpgradeSteps(db), 0) << killAt;
    EXPECT_EQ(asText(db.scalar("SELECT count(*) FROM WARITH_GENERAL_LIST")), "600") << killAt;
    EXPECT_EQ(asText(db.scalar("SELECT sum(heirs) FROM WARITH_GENERAL_LIST")), "2400") << killAt;
  }
}

}  // namespace
