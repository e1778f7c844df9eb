#include "entry/common/stored_case_list_view.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <utility>

#include "entry/common/entry_widgets.hpp"
#include "platform/enter_key.hpp"

namespace tarnafal::entry {

StoredCaseListView::StoredCaseListView(QWidget* parent) : QTableView(parent) {
  // Tab moves between the window's controls, as everywhere else: within the list the arrows move.
  setTabKeyNavigation(false);
}

void StoredCaseListView::mousePressEvent(QMouseEvent* event) {
  const bool focusCame = std::exchange(focusAwaitsPress_, false);
  QTableView::mousePressEvent(event);
  const QModelIndex at = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && at.isValid()) emit chosen(at.row(), 0);
  if (focusCame) emit tookFocus();
}

void StoredCaseListView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  pressedHere_.insert(key);
  // Enter and Home act when they are released, on the line the list stands on; every other key is
  // the list's own (the arrows walk the lines).
  if (platform::isEnter(key) || key == Qt::Key_Home) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void StoredCaseListView::keyReleaseEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool ownEnterOrHome = (platform::isEnter(key) || key == Qt::Key_Home) && pressedHere_.contains(key);
  pressedHere_.remove(key);
  if (!ownEnterOrHome) {
    QTableView::keyReleaseEvent(event);
    return;
  }
  event->accept();
  if (key == Qt::Key_Home) {
    emit homeReleased();
    return;
  }
  const QModelIndex current = currentIndex();
  if (current.isValid()) emit chosen(current.row(), key);
}

void StoredCaseListView::focusInEvent(QFocusEvent* event) {
  const bool onALine = currentIndex().isValid();
  QTableView::focusInEvent(event);
  pressedHere_.clear();
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::MouseFocusReason) {
    // The press that brought the focus follows at once; should it never come (a press the window
    // ignores), the focus is told once the events in hand are done.
    focusAwaitsPress_ = true;
    QTimer::singleShot(0, this, [this] {
      if (std::exchange(focusAwaitsPress_, false)) emit tookFocus();
    });
    return;
  }
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
    // The view puts a list that stands on no line on its first line as it takes the focus; coming
    // back from a message box, that would mark a line the user has just declined, or one he never
    // chose.
    if (!onALine) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  emit tookFocus();
}

void StoredCaseListView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  if (focusMovedWithinWindow(event)) emit focusLeft();
}

}  // namespace tarnafal::entry
