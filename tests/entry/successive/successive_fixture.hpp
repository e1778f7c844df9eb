#pragma once
// A case of successive deaths written into MUNASKA_TEMP as the entry grid leaves it: each death
// block's deceased line (block number, status "ثم توفي" after the first) followed by its heir lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"
#include "support/test_databases.hpp"

namespace tarnafal::test_support {

struct HeirLine {
  std::string relation;
  std::string name;
};

struct DeathBlock {
  std::string deceased;
  std::vector<HeirLine> heirs;
};

// Writes the blocks after whatever lines the case holds, numbered 1, 2, ... in the order given.
inline void writeBlocks(data::Database& db, const std::vector<DeathBlock>& blocks) {
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const auto block = static_cast<std::int64_t>(k + 1);
    db.exec("INSERT INTO MUNASKA_TEMP (deth_name, deth_status, arrange) VALUES (?, ?, ?)",
            {blocks[k].deceased, std::string(k == 0 ? "" : "ثم توفي"), block});
    for (const HeirLine& heir : blocks[k].heirs) {
      db.exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES (?, ?, ?)",
              {heir.relation, heir.name, block});
    }
  }
}

// `count` deceased in a chain: P1 leaves his son P2, who dies leaving his son P3, and so on.
inline std::vector<DeathBlock> chainOf(int count) {
  std::vector<DeathBlock> blocks;
  for (int k = 1; k <= count; ++k) blocks.push_back({"P" + std::to_string(k), {{"ابن", "P" + std::to_string(k + 1)}}});
  return blocks;
}

// A fresh case database per test.
class SuccessiveCaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() /
            ("tarnafal_successive_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb");
    db_.emplace(freshCaseDatabase(file_));
  }
  void TearDown() override {
    db_.reset();
    std::filesystem::remove(file_);
  }
  data::Database& db() { return *db_; }
  long long count(const std::string& sql, const data::Database::Params& params = {}) {
    return static_cast<long long>(data::asNumber(db().scalar(sql, params)));
  }
  // The column's values over the rows of `sql`, as text.
  std::vector<std::string> texts(const std::string& sql, const data::Database::Params& params = {}) {
    return test_support::rowsAsText(db(), sql, params);
  }

  std::filesystem::path file_;
  std::optional<data::Database> db_;
};

}  // namespace tarnafal::test_support
