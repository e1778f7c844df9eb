// A program folder in the temporary directory for one benchmark run: the schema and data files and
// the two databases made as the build makes them; removed when the run ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/program_files.hpp"

namespace tarnafal::bench {

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    const std::filesystem::path assets = TARNAFAL_ASSETS_DIR;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    for (const char* file : {"schema.sql", "report_schema.sql", "AF", "AH", "AV", "STORG", "STOR"}) {
      std::filesystem::copy_file(assets / file, dir_ / file);
    }
    data::createMissingDatabases(dir_, dir_);
    db_.emplace(data::openCaseDatabase(dir_));
  }
  ~BenchFolder() {
    db_.reset();
    std::filesystem::remove_all(dir_);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  data::Database& db() { return *db_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::optional<data::Database> db_;
};

}  // namespace tarnafal::bench
