// The three window buttons (platform/window_buttons) as every large window that carries them has
// them: the single-case and successive-deaths entry windows, the test-problem window, the checking
// window and the results window. The end ends the program in order, the main menu hands over to
// the program the settings name, and minimise takes the window and its solving window down until
// the window's own return window brings them back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/mailboxes.hpp"
#include "data/program_files.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "entry/successive/successive_window.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/window_buttons.hpp"
#include "results/results_fixture.hpp"
#include "results/results_window.hpp"
#include "support/driven_clock.hpp"
#include "support/held_lock.hpp"
#include "support/real_boxes.hpp"
#include "support/user_keyboard.hpp"
#include "training/checking_window.hpp"
#include "training/problem_window.hpp"
#include "training/random_source.hpp"

using namespace tarnafal;
using platform::ProgramEnd;

namespace {

class LargeWindowTest;

// How a window is made over what it shows.
using OpenWindow = std::unique_ptr<platform::FixedWindow> (*)(LargeWindowTest& test, QWidget* solving);

// A window that carries the buttons: the names it gives them, the return window that brings it back
// from minimised, and how it is made over what it shows.
struct LargeWindow {
  const char* name;
  const char* minimise;
  const char* mainMenu;
  const char* end;
  const char* returnWindow;
  OpenWindow open;
};

// Each test over a program folder of its own, with a single case solved as a run leaves it, which
// the results and checking windows show.
class LargeWindowTest : public results::testing::ResultsTest {
 public:
  void SetUp() override {
    ResultsTest::SetUp();
    solveSingle();
  }

  static std::unique_ptr<platform::FixedWindow> openForm12(LargeWindowTest& test, QWidget* solving) {
    test.atStep(steps::kDetails);
    return std::make_unique<entry::Form12>(test.db(), test.mail, solving, test.dir());
  }
  static std::unique_ptr<platform::FixedWindow> openForm12AtTheEstate(LargeWindowTest& test, QWidget* solving) {
    test.atStep(steps::kEstate);
    return std::make_unique<entry::Form12>(test.db(), test.mail, solving, test.dir());
  }
  static std::unique_ptr<platform::FixedWindow> openForm6(LargeWindowTest& test, QWidget* solving) {
    return std::make_unique<entry::successive::Form6>(test.db(), test.mail, solving, test.dir());
  }
  // The successive window over a case in hand of one deceased and his two heirs.
  static std::unique_ptr<platform::FixedWindow> openForm6WithLines(LargeWindowTest& test, QWidget* solving) {
    test.db().exec("INSERT INTO MUNASKA_TEMP (deth_name, arrange) VALUES ('عمر', 1)");
    test.db().exec(
        "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'خالد', 1), "
        "('بنت', 'هند', 1)");
    return openForm6(test, solving);
  }
  static std::unique_ptr<platform::FixedWindow> openForm5(LargeWindowTest& test, QWidget* solving) {
    // No case of the user's in hand, which the window would offer to show again first.
    test.db().exec("DELETE FROM WARITH");
    test.atStep(steps::kDetails);
    return std::make_unique<training::Form5>(test.db(), test.mail, solving, test.dir(), test.noDraws_);
  }
  static std::unique_ptr<platform::FixedWindow> openForm7(LargeWindowTest& test, QWidget* solving) {
    return std::make_unique<training::Form7>(test.db(), test.mail, test.writer(), solving, test.dir());
  }
  static std::unique_ptr<platform::FixedWindow> openForm14(LargeWindowTest& test, QWidget* solving) {
    test.setRunKind(run_kinds::kNewCase);
    return std::make_unique<results::Form14>(test.db(), test.mail, test.writer(), solving, test.dir());
  }

 protected:
  void atStep(const char* step) {
    db().exec("DELETE FROM CASE_TYPE");
    db().exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(step)});
  }

  training::ScriptedRandom noDraws_;
};

class TheThreeButtons : public LargeWindowTest, public ::testing::WithParamInterface<LargeWindow> {
 protected:
  std::unique_ptr<platform::FixedWindow> open(QWidget* solving = nullptr) { return GetParam().open(*this, solving); }
};

const LargeWindow kWindows[] = {
    {"Form12", "Command2", "Command8", "Command7", "Form10", LargeWindowTest::openForm12},
    {"Form6", "Command8", "Command3", "Command2", "Form11", LargeWindowTest::openForm6},
    {"Form5", "Command9", "Command8", "Command7", "Form9", LargeWindowTest::openForm5},
    {"Form7", "Command9", "Command1", "Command_endprogram", "Form16", LargeWindowTest::openForm7},
    {"Form14", "Command8", "Command1", "Command_endprogram", "Form4", LargeWindowTest::openForm14},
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
// replaced): the end and the main menu leave all the same. The case in hand is kept as the screen
// shows it (the run left it so), so nothing would be lost: only the end's own writes, refused, are
// told (OnePressOfAWayOut below has the cases with work the database refuses to keep).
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
      if (!toMainMenu) script_->expectMessage(refusal, platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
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

namespace {

// Where the user is, in a window that keeps the case in hand, as a way out is pressed.
struct WhereTheUserIs {
  const char* what;
  OpenWindow open;
  const char* mainMenu;
  const char* end;
  // Takes the focus there, typing what the case would keep.
  void (*goThere)(QWidget& w);
  // Whether work was typed there that is kept nowhere yet.
  bool typed;
};

QWidget* focusOn(QWidget& w, const char* name) {
  auto* control = w.findChild<QWidget*>(name);
  EXPECT_NE(control, nullptr) << name;
  if (control) control->setFocus(Qt::MouseFocusReason);
  return control;
}

// A cell's editor opened with F2 and a letter typed at the end of what it holds.
void typeIntoCell(QWidget& w, const char* grid, int row, int column) {
  auto* view = w.findChild<QTableView*>(grid);
  ASSERT_NE(view, nullptr) << grid;
  view->setFocus(Qt::MouseFocusReason);
  view->setCurrentIndex(view->model()->index(row, column));
  test_support::press(Qt::Key_F2);
  test_support::press(Qt::Key_End);
  test_support::type(QStringLiteral("ي"));
}

void preparerTyped(QWidget& w) {
  focusOn(w, "Text_DATA_ENTRY_NAME");
  test_support::press(Qt::Key_End);
  test_support::type(QStringLiteral("ن"));
}
void inThePreparer(QWidget& w) { focusOn(w, "Text_DATA_ENTRY_NAME"); }
void heirNameBeingTyped(QWidget& w) { typeIntoCell(w, "DBGrid1", 0, entry::HeirsModel::kNameColumn); }
// The editor closed as the grid took the focus back: the heir's row holds the name, not yet written.
void heirNameTypedGridInHand(QWidget& w) {
  heirNameBeingTyped(w);
  focusOn(w, "DBGrid1");
}
void inTheHeirsGrid(QWidget& w) { focusOn(w, "DBGrid1"); }
void amountTyped(QWidget& w) {
  focusOn(w, "Text_tariqa_ammount");
  test_support::type(QStringLiteral("٥٠٠"));
}
// The line of خالد, the first heir under the deceased.
void successiveHeirNameBeingTyped(QWidget& w) {
  typeIntoCell(w, "DBGrid3", 1, entry::successive::CaseLinesModel::kHeirColumn);
}
void successiveHeirNameTypedGridInHand(QWidget& w) {
  successiveHeirNameBeingTyped(w);
  focusOn(w, "DBGrid3");
}
void inTheCaseLines(QWidget& w) { focusOn(w, "DBGrid3"); }

const WhereTheUserIs kPlaces[] = {
    {"SinglePreparerTyped", LargeWindowTest::openForm12, "Command8", "Command7", preparerTyped, true},
    {"SingleInThePreparer", LargeWindowTest::openForm12, "Command8", "Command7", inThePreparer, false},
    {"SingleHeirNameBeingTyped", LargeWindowTest::openForm12, "Command8", "Command7", heirNameBeingTyped, true},
    {"SingleHeirNameTypedGridInHand", LargeWindowTest::openForm12, "Command8", "Command7", heirNameTypedGridInHand,
     true},
    {"SingleInTheHeirsGrid", LargeWindowTest::openForm12, "Command8", "Command7", inTheHeirsGrid, false},
    {"EstateAmountTyped", LargeWindowTest::openForm12AtTheEstate, "Command8", "Command7", amountTyped, true},
    {"SuccessivePreparerTyped", LargeWindowTest::openForm6WithLines, "Command3", "Command2", preparerTyped, true},
    {"SuccessiveInThePreparer", LargeWindowTest::openForm6WithLines, "Command3", "Command2", inThePreparer, false},
    {"SuccessiveHeirNameBeingTyped", LargeWindowTest::openForm6WithLines, "Command3", "Command2",
     successiveHeirNameBeingTyped, true},
    {"SuccessiveHeirNameTypedGridInHand", LargeWindowTest::openForm6WithLines, "Command3", "Command2",
     successiveHeirNameTypedGridInHand, true},
    {"SuccessiveInTheCaseLines", LargeWindowTest::openForm6WithLines, "Command3", "Command2", inTheCaseLines, false},
};

class OnePressOfAWayOut : public LargeWindowTest, public ::testing::WithParamInterface<WhereTheUserIs> {
 protected:
  // What the user is told of a write the database refuses now.
  QString refusalOfAWrite() {
    try {
      db().exec("DELETE FROM CHECK_FILE");
    } catch (const data::DatabaseError& e) {
      return QString::fromStdString(e.userMessage());
    }
    ADD_FAILURE() << "the database took a write";
    return {};
  }
  // The user is where the test says, the database refuses every write from then on (`refuse`
  // makes it so and says what a refused write tells), and the way out is pressed once with the
  // mouse: the window goes, with one message when typed work is lost (what, and why), or only the
  // end's own refusal. With `realBox` the message that typed work is lost is the real box, which
  // takes the focus from where the user was as it shows, and is answered with a click on "موافق".
  void pressOnce(bool toMainMenu, const std::function<QString()>& refuse, bool realBox = false) {
    const WhereTheUserIs& where = GetParam();
    db().exec("DELETE FROM tarika_amount");  // no amount kept from an earlier window
    auto w = where.open(*this, nullptr);
    auto watch = platform::testing::onNextModal([&](QWidget*) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
      clock_.settle();
      where.goThere(*w);
      QApplication::processEvents();
      const QString refusal = refuse();
      std::optional<test_support::RealBoxes> real;
      std::shared_ptr<platform::testing::ModalWatch> boxWatch;
      QString message;
      QString told;
      if (where.typed) {
        const char* lost = toMainMenu ? platform::texts::kCaseLostOnMainMenu : platform::texts::kCaseLostOnEnd;
        message = QString::fromUtf8(lost) + refusal;
        if (realBox) {
          real.emplace(test_support::RealBoxes::Which{.message = [message](const QString& t) { return t == message; }});
          boxWatch = platform::testing::onNextModal([&](QWidget* box) {
            auto* messageBox = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(messageBox, nullptr);
            told = messageBox->text();
            clock_.settle();
            QAbstractButton* ok = messageBox->button(QMessageBox::Ok);
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
          });
        } else {
          script_->expectMessage(message, platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
        }
      } else if (!toMainMenu) {
        script_->expectMessage(refusal, platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
      }
      QPushButton* way = button(*w, toMainMenu ? where.mainMenu : where.end);
      try {
        QTest::mouseClick(way, Qt::LeftButton);
      } catch (const data::DatabaseError& e) {
        ADD_FAILURE() << "the press ended on the database's refusal: " << e.userMessage();
      }
      if (boxWatch) {
        EXPECT_TRUE(boxWatch->acted);
        EXPECT_EQ(told, message);
      }
      real.reset();
      // The press did not take the focus from where the user was.
      EXPECT_NE(QApplication::focusWidget(), way);
      if (!ProgramEnd::isEnding()) {
        ADD_FAILURE() << "the window stayed";
        w->done(QDialog::Rejected);
      }
    });
    w->exec();
    EXPECT_TRUE(watch->acted);
    EXPECT_TRUE(ProgramEnd::isEnding());
    w.reset();  // the window goes as the program ends
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    ProgramEnd::resetForTests();
  }

  test_support::DrivenClock clock_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(InAWindowThatKeepsTheCase, OnePressOfAWayOut, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<WhereTheUserIs>& info) { return info.param.what; });

// The database takes no writes any more (its folder made read-only, its file replaced): one press of
// the end or of the main menu leaves, from wherever the user is.
TEST_P(OnePressOfAWayOut, LeavesADatabaseThatRefusesEveryWrite) {
  std::ofstream(dir() / data::kSettingsFile) << "[companion]\nprogram=/bin/true\n";
  for (const bool toMainMenu : {false, true}) {
    SCOPED_TRACE(toMainMenu ? "the main menu" : "the end");
    pressOnce(toMainMenu, [this] {
      db().exec("PRAGMA query_only = ON");
      return refusalOfAWrite();
    });
    db().exec("PRAGMA query_only = OFF");
  }
}

// Another program holds the database for writing: reads go on, every write is refused once the wait
// for it runs out. One press of the end leaves all the same.
class UnderAnotherProgramsLock : public OnePressOfAWayOut {};

INSTANTIATE_TEST_SUITE_P(WhereWorkWasTyped, UnderAnotherProgramsLock,
                         ::testing::Values(kPlaces[0], kPlaces[3], kPlaces[9]),
                         [](const ::testing::TestParamInfo<WhereTheUserIs>& info) { return info.param.what; });

TEST_P(UnderAnotherProgramsLock, OnePressOfTheEndLeaves) {
  std::optional<test_support::HeldLock> lock;
  pressOnce(false, [&] {
    lock.emplace(dir() / data::kCaseDatabaseFile, "pw");
    return test_support::HeldLock::message(dir() / data::kCaseDatabaseFile);
  });
}

// The message as the user meets it, a box of its own on the screen that takes the focus as it shows:
// the box or cell the user was in does not try its refused write again on losing the focus to it,
// and says nothing more. One press, one message, for the end and for the main menu.
class WithTheBoxOnTheScreen : public OnePressOfAWayOut {};

INSTANTIATE_TEST_SUITE_P(WhereWorkWasTyped, WithTheBoxOnTheScreen,
                         ::testing::Values(kPlaces[0], kPlaces[2], kPlaces[3], kPlaces[5], kPlaces[6], kPlaces[8],
                                           kPlaces[9]),
                         [](const ::testing::TestParamInfo<WhereTheUserIs>& info) { return info.param.what; });

TEST_P(WithTheBoxOnTheScreen, OnePressGivesOneMessage) {
  std::ofstream(dir() / data::kSettingsFile) << "[companion]\nprogram=/bin/true\n";
  for (const bool toMainMenu : {false, true}) {
    SCOPED_TRACE(toMainMenu ? "the main menu" : "the end");
    pressOnce(
        toMainMenu,
        [this] {
          db().exec("PRAGMA query_only = ON");
          return refusalOfAWrite();
        },
        true);
    db().exec("PRAGMA query_only = OFF");
  }
}

// Another program holds the database for writing as the main menu is pressed: the box shows as well,
// and what was typed is told lost once.
class WithTheBoxOnTheScreenUnderAnotherProgramsLock : public OnePressOfAWayOut {};

INSTANTIATE_TEST_SUITE_P(WhereWorkWasTyped, WithTheBoxOnTheScreenUnderAnotherProgramsLock,
                         ::testing::Values(kPlaces[3], kPlaces[5]),
                         [](const ::testing::TestParamInfo<WhereTheUserIs>& info) { return info.param.what; });

TEST_P(WithTheBoxOnTheScreenUnderAnotherProgramsLock, OnePressOfTheMainMenuGivesOneMessage) {
  std::ofstream(dir() / data::kSettingsFile) << "[companion]\nprogram=/bin/true\n";
  std::optional<test_support::HeldLock> lock;
  pressOnce(
      true,
      [&] {
        lock.emplace(dir() / data::kCaseDatabaseFile, "pw");
        return test_support::HeldLock::message(dir() / data::kCaseDatabaseFile);
      },
      true);
}
