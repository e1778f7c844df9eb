/*
 * Gives the entry grids one row menu: offerRowMenu routes a request on a cell or on a row header
 * to a single callback with the row under the point; rowMenuChoosesDelete then shows the menu and
 * reports the pick, and selectWholeRow marks that row.
 */
#include "entry/common/grid_row_menu.hpp"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include "platform/qt_text.hpp"

namespace tarnafal::entry {

void offerRowMenu(QTableView* grid, const std::function<void(QWidget* from, const QPoint& pos, int row)>& open) {
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grid, &QWidget::customContextMenuRequested, grid,
                   [grid, open](const QPoint& pos) { open(grid->viewport(), pos, grid->rowAt(pos.y())); });
  QHeaderView* rows = grid->verticalHeader();
  rows->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(rows, &QWidget::customContextMenuRequested, grid,
                   [rows, open](const QPoint& pos) { open(rows, pos, rows->logicalIndexAt(pos)); });
}

bool rowMenuChoosesDelete(QWidget* parent, QWidget* from, const QPoint& pos) {
  QMenu menu(parent);
  QAction* remove = menu.addAction(toQString(texts::kDeleteRowAction));
  // A menu dismissed without a pick returns nullptr, so it answers false.
  return menu.exec(from->mapToGlobal(pos)) == remove;
}

void selectWholeRow(QTableView* grid, int row, int column) {
  const QModelIndex cell = grid->model()->index(row, column);
  grid->setCurrentIndex(cell);
  // ClearAndSelect drops any earlier selection, and Rows widens the cell to its whole row.
  grid->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace tarnafal::entry
