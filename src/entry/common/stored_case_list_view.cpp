#include "entry/common/stored_case_list_view.hpp"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tarnafal::entry {

StoredCaseListView::StoredCaseListView(QWidget* parent) : QTableView(parent) {}

void StoredCaseListView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex at = indexAt(event->position().toPoint());
  if (at.isValid()) emit chosen(at.row(), 0);
}

void StoredCaseListView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Enter and Home choose the current line as it is; the window then moves the focus on. Every
  // other key is the list's own: the arrows walk the lines without loading any of them.
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Home) {
    QTableView::keyPressEvent(event);
    return;
  }
  event->accept();
  const QModelIndex current = currentIndex();
  if (current.isValid()) emit chosen(current.row(), key);
}

}  // namespace tarnafal::entry
