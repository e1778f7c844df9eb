// The preparer and addressee boxes as both entry windows carry them (the single-case window at its
// details step, the successive-deaths window): a name typed and left joins its list and every row of
// the case in hand, an empty box lists nothing, the toggle shows and removes the addressee, the
// delete buttons take one name at once and a whole list only after a question.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "both_windows_fixture.hpp"
#include "entry/common/report_names.hpp"
#include "platform/qt_text.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"

using namespace tarnafal;
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxDefault;
using platform::BoxIcon;
using tarnafal::test_support::type;

namespace {

// The two windows, each with the name of its button that deletes the shown preparer, the table of
// its case in hand and how many rows of it the fixture fills, and whether removing the addressee
// lists the "-" of no addressee.
struct Window {
  const char* what;
  bool successive;
  const char* deletePreparer;
  const char* caseTable;
  long long caseRows;
  bool listsNoneOnRemove;
};
constexpr Window kWindows[] = {
    {"the single-case window", false, "Command6", "WARITH", 2, false},
    {"the successive-deaths window", true, "Command12", "MUNASKA_TEMP", 3, true},
};

class PreparerAddressee : public test_support::BothEntryWindows<Window> {
 protected:
  long long count(const std::string& sql, const data::Database::Params& params = {}) {
    return static_cast<long long>(data::asNumber(db().scalar(sql, params)));
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, PreparerAddressee, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

TEST_P(PreparerAddressee, ANameLeftJoinsItsListAndTheCaseInHandAndTheToggleRemovesTheAddressee) {
  const Window& window = GetParam();
  const std::string caseRows = std::string("SELECT count(*) FROM ") + window.caseTable + " WHERE ";
  show([&](QWidget& w) {
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    auto* addressee = child<QComboBox>(w, "Text_ADRESS_ENTRY_NAME");
    auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
    auto* toggle = child<QPushButton>(w, "Command4");
    // An empty box left lists no empty name.
    QTest::mouseClick(preparer->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), preparer);
    ASSERT_EQ(preparer->currentText(), QString());
    QTest::mouseClick(number, Qt::LeftButton);
    EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = ''"), 0);
    // A name typed and left joins its list and every row of the case in hand.
    QTest::mouseClick(preparer->lineEdit(), Qt::LeftButton);
    type(toQString("احمد"));
    QTest::mouseClick(number, Qt::LeftButton);
    EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = 'احمد'"), 1);
    EXPECT_TRUE(preparer->findText(toQString("احمد")) >= 0);
    EXPECT_EQ(count(caseRows + "DATA_ENTRY_NAME = 'احمد'"), window.caseRows);

    // The toggle shows the addressee's frame and takes the focus there; a name typed and left is
    // listed and reaches the case in hand; coming back selects it whole.
    toggle->click();
    EXPECT_TRUE(child<QFrame>(w, "FrameADRESS")->isVisible());
    EXPECT_EQ(toggle->text(), toQString("ازالة عنوان الجهة"));
    ASSERT_EQ(QApplication::focusWidget(), addressee);
    type(toQString("المحكمة"));
    number->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = 'المحكمة'"), 1);
    EXPECT_EQ(count(caseRows + "ADRESS_ENTRY_NAME = 'المحكمة'"), window.caseRows);
    addressee->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return addressee->lineEdit()->selectedText() == toQString("المحكمة"); }));
    // Removing it hides the frame and leaves "-", which the case in hand takes when a box is next left.
    toggle->click();
    EXPECT_FALSE(child<QFrame>(w, "FrameADRESS")->isVisible());
    EXPECT_EQ(addressee->currentText(), toQString(entry::kNoAddressee));
    EXPECT_EQ(toggle->text(), toQString("اضافة عنوان الجهة"));
    EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = '-'"),
              window.listsNoneOnRemove ? 1 : 0);
    preparer->setFocus(Qt::TabFocusReason);
    number->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(count(caseRows + "ADRESS_ENTRY_NAME = '-'"), window.caseRows);

    // Deleting the shown preparer empties the box and the list, not the case in hand.
    child<QPushButton>(w, window.deletePreparer)->click();
    EXPECT_EQ(preparer->currentText(), QString());
    EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = 'احمد'"), 0);
    EXPECT_EQ(count(caseRows + "DATA_ENTRY_NAME = 'احمد'"), window.caseRows);
  });
}

// The buttons that empty a whole pick list ask first, default "لا"; the delete of one name asks
// nothing.
TEST_P(PreparerAddressee, DeletingAWholePickListAsksFirst) {
  const Window& window = GetParam();
  struct Case {
    const char* button;
    const char* question;
    const char* table;
  };
  const Case cases[] = {
      {"Command9", "هل ترغب بحذف جميع اسماء المعدين ؟", "DATA_ENTRY_NAME"},
      {"Command10", "هل ترغب بحذف جميع الجهات ؟", "ADRESS_ENTRY_NAME"},
  };
  for (const Case& c : cases) {
    for (const char* name : {"الاول", "الثاني"}) {
      db().exec(std::string("INSERT INTO ") + c.table + " VALUES (?)", {std::string(name)});
    }
    script_->expectMessage(toQString(c.question), BoxAnswer::No, BoxIcon::Question, BoxButtons::YesNo,
                           BoxDefault::Declining);
    script_->expectMessage(toQString(c.question), BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo,
                           BoxDefault::Declining);
  }
  show([&](QWidget& w) {
    QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);  // the addressee frame with its buttons
    for (const Case& c : cases) {
      SCOPED_TRACE(c.button);
      const std::string rows = std::string("SELECT count(*) FROM ") + c.table;
      QTest::mouseClick(child<QPushButton>(w, c.button), Qt::LeftButton);
      EXPECT_EQ(count(rows), 2);
      QTest::mouseClick(child<QPushButton>(w, c.button), Qt::LeftButton);
      EXPECT_EQ(count(rows), 0);
    }
    // One name goes without a question.
    db().exec("INSERT INTO DATA_ENTRY_NAME VALUES ('الثالث')");
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(toQString("الثالث"));
    QTest::mouseClick(child<QPushButton>(w, window.deletePreparer), Qt::LeftButton);
    EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME"), 0);
  });
  EXPECT_EQ(script_->shown().size(), 4);
}

// A store leaves the window showing the case just stored as a recall shows it: the addressee frame
// opened and left empty (no addressee given) is hidden again, and its toggle offers to add one; a
// named addressee keeps the frame shown.
TEST_P(PreparerAddressee, AStoreShowsTheAddresseeAsARecallOfTheCaseWould) {
  const Window& window = GetParam();
  if (window.successive) {
    // A second death, so that the case may be stored: خالد dies leaving his son سعيد.
    db().exec("INSERT INTO MUNASKA_TEMP (deth_name, deth_status, arrange) VALUES ('خالد', 'ثم توفي', 2)");
    db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'سعيد', 2)");
  }
  struct Case {
    const char* addressee;
    bool frameShown;
  };
  const Case cases[] = {{"", false}, {"المحكمة", true}};
  int stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.addressee);
    script_->expectMessage(
        tarnafal::test_support::numberedNotice("  تم خزن المسالة تحت رقم التسلسل    ", std::to_string(++stored)));
    show([&](QWidget& w) {
      auto* toggle = child<QPushButton>(w, "Command4");
      auto* frame = child<QFrame>(w, "FrameADRESS");
      if (!window.successive) child<QLineEdit>(w, "Text_deth_name")->setText(toQString("عمر"));
      child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(toQString("المعد"));
      QTest::mouseClick(toggle, Qt::LeftButton);
      ASSERT_TRUE(frame->isVisible());
      child<QComboBox>(w, "Text_ADRESS_ENTRY_NAME")->setEditText(toQString(c.addressee));
      QTest::mouseClick(child<QPushButton>(w, "Command_save"), Qt::LeftButton);
      EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QString::number(stored));
      EXPECT_EQ(frame->isVisible(), c.frameShown);
      EXPECT_EQ(toggle->text(), toQString(c.frameShown ? "ازالة عنوان الجهة" : "اضافة عنوان الجهة"));
      EXPECT_EQ(child<QComboBox>(w, "Text_ADRESS_ENTRY_NAME")->currentText(), toQString(c.addressee));
    });
    // The next store is of a new case: the case in hand forgets the number it was stored under.
    db().exec(std::string("UPDATE ") + window.caseTable + " SET case_no = NULL");
  }
  EXPECT_EQ(script_->shown().size(), 2);
}
