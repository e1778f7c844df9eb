// Double clicks through the program's windows. Each window opens where the one before stood, under
// the pointer: the second click of a double click must not press a button of the window the first
// click opened, and the question before deleting a stored case must not let a stray Enter delete it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "core/mailboxes.hpp"
#include "entry/single/entry_window.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "shell_fixture.hpp"
#include "support/real_boxes.hpp"
#include "support/stored_cases.hpp"

using namespace tarnafal;
using platform::ProgramEnd;
using tarnafal::testing::ShellTest;

namespace {

class DoubleClick : public ShellTest {
 protected:
  // The details step of the entry window with stored case 4 in hand.
  void caseFourInHand() {
    test_support::seedSingleCase(db(), {.number = 4, .deceased = "زيد", .heirs = {{"ابن", "علي"}}, .preparer = "م"});
    db().exec(
        "INSERT INTO WARITH (case_no, deth_name, warith_relation, warith_name, DATA_ENTRY_NAME) "
        "VALUES (4, 'زيد', 'ابن', 'علي', 'م')");
    db().exec("DELETE FROM CASE_TYPE");
    db().exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(steps::kDetails)});
  }
  long long storedCases() { return count("WARITH_GENERAL"); }

  Mailboxes mail_;
};

// The question before deleting a case.
const QString kDeleteQuestion = QStringLiteral(" هل ترغب بحذف المسألة ؟");

// Where a control of a window lies, in the window's own coordinates.
QPoint spotOf(QWidget& window, const char* control) {
  auto* child = window.findChild<QWidget*>(control);
  EXPECT_NE(child, nullptr) << control;
  return child ? child->mapTo(&window, child->rect().center()) : QPoint();
}

}  // namespace

TEST_F(DoubleClick, OnAMenuEntryItNeitherEndsTheProgramNorPressesAButtonOfTheWindowItOpens) {
  // The windows' press guards read the test's clock: the click on the menu comes after the main
  // window's quiet moment, the rest of the double click within the entry window's, however slowly
  // the machine runs.
  caseFourInHand();
  auto form1 = newForm1();
  form1->show();
  settle();

  int opened = 0;
  bool entryStayedOpen = false;
  bool ending = true;
  form1->setCaseRunLauncher([&] {
    ++opened;
    entry::Form12 window(db(), mail_, nullptr, dir());
    auto watch = platform::testing::onNextModal([&](QWidget*) {
      // The rest of the double click, whichever button of the new window lies under the pointer:
      // the end button, the delete button, the run button.
      for (const char* button : {"Command7", "Command_delete", "Command1"}) {
        const QPoint spot = spotOf(window, button);
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, spot);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, spot);
      }
      entryStayedOpen = window.isVisible();
      ending = ProgramEnd::isEnding();
      window.reject();
    });
    window.exec();
    EXPECT_TRUE(watch->acted);
  });
  QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, spotOf(*form1, "new1"));

  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(entryStayedOpen);
  EXPECT_FALSE(ending);
  EXPECT_EQ(storedCases(), 1);
  // No box was asked (a delete question would have failed the script).
}

TEST_F(DoubleClick, OnDeleteTheQuestionIgnoresTheSecondClickAndAnEnterKeepsTheStoredCase) {
  caseFourInHand();
  // The question before deleting a case as the real box asks it, with its real default button; every
  // other box goes to the test's script, so a case deleted by mistake fails the test on its message
  // instead of waiting on a box nobody closes.
  std::optional<test_support::RealBoxes> realQuestion(
      test_support::RealBoxes::Which{.message = [](const QString& text) { return text == kDeleteQuestion; }});

  QString question;
  bool askedStill = false;
  QString caseNumberAfter;
  entry::Form12 window(db(), mail_, nullptr, dir());
  auto watch = platform::testing::onNextModal([&](QWidget*) {
    settle();
    auto boxWatch = platform::testing::onNextModal([&](QWidget* box) {
      auto* messageBox = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(messageBox, nullptr);
      question = messageBox->text();
      // The second click of the double click lands on "نعم", through the window as the window
      // system delivers it (a press there would also give "نعم" the focus).
      for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
        if (b->text() == QStringLiteral("نعم")) {
          QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, b->mapTo(box, b->rect().center()));
        }
      }
      QApplication::processEvents();
      askedStill = box->isVisible();
      // Then an Enter, meant for whatever the user thought had the focus.
      EXPECT_TRUE(QTest::qWaitForWindowActive(box));
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
    });
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, spotOf(window, "Command_delete"));
    EXPECT_TRUE(boxWatch->acted);
    caseNumberAfter = window.findChild<QLineEdit*>("Text_case_no")->text();
    window.reject();
  });
  window.exec();
  realQuestion.reset();

  EXPECT_TRUE(watch->acted);
  EXPECT_EQ(question, kDeleteQuestion);
  EXPECT_TRUE(askedStill);
  EXPECT_EQ(caseNumberAfter, "4");
  EXPECT_EQ(storedCases(), 1);
}
