// The drop-down of every pop-up list of both entry windows opens and closes inside the list, the
// first time as every time, by F4, Alt+Down and a click on the list's arrow: the list stays open
// with the keyboard in it; Esc in the drop-down goes back to the list with what was typed there, and
// a name picked in the drop-down is entered as Enter enters it. (The heir-name list's first
// drop-down closed the list itself, the keyboard left on no control, and the name typed next went
// nowhere.)
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <functional>
#include <vector>

#include "both_windows_fixture.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"

using namespace tarnafal;
using test_support::press;
using test_support::q;
using test_support::type;

namespace {

using Lines = entry::successive::CaseLinesModel;

// A list of a window, opened by F5 on a line, and a name of its drop-down that the line takes.
struct DropList {
  const char* what;
  const char* list;
  int row;
  int column;
  // The line is the one not begun, for a new heir of the second deceased: its relation "اخ" is
  // entered first, in add-heirs mode.
  bool newHeirOfSecondDeceased;
  const char* picked;  // a name the drop-down holds, entered by a pick
  const char* typed;   // a name typed after the drop-down closed, entered by Enter
  // What the case in hand holds once the list's text was entered on its line, read by `sql`.
  const char* sql;
  const char* afterPick;
  const char* afterTyped;
};

struct Window {
  const char* what;
  bool successive;
  const char* grid;
  std::vector<DropList> lists;
};

const Window kWindows[] = {
    {"the single-case window",
     false,
     "DBGrid1",
     {{"the relation of خالد", "DBList_relation", 0, entry::HeirsModel::kRelationColumn, false, "ابن ابن",
       "ابن ابن ابن", "SELECT warith_relation FROM WARITH WHERE warith_name = 'خالد'", "ابن ابن", "ابن ابن ابن"}}},
    {"the successive-deaths window",
     true,
     "DBGrid3",
     {{"the relation of خالد", "DBList_relation", 1, Lines::kRelationColumn, false, "ابن ابن", "ابن ابن ابن",
       "SELECT warith_relation FROM MUNASKA_TEMP WHERE warith_name = 'خالد'", "ابن ابن", "ابن ابن ابن"},
      // On the line not begun: the deceased of a new block.
      {"the next deceased", "DBList_deth_name", 5, Lines::kDeceasedColumn, false, "خالد", "سعيد",
       "SELECT group_concat(deth_name, ',') FROM MUNASKA_TEMP WHERE deth_name <> ''", "عمر,هند,خالد", "عمر,هند,سعيد"},
      // A brother of هند: خالد, of the first block, or a name typed.
      {"the name of a new heir", "DBCombo_w_name", 5, Lines::kHeirColumn, true, "خالد", "زكي",
       "SELECT group_concat(warith_relation || ':' || warith_name, ',') FROM MUNASKA_TEMP WHERE arrange = 2 AND "
       "warith_name <> ''",
       "ابن:سعيد,اخ:خالد", "ابن:سعيد,اخ:زكي"}}},
};

// The ways the user opens a list's drop-down.
struct Opening {
  const char* what;
  std::function<void(QComboBox* list)> open;
};

// The point of the list's arrow, in the list's own coordinates.
QPoint arrowOf(QComboBox* list) {
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list).center();
}

const Opening kOpenings[] = {
    {"F4", [](QComboBox*) { press(Qt::Key_F4); }},
    {"Alt+Down", [](QComboBox*) { press(Qt::Key_Down, Qt::AltModifier); }},
    {"a click on the arrow",
     [](QComboBox* list) {
       ASSERT_NE(list->window()->windowHandle(), nullptr);
       QTest::mouseClick(list->window()->windowHandle(), Qt::LeftButton, {},
                         list->mapTo(list->window(), arrowOf(list)));
     }},
};

class ListDropDown : public test_support::BothEntryWindows<Window> {
 protected:
  std::string text(const std::string& sql) { return data::asText(db().scalar(sql)); }

  // The fixture's case, with the second death on the successive-deaths window, as the test began.
  void caseAsItBegan() {
    smallCaseInHand();
    addSecondDeath();
  }

  QComboBox* openOnItsLine(QWidget& w, const DropList& drop) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    auto* list = child<QComboBox>(w, drop.list);
    if (grid == nullptr || list == nullptr) return nullptr;
    grid->setFocus();
    if (drop.newHeirOfSecondDeceased) {
      // A brother of هند, whose block سعيد's line, above the line not begun, stands in.
      newHeirLine(w, grid, drop.row - 1, drop.row, "اخ");
    } else {
      grid->setCurrentIndex(grid->model()->index(drop.row, drop.column));
    }
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(drop.row, drop.column));
    press(Qt::Key_F5);
    EXPECT_TRUE(list->isVisible());
    return list;
  }
  // The drop-down shows, with the keyboard, over the open list.
  static void dropDownShown(QComboBox* list) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); })) << "no drop-down";
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(test_support::keyboardTarget(), list->view());
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, ListDropDown, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

TEST_P(ListDropDown, TheFirstDropDownKeepsTheListOpenAndWhatIsTypedAfterIsEntered) {
  for (const DropList& drop : GetParam().lists) {
    for (const Opening& opening : kOpenings) {
      SCOPED_TRACE(testing::Message() << drop.what << ", " << opening.what);
      caseAsItBegan();
      show([&](QWidget& w) {
        QComboBox* list = openOnItsLine(w, drop);
        ASSERT_NE(list, nullptr);
        settle();
        // The window's first drop-down of this list.
        opening.open(list);
        dropDownShown(list);
        press(Qt::Key_Escape);
        ASSERT_FALSE(list->view()->isVisible());
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), list);
        list->lineEdit()->selectAll();
        type(q(drop.typed));
        press(Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(text(drop.sql), drop.afterTyped);
      });
    }
  }
}

TEST_P(ListDropDown, EscInTheDropDownKeepsWhatWasTypedAndAPickEntersTheName) {
  for (const DropList& drop : GetParam().lists) {
    SCOPED_TRACE(drop.what);
    caseAsItBegan();
    show([&](QWidget& w) {
      QComboBox* list = openOnItsLine(w, drop);
      ASSERT_NE(list, nullptr);
      list->lineEdit()->selectAll();
      type(q("زك"));
      press(Qt::Key_F4);
      dropDownShown(list);
      press(Qt::Key_Escape);
      EXPECT_TRUE(list->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), list);
      EXPECT_EQ(list->currentText(), q("زك"));
      // A pick enters the name picked, as Enter enters a name typed.
      press(Qt::Key_F4);
      dropDownShown(list);
      const int at = list->findText(q(drop.picked));
      ASSERT_GE(at, 0) << "the drop-down holds no " << drop.picked;
      list->view()->setCurrentIndex(list->model()->index(at, 0));
      press(Qt::Key_Return);
      EXPECT_FALSE(list->isVisible());
      EXPECT_EQ(text(drop.sql), drop.afterPick);
    });
  }
}
