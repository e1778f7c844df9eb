// A pop-up list of either entry window stands for a cell of a line of the case in hand, and goes
// with that case. A stored case recalled over a text typed into a list (by a click on its line, by
// Enter on it, by its number typed), or the case in hand deleted, asks first and names the text;
// answered "نعم", the text is given up as Esc gives it up, no list is left open over the case that
// comes, and nothing typed for the case that went is ever entered into it. (The list stood on,
// holding the text, over the recalled or emptied case, and Enter or the next click on the grid
// wrote it there: a relation into the recalled case, a rename of one of its heirs, a line of no name
// into the emptied case.)
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "both_windows_fixture.hpp"
#include "entry/common/case_as_shown.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/stored_case_list_model.hpp"
#include "entry/single/entry_texts.hpp"
#include "entry/successive/successive_texts.hpp"
#include "platform/qt_text.hpp"
#include "support/boxes_shown.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "typed_lists.hpp"

using namespace tarnafal;
using entry::PopUpList;
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxDefault;
using platform::BoxIcon;
using test_support::press;
using test_support::q;
using test_support::type;

namespace {

using test_support::TypedList;

struct Window {
  const char* what;
  bool successive;
  const char* grid;
  int clickedColumn;  // a column whose click opens nothing
  std::vector<TypedList> lists;
  const char* deleteQuestion;
  const char* deletedNotice;
  // The case in hand, as rows of text.
  const char* caseRows;
  // The case in hand once stored case 3 (عمرو, with his son خالد) is recalled.
  const char* recalled;
};

const Window kWindows[] = {
    {"the single-case window", false, "DBGrid1", 1, test_support::kSingleCaseLists, entry::texts::kDeleteCase,
     entry::texts::kDeleted,
     "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, '') || ':' || "
     "coalesce(deth_name, ''), ',') FROM WARITH",
     "ابن:خالد:عمرو"},
    {"the successive-deaths window", true, "DBGrid3", 5, test_support::kSuccessiveLists,
     entry::successive::texts::kAskDelete, entry::successive::texts::kDeleted,
     "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, '') || ':' || "
     "coalesce(deth_name, '') || ':' || coalesce(arrange, ''), ',') FROM MUNASKA_TEMP",
     "::عمرو:1,ابن:خالد::1"},
};

// How the stored case is recalled.
enum class Recall { ClickOnItsLine, EnterOnItsLine, NumberTyped };
const char* recallName(Recall how) {
  return how == Recall::ClickOnItsLine   ? "a click on its line"
         : how == Recall::EnterOnItsLine ? "Enter on its line"
                                         : "its number typed";
}

class ListGoesWithItsCase : public test_support::BothEntryWindows<Window> {
 protected:
  // Case 3, عمرو, stored beside the case in hand; the single-case window's list, narrowed to the
  // first letters of the deceased in hand (عمر), lists it.
  void storedBeside() { storeInArchive(3, "عمرو"); }
  std::string text(const std::string& sql) { return data::asText(db().scalar(sql)); }

  // Opens `typed.list` on its line and types its text, leaving it there without Enter.
  PopUpList* typeInto(QWidget& w, const TypedList& typed) {
    PopUpList* list = test_support::typeInto(w, child<QTableView>(w, GetParam().grid), typed);
    EXPECT_TRUE(list != nullptr && list->isVisible());
    EXPECT_EQ(list != nullptr ? list->currentText() : QString(), q(typed.text));
    return list;
  }

  // Whether a list, or the note beside the relation list, is open on the window.
  static QStringList openLists(QWidget& w) {
    QStringList open;
    for (const PopUpList* list : w.findChildren<PopUpList*>()) {
      if (list->isVisible()) open << list->objectName() + ": " + list->currentText();
    }
    if (auto* note = w.findChild<QGroupBox*>("Frame_help"); note != nullptr && note->isVisible()) open << "Frame_help";
    return open;
  }

  // Enter, then a click on the first line, where nothing opens: whatever list were still open with
  // a text would enter it into the case in hand.
  void enterAndClickTheGrid(QWidget& w) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    press(Qt::Key_Return);
    settle();
    const QRect cell = grid->visualRect(grid->model()->index(0, GetParam().clickedColumn));
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(&w, cell.center()));
    QApplication::processEvents();
  }

  void recall(QWidget& w, Recall how, long long number) {
    auto* stored = child<QTableView>(w, "DBGrid_put");
    auto* model = dynamic_cast<entry::StoredCaseListModel*>(stored->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex line = model->index(model->rowOf(number), 0);
    ASSERT_TRUE(line.isValid());
    settle();
    switch (how) {
      case Recall::ClickOnItsLine:
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                          stored->viewport()->mapTo(&w, stored->visualRect(line).center()));
        break;
      case Recall::EnterOnItsLine:
        stored->setFocus(Qt::TabFocusReason);
        stored->setCurrentIndex(line);
        press(Qt::Key_Return);
        break;
      case Recall::NumberTyped: {
        auto* box = child<QLineEdit>(w, "Text_case_no_appeare");
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        type(QString::number(number));
        press(Qt::Key_Return);
        break;
      }
    }
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, ListGoesWithItsCase, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

TEST_P(ListGoesWithItsCase, ARecallAnsweredYesDropsTheListsTextAndLeavesNoListOpen) {
  const Window& window = GetParam();
  for (const TypedList& typed : window.lists) {
    for (const Recall how : {Recall::ClickOnItsLine, Recall::EnterOnItsLine, Recall::NumberTyped}) {
      SCOPED_TRACE(testing::Message() << typed.what << ", " << recallName(how));
      storedCaseInHand();  // stored case 1 in hand as stored: the text is all that would go
      storedBeside();
      show([&](QWidget& w) {
        PopUpList* list = typeInto(w, typed);
        ASSERT_NE(list, nullptr);
        script_->expectMessage(
            entry::textNotEnteredLine(typed.caption, q(typed.text)) + "\n" + q(entry::texts::kDropTextForStoredCase),
            BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
        recall(w, how, 3);
        test_support::expectEveryBoxShown(*script_);
        EXPECT_EQ(text(window.caseRows), window.recalled);
        EXPECT_EQ(openLists(w), QStringList());
        enterAndClickTheGrid(w);
        EXPECT_EQ(text(window.caseRows), window.recalled);
        EXPECT_EQ(openLists(w), QStringList());
      });
    }
  }
}

// "لا" keeps the case in hand and the text in its open list, where Enter enters it.
TEST_P(ListGoesWithItsCase, ARecallAnsweredNoKeepsTheTextInItsOpenList) {
  const Window& window = GetParam();
  const TypedList& typed = window.lists.front();
  storedCaseInHand();
  storedBeside();
  const std::string before = text(window.caseRows);
  show([&](QWidget& w) {
    PopUpList* list = typeInto(w, typed);
    ASSERT_NE(list, nullptr);
    script_->expectMessage(
        entry::textNotEnteredLine(typed.caption, q(typed.text)) + "\n" + q(entry::texts::kDropTextForStoredCase),
        BoxAnswer::No, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
    recall(w, Recall::ClickOnItsLine, 3);
    test_support::expectEveryBoxShown(*script_);
    EXPECT_EQ(text(window.caseRows), before);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), q(typed.text));
  });
}

// A case not stored as it stands, recalled over: the question names the text, says that "نعم" drops
// it, and asks about the case itself.
TEST_P(ListGoesWithItsCase, TheQuestionOverAnUnstoredCaseSaysTheTextGoesToo) {
  const Window& window = GetParam();
  const TypedList& typed = window.lists.front();
  storedCaseInHand();
  storedBeside();
  db().exec(std::string("UPDATE ") + (successive() ? "MUNASKA_TEMP" : "WARITH") + " SET case_no = NULL");
  show([&](QWidget& w) {
    PopUpList* list = typeInto(w, typed);
    ASSERT_NE(list, nullptr);
    script_->expectMessage(entry::textNotEnteredLine(typed.caption, q(typed.text)) + "\n" +
                               q(entry::texts::kTextGoesOnYes) + "\n" + q(entry::texts::kReplaceUnsavedCase),
                           BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
    recall(w, Recall::ClickOnItsLine, 3);
    test_support::expectEveryBoxShown(*script_);
    EXPECT_EQ(text(window.caseRows), window.recalled);
    EXPECT_EQ(openLists(w), QStringList());
  });
}

TEST_P(ListGoesWithItsCase, ADeleteNamesTheTextAndAnsweredYesLeavesNoListAndWritesNothing) {
  const Window& window = GetParam();
  for (const TypedList& typed : window.lists) {
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
      const bool yes = answer == BoxAnswer::Yes;
      SCOPED_TRACE(testing::Message() << typed.what << ", " << (yes ? "نعم" : "لا"));
      storedCaseInHand();
      const std::string before = text(window.caseRows);
      show([&](QWidget& w) {
        PopUpList* list = typeInto(w, typed);
        ASSERT_NE(list, nullptr);
        script_->expectMessage(entry::textNotEnteredLine(typed.caption, q(typed.text)) + "\n" +
                                   q(entry::texts::kTextGoesOnYes) + "\n" + q(window.deleteQuestion),
                               answer, BoxIcon::None, BoxButtons::YesNo, BoxDefault::Declining);
        if (yes) script_->expectMessage(test_support::numberedNotice(window.deletedNotice, "1"));
        QTest::mouseClick(child<QPushButton>(w, "Command_delete"), Qt::LeftButton);
        test_support::expectEveryBoxShown(*script_);
        if (!yes) {
          EXPECT_EQ(text(window.caseRows), before);
          EXPECT_TRUE(list->isVisible());
          EXPECT_EQ(list->currentText(), q(typed.text));
          EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + (successive() ? "DETH_GENERAL" : "WARITH_GENERAL") +
                          " WHERE case_no = 1"),
                    1);
          return;
        }
        EXPECT_EQ(text(window.caseRows), "");
        EXPECT_EQ(openLists(w), QStringList());
        enterAndClickTheGrid(w);
        EXPECT_EQ(text(window.caseRows), "");
        EXPECT_EQ(openLists(w), QStringList());
      });
    }
  }
}

// The successive-deaths window's deceased list opens a death block, which only a line of no block
// can be: asked for on a line of a block (the deceased's own, or an heir's), by F5, by its cell's
// button or by a letter typed on its empty cell, it does not open, and says why once, the keyboard
// kept in the grid on that line; a plain click there only moves the cursor. On the new line it
// opens as before. (It opened, took a name, and Enter, Tab and a click did nothing and said
// nothing; only Esc got out.)
class DeceasedListOnAWrittenLine : public ListGoesWithItsCase {};
INSTANTIATE_TEST_SUITE_P(SuccessiveWindow, DeceasedListOnAWrittenLine, ::testing::Values(kWindows[1]),
                         test_support::windowName<Window>);

TEST_P(DeceasedListOnAWrittenLine, ItSaysWhyOnceAndDoesNotOpen) {
  constexpr int kDeceasedColumn = 3;
  struct Asking {
    const char* what;
    int row;  // عمر's own line 0, هند's line 2 in his block
    std::function<void(QWidget& w, QTableView* grid, const QModelIndex& cell)> ask;
  };
  const auto f5 = [](QWidget&, QTableView*, const QModelIndex&) { press(Qt::Key_F5); };
  const Asking askings[] = {
      {"F5 on the deceased's own line", 0, f5},
      {"F5 on an heir's line", 2, f5},
      {"a letter typed on an heir's empty cell", 2, [](QWidget&, QTableView*, const QModelIndex&) { type(q("ر")); }},
      {"the cell's button", 2,
       [](QWidget& w, QTableView* grid, const QModelIndex& cell) {
         const QRect button = entry::CellButtonDelegate::buttonRect(grid->visualRect(cell), grid->layoutDirection());
         QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(&w, button.center()));
       }},
  };
  const std::string before = text(GetParam().caseRows);
  for (const Asking& asking : askings) {
    SCOPED_TRACE(asking.what);
    show([&](QWidget& w) {
      auto* grid = child<QTableView>(w, "DBGrid3");
      auto* list = child<PopUpList>(w, "DBList_deth_name");
      const QModelIndex cell = grid->model()->index(asking.row, kDeceasedColumn);
      grid->setFocus();
      grid->setCurrentIndex(cell);
      settle();
      script_->expectMessage(q(entry::successive::texts::kDeceasedOnNewLineOnly), BoxAnswer::Ok, BoxIcon::Critical);
      asking.ask(w, grid, cell);
      test_support::expectEveryBoxShown(*script_);
      QApplication::processEvents();
      EXPECT_FALSE(list->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), grid);
      EXPECT_EQ(grid->currentIndex(), cell);
      EXPECT_EQ(text(GetParam().caseRows), before);
    });
  }
  show([&](QWidget& w) {
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* list = child<PopUpList>(w, "DBList_deth_name");
    grid->setFocus();
    settle();
    const QModelIndex heirs = grid->model()->index(2, kDeceasedColumn);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                      grid->viewport()->mapTo(&w, grid->visualRect(heirs).center()));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(grid->currentIndex(), heirs);
    grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, kDeceasedColumn));
    press(Qt::Key_F5);
    EXPECT_TRUE(list->isVisible());
    press(Qt::Key_Escape);
  });
}
