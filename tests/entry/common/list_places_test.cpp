// A pop-up list of either entry window, and the note beside the relation list, open where they cover
// no other input of the window: on the grid's own lines, below the line in hand, or above it on the
// grid's last visible line. (A list opened there dropped over the preparer's box, which a click then
// typed into the list.)
#include <QComboBox>
#include <QGroupBox>
#include <QTableView>
#include <string>
#include <vector>

#include "both_windows_fixture.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "support/window_places.hpp"

using namespace tarnafal;
using test_support::press;

namespace {

using Lines = entry::successive::CaseLinesModel;

struct ListCell {
  const char* list;
  int column;
};

struct Window {
  const char* what;
  bool successive;
  const char* grid;
  std::vector<ListCell> lists;
};

const Window kWindows[] = {
    {"the single-case window", false, "DBGrid1", {{"DBList_relation", entry::HeirsModel::kRelationColumn}}},
    {"the successive-deaths window",
     true,
     "DBGrid3",
     {{"DBList_relation", Lines::kRelationColumn},
      {"DBCombo_w_name", Lines::kHeirColumn},
      {"DBList_deth_name", Lines::kDeceasedColumn}}},
};

// `w`'s place in the coordinates of its window.
QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

class ListPlaces : public test_support::BothEntryWindows<Window> {
 protected:
  // More lines than the grid shows: twenty heirs; or a chain of ten deceased, each the son of the one
  // before.
  void manyLines() {
    if (successive()) {
      db().exec("DELETE FROM MUNASKA_TEMP");
      for (int k = 1; k <= 10; ++k) {
        db().exec("INSERT INTO MUNASKA_TEMP (deth_name, deth_status, arrange) VALUES (?, ?, ?)",
                  {"P" + std::to_string(k), std::string(k == 1 ? "" : "ثم توفي"), data::Value(k)});
        db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', ?, ?)",
                  {"P" + std::to_string(k + 1), data::Value(k)});
      }
      return;
    }
    db().exec("DELETE FROM WARITH");
    for (int k = 1; k <= 20; ++k) {
      db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', ?)", {"H" + std::to_string(k)});
    }
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, ListPlaces, ::testing::ValuesIn(kWindows), test_support::windowName<Window>);

TEST_P(ListPlaces, AListAndItsNoteLieOnTheGridsLinesOnItsFirstAndLastVisibleLine) {
  manyLines();
  show([&](QWidget& w) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    ASSERT_NE(grid, nullptr);
    const QRect lines = inWindow(grid->viewport());
    const int newLine = grid->model()->rowCount() - 1;
    ASSERT_GT(grid->rowViewportPosition(newLine), lines.height() / 2) << "the grid shows every line";
    for (const ListCell& cell : GetParam().lists) {
      auto* list = child<QComboBox>(w, cell.list);
      for (const int row : {0, newLine}) {
        // A deceased is chosen on the new line alone: the first line, of the first deceased, opens no
        // list of deceased.
        if (std::string(cell.list) == "DBList_deth_name" && row != newLine) continue;
        SCOPED_TRACE(testing::Message() << cell.list << ", line " << row);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, cell.column));
        grid->scrollTo(grid->currentIndex());
        press(Qt::Key_F5);
        ASSERT_TRUE(list->isVisible());
        const QRect placed = inWindow(list);
        const QRect line = grid->visualRect(grid->currentIndex()).translated(lines.topLeft());
        EXPECT_TRUE(lines.contains(placed)) << test_support::describe(placed) << " outside the grid's lines";
        EXPECT_FALSE(placed.intersects(inWindow(preparer)));
        EXPECT_FALSE(placed.intersects(line)) << "over its own line";
        // Below its line where the grid has room, else above it.
        EXPECT_EQ(placed.top() == line.bottom() + 1, row == 0);
        if (auto* note = w.findChild<QGroupBox*>("Frame_help"); note != nullptr && note->isVisible()) {
          const QRect noted = inWindow(note);
          EXPECT_TRUE(inWindow(grid).contains(noted)) << test_support::describe(noted) << " outside the grid";
          EXPECT_FALSE(noted.intersects(placed));
          EXPECT_FALSE(noted.intersects(QRect(lines.left(), line.top(), lines.width(), line.height())))
              << "over the line in hand";
        }
        press(Qt::Key_Escape);
        ASSERT_FALSE(list->isVisible());
      }
    }
  });
}
