#pragma once
// The lock that keeps a second copy of the program off a program folder while one runs from it.
// Two copies on one folder would share the tables of the case in hand, and the start of the second
// would empty the first's working tables (its model-case queue among them).
//
// A copy holds two locks, and a second copy is refused when either is held:
// - the system's advisory lock (flock) on a file of its own beside the case database, which holds
//   the folder also when there is no database in it;
// - a record lock on the case database itself, on one byte the engine never locks. A user may
//   delete or replace the lock file, taking it for a file left behind, and a second copy would then
//   lock a new one; the database cannot be deleted or replaced without the cases going with it, and
//   its lock holds for as long as this copy works on it. The byte lies past the bytes the engine's
//   own record locks take, so that neither lock stands in the other's way, also on a file system
//   that keeps whole-file locks as record locks. The lock belongs to its descriptor (an open file
//   description lock), not to the process, so that a second take in one process is refused too.
// A lock counts only on the file its name still names once the lock is taken: a file deleted or
// replaced between the open and the lock is let go of, and its name opened again.
//
// The system lets go of both locks when the process ends in any way, a kill included, so a copy
// that was killed keeps no later start out; the lock file stays, empty, and means nothing without
// the lock on it. Their descriptors are closed on exec: a program this one starts never holds them.
//
// Closing any descriptor of the database lets go of every record lock this process holds on it,
// the engine's among them: a lock is made before the database is opened and goes only after every
// connection to the database is closed. A take that finds the folder held closes its descriptors at
// once, before the database is opened, when the process holds no lock of the engine yet.
#include <filesystem>
#include <optional>

namespace tarnafal::data {

inline constexpr const char* kLockFile = "KOLVEN_TEST.mdb.lock";

class ProgramLock {
 public:
  // Takes the lock of the program folder `dir` without waiting; nothing when another copy of the
  // program holds it. The lock file is made when it is missing; the case database never is (an
  // empty file would pass for an empty database): a folder without one is held by the lock file
  // alone, and the database's opening says what is wrong, as it does with a database this copy
  // cannot open for writing (no copy can change a table of it then). A lock file that cannot be
  // made or opened, or either file that cannot be locked, is a DatabaseError whose message names
  // the file, its folder and the reason, in Arabic.
  static std::optional<ProgramLock> take(const std::filesystem::path& dir);

  ProgramLock(ProgramLock&& other) noexcept;
  ProgramLock& operator=(ProgramLock&& other) noexcept;
  ProgramLock(const ProgramLock&) = delete;
  ProgramLock& operator=(const ProgramLock&) = delete;
  // Lets go of the folder.
  ~ProgramLock();

 private:
  explicit ProgramLock(int lockFile) : lockFile_(lockFile) {}
  void release();

  int lockFile_ = -1;
  int database_ = -1;  // -1 when the folder had no database this copy could lock
};

}  // namespace tarnafal::data
