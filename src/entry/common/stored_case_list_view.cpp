#include "entry/common/stored_case_list_view.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tarnafal::entry {

StoredCaseListView::StoredCaseListView(QWidget* parent) : QTableView(parent) {}

void StoredCaseListView::chooseCurrent(int key) {
  const QModelIndex current = currentIndex();
  if (current.isValid()) emit chosen(current.row(), key);
}

void StoredCaseListView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex at = indexAt(event->position().toPoint());
  if (at.isValid()) emit chosen(at.row(), 0);
}

void StoredCaseListView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  pressedHere_.insert(key);
  // Enter and Home act when they are released, on the line the list stands on; every other key is
  // the list's own (the arrows walk the lines).
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Home) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void StoredCaseListView::keyReleaseEvent(QKeyEvent* event) {
  if (!pressedHere_.remove(event->key())) {
    QTableView::keyReleaseEvent(event);
    return;
  }
  event->accept();
  chooseCurrent(event->key());
}

void StoredCaseListView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  pressedHere_.clear();
  // The focus coming back from a message box or another window, or with a press of the mouse (which
  // asks by itself), asks for nothing.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MouseFocusReason) {
    return;
  }
  chooseCurrent(0);
}

}  // namespace tarnafal::entry
