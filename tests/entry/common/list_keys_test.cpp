// The grids of both entry windows take Backspace and Esc on an empty cell that is filled from a
// pop-up list (a relation; on the successive-deaths window also a deceased) as any other key typed
// there: the cell's list opens, empty, and Esc's own handling closes it again; on a cell that holds
// its relation or deceased neither key opens anything, and nothing is written.
#include <QComboBox>
#include <QTableView>
#include <vector>

#include "both_windows_fixture.hpp"
#include "platform/qt_text.hpp"
#include "support/show_counter.hpp"
#include "support/user_keyboard.hpp"

using namespace tarnafal;
using tarnafal::test_support::press;

namespace {

// A cell filled from a list: its column, the list, the row of a line that holds it already.
struct ListCell {
  int column;
  const char* list;
  int filledRow;
};
struct Window {
  const char* what;
  bool successive;
  const char* grid;
  int newLine;  // the row of the line not begun, under the fixture's case
  std::vector<ListCell> cells;
  const char* writtenRows;  // every row of the case in hand, to see that nothing was written
};
const Window kWindows[] = {
    {"the single-case window", false, "DBGrid1", 2, {{0, "DBList_relation", 0}}, "SELECT count(*) FROM WARITH"},
    {"the successive-deaths window",
     true,
     "DBGrid3",
     3,
     {{1, "DBList_relation", 1}, {3, "DBList_deth_name", 0}},
     "SELECT count(*) FROM MUNASKA_TEMP"},
};

using ListKeys = test_support::BothEntryWindows<Window>;

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, ListKeys, ::testing::ValuesIn(kWindows), test_support::windowName<Window>);

TEST_P(ListKeys, BackspaceAndEscOnAnEmptyListCellOpenItsList) {
  const Window& window = GetParam();
  const long long rowsBefore = count(window.writtenRows);
  show([&](QWidget& w) {
    auto* grid = child<QTableView>(w, window.grid);
    ASSERT_NE(grid, nullptr);
    for (const ListCell& cell : window.cells) {
      SCOPED_TRACE(cell.list);
      auto* list = child<QComboBox>(w, cell.list);
      ASSERT_NE(list, nullptr);
      test_support::ShowCounter opened(list);
      list->setEditText(toQString("ام"));  // what an earlier opening left
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(window.newLine, cell.column));
      press(Qt::Key_Backspace);
      EXPECT_TRUE(list->isVisible());
      EXPECT_EQ(list->currentText(), QString());
      EXPECT_EQ(QApplication::focusWidget(), list);
      EXPECT_EQ(opened.shown, 1);
      press(Qt::Key_Escape);  // the list's own Esc
      EXPECT_FALSE(list->isVisible());
      ASSERT_EQ(QApplication::focusWidget(), grid);

      press(Qt::Key_Escape);
      EXPECT_EQ(opened.shown, 2);
      EXPECT_FALSE(list->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), grid);
      // On a cell that holds its relation or deceased neither key opens anything.
      grid->setCurrentIndex(grid->model()->index(cell.filledRow, cell.column));
      press(Qt::Key_Backspace);
      press(Qt::Key_Escape);
      EXPECT_EQ(opened.shown, 2);
    }
  });
  EXPECT_EQ(count(window.writtenRows), rowsBefore);  // nothing written by either key
}
