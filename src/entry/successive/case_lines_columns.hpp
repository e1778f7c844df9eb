#pragma once
// The columns of the case grid (DBGrid3 over MUNASKA_TEMP), one row each: the column, its caption,
// its width, whether it shows, and the pop-up list its cells open. The grid's model takes its
// columns and captions from this table, and the step its layout, its cell buttons and its lists;
// a column of the grid is added here (and its cell in CaseLinesModel::cell).
#include <iterator>

namespace tarnafal::entry::successive {

// The columns, in the grid's order.
enum CaseLinesColumn : int {
  kCaseNoColumn,
  kRelationColumn,
  kHeirColumn,
  kDeceasedColumn,
  kStatusColumn,
  kBlockColumn,
  kLineColumn,
};

// The pop-up list a column's cells open: by a click, F5 or the cell's button; on an empty relation
// or deceased cell also by a key typed there (the heir name is typed into its cell instead).
enum class ColumnList {
  None,
  Relation,   // DBList_relation, with the note beside it
  HeirNames,  // DBCombo_w_name: the heir names of the other blocks
  Deceased,   // DBList_deth_name: the heirs who may be the next deceased
};

struct LinesColumn {
  CaseLinesColumn column;
  const char* caption;  // the grid's own caption, byte for byte
  int width;            // in pixels; 0: the column shares the width the fixed columns leave
  bool shown;
  ColumnList list;
};

// The grid shows the columns the user works with; the case number and the line number are the
// table's own and stay hidden. The two name columns share what the others leave, so the grid never
// needs a horizontal scroll; a long name is cut short in its cell and shows whole in its list. A
// later deceased's status stands under no caption, the death block under "arrange".
inline constexpr LinesColumn kCaseLinesColumns[] = {
    {kCaseNoColumn, "case_no", 0, false, ColumnList::None},
    {kRelationColumn, "الصلة", 120, true, ColumnList::Relation},
    {kHeirColumn, "اسم الوارث", 0, true, ColumnList::HeirNames},
    {kDeceasedColumn, "اسم المتوفي", 0, true, ColumnList::Deceased},
    {kStatusColumn, "", 70, true, ColumnList::None},
    {kBlockColumn, "arrange", 90, true, ColumnList::None},
    {kLineColumn, "ar", 0, false, ColumnList::None},
};
inline constexpr int kCaseLinesColumnCount = static_cast<int>(std::size(kCaseLinesColumns));

// The row of grid column `column`; nullptr for an index outside the grid.
constexpr const LinesColumn* caseLinesColumn(int column) {
  return column >= 0 && column < kCaseLinesColumnCount ? &kCaseLinesColumns[column] : nullptr;
}

// The list the cells of `column` open; none for an index outside the grid.
constexpr ColumnList listOfColumn(int column) {
  const LinesColumn* row = caseLinesColumn(column);
  return row ? row->list : ColumnList::None;
}

namespace detail {
constexpr bool eachColumnAtItsIndex() {
  for (int i = 0; i < kCaseLinesColumnCount; ++i) {
    if (kCaseLinesColumns[i].column != i) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::eachColumnAtItsIndex(), "the rows of kCaseLinesColumns stand in the grid's order");

}  // namespace tarnafal::entry::successive
