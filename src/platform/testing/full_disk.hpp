#pragma once
// A disk for the tests of saved PDF files that refuses a write as a real one does: it takes the
// bytes there is room for, then fails with the system's error number (a full disk by default), and
// the file holds what it took.
#include <cerrno>
#include <cstddef>

#include "platform/pdf_file.hpp"

namespace tarnafal::platform::testing {

class FullDisk : public PdfDisk {
 public:
  explicit FullDisk(std::size_t room, int error = ENOSPC) : room_(room), error_(error) {}

  int write(int fd, const char* data, std::size_t size) override {
    ++writes;
    if (size <= room_) return PdfDisk::write(fd, data, size);
    PdfDisk::write(fd, data, room_);
    return error_;
  }

  int writes = 0;

 private:
  std::size_t room_;
  int error_;
};

}  // namespace tarnafal::platform::testing
