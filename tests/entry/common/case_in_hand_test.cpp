// What makes a case in hand, for every question that protects one, in both entry windows (the
// single-case window at its details step, the successive-deaths window): a deceased, an heir line or
// a named addressee. The preparer alone is none: a case deleted leaves its preparer in the box, and
// the window goes on to the main menu, the end, a new case or a stored case without a question.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "both_windows_fixture.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/report_names.hpp"
#include "entry/common/stored_case_numbers.hpp"
#include "entry/successive/successive_texts.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "support/boxes_shown.hpp"
#include "support/text.hpp"

using namespace tarnafal;
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxDefault;
using platform::BoxIcon;
using tarnafal::test_support::expectEveryBoxShown;

namespace {

// The two windows, with the names of their main-menu and end buttons, the table of the case in
// hand and the box the deceased is typed into.
struct Window {
  const char* what;
  bool successive;
  const char* mainMenu;
  const char* end;
  const char* caseTable;
  const char* deceased;
};
constexpr Window kWindows[] = {
    {"the single-case window", false, "Command8", "Command7", "WARITH", "Text_deth_name"},
    {"the successive-deaths window", true, "Command3", "Command2", "MUNASKA_TEMP", "DBList_deth_name"},
};

class CaseInHand : public test_support::BothEntryWindows<Window> {
 protected:
  // The deceased's box: the single-case window's line, the successive-deaths window's list of its
  // first deceased.
  QWidget* deceasedBox(QWidget& w) { return child<QWidget>(w, GetParam().deceased); }
  void setDeceased(QWidget& w, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(deceasedBox(w))) {
      line->setText(text);
    } else {
      child<QComboBox>(w, GetParam().deceased)->setEditText(text);
    }
  }
  QString deceased(QWidget& w) {
    if (auto* line = qobject_cast<QLineEdit*>(deceasedBox(w))) return line->text();
    return child<QComboBox>(w, GetParam().deceased)->currentText();
  }

  // On the successive-deaths window, after storedCaseInHand: stored case 1 is عمر and then هند, two
  // deaths as a case to rewrite must have, and the case in hand is that case as stored, with its
  // number. The single-case window's case stays as it is.
  void twoDeathsStoredInHand() {
    if (!successive()) return;
    db().exec("DELETE FROM DETH_GENERAL");
    db().exec("DELETE FROM WARITH_DUBLE_GENERAL");
    test_support::seedSuccessiveCase(
        db(), {.number = 1,
               .title = "عمر",
               .deaths = {{"عمر", {{"ابن", "خالد"}, {"بنت", "هند"}}}, {"هند", {{"ابن", "سعيد"}}}},
               .preparer = "المعد",
               .addressee = ""});
    db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('بنت', 'هند', 1)");
    addSecondDeath();
    db().exec("UPDATE MUNASKA_TEMP SET case_no = 1, DATA_ENTRY_NAME = 'المعد'");
  }

  // Deletes the case in hand with the delete button, answering "نعم".
  void deleteCaseInHand(QWidget& w) {
    script_->expectMessage(toQString(" هل ترغب بحذف المسألة ؟"), BoxAnswer::Yes, BoxIcon::None, BoxButtons::YesNo,
                           BoxDefault::Declining);
    script_->expectMessage(tarnafal::test_support::numberedNotice("  تم حذف المسالة  رقم     ", "1"));
    QTest::mouseClick(child<QPushButton>(w, "Command_delete"), Qt::LeftButton);
    ASSERT_EQ(count(std::string("SELECT count(*) FROM ") + GetParam().caseTable), 0);
    ASSERT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), toQString("المعد"));
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, CaseInHand, ::testing::ValuesIn(kWindows), test_support::windowName<Window>);

// The clerk's day: a case recalled and deleted leaves its preparer in the box, and every way on goes
// without a question about a case that no longer exists.
TEST_P(CaseInHand, ADeletedCaseLeavesItsPreparerAndNothingToAskAbout) {
  const Window& window = GetParam();
  enum class WayOn { MainMenu, End, NewCase, StoredCase };
  const std::pair<const char*, WayOn> ways[] = {{"the main menu", WayOn::MainMenu},
                                                {"the end", WayOn::End},
                                                {"a new case", WayOn::NewCase},
                                                {"a stored case from the list", WayOn::StoredCase}};
  for (const auto& [what, way] : ways) {
    SCOPED_TRACE(what);
    storedCaseInHand("");
    const qsizetype before = script_->shown().size();
    show([&](QWidget& w) {
      deleteCaseInHand(w);
      switch (way) {
        case WayOn::MainMenu:
        case WayOn::End:
          QTest::mouseClick(child<QPushButton>(w, way == WayOn::MainMenu ? window.mainMenu : window.end),
                            Qt::LeftButton);
          EXPECT_TRUE(platform::ProgramEnd::isEnding());
          break;
        case WayOn::NewCase:
          QTest::mouseClick(child<QPushButton>(w, "Command_new"), Qt::LeftButton);
          EXPECT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), QString());
          break;
        case WayOn::StoredCase: {
          auto* list = child<QTableView>(w, "DBGrid_put");
          ASSERT_EQ(list->model()->rowCount(), 1);  // case 2 alone is left
          QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                            list->visualRect(list->model()->index(0, 0)).center());
          EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("2"));
          break;
        }
      }
    });
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    EXPECT_EQ(script_->shown().size(), before + 2);  // the delete's question and its notice, nothing more
    platform::ProgramEnd::resetForTests();
  }
}

// A named addressee left in its box is a case in hand: the main menu asks, and "لا" stays with it.
// The "-" of no addressee is none.
TEST_P(CaseInHand, ANamedAddresseeLeftByADeletedCaseIsStillACaseInHand) {
  const Window& window = GetParam();
  for (const char* addressee : {"المحكمة", entry::kNoAddressee}) {
    SCOPED_TRACE(addressee);
    const bool named = std::string(addressee) != entry::kNoAddressee;
    storedCaseInHand(addressee);
    show([&](QWidget& w) {
      deleteCaseInHand(w);
      if (named) {
        script_->expectMessage(
            toQString("المسألة الحالية غير مخزونة ، هل ترغب بحذفها والانتقال الى القائمة الرئيسية ؟"), BoxAnswer::No,
            BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
      }
      QTest::mouseClick(child<QPushButton>(w, window.mainMenu), Qt::LeftButton);
      EXPECT_EQ(platform::ProgramEnd::isEnding(), !named);
      if (named) {
        EXPECT_EQ(child<QComboBox>(w, "Text_ADRESS_ENTRY_NAME")->currentText(), toQString(addressee));
      }
    });
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    platform::ProgramEnd::resetForTests();
  }
}

// A deceased or an addressee typed while the case has no heir to keep them with: the main menu, the
// end and a new case ask before they go, and "لا" keeps them. A preparer alone is no case in hand
// (its box keeps the name from one case to the next), nor is the "-" of no addressee: the window
// goes on without a question.
TEST_P(CaseInHand, ATypedDeceasedOrAddresseeIsACaseInHandAPreparerAloneIsNot) {
  const Window& window = GetParam();
  db().exec(std::string("DELETE FROM ") + window.caseTable);
  enum class WayOn { MainMenu, End, NewCase };
  struct Case {
    const char* what;
    const char* deceased;
    const char* preparer;
    const char* addressee;
    WayOn way;
    const char* question;  // nullptr: none
  };
  const Case cases[] = {
      {"deceased and preparer, main menu", "زيد", "المعد", "", WayOn::MainMenu, entry::texts::kLeaveUnsavedForMainMenu},
      {"deceased alone, end", "زيد", "", "", WayOn::End, entry::texts::kLeaveUnsavedForEnd},
      {"deceased and preparer, new case", "زيد", "المعد", "", WayOn::NewCase, entry::texts::kDiscardUnsavedForNewCase},
      {"addressee alone, main menu", "", "", "المحكمة", WayOn::MainMenu, entry::texts::kLeaveUnsavedForMainMenu},
      {"addressee alone, end", "", "", "المحكمة", WayOn::End, entry::texts::kLeaveUnsavedForEnd},
      {"addressee and preparer, new case", "", "المعد", "المحكمة", WayOn::NewCase,
       entry::texts::kDiscardUnsavedForNewCase},
      {"preparer alone, main menu", "", "المعد", "", WayOn::MainMenu, nullptr},
      {"preparer alone, end", "", "المعد", "", WayOn::End, nullptr},
      {"preparer alone, new case", "", "المعد", "", WayOn::NewCase, nullptr},
      {"preparer and no addressee, end", "", "المعد", entry::kNoAddressee, WayOn::End, nullptr},
      {"preparer and no addressee, new case", "", "المعد", entry::kNoAddressee, WayOn::NewCase, nullptr},
  };
  int questions = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The successive window's first deceased is typed into its open deceased list: a way out that
    // keeps the case in hand stops at a name not entered, and says how to enter or drop it.
    if (window.successive && *c.deceased && c.way != WayOn::NewCase) {
      script_->expectMessage(entry::textNotEnteredMessage("اسم المتوفي", toQString(c.deceased)), BoxAnswer::Ok,
                             BoxIcon::Critical);
      ++questions;
    } else if (c.question) {
      // The question names a first deceased typed into the open deceased list, and that "نعم" drops
      // it.
      const QString typed = window.successive && *c.deceased
                                ? entry::textNotEnteredLine("اسم المتوفي", toQString(c.deceased)) + "\n" +
                                      toQString(entry::texts::kTextGoesOnYes) + "\n"
                                : "";
      script_->expectMessage(typed + toQString(c.question), BoxAnswer::No, BoxIcon::Question, BoxButtons::YesNo,
                             BoxDefault::Declining);
      ++questions;
    }
    show([&](QWidget& w) {
      auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
      auto* addressee = child<QComboBox>(w, "Text_ADRESS_ENTRY_NAME");
      ASSERT_TRUE(deceasedBox(w)->isVisible());  // an empty case starts with its deceased
      setDeceased(w, toQString(c.deceased));
      preparer->setEditText(toQString(c.preparer));
      addressee->setEditText(toQString(c.addressee));
      const char* button = c.way == WayOn::MainMenu ? window.mainMenu
                           : c.way == WayOn::End    ? window.end
                                                    : "Command_new";
      QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
      expectEveryBoxShown(*script_);
      const bool leaves = c.way != WayOn::NewCase;
      EXPECT_EQ(platform::ProgramEnd::isEnding(), !c.question && leaves);
      if (c.question) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(deceasedBox(w)->isVisible());
        EXPECT_EQ(deceased(w), toQString(c.deceased));
        EXPECT_EQ(preparer->currentText(), toQString(c.preparer));
        EXPECT_EQ(addressee->currentText(), toQString(c.addressee));
      } else if (!leaves) {
        // The new case went ahead: an empty preparer, and the deceased's box waits for the deceased.
        EXPECT_EQ(preparer->currentText(), QString());
        EXPECT_TRUE(deceasedBox(w)->isVisible());
      }
    });
    platform::ProgramEnd::resetForTests();
  }
  EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
  EXPECT_EQ(script_->shown().size(), questions);
}

// A case stored before the rule for names dropped every character that draws nothing: the deceased
// and the heirs stored with a non-joiner, a direction mark, a zero-width blank or a byte order mark
// after or before their names. Recalled, it comes back with its names as they look (the lines of one
// person are one person again), and it is the stored case as it stands: a new case follows without
// a question.
TEST_P(CaseInHand, ACaseStoredWithInvisibleCharactersComesBackCleanAndAsStored) {
  const Window& window = GetParam();
  for (const char* table : {"WARITH", "MUNASKA_TEMP"}) db().exec(std::string("DELETE FROM ") + table);
  std::vector<std::string> names;  // of the case in hand, deceased and heirs, as they should come back
  if (successive()) {
    test_support::seedSuccessiveCase(db(), {.number = 1,
                                            .title = "عمر\u200C",
                                            .deaths = {{"عمر\u200C", {{"ابن", "خالد\u200F"}, {"بنت", "هالة"}}},
                                                       {"خالد", {{"اخت", "هالة\u200C"}, {"ابن", "\uFEFFسعيد\u200B"}}}},
                                            .preparer = "المعد",
                                            .addressee = ""});
    names = {"عمر", "خالد", "خالد", "هالة", "هالة", "سعيد"};
  } else {
    test_support::seedSingleCase(db(),
                                 {.number = 1,
                                  .deceased = "عمر\u200C",
                                  .title = "عمر\u200C",
                                  .heirs = {{"ابن", "خالد\u200F"}, {"بنت", "هالة\u200C"}, {"ابن", "\uFEFFسعيد\u200B"}},
                                  .preparer = "المعد",
                                  .addressee = ""});
    names = {"عمر", "عمر", "عمر", "خالد", "هالة", "سعيد"};
  }
  const std::string namesInHand =
      successive() ? "SELECT deth_name FROM MUNASKA_TEMP WHERE deth_name <> '' UNION ALL "
                     "SELECT warith_name FROM MUNASKA_TEMP WHERE warith_name <> '' ORDER BY 1"
                   : "SELECT deth_name FROM WARITH UNION ALL SELECT warith_name FROM WARITH ORDER BY 1";
  std::sort(names.begin(), names.end());
  show([&](QWidget& w) {
    auto* list = child<QTableView>(w, "DBGrid_put");
    ASSERT_EQ(list->model()->rowCount(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("1"));
    EXPECT_EQ(test_support::rowsAsText(db(), namesInHand), names);
    if (!successive()) {
      EXPECT_EQ(deceased(w), toQString("عمر"));
    }
    // Stored as it stands: no question before the new case.
    QTest::mouseClick(child<QPushButton>(w, "Command_new"), Qt::LeftButton);
    EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + window.caseTable), 0);
  });
  EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
  EXPECT_TRUE(script_->shown().isEmpty());
}

// "تعديل" rewrites only a stored case recalled or stored in the window; a press that rewrites
// nothing says why, and the archive stays as it was: a case never stored is recalled or stored as
// new; a case in hand the window was opened on again with its stored number (the successive window
// after a restart) is recalled by that number first, as the message says. Its number typed into the
// number box recalls it, after a question that says the change goes and is to be made again; "لا"
// keeps the change, and after "نعم" the change made again is rewritten.
TEST_P(CaseInHand, ARewriteThatRewritesNothingSaysWhy) {
  const std::string archive =
      successive() ? "SELECT count(*) FROM DETH_GENERAL" : "SELECT count(*) FROM WARITH_GENERAL";
  addSecondDeath();
  script_->expectMessage(toQString(entry::kNothingToRewrite), BoxAnswer::Ok, BoxIcon::Critical);
  show([&](QWidget& w) {
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(toQString("المعد"));
    if (!successive()) setDeceased(w, toQString("عمر"));
    QTest::mouseClick(child<QPushButton>(w, "Command_edit"), Qt::LeftButton);
    expectEveryBoxShown(*script_);
  });
  EXPECT_EQ(count(archive), 0);
  if (!successive()) return;

  // Stored case 1, عمر and then هند, and the same case in hand with its number, as a restart leaves it.
  storedCaseInHand();
  twoDeathsStoredInHand();
  script_->expectMessage(toQString(entry::kRewriteNeedsRecallBefore) + toQString(shownLeftToRight("1")) +
                             toQString(entry::kRewriteNeedsRecallAfter),
                         BoxAnswer::Ok, BoxIcon::Critical);
  show([&](QWidget& w) {
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    preparer->setEditText(toQString("الكاتب"));
    QTest::mouseClick(child<QPushButton>(w, "Command_edit"), Qt::LeftButton);
    expectEveryBoxShown(*script_);
    EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL WHERE case_no = 1 AND DATA_ENTRY_NAME = 'المعد'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL WHERE DATA_ENTRY_NAME = 'الكاتب'"), 0);

    const QString recallQuestion = toQString(entry::texts::kRecallStoredCopyBefore) + toQString(shownLeftToRight("1")) +
                                   toQString(entry::texts::kRecallStoredCopyAfter);
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
      script_->expectMessage(recallQuestion, answer, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
      auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
      QTest::mouseClick(number, Qt::LeftButton);
      number->selectAll();
      QTest::keyClicks(number, "1");
      QTest::keyClick(number, Qt::Key_Return);
      expectEveryBoxShown(*script_);
      EXPECT_EQ(preparer->currentText(), toQString(answer == BoxAnswer::No ? "الكاتب" : "المعد"));
    }
    preparer->setEditText(toQString("الكاتب"));
    script_->expectMessage(toQString(entry::successive::texts::kRewritten) + toQString(shownLeftToRight("1")));
    QTest::mouseClick(child<QPushButton>(w, "Command_edit"), Qt::LeftButton);
    expectEveryBoxShown(*script_);
  });
  EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL WHERE DATA_ENTRY_NAME = 'المعد'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL WHERE case_no = 1 AND DATA_ENTRY_NAME = 'الكاتب'"), 2);
}

// A stored case recalled, changed and left by the main menu, the window opened again on it: in the
// successive-deaths window "تعديل" is refused until the case is recalled by its number, and the
// refusal says truly what that recall drops: every change not stored, the one made before the window
// was opened again too. (It advised making again only what was changed since the window opened,
// which here is nothing, so that the change was lost.) The single-case window opens with the case's
// title and rewrites it at once.
TEST_P(CaseInHand, ARewriteAfterAReopenKeepsOrSaysWhatTheRecallDrops) {
  const Window& window = GetParam();
  storedCaseInHand();
  twoDeathsStoredInHand();
  const std::string archive = successive() ? "DETH_GENERAL" : "WARITH_GENERAL";
  const long long rowsOfCase = count("SELECT count(*) FROM " + archive + " WHERE case_no = 1");
  show([&](QWidget& w) {
    auto* list = child<QTableView>(w, "DBGrid_put");
    int row = 0;
    while (row < list->model()->rowCount() && list->model()->index(row, 1).data().toLongLong() != 1) ++row;
    ASSERT_LT(row, list->model()->rowCount());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(row, 0)).center());
    ASSERT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("1"));
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(toQString("الكاتب"));
    QTest::mouseClick(child<QPushButton>(w, window.mainMenu), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return platform::ProgramEnd::isEnding(); }));
  });
  platform::ProgramEnd::resetForTests();
  ASSERT_TRUE(script_->shown().isEmpty()) << script_->shown().join("\n").toStdString();

  if (successive()) {
    script_->expectMessage(
        toQString("لم يعدل شيء: المسألة التي على الشاشة تحمل رقم المسألة المخزونة ") +
            toQString(shownLeftToRight("1")) +
            toQString(" لكنها لم تسترجع برقمها منذ فتحت النافذة. استرجاعها برقمها يعيدها كما خزنت ويذهب بكل ما غير "
                      "فيها ولم يخزن، ما غير قبل فتح النافذة وما غير بعده: فدون ما غيرته فيها قبل ان تسترجعها، ثم "
                      "اعده فيها بعد الاسترجاع واضغط \"تعديل\""),
        BoxAnswer::Ok, BoxIcon::Critical);
  } else {
    script_->expectMessage(test_support::numberedNotice("  تم تعديل المسالة  رقم     ", "1"));
  }
  show([&](QWidget& w) {
    EXPECT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), toQString("الكاتب"));
    QTest::mouseClick(child<QPushButton>(w, "Command_edit"), Qt::LeftButton);
    expectEveryBoxShown(*script_);
    // The change is still on the screen, whatever the press did.
    EXPECT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), toQString("الكاتب"));
  });
  EXPECT_EQ(count("SELECT count(*) FROM " + archive + " WHERE case_no = 1 AND DATA_ENTRY_NAME = 'الكاتب'"),
            successive() ? 0 : rowsOfCase);
  EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + window.caseTable + " WHERE DATA_ENTRY_NAME = 'الكاتب'"),
            count(std::string("SELECT count(*) FROM ") + window.caseTable));
}
