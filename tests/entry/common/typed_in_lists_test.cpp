// A text typed into a pop-up list of either entry window and not entered is not part of the case
// in hand: the run, the store, the rewrite, the ways out that keep the case, and the successive-deaths
// window's sort and renames stop at it, say what it is and how to enter or drop it, and keep it in
// its open list. (The sort went on without a word, and left the text where it was.) Nothing is solved, stored or
// written meanwhile; once entered with Enter, the case solved is the case the screen shows.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <vector>

#include "both_windows_fixture.hpp"
#include "entry/common/popup_list.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "support/boxes_shown.hpp"
#include "support/user_keyboard.hpp"
#include "typed_lists.hpp"

using namespace tarnafal;
using entry::PopUpList;
using platform::BoxAnswer;
using platform::BoxIcon;
using test_support::press;
using test_support::type;

namespace {

using test_support::TypedList;

QString q(const char* text) { return toQString(text); }

struct Window {
  const char* what;
  bool successive;
  const char* grid;
  const char* mainMenu;
  const char* end;
  // The window's own actions on the case beside the run, the archive and the ways out: the sort and
  // the two renames of the successive-deaths window.
  std::vector<const char*> ownActions;
  std::vector<TypedList> lists;
  // The case in hand and the archive, as rows of text, to see that nothing was written.
  const char* caseRows;
  const char* archiveRows;
  // The relation of خالد in the case handed over to the solver.
  const char* handedRelation;
};

const Window kWindows[] = {
    {"the single-case window",
     false,
     "DBGrid1",
     "Command8",
     "Command7",
     {},
     test_support::kSingleCaseLists,
     "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, ''), ',') FROM WARITH",
     "SELECT count(*) FROM WARITH_GENERAL",
     "SELECT warith_relation FROM WARITH WHERE warith_name = 'خالد'"},
    {"the successive-deaths window",
     true,
     "DBGrid3",
     "Command3",
     "Command2",
     {"Command5", "Command14", "Command15"},
     test_support::kSuccessiveLists,
     "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, '') || ':' || "
     "coalesce(deth_name, '') || ':' || coalesce(arrange, ''), ',') FROM MUNASKA_TEMP",
     "SELECT count(*) FROM DETH_GENERAL",
     "SELECT WARITH_relation FROM WARITH_DUBLE WHERE WARITH_name = 'خالد'"},
};

class TypedInLists : public test_support::BothEntryWindows<Window> {
 protected:
  std::string text(const std::string& sql) { return data::asText(db().scalar(sql)); }

  // The header a run and a store need, typed as a user does.
  void fillHeader(QWidget& w) {
    if (!successive()) child<QLineEdit>(w, "Text_deth_name")->setText(q("عمر"));
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(q("المعد"));
  }

  PopUpList* typeInto(QWidget& w, const TypedList& typed) {
    return test_support::typeInto(w, child<QTableView>(w, GetParam().grid), typed);
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, TypedInLists, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

TEST_P(TypedInLists, EveryActionOnTheCaseStopsAtATextNotEnteredAndKeepsIt) {
  const Window& window = GetParam();
  const std::string caseBefore = text(window.caseRows);
  const long long archiveBefore = count(window.archiveRows);
  std::vector<const char*> buttons = {"Command1", "Command_save", "Command_edit", window.mainMenu, window.end};
  buttons.insert(buttons.end(), window.ownActions.begin(), window.ownActions.end());
  for (const TypedList& typed : window.lists) {
    for (const char* button : buttons) {
      SCOPED_TRACE(testing::Message() << typed.what << ", " << button);
      show([&](QWidget& w) {
        fillHeader(w);
        PopUpList* list = typeInto(w, typed);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->currentText(), q(typed.text));
        script_->expectMessage(entry::textNotEnteredMessage(typed.caption, q(typed.text)), BoxAnswer::Ok,
                               BoxIcon::Critical);
        QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
        test_support::expectEveryBoxShown(*script_);
        // Nothing was solved, stored, written or left; the text waits in its list for Enter or Esc.
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(platform::ProgramEnd::isEnding());
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->currentText(), q(typed.text));
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(text(window.caseRows), caseBefore);
        EXPECT_EQ(count(window.archiveRows), archiveBefore);
        // Esc drops it; the list goes, and so does the stop.
        press(Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
      });
      platform::ProgramEnd::resetForTests();
    }
  }
  EXPECT_EQ(text(window.caseRows), caseBefore);
}

TEST_P(TypedInLists, ARelationEnteredBeforeTheRunIsTheRelationSolved) {
  const Window& window = GetParam();
  const TypedList& typed = window.lists.at(1);  // the relation of خالد, retyped "بنت"
  ASSERT_EQ(std::string(typed.text), "بنت");
  addSecondDeath();
  show([&](QWidget& w) {
    fillHeader(w);
    PopUpList* list = typeInto(w, typed);
    ASSERT_NE(list, nullptr);
    script_->expectMessage(entry::textNotEnteredMessage(typed.caption, q(typed.text)), BoxAnswer::Ok,
                           BoxIcon::Critical);
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    test_support::expectEveryBoxShown(*script_);
    ASSERT_TRUE(w.isVisible());
    press(Qt::Key_Return);  // as the message says: Enter enters it
    EXPECT_FALSE(list->isVisible());
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());  // handed over to the run
  });
  EXPECT_EQ(text(window.handedRelation), "بنت");
}

// Esc gives up what was typed into a list: opened again on its line (F5), the list holds what the
// line holds, the first of its names on no line's behalf, and nothing the user typed since; so the
// run is not stopped by a text nobody typed, and typing starts afresh.
TEST_P(TypedInLists, EscGivesUpTheTextAndTheListOpensAgainOnItsLine) {
  const Window& window = GetParam();
  addSecondDeath();
  for (const TypedList& typed : window.lists) {
    SCOPED_TRACE(typed.what);
    show([&](QWidget& w) {
      fillHeader(w);
      auto* grid = child<QTableView>(w, window.grid);
      PopUpList* list = typeInto(w, typed);
      ASSERT_NE(list, nullptr);
      const QModelIndex cell = grid->currentIndex();
      press(Qt::Key_Escape);
      ASSERT_FALSE(list->isVisible());
      grid->setFocus();
      grid->setCurrentIndex(cell);
      press(Qt::Key_F5);
      ASSERT_TRUE(list->isVisible());
      EXPECT_EQ(list->currentText(), cell.data().toString());
      EXPECT_TRUE(list->typedText().isEmpty());
      // The run is not stopped by the list, and hands the case over.
      QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
      EXPECT_FALSE(w.isVisible());
    });
  }
}

// A case let go for a new one counts a text left in a list as unsaved work: the question comes
// first, names the text (the case itself is stored as it stands), and its default keeps the case
// with the text.
TEST_P(TypedInLists, ANewCaseAsksBeforeATextNotEnteredGoes) {
  const Window& window = GetParam();
  const TypedList& typed = window.lists.front();
  storedCaseInHand();  // as stored: nothing else to ask about
  show([&](QWidget& w) {
    PopUpList* list = typeInto(w, typed);
    ASSERT_NE(list, nullptr);
    script_->expectMessage(
        entry::textNotEnteredLine(typed.caption, q(typed.text)) + "\n" + q(entry::texts::kDropTextForNewCase),
        BoxAnswer::No, BoxIcon::Question, platform::BoxButtons::YesNo, platform::BoxDefault::Declining);
    QTest::mouseClick(child<QPushButton>(w, "Command_new"), Qt::LeftButton);
    test_support::expectEveryBoxShown(*script_);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), q(typed.text));
  });
}
