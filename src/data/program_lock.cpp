#include "data/program_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/text.hpp"
#include "data/database.hpp"

namespace tarnafal::data {

namespace {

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

}  // namespace

std::optional<ProgramLock> ProgramLock::take(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kLockFile;
  // Read-only is enough for the lock; a lock file left by an earlier run opens on a folder the
  // program may no longer write in, and the database then says what it cannot do there.
  int fd;
  do {
    fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) failLocking(file, errno);
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) return ProgramLock(fd);
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return std::nullopt;
  failLocking(file, error);
}

ProgramLock::ProgramLock(ProgramLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

ProgramLock& ProgramLock::operator=(ProgramLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// Closing the only descriptor of the lock lets go of it.
ProgramLock::~ProgramLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tarnafal::data
