// One copy of the program per program folder, tried with real processes: copies of the program
// as main() runs it (program_copy.cpp) started on one folder, side by side, one after a copy that
// was killed, and one after the main-menu hand-over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/program_lock.hpp"
#include "platform/dialogs.hpp"
#include "shell/shell_texts.hpp"
#include "shell_fixture.hpp"
#include "support/spoiled_lock_file.hpp"

extern char** environ;

using namespace tarnafal;
using tarnafal::testing::ShellTest;
namespace fs = std::filesystem;

namespace {

// Only a bound on a copy that hangs, so that the test fails instead of waiting for ever; nothing
// is timed.
constexpr int kHangBoundMs = 120000;

// A copy of the program started by the test, with a pipe of its own for its input and one for its
// output. A copy that it hands over to inherits both: the test reads it on the same pipe.
class Copy {
 public:
  explicit Copy(const fs::path& executable) {
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string path = executable.string();
    char* const args[] = {const_cast<char*>(path.c_str()), nullptr};
    const int rc = ::posix_spawn(&pid_, path.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (rc != 0) throw std::runtime_error("posix_spawn: " + std::to_string(rc));
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  // The end of the input ends every copy on the pipe that still runs; the output is read to its
  // end, so that no copy outlives the test's folder.
  ~Copy() {
    closeInput();
    while (next()) {
    }
    ::close(output_);
    if (!reaped_) ::waitpid(pid_, nullptr, 0);
  }

  pid_t pid() const { return pid_; }
  // The copies told on the pipe, by their own "pid" lines, in the order they started.
  const std::vector<pid_t>& pids() const { return told_; }
  // Every line read so far.
  const std::vector<std::string>& lines() const { return lines_; }

  // The next line the copies told; nothing at the end of their output.
  std::optional<std::string> next() {
    for (;;) {
      if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (line.rfind("pid ", 0) == 0) told_.push_back(std::stoi(line.substr(4)));
        lines_.push_back(line);
        return line;
      }
      if (atEnd_) return std::nullopt;
      pollfd ready{output_, POLLIN, 0};
      int polled;
      do {
        polled = ::poll(&ready, 1, kHangBoundMs);
      } while (polled < 0 && errno == EINTR);
      if (polled == 0) {
        ADD_FAILURE() << "no line from the copies within the bound";
        killAll();
      }
      char chunk[4096];
      const ssize_t got = polled > 0 ? ::read(output_, chunk, sizeof chunk) : 0;
      if (got <= 0) {
        atEnd_ = true;
        continue;
      }
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

  // Reads until a line that is `wanted`: whether it came before the end of the output.
  bool readUntil(std::string_view wanted) {
    while (const std::optional<std::string> line = next()) {
      if (*line == wanted) return true;
    }
    return false;
  }

  // Reads until a line that begins with one of `heads`: that line, or nothing at the end.
  std::optional<std::string> readUntilOneOf(std::initializer_list<std::string_view> heads) {
    while (std::optional<std::string> line = next()) {
      for (std::string_view head : heads) {
        if (line->rfind(head, 0) == 0) return line;
      }
    }
    return std::nullopt;
  }

  void send(std::string_view line) {
    const std::string bytes = std::string(line) + "\n";
    ASSERT_EQ(::write(input_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  void closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }

  // The exit status of the process the test started, once it has ended.
  int waitForExit() {
    // Its end is waited for on a descriptor of the process, so that one that does not end is
    // killed at the bound rather than waited for for ever.
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (ended >= 0) {
      pollfd ready{ended, POLLIN, 0};
      int polled;
      do {
        polled = ::poll(&ready, 1, kHangBoundMs);
      } while (polled < 0 && errno == EINTR);
      ::close(ended);
      if (polled == 0) {
        ADD_FAILURE() << "the copy did not end within the bound";
        killAll();
      }
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

 private:
  // A copy that hangs is ended by the test that started it.
  void killAll() {
    for (pid_t told : told_) ::kill(told, SIGKILL);
    if (!reaped_) ::kill(pid_, SIGKILL);
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string buffer_;
  bool atEnd_ = false;
  bool reaped_ = false;
  std::vector<pid_t> told_;
  std::vector<std::string> lines_;
};

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool anyStartsWith(const std::vector<std::string>& lines, std::string_view head) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(head, 0) == 0; });
}

class OneCopy : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A program folder as the build leaves one: the settings with the database's password beside
    // it, and the program in it (the program works on the folder that holds it).
    std::ofstream(dir() / "settings.ini") << "[database]\npassword=pw\n";
    std::error_code ec;
    fs::create_hard_link(TARNAFAL_PROGRAM_COPY, program(), ec);
    if (ec) fs::copy_file(TARNAFAL_PROGRAM_COPY, program());
  }

  fs::path program() const { return dir() / "tarnafal"; }

  // A copy started on the folder that shows its main window.
  void expectStarted(Copy& copy) {
    EXPECT_TRUE(copy.readUntil("shown Form1"));
    EXPECT_FALSE(anyStartsWith(copy.lines(), "box ")) << joined(copy.lines());
  }

  // A copy started on the folder while another runs from it: it says so, ends with 1, and shows
  // no window.
  void expectRefused(Copy& copy) {
    const QString text =
        QString::fromUtf8(shell::kAlreadyRunning).arg(platform::shownPath(QString::fromStdString(dir().string())));
    EXPECT_EQ(copy.readUntilOneOf({"box ", "shown "}), "box " + text.toStdString());
    // A copy that started instead ends at the end of its input.
    copy.closeInput();
    const int status = copy.waitForExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    while (copy.next()) {
    }
    EXPECT_FALSE(anyStartsWith(copy.lines(), "shown ")) << joined(copy.lines());
  }
};

TEST_F(OneCopy, ASecondCopyOnTheFolderIsRefusedAndTouchesNoTable) {
  Copy first(program());
  expectStarted(first);
  // The first copy's batch of model cases waits in its queue, and its case in hand in its tables.
  db().exec("INSERT INTO STORDE_STANDERD_TEMP (storde_case_no, storde_case_name) VALUES (4, 'a'), (9, 'b')");
  db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'علي')");
  const std::string before = fileBytes(dir() / "KOLVEN_TEST.mdb");

  Copy second(program());
  expectRefused(second);

  // Nothing was written: the database is byte for byte as it was, the queue is whole.
  EXPECT_TRUE(fileBytes(dir() / "KOLVEN_TEST.mdb") == before) << "the database was written";
  EXPECT_EQ(values("STORDE_STANDERD_TEMP", "storde_case_no"), (std::vector<std::string>{"4", "9"}));
  EXPECT_EQ(count("WARITH"), 1);
  // The first copy goes on, and ends when it is told to.
  first.closeInput();
  EXPECT_TRUE(first.readUntil("ended 0"));
}

// The user deletes the lock file while a copy runs, taking it for a file left behind, or puts
// another in its place: a second copy started then is refused all the same, and touches no table.
TEST_F(OneCopy, ALockFileDeletedOrReplacedLetsNoSecondCopyIn) {
  for (const test_support::LockFileSpoil& c : test_support::lockFileSpoils()) {
    SCOPED_TRACE(c.what);
    Copy first(program());
    expectStarted(first);
    db().exec("DELETE FROM WARITH");
    db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'علي')");
    ASSERT_TRUE(fs::exists(dir() / data::kLockFile));
    c.spoil(dir() / data::kLockFile);
    const std::string before = fileBytes(dir() / "KOLVEN_TEST.mdb");

    Copy second(program());
    expectRefused(second);

    EXPECT_TRUE(fileBytes(dir() / "KOLVEN_TEST.mdb") == before) << "the database was written";
    EXPECT_EQ(values("WARITH", "warith_name"), (std::vector<std::string>{"علي"}));
    // The first copy goes on, and ends when it is told to.
    first.closeInput();
    EXPECT_TRUE(first.readUntil("ended 0"));
  }
}

TEST_F(OneCopy, ACopyThatWasKilledKeepsNoStartOut) {
  {
    Copy killed(program());
    expectStarted(killed);
    ASSERT_EQ(::kill(killed.pid(), SIGKILL), 0);
    const int status = killed.waitForExit();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  }
  // The lock file is still there: only the lock on it counted, and it went with the process.
  ASSERT_TRUE(fs::exists(dir() / data::kLockFile));
  Copy next(program());
  expectStarted(next);
  // The copy that came after holds the folder in its turn.
  Copy third(program());
  expectRefused(third);
}

TEST_F(OneCopy, TheMainMenuHandOverStartsACopyThatOpensTheMenu) {
  Copy first(program());
  expectStarted(first);
  const std::size_t linesBefore = first.lines().size();

  first.send("menu");
  const int status = first.waitForExit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The copy handed over to starts and shows the menu, without a message.
  EXPECT_TRUE(first.readUntil("shown Form1"));
  const std::vector<std::string> after(first.lines().begin() + static_cast<std::ptrdiff_t>(linesBefore),
                                       first.lines().end());
  EXPECT_FALSE(anyStartsWith(after, "box ")) << joined(after);
  ASSERT_EQ(first.pids().size(), 2u);
  EXPECT_NE(first.pids()[1], first.pid());
  // It holds the folder now.
  Copy another(program());
  expectRefused(another);
}

}  // namespace
