// A cell of either entry window's grid that the rules refuse, its editor still open or just closed
// by the press of a button: no action on the case in hand goes on past it. The refusal is told
// once, at once; the cell shows the value it had, which is what the case holds; nothing is solved,
// stored, rewritten, renamed or left; and the next press acts on the case the screen shows.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "both_windows_fixture.hpp"
#include "entry/common/relation_rules.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "entry/successive/successive_texts.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "support/boxes_shown.hpp"
#include "support/user_keyboard.hpp"
#include "support/window_mouse.hpp"

using namespace tarnafal;
using platform::BoxAnswer;
using platform::BoxIcon;
using test_support::clickThroughTheWindow;
using test_support::press;
using test_support::type;

namespace {

QString q(const char* text) { return toQString(text); }

// A cell typed over with a text the rules refuse.
struct RefusedCell {
  const char* what;
  const char* before;  // run on the case in hand before the window opens (may be empty)
  int row;
  int column;
  const char* typed;
  const char* refusal;  // what the user is told
};

struct Window {
  const char* what;
  bool successive;
  const char* grid;
  std::vector<RefusedCell> cells;
  // The buttons that act on the case in hand, and others a press may reach as it leaves the cell:
  // deleting the case, the whole preparer list, a new case, the sort.
  std::vector<const char*> actions;
  // The case in hand and the archive, as rows of text, to see that nothing was written.
  const char* caseRows;
  const char* archiveRows;
};

const Window kWindows[] = {
    {"the single-case window",
     false,
     "DBGrid1",
     {{"a relation of no heir over خالد's", "", 0, entry::HeirsModel::kRelationColumn, "اخو",
       entry::texts::kUnknownRelationCell},
      // Two fathers stored already (an older case): a name edited beside either is refused.
      {"the name of a second father",
       "INSERT INTO WARITH (warith_relation, warith_name) VALUES ('اب', 'زيد'), ('اب', 'عمرو')", 1,
       entry::HeirsModel::kNameColumn, "زيد بن علي", " للوارث اكثر من اب"}},
     {"Command1", "Command_save", "Command_edit", "Command8", "Command7", "Command_delete", "Command9", "Command_new"},
     "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, ''), ',') FROM WARITH",
     "SELECT group_concat(warith_relation || ':' || warith_name, ',') FROM WARITH_GENERAL"},
    {"the successive-deaths window",
     true,
     "DBGrid3",
     {{"the first deceased's name over خالد's", "", 1, entry::successive::CaseLinesModel::kHeirColumn, "عمر",
       entry::successive::texts::kHeirIsFirstDeceased}},
     {"Command1", "Command_save", "Command_edit", "Command14", "Command15", "Command3", "Command2", "Command_delete",
      "Command9", "Command_new", "Command5"},
     "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, '') || ':' || "
     "coalesce(deth_name, '') || ':' || coalesce(arrange, ''), ',') FROM MUNASKA_TEMP",
     "SELECT group_concat(warith_relation || ':' || warith_name, ',') FROM WARITH_DUBLE_GENERAL"},
};

class RefusedCells : public test_support::BothEntryWindows<Window> {
 protected:
  std::string text(const std::string& sql) { return data::asText(db().scalar(sql)); }

  // The case in hand is stored case 1 as it was recalled (a rewrite would rewrite it), with the
  // header a run and a store need.
  void caseInHand(const RefusedCell& cell) {
    storedCaseInHand();
    if (*cell.before) db().exec(cell.before);
  }

  // Opens the cell's editor with F2 and types the refused text over what it holds, leaving the
  // editor open.
  void typeOver(QWidget& w, const RefusedCell& cell) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(cell.row, cell.column));
    press(Qt::Key_F2);
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "no cell editor opened";
    press(Qt::Key_A, Qt::ControlModifier);
    type(q(cell.typed));
  }

  // Types the refused text over the cell in the window, `press`es a button, and sees the action
  // stop: the refusal was told once, the cell shows what it held, no editor is open and the grid has
  // the cell; nothing was written. `then` goes on in the window (may be empty).
  void pressOverARefusedCell(const RefusedCell& cell, const std::function<void(QWidget&)>& press,
                             const std::function<void(QWidget&)>& then = {}) {
    const std::string caseBefore = text(GetParam().caseRows);
    const std::string archiveBefore = text(GetParam().archiveRows);
    const qsizetype shown = script_->shown().size();
    show([&](QWidget& w) {
      auto* grid = child<QTableView>(w, GetParam().grid);
      const QModelIndex at = grid->model()->index(cell.row, cell.column);
      const QString shownBefore = at.data().toString();
      typeOver(w, cell);
      script_->expectMessage(q(cell.refusal), BoxAnswer::Ok, BoxIcon::Critical);
      press(w);
      test_support::expectEveryBoxShown(*script_);
      QApplication::processEvents();
      EXPECT_EQ(script_->shown().size(), shown + 1) << script_->shown().join("\n").toStdString();
      EXPECT_TRUE(w.isVisible());
      EXPECT_FALSE(platform::ProgramEnd::isEnding());
      EXPECT_EQ(at.data().toString(), shownBefore);
      EXPECT_EQ(QApplication::focusWidget(), grid);
      EXPECT_EQ(grid->currentIndex(), at);
      EXPECT_EQ(text(GetParam().caseRows), caseBefore);
      EXPECT_EQ(text(GetParam().archiveRows), archiveBefore);
      if (then) then(w);
    });
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, RefusedCells, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

// Typed over a cell and not entered, the press of a button takes the focus from the editor and
// commits it; the rules refuse it. The refusal is told once, at once, in place of what the button
// does: no action goes on past it, and no question of a button's own comes under it. (The window's
// ways out take no focus: they put the editor's text into its cell themselves, and stop.)
TEST_P(RefusedCells, NoActionOnTheCaseGoesOnPastARefusedCell) {
  const Window& window = GetParam();
  for (const RefusedCell& cell : window.cells) {
    for (const char* action : window.actions) {
      SCOPED_TRACE(testing::Message() << cell.what << ", " << action);
      caseInHand(cell);
      pressOverARefusedCell(cell, [&](QWidget& w) {
        auto* button = child<QPushButton>(w, action);
        clickThroughTheWindow(w, button);
        EXPECT_FALSE(button->isDown());
      });
      platform::ProgramEnd::resetForTests();
    }
  }
}

// An action whose access key is pressed while the editor is open leaves the focus in the editor:
// the action itself puts the editor's text into its cell first, and stops at the refusal.
TEST_P(RefusedCells, AnActionThatLeavesTheFocusInTheEditorReadsItFirst) {
  const Window& window = GetParam();
  const RefusedCell& cell = window.cells.front();
  caseInHand(cell);
  // As Alt with its letter presses it.
  pressOverARefusedCell(cell, [&](QWidget& w) { child<QPushButton>(w, "Command_save")->animateClick(); });
}

// The message waits while the mouse button is still down on the button that took the focus: the
// release clicks it, and its action tells the refusal and stops; the run does not go on after the
// message's OK.
TEST_P(RefusedCells, ARefusalMetWhileTheButtonIsHeldStillStopsItsAction) {
  const Window& window = GetParam();
  const RefusedCell& cell = window.cells.front();
  caseInHand(cell);
  // A case the run takes: on the successive-deaths window هند, a daughter of عمر, dies after him.
  if (successive())
    db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('بنت', 'هند', 1)");
  addSecondDeath();
  pressOverARefusedCell(
      cell,
      [&](QWidget& w) {
        // The mouse as the window system gives it: to the window, which hands it to the button.
        auto* run = child<QPushButton>(w, "Command1");
        QWindow* screen = w.windowHandle();
        ASSERT_NE(screen, nullptr);
        const QPoint at = run->mapTo(&w, run->rect().center());
        QTest::mousePress(screen, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();  // the window goes on with its events while the button is held
        EXPECT_TRUE(script_->shown().isEmpty()) << "told while the button was held";
        QTest::mouseRelease(screen, Qt::LeftButton, {}, at);
        EXPECT_FALSE(run->isDown());
      },
      [&](QWidget& w) {
        // The next press runs the case the screen shows.
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
      });
}

// Left to itself (the focus moved to another box), the refusal is told once the editor has closed,
// and the editor opens again on the text refused, for correcting.
TEST_P(RefusedCells, ARefusalLeftToItselfReopensTheCellOnTheTextRefused) {
  const Window& window = GetParam();
  const RefusedCell& cell = window.cells.front();
  caseInHand(cell);
  show([&](QWidget& w) {
    typeOver(w, cell);
    script_->expectMessage(q(cell.refusal), BoxAnswer::Ok, BoxIcon::Critical);
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setFocus(Qt::MouseFocusReason);
    test_support::expectEveryBoxShown(*script_);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell's editor did not open again";
    EXPECT_EQ(editor->text(), q(cell.typed));
  });
}
