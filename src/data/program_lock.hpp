#pragma once
// The lock that keeps a second copy of the program off a program folder while one runs from it.
// Two copies on one folder would share the tables of the case in hand, and the start of the second
// would empty the first's working tables (its model-case queue among them).
//
// The lock is the system's advisory lock (flock) on a file of its own beside the case database,
// never on the database itself: the engine's own locks on the database are record locks (fcntl),
// which a second descriptor of the same file in this process would release on its close. The
// system lets go of the lock when the process ends in any way, a kill included, so a copy that
// was killed keeps no later start out; the file itself stays, empty, and means nothing without
// the lock on it. Its descriptor is closed on exec: a program this one starts never holds it.
#include <filesystem>
#include <optional>

namespace tarnafal::data {

inline constexpr const char* kLockFile = "KOLVEN_TEST.mdb.lock";

class ProgramLock {
 public:
  // Takes the lock of the program folder `dir` without waiting; nothing when another copy of the
  // program holds it. A lock file that cannot be made or opened, or locked, is a DatabaseError
  // whose message names the file, its folder and the reason, in Arabic.
  static std::optional<ProgramLock> take(const std::filesystem::path& dir);

  ProgramLock(ProgramLock&& other) noexcept;
  ProgramLock& operator=(ProgramLock&& other) noexcept;
  ProgramLock(const ProgramLock&) = delete;
  ProgramLock& operator=(const ProgramLock&) = delete;
  // Lets go of the folder.
  ~ProgramLock();

 private:
  explicit ProgramLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tarnafal::data
