#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "platform/dialogs.hpp"
#include "platform/press_guard.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/testing/scripted_dialogs.hpp"

using namespace tarnafal::platform;
using tarnafal::platform::testing::ScriptedDialogs;

namespace {

QAbstractButton* buttonWithText(QWidget* box, const QString& text) {
  for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// The moment a newly shown box ignores the mouse, and a little more.
void waitUntilSettled() { QTest::qWait(PressGuard::quietMilliseconds() + 100); }

}  // namespace

TEST(ScriptedDialogs, AnswersExpectedBoxesAndReportsOthers) {
  auto* script = new ScriptedDialogs;
  Dialogs::install(std::unique_ptr<Dialogs>(script));
  script->expectMessage("هل تريد الحذف ؟", BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  script->expectInput("عدد المسائل المتداخلة ", QString("3"));
  script->expectMessage("هل تريد المتابعة ؟", BoxAnswer::Yes, std::nullopt, std::nullopt, BoxDefault::Declining);
  script->expectMessage("never shown");

  EXPECT_EQ(Dialogs::instance().message("هل تريد الحذف ؟", BoxIcon::Question, BoxButtons::YesNo, QString(),
                                        BoxDefault::Declining),
            BoxAnswer::Yes);
  EXPECT_EQ(Dialogs::instance().input("عدد المسائل المتداخلة ").value_or(""), "3");
  // Asked with "نعم" as its default where the script wants "لا": recorded.
  Dialogs::instance().message("هل تريد المتابعة ؟", BoxIcon::None, BoxButtons::YesNo);
  // A box that differs from the script is answered with its declining answer and recorded.
  EXPECT_EQ(Dialogs::instance().message("other", BoxIcon::Critical, BoxButtons::YesNo), BoxAnswer::No);
  QStringList problems = script->problems();
  ASSERT_EQ(problems.size(), 2) << problems.join("\n").toStdString();
  EXPECT_TRUE(problems[0].contains("default button") && problems[0].contains("هل تريد المتابعة ؟"));
  EXPECT_TRUE(problems[1].contains("other") && problems[1].contains("never shown"));
  Dialogs::install(nullptr);
}

TEST(QtDialogs, WhileEndingBoxesAnswerWithTheirDecliningAnswer) {
  ProgramEnd::endAtOnce();
  QtDialogs boxes;
  EXPECT_EQ(boxes.message("?", BoxIcon::Question, BoxButtons::YesNo, {}, BoxDefault::First), BoxAnswer::No);
  EXPECT_EQ(boxes.message("?", BoxIcon::Question, BoxButtons::OkCancel, {}, BoxDefault::First), BoxAnswer::Cancel);
  EXPECT_FALSE(boxes.input("?", {}, {}).has_value());
  EXPECT_EQ(decliningAnswer(BoxButtons::Ok), BoxAnswer::Ok);
  ProgramEnd::resetForTests();
}

TEST(QtDialogs, EnterPressesTheDefaultButtonAndADestructiveQuestionDefaultsToNo) {
  ProgramEnd::resetForTests();
  struct Case {
    BoxButtons buttons;
    BoxDefault defaultButton;
    const char* defaultCaption;
    BoxAnswer enterAnswers;
  };
  const Case cases[] = {
      {BoxButtons::YesNo, BoxDefault::Declining, "لا", BoxAnswer::No},
      {BoxButtons::YesNo, BoxDefault::First, "نعم", BoxAnswer::Yes},
      {BoxButtons::OkCancel, BoxDefault::Declining, "الغاء", BoxAnswer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defaultCaption);
    QString focusedButton;
    auto watch = tarnafal::platform::testing::onNextModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(box));
      if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) focusedButton = button->text();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
    });
    const BoxAnswer answer =
        QtDialogs().message(" هل ترغب بحذف المسألة ؟", BoxIcon::None, c.buttons, {}, c.defaultButton);
    EXPECT_TRUE(watch->acted);
    EXPECT_EQ(focusedButton, QString::fromUtf8(c.defaultCaption));
    EXPECT_EQ(answer, c.enterAnswers);
  }
}

TEST(QtDialogs, ABoxIgnoresTheSecondClickOfTheDoubleClickThatOpenedIt) {
  ProgramEnd::resetForTests();
  bool stayedOpen = false;
  auto watch = tarnafal::platform::testing::onNextModal([&](QWidget* modal) {
    QAbstractButton* yes = buttonWithText(modal, "نعم");
    ASSERT_NE(yes, nullptr);
    // The box opened under the pointer; the rest of the double click lands on "نعم".
    QTest::mouseClick(yes, Qt::LeftButton);
    QApplication::processEvents();
    stayedOpen = modal->isVisible();
    // A deliberate click, once the box has settled, answers.
    waitUntilSettled();
    QTest::mouseClick(yes, Qt::LeftButton);
  });
  const BoxAnswer answer =
      QtDialogs().message(" هل ترغب بحذف المسألة ؟", BoxIcon::None, BoxButtons::YesNo, {}, BoxDefault::Declining);
  EXPECT_TRUE(watch->acted);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(answer, BoxAnswer::Yes);
}

// The file dialog shows its columns whole: every caption fits its column, the name column takes
// the room the others leave.
TEST(FileDialog, ItsColumnsShowTheirCaptionsWhole) {
  QFileDialog dialog(nullptr, QStringLiteral("حفظ التقرير"), QDir::tempPath(), QStringLiteral("PDF (*.pdf)"));
  dialog.setLayoutDirection(Qt::RightToLeft);
  layOutFileDialog(dialog);
  dialog.show();
  auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(files, nullptr);
  ASSERT_TRUE(files->isVisible());
  QHeaderView* header = files->header();
  int columns = 0;
  for (int section = 0; section < header->count(); ++section) {
    if (header->isSectionHidden(section)) continue;
    ++columns;
    EXPECT_GE(header->sectionSize(section), header->sectionSizeHint(section)) << section;
  }
  EXPECT_GE(columns, 3);
  EXPECT_GT(header->sectionSize(0), files->viewport()->width() / 3);
  dialog.hide();
}
