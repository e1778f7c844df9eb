#pragma once
// A program folder of its own for each training test: the data files, a case database made as the
// program makes it (the problem bank empty), the test's own problems put into the bank, and every
// message box scripted.
#include <gtest/gtest.h>

#include <unistd.h>
#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/program_files.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "support/driven_clock.hpp"
#include "support/test_databases.hpp"
#include "training/random_source.hpp"

namespace tarnafal::training::testing {

// Hands out the values it was given; running out fails the test (a draw would otherwise wait for
// distinct numbers forever).
class StrictRandom : public RandomSource {
 public:
  explicit StrictRandom(std::deque<double> values = {}) : values_(std::move(values)) {}
  void push(double value) { values_.push_back(value); }
  double next() override {
    if (values_.empty()) throw std::runtime_error("the scripted draws ran out");
    const double value = values_.front();
    values_.pop_front();
    return value;
  }
  std::size_t left() const { return values_.size(); }

 private:
  std::deque<double> values_;
};

// The value of r that makes `count` × r land on `whole` (the middle of its stretch).
inline double valueFor(int whole, int count) { return (whole + 0.5) / count; }

struct Heir {
  std::string relation;
  std::string name;
};

class TrainingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ProgramEnd::resetForTests();
    dir_ = std::filesystem::temp_directory_path() / ("tarnafal_training_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    freshFolder();
    script_ = new platform::testing::ScriptedDialogs;
    platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(script_));
  }
  void TearDown() override {
    for (const QString& problem : script_->problems()) ADD_FAILURE() << problem.toStdString();
    platform::Dialogs::install(nullptr);
    db_.reset();
    std::filesystem::remove_all(dir_);
  }

  // The program folder made afresh with a new case database, the bank empty: each case of a test
  // that spoils the database starts from its own.
  void freshFolder() {
    db_.reset();
    test_support::freshProgramFolder(dir_);
    db_.emplace(data::openCaseDatabase(dir_));
    // The tests' own problems only, whatever the bank the program ships with holds.
    db_->exec("DELETE FROM WARITH_GENERAL_TEST");
  }

  data::Database& db() { return *db_; }
  platform::testing::ScriptedDialogs& script() { return *script_; }
  const std::filesystem::path& dir() const { return dir_; }
  // A window that has just shown ignores the mouse for a moment; a test's deliberate click comes
  // after it. The windows' guard reads the test's clock, which this moves past that moment.
  void settle() { clock_.settle(); }

  // A problem of the bank; its heirs are stored with their places in reverse, so that a reader
  // that does not order by place reads them the wrong way round.
  void bankProblem(std::int64_t number, const std::string& deceased, const std::vector<Heir>& heirs,
                   const std::string& level = "المستوى الاول") {
    for (std::size_t i = heirs.size(); i-- > 0;) {
      db().exec(
          "INSERT INTO WARITH_GENERAL_TEST (case_no, case_name, deth_name, warith_relation, warith_name, ar, case_level) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          {number, "مسألة " + std::to_string(number), deceased, heirs[i].relation, heirs[i].name,
           static_cast<std::int64_t>(i + 1), level});
    }
  }

  long long count(const std::string& sql, const data::Database::Params& params = {}) {
    return static_cast<long long>(data::asNumber(db().scalar(sql, params)));
  }
  std::vector<std::int64_t> numbers(const std::string& sql) {
    std::vector<std::int64_t> out;
    for (const data::Row& row : db().query(sql)) out.push_back(static_cast<std::int64_t>(data::asNumber(row.at(0))));
    return out;
  }
  std::vector<std::string> texts(const std::string& sql) {
    std::vector<std::string> out;
    for (const data::Row& row : db().query(sql))
      out.push_back(data::isNull(row.at(0)) ? "<null>" : data::asText(row.at(0)));
    return out;
  }

 private:
  std::filesystem::path dir_;
  std::optional<data::Database> db_;
  platform::testing::ScriptedDialogs* script_ = nullptr;
  test_support::DrivenClock clock_;
};

}  // namespace tarnafal::training::testing
