// The three window buttons (platform/window_buttons) as every large window that carries them has
// them: the single-case and successive-deaths entry windows, the test-problem window, the checking
// window and the results window. The end ends the program in order, the main menu hands over to
// the program the settings name, and minimise takes the window and its solving window down until
// the window's own return window brings them back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>

#include "core/mailboxes.hpp"
#include "data/program_files.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/successive/successive_window.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/window_buttons.hpp"
#include "results/results_fixture.hpp"
#include "results/results_window.hpp"
#include "training/checking_window.hpp"
#include "training/problem_window.hpp"
#include "training/random_source.hpp"

using namespace tarnafal;
using platform::ProgramEnd;

namespace {

class TheThreeButtons;

// A window that carries the buttons: the names it gives them, the return window that brings it back
// from minimised, and how it is made over what it shows.
struct LargeWindow {
  const char* name;
  const char* minimise;
  const char* mainMenu;
  const char* end;
  const char* returnWindow;
  std::unique_ptr<platform::FixedWindow> (*open)(TheThreeButtons& test, QWidget* solving);
  bool keepsACase;  // it keeps the case in hand in the database as it is left
};

// Each test over a program folder of its own, with a single case solved as a run leaves it, which
// the results and checking windows show.
class TheThreeButtons : public results::testing::ResultsTest, public ::testing::WithParamInterface<LargeWindow> {
 public:
  void SetUp() override {
    ResultsTest::SetUp();
    solveSingle();
  }

  static std::unique_ptr<platform::FixedWindow> openForm12(TheThreeButtons& test, QWidget* solving) {
    test.atStep(steps::kDetails);
    return std::make_unique<entry::Form12>(test.db(), test.mail, solving, test.dir());
  }
  static std::unique_ptr<platform::FixedWindow> openForm6(TheThreeButtons& test, QWidget* solving) {
    return std::make_unique<entry::successive::Form6>(test.db(), test.mail, solving, test.dir());
  }
  static std::unique_ptr<platform::FixedWindow> openForm5(TheThreeButtons& test, QWidget* solving) {
    // No case of the user's in hand, which the window would offer to show again first.
    test.db().exec("DELETE FROM WARITH");
    test.atStep(steps::kDetails);
    return std::make_unique<training::Form5>(test.db(), test.mail, solving, test.dir(), test.noDraws_);
  }
  static std::unique_ptr<platform::FixedWindow> openForm7(TheThreeButtons& test, QWidget* solving) {
    return std::make_unique<training::Form7>(test.db(), test.mail, test.writer(), solving, test.dir());
  }
  static std::unique_ptr<platform::FixedWindow> openForm14(TheThreeButtons& test, QWidget* solving) {
    test.setRunKind(run_kinds::kNewCase);
    return std::make_unique<results::Form14>(test.db(), test.mail, test.writer(), solving, test.dir());
  }

 protected:
  std::unique_ptr<platform::FixedWindow> open(QWidget* solving = nullptr) { return GetParam().open(*this, solving); }
  void atStep(const char* step) {
    db().exec("DELETE FROM CASE_TYPE");
    db().exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(step)});
  }

  training::ScriptedRandom noDraws_;
};

const LargeWindow kWindows[] = {
    {"Form12", "Command2", "Command8", "Command7", "Form10", TheThreeButtons::openForm12, true},
    {"Form6", "Command8", "Command3", "Command2", "Form11", TheThreeButtons::openForm6, true},
    {"Form5", "Command9", "Command8", "Command7", "Form9", TheThreeButtons::openForm5, false},
    {"Form7", "Command9", "Command1", "Command_endprogram", "Form16", TheThreeButtons::openForm7, false},
    {"Form14", "Command8", "Command1", "Command_endprogram", "Form4", TheThreeButtons::openForm14, false},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryLargeWindow, TheThreeButtons, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<LargeWindow>& info) { return info.param.name; });

TEST_P(TheThreeButtons, TheEndButtonEndsTheProgramInOrder) {
  db().exec("INSERT INTO CHECK_FILE VALUES ('1')");
  db().exec("INSERT INTO LOAD_Dovrel_show_FORM VALUES ('s')");
  auto w = open();
  auto watch = platform::testing::onNextModal([&](QWidget*) { button(*w, GetParam().end)->click(); });
  w->exec();
  EXPECT_TRUE(watch->acted);
  EXPECT_TRUE(ProgramEnd::isEnding());
  EXPECT_EQ(rowCount("CHECK_FILE"), 0);
  EXPECT_EQ(rowCount("LOAD_Dovrel_show_FORM"), 0);
  EXPECT_EQ(mail.Text_choos_no, "");
}

TEST_P(TheThreeButtons, TheMainMenuButtonStartsTheCompanionAndEndsWithoutEmptyingTheInUseFlag) {
  std::ofstream(dir() / data::kSettingsFile) << "[companion]\nprogram=/bin/true\n";
  db().exec("INSERT INTO CHECK_FILE VALUES ('1')");
  auto w = open();
  auto watch = platform::testing::onNextModal([&](QWidget*) { button(*w, GetParam().mainMenu)->click(); });
  w->exec();
  EXPECT_TRUE(watch->acted);
  EXPECT_TRUE(ProgramEnd::isEnding());
  EXPECT_EQ(rowCount("CHECK_FILE"), 1);
}

// The database refuses every write under the open window (its folder made read-only, its file
// replaced): the end and the main menu leave all the same. A window that keeps the case in hand
// says once that it could not be kept, and why; the end's own writes, refused too, are not told
// again. A window that keeps no case is told only of the end's writes.
TEST_P(TheThreeButtons, TheEndAndTheMainMenuLeaveWhenTheDatabaseRefusesEveryWrite) {
  std::ofstream(dir() / data::kSettingsFile) << "[companion]\nprogram=/bin/true\n";
  for (const bool toMainMenu : {false, true}) {
    SCOPED_TRACE(toMainMenu ? "the main menu" : "the end");
    auto w = open();
    auto watch = platform::testing::onNextModal([&](QWidget*) {
      db().exec("PRAGMA query_only = ON");
      QString refusal;
      try {
        db().exec("DELETE FROM CHECK_FILE");
        ADD_FAILURE() << "the database took a write";
      } catch (const data::DatabaseError& e) {
        refusal = QString::fromStdString(e.userMessage());
      }
      if (GetParam().keepsACase) {
        const char* lost = toMainMenu ? platform::texts::kCaseLostOnMainMenu : platform::texts::kCaseLostOnEnd;
        script_->expectMessage(QString::fromUtf8(lost) + refusal, platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
      } else if (!toMainMenu) {
        script_->expectMessage(refusal, platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
      }
      try {
        button(*w, toMainMenu ? GetParam().mainMenu : GetParam().end)->click();
      } catch (const data::DatabaseError& e) {
        ADD_FAILURE() << "the press ended on the database's refusal: " << e.userMessage();
      }
      if (!ProgramEnd::isEnding()) {
        ADD_FAILURE() << "the window stayed";
        w->done(QDialog::Rejected);
      }
    });
    w->exec();
    db().exec("PRAGMA query_only = OFF");
    EXPECT_TRUE(watch->acted);
    EXPECT_TRUE(ProgramEnd::isEnding());
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    ProgramEnd::resetForTests();
  }
}

TEST_P(TheThreeButtons, MinimiseTakesTheSolvingWindowAlongAndTheReturnWindowBringsThemBack) {
  QWidget solving;
  solving.show();
  auto w = open(&solving);
  QString returnWindow;
  bool minimised = false;
  bool stayedOpen = false;
  auto watch = platform::testing::onNextModal([&](QWidget*) {
    // The first modal is the window itself; the return window comes from its button.
    auto inner = platform::testing::onNextModal([&](QWidget* back) {
      returnWindow = back->objectName();
      minimised = w->isMinimized() && solving.isMinimized();
      back->findChild<QPushButton*>("Label4")->click();
    });
    button(*w, GetParam().minimise)->click();
    EXPECT_TRUE(inner->acted);
    stayedOpen = w->isVisible();
    QTimer::singleShot(0, w.get(), [&w] { w->done(QDialog::Rejected); });
  });
  w->exec();
  EXPECT_TRUE(watch->acted);
  EXPECT_EQ(returnWindow, GetParam().returnWindow);
  EXPECT_TRUE(minimised);
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(solving.isMinimized());
  EXPECT_FALSE(w->isMinimized());
  EXPECT_EQ(mail.Text_choos_no, "");
}
