#pragma once
// A database file whose bytes another program overwrote in place while the program had it open:
// every read and write of it is refused (the engine finds no database of its own there) until the
// bytes are put back as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace tarnafal::test_support {

class OverwrittenFile {
 public:
  explicit OverwrittenFile(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::string spoiled(bytes_.size(), '\0');
    std::mt19937 random(20240611);
    for (char& c : spoiled) c = static_cast<char>(random() & 0xff);
    overwrite(spoiled);
  }
  ~OverwrittenFile() { release(); }
  OverwrittenFile(const OverwrittenFile&) = delete;
  OverwrittenFile& operator=(const OverwrittenFile&) = delete;

  // The bytes go back as they were.
  void release() {
    if (released_) return;
    overwrite(bytes_);
    released_ = true;
  }

 private:
  // In place: the file stays the one the program has open.
  void overwrite(const std::string& bytes) {
    std::fstream out(file_, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(out.is_open()) << file_;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    ASSERT_TRUE(out.good()) << file_;
  }

  std::filesystem::path file_;
  std::string bytes_;
  bool released_ = false;
};

}  // namespace tarnafal::test_support
