// A pop-up list of either entry window stands for its cell's editor: left for another line or cell of
// its grid with a text typed in it, by a click there or by the keyboard coming there otherwise, it
// enters the text as Enter does. The line is written, or refused with one message, the text kept in
// the open list with the keyboard and the user on its line; entered, the click goes on to where it
// was made. (The list closed and the text went without a word; the line a name was meant for was
// refused as a relation without an heir.)
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <iterator>
#include <string>
#include <vector>

#include "both_windows_fixture.hpp"
#include "entry/common/relation_rules.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "entry/successive/successive_texts.hpp"
#include "support/boxes_shown.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"

using namespace tarnafal;
using platform::BoxAnswer;
using platform::BoxIcon;
using test_support::press;
using test_support::q;
using test_support::type;

namespace {

using Heirs = entry::HeirsModel;
using Lines = entry::successive::CaseLinesModel;
namespace st = entry::successive::texts;

// How a list comes to be open on its line with a text typed in it.
enum class Opening {
  TypedOnEmptyCell,        // the text typed on the line's empty cell opens the list
  F5,                      // F5 on the line's cell, then the text typed over what the line holds
  NewHeirOfFirstDeceased,  // on the line not begun, in add-heirs mode for عمر: its relation "ابن"
                           // entered, then F5 in its name cell
};

struct LeftList {
  const char* what;
  const char* list;
  int row;
  int column;
  Opening opening;
  const char* typed;
  int clickedRow;  // the line clicked, in `clickedColumn`
  int clickedColumn;
  // The one message told, or none: the list's text refused, or the line it went into.
  const char* refusal;
  bool lineRefused;
  // What `sql` reads from the case in hand afterwards.
  const char* sql;
  const char* after;
};

struct Window {
  const char* what;
  bool successive;
  const char* grid;
  std::vector<LeftList> lists;
};

const char* const kSingleRows =
    "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, ''), ',') FROM WARITH";
const char* const kSuccessiveRows =
    "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, '') || ':' || "
    "coalesce(deth_name, '') || ':' || coalesce(arrange, ''), ',') FROM MUNASKA_TEMP";

const Window kWindows[] = {
    {"the single-case window",
     false,
     "DBGrid1",
     {{"the relation of a new heir", "DBList_relation", 2, Heirs::kRelationColumn, Opening::TypedOnEmptyCell, "اخ", 0,
       Heirs::kNameColumn, nullptr, false, kSingleRows, "ابن:خالد,بنت:هند,اخ:"},
      {"a relation the rules refuse", "DBList_relation", 2, Heirs::kRelationColumn, Opening::TypedOnEmptyCell, "خطأ", 0,
       Heirs::kNameColumn, entry::texts::kUnknownRelationList, false, kSingleRows, "ابن:خالد,بنت:هند"},
      {"the relation of خالد", "DBList_relation", 0, Heirs::kRelationColumn, Opening::F5, "ابن ابن", 1,
       Heirs::kNameColumn, nullptr, false, kSingleRows, "ابن ابن:خالد,بنت:هند"}}},
    {"the successive-deaths window",
     true,
     "DBGrid3",
     {{"the relation of خالد", "DBList_relation", 1, Lines::kRelationColumn, Opening::F5, "ابن ابن", 0,
       Lines::kBlockColumn, nullptr, false, kSuccessiveRows, "::عمر:1,ابن ابن:خالد::1,بنت:هند::1"},
      {"a relation the rules refuse", "DBList_relation", 1, Lines::kRelationColumn, Opening::F5, "خطأ", 0,
       Lines::kBlockColumn, entry::texts::kUnknownRelationList, false, kSuccessiveRows,
       "::عمر:1,ابن:خالد::1,بنت:هند::1"},
      // The relation goes into its line, and the line, of no deceased's block while add-heirs mode is
      // off, is refused as the click leaves it, as it is left from its cells.
      {"the relation of a new heir", "DBList_relation", 3, Lines::kRelationColumn, Opening::TypedOnEmptyCell, "اخ", 0,
       Lines::kBlockColumn, st::kChooseDeceasedFirst, true, kSuccessiveRows, "::عمر:1,ابن:خالد::1,بنت:هند::1"},
      {"the name of a new heir", "DBCombo_w_name", 3, Lines::kHeirColumn, Opening::NewHeirOfFirstDeceased, "زياد", 0,
       Lines::kBlockColumn, nullptr, false, kSuccessiveRows, "::عمر:1,ابن:خالد::1,بنت:هند::1,ابن:زياد::1"},
      {"a name twice in its block", "DBCombo_w_name", 3, Lines::kHeirColumn, Opening::NewHeirOfFirstDeceased, "خالد", 0,
       Lines::kBlockColumn, st::kHeirTwiceInBlock, false, kSuccessiveRows, "::عمر:1,ابن:خالد::1,بنت:هند::1"},
      {"the next deceased", "DBList_deth_name", 3, Lines::kDeceasedColumn, Opening::TypedOnEmptyCell, "هند", 0,
       Lines::kBlockColumn, nullptr, false, kSuccessiveRows, "::عمر:1,ابن:خالد::1,بنت:هند::1,::هند:2"},
      {"a deceased who is no heir", "DBList_deth_name", 3, Lines::kDeceasedColumn, Opening::TypedOnEmptyCell, "سمير", 0,
       Lines::kBlockColumn, st::kNotAmongHeirs, false, kSuccessiveRows, "::عمر:1,ابن:خالد::1,بنت:هند::1"}}},
};

class ListLeftForGrid : public test_support::BothEntryWindows<Window> {
 protected:
  std::string text(const std::string& sql) { return data::asText(db().scalar(sql)); }
  // Opens `left`'s list on its line and types its text there, leaving it open.
  QComboBox* typeInto(QWidget& w, const LeftList& left) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    auto* list = child<QComboBox>(w, left.list);
    if (grid == nullptr || list == nullptr) return nullptr;
    grid->setFocus();
    if (left.opening == Opening::NewHeirOfFirstDeceased) {
      newHeirLine(w, grid, 1, left.row, "ابن");  // in خالد's block
    } else {
      grid->setCurrentIndex(grid->model()->index(left.row, left.column));
    }
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(left.row, left.column));
    if (left.opening != Opening::TypedOnEmptyCell) {
      press(Qt::Key_F5);
      list->lineEdit()->selectAll();
    }
    type(q(left.typed));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), q(left.typed));
    return list;
  }

  // A click on the cell as the window system delivers it: at its middle, or just above its foot, where
  // a grid scrolled to its last line and back by a part of a line shows the next line.
  enum class AtTheCells { Middle, Foot };
  static QPoint pointOn(QWidget& w, QTableView* grid, const QModelIndex& cell, AtTheCells where) {
    const QRect rect = grid->visualRect(cell);
    return grid->viewport()->mapTo(
        &w, where == AtTheCells::Middle ? rect.center() : QPoint(rect.center().x(), rect.bottom() - 1));
  }
  void clickCell(QWidget& w, QTableView* grid, int row, int column, AtTheCells where = AtTheCells::Middle) {
    settle();
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, pointOn(w, grid, grid->model()->index(row, column), where));
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, ListLeftForGrid, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

TEST_P(ListLeftForGrid, AClickOnAnotherLineEntersTheTextTypedOrTellsOnceWhyNot) {
  for (const LeftList& left : GetParam().lists) {
    SCOPED_TRACE(left.what);
    smallCaseInHand();
    show([&](QWidget& w) {
      auto* grid = child<QTableView>(w, GetParam().grid);
      QComboBox* list = typeInto(w, left);
      ASSERT_NE(list, nullptr);
      const qsizetype shown = script_->shown().size();
      if (left.refusal) script_->expectMessage(q(left.refusal), BoxAnswer::Ok, BoxIcon::Critical);
      clickCell(w, grid, left.clickedRow, left.clickedColumn);
      test_support::expectEveryBoxShown(*script_);
      QApplication::processEvents();
      EXPECT_EQ(script_->shown().size(), shown + (left.refusal ? 1 : 0)) << script_->shown().join("\n").toStdString();
      EXPECT_EQ(text(left.sql), left.after);
      if (left.refusal && !left.lineRefused) {
        // In the open list with the text, on its line.
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->currentText(), q(left.typed));
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(grid->currentIndex().row(), left.row);
      } else if (left.refusal) {
        // Entered in its cell; the line that cannot be written keeps the user.
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(grid->model()->index(left.row, left.column).data().toString(), q(left.typed));
        EXPECT_EQ(grid->currentIndex().row(), left.row);
      } else {
        // The click went on to the cell it was made on.
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(left.clickedRow, left.clickedColumn));
      }
      // Esc gives up whatever the refusal left, in the list or on the line.
      press(Qt::Key_Escape);
      press(Qt::Key_Escape);
    });
  }
}

// Left for a control outside the grid, a list keeps its text; the keyboard coming back to the grid
// from there leaves the list for the grid, and its text is entered.
TEST_P(ListLeftForGrid, TheKeyboardComingBackToTheGridEntersTheTextLeftInTheList) {
  const LeftList& left = GetParam().lists.front();
  smallCaseInHand();
  show([&](QWidget& w) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    QComboBox* list = typeInto(w, left);
    ASSERT_NE(list, nullptr);
    settle();
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, preparer->mapTo(&w, preparer->rect().center()));
    ASSERT_TRUE(preparer->hasFocus());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), q(left.typed));
    grid->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    EXPECT_EQ(text(left.sql), left.after);
    EXPECT_EQ(QApplication::focusWidget(), grid);
  });
}

// The successive-deaths grid scrolls to the fresh line a name entered from the heir-name list adds:
// the click that left the list goes on to the line it was made on all the same, among the lines
// that were in sight.
class ListLeftForAFullGrid : public ListLeftForGrid {};
INSTANTIATE_TEST_SUITE_P(SuccessiveWindow, ListLeftForAFullGrid, ::testing::Values(kWindows[1]),
                         test_support::windowName<Window>);

TEST_P(ListLeftForAFullGrid, TheClickGoesOnToTheLineItWasMadeOnThoughTheEntryScrolledTheGrid) {
  smallCaseInHand();
  for (int k = 1; k <= 16; ++k) {
    db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', ?, 1)",
              {"H" + std::to_string(k)});
  }
  const LeftList& name = GetParam().lists.at(3);
  ASSERT_EQ(std::string(name.list), "DBCombo_w_name");
  show([&](QWidget& w) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    const int newLine = grid->model()->rowCount() - 1;
    QComboBox* list = typeInto(w, {name.what, name.list, newLine, name.column, name.opening, name.typed, 0, 0, nullptr,
                                   false, name.sql, name.after});
    ASSERT_NE(list, nullptr);
    grid->scrollTo(grid->currentIndex());
    const int clicked = grid->rowAt(grid->viewport()->height() / 2);
    ASSERT_GT(clicked, 0);
    const QString clickedName = grid->model()->index(clicked, Lines::kHeirColumn).data().toString();
    clickCell(w, grid, clicked, Lines::kBlockColumn, AtTheCells::Foot);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE warith_name = 'زياد' AND arrange = 1"), 1);
    ASSERT_EQ(grid->currentIndex().column(), Lines::kBlockColumn);
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), Lines::kHeirColumn).data().toString(), clickedName);
  });
}

// A double click on another row's name in the single-case grid, whose names a double click opens,
// the relation list holding a text: the text is entered, and the double click opens that name's cell
// as it does with no list open. (The click held while the text was entered went on without the moment
// it was made at, and the second press of the double click counted as a click of its own.)
class ListLeftByADoubleClick : public ListLeftForGrid {};
INSTANTIATE_TEST_SUITE_P(SingleCaseWindow, ListLeftByADoubleClick, ::testing::Values(kWindows[0]),
                         test_support::windowName<Window>);

TEST_P(ListLeftByADoubleClick, TheTextIsEnteredAndTheCellDoubleClickedOpens) {
  const LeftList& left = GetParam().lists.front();
  ASSERT_EQ(std::string(left.list), "DBList_relation");
  smallCaseInHand();
  show([&](QWidget& w) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    QComboBox* list = typeInto(w, left);
    ASSERT_NE(list, nullptr);
    const QModelIndex cell = grid->model()->index(1, Heirs::kNameColumn);
    const QPoint at = grid->viewport()->mapTo(&w, grid->visualRect(cell).center());
    // The window system's clock runs on past the double-click interval from its start, as it does
    // once a session has gone on for a while.
    settle();
    QTest::mouseMove(w.windowHandle(), at, 2 * QApplication::doubleClickInterval());
    QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(text(left.sql), left.after);
    EXPECT_EQ(grid->currentIndex(), cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    ASSERT_NE(editor, nullptr) << "the cell double-clicked is not open";
    EXPECT_EQ(QApplication::focusWidget(), editor);
    press(Qt::Key_Escape);
  });
}

// A text typed into a list on the new line at the grid's foot, the grid scrolled down to it past lines
// out of sight; then a click, single or double, just above the foot of another line in sight. The
// text is entered (a line is written, and a new line added under it, which the grid scrolls to), and
// the click goes on to the line it was made on, found by its person, not by its place on the screen: in the
// successive-deaths window its heir-name cell becomes current and its heir-name list opens on that person's name; in
// the single-case window its name cell becomes current, and a double click opens it; a double click
// ends as it does on that line with no list open. (The click landed one line below the line clicked,
// and a name typed next renamed that other person.)
struct FootCase {
  const char* what;
  bool doubleClick;
};

class ListLeftAtTheGridsFoot : public ListLeftForGrid {
 protected:
  // How many lines the grid shows at once.
  int linesInSight() {
    int rows = 0;
    show([&](QWidget& w) {
      auto* grid = child<QTableView>(w, GetParam().grid);
      rows = grid->viewport()->height() / grid->rowHeight(0);
    });
    return rows;
  }
  // Heirs enough for the grid, of `rows` lines in sight, to scroll down to its new line.
  void fillPastTheFoot(int rows) {
    const int heirs = rows + 3;
    smallCaseInHand();
    db().exec(successive() ? "DELETE FROM MUNASKA_TEMP WHERE warith_name <> ''" : "DELETE FROM WARITH");
    for (int k = 0; k < heirs; ++k) {
      const std::string name = kNames[static_cast<std::size_t>(k) % std::size(kNames)] +
                               (k < static_cast<int>(std::size(kNames)) ? std::string() : " " + std::to_string(k));
      db().exec(successive() ? "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', ?, 1)"
                             : "INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', ?)",
                {name});
    }
  }
  static constexpr const char* kNames[] = {"سامي", "هادي", "ماجد", "رامي", "زياد", "فادي", "نادر", "باسم",
                                           "وائل", "جميل", "كريم", "سليم", "حازم", "عادل", "فريد", "مازن"};
};

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, ListLeftAtTheGridsFoot, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

TEST_P(ListLeftAtTheGridsFoot, TheClickGoesOnToThePersonsLineClicked) {
  const int rows = linesInSight();
  ASSERT_GT(rows, 4);
  // The successive-deaths window's next deceased, one of the heirs; the single-case window's relation
  // of a new heir.
  const LeftList& left = GetParam().lists.at(successive() ? 5 : 0);
  const int clickedColumn = successive() ? Lines::kHeirColumn : Heirs::kNameColumn;
  for (const FootCase& how : {FootCase{"a click", false}, FootCase{"a double click", true}}) {
    SCOPED_TRACE(how.what);
    fillPastTheFoot(rows);
    show([&](QWidget& w) {
      auto* grid = child<QTableView>(w, GetParam().grid);
      const int newLine = grid->model()->rowCount() - 1;
      QComboBox* list = typeInto(w, {left.what, left.list, newLine, left.column, Opening::TypedOnEmptyCell,
                                     successive() ? "هادي" : left.typed, 0, 0, nullptr, false, left.sql, left.after});
      ASSERT_NE(list, nullptr);
      ASSERT_GT(grid->verticalScrollBar()->value(), 0);
      ASSERT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
      ASSERT_EQ(grid->rowAt(grid->rowViewportPosition(newLine)), newLine) << "the new line is out of sight";
      const int clicked = grid->rowAt(grid->viewport()->height() / 2);
      const QModelIndex cell = grid->model()->index(clicked, clickedColumn);
      const QString person = cell.data().toString();
      ASSERT_FALSE(person.isEmpty());
      const QPoint at = pointOn(w, grid, cell, AtTheCells::Foot);
      settle();
      if (how.doubleClick) {
        QTest::mouseMove(w.windowHandle(), at, 2 * QApplication::doubleClickInterval());
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, at);
      } else {
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
      }
      QApplication::processEvents();
      // Entered: the line was written and a new line waits under it.
      EXPECT_EQ(grid->model()->rowCount(), newLine + 2);
      EXPECT_FALSE(list->isVisible());
      // The line clicked, by its person.
      ASSERT_EQ(grid->currentIndex().column(), clickedColumn);
      EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), clickedColumn).data().toString(), person);
      if (successive() && how.doubleClick) {
        // As a double click on that line does with no list open: its list opened by the first click
        // and closed by the second press, on the grid.
        auto* names = child<QComboBox>(w, "DBCombo_w_name");
        const bool namesOpen = names->isVisible();
        const QModelIndex landed = grid->currentIndex();
        press(Qt::Key_Escape);
        settle();
        const QPoint there = grid->viewport()->mapTo(&w, grid->visualRect(landed).center());
        QTest::mouseMove(w.windowHandle(), there, 2 * QApplication::doubleClickInterval());
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, there);
        EXPECT_EQ(grid->currentIndex(), landed);
        EXPECT_EQ(names->isVisible(), namesOpen);
      } else if (successive()) {
        auto* names = child<QComboBox>(w, "DBCombo_w_name");
        EXPECT_TRUE(names->isVisible());
        EXPECT_EQ(names->currentText(), person);
      } else if (how.doubleClick) {
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(editor, nullptr) << "the name double-clicked is not open";
        EXPECT_EQ(editor->text(), person);
      }
      press(Qt::Key_Escape);
    });
  }
}
