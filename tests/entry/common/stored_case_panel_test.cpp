// The stored-case list as both entry windows carry it (the single-case window at its details step,
// the successive-deaths window): a stored case the user did not take is not left highlighted, and the
// number box recalls a case by the digits the user types, or says that they name no stored case.
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "both_windows_fixture.hpp"
#include "entry/common/archive_controls.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/long_names.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "support/boxes_shown.hpp"
#include "support/message_order.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "support/window_mouse.hpp"

using namespace tarnafal;
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxDefault;
using platform::BoxIcon;
using tarnafal::test_support::press;

namespace {

struct Window {
  const char* what;
  bool successive;
  const char* caseTable;
  const char* nameSearch;  // the box whose name narrows the list
  int tabsToList;          // the Tabs from the number box to the list
  const char* beforeList;  // the control Shift+Tab reaches from the list
  const char* afterList;   // the control Tab reaches from the list
  const char* mainMenu;    // "القائمة الرئيسية", Alt+ق
};
constexpr Window kWindows[] = {
    {"the single-case window", false, "WARITH", "Text_deth_name", 1, "Text_case_no_appeare", "Command_save",
     "Command8"},
    {"the successive-deaths window", true, "MUNASKA_TEMP", "Text_serch_case_name", 2, "Text_serch_case_name",
     "Command12", "Command3"},
};

using StoredCaseList = test_support::BothEntryWindows<Window>;

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, StoredCaseList, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

// After "لا" to the list's question the line the user did not take is not left highlighted as if its
// case were in hand: the list goes back to the case in hand's line, or to no line when the case in
// hand is none of its cases; after a click and after Enter on a line the arrows reached alike. The
// arrows themselves ask nothing.
TEST_P(StoredCaseList, ALineNotRecalledLeavesTheListOnTheCaseInHand) {
  const Window& window = GetParam();
  storeInArchive(1, "احمد");  // listed first
  storeInArchive(2, "يوسف");
  const std::string caseRows = std::string("SELECT count(*) FROM ") + window.caseTable;
  const QString neverStored = QString::fromUtf8(entry::texts::kReplaceUnsavedCase);
  const QString changedCase1 = QString::fromUtf8(entry::texts::kRecallStoredCopyBefore) +
                               platform::shownLeftToRight(QStringLiteral("1")) +
                               QString::fromUtf8(entry::texts::kReplaceChangedStoredCaseAfter);
  const auto expectQuestion = [&](BoxAnswer answer, const QString& question) {
    script_->expectMessage(question, answer, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  };
  show([&](QWidget& w) {
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* caseNo = child<QLineEdit>(w, "Text_case_no");
    ASSERT_EQ(list->model()->rowCount(), 2);
    const auto clickLine = [&](int row) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                        list->visualRect(list->model()->index(row, 0)).center());
    };
    const auto selectedRows = [&] {
      std::vector<int> rows;
      for (const QModelIndex& index : list->selectionModel()->selectedRows()) rows.push_back(index.row());
      return rows;
    };
    const long long inHand = count(caseRows);

    // The case in hand was never stored: after "لا" no line stands highlighted, also once the
    // window is active again after the question (the list takes the focus back).
    expectQuestion(BoxAnswer::No, neverStored);
    clickLine(1);
    EXPECT_FALSE(list->currentIndex().isValid());
    EXPECT_TRUE(selectedRows().empty());
    list->clearFocus();
    list->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(list->currentIndex().isValid());
    EXPECT_EQ(caseNo->text(), QString());
    EXPECT_EQ(count(caseRows), inHand);

    // Case 1 recalled, then changed: the list stands on its line whatever line the user declined.
    expectQuestion(BoxAnswer::Yes, neverStored);
    clickLine(0);
    ASSERT_EQ(caseNo->text(), QStringLiteral("1"));
    ASSERT_EQ(QApplication::focusWidget(), list);
    if (window.successive) {
      db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('بنت', 'منى', 1)");
    } else {
      db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('بنت', 'منى')");
    }
    press(Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(script_->shown().size(), 2);
    expectQuestion(BoxAnswer::No, changedCase1);
    press(Qt::Key_Return);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(selectedRows(), std::vector<int>{0});
    expectQuestion(BoxAnswer::No, changedCase1);
    clickLine(1);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(selectedRows(), std::vector<int>{0});
    EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
    EXPECT_EQ(count(std::string(caseRows) + " WHERE warith_name = 'منى'"), 1);
  });
  EXPECT_EQ(script_->shown().size(), 4);
}

// One damaged row of the archive (a case number out of range) does not keep the window shut: it
// opens on the case in hand, its list shows the cases it can read (the damaged one is no line to
// recall), and the damaged record is told once, however often the list is read again (by the
// search boxes, by the next window).
TEST_P(StoredCaseList, ADamagedStoredNumberIsToldOnceAndTheWindowOpens) {
  const Window& window = GetParam();
  storeInArchive(3, "زيد");
  storeInArchive(successive() ? -1e300 : 1e300, "زينب");
  const std::vector<std::string> damaged = damagedInArchive();
  ASSERT_EQ(damaged.size(), 1u);
  script_->expectMessage(QString::fromStdString(damaged.front()), BoxAnswer::Ok, BoxIcon::Critical);
  const long long caseLines = count(std::string("SELECT count(*) FROM ") + window.caseTable);
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    show([&](QWidget& w) {
      auto* list = child<QTableView>(w, "DBGrid_put");
      EXPECT_EQ(list->model()->rowCount(), 1);
      EXPECT_EQ(list->model()->index(0, 1).data().toString(), "3");
      auto* search = child<QLineEdit>(w, window.nameSearch);
      for (const char* typed : {"ز", "زي"}) {
        search->setText(QString::fromUtf8(typed));
        QTest::keyRelease(search, Qt::Key_Space);
      }
      EXPECT_EQ(list->model()->rowCount(), 1);
      // The case in hand is there, every line of it.
      EXPECT_GE(child<QTableView>(w, successive() ? "DBGrid3" : "DBGrid1")->model()->rowCount(), caseLines);
    });
  }
  EXPECT_EQ(script_->shown().size(), 1);
}

// A damaged number, the highest of the archive, does not lock it: the store goes on under the
// number after the ones that can be read. The damaged record is told once, whether the list meets
// it first or the store: heir lines of the successive archive under a damaged number, which no list
// shows, are told by the store. (Every store was refused until the file was edited by hand.)
TEST_P(StoredCaseList, AStoreGoesOnPastADamagedNumberAndTellsItOnce) {
  storeInArchive(3, "زيد");
  storeInArchive(1e300, "زينب");
  if (successive()) {
    db().exec(
        "INSERT INTO WARITH_DUBLE_GENERAL (warith_name, warith_relation, case_no, arrange, ar) "
        "VALUES ('عمرو', 'ابن', 3.5, 1, 1)");
    // A case of successive deaths has two deceased at least: خالد died after his father.
    db().exec("INSERT INTO MUNASKA_TEMP (deth_name, deth_status, arrange) VALUES ('خالد', 'ثم توفي', 2)");
    db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'سعد', 2)");
  }
  const std::vector<std::string> listed = damagedInArchive();
  ASSERT_EQ(listed.size(), 1u);
  const std::vector<std::string> met =
      successive() ? entry::successive::nextSuccessiveCaseNumber(db()).damaged : entry::nextCaseNumber(db()).damaged;
  ASSERT_EQ(met.size(), successive() ? 2u : 1u);
  EXPECT_EQ(met.front(), listed.front());
  for (const std::string& damage : met) {
    script_->expectMessage(QString::fromStdString(damage), BoxAnswer::Ok, BoxIcon::Critical);
  }
  script_->expectMessage(tarnafal::test_support::numberedNotice("  تم خزن المسالة تحت رقم التسلسل    ", "4"));
  const char* archiveTable = successive() ? "DETH_GENERAL" : "WARITH_GENERAL";
  const std::string damagedRows = std::string("SELECT count(*) FROM ") + archiveTable + " WHERE case_no = 1e300";
  const long long damagedBefore = count(damagedRows);
  show([&](QWidget& w) {
    if (!successive()) child<QLineEdit>(w, "Text_deth_name")->setText(QStringLiteral("بكر"));
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(QStringLiteral("المعد"));
    auto* store = child<QPushButton>(w, "Command_save");
    QTest::mouseClick(store, Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("4"));
  });
  EXPECT_EQ(script_->shown().size(), static_cast<qsizetype>(met.size()) + 1)
      << script_->shown().join("\n").toStdString();
  EXPECT_GT(count(std::string("SELECT count(*) FROM ") + archiveTable + " WHERE case_no = 4"), 0);
  EXPECT_EQ(count(damagedRows), damagedBefore);
}

// An archive whose case stands under a number below zero (an older archive's numbering): the next
// case is stored under the number after it, below zero too, and the notices that name it, of its
// store and of its deletion, draw its minus sign to the left of its digits, as the box lays them out.
TEST_P(StoredCaseList, ANumberBelowZeroIsToldWithItsSignBeforeItsDigits) {
  storeInArchive(-5, "زيد");
  if (successive()) {
    db().exec("INSERT INTO MUNASKA_TEMP (deth_name, deth_status, arrange) VALUES ('خالد', 'ثم توفي', 2)");
    db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'سعد', 2)");
  }
  script_->expectMessage(test_support::numberedNotice("  تم خزن المسالة تحت رقم التسلسل    ", "-4"));
  script_->expectMessage(QStringLiteral(" هل ترغب بحذف المسألة ؟"), BoxAnswer::Yes, BoxIcon::None, BoxButtons::YesNo,
                         BoxDefault::Declining);
  script_->expectMessage(test_support::numberedNotice("  تم حذف المسالة  رقم     ", "-4"));
  show([&](QWidget& w) {
    if (!successive()) child<QLineEdit>(w, "Text_deth_name")->setText(QStringLiteral("بكر"));
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(QStringLiteral("المعد"));
    QTest::mouseClick(child<QPushButton>(w, "Command_save"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("-4"));
    QTest::mouseClick(child<QPushButton>(w, "Command_delete"), Qt::LeftButton);
  });
  const QStringList shown = script_->shown();
  ASSERT_EQ(shown.size(), 3) << shown.join("\n").toStdString();
  for (const QString& notice : {shown.front(), shown.back()}) {
    EXPECT_EQ(test_support::drawnOutOfOrder(notice), std::vector<std::string>{}) << notice.toStdString();
    EXPECT_EQ(test_support::shownOutOfOrder(notice), std::vector<std::string>{}) << notice.toStdString();
  }
}

// A stored name longer than its box holds (another program's, or a damaged file's: 40,000
// characters here) is recalled cut to the box's limit, with a message, where the box cut it without
// a word; the list draws only the start of it, as a cell draws any name, so a name of a megabyte no
// longer keeps the window from opening for seconds (bench/long_name_bench.cpp). The whole name
// stays in the archive.
TEST_P(StoredCaseList, ALongStoredNameIsRecalledCutWithAMessageAndDrawnByItsStart) {
  QString longName;
  while (longName.size() < 40'000) longName += QStringLiteral("عبد الله ");
  storeInArchive(1, longName.toStdString());
  const char* box = successive() ? "Text_case_name" : "Text_deth_name";  // the deceased's name, or the title it gives
  const QString cut = QString::fromUtf8(entry::texts::kNameCut).arg(QLineEdit().maxLength());
  show([&](QWidget& w) {
    auto* list = child<QTableView>(w, "DBGrid_put");
    ASSERT_EQ(list->model()->rowCount(), 1);
    const QString drawn = list->model()->index(0, 0).data().toString();
    EXPECT_EQ(drawn, longName.left(entry::kShownNameLength).trimmed());
    const int limit = child<QLineEdit>(w, box)->maxLength();
    script_->expectMessage(QString::fromUtf8(entry::texts::kReplaceUnsavedCase), BoxAnswer::Yes, BoxIcon::Question,
                           BoxButtons::YesNo, BoxDefault::Declining);
    script_->expectMessage(cut, BoxAnswer::Ok, BoxIcon::Exclamation);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(w, box)->text(), longName.left(limit));
    if (successive()) {
      // The grid draws the start of the deceased's name; its editor would open on the whole.
      const QModelIndex deceased =
          child<QTableView>(w, "DBGrid3")->model()->index(0, entry::successive::CaseLinesModel::kDeceasedColumn);
      EXPECT_EQ(deceased.data(Qt::DisplayRole).toString(), longName.left(entry::kShownNameLength).trimmed());
      EXPECT_EQ(deceased.data(Qt::EditRole).toString(), longName);
    }
  });
  EXPECT_EQ(script_->shown().size(), 2);
  const char* stored = successive() ? "SELECT case_name FROM DETH_GENERAL" : "SELECT deth_name FROM WARITH_GENERAL";
  EXPECT_EQ(data::asText(db().scalar(stored)), longName.toStdString());

  // The same as the window opens on a case in hand that carries such a name (its preparer here).
  db().exec(successive() ? "UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = ?" : "UPDATE WARITH SET DATA_ENTRY_NAME = ?",
            {longName.toStdString()});
  script_->expectMessage(cut, BoxAnswer::Ok, BoxIcon::Exclamation);
  show([&](QWidget& w) {
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    EXPECT_EQ(preparer->currentText(), longName.left(preparer->lineEdit()->maxLength()));
  });
  EXPECT_EQ(script_->shown().size(), 3);
}

namespace {

// The number box of the window, given the focus by a click with its whole text selected, as the user
// selects it to type over it.
QLineEdit* numberBoxToTypeIn(QWidget& w) {
  auto* number = w.findChild<QLineEdit*>("Text_case_no_appeare");
  QTest::mouseClick(number, Qt::LeftButton);
  QApplication::processEvents();  // the box selects its text as it takes the focus
  press(Qt::Key_A, Qt::ControlModifier);
  return number;
}

}  // namespace

// The number box reads the digits of an Arabic keyboard (and their Persian forms), and Enter refuses,
// with a message, a text that is the number of no stored case, where it was dropped without a word
// or recalled the case of the number it begins with. A refused text stays in the box, selected, with
// the focus, to be corrected; leaving the box then says nothing more, and the box shows the case in
// hand's number again. The case in hand is stored case 1; cases 5 and 12 are stored beside it.
TEST_P(StoredCaseList, EnterInTheNumberBoxTakesArabicDigitsAndRefusesWhatNamesNoStoredCase) {
  struct Typed {
    const char* text;
    bool pasted;
    long long inHand;  // the case in hand after Enter; 0 when the text is refused
  };
  const Typed cases[] = {
      {"١٢", false, 12}, {"۱۲", false, 12}, {"١", false, 1},   {" 5 ", true, 5}, {"999", true, 0}, {"1e30", true, 0},
      {"-1", true, 0},   {"12.5", true, 0}, {"5abc", true, 0}, {"1-2", true, 0}, {"1 2", true, 0}, {"١٬٢", true, 0},
  };
  const char* movedOnTo = successive() ? "DBGrid3" : "Text_deth_name";
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.text);
    storedCaseInHand();
    storeInArchive(5, "سالم");
    storeInArchive(12, "زيد");
    const QString text = QString::fromUtf8(c.text);
    const qsizetype shownBefore = script_->shown().size();
    if (c.inHand == 0) {
      script_->expectMessage(
          QString::fromUtf8(entry::texts::kNoStoredCaseNumbered).arg(platform::shownLeftToRight(text)), BoxAnswer::Ok,
          BoxIcon::Critical);
    }
    show([&](QWidget& w) {
      QLineEdit* number = numberBoxToTypeIn(w);
      auto* caseNo = child<QLineEdit>(w, "Text_case_no");
      if (c.pasted) {
        test_support::paste(text);
      } else {
        test_support::type(text);
      }
      ASSERT_EQ(number->text(), text);
      press(Qt::Key_Return);
      if (c.inHand != 0) {
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, movedOnTo));
        EXPECT_EQ(caseNo->text(), QString::number(c.inHand));
        return;
      }
      EXPECT_EQ(script_->shown().size(), shownBefore + 1);
      EXPECT_EQ(QApplication::focusWidget(), number);
      EXPECT_EQ(number->text(), text);
      EXPECT_EQ(number->selectedText(), text);
      EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
      // The focus leaving the box tells the same text no second time, and recalls nothing.
      QTest::mouseClick(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->lineEdit(), Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_NE(QApplication::focusWidget(), number);
      EXPECT_EQ(number->text(), QStringLiteral("1"));
      EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
    });
    EXPECT_EQ(script_->shown().size(), shownBefore + (c.inHand == 0 ? 1 : 0))
        << script_->shown().join("\n").toStdString();
  }
}

// Leaving the number box refuses such a text as Enter does, once: the focus goes where the user took
// it and the box shows the case in hand's number again, so that it never shows a number other than
// the case the window holds. A stored case's number then recalls it as the box is left, and an
// emptied box recalls nothing and shows the case in hand's number in it again.
TEST_P(StoredCaseList, LeavingTheNumberBoxRefusesWhatNamesNoStoredCaseOnce) {
  storedCaseInHand();
  storeInArchive(5, "سالم");
  const auto expectRefusal = [&](const char* text) {
    script_->expectMessage(
        QString::fromUtf8(entry::texts::kNoStoredCaseNumbered).arg(platform::shownLeftToRight(QString::fromUtf8(text))),
        BoxAnswer::Ok, BoxIcon::Critical);
  };
  expectRefusal("5abc");
  show([&](QWidget& w) {
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    auto* caseNo = child<QLineEdit>(w, "Text_case_no");
    const auto leave = [&] { QTest::mouseClick(preparer->lineEdit(), Qt::LeftButton); };
    // Left with a text that names no case: told once the press is done, and the box shows the case
    // in hand's number again.
    QLineEdit* number = numberBoxToTypeIn(w);
    test_support::paste(QStringLiteral("5abc"));
    leave();
    test_support::expectEveryBoxShown(*script_);
    EXPECT_EQ(script_->shown().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), preparer);
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    EXPECT_EQ(caseNo->text(), QStringLiteral("1"));

    // Refused by Enter, the text stays to be corrected; left then, it is not told again.
    numberBoxToTypeIn(w);
    test_support::type(QStringLiteral("٥٠"));
    expectRefusal("٥٠");
    press(Qt::Key_Return);
    test_support::expectEveryBoxShown(*script_);
    EXPECT_EQ(script_->shown().size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), number);
    EXPECT_EQ(number->selectedText(), QStringLiteral("٥٠"));
    leave();
    QApplication::processEvents();
    EXPECT_EQ(script_->shown().size(), 2);
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    EXPECT_EQ(caseNo->text(), QStringLiteral("1"));

    numberBoxToTypeIn(w);
    test_support::type(QStringLiteral("٥"));
    leave();
    EXPECT_EQ(caseNo->text(), QStringLiteral("5"));

    numberBoxToTypeIn(w);
    press(Qt::Key_Delete);
    leave();
    EXPECT_EQ(number->text(), QStringLiteral("5"));
    EXPECT_EQ(caseNo->text(), QStringLiteral("5"));
  });
  EXPECT_EQ(script_->shown().size(), 2) << script_->shown().join("\n").toStdString();
}

// Down leads from the number's first digits to the list they narrow: no refusal there, although
// the digits name no stored case, and no case recalled: Enter on a line chooses it. Left without a
// choice, the list and the box show the case in hand again.
TEST_P(StoredCaseList, DownFromTheFirstDigitsOfANumberLeadsToTheListWithoutARefusal) {
  storedCaseInHand();
  storeInArchive(37, "سالم");
  show([&](QWidget& w) {
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* caseNo = child<QLineEdit>(w, "Text_case_no");
    QLineEdit* number = numberBoxToTypeIn(w);
    test_support::type(QStringLiteral("3"));
    test_support::pressMovingOn(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(script_->shown().isEmpty()) << script_->shown().join("\n").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
    test_support::pressMovingOn(Qt::Key_Tab);
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(caseNo->text(), QStringLiteral("1"));

    numberBoxToTypeIn(w);
    test_support::type(QStringLiteral("3"));
    test_support::pressMovingOn(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), list);
    press(Qt::Key_Return);
    EXPECT_EQ(caseNo->text(), QStringLiteral("37"));
    EXPECT_EQ(number->text(), QStringLiteral("37"));
  });
  EXPECT_TRUE(script_->shown().isEmpty()) << script_->shown().join("\n").toStdString();
}

// A button pressed while the number box holds a text that names no case: the press leaves the box,
// and the refusal is told in place of what the button does (here, a new case), so that no action
// goes on over a number box that shows another case than the window holds; the box shows the case
// in hand's number again, and the next press acts.
TEST_P(StoredCaseList, AButtonPressedFromANumberOfNoCaseTellsItInsteadOfActing) {
  storedCaseInHand();
  show([&](QWidget& w) {
    QLineEdit* number = numberBoxToTypeIn(w);
    test_support::type(QStringLiteral("٩٩٩"));
    script_->expectMessage(
        QString::fromUtf8(entry::texts::kNoStoredCaseNumbered).arg(platform::shownLeftToRight(QStringLiteral("٩٩٩"))),
        BoxAnswer::Ok, BoxIcon::Critical);
    auto* newCase = child<QPushButton>(w, "Command_new");
    test_support::clickThroughTheWindow(w, newCase);
    test_support::expectEveryBoxShown(*script_);
    QApplication::processEvents();
    EXPECT_EQ(script_->shown().size(), 1);
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("1"));
    QTest::mouseClick(newCase, Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QString());
  });
}

namespace {

QString refusalOf(const QString& typed) {
  return QString::fromUtf8(entry::texts::kNoStoredCaseNumbered).arg(platform::shownLeftToRight(typed));
}

// Tab, or Shift+Tab, as the window system delivers it.
void pressTabOrBacktab(Qt::Key key) {
  test_support::pressMovingOn(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
}

// The row of the list's line of case `number`; -1 when it shows none.
int rowOfCase(const QTableView& list, long long number) {
  for (int row = 0; row < list.model()->rowCount(); ++row) {
    if (list.model()->index(row, 1).data().toLongLong() == number) return row;
  }
  return -1;
}

}  // namespace

// Tab and Shift+Tab out of the number box, as the window system delivers them to the box, take the
// number as a click elsewhere does: a text that names no stored case is refused once, and the box
// shows the case in hand's number again beside the whole list, whatever control the focus reached
// (the single-case window's list, which Tab reaches from the box, took the text for its own and
// left "999" in the box over case 1); a stored case's number, in Arabic-Indic digits too, recalls
// it. The case in hand is stored case 1; cases 2 and 12 are stored beside it.
TEST_P(StoredCaseList, TabAndShiftTabOutOfTheNumberBoxRefuseOrRecallAsAClickDoes) {
  struct Left {
    const char* typed;
    Qt::Key key;
    long long inHand;  // the case in hand once the box is left; 1 when the text is refused
  };
  const Left cases[] = {
      {"999", Qt::Key_Tab, 1},     {"999", Qt::Key_Backtab, 1}, {"2.5", Qt::Key_Tab, 1},
      {"2.5", Qt::Key_Backtab, 1}, {"١٢", Qt::Key_Tab, 12},     {"١٢", Qt::Key_Backtab, 12},
  };
  for (const Left& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.key == Qt::Key_Tab ? ", Tab" : ", Shift+Tab"));
    storedCaseInHand();
    storeInArchive(12, "زيد");
    const QString typed = QString::fromUtf8(c.typed);
    const bool refused = c.inHand == 1;
    const qsizetype shownBefore = script_->shown().size();
    if (refused) script_->expectMessage(refusalOf(typed), BoxAnswer::Ok, BoxIcon::Critical);
    show([&](QWidget& w) {
      QLineEdit* number = numberBoxToTypeIn(w);
      auto* caseNo = child<QLineEdit>(w, "Text_case_no");
      auto* list = child<QTableView>(w, "DBGrid_put");
      test_support::type(typed);
      ASSERT_EQ(number->text(), typed);
      pressTabOrBacktab(c.key);
      test_support::expectEveryBoxShown(*script_);
      QApplication::processEvents();
      EXPECT_NE(QApplication::focusWidget(), number);
      const QString inHand = QString::number(c.inHand);
      EXPECT_EQ(caseNo->text(), inHand);
      EXPECT_EQ(number->text(), inHand);
      if (refused) {
        EXPECT_EQ(list->model()->rowCount(), 3);
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + GetParam().caseTable + " WHERE case_no = 1"),
                  successive() ? 2 : 1);
      }
    });
    EXPECT_EQ(script_->shown().size(), shownBefore + (refused ? 1 : 0)) << script_->shown().join("\n").toStdString();
  }
}

// Tab walks from the number box through the stored-case list to the control after it, and Shift+Tab
// back; in the list the arrows move from line to line. (Tab stayed in the list, moving between its
// two columns.) A line walked to and not chosen is no case in hand: the list stands on the case in
// hand's line again once it is left.
TEST_P(StoredCaseList, TabLeavesTheListForTheNextControlAndTheArrowsMoveWithinIt) {
  const Window& window = GetParam();
  storedCaseInHand();
  storeInArchive(3, "عمرو");  // listed after عمر, also where the list opens narrowed to his name
  show([&](QWidget& w) {
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* caseNo = child<QLineEdit>(w, "Text_case_no");
    ASSERT_EQ(rowOfCase(*list, 1), 0);
    ASSERT_EQ(rowOfCase(*list, 3), 1);
    child<QLineEdit>(w, "Text_case_no_appeare")->setFocus(Qt::TabFocusReason);
    for (int tab = 0; tab < window.tabsToList; ++tab) pressTabOrBacktab(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    list->setCurrentIndex(list->model()->index(0, 0));
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
    pressTabOrBacktab(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, window.afterList));
    EXPECT_EQ(list->currentIndex().row(), 0);
    pressTabOrBacktab(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), list);
    pressTabOrBacktab(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, window.beforeList));
    EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
  });
  EXPECT_TRUE(script_->shown().isEmpty()) << script_->shown().join("\n").toStdString();
}

// A keyboard user passing through the number box and the stored-case list with a change not yet
// stored (the preparer) is asked nothing: Enter on the number the box shows, Tab into the list, the
// arrows, Tab and Shift+Tab out of it and back, and an access key pressed there (Alt+ق, the main
// menu), which leaves the window with that one press, keeping the change in the case in hand. Only
// a choice recalls. (Every key in the list asked to recall stored case 1 over the change, and "لا"
// put the focus back for the next key to ask again; on the successive-deaths window, which opens on
// the case without having recalled it, Enter on its own number asked as well.)
TEST_P(StoredCaseList, PassingThroughTheNumberBoxAndTheListAsksNothingAndAWayOutLeavesAtOnce) {
  const Window& window = GetParam();
  storedCaseInHand();
  show([&](QWidget& w) {
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(QStringLiteral("الكاتب"));
    number->setFocus(Qt::TabFocusReason);
    number->setText(QStringLiteral("1"));  // as the window puts it back after a refusal
    press(Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), number);
    number->setFocus(Qt::TabFocusReason);
    for (int tab = 0; tab < window.tabsToList; ++tab) pressTabOrBacktab(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    pressTabOrBacktab(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, window.afterList));
    pressTabOrBacktab(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(script_->shown().isEmpty()) << script_->shown().join("\n").toStdString();
    EXPECT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), QStringLiteral("الكاتب"));
    const QChar qaf(0x0642);  // ق
    test_support::pressMovingOn(static_cast<Qt::Key>(qaf.unicode()), Qt::AltModifier, QString(qaf));
    // The access key clicks its button as a click shows it, pressed for a moment.
    EXPECT_TRUE(QTest::qWaitFor([] { return platform::ProgramEnd::isEnding(); }));
  });
  EXPECT_TRUE(script_->shown().isEmpty()) << script_->shown().join("\n").toStdString();
  EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + window.caseTable + " WHERE DATA_ENTRY_NAME = 'الكاتب'"),
            successive() ? 2 : 1);
}

// A window opened on a stored case left in it shows that case's number in the number box; the box
// emptied by BackSpace and left by Tab or Shift+Tab chooses nothing, says nothing and shows the case
// in hand's number again, for the case the window opened on and for a case recalled in it. (The
// successive-deaths window opened with the box empty, and left it empty.)
TEST_P(StoredCaseList, AnEmptiedNumberBoxShowsTheCaseInHandsNumberAgain) {
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    storedCaseInHand();
    show([&](QWidget& w) {
      auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
      auto* caseNo = child<QLineEdit>(w, "Text_case_no");
      EXPECT_EQ(number->text(), QStringLiteral("1"));
      const auto emptyAndLeave = [&] {
        QTest::mouseClick(number, Qt::LeftButton);
        QApplication::processEvents();  // the box selects its text as it takes the focus
        press(Qt::Key_End);
        while (!number->text().isEmpty()) press(Qt::Key_Backspace);
        pressTabOrBacktab(key);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), number);
      };
      emptyAndLeave();
      EXPECT_EQ(number->text(), QStringLiteral("1"));
      EXPECT_EQ(caseNo->text(), QStringLiteral("1"));

      // Case 2 recalled by its number, then the box emptied and left.
      QTest::mouseClick(number, Qt::LeftButton);
      QApplication::processEvents();
      test_support::type(QStringLiteral("2"));
      press(Qt::Key_Return);
      ASSERT_EQ(caseNo->text(), QStringLiteral("2"));
      emptyAndLeave();
      EXPECT_EQ(number->text(), QStringLiteral("2"));
      EXPECT_EQ(caseNo->text(), QStringLiteral("2"));
    });
    EXPECT_TRUE(script_->shown().isEmpty()) << script_->shown().join("\n").toStdString();
    EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + GetParam().caseTable + " WHERE case_no = 2"),
              successive() ? 2 : 1);
  }
}

// The question before a stored case replaces the case in hand says what would go: a case never
// stored is "غير مخزونة"; a stored case in hand with a change not yet stored keeps its stored form,
// and only the change goes (it was called unstored). Its own line chosen brings it back as stored.
// "لا", the default, keeps the change.
TEST_P(StoredCaseList, TheRecallQuestionSaysWhatWouldGo) {
  const QString changedStoredCase = QString::fromUtf8(entry::texts::kRecallStoredCopyBefore) +
                                    platform::shownLeftToRight(QStringLiteral("1")) +
                                    QString::fromUtf8(entry::texts::kReplaceChangedStoredCaseAfter);
  const QString ownStoredCopy = QString::fromUtf8(entry::texts::kRecallStoredCopyBefore) +
                                platform::shownLeftToRight(QStringLiteral("1")) +
                                QString::fromUtf8(entry::texts::kRecallStoredCopyAfter);
  struct Asked {
    const char* what;
    bool storedInHand;  // the case in hand is stored case 1, its preparer changed; else never stored
    long long chosen;   // the case whose line is clicked: 1 (عمر) or 3 (عمرو)
    QString question;
  };
  const Asked cases[] = {
      {"a case never stored, case 3 chosen", false, 3, QString::fromUtf8(entry::texts::kReplaceUnsavedCase)},
      {"stored case 1 changed, case 3 chosen", true, 3, changedStoredCase},
      {"stored case 1 changed, its own line chosen", true, 1, ownStoredCopy},
  };
  EXPECT_NE(changedStoredCase, ownStoredCopy);
  for (const Asked& c : cases) {
    SCOPED_TRACE(c.what);
    storedCaseInHand();
    storeInArchive(3, "عمرو");  // also where the list opens narrowed to عمر
    if (!c.storedInHand) db().exec(std::string("UPDATE ") + GetParam().caseTable + " SET case_no = NULL");
    const qsizetype shownBefore = script_->shown().size();
    show([&](QWidget& w) {
      auto* list = child<QTableView>(w, "DBGrid_put");
      auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
      auto* caseNo = child<QLineEdit>(w, "Text_case_no");
      const int chosenRow = rowOfCase(*list, c.chosen);
      ASSERT_GE(chosenRow, 0);
      if (c.storedInHand) preparer->setEditText(QStringLiteral("الكاتب"));
      const QString caseNoBefore = caseNo->text();
      for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
        script_->expectMessage(c.question, answer, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(chosenRow, 0)).center());
        test_support::expectEveryBoxShown(*script_);
        if (answer == BoxAnswer::No) {
          EXPECT_EQ(caseNo->text(), caseNoBefore);
          EXPECT_EQ(preparer->currentText(), QString::fromUtf8(c.storedInHand ? "الكاتب" : "المعد"));
        }
      }
      EXPECT_EQ(caseNo->text(), QString::number(c.chosen));
      EXPECT_EQ(preparer->currentText(), QStringLiteral("المعد"));
    });
    EXPECT_EQ(script_->shown().size(), shownBefore + 2) << script_->shown().join("\n").toStdString();
  }
}

// The case in hand's own number typed into the number box and entered does what a click on its line
// does: stored case 1, recalled and then changed (its preparer), is asked about, the question saying
// that it comes back as stored and the change goes; "لا", the default, keeps the change, "نعم" recalls
// the case as it was stored. (The number did nothing: no question, no recall, no message.)
TEST_P(StoredCaseList, TheCaseInHandsOwnNumberEnteredRecallsItAfterItsQuestion) {
  const QString ownStoredCopy = QString::fromUtf8(entry::texts::kRecallStoredCopyBefore) +
                                platform::shownLeftToRight(QStringLiteral("1")) +
                                QString::fromUtf8(entry::texts::kRecallStoredCopyAfter);
  storedCaseInHand();
  show([&](QWidget& w) {
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
    auto* caseNo = child<QLineEdit>(w, "Text_case_no");
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    const int line = rowOfCase(*list, 1);
    ASSERT_GE(line, 0);
    // Recalled by a click on its line, as it is stored: nothing to ask.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(line, 0)).center());
    ASSERT_TRUE(script_->shown().isEmpty()) << script_->shown().join("\n").toStdString();
    ASSERT_EQ(caseNo->text(), QStringLiteral("1"));
    preparer->setEditText(QStringLiteral("الكاتب"));
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
      SCOPED_TRACE(answer == BoxAnswer::Yes ? "نعم" : "لا");
      script_->expectMessage(ownStoredCopy, answer, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
      QTest::mouseClick(number, Qt::LeftButton);
      QApplication::processEvents();  // the box selects its text as it takes the focus
      number->selectAll();
      test_support::type(QStringLiteral("1"));
      press(Qt::Key_Return);
      test_support::expectEveryBoxShown(*script_);
      EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
      EXPECT_EQ(number->text(), QStringLiteral("1"));
      EXPECT_EQ(preparer->currentText(), QString::fromUtf8(answer == BoxAnswer::No ? "الكاتب" : "المعد"));
    }
  });
  EXPECT_EQ(script_->shown().size(), 2) << script_->shown().join("\n").toStdString();
}

// "مسألة جديدة" over a stored case with a change not stored yet names what goes: the change, the
// stored case staying as it was stored. Only a case stored nowhere is called unstored. "لا" keeps
// the change.
TEST_P(StoredCaseList, TheNewCaseQuestionSaysWhatWouldGo) {
  const QString changedStoredCase = QString::fromUtf8(entry::texts::kRecallStoredCopyBefore) +
                                    platform::shownLeftToRight(QStringLiteral("1")) +
                                    QString::fromUtf8(entry::texts::kNewCaseFromChangedStoredCaseAfter);
  struct Asked {
    const char* what;
    bool storedInHand;  // the case in hand is stored case 1; else it was never stored
    QString question;
  };
  const Asked cases[] = {
      {"stored case 1 changed", true, changedStoredCase},
      {"a case never stored", false, QString::fromUtf8(entry::texts::kDiscardUnsavedForNewCase)},
  };
  for (const Asked& c : cases) {
    SCOPED_TRACE(c.what);
    storedCaseInHand();
    if (!c.storedInHand) db().exec(std::string("UPDATE ") + GetParam().caseTable + " SET case_no = NULL");
    const qsizetype shownBefore = script_->shown().size();
    show([&](QWidget& w) {
      auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
      auto* caseNo = child<QLineEdit>(w, "Text_case_no");
      preparer->setEditText(QStringLiteral("الكاتب"));
      const QString caseNoBefore = caseNo->text();
      script_->expectMessage(c.question, BoxAnswer::No, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
      QTest::mouseClick(child<QPushButton>(w, "Command_new"), Qt::LeftButton);
      test_support::expectEveryBoxShown(*script_);
      EXPECT_EQ(caseNo->text(), caseNoBefore);
      EXPECT_EQ(preparer->currentText(), QStringLiteral("الكاتب"));
    });
    EXPECT_EQ(script_->shown().size(), shownBefore + 1) << script_->shown().join("\n").toStdString();
  }
  // The stored case itself is still there.
  const char* archiveTable = successive() ? "DETH_GENERAL" : "WARITH_GENERAL";
  EXPECT_GT(count(std::string("SELECT count(*) FROM ") + archiveTable + " WHERE case_no = 1"), 0);
}
