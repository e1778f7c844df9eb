#pragma once
// A program folder of its own for each main-window test: the model cases, their expected shares and
// the rule files copied from the assets, and a case database made as the program makes it. Every
// message box goes through a script that the test fills; a box nobody expected fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "shell/main_window.hpp"
#include "support/driven_clock.hpp"

namespace tarnafal::testing {

class ShellTest : public ::testing::Test {
 protected:
  // A window that has just shown ignores the mouse for a moment; a test's deliberate click comes
  // after it. The windows' guard reads the test's clock, which this moves past that moment.
  void settle() { clock_.settle(); }

  void SetUp() override;
  void TearDown() override;

  data::Database& db() { return *db_; }
  platform::testing::ScriptedDialogs& script() { return *script_; }
  const std::filesystem::path& dir() const { return dir_; }

  // A main window over the test's folder and database.
  std::unique_ptr<shell::Form1> newForm1();
  // What a new start of the program sees: the database opened afresh, no end under way.
  void restart();

  // Makes the self-test fail: the last expected share of the last model case is changed.
  void breakExpectedShares();
  void writeFile(const std::string& name, const std::string& text);

  long long count(const std::string& table);
  // The values of one column, in stored order (NULL as "<null>").
  std::vector<std::string> values(const std::string& table, const std::string& column);

 private:
  std::filesystem::path dir_;
  std::optional<data::Database> db_;
  platform::testing::ScriptedDialogs* script_ = nullptr;
  test_support::DrivenClock clock_;
};

}  // namespace tarnafal::testing
