// What makes a case in hand, for every question that protects one, in both entry windows (the
// single-case window at its details step, the successive-deaths window): a deceased, an heir line or
// a named addressee. The preparer alone is none: a case deleted leaves its preparer in the box, and
// the window goes on to the main menu, the end, a new case or a stored case without a question.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <fstream>

#include "both_windows_fixture.hpp"
#include "entry/common/report_names.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"

using namespace tarnafal;
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxDefault;
using platform::BoxIcon;

namespace {

// The two windows, with the names of their main-menu and end buttons and the table of the case in
// hand.
struct Window {
  const char* what;
  bool successive;
  const char* mainMenu;
  const char* end;
  const char* caseTable;
};
constexpr Window kWindows[] = {
    {"the single-case window", false, "Command8", "Command7", "WARITH"},
    {"the successive-deaths window", true, "Command3", "Command2", "MUNASKA_TEMP"},
};

class CaseInHand : public test_support::BothEntryWindows<Window> {
 protected:
  void SetUp() override {
    BothEntryWindows<Window>::SetUp();
    // Should the main menu go through, it starts a program that does nothing.
    programDir_ = std::filesystem::temp_directory_path() /
                  ("tarnafal_case_in_hand_" + std::to_string(::getpid()) + (successive() ? "_s" : "_m"));
    std::filesystem::create_directories(programDir_);
    std::ofstream(programDir_ / "settings.ini") << "[companion]\nprogram=/bin/true\n";
  }
  void TearDown() override {
    platform::ProgramEnd::resetForTests();
    std::filesystem::remove_all(programDir_);
    BothEntryWindows<Window>::TearDown();
  }

  // The case in hand is stored case 1 (عمر, with `addressee`) as it was recalled; case 2 (يوسف) is
  // stored beside it.
  void caseOneInHand(const std::string& addressee) {
    for (const char* table : {"WARITH", "MUNASKA_TEMP", "WARITH_GENERAL", "DETH_GENERAL", "WARITH_DUBLE_GENERAL"}) {
      db().exec(std::string("DELETE FROM ") + table);
    }
    storeInArchive(1, "عمر", addressee);
    storeInArchive(2, "يوسف", "");
    if (successive()) {
      db().exec("INSERT INTO MUNASKA_TEMP (deth_name, arrange) VALUES ('عمر', 1)");
      db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'خالد', 1)");
    } else {
      db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'خالد')");
      db().exec("UPDATE WARITH SET deth_name = 'عمر', case_name = 'عمر'");
    }
    db().exec(std::string("UPDATE ") + GetParam().caseTable +
                  " SET case_no = 1, DATA_ENTRY_NAME = 'المعد', ADRESS_ENTRY_NAME = ?",
              {addressee});
  }
  // Deletes the case in hand with the delete button, answering "نعم".
  void deleteCaseInHand(QWidget& w) {
    script_->expectMessage(toQString(" هل ترغب بحذف المسألة ؟"), BoxAnswer::Yes, BoxIcon::None, BoxButtons::YesNo,
                           BoxDefault::Declining);
    script_->expectMessage(toQString("  تم حذف المسالة  رقم     1"));
    QTest::mouseClick(child<QPushButton>(w, "Command_delete"), Qt::LeftButton);
    ASSERT_EQ(count(std::string("SELECT count(*) FROM ") + GetParam().caseTable), 0);
    ASSERT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), toQString("المعد"));
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, CaseInHand, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return info.param.successive ? "Successive" : "Single";
                         });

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
    caseOneInHand("");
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
    caseOneInHand(addressee);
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
