// The window protocol as the main window and the windows under it use it: minimise and the return
// windows, left by their button or by their title bar (which windows change, which gets the
// focus), the end button, the main menu and the closing of the main window, and what each way out
// leaves in the in-use tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/window_protocol.hpp"
#include "shell_fixture.hpp"
#include "solver/stored/self_test.hpp"

using namespace tarnafal;
using platform::FixedWindow;
using platform::ProgramEnd;
using platform::ReturnKind;
using platform::WindowProtocol;
using shell::Form1;
using tarnafal::testing::ShellTest;

namespace {

QPoint centred(const QWidget& w) {
  const QRect screen = w.screen()->geometry();
  const platform::TwipsPoint origin = platform::centredOrigin(screen.width() * 15.0, screen.height() * 15.0);
  return {platform::twipsToPixels(origin.left), platform::twipsToPixels(origin.top)};
}

// Window systems may shift a restored window by its frame; a re-centring moves it much further.
bool near(QPoint a, QPoint b) { return (a - b).manhattanLength() <= 4; }

// The two ways out of a return window: its button, or the close button of its title bar (the
// window system asks the window to close).
enum class Back { Button, TitleBar };
const Back kWaysBack[] = {Back::Button, Back::TitleBar};
const char* wayName(Back way) { return way == Back::Button ? "its button" : "its title bar"; }

}  // namespace

class WindowButtons : public ShellTest {
 protected:
  void comeBack(QWidget* returnWindow, Back way) {
    if (way == Back::Button) {
      settle();
      QTest::mouseClick(returnWindow->findChild<QPushButton*>("Label4"), Qt::LeftButton);
    } else {
      returnWindow->windowHandle()->close();
    }
  }
};

TEST_F(WindowButtons, MainWindowMinimiseShowsForm17WhichRestoresOnlyTheMainWindow) {
  auto form1 = newForm1();
  ASSERT_EQ(WindowProtocol::mainWindow(), form1.get());
  form1->show();
  // The test-question window is the one window that can stand open beside the main window.
  FixedWindow beside;
  beside.setObjectName("Form15");
  beside.show();
  beside.move(30, 40);
  const QPoint besidePlace = beside.pos();
  for (Back way : kWaysBack) {
    SCOPED_TRACE(wayName(way));
    // The main window out of its fixed geometry (an announced resize leaves it so).
    form1->Text_MIN_INDICATOR = "1";
    form1->resize(600, 450);
    form1->move(20, 30);
    ASSERT_EQ(form1->size(), QSize(600, 450));
    settle();

    QString returnWindow;
    bool mainMinimised = false;
    bool besideMinimised = true;
    int returnRight = 0;
    auto watch = platform::testing::onNextModal([&](QWidget* modal) {
      returnWindow = modal->objectName();
      mainMinimised = form1->isMinimized();
      besideMinimised = beside.isMinimized();
      returnRight = modal->frameGeometry().right();
      comeBack(modal, way);
    });
    QTest::mouseClick(form1->findChild<QToolButton*>("Command3"), Qt::LeftButton);

    ASSERT_TRUE(watch->acted);
    EXPECT_FALSE(watch->timedOut);
    EXPECT_EQ(returnWindow, "Form17");
    EXPECT_TRUE(mainMinimised);
    EXPECT_FALSE(besideMinimised);
    EXPECT_EQ(returnRight, form1->screen()->geometry().right());
    // Form17 restores the main window without setting its indicator, so the resize rule gives it
    // the fixed size in the middle of the screen again; the window beside it was never touched.
    EXPECT_FALSE(form1->isMinimized());
    EXPECT_EQ(form1->frameGeometry().size(), QSize(1024, 768));
    EXPECT_TRUE(near(form1->pos(), centred(*form1))) << form1->pos().x() << "," << form1->pos().y();
    EXPECT_TRUE(form1->Text_MIN_INDICATOR.isEmpty());
    EXPECT_FALSE(beside.isMinimized());
    EXPECT_EQ(beside.pos(), besidePlace);
    EXPECT_FALSE(ProgramEnd::isEnding());
  }
}

TEST_F(WindowButtons, EachReturnWindowByButtonOrTitleBarRestoresItsWindowsInPlaceAndFocusesTheMinimisedOne) {
  struct Case {
    ReturnKind kind;
    const char* window;
    const char* solving;  // the solving window under it, if any
  };
  const Case cases[] = {
      {ReturnKind::Form10, "Form12", "Form13"}, {ReturnKind::Form4, "Form14", "Form13"},
      {ReturnKind::Form11, "Form6", "Form13"},  {ReturnKind::Form9, "Form5", "Form2"},
      {ReturnKind::Form16, "Form7", "Form2"},   {ReturnKind::Form8, "Form15", nullptr},
  };
  auto form1 = newForm1();
  form1->show();
  for (const Case& c : cases)
    for (Back way : kWaysBack) {
      const char* returnName = platform::returnWindowDesign(c.kind).name;
      SCOPED_TRACE(std::string(returnName) + " closed by " + wayName(way));
      // The user moved every window away from where the program put it.
      form1->move(60, 70);
      QWidget solving;
      solving.setObjectName(c.solving ? c.solving : "none");
      if (c.solving) {
        solving.show();
        solving.move(0, 0);
      }
      FixedWindow window;
      window.setObjectName(c.window);
      window.show();
      window.move(90, 25);
      const QPoint mainPlace = form1->pos();
      const QPoint windowPlace = window.pos();

      QString seen;
      bool allMinimised = false;
      auto watch = platform::testing::onNextModal([&](QWidget* modal) {
        seen = modal->objectName();
        allMinimised = window.isMinimized() && form1->isMinimized() && (!c.solving || solving.isMinimized());
        comeBack(modal, way);
      });
      WindowProtocol::minimise(&window, c.solving ? &solving : nullptr, c.kind);
      QApplication::processEvents();

      ASSERT_TRUE(watch->acted);
      EXPECT_FALSE(watch->timedOut);
      EXPECT_EQ(seen, returnName);
      EXPECT_TRUE(allMinimised);
      EXPECT_FALSE(window.isMinimized());
      EXPECT_FALSE(form1->isMinimized());
      if (c.solving) {
        EXPECT_FALSE(solving.isMinimized());
      }
      EXPECT_TRUE(near(window.pos(), windowPlace)) << window.pos().x() << "," << window.pos().y();
      EXPECT_TRUE(near(form1->pos(), mainPlace));
      EXPECT_EQ(window.frameGeometry().size(), QSize(1024, 768));
      EXPECT_TRUE(window.Text_MIN_INDICATOR.isEmpty());
      EXPECT_TRUE(form1->Text_MIN_INDICATOR.isEmpty());
      EXPECT_EQ(QApplication::activeWindow(), &window);
    }
}

TEST_F(WindowButtons, WaysOutAndWhatTheyLeaveInTheInUseTables) {
  enum class Way { EndButtonClick, EndButtonEnter, MainMenu, EndAtOnce, UserClosesMainWindow };
  struct Case {
    const char* what;
    Way way;
    bool emptied;  // CHECK_FILE and LOAD_Dovrel_show_FORM emptied
    bool ends;
  };
  const Case cases[] = {
      {"end button", Way::EndButtonClick, true, true},
      {"Enter on the end button", Way::EndButtonEnter, true, true},
      {"main-menu button of another window", Way::MainMenu, false, true},
      {"end without emptying (test-question window)", Way::EndAtOnce, false, true},
      {"the user closes the main window", Way::UserClosesMainWindow, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    db().exec("DELETE FROM CHECK_FILE");
    db().exec("DELETE FROM LOAD_Dovrel_show_FORM");
    db().exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
    db().exec("INSERT INTO LOAD_Dovrel_show_FORM (LOAD_Dovrel_show_FORM) VALUES ('s'), ('s')");
    {
      auto form1 = newForm1();
      form1->show();
      settle();
      auto* command7 = form1->findChild<QToolButton*>("Command7");
      switch (c.way) {
        case Way::EndButtonClick:
          QTest::mouseClick(command7, Qt::LeftButton);
          break;
        case Way::EndButtonEnter:
          command7->setFocus();
          QTest::keyClick(command7, Qt::Key_Return);
          break;
        case Way::MainMenu:
          ProgramEnd::toMainMenu(QStringLiteral("/bin/true"));
          break;
        case Way::EndAtOnce:
          ProgramEnd::endAtOnce();
          break;
        case Way::UserClosesMainWindow:
          break;
      }
      // The main window goes away last, whichever way the program is left; only the user's own
      // closing of it empties the tables.
      form1->close();
      EXPECT_FALSE(form1->isVisible());
    }
    EXPECT_EQ(ProgramEnd::isEnding(), c.ends);
    EXPECT_EQ(count("CHECK_FILE"), c.emptied ? 0 : 1);
    EXPECT_EQ(count("LOAD_Dovrel_show_FORM"), c.emptied ? 0 : 2);

    // The next start runs the self-test exactly after the ways out that emptied the tables.
    restart();
    breakExpectedShares();
    if (c.emptied) script().expectMessage(QString::fromUtf8(solver::kSelfTestFailed));
    auto next = newForm1();
    EXPECT_EQ(next->startUp(), !c.emptied);
    // The next case starts from the sound expected shares.
    std::filesystem::copy_file(std::filesystem::path(TARNAFAL_ASSETS_DIR) / "STOR", dir() / "STOR",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TEST_F(WindowButtons, ClosingTheMainWindowLeavesTheTestQuestionWindowOpen) {
  db().exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
  db().exec("INSERT INTO LOAD_Dovrel_show_FORM (LOAD_Dovrel_show_FORM) VALUES ('s')");
  auto form1 = newForm1();
  FixedWindow* questions = nullptr;
  form1->setTestQuestionsLauncher([&] {
    questions = new FixedWindow;
    questions->setObjectName("Form15");
    questions->setAttribute(Qt::WA_DeleteOnClose);
    questions->show();
  });
  form1->show();
  settle();
  QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {},
                    form1->findChild<QLabel*>("iqtibarya")->geometry().center());
  ASSERT_NE(questions, nullptr);

  form1->close();
  EXPECT_FALSE(form1->isVisible());
  EXPECT_EQ(count("CHECK_FILE"), 0);
  EXPECT_EQ(count("LOAD_Dovrel_show_FORM"), 0);
  EXPECT_FALSE(ProgramEnd::isEnding());
  EXPECT_TRUE(questions->isVisible());
  questions->close();
}
