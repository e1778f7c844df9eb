// The keys of the single-case entry window's details step: the heirs grid and its cell editors,
// the case-number and deceased boxes with the stored-case list they narrow, and the order Tab walks.
#include "entry/single/details_step.hpp"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/stored_case_list_view.hpp"
#include "entry/common/stored_case_panel.hpp"
#include "entry/single/case_table.hpp"
#include "entry/single/heirs_grid.hpp"
#include "input/first_key_input.hpp"
#include "platform/enter_key.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

namespace {
using platform::isEnter;
}  // namespace

std::vector<QWidget*> DetailsStep::tabOrder() const {
  // The case is entered in this order: the deceased, the heirs, then the run button; the header
  // and the archive follow.
  std::vector<QWidget*> order = {deceased_,  heirsGrid_,   runButton_,     preparer_,
                                 addressee_, caseNoShown_, stored_->list()};
  for (const char* name : {"Command_save", "Command_edit", "Command_delete", "Command_new", "Command6", "Command9",
                           "Command4", "Command11", "Command10"}) {
    order.push_back(panel_->findChild<QWidget*>(name));
  }
  return order;
}

bool DetailsStep::closeCellEditor(QObject* editor) {
  auto* delegate = qobject_cast<CellButtonDelegate*>(heirsGrid_->itemDelegate());
  const bool taken = delegate == nullptr || delegate->finishEditing(static_cast<QWidget*>(editor));
  heirsGrid_->setFocus();
  return taken;
}

bool DetailsStep::heirsGridKey(QObject* watched, QKeyEvent* key) {
  const QModelIndex current = heirsGrid_->currentIndex();
  const int row = current.isValid() ? current.row() : -1;
  const int column = current.isValid() ? current.column() : -1;
  const bool inEditor = watched != heirsGrid_;

  // Tab walks the cells and Shift+Tab walks them back; Ctrl+Tab, or Tab on the last cell, goes on
  // to the run button, and Ctrl+Shift+Tab, or Shift+Tab on the first cell, back to the deceased.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    const bool lastCell = row == heirs_->rowCount() - 1 && column == HeirsModel::kNameColumn;
    const bool firstCell = row <= 0 && column <= HeirsModel::kRelationColumn;
    if ((key->modifiers() & Qt::ControlModifier) || (back ? firstCell : lastCell)) {
      // An open cell editor puts its text into the cell and gives the focus back to the grid, so that
      // the grid is left as by any other way and writes the row. A text the database refused keeps
      // the user in its cell.
      if (inEditor && !closeCellEditor(watched)) return true;
      if (back) {
        deceased_->setFocus(Qt::BacktabFocusReason);
      } else {
        runButton_->setFocus(Qt::TabFocusReason);
      }
      return true;
    }
    return false;
  }
  // A key that leaves the row from a cell editor writes the row first, then moves on as it does
  // outside the editor: on the new row, which has no row under it, the editor would otherwise stay
  // open and the next heir would be typed over this one.
  if (inEditor && CellButtonDelegate::leavesLine(key->key())) {
    if (!closeCellEditor(watched)) return true;
    heirs_->flush();
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QApplication::sendEvent(heirsGrid_, &again);
    return true;
  }
  if (inEditor) return false;

  if (key->key() == Qt::Key_F5 && column == HeirsModel::kRelationColumn) {
    showRelationList();
    return true;
  }
  if (key->key() == Qt::Key_Delete && current.isValid()) {
    // A selected row goes as a whole; in a relation cell alone Delete empties the relation.
    if (heirsGrid_->selectionModel()->isRowSelected(row, {}) && row < heirs_->heirRows()) {
      deleteHeirRow(row);
    } else if (column == HeirsModel::kRelationColumn) {
      heirs_->setCellUnchecked(row, column, QString());
    }
    return true;
  }
  if (isEnter(key) && current.isValid()) {
    if (relationList_->isVisible()) {
      relationList_->enterText();
    } else if (heirs_->cell(row, HeirsModel::kRelationColumn).isEmpty() &&
               heirs_->cell(row, HeirsModel::kNameColumn).isEmpty()) {
      preparer_->setFocus();
    } else if (column == HeirsModel::kRelationColumn) {
      // Reading order: the relation, then the heir's name, then the next row's relation.
      heirsGrid_->setCurrentIndex(heirs_->index(row, HeirsModel::kNameColumn));
    } else {
      // The row is written before the cursor leaves it (the new row has no row under it to go to):
      // a write the database refused stops the key here, its one message told, and the user stays
      // on the row, whose changes are written by the next try.
      heirs_->flush();
      heirsGrid_->setCurrentIndex(
          heirs_->index(std::min(row + 1, heirs_->rowCount() - 1), HeirsModel::kRelationColumn));
    }
    return true;
  }
  // A key pressed on an empty relation cell opens the relation list with what it types, whatever the
  // language option; Esc opens it too, and the window's Esc handling closes it again.
  if (column == HeirsModel::kRelationColumn && heirs_->cell(row, column).isEmpty()) {
    if (const std::optional<QString> text = input::relationListText(*key)) {
      showRelationList(*text);
      if (key->key() == Qt::Key_Escape) {
        emit escapePressed();
        heirsGrid_->setFocus();
      }
      return true;
    }
  }
  return false;
}

void DetailsStep::relationListTabbed(bool back) {
  // The list stands for the relation cell's editor: Tab leaves it as it leaves a cell editor, its
  // text put into the cell, and never for the window's next control with the list left open over
  // the grid.
  if (!relationList_->typedText().isEmpty()) {
    relationList_->enterText();
    if (relationList_->isVisible()) return;
  } else {
    heirsGrid_->setFocus();
    hideRelationList();
  }
  // Entered, the relation leaves the cursor on the row's name cell: the cell Tab goes to from the
  // relation cell. Shift+Tab goes back from the relation cell.
  if (!back) return;
  const QModelIndex current = heirsGrid_->currentIndex();
  if (current.isValid()) heirsGrid_->setCurrentIndex(heirs_->index(current.row(), HeirsModel::kRelationColumn));
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
  QApplication::sendEvent(heirsGrid_, &again);
}

void DetailsStep::deceasedEnterReleased() {
  heirsGrid_->setFocus();
  heirsGrid_->setCurrentIndex(heirs_->index(0, HeirsModel::kRelationColumn));
}

bool DetailsStep::eventFilter(QObject* watched, QEvent* event) {
  // The controls are being deleted one by one: an event of one of them must not read the others.
  if (windowGoes_) return false;
  const QEvent::Type type = event->type();
  auto* key = (type == QEvent::KeyPress || type == QEvent::KeyRelease) ? static_cast<QKeyEvent*>(event) : nullptr;
  const bool enter = key && isEnter(key);

  // Back in the grid, the relation list closes; holding a text typed, it is left for the grid and
  // enters the text itself (PopUpList::standFor).
  if (watched == heirsGrid_ && type == QEvent::FocusIn && relationList_->typedText().isEmpty()) hideRelationList();
  // Leaving the grid within the window writes the row. The grid's own cell editor taking the focus is
  // no leaving, and neither is a message box or another window (a refused write would otherwise draw
  // its message again from under its own box).
  const auto leftForOwnEditor = [this] {
    QWidget* now = QApplication::focusWidget();
    return now != nullptr && heirsGrid_->isAncestorOf(now);
  };
  if (watched == heirsGrid_ && type == QEvent::FocusOut && focusMovedWithinWindow(event) && !leftForOwnEditor()) {
    if (!relationList_->hasFocus()) heirs_->flush();
    case_table::writeDeceased(db_, toUtf8(deceased_->text()));
  }
  if (watched == heirsGrid_->viewport() && type == QEvent::MouseButtonPress) {
    const QModelIndex at = heirsGrid_->indexAt(static_cast<QMouseEvent*>(event)->pos());
    if (at.isValid()) placeRelationList(at.row());
  }
  // The grid itself, or the editor of one of its cells.
  const bool gridOrEditor =
      watched == heirsGrid_ ||
      (watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == heirsGrid_->viewport());
  if (gridOrEditor && type == QEvent::KeyPress && heirsGridKey(watched, key)) return true;
  if (watched == relationList_ && type == QEvent::KeyPress &&
      (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
    relationListTabbed(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
    return true;
  }

  if (watched == preparer_ && enter && type == QEvent::KeyPress) {
    caseNoShown_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  // A long name left behind shows its start again; a message or a pop-up over the box (a refused
  // read told as a key was typed, say) leaves the cursor where the user was typing.
  if (watched == deceased_ && type == QEvent::FocusOut && focusMovedWithinWindow(event)) {
    deceased_->setCursorPosition(0);
  }
  // Enter in the deceased's box goes on to the heirs (the box narrows the stored-case list as well).
  if (watched == deceased_ && type == QEvent::KeyRelease && enter) deceasedEnterReleased();
  if (watched == deceased_ && type == QEvent::KeyPress && enter) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace tarnafal::entry
