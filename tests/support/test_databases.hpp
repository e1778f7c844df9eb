#pragma once
// Fresh databases for tests, built from the schema scripts the program ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/archive_schema.hpp"
#include "data/database.hpp"
#include "data/program_files.hpp"

namespace tarnafal::test_support {

inline std::string readTextFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A new case database at `file`, encrypted with `password`, as the program makes one (the archive's
// indexes and stored-case list included); an old file there is removed first.
inline data::Database freshCaseDatabase(const std::filesystem::path& file, const std::string& password = "pw") {
  std::filesystem::remove(file);
  data::Database db = data::Database::create(
      file, password, readTextFile(std::filesystem::path(TARNAFAL_ASSETS_DIR) / data::kCaseSchemaFile));
  data::addArchiveStructures(db);
  return db;
}

// The rows of `sql`, each as its values joined by "|": a table's content to compare before and after.
inline std::vector<std::string> rowsAsText(data::Database& db, const std::string& sql,
                                           const data::Database::Params& params = {}) {
  std::vector<std::string> out;
  for (const data::Row& row : db.query(sql, params)) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + data::asText(row.at(i));
    out.push_back(line);
  }
  return out;
}

// Takes the field `column` out of `table`, its rows kept otherwise: what a database another program
// made, or a damaged one, may hold. (The engine here cannot drop a field itself: the table is made
// again without it.)
inline void withoutColumn(data::Database& db, const std::string& table, const std::string& column) {
  std::string kept;
  for (const std::string& name : db.columns(table)) {
    if (name != column) kept += (kept.empty() ? "\"" : ", \"") + name + "\"";
  }
  db.execScript("ALTER TABLE " + table + " RENAME TO old_" + table + "; CREATE TABLE " + table + " AS SELECT " + kept +
                " FROM old_" + table + "; DROP TABLE old_" + table + ";");
}

// A test over a case database of its own, made fresh for every test (its file named for the test,
// so that tests running side by side never share one) and removed after it.
class CaseDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() /
            ("tarnafal_case_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb");
    db_.emplace(freshCaseDatabase(file_));
  }
  void TearDown() override {
    db_.reset();
    std::filesystem::remove(file_);
  }
  data::Database& db() { return *db_; }

  std::filesystem::path file_;
  std::optional<data::Database> db_;
};

// A new plain report database at `file`; an old file there is removed first.
inline data::Database freshReportDatabase(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  return data::Database::create(file, "",
                                readTextFile(std::filesystem::path(TARNAFAL_ASSETS_DIR) / data::kReportSchemaFile));
}

// A fresh program folder `dir` (emptied first): the data files the program reads beside itself, and
// settings.ini and the two databases made as the build makes them.
inline void freshProgramFolder(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path assets = TARNAFAL_ASSETS_DIR;
  for (const char* f : {"AG", "AGN", "AGG", "AGL", "ODREL", "AQ", "AF", "AH", "AV", "STORG", "STOR"}) {
    std::filesystem::copy_file(assets / f, dir / f);
  }
  data::createMissingDatabases(dir, assets);
}

}  // namespace tarnafal::test_support
