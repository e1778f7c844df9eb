// Every box and grid cell of both entry windows that takes a name holds the rule for names the same
// way: what is typed, pasted or dropped loses its line breaks, tabs, control characters and every
// character that draws nothing, and is held to the box's limit; typing stops at the limit without a
// word, and a paste or a drop that was cut is told.
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <vector>

#include "both_windows_fixture.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "support/boxes_shown.hpp"
#include "support/real_boxes.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"

using namespace tarnafal;
using tarnafal::test_support::q;
using namespace tarnafal::entry;
using platform::BoxAnswer;
using platform::BoxIcon;
using tarnafal::test_support::expectEveryBoxShown;
using tarnafal::test_support::paste;
using tarnafal::test_support::press;
using tarnafal::test_support::type;

namespace {

// A name box of a window: how the user reaches it, and the edit line that then takes the keys.
struct NameBox {
  const char* what;
  int limit;
  std::function<QLineEdit*(QWidget& w)> open;
};

QLineEdit* focusBox(QWidget& w, const char* name) {
  auto* box = w.findChild<QLineEdit*>(name);
  box->setFocus();
  return box;
}

QLineEdit* focusCombo(QWidget& w, const char* name) {
  auto* combo = w.findChild<QComboBox*>(name);
  if (!combo->isVisible()) w.findChild<QPushButton*>("Command4")->click();  // the addressee's frame
  combo->setFocus();
  return combo->lineEdit();
}

// The editor of a grid's cell, opened with F2 as a keyboard user opens it.
QLineEdit* openCell(QWidget& w, const char* grid, int row, int column) {
  auto* view = w.findChild<QTableView*>(grid);
  view->setFocus();
  view->setCurrentIndex(view->model()->index(row, column));
  press(Qt::Key_F2);
  return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// The successive-deaths window's pop-up list of `column` under the line `row`, opened with F5.
QLineEdit* openList(QWidget& w, int row, int column, const char* list) {
  auto* view = w.findChild<QTableView*>("DBGrid3");
  view->setFocus();
  view->setCurrentIndex(view->model()->index(row, column));
  press(Qt::Key_F5);
  return w.findChild<QComboBox*>(list)->lineEdit();
}

std::vector<NameBox> nameBoxes(bool successive) {
  using successive::CaseLinesModel;
  const NameBox preparer{"the preparer's box", limits::kPreparer,
                         [](QWidget& w) { return focusCombo(w, "Text_DATA_ENTRY_NAME"); }};
  const NameBox addressee{"the addressee's box", limits::kAddressee,
                          [](QWidget& w) { return focusCombo(w, "Text_ADRESS_ENTRY_NAME"); }};
  if (!successive) {
    return {{"the deceased's box", limits::kPersonName, [](QWidget& w) { return focusBox(w, "Text_deth_name"); }},
            preparer,
            addressee,
            {"a heir's name cell", limits::kPersonName,
             [](QWidget& w) { return openCell(w, "DBGrid1", 0, HeirsModel::kNameColumn); }}};
  }
  // The fixture's case: عمر's line, then his two heirs; the new line is the fourth.
  return {{"the list of the next deceased", limits::kPersonName,
           [](QWidget& w) { return openList(w, 3, CaseLinesModel::kDeceasedColumn, "DBList_deth_name"); }},
          {"a heir's name cell", limits::kPersonName,
           [](QWidget& w) { return openCell(w, "DBGrid3", 1, CaseLinesModel::kHeirColumn); }},
          {"the list of heir names", limits::kPersonName,
           [](QWidget& w) { return openList(w, 1, CaseLinesModel::kHeirColumn, "DBCombo_w_name"); }},
          preparer,
          addressee};
}

struct Window {
  bool successive;
};
constexpr Window kWindows[] = {{false}, {true}};

class NameBoxes : public test_support::BothEntryWindows<Window> {
 protected:
  // Opens `box`, hands it to `act` with its edit line emptied, and leaves it with Esc (a cell or a
  // list gives up what it held; a box keeps it).
  void eachBox(QWidget& w, const std::function<void(const NameBox&, QLineEdit*)>& act) {
    for (const NameBox& box : nameBoxes(successive())) {
      SCOPED_TRACE(box.what);
      QLineEdit* line = box.open(w);
      ASSERT_NE(line, nullptr);
      ASSERT_TRUE(QTest::qWaitFor([&] { return line->hasFocus(); }));
      QCoreApplication::processEvents();  // some boxes select their text as they take the focus
      line->selectAll();
      press(Qt::Key_Backspace);
      ASSERT_EQ(line->text(), QString());
      act(box, line);
      press(Qt::Key_Escape);
    }
  }
  QString cutMessage(int limit) const { return QString::fromUtf8(texts::kNameCut).arg(limit); }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, NameBoxes, ::testing::ValuesIn(kWindows), test_support::windowName<Window>);

// The clerk's paste and the reviewer's bytes: a line break or a tab becomes one blank, a NUL, another
// control character and the invisible direction controls go, in every name box and cell; keys that
// type a direction control or a joiner on the Arabic layout's fourth level are left out the same
// way (the clerk's "هالة" with a non-joiner after it is "هالة"). A pasted no-break, narrow or
// ideographic blank is a plain blank, and half of a surrogate pair pasted alone goes, never a "?".
TEST_P(NameBoxes, WhatIsPastedOrTypedIntoANameLosesItsBreaksAndInvisibleControls) {
  const QString dirty = q("سعيد\r\nخالد\tعمر") + QChar(0) + q("\u202E\u2066زيد\u2069\u200F\n");
  show([&](QWidget& w) {
    eachBox(w, [&](const NameBox&, QLineEdit* line) {
      paste(dirty);
      EXPECT_EQ(line->text(), q("سعيد خالد عمرزيد"));
      EXPECT_EQ(line->cursorPosition(), line->text().size());
      line->selectAll();
      type(q("علي") + QChar(0x200F) + q("\u061C ح\u200Cسن\u202B"));
      EXPECT_EQ(line->text(), q("علي حسن"));
      line->selectAll();
      type(q("هالة\u200C"));
      EXPECT_EQ(line->text(), q("هالة"));
      line->selectAll();
      paste(q("هالة\u00A0بنت\u202Fعلي\u3000") + QChar(0xD83D) + q("\uFEFFابن") + QChar(0xDE00) + q("\u200D"));
      EXPECT_EQ(line->text(), q("هالة بنت علي ابن"));
    });
  });
  EXPECT_TRUE(script_->shown().isEmpty());
}

// Typing stops at a box's limit without a word, a key included that types two letters at once (an
// input method's word); a paste or a drop that was cut is told, a paste of one letter included.
TEST_P(NameBoxes, EveryNameBoxHoldsItsLimitTypingQuietlyAndTellsACutPasteOrDrop) {
  show([&](QWidget& w) {
    eachBox(w, [&](const NameBox& box, QLineEdit* line) {
      const qsizetype toldBefore = script_->shown().size();
      const QString full(box.limit, QChar(0x0645));
      type(full + q("ببب"));
      EXPECT_EQ(line->text(), full);
      // The input method's word "لا" with room for one letter.
      line->setText(full.left(box.limit - 1));
      line->end(false);
      QInputMethodEvent word;
      word.setCommitString(q("لا"));
      QApplication::sendEvent(QApplication::focusWidget(), &word);
      EXPECT_EQ(line->text(), full.left(box.limit - 1) + q("ل"));
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(script_->shown().size(), toldBefore) << "typing is never told";

      // One pasted letter with no room left: told.
      script_->expectMessage(cutMessage(box.limit), BoxAnswer::Ok, BoxIcon::Exclamation);
      paste(q("ب"));
      expectEveryBoxShown(*script_);
      EXPECT_EQ(line->text(), full.left(box.limit - 1) + q("ل"));

      // A dropped text: cleaned, cut where the box is full, and told.
      line->setText(q("سعيد"));
      QMimeData dropped;
      dropped.setText(q("خالد\n") + full);
      const QPoint at = line->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(line, &enter);
      QDragMoveEvent move(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(line, &move);
      QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      script_->expectMessage(cutMessage(box.limit), BoxAnswer::Ok, BoxIcon::Exclamation);
      QApplication::sendEvent(line, &drop);
      expectEveryBoxShown(*script_);
      EXPECT_EQ(line->text().size(), box.limit);
      EXPECT_TRUE(line->text().contains(q("خالد ")));
      EXPECT_FALSE(line->text().contains(u'\n'));
    });
  });
}

// A clerk pastes a page into an heir's name cell and presses Enter at once to take it, as a cell is
// taken. The cell keeps the start of the page that fits, and the cut is told once, in the real box
// that comes as the paste is cut: the Enter typed right after the paste was meant for the cell, and
// the box that came under it stays to be read (answered by that Enter, it went before anybody saw it).
// The name is stored cut as the row is left.
TEST_P(NameBoxes, AHeirNamePastedAndTakenByEnterAtOnceIsStoredCutAndTheCutIsToldOnce) {
  const QString page(500, QChar(0x0633));
  const QString kept = page.left(limits::kPersonName);
  int told = 0;
  std::optional<test_support::RealBoxes> realCutBox(test_support::RealBoxes::Which{.message = [&](const QString& text) {
    if (text != cutMessage(limits::kPersonName)) return false;
    ++told;
    return true;
  }});
  show([&](QWidget& w) {
    QLineEdit* editor = successive() ? openCell(w, "DBGrid3", 1, successive::CaseLinesModel::kHeirColumn)
                                     : openCell(w, "DBGrid1", 0, HeirsModel::kNameColumn);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    bool stayedForTheTypedEnter = false;
    auto box = platform::testing::onNextModal([&](QWidget* shown) {
      auto* messageBox = qobject_cast<QMessageBox*>(shown);
      ASSERT_NE(messageBox, nullptr);
      EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
      press(Qt::Key_Return);  // typed right after the paste, for the cell
      QCoreApplication::processEvents();
      stayedForTheTypedEnter = messageBox->isVisible();
      if (!stayedForTheTypedEnter) return;
      settle();  // read, then answered
      press(Qt::Key_Return);
      EXPECT_FALSE(messageBox->isVisible());
    });
    paste(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->acted; }));
    EXPECT_TRUE(stayedForTheTypedEnter) << "the Enter typed after the paste took the message away";
    auto* grid = w.findChild<QTableView*>(successive() ? "DBGrid3" : "DBGrid1");
    const QModelIndex name = successive() ? grid->model()->index(1, successive::CaseLinesModel::kHeirColumn)
                                          : grid->model()->index(0, HeirsModel::kNameColumn);
    EXPECT_EQ(name.data(Qt::EditRole).toString(), kept);
    meet(w);
    grid->setFocus();
    grid->setCurrentIndex(name);
    press(Qt::Key_Down);  // the row is left and written
  });
  realCutBox.reset();
  EXPECT_EQ(told, 1);
  const std::string stored =
      data::asText(db().scalar(successive() ? "SELECT warith_name FROM MUNASKA_TEMP WHERE warith_relation = 'ابن'"
                                            : "SELECT warith_name FROM WARITH WHERE warith_relation = 'ابن'"));
  EXPECT_EQ(QString::fromStdString(stored), kept);
}

// The window goes (the session ending) while an heir's name is being typed into its cell: the cell's
// editor, open and focused as the window is destroyed, hands its last events to no part of the
// window that is already gone (the delegate, the window's steps, the stored-case panel). Under the
// sanitizers the single-case window's details step, which the delegate still handed the editor's
// last events, read the heirs grid as it was being destroyed, and the program stopped.
TEST_P(NameBoxes, AWindowGoingWhileANameIsTypedLeavesNothingActingForItsParts) {
  const qsizetype widgets = QApplication::allWidgets().size();
  Mailboxes mail;
  // Shown as the run shows it, and taken down as the end of the session takes it down: the window
  // goes while it is active and the cell's editor has the focus.
  std::unique_ptr<platform::FixedWindow> window = makeWindow(mail);
  window->show();
  meet(*window);
  QLineEdit* editor = successive() ? openCell(*window, "DBGrid3", 1, successive::CaseLinesModel::kHeirColumn)
                                   : openCell(*window, "DBGrid1", 0, HeirsModel::kNameColumn);
  ASSERT_NE(editor, nullptr);
  type(q(" بن زيد"));
  EXPECT_TRUE(editor->text().endsWith(q(" بن زيد")));
  window.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::allWidgets().size(), widgets);
}

// A name cell set other than by its editor (by the model, as a pasted or dropped value reaches it)
// takes the name by the same rule: cleaned, and a change that only the rule would make leaves a clean
// name as it is.
TEST_P(NameBoxes, ANameCellSetByItsModelTakesTheNameClean) {
  show([&](QWidget& w) {
    auto* grid = w.findChild<QTableView*>(successive() ? "DBGrid3" : "DBGrid1");
    const QModelIndex name = successive() ? grid->model()->index(1, successive::CaseLinesModel::kHeirColumn)
                                          : grid->model()->index(0, HeirsModel::kNameColumn);
    EXPECT_TRUE(grid->model()->setData(name, q("سعيد\nخالد\u202E")));
    EXPECT_EQ(name.data(Qt::EditRole).toString(), q("سعيد خالد"));
    EXPECT_FALSE(grid->model()->setData(name, q("سعيد خالد\u200F")));
    EXPECT_EQ(name.data(Qt::EditRole).toString(), q("سعيد خالد"));
  });
}

// A name stored earlier with a character that draws nothing (a direction mark, which the rule
// dropped already then, or a joiner, which it kept) takes its clean form when it is typed again as
// it looks, with or without another such character.
TEST_P(NameBoxes, ANameStoredEarlierWithInvisibleCharactersTakesItsCleanFormWhenSetAgain) {
  const char* dirtyNames[] = {"خالد\u200F", "خالد\u200C", "\uFEFFخالد\u00AD"};
  for (const char* dirty : dirtyNames) {
    for (const char* typed : {"خالد", "خالد\u200B"}) {
      SCOPED_TRACE(std::string(dirty) + " typed again as " + typed);
      db().exec(successive() ? "UPDATE MUNASKA_TEMP SET warith_name = ? WHERE arrange = 1 AND warith_relation = 'ابن'"
                             : "UPDATE WARITH SET warith_name = ? WHERE warith_relation = 'ابن'",
                {std::string(dirty)});
      show([&](QWidget& w) {
        auto* grid = w.findChild<QTableView*>(successive() ? "DBGrid3" : "DBGrid1");
        const QModelIndex name = successive() ? grid->model()->index(1, successive::CaseLinesModel::kHeirColumn)
                                              : grid->model()->index(0, HeirsModel::kNameColumn);
        ASSERT_EQ(name.data(Qt::EditRole).toString(), q(dirty));
        EXPECT_TRUE(grid->model()->setData(name, q(typed)));
        EXPECT_EQ(name.data(Qt::EditRole).toString(), q("خالد"));
      });
    }
  }
}
