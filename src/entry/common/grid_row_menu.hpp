#pragma once
// The row menu of the entry grids: a row goes through its context menu, asked on one of its cells
// or on its header alike, whose one entry is "حذف السطر".
#include <QPoint>
#include <functional>

class QTableView;
class QWidget;

namespace tarnafal::entry {

namespace texts {
inline constexpr const char* kDeleteRowAction = "حذف السطر";
}  // namespace texts

// Asks `open` for the menu when the user asks for it on a cell of `grid` or on a row's header:
// with the widget it was asked on, the point there and the row under it (-1 for none).
void offerRowMenu(QTableView* grid, const std::function<void(QWidget* from, const QPoint& pos, int row)>& open);
// Shows the menu at `pos` of `from`, owned by `parent`; true when the user chose "حذف السطر".
bool rowMenuChoosesDelete(QWidget* parent, QWidget* from, const QPoint& pos);
// Selects row `row` of `grid` whole, its current cell the one in `column`.
void selectWholeRow(QTableView* grid, int row, int column);

}  // namespace tarnafal::entry
