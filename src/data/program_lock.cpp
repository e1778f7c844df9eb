#include "data/program_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/text.hpp"
#include "data/database.hpp"
#include "data/program_files.hpp"

namespace tarnafal::data {

namespace {

// The byte of the case database a copy locks: the first past the engine's lock bytes, which begin
// at 0x40000000 and run for 512 bytes (its pending, reserved and shared locks).
constexpr off_t kEngineLockStart = 0x40000000;
constexpr off_t kEngineLockLength = 512;
constexpr off_t kCopyLockByte = kEngineLockStart + kEngineLockLength;

[[noreturn]] void failLocking(const std::filesystem::path& file, int error) {
  const DatabaseError::Kind kind = isDiskFull(error)      ? DatabaseError::Kind::DiskFull
                                   : isGone(error)        ? DatabaseError::Kind::Missing
                                   : isNotWritable(error) ? DatabaseError::Kind::ReadOnly
                                                          : DatabaseError::Kind::Statement;
  const std::string folder = shownPath(file.parent_path().string());
  throw DatabaseError(kind, "cannot lock " + file.string() + ": " + std::strerror(error),
                      "تعذر فتح الملف " + file.filename().string() + " في المجلد " + folder +
                          "، وبه يمنع البرنامج نسخة ثانية منه من العمل من هذا المجلد: " + reasonOfSystemError(error));
}

enum class Lock {
  WholeFile,  // flock, on the lock file
  CopyByte,   // a record lock of the descriptor on kCopyLockByte, on the database
};

// 0 when the lock is taken, else the system's error number.
int tryLock(int fd, Lock lock) {
  int rc;
  do {
    if (lock == Lock::WholeFile) {
      rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } else {
      struct flock byte {};
      byte.l_type = F_WRLCK;
      byte.l_whence = SEEK_SET;
      byte.l_start = kCopyLockByte;
      byte.l_len = 1;
      rc = ::fcntl(fd, F_OFD_SETLK, &byte);
    }
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

// What the system answers a lock that another holds: flock says EWOULDBLOCK, a record lock EAGAIN
// or EACCES.
bool heldByAnother(int error) { return error == EWOULDBLOCK || error == EAGAIN || error == EACCES; }

// A file locked by its name.
struct NamedLock {
  enum class Outcome { Locked, HeldByAnother, NotOpened } outcome;
  int fd = -1;  // Locked: the descriptor that holds the lock
};

// Opens `file` with `flags` and locks it with `lock`. A file that cannot be opened, or locked for a
// reason other than another holding it (a file system that keeps no such locks), is NotOpened when
// `optional`, else a DatabaseError. The lock counts only on the file the name still names once
// it is taken: one deleted or replaced between the open and the lock (by a copy starting at the same
// moment, or by the user) is let go of, and the name is opened again.
NamedLock lockByName(const std::filesystem::path& file, int flags, Lock lock, bool optional) {
  for (;;) {
    int fd;
    do {
      fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      if (optional) return {NamedLock::Outcome::NotOpened};
      failLocking(file, errno);
    }
    if (const int error = tryLock(fd, lock); error != 0) {
      ::close(fd);
      if (heldByAnother(error)) return {NamedLock::Outcome::HeldByAnother};
      if (optional) return {NamedLock::Outcome::NotOpened};
      failLocking(file, error);
    }
    struct stat locked {};
    struct stat named {};
    if (::fstat(fd, &locked) == 0 && ::stat(file.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      return {NamedLock::Outcome::Locked, fd};
    }
    ::close(fd);
  }
}

}  // namespace

std::optional<ProgramLock> ProgramLock::take(const std::filesystem::path& dir) {
  // Read-only is enough for the lock file; one left by an earlier run opens on a folder the program
  // may no longer write in, and the database then says what it cannot do there. A link in its place
  // is never followed: it would make a file wherever it points, outside the program folder, and a
  // lock on that file holds nothing here; the take is refused with the reason.
  const NamedLock lockFile = lockByName(dir / kLockFile, O_RDONLY | O_CREAT | O_NOFOLLOW, Lock::WholeFile, false);
  if (lockFile.outcome == NamedLock::Outcome::HeldByAnother) return std::nullopt;
  ProgramLock taken(lockFile.fd);
  // A record lock that shuts others out needs the file open for writing. Never made: a database
  // this copy cannot open for writing is not one any copy writes in, and its opening tells why; on a
  // file system that keeps no such locks the lock file alone holds the folder.
  const NamedLock database = lockByName(dir / kCaseDatabaseFile, O_RDWR, Lock::CopyByte, true);
  if (database.outcome == NamedLock::Outcome::HeldByAnother) return std::nullopt;
  taken.database_ = database.fd;
  return taken;
}

ProgramLock::ProgramLock(ProgramLock&& other) noexcept : lockFile_(other.lockFile_), database_(other.database_) {
  other.lockFile_ = -1;
  other.database_ = -1;
}

ProgramLock& ProgramLock::operator=(ProgramLock&& other) noexcept {
  if (this != &other) {
    release();
    lockFile_ = other.lockFile_;
    database_ = other.database_;
    other.lockFile_ = -1;
    other.database_ = -1;
  }
  return *this;
}

ProgramLock::~ProgramLock() { release(); }

// Closing the only descriptor of each lock lets go of it.
void ProgramLock::release() {
  for (int* fd : {&database_, &lockFile_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

}  // namespace tarnafal::data
