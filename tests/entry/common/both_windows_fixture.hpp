#pragma once
// A test tried in both entry windows: the single-case window at its details step and the
// successive-deaths window, each over a fresh case database with a small case in hand (two heirs;
// or a deceased and his two heirs). `Param` says which window (its `successive`).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/mailboxes.hpp"
#include "entry/common/case_steps.hpp"
#include "entry/single/archive.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "entry/successive/successive_archive.hpp"
#include "entry/successive/successive_window.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "support/driven_clock.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"
#include "support/user_keyboard.hpp"

namespace tarnafal::test_support {

template <typename Param>
class BothEntryWindows : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() / ("tarnafal_both_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".mdb");
    db_.emplace(freshCaseDatabase(file_));
    script_ = new platform::testing::ScriptedDialogs;
    platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(script_));
    // Should the main menu go through, it starts a program that does nothing.
    programDir_ = std::filesystem::path(file_).replace_extension(".dir");
    std::filesystem::create_directories(programDir_);
    std::ofstream(programDir_ / "settings.ini") << "[companion]\nprogram=/bin/true\n";
    if (!successive()) db().exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(steps::kDetails)});
    smallCaseInHand();
  }
  void TearDown() override {
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    platform::Dialogs::install(nullptr);
    platform::ProgramEnd::resetForTests();
    db_.reset();
    std::filesystem::remove(file_);
    std::filesystem::remove_all(programDir_);
  }

  bool successive() const { return this->GetParam().successive; }
  data::Database& db() { return *db_; }
  // The case database's file.
  const std::filesystem::path& file() const { return file_; }
  long long count(const std::string& sql) { return static_cast<long long>(data::asNumber(db().scalar(sql))); }

  // The window over the case in hand, not yet shown.
  std::unique_ptr<platform::FixedWindow> makeWindow(Mailboxes& mail) {
    if (successive()) return std::make_unique<entry::successive::Form6>(db(), mail, nullptr, programDir_);
    return std::make_unique<entry::Form12>(db(), mail, nullptr, programDir_);
  }
  // Takes a shown window active and past the moment a new window ignores the mouse.
  void meet(QWidget& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    clock_.settle();
  }
  // Past the moment in which every window and box shown so far ignores what comes too soon.
  void settle() { clock_.settle(); }
  // Shows the window, lets `act` work on it once met, and closes it.
  void show(const std::function<void(QWidget&)>& act) {
    Mailboxes mail;
    std::unique_ptr<platform::FixedWindow> window = makeWindow(mail);
    auto watch = platform::testing::onNextModal([&](QWidget*) {
      meet(*window);
      act(*window);
      if (window->isVisible()) window->done(QDialog::Rejected);
    });
    window->exec();
    EXPECT_TRUE(watch->acted);
  }
  // The small case in hand the test began with, written afresh over what the case in hand holds: عمر
  // with his son خالد and his daughter هند.
  void smallCaseInHand() {
    if (successive()) {
      db().exec("DELETE FROM MUNASKA_TEMP");
      db().exec("INSERT INTO MUNASKA_TEMP (deth_name, arrange) VALUES ('عمر', 1)");
      db().exec(
          "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'خالد', 1), "
          "('بنت', 'هند', 1)");
    } else {
      db().exec("DELETE FROM WARITH");
      db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'خالد'), ('بنت', 'هند')");
    }
  }
  // On the successive-deaths window's `grid`: new lines join the block of the line `ofBlock` (the
  // current block once a key is let go there, then add-heirs mode), and the line not begun, `newLine`,
  // takes `relation` from the relation list; the cursor is then on its heir's name.
  void newHeirLine(QWidget& w, QTableView* grid, int ofBlock, int newLine, const char* relation) {
    constexpr int kRelation = entry::successive::CaseLinesModel::kRelationColumn;
    constexpr int kHeir = entry::successive::CaseLinesModel::kHeirColumn;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(ofBlock, kHeir));
    press(Qt::Key_Shift);
    child<QCheckBox>(w, "Check_add_warith")->click();
    grid->setCurrentIndex(grid->model()->index(newLine, kRelation));
    type(QString::fromUtf8(relation));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(newLine, kHeir));
  }
  // A stored case, written into the window's archive as the window stores it: the deceased (block 1),
  // his son خالد, the preparer المعد and `addressee`.
  void storeInArchive(const data::Value& number, const std::string& deceased, const std::string& addressee = "") {
    if (successive()) {
      seedSuccessiveCase(db(), {.number = number,
                                .title = deceased,
                                .deaths = {{deceased, {{"ابن", "خالد"}}}},
                                .preparer = "المعد",
                                .addressee = addressee});
    } else {
      seedSingleCase(db(), {.number = number,
                            .deceased = deceased,
                            .title = deceased,
                            .heirs = {{"ابن", "خالد"}},
                            .preparer = "المعد",
                            .addressee = addressee});
    }
  }
  // The case in hand is stored case 1 (عمر, with `addressee`) as it was recalled; case 2 (يوسف) is
  // stored beside it.
  void storedCaseInHand(const std::string& addressee = "") {
    for (const char* table : {"WARITH", "MUNASKA_TEMP", "WARITH_GENERAL", "DETH_GENERAL", "WARITH_DUBLE_GENERAL"}) {
      db().exec(std::string("DELETE FROM ") + table);
    }
    storeInArchive(1, "عمر", addressee);
    storeInArchive(2, "يوسف", "");
    if (successive()) {
      db().exec("INSERT INTO MUNASKA_TEMP (deth_name, arrange) VALUES ('عمر', 1)");
      db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'خالد', 1)");
    } else {
      db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'خالد')");
      db().exec("UPDATE WARITH SET deth_name = 'عمر', case_name = 'عمر'");
    }
    db().exec(std::string("UPDATE ") + (successive() ? "MUNASKA_TEMP" : "WARITH") +
                  " SET case_no = 1, DATA_ENTRY_NAME = 'المعد', ADRESS_ENTRY_NAME = ?",
              {addressee});
  }
  // On the successive-deaths window, a case of two deceased, as such a case must have at least: هند
  // died after عمر, leaving her son سعيد. The single-case window's case stays as it is.
  void addSecondDeath() {
    if (!successive()) return;
    db().exec("INSERT INTO MUNASKA_TEMP (deth_name, deth_status, arrange) VALUES ('هند', 'ثم توفي', 2)");
    db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'سعيد', 2)");
  }
  // What the window's stored-case list tells of the damaged records of its archive, as it reads it.
  std::vector<std::string> damagedInArchive() {
    return successive() ? entry::successive::storedSuccessiveCaseList(db()).damaged
                        : entry::storedCaseList(db()).damaged;
  }
  template <typename T>
  T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  platform::testing::ScriptedDialogs* script_ = nullptr;
  // The program's folder the window is given (its settings name the main menu's program).
  std::filesystem::path programDir_;

 private:
  std::filesystem::path file_;
  std::optional<data::Database> db_;
  DrivenClock clock_;
};

// The name a test over both windows takes for each: its `Param` says which by its `successive`.
template <typename Param>
std::string windowName(const ::testing::TestParamInfo<Param>& info) {
  return info.param.successive ? "Successive" : "Single";
}

}  // namespace tarnafal::test_support
