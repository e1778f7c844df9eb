// The keys of the successive-deaths window's case lines: the grid and its cell editors, the
// heir-name list leaving, and the writing of the line in hand as the focus leaves the grid.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/pending_refusal.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/successive/case_lines_columns.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "entry/successive/case_lines_step.hpp"
#include "input/first_key_input.hpp"
#include "platform/enter_key.hpp"

namespace tarnafal::entry::successive {

namespace {
using platform::isEnter;
}  // namespace

bool CaseLinesStep::gridKey(QObject* watched, QKeyEvent* key) {
  if (watched != grid_) return false;
  const QModelIndex current = grid_->currentIndex();
  const int row = current.isValid() ? current.row() : -1;
  const int column = current.isValid() ? current.column() : -1;
  // A cell editor keeps its own keys; Enter closes it and comes back here from the grid itself.
  if (QApplication::focusWidget() != grid_) return false;
  if (row < 0) return false;

  if (key->key() == Qt::Key_F5) {
    openListOfColumn(column);
    return true;
  }
  // A key typed on an empty relation or deceased cell opens that column's list with what it types;
  // Backspace and Esc open it too (empty), and the window's Esc handling closes it again. On a cell
  // that holds its relation or deceased no key opens a list.
  const ColumnList list = listOfColumn(column);
  const bool listCell = list == ColumnList::Relation || list == ColumnList::Deceased;
  const bool emptyListCell = listCell && lines_->cell(row, column).isEmpty();
  const std::optional<QString> listText = input::relationListText(*key);
  if (key->key() == Qt::Key_Escape) {
    const bool listShown = relationList_->isVisible() || deathList_->isVisible() || heirNames_->isVisible();
    if (emptyListCell && listText && !listShown && openListOfEmptyCell(column, *listText)) escapePressed();
    // Esc then does what it does in the grid.
    escapePressed();
    return true;
  }
  if (key->key() == Qt::Key_Delete) {
    // A line the rules refused lets go of what was not written; a selected line goes as a whole; in a
    // relation cell alone Delete empties the relation.
    if (lines_->editingRow() == row && lines_->editedLineRefused()) {
      lines_->cancelEdit();
    } else if (grid_->selectionModel()->isRowSelected(row, {}) && row < lines_->storedLines()) {
      deleteLine(row);
    } else if (column == CaseLinesModel::kRelationColumn && !lines_->cell(row, column).isEmpty()) {
      lines_->setCellUnchecked(row, column, QString());
    }
    return true;
  }
  const bool editing = lines_->editingRow() == row;
  if (isEnter(key)) {
    // A name the cell refused is told first; the line stays where it is.
    if (!pendingRefusal_->waiting().isEmpty()) return true;
    enterOnLine(row, column);
    return true;
  }
  if (key->key() == Qt::Key_Down && editing && lines_->isNewRow(row)) {
    // Past the last line: the new line is written and a fresh one waits under it.
    if (writeLineMovingOn()) goToRow(row + 1, column);
    return true;
  }
  if (listCell && listText && (!listText->isEmpty() || key->key() == Qt::Key_Backspace)) {
    if (emptyListCell) openListOfEmptyCell(column, *listText);
    return true;
  }
  return false;
}

bool CaseLinesStep::openListOfEmptyCell(int column, const QString& text) {
  return openListReading([this, column, &text] {
    const int row = rowToEdit();
    if (row < 0) return false;
    if (listOfColumn(column) == ColumnList::Relation) {
      showRelationList(text);
    } else {
      if (deceasedListRefused(row)) return false;
      GET_NAMES_TO_DBLIST_WARITH_NAMES();
      deathList_->setEditText(text);
    }
    return true;
  });
}

bool CaseLinesStep::leaveLineFromEditor(QWidget* editor, const QKeyEvent* key) {
  auto* delegate = qobject_cast<CellButtonDelegate*>(grid_->itemDelegate());
  const int row = currentRow();
  if (!delegate || row < 0) return false;
  const bool taken = delegate->finishEditing(editor);
  grid_->setFocus();
  // A text the database refused keeps the user in its cell: told once the key is done, and the
  // editor opens on it again.
  if (!taken) return true;
  // The new line has no line under it to move to: without this the editor would stay open and the
  // next relation and name would overwrite the line typed.
  const bool wasNewLine = lines_->isNewRow(row);
  // Tab leaves the grid for the next control; the other keys stay in it.
  const bool leavesGrid = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  if (lines_->editingRow() == row && !(leavesGrid ? commitEditedLine() : writeLineMovingOn())) return true;
  if (wasNewLine && !lines_->isNewRow(row) && (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown)) {
    // Past the last line, as Enter goes: the next heir starts with his relation on the fresh line.
    goToRow(row + 1, CaseLinesModel::kRelationColumn);
    return true;
  }
  QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
  QApplication::sendEvent(grid_, &again);
  return true;
}

void CaseLinesStep::enterOnLine(int row, int column) {
  if (lines_->line(row).block) {
    // A line of a death block hands on to the preparer, written first.
    if (commitEditedLine()) emit handedOnToHeader();
  } else {
    enterInReadingOrder(row, column);
  }
}

void CaseLinesStep::enterInReadingOrder(int row, int column) {
  // Enter walks the line as it reads: its relation, its heir's name, then the next line's relation.
  // An empty line, not begun, hands on to the preparer.
  const CaseLine& line = lines_->line(row);
  const bool editing = lines_->editingRow() == row;
  if (!editing && lines_->isNewRow(row)) {
    emit handedOnToHeader();
    return;
  }
  if (column == CaseLinesModel::kRelationColumn && line.deceased.empty()) {
    goToRow(row, CaseLinesModel::kHeirColumn);
    return;
  }
  if (column == CaseLinesModel::kHeirColumn && line.relation.empty() && line.deceased.empty()) {
    // A name without its relation: the line is completed before it is left.
    goToRow(row, CaseLinesModel::kRelationColumn);
    return;
  }
  // The line in hand is written and the next one follows.
  if (editing && !writeLineMovingOn()) return;
  goToRow(row + 1, CaseLinesModel::kRelationColumn);
}

bool CaseLinesStep::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* key = (type == QEvent::KeyPress || type == QEvent::KeyRelease) ? static_cast<QKeyEvent*>(event) : nullptr;
  // The grid itself, or the editor of one of its cells.
  const bool gridOrEditor = watched == grid_ || (watched->isWidgetType() &&
                                                 static_cast<QWidget*>(watched)->parentWidget() == grid_->viewport());

  if (watched == grid_ && type == QEvent::FocusIn) {
    // Back in the grid, the lists open for it close. A list that holds a text typed is left for the
    // grid: it enters the text itself (PopUpList::standFor).
    if (relationList_->typedText().isEmpty()) {
      relationList_->setVisible(false);
      help_->setVisible(false);
    }
    if (deathList_->typedText().isEmpty()) closeDeceasedList();
    // The heir-name list left open there is done with, as if the list itself had been left for the
    // grid.
    if (heirNames_->isVisible() && heirNames_->typedText().isEmpty()) {
      heirNames_->act([this] { finishHeirNameList(false); });
    }
  }
  if (watched == grid_ && type == QEvent::FocusOut && focusMovedWithinWindow(event)) {
    // Leaving the grid for another control writes the line in hand; its own cell editor and the
    // lists opened for the line are no leaving.
    QWidget* now = QApplication::focusWidget();
    const bool stays = now != nullptr && (grid_->isAncestorOf(now) || relationList_->holds(now) ||
                                          deathList_->holds(now) || heirNames_->holds(now));
    if (!stays && lines_->writeEditedLine(lineContext())) settleEditedLineLater();
  }
  if (watched == heirNames_ && type == QEvent::FocusOut && focusMovedWithinWindow(event) &&
      !heirNames_->holds(QApplication::focusWidget())) {
    // Left with nothing typed, the list is done with. A name typed and not entered stays in the open
    // list: left for the grid, the list enters it itself (PopUpList::standFor); left for another
    // control, a button pressed there finds it rather than renaming a person, or dropping the name,
    // by the way. Its own drop-down taking the keyboard is no leaving (the first drop-down of a list
    // takes it as a move of the focus, not as a pop-up).
    if (heirNames_->typedText().isEmpty()) heirNames_->act([this] { finishHeirNameList(false); });
  }
  if ((watched == relationList_ || watched == deathList_ || watched == heirNames_) && type == QEvent::KeyPress &&
      (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
    // Each list stands for its cell's editor: Tab enters the text typed there as Enter does (a text
    // refused stays typed in the open list), and never leaves the list for the next control, which
    // closed it, or left it open over the grid, with the text not entered. With nothing typed, the
    // list closes into the grid.
    auto* list = static_cast<PopUpList*>(watched);
    if (!list->typedText().isEmpty()) {
      list->enterText();
    } else {
      grid_->setFocus();
    }
    return true;
  }
  if (gridOrEditor && watched != grid_ && type == QEvent::KeyPress && CellButtonDelegate::leavesLine(key->key()) &&
      leaveLineFromEditor(static_cast<QWidget*>(watched), key)) {
    return true;
  }
  if (gridOrEditor && type == QEvent::KeyPress && gridKey(watched, key)) return true;
  if (gridOrEditor && type == QEvent::KeyRelease) followCurrentLine();
  return QObject::eventFilter(watched, event);
}

}  // namespace tarnafal::entry::successive
