// The lock of a program folder within one process: held, let go of, handed on by a move, never
// passed to a program started while it is held, held on through a lock file deleted or replaced,
// and what a lock file that cannot be made (or is a link) says.
// (Copies of the program on one folder as real processes: tests/shell/one_copy_test.cpp.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "core/text.hpp"
#include "data/database.hpp"
#include "data/program_files.hpp"
#include "data/program_lock.hpp"
#include "support/spoiled_lock_file.hpp"

extern char** environ;

using namespace tarnafal;
using namespace tarnafal::data;
namespace fs = std::filesystem;

namespace {

class FolderLock : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_lock_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_F(FolderLock, HeldUntilItsHolderGoesAndHandedOnByAMove) {
  std::optional<ProgramLock> first = ProgramLock::take(dir_);
  ASSERT_TRUE(first.has_value());
  // Another take, even in the same process, finds the folder held (a second copy starting).
  EXPECT_FALSE(ProgramLock::take(dir_).has_value());

  // A moved lock is still held, and the object it was moved from lets go of nothing.
  std::optional<ProgramLock> moved(std::move(*first));
  first.reset();
  EXPECT_FALSE(ProgramLock::take(dir_).has_value());
  ProgramLock assigned = std::move(*moved);
  moved.reset();
  EXPECT_FALSE(ProgramLock::take(dir_).has_value());

  // Assigned over, the lock it held goes: the folder is free, and the file stays.
  fs::create_directory(dir_ / "other");
  assigned = std::move(*ProgramLock::take(dir_ / "other"));
  EXPECT_TRUE(fs::exists(dir_ / kLockFile));
  EXPECT_TRUE(ProgramLock::take(dir_).has_value());
}

TEST_F(FolderLock, ALockFileLeftByAnEarlierRunKeepsNoStartOut) {
  std::ofstream(dir_ / kLockFile) << "";
  EXPECT_TRUE(ProgramLock::take(dir_).has_value());
}

// A user who deletes the lock file, or puts another file in its place, while a copy runs lets no
// second copy in: the next take makes or opens a lock file nobody holds, and is refused by the lock
// on the case database. Once the first copy lets go, the folder is free again.
TEST_F(FolderLock, ALockFileDeletedOrReplacedLetsNoSecondTakeIn) {
  std::ofstream(dir_ / kCaseDatabaseFile) << "the cases";
  for (const test_support::LockFileSpoil& c : test_support::lockFileSpoils()) {
    SCOPED_TRACE(c.what);
    std::optional<ProgramLock> first = ProgramLock::take(dir_);
    ASSERT_TRUE(first.has_value());
    c.spoil(dir_ / kLockFile);
    EXPECT_FALSE(ProgramLock::take(dir_).has_value());
    EXPECT_FALSE(ProgramLock::take(dir_).has_value()) << "a refused take let go of the first one's lock";
    first.reset();
    EXPECT_TRUE(ProgramLock::take(dir_).has_value());
  }
  std::ifstream database(dir_ / kCaseDatabaseFile);
  std::string text;
  std::getline(database, text);
  EXPECT_EQ(text, "the cases");
}

// A folder without a case database is held by its lock file alone, and the take makes no database:
// an empty file there would pass for an empty database.
TEST_F(FolderLock, AFolderWithoutADatabaseIsHeldByItsLockFileAndGetsNone) {
  std::optional<ProgramLock> first = ProgramLock::take(dir_);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(fs::exists(dir_ / kCaseDatabaseFile));
  EXPECT_FALSE(ProgramLock::take(dir_).has_value());
  EXPECT_FALSE(fs::exists(dir_ / kCaseDatabaseFile));
}

TEST_F(FolderLock, AProgramStartedWhileItIsHeldDoesNotHoldIt) {
  std::ofstream(dir_ / kCaseDatabaseFile) << "";
  std::optional<ProgramLock> lock = ProgramLock::take(dir_);
  ASSERT_TRUE(lock.has_value());
  // A program started now (the companion program, a printer) runs on after this copy lets go:
  // it waits on its input for as long as the test keeps the pipe open. It says when it runs: the
  // system may let the starter go on before the started program's inherited descriptors are
  // closed, and the lock is let go of only once it runs.
  int input[2];
  int output[2];
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  char shell[] = "/bin/sh";
  char command[] = "-c";
  char script[] = "echo; read line";
  char* const args[] = {shell, command, script, nullptr};
  pid_t child = -1;
  ASSERT_EQ(::posix_spawn(&child, shell, &actions, nullptr, args, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  char told = 0;
  ssize_t got;
  do {
    got = ::read(output[0], &told, 1);
  } while (got < 0 && errno == EINTR);
  ::close(output[0]);
  ASSERT_EQ(got, 1);

  lock.reset();
  EXPECT_TRUE(ProgramLock::take(dir_).has_value());

  ::close(input[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << status;
}

TEST_F(FolderLock, ALockFileThatCannotBeMadeIsToldWithItsFolderAndReason) {
  const fs::path outside = dir_ / "outside";
  fs::create_directory(outside);
  struct Case {
    const char* what;
    fs::path folder;
    std::function<void(const fs::path&)> spoil;
    DatabaseError::Kind kind;
    std::string reason;
  };
  const Case cases[] = {
      {"folder gone", dir_ / "gone", [](const fs::path&) {}, DatabaseError::Kind::Missing, reasonOfSystemError(ENOENT)},
      {"a folder in the file's place", dir_, [](const fs::path& folder) { fs::create_directory(folder / kLockFile); },
       DatabaseError::Kind::Statement, reasonOfSystemError(EISDIR)},
      // A link in the lock file's place is never followed, to a file that is not there (which the
      // take would make outside the folder) nor to one that is.
      {"a link to a missing file outside the folder", dir_ / "linked_to_missing",
       [&outside](const fs::path& folder) {
         fs::create_directory(folder);
         fs::create_symlink(outside / "made_by_the_lock", folder / kLockFile);
       },
       DatabaseError::Kind::Statement, kLinkInPlaceOfFile},
      {"a link to a file outside the folder", dir_ / "linked_to_file",
       [&outside](const fs::path& folder) {
         fs::create_directory(folder);
         std::ofstream(outside / "someone_elses") << "kept";
         fs::create_symlink(outside / "someone_elses", folder / kLockFile);
       },
       DatabaseError::Kind::Statement, kLinkInPlaceOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil(c.folder);
    try {
      ProgramLock::take(c.folder);
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.kind(), c.kind);
      const std::string& message = e.userMessage();
      EXPECT_NE(message.find(std::string("الملف ") + kLockFile + " في المجلد " + shownPath(c.folder.string())),
                std::string::npos)
          << message;
      EXPECT_EQ(message.substr(message.size() - c.reason.size()), c.reason) << message;
      // Each of these is told in the program's own words, not the system's English after a fault of
      // the disk that there was not.
      EXPECT_TRUE(std::none_of(c.reason.begin(), c.reason.end(), [](char ch) {
        return std::isalpha(static_cast<unsigned char>(ch)) != 0;
      })) << c.reason;
      EXPECT_EQ(message.find("خطأ في القرص"), std::string::npos) << message;
    }
  }
  // Nothing was made, nor changed, where the links point, and no take holds anything there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "made_by_the_lock")));
  std::string kept;
  std::getline(std::ifstream(outside / "someone_elses"), kept);
  EXPECT_EQ(kept, "kept");
  EXPECT_EQ(fs::file_size(outside / "someone_elses"), 4u);
}

}  // namespace
