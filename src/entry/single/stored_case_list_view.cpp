#include "entry/single/stored_case_list_view.hpp"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tarnafal::entry {

namespace {
// Keys that leave the list or do nothing by themselves: they choose no case.
bool choosesNothing(int key) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
      return true;
    default:
      return false;
  }
}
}  // namespace

StoredCaseListView::StoredCaseListView(QWidget* parent) : QTableView(parent) {}

void StoredCaseListView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex at = indexAt(event->position().toPoint());
  if (at.isValid()) emit chosen(at.row(), 0);
}

void StoredCaseListView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (choosesNothing(key)) {
    QTableView::keyPressEvent(event);
    return;
  }
  // Enter and Home choose the current line as it is; the window then moves the focus on.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Home) {
    event->accept();
  } else {
    QTableView::keyPressEvent(event);
  }
  const QModelIndex current = currentIndex();
  if (current.isValid()) emit chosen(current.row(), key);
}

}  // namespace tarnafal::entry
