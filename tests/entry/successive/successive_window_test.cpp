// The successive-deaths entry window as the user meets it: how it opens over the work in progress,
// a case of three deceased entered from the keyboard, refused lines that stay in editing, the block
// a rule counts in, the heir-name list that renames without merging two persons, the rename and
// delete buttons, a new case and the first Latin key. The preparer and addressee boxes, which both
// entry windows carry, are tried in tests/entry/common.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "entry/common/archive_controls.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/relation_rules.hpp"
#include "entry/common/report_names.hpp"
#include "entry/common/run_caption.hpp"
#include "entry/successive/case_lines_columns.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "entry/successive/successive_archive.hpp"
#include "entry/successive/successive_table.hpp"
#include "entry/successive/successive_texts.hpp"
#include "entry/successive/successive_window.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "platform/testing/modal.hpp"
#include "platform/testing/recording_keyboard.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "successive_fixture.hpp"
#include "support/boxes_shown.hpp"
#include "support/driven_clock.hpp"
#include "support/real_boxes.hpp"
#include "support/show_counter.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "support/window_places.hpp"

using namespace tarnafal;
using tarnafal::test_support::q;
using namespace tarnafal::entry::successive;
using platform::BoxAnswer;
using platform::testing::ScriptedDialogs;
using tarnafal::test_support::paste;
using tarnafal::test_support::press;
using tarnafal::test_support::type;
namespace fs = std::filesystem;
namespace st = tarnafal::entry::successive::texts;

namespace {

// The control that has the keyboard: an editable combo box hands the focus to its edit line.
QString focusedControl() {
  QWidget* w = QApplication::focusWidget();
  while (w && w->objectName().isEmpty()) w = w->parentWidget();
  return w ? w->objectName() : QString();
}

// relation, heir, deceased, status, block (0: none)
using Row = std::tuple<std::string, std::string, std::string, std::string, long long>;
using Rows = std::vector<Row>;

constexpr int kRelation = CaseLinesModel::kRelationColumn;
constexpr int kHeir = CaseLinesModel::kHeirColumn;
constexpr int kDeceased = CaseLinesModel::kDeceasedColumn;

class SuccessiveWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = fs::temp_directory_path() / ("tarnafal_form6_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb");
    db_.emplace(test_support::freshCaseDatabase(file_));
    script_ = new ScriptedDialogs;
    platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(script_));
    keyboard_ = new platform::testing::RecordingKeyboard;
    previousKeyboard_ = platform::Keyboard::install(std::unique_ptr<platform::Keyboard>(keyboard_));
  }
  void TearDown() override {
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    platform::Dialogs::install(nullptr);
    platform::Keyboard::install(std::move(previousKeyboard_));
    platform::ProgramEnd::resetForTests();
    db_.reset();
    fs::remove(file_);
  }
  data::Database& db() { return *db_; }

  // Shows the window over the database, lets `act` work on it, and closes it.
  void show(const std::function<void(Form6&)>& act) {
    Form6 window(db(), mail_, nullptr, fs::temp_directory_path());
    auto watch = platform::testing::onNextModal([&](QWidget*) {
      act(window);
      if (window.isVisible()) window.done(QDialog::Rejected);
    });
    window.exec();
    EXPECT_TRUE(watch->acted);
  }
  template <typename T>
  T* child(Form6& w, const char* name) {
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void meet(Form6& w) {
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  // Waits until the cell editor has closed (the grid has the focus again): what waited for it,
  // posted by the window, has run by then as well.
  void editorClosed() {
    EXPECT_TRUE(QTest::qWaitFor([] {
      QCoreApplication::sendPostedEvents();
      return qobject_cast<QTableView*>(QApplication::focusWidget()) != nullptr;
    }));
  }
  // Waits until every message expected so far has come up (the window posts some of them).
  void messagesShown() { test_support::expectEveryBoxShown(*script_); }
  void clickCell(QTableView* grid, int row, int column) {
    clock_.settle();  // past the window's press guard
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(row, column)).center());
  }
  // A line as the table holds it (block none: NULL).
  void put(const std::string& relation, const std::string& heir, const std::string& deceased,
           std::optional<std::int64_t> block, const std::string& status = "") {
    db().exec(
        "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, deth_name, deth_status, arrange) VALUES (?, ?, ?, ?, ?)",
        {relation, heir, deceased, status, block ? data::Value(*block) : data::Value()});
  }
  // عمر left his wife فاطمة and his son خالد; then خالد died leaving his mother فاطمة.
  void twoBlocks() {
    put("", "", "عمر", 1);
    put("زوجة", "فاطمة", "", 1);
    put("ابن", "خالد", "", 1);
    put("", "", "خالد", 2, st::kThenDied);
    put("ام", "فاطمة", "", 2);
  }
  Rows rows() {
    Rows out;
    for (const auto& r :
         db().query("SELECT warith_relation, warith_name, deth_name, deth_status, arrange FROM MUNASKA_TEMP "
                    "ORDER BY arrange, ar")) {
      out.emplace_back(data::asText(r.at(0)), data::asText(r.at(1)), data::asText(r.at(2)), data::asText(r.at(3)),
                       static_cast<long long>(data::asNumber(r.at(4))));
    }
    return out;
  }
  long long count(const std::string& sql) { return static_cast<long long>(data::asNumber(db().scalar(sql))); }
  // The rows of `sql`, each as its values joined by "|".
  std::vector<std::string> texts_(const std::string& sql) { return test_support::rowsAsText(db(), sql); }

  fs::path file_;
  std::optional<data::Database> db_;
  ScriptedDialogs* script_ = nullptr;
  platform::testing::RecordingKeyboard* keyboard_ = nullptr;
  std::unique_ptr<platform::Keyboard> previousKeyboard_;
  Mailboxes mail_;
  // The windows' guard reads it: a new window ignores the mouse until the test moves it on.
  test_support::DrivenClock clock_;
};

}  // namespace

TEST_F(SuccessiveWindow, OpensWithItsControlsAndAnEmptyCaseStartsOnTheDeceasedList) {
  db().exec("DELETE FROM CHECK_FILE");
  show([&](Form6& w) {
    meet(w);
    EXPECT_EQ(w.windowTitle(), q("مسألة  مناسخة"));
    EXPECT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
    struct Control {
      const char* name;
      const char* caption;
      bool shown;
    };
    const Control buttons[] = {
        {"Command1", "تنفيذ", true},
        {"Command6", "نقل", false},
        {"Command5", "ترتيب المسألة", true},
        {"Command14", "تعديل اسم وارث-متوفي ما عد المتوفي الاول", true},
        {"Command15", "تعديل اسم المتوفي الاول", true},
        {"Command_new", "مسألة &جديدة", true},
        {"Command_save", "&خزن", true},
        {"Command_edit", "ت&عديل", true},
        {"Command_delete", "&حذف", true},
        {"Command7", "المساعد", true},
        {"Command4", "اضافة عنوان الجهة", true},
        {"Command12", "حذف اسم معد", true},
        {"Command9", "حذف جميع اسماء المعدين", true},
        {"Command11", "حذف جهة", false},
        {"Command10", "حذف جميع الجهات", false},
        {"Command8", "تصغير الشاشة", true},
        {"Command3", "ال&قائمة الرئيسية", true},
        {"Command2", "انهاء البرنامج", true},
        {"Command_ALTER_run", "", true},
        {"Command_ALTER_endprogram", "", true},
        {"Command_ALTER_NEW", "", false},
        {"Command_ALTER_SAVE", "", false},
    };
    for (const Control& c : buttons) {
      auto* b = child<QPushButton>(w, c.name);
      if (!b) continue;
      EXPECT_EQ(b->text(), q(c.caption)) << c.name;
      EXPECT_EQ(b->isVisible(), c.shown) << c.name;
    }
    // The forwarders stand left of the window's client area: out of sight, reached by Tab.
    EXPECT_LT(child<QPushButton>(w, "Command_ALTER_run")->geometry().right(), 0);
    EXPECT_LT(child<QPushButton>(w, "Command_ALTER_endprogram")->geometry().right(), 0);
    EXPECT_EQ(child<QCheckBox>(w, "Check_add_warith")->text(), q("اضافة ورثة"));
    EXPECT_FALSE(child<QCheckBox>(w, "Check_add_warith")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option_AR")->isChecked());
    EXPECT_EQ(child<QGroupBox>(w, "Frame2")->title(), q("نوع اللغة"));
    EXPECT_FALSE(child<QFrame>(w, "FrameADRESS")->isVisible());
    for (const char* hidden : {"DBList_relation", "DBCombo_w_name", "Frame_help", "Text_deth_no_ind", "Text_case_no",
                               "Text_case_name", "Text_serch"}) {
      EXPECT_FALSE(child<QWidget>(w, hidden)->isVisible()) << hidden;
    }
    for (const char* shown : {"Text_deth_name_ind", "DBGrid_put", "Text_case_no_appeare", "Text_serch_case_name",
                              "Text_DATA_ENTRY_NAME", "DBGrid3"}) {
      EXPECT_TRUE(child<QWidget>(w, shown)->isVisible()) << shown;
    }
    // The grid shows what the user works with, under the case grid's own captions (the status of a
    // later deceased under none, the death block under "arrange"); the case and line numbers are the
    // table's own and stay hidden.
    auto* grid = child<QTableView>(w, "DBGrid3");
    const std::pair<int, const char*> shownColumns[] = {{kRelation, "الصلة"},
                                                        {kHeir, "اسم الوارث"},
                                                        {kDeceased, "اسم المتوفي"},
                                                        {CaseLinesModel::kStatusColumn, ""},
                                                        {CaseLinesModel::kBlockColumn, "arrange"}};
    for (const auto& [column, caption] : shownColumns) {
      EXPECT_FALSE(grid->isColumnHidden(column)) << column;
      EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(), q(caption)) << column;
    }
    EXPECT_TRUE(grid->isColumnHidden(CaseLinesModel::kCaseNoColumn));
    EXPECT_TRUE(grid->isColumnHidden(CaseLinesModel::kLineColumn));
    // The note beside the relation list: nine parts, the marked ones green and red.
    auto* note = child<QGroupBox>(w, "Frame_help");
    EXPECT_EQ(note->title(), q("ملاحظة مهمة جداً"));
    const auto parts = note->findChildren<QLabel*>();
    ASSERT_EQ(parts.size(), 9);
    EXPECT_EQ(parts[1]->text(), q("فيجب مراعاة ان تكون النسبة للمتوفي "));
    EXPECT_EQ(parts[1]->palette().color(QPalette::WindowText), QColor(0, 192, 0));
    EXPECT_EQ(parts[8]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  });
  EXPECT_EQ(count("SELECT count(*) FROM CHECK_FILE"), 1);
}

TEST_F(SuccessiveWindow, AWorkInProgressOpensAsItWasLeftWithoutItsBlockZeroLines) {
  struct Case {
    const char* what;
    const char* addressee;  // nullptr: NULL in the table
    bool frameShown;
  };
  const Case cases[] = {
      {"a named addressee", "محكمة البداءة", true},
      {"the none value", entry::kNoAddressee, false},
      {"an empty addressee", "", false},
      {"no addressee written", nullptr, false},
  };
  for (const Case& c : cases) {
    db().exec("DELETE FROM MUNASKA_TEMP");
    twoBlocks();
    put("ابن", "سعيد", "", 0);
    db().exec("UPDATE MUNASKA_TEMP SET case_no = 12, DATA_ENTRY_NAME = 'المعد', ADRESS_ENTRY_NAME = ?",
              {c.addressee ? data::Value(std::string(c.addressee)) : data::Value()});
    show([&](Form6& w) {
      EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("12")) << c.what;
      EXPECT_EQ(child<QLineEdit>(w, "Text_case_no_appeare")->text(), QStringLiteral("12")) << c.what;
      EXPECT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), q("المعد")) << c.what;
      EXPECT_EQ(child<QFrame>(w, "FrameADRESS")->isVisible(), c.frameShown) << c.what;
      // The toggle always says what it will do next.
      EXPECT_EQ(child<QPushButton>(w, "Command4")->text(),
                c.frameShown ? q("ازالة عنوان الجهة") : q("اضافة عنوان الجهة"))
          << c.what;
      EXPECT_FALSE(child<QComboBox>(w, "DBList_deth_name")->isVisible());
      auto* grid = child<QTableView>(w, "DBGrid3");
      EXPECT_EQ(grid->model()->rowCount(), 6);  // five lines and the new-row line
      EXPECT_EQ(grid->model()->index(3, kDeceased).data().toString(), q("خالد"));
      EXPECT_EQ(grid->model()->index(3, CaseLinesModel::kStatusColumn).data().toString(), q("ثم توفي"));
      // A restored case has no current block until a key is released in the grid.
      EXPECT_EQ(child<QLineEdit>(w, "Text_deth_no_ind")->text(), QString());
    });
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE arrange = 0"), 0) << c.what;
  }
  // A case the archive loaded shows its header the same way.
  show([&](Form6& w) {
    w.showCaseHeader(QStringLiteral("9"), q("عمر"), q("المعد"), toQString(entry::kNoAddressee));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("9"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no_appeare")->text(), QStringLiteral("9"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_name")->text(), q("عمر"));
    EXPECT_FALSE(child<QFrame>(w, "FrameADRESS")->isVisible());
    EXPECT_EQ(child<QPushButton>(w, "Command4")->text(), q("اضافة عنوان الجهة"));
    w.showCaseHeader(QStringLiteral("9"), q("عمر"), q("المعد"), q("محكمة البداءة"));
    EXPECT_TRUE(child<QFrame>(w, "FrameADRESS")->isVisible());
    EXPECT_EQ(child<QPushButton>(w, "Command4")->text(), q("ازالة عنوان الجهة"));
  });
}

// A damaged case number in the case in hand does not keep the window shut: it opens with every line
// and the rest of the header, the number is told once however often the window opens, and it is
// left out of the number box. (The window could not be built until the database was edited by hand.)
TEST_F(SuccessiveWindow, ADamagedCaseNumberInHandIsToldOnceAndTheWindowOpens) {
  twoBlocks();
  db().exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = 'المعد', ADRESS_ENTRY_NAME = 'محكمة البداءة'");
  const data::Value damaged[] = {data::Value(std::numeric_limits<std::int64_t>::max()), data::Value(1e300),
                                 data::Value(2.5), data::Value(std::string("abc"))};
  qsizetype told = 0;
  for (const data::Value& bad : damaged) {
    SCOPED_TRACE(data::asText(bad));
    db().exec("UPDATE MUNASKA_TEMP SET case_no = ?", {bad});
    const std::optional<std::string> damage = table::headerOfLines(db())->damagedNumber;
    ASSERT_TRUE(damage.has_value());
    script_->expectMessage(toQString(*damage), BoxAnswer::Ok, platform::BoxIcon::Critical);
    for (int opening = 1; opening <= 2; ++opening) {
      SCOPED_TRACE(opening);
      show([&](Form6& w) {
        EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QString());
        EXPECT_EQ(child<QLineEdit>(w, "Text_case_no_appeare")->text(), QString());
        EXPECT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), q("المعد"));
        EXPECT_TRUE(child<QFrame>(w, "FrameADRESS")->isVisible());
        EXPECT_EQ(child<QTableView>(w, "DBGrid3")->model()->rowCount(), 6);  // five lines and the new-row line
      });
    }
    EXPECT_EQ(script_->shown().size(), ++told);
    EXPECT_EQ(texts_("SELECT count(*) FROM MUNASKA_TEMP"), std::vector<std::string>{"5"});
  }
}

// Three deceased entered from the keyboard alone: عمر, then his son خالد, then his daughter زينب.
TEST_F(SuccessiveWindow, ACaseOfThreeDeceasedEnteredFromTheKeyboard) {
  // A pick list of a former case, left in the scratch table, does not refuse the first deceased.
  db().exec("INSERT INTO CHECK_NAME (warith_name) VALUES ('سالم')");
  const auto heirLine = [&](const char* relation, const char* name) {
    type(q(relation));  // the first letter on the relation cell opens the relation list with it
    ASSERT_EQ(focusedControl(), QStringLiteral("DBList_relation"));
    press(Qt::Key_Return);
    type(q(name));          // the name cell's editor
    press(Qt::Key_Return);  // the editor closes on the name, the line is written and the next follows
    editorClosed();
  };
  const auto nextDeceased = [&](const char* name) {
    press(Qt::Key_Left);  // right to left: from the relation cell over the name cell
    press(Qt::Key_Left);  // to the deceased cell
    type(q(name));        // the first letter opens the list of heirs who may die next
    ASSERT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
    press(Qt::Key_Return);
  };
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* block = child<QLineEdit>(w, "Text_deth_no_ind");
    auto* blockName = child<QLineEdit>(w, "Text_deth_name_ind");
    type(q("عمر"));
    press(Qt::Key_Return);
    EXPECT_EQ(block->text(), QStringLiteral("1"));
    EXPECT_EQ(blockName->text(), q("عمر"));
    EXPECT_TRUE(child<QCheckBox>(w, "Check_add_warith")->isChecked());
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, kRelation));
    heirLine("زوجة", "فاطمة");
    heirLine("ابن", "خالد");
    heirLine("بنت", "زينب");

    nextDeceased("خالد");
    EXPECT_EQ(block->text(), QStringLiteral("2"));
    EXPECT_EQ(blockName->text(), q("خالد"));
    heirLine("ام", "فاطمة");  // خالد's mother inherits from him too
    heirLine("بنت", "منى");

    nextDeceased("زينب");
    EXPECT_EQ(block->text(), QStringLiteral("3"));
    heirLine("زوج", "سعيد");
    heirLine("ام", "فاطمة");
  });
  EXPECT_EQ(rows(), (Rows{{"", "", "عمر", "", 1},
                          {"زوجة", "فاطمة", "", "", 1},
                          {"ابن", "خالد", "", "", 1},
                          {"بنت", "زينب", "", "", 1},
                          {"", "", "خالد", "ثم توفي", 2},
                          {"ام", "فاطمة", "", "", 2},
                          {"بنت", "منى", "", "", 2},
                          {"", "", "زينب", "ثم توفي", 3},
                          {"زوج", "سعيد", "", "", 3},
                          {"ام", "فاطمة", "", "", 3}}));
  // The work in progress outlives the window: opened again, it shows the same lines.
  show([&](Form6& w) {
    auto* grid = child<QTableView>(w, "DBGrid3");
    ASSERT_EQ(grid->model()->rowCount(), 11);
    EXPECT_EQ(grid->model()->index(9, kHeir).data().toString(), q("فاطمة"));
    EXPECT_EQ(grid->model()->index(7, kDeceased).data().toString(), q("زينب"));
  });
}

TEST_F(SuccessiveWindow, ARefusedLineStaysInEditingAndNothingOfItIsWritten) {
  twoBlocks();
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* relations = child<QComboBox>(w, "DBList_relation");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(5, kHeir));  // the new-row line
    press(Qt::Key_Down);  // a key released outside add-heirs mode: the new line joins no block
    // A name without relation is refused when the line is written; the name stays on screen.
    grid->setCurrentIndex(grid->model()->index(5, kHeir));
    type(q("سعيد"));
    press(Qt::Key_Return);  // the line lacks its relation: Enter goes back to it
    editorClosed();
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(5, kRelation));
    EXPECT_TRUE(script_->shown().isEmpty());
    EXPECT_EQ(grid->model()->index(5, kHeir).data().toString(), q("سعيد"));
    EXPECT_EQ(rows().size(), 5u);
    // Leaving it with a click on another line is refused once, and the cursor comes back to it.
    script_->expectMessage(q(st::kHeirWithoutRelation), BoxAnswer::Ok, platform::BoxIcon::Critical);
    clickCell(grid, 1, kRelation);
    messagesShown();
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->currentIndex().row() == 5; }));
    EXPECT_FALSE(relations->isVisible());
    EXPECT_EQ(rows().size(), 5u);
    // Its relation chosen, the line is written, and with add-heirs mode off it keeps no block.
    grid->setCurrentIndex(grid->model()->index(5, kRelation));
    press(Qt::Key_F5);
    ASSERT_TRUE(relations->isVisible());
    EXPECT_TRUE(child<QGroupBox>(w, "Frame_help")->isVisible());
    relations->setEditText(q("ابن"));
    press(Qt::Key_Return);
    EXPECT_EQ(rows().front(), (Row{"ابن", "سعيد", "", "", 0}));

    // A name already in the block is refused in the cell itself, which keeps its name; so is any
    // new name for خالد, who has a death block of his own. The name typed comes back in the cell's
    // editor for correcting, and Esc leaves the cell as it was.
    grid->setCurrentIndex(grid->model()->index(2, kHeir));  // خالد, block 1
    for (auto [name, refusal] : {std::pair{"فاطمة", st::kHeirTwiceInBlock}, {"ماجد", st::kHeirIsDeceased}}) {
      press(Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_NE(editor, nullptr);
      editor->setText(q(name));
      script_->expectMessage(q(refusal), BoxAnswer::Ok, platform::BoxIcon::Critical);
      press(Qt::Key_Return);
      messagesShown();
      auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->text(), q(name));
      EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, kHeir));
      press(Qt::Key_Escape);
      EXPECT_EQ(QApplication::focusWidget(), grid);
      EXPECT_EQ(grid->model()->index(2, kHeir).data().toString(), q("خالد"));
    }
  });
  EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE warith_name = 'خالد'"), 1);
}

// The current-block boxes show block 2 after its deceased was chosen; a line of block 1 clicked
// with the mouse is still checked against block 1.
TEST_F(SuccessiveWindow, RelationLimitsCountInTheLinesOwnBlockNotTheBoxes) {
  twoBlocks();
  put("ابن", "سعيد", "", 1);
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* relations = child<QComboBox>(w, "DBList_relation");
    child<QLineEdit>(w, "Text_deth_no_ind")->setText(QStringLiteral("2"));
    child<QCheckBox>(w, "Check_add_warith")->setChecked(true);
    // سعيد of block 1 made a wife's line: block 1 has its wife already.
    clickCell(grid, 3, kRelation);
    ASSERT_TRUE(relations->isVisible());
    relations->setEditText(q("زوج"));
    script_->expectMessage(q(tarnafal::entry::texts::kSpouses), BoxAnswer::Ok, platform::BoxIcon::Critical);
    press(Qt::Key_Return);
    EXPECT_TRUE(relations->isVisible()) << "a refused relation leaves the list open";
    // Choosing فاطمة's own relation again does not count her line against itself.
    press(Qt::Key_Escape);
    clickCell(grid, 1, kRelation);
    relations->setEditText(q("زوجة"));
    press(Qt::Key_Return);
    EXPECT_FALSE(relations->isVisible());
    // A new line joins block 2, where the mother stands already.
    clickCell(grid, 6, kRelation);
    relations->setEditText(q("ام"));
    script_->expectMessage(q(" للوارث اكثر من ام"), BoxAnswer::Ok, platform::BoxIcon::Critical);
    press(Qt::Key_Return);
    relations->setEditText(q("زوج"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(6, kHeir));
    // A key typed over a relation already chosen opens no list and enters nothing: a relation
    // enters a line only through its list, past the rules.
    press(Qt::Key_Escape);  // the new line given up
    grid->setCurrentIndex(grid->model()->index(2, kRelation));
    type(q("ا"));
    EXPECT_FALSE(relations->isVisible());
    EXPECT_EQ(grid->model()->index(2, kRelation).data().toString(), q("ابن"));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, kRelation));
    EXPECT_EQ(grid->indexWidget(grid->currentIndex()), nullptr);
  });
  EXPECT_EQ(rows()[3], (Row{"ابن", "سعيد", "", "", 1}));
  EXPECT_EQ(rows()[1], (Row{"زوجة", "فاطمة", "", "", 1}));
}

TEST_F(SuccessiveWindow, TheHeirNameListRenamesAPersonButNeverMakesTwoPersonsOne) {
  twoBlocks();
  put("بنت", "منى", "", 2);
  put("ابن", "سعيد", "", 1);
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* names = child<QComboBox>(w, "DBCombo_w_name");
    // منى of block 2 picked as فاطمة: another person's name is refused, nothing changes.
    clickCell(grid, 6, kHeir);
    ASSERT_TRUE(names->isVisible());
    EXPECT_EQ(names->currentText(), q("منى"));
    names->setEditText(q("فاطمة"));
    script_->expectMessage(q(st::kHeirNameTaken), BoxAnswer::Ok, platform::BoxIcon::Critical);
    press(Qt::Key_Return);
    EXPECT_EQ(rows()[6], (Row{"بنت", "منى", "", "", 2}));
    // The name refused stays typed in the open list, for correcting; Esc gives it up.
    EXPECT_TRUE(names->isVisible());
    EXPECT_EQ(names->currentText(), q("فاطمة"));
    EXPECT_EQ(QApplication::focusWidget(), names);
    press(Qt::Key_Escape);
    EXPECT_FALSE(names->isVisible());

    // Focus lost to a message box or to the list's own drop-down renames nothing; leaving the list
    // for the grid renames خالد everywhere, his own block included.
    clickCell(grid, 2, kHeir);
    ASSERT_TRUE(names->isVisible());
    names->setEditText(q("خالد علي"));
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
      QFocusEvent away(QEvent::FocusOut, reason);
      QApplication::sendEvent(names, &away);
      EXPECT_TRUE(names->isVisible());
      EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE warith_name = 'خالد علي'"), 0);
    }
    // (The list enters its name once the focus has come to the grid.)
    grid->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !names->isVisible(); }));
    EXPECT_EQ(rows()[2], (Row{"ابن", "خالد علي", "", "", 1}));
    EXPECT_EQ(rows()[4], (Row{"", "", "خالد علي", "ثم توفي", 2}));

    // On a new line of block 2 the list offers the names of other blocks that block 2 lacks and
    // whose persons are alive: سعيد (فاطمة is there already, خالد علي died), and puts the one chosen.
    child<QCheckBox>(w, "Check_add_warith")->setChecked(true);
    child<QLineEdit>(w, "Text_deth_no_ind")->setText(QStringLiteral("2"));
    clickCell(grid, 7, kHeir);
    ASSERT_TRUE(names->isVisible());
    QStringList offered;
    for (int i = 0; i < names->count(); ++i) offered << names->itemText(i);
    EXPECT_EQ(offered, QStringList{q("سعيد")});
    names->setEditText(q("سعيد"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->model()->index(7, kHeir).data().toString(), q("سعيد"));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(7, kRelation));
  });
}

TEST_F(SuccessiveWindow, RenameButtonsAskForTheNameAndRefuseOnesThatStandInTheCase) {
  twoBlocks();
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* blockName = child<QLineEdit>(w, "Text_deth_name_ind");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(3, kRelation));
    press(Qt::Key_Up);
    press(Qt::Key_Down);  // the current block follows the keys: block 2 of خالد
    EXPECT_EQ(blockName->text(), q("خالد"));
    // In add-heirs mode the keys leave the current block where it is.
    child<QCheckBox>(w, "Check_add_warith")->setChecked(true);
    press(Qt::Key_Up);
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_no_ind")->text(), QStringLiteral("2"));
    EXPECT_EQ(blockName->text(), q("خالد"));

    grid->setCurrentIndex(grid->model()->index(2, kHeir));
    script_->expectInput(q(st::kAskHeirName), q("خالد"));
    script_->expectMessage(q(st::kHeirNameTaken), BoxAnswer::Ok, platform::BoxIcon::Critical);
    child<QPushButton>(w, "Command14")->click();
    script_->expectInput(q(st::kAskHeirName), q(" خالد بن عمر "));
    child<QPushButton>(w, "Command14")->click();
    EXPECT_EQ(blockName->text(), q("خالد بن عمر"));

    // The first deceased's rename acts on his own line only.
    grid->setCurrentIndex(grid->model()->index(3, kDeceased));  // خالد's deceased line: nothing asked
    child<QPushButton>(w, "Command15")->click();
    grid->setCurrentIndex(grid->model()->index(0, kDeceased));
    script_->expectInput(q(st::kAskFirstDeceasedName), q("فاطمة"));
    script_->expectMessage(q(st::kDeceasedNameTaken), BoxAnswer::Ok, platform::BoxIcon::Critical);
    child<QPushButton>(w, "Command15")->click();
    script_->expectInput(q(st::kAskFirstDeceasedName), q("عمر بن سعيد"));
    child<QPushButton>(w, "Command15")->click();
    // Cancelled: nothing.
    script_->expectInput(q(st::kAskFirstDeceasedName), std::nullopt);
    child<QPushButton>(w, "Command15")->click();
  });
  EXPECT_EQ(rows(), (Rows{{"", "", "عمر بن سعيد", "", 1},
                          {"زوجة", "فاطمة", "", "", 1},
                          {"ابن", "خالد بن عمر", "", "", 1},
                          {"", "", "خالد بن عمر", "ثم توفي", 2},
                          {"ام", "فاطمة", "", "", 2}}));
}

TEST_F(SuccessiveWindow, LinesGoOnlyAfterTheirGuardsAndTheQuestion) {
  twoBlocks();
  put("", "", "فاطمة", 3, st::kThenDied);
  put("بنت", "منى", "", 2);
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* header = grid->verticalHeader();
    const auto deleteRow = [&](int row) {
      clock_.settle();  // past the press guard; QTest spaces its clicks, so each is a click of its own
      QTest::mouseClick(
          header->viewport(), Qt::LeftButton, Qt::NoModifier,
          QPoint(header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2));
      grid->setFocus();
      press(Qt::Key_Delete);
    };

    script_->expectMessage(q(st::kDeceasedHasHeirs), BoxAnswer::Ok, platform::BoxIcon::Critical);
    deleteRow(0);
    script_->expectMessage(q(st::kHeirHasDied), BoxAnswer::Ok, platform::BoxIcon::Critical);
    deleteRow(1);  // فاطمة died in block 3
    // The question defaults to "لا"; answered "لا" the line stays.
    script_->expectMessage(q(st::kDeleteLine), BoxAnswer::No, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                           platform::BoxDefault::Declining);
    deleteRow(5);  // منى
    EXPECT_EQ(rows().size(), 7u);
    // The deceased of the current block goes with its empty block: no block is current any more.
    grid->setCurrentIndex(grid->model()->index(6, kRelation));
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    child<QCheckBox>(w, "Check_add_warith")->setChecked(true);
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_no_ind")->text(), QStringLiteral("3"));
    script_->expectMessage(q(st::kDeleteLine), BoxAnswer::Yes);
    deleteRow(6);
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_no_ind")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_name_ind")->text(), QString());
    EXPECT_FALSE(child<QCheckBox>(w, "Check_add_warith")->isChecked());
    // Delete on a relation cell alone only empties the relation of the line in hand.
    grid->setCurrentIndex(grid->model()->index(4, kRelation));
    press(Qt::Key_Delete);
    EXPECT_EQ(grid->model()->index(4, kRelation).data().toString(), QString());
    press(Qt::Key_Escape);  // the edit given up
    EXPECT_EQ(grid->model()->index(4, kRelation).data().toString(), q("ام"));
  });
  EXPECT_EQ(rows(), (Rows{{"", "", "عمر", "", 1},
                          {"زوجة", "فاطمة", "", "", 1},
                          {"ابن", "خالد", "", "", 1},
                          {"", "", "خالد", "ثم توفي", 2},
                          {"ام", "فاطمة", "", "", 2},
                          {"بنت", "منى", "", "", 2}}));
}

TEST_F(SuccessiveWindow, AddHeirsModeNeedsADeceasedAndANewCaseStartsAfresh) {
  twoBlocks();
  db().exec("INSERT INTO CHECK_NAME (warith_name) VALUES ('فاطمة')");
  db().exec("INSERT INTO DETH (deth_name, arrange) VALUES ('عمر', 1)");
  db().exec("UPDATE MUNASKA_TEMP SET case_no = 4, DATA_ENTRY_NAME = 'المعد'");
  show([&](Form6& w) {
    meet(w);
    auto* addHeirs = child<QCheckBox>(w, "Check_add_warith");
    script_->expectMessage(q(st::kChooseDeceased), BoxAnswer::Ok, platform::BoxIcon::Critical);
    clock_.settle();
    QTest::mouseClick(addHeirs, Qt::LeftButton);
    EXPECT_FALSE(addHeirs->isChecked());

    // Case 4 is no stored case: its lines go only after the question.
    script_->expectMessage(q(entry::texts::kDiscardUnsavedForNewCase), BoxAnswer::Yes, platform::BoxIcon::Question);
    child<QPushButton>(w, "Command_new")->click();
    auto* deceasedList = child<QComboBox>(w, "DBList_deth_name");
    EXPECT_TRUE(deceasedList->isVisible());
    EXPECT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QString());
    EXPECT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), QString());
    EXPECT_EQ(child<QTableView>(w, "DBGrid3")->model()->rowCount(), 1);
    // The first deceased of the new case may bear any name.
    type(q("سالم"));
    press(Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_name_ind")->text(), q("سالم"));
  });
  EXPECT_EQ(rows(), (Rows{{"", "", "سالم", "", 1}}));
  EXPECT_EQ(count("SELECT count(*) FROM CHECK_NAME") + count("SELECT count(*) FROM DETH"), 0);
}

// The first deceased's name typed into the list an empty case opens on, then given up with Esc, is
// no case in hand: the list opens again empty, and the end goes without asking about it.
TEST_F(SuccessiveWindow, EscGivesUpTheFirstDeceasedTypedAndTheEndAsksNothing) {
  show([&](Form6& w) {
    meet(w);
    auto* deceasedList = child<QComboBox>(w, "DBList_deth_name");
    ASSERT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
    type(q("عمر"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(deceasedList->isVisible());
    auto* grid = child<QTableView>(w, "DBGrid3");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, kDeceased));
    press(Qt::Key_F5);
    ASSERT_TRUE(deceasedList->isVisible());
    EXPECT_EQ(deceasedList->currentText(), QString());
    press(Qt::Key_Escape);
    clock_.settle();
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    EXPECT_TRUE(platform::ProgramEnd::isEnding());
  });
  EXPECT_TRUE(script_->shown().isEmpty());
  EXPECT_EQ(rows(), Rows{});
}

TEST_F(SuccessiveWindow, TheFirstLatinKeyOfEveryServedFieldBecomesArabic) {
  show([&](Form6& w) {
    meet(w);
    auto* deceasedList = child<QComboBox>(w, "DBList_deth_name");
    auto* grid = child<QTableView>(w, "DBGrid3");
    // The empty deceased list: "k" is "ن".
    press(Qt::Key_K);
    EXPECT_EQ(deceasedList->currentText(), q("ن"));
    EXPECT_EQ(keyboard_->switches, 1);
    type(q("اصر"));
    press(Qt::Key_Return);
    // The heir-name cell: "h" opens it with "ا", the caret after it.
    grid->setCurrentIndex(grid->model()->index(1, kHeir));
    press(Qt::Key_H);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), q("ا"));
    EXPECT_EQ(editor->cursorPosition(), 1);
    EXPECT_EQ(keyboard_->switches, 2);
    press(Qt::Key_Escape);
    // The empty deceased cell opens the list with the key as typed, and switches nothing.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, kDeceased));
    press(Qt::Key_K);
    EXPECT_TRUE(deceasedList->isVisible());
    EXPECT_EQ(deceasedList->currentText(), QStringLiteral("k"));
    EXPECT_EQ(keyboard_->switches, 2);
    press(Qt::Key_Escape);
    // The preparer box: "p" is "ح"; with "EN" the key is typed as it is.
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    preparer->setFocus();
    press(Qt::Key_P);
    EXPECT_EQ(preparer->currentText(), q("ح"));
    EXPECT_EQ(keyboard_->switches, 3);
    preparer->setEditText(QString());
    child<QRadioButton>(w, "Option2")->setChecked(true);
    press(Qt::Key_P);
    EXPECT_EQ(preparer->currentText(), QStringLiteral("p"));
    EXPECT_EQ(keyboard_->switches, 3);
  });
}

TEST_F(SuccessiveWindow, TheHiddenEndForwarderEndsTheProgramInOrder) {
  db().exec("INSERT INTO LOAD_Dovrel_show_FORM DEFAULT VALUES");
  show([&](Form6& w) {
    meet(w);
    child<QPushButton>(w, "Command_ALTER_endprogram")->setFocus();
    press(Qt::Key_Space);
  });
  EXPECT_TRUE(platform::ProgramEnd::isEnding());
  EXPECT_EQ(count("SELECT count(*) FROM CHECK_FILE"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM LOAD_Dovrel_show_FORM"), 0);
}

// A deceased chosen on a line that cannot be a deceased line is refused when the line is written,
// and the current block stays the one it was: the boxes move only with an accepted deceased.
TEST_F(SuccessiveWindow, ARefusedDeceasedLeavesTheCurrentBlockAsItWas) {
  twoBlocks();
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* deceasedList = child<QComboBox>(w, "DBList_deth_name");
    child<QLineEdit>(w, "Text_deth_no_ind")->setText(QStringLiteral("2"));
    child<QLineEdit>(w, "Text_deth_name_ind")->setText(q("خالد"));
    child<QCheckBox>(w, "Check_add_warith")->setChecked(true);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(5, kHeir));
    type(q("سعيد"));
    press(Qt::Key_Return);
    editorClosed();
    grid->setCurrentIndex(grid->model()->index(5, kDeceased));
    press(Qt::Key_F5);
    ASSERT_TRUE(deceasedList->isVisible());
    deceasedList->setEditText(q("فاطمة"));
    script_->expectMessage(q(st::kHeirAndDeceasedOnOneLine), BoxAnswer::Ok, platform::BoxIcon::Critical);
    press(Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_no_ind")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_name_ind")->text(), q("خالد"));
    // A name that is nobody's heir is refused before anything is written.
    grid->setCurrentIndex(grid->model()->index(5, kDeceased));
    press(Qt::Key_F5);
    deceasedList->setEditText(q("زيد"));
    script_->expectMessage(q(st::kNotAmongHeirs), BoxAnswer::Ok, platform::BoxIcon::Critical);
    press(Qt::Key_Return);
    EXPECT_TRUE(deceasedList->isVisible()) << "the list stays open with the name";
  });
  EXPECT_EQ(rows().size(), 5u);
}

// ---- The run, the archive buttons and recall ---------------------------------------------------

namespace {
// Shows the window over the database and lets `act` work on it; the window's own answer (accepted
// by the run, or rejected when the test closes it) is returned.
int showFor(data::Database& db, Mailboxes& mail, const std::function<void(Form6&)>& act) {
  Form6 window(db, mail, nullptr, fs::temp_directory_path());
  auto watch = platform::testing::onNextModal([&](QWidget*) {
    act(window);
    if (window.isVisible()) window.done(QDialog::Rejected);
  });
  const int answer = window.exec();
  EXPECT_TRUE(watch->acted);
  return answer;
}

std::vector<std::pair<QString, long long>> listed(Form6& w) {
  std::vector<std::pair<QString, long long>> out;
  auto* list = w.findChild<QTableView*>("DBGrid_put");
  for (int r = 0; r < list->model()->rowCount(); ++r) {
    out.emplace_back(list->model()->index(r, 0).data().toString(), list->model()->index(r, 1).data().toLongLong());
  }
  return out;
}
}  // namespace

TEST_F(SuccessiveWindow, TheRunHandsTheCaseToTheSolvingWindowsMailboxAndCloses) {
  // The run button and its off-screen forwarder run the case alike.
  for (const char* button : {"Command1", "Command_ALTER_run"}) {
    SCOPED_TRACE(button);
    db().exec("DELETE FROM MUNASKA_TEMP");
    db().exec("DELETE FROM DETH");
    twoBlocks();
    // A case loaded from the archive as number 12, prepared by المعد, with no addressee.
    db().exec("UPDATE MUNASKA_TEMP SET case_no = 12, DATA_ENTRY_NAME = 'المعد'");
    mail_.Text_case_no = "old";
    const int answer = showFor(db(), mail_, [&](Form6& w) {
      meet(w);
      child<QPushButton>(w, button)->click();
    });
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_EQ(mail_.Text_case_no, "12");
    EXPECT_EQ(texts_("SELECT deth_name, arrange, deth_status, DATA_ENTRY_NAME FROM DETH ORDER BY arrange"),
              (std::vector<std::string>{"عمر|1||المعد", "خالد|2|ثم توفي|المعد"}));
    EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE"), 3);
    EXPECT_EQ(texts_("SELECT DATA_ENTRY_NAME FROM DATA_ENTRY_NAME_REPORT"), std::vector<std::string>{"المعد"});
    EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME_REPORT"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = '-'"), 1);
  }
}

TEST_F(SuccessiveWindow, ARefusedRunShowsItsMessageAndKeepsTheWindowOpen) {
  struct Case {
    const char* what;
    std::function<void()> lines;
    const char* preparer;
    const char* refusal;
  };
  const Case cases[] = {
      {"no preparer", [&] { twoBlocks(); }, "", st::kNoPreparer},
      {"a single deceased",
       [&] {
         put("", "", "عمر", 1);
         put("ابن", "خالد", "", 1);
       },
       "المعد", st::kDeceasedCount},
      // An heir written outside every block would reach the solver belonging to nobody.
      {"an heir line of no block",
       [&] {
         twoBlocks();
         put("ابن", "سعيد", "", std::nullopt);
       },
       "المعد", st::kIncompleteCase},
      // خالد's heirs would get nothing: he inherits from nobody who died before him.
      {"a later deceased who is no earlier heir",
       [&] {
         put("", "", "عمر", 1);
         put("ابن", "سعيد", "", 1);
         put("", "", "خالد", 2, st::kThenDied);
         put("ام", "فاطمة", "", 2);
       },
       "المعد", st::kDeceasedNotAnHeir},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("DELETE FROM MUNASKA_TEMP");
    c.lines();
    db().exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = ?", {std::string(c.preparer)});
    mail_.Text_case_no = "untouched";
    script_->expectMessage(q(c.refusal), BoxAnswer::Ok, platform::BoxIcon::Critical);
    bool openAfter = false;
    const int answer = showFor(db(), mail_, [&](Form6& w) {
      meet(w);
      child<QPushButton>(w, "Command1")->click();
      openAfter = w.isVisible();
    });
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(answer, QDialog::Rejected);
    EXPECT_EQ(mail_.Text_case_no, "untouched");
    EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME_REPORT"), 0);
  }
}

TEST_F(SuccessiveWindow, TheRunCaptionIsRewrittenLetterByLetterAndStopsOnTheWord) {
  show([&](Form6& w) {
    auto* run = child<QPushButton>(w, "Command1");
    auto* animation = run->findChild<entry::RunCaptionAnimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->running());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(run, &enter);  // the pointer comes over the button
    EXPECT_TRUE(animation->running());
    QStringList seen;
    for (int tick = 0; tick < 5; ++tick) {
      animation->step();
      seen << run->text();
    }
    EXPECT_EQ(seen, (QStringList{q("ت"), q("تن"), q("تنف"), q("تنفي"), q("تنفيذ")}));
    EXPECT_FALSE(animation->running());
    // Any other caption is left alone.
    run->setText(QStringLiteral("x"));
    animation->step();
    EXPECT_EQ(run->text(), QStringLiteral("x"));
  });
}

TEST_F(SuccessiveWindow, StoringListsTheCaseOnceAndDeletingGoesOnOnlyOnYes) {
  twoBlocks();
  db().exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = 'المعد'");
  show([&](Form6& w) {
    meet(w);
    EXPECT_TRUE(listed(w).empty());
    script_->expectMessage(tarnafal::test_support::numberedNotice(st::kStoredUnder, "1"), BoxAnswer::Ok,
                           platform::BoxIcon::None);
    child<QPushButton>(w, "Command_save")->click();
    EXPECT_EQ(listed(w), (std::vector<std::pair<QString, long long>>{{q("عمر"), 1}}));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no_appeare")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_name")->text(), q("عمر"));
    // The same case again: refused, still one copy.
    script_->expectMessage(q(st::kAlreadyStored), BoxAnswer::Ok, platform::BoxIcon::Critical);
    child<QPushButton>(w, "Command_save")->click();
    EXPECT_EQ(count("SELECT count(DISTINCT case_no) FROM DETH_GENERAL"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE_GENERAL"), 3);

    // A changed case in hand is rewritten under its number through the hidden forwarder too.
    db().exec("UPDATE MUNASKA_TEMP SET warith_name = 'منى' WHERE warith_name = 'خالد' AND arrange = 1");
    db().exec("UPDATE MUNASKA_TEMP SET warith_relation = 'بنت' WHERE warith_name = 'منى'");
    db().exec("UPDATE MUNASKA_TEMP SET deth_name = 'منى' WHERE deth_name = 'خالد'");
    script_->expectMessage(tarnafal::test_support::numberedNotice(st::kRewritten, "1"), BoxAnswer::Ok,
                           platform::BoxIcon::None);
    child<QPushButton>(w, "Command_ALTER_EDIT")->click();
    EXPECT_EQ(texts_("SELECT deth_name FROM DETH_GENERAL WHERE case_no = 1 ORDER BY arrange"),
              (std::vector<std::string>{"عمر", "منى"}));
    EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE_GENERAL WHERE warith_name = 'خالد'"), 0);

    // No keeps everything.
    script_->expectMessage(q(st::kAskDelete), BoxAnswer::No, platform::BoxIcon::None, platform::BoxButtons::YesNo,
                           platform::BoxDefault::Declining);
    child<QPushButton>(w, "Command_delete")->click();
    EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP"), 5);
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("1"));
    // Yes deletes the stored case and the case in hand with it.
    script_->expectMessage(q(st::kAskDelete), BoxAnswer::Yes, platform::BoxIcon::None, platform::BoxButtons::YesNo,
                           platform::BoxDefault::Declining);
    script_->expectMessage(tarnafal::test_support::numberedNotice(st::kDeleted, "1"), BoxAnswer::Ok,
                           platform::BoxIcon::None);
    child<QPushButton>(w, "Command_delete")->click();
    EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE_GENERAL"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP"), 0);
    EXPECT_EQ(child<QTableView>(w, "DBGrid3")->model()->rowCount(), 1);  // the new-row line alone
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no_appeare")->text(), QString());
    EXPECT_TRUE(listed(w).empty());
    // The preparer stays for the next case.
    EXPECT_EQ(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->currentText(), q("المعد"));
  });
}

TEST_F(SuccessiveWindow, AStoredCaseComesBackAfterTheQuestionAndAnUnknownNumberKeepsTheCaseInHand) {
  // Two stored cases, 1 (عمر, with a named addressee) and 2 (سالم), and a third case in hand, never stored.
  const auto store = [&](const std::function<void()>& lines, const std::string& addressee) {
    db().exec("DELETE FROM MUNASKA_TEMP");
    lines();
    ASSERT_EQ(storeSuccessiveCase(db(), {"", "", "المعد", addressee}).result, ArchiveOutcome::Result::Done);
  };
  store([&] { twoBlocks(); }, "محكمة البداءة");
  store(
      [&] {
        put("", "", "سالم", 1);
        put("ابن", "ماجد", "", 1);
        put("", "", "ماجد", 2, st::kThenDied);
        put("زوجة", "سعاد", "", 2);
      },
      "");
  db().exec("DELETE FROM MUNASKA_TEMP");
  put("", "", "يوسف", 1);
  put("ابن", "علي", "", 1);
  const Rows inHand = rows();
  show([&](Form6& w) {
    meet(w);
    auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* grid = child<QTableView>(w, "DBGrid3");
    EXPECT_EQ(listed(w), (std::vector<std::pair<QString, long long>>{{q("سالم"), 2}, {q("عمر"), 1}}));
    // The list taking the focus asks nothing; Enter on its current line asks, and "لا" keeps the
    // case in hand.
    list->setCurrentIndex(list->model()->index(0, 0));
    list->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(script_->shown().isEmpty());
    script_->expectMessage(q(entry::texts::kReplaceUnsavedCase), BoxAnswer::No, platform::BoxIcon::Question);
    press(Qt::Key_Return);
    messagesShown();
    EXPECT_EQ(rows(), inHand);
    // The title box narrows the list by the first letters of a title.
    child<QLineEdit>(w, "Text_serch_case_name")->setFocus();
    type(q("ع"));
    EXPECT_EQ(listed(w), (std::vector<std::pair<QString, long long>>{{q("عمر"), 1}}));
    EXPECT_EQ(rows(), inHand);

    // A number no stored case has: told, the case in hand stays, and the box keeps the number,
    // selected, to be typed over.
    number->setFocus();
    type(QStringLiteral("9"));
    EXPECT_TRUE(listed(w).empty());
    script_->expectMessage(q(entry::texts::kNoStoredCaseNumbered).arg(platform::shownLeftToRight(QStringLiteral("9"))),
                           BoxAnswer::Ok, platform::BoxIcon::Critical);
    press(Qt::Key_Return);
    messagesShown();
    EXPECT_EQ(rows(), inHand);
    EXPECT_EQ(number->text(), QStringLiteral("9"));
    EXPECT_EQ(number->selectedText(), QStringLiteral("9"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QString());

    // Enter on a stored number brings that case back, deceased lines first in each block, once the
    // user let the case in hand go.
    number->setFocus();
    type(QStringLiteral("1"));
    script_->expectMessage(q(entry::texts::kReplaceUnsavedCase), BoxAnswer::Yes, platform::BoxIcon::Question);
    press(Qt::Key_Return);
    EXPECT_EQ(rows(), (Rows{{"", "", "عمر", "", 1},
                            {"زوجة", "فاطمة", "", "", 1},
                            {"ابن", "خالد", "", "", 1},
                            {"", "", "خالد", "ثم توفي", 2},
                            {"ام", "فاطمة", "", "", 2}}));
    EXPECT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(grid->model()->index(3, kDeceased).data().toString(), q("خالد"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_name")->text(), q("عمر"));
    EXPECT_EQ(listed(w), (std::vector<std::pair<QString, long long>>{{q("عمر"), 1}}));
    EXPECT_TRUE(child<QFrame>(w, "FrameADRESS")->isVisible());
    EXPECT_EQ(child<QComboBox>(w, "Text_ADRESS_ENTRY_NAME")->currentText(), q("محكمة البداءة"));
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // A line of the list clicked: its case comes back.
    number->setFocus();
    number->clear();
    press(Qt::Key_Backspace);  // the list shows every case again
    ASSERT_EQ(listed(w).size(), 2u);
    clock_.settle();  // past the press guard
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no_appeare")->text(), QStringLiteral("2"));
    EXPECT_FALSE(child<QFrame>(w, "FrameADRESS")->isVisible());
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE deth_name = 'ماجد' AND deth_status = 'ثم توفي'"), 1);
  });
}

// A new case empties the case in hand; the list, narrowed before, shows every stored case again.
TEST_F(SuccessiveWindow, ANewCaseShowsEveryStoredCaseAgain) {
  twoBlocks();
  db().exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = 'المعد'");  // the case in hand is stored as it stands
  for (int stored = 0; stored < 2; ++stored) {
    ASSERT_EQ(storeSuccessiveCase(db(), {"", "", "المعد", ""}).result, ArchiveOutcome::Result::Done);
  }
  show([&](Form6& w) {
    meet(w);
    child<QLineEdit>(w, "Text_case_no_appeare")->setFocus();
    QApplication::processEvents();  // the box selects the case in hand's number as it takes the focus
    type(QStringLiteral("2"));
    EXPECT_EQ(listed(w).size(), 1u);
    child<QPushButton>(w, "Command_new")->click();
    EXPECT_EQ(listed(w).size(), 2u);
  });
}

// A case in hand that is not stored as it stands goes only after a question whose default keeps
// it: at "مسألة جديدة", and at a case chosen in the stored-case list (a click, Enter on a line; the
// arrows walking the lines ask nothing). After "لا" the list stands on no line: the case in hand is
// none of its cases. A case stored as it stands goes without a question, and a new case empties it
// at once.
TEST_F(SuccessiveWindow, ANewCaseAndTheStoredListAskBeforeAnUnsavedCaseGoes) {
  const auto store = [&](const char* first, const char* heir) {
    db().exec("DELETE FROM MUNASKA_TEMP");
    put("", "", first, 1);
    put("ابن", heir, "", 1);
    put("", "", heir, 2, st::kThenDied);
    put("بنت", "منى", "", 2);
    ASSERT_EQ(storeSuccessiveCase(db(), {"", "", "المعد", ""}).result, ArchiveOutcome::Result::Done);
  };
  store("سالم", "ماجد");  // case 1
  store("يوسف", "علي");   // case 2
  db().exec("DELETE FROM MUNASKA_TEMP");
  twoBlocks();  // never stored
  const Rows inHand = rows();
  const QString discard = q(entry::texts::kDiscardUnsavedForNewCase);
  const QString replace = q(entry::texts::kReplaceUnsavedCase);
  using platform::BoxButtons;
  using platform::BoxDefault;
  using platform::BoxIcon;
  const auto expectQuestion = [&](const QString& question, BoxAnswer answer) {
    script_->expectMessage(question, answer, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  };
  show([&](Form6& w) {
    meet(w);
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* fresh = child<QPushButton>(w, "Command_new");
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* caseNo = child<QLineEdit>(w, "Text_case_no");
    const auto noLineTaken = [&] {
      EXPECT_FALSE(list->currentIndex().isValid());
      EXPECT_FALSE(list->selectionModel()->hasSelection());
    };
    clock_.settle();  // past the press guard
    expectQuestion(discard, BoxAnswer::No);
    QTest::mouseClick(fresh, Qt::LeftButton);
    EXPECT_EQ(rows(), inHand);
    EXPECT_EQ(grid->model()->rowCount(), 6);

    ASSERT_EQ(listed(w), (std::vector<std::pair<QString, long long>>{{q("سالم"), 1}, {q("يوسف"), 2}}));
    expectQuestion(replace, BoxAnswer::No);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(rows(), inHand);
    EXPECT_EQ(caseNo->text(), QString());
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no_appeare")->text(), QString());
    noLineTaken();
    ASSERT_EQ(QApplication::focusWidget(), list);
    // The arrows walk the lines and ask nothing; Enter on the line reached asks, and "لا" keeps
    // the case in hand.
    press(Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 0);
    press(Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(script_->shown().size(), 2);
    expectQuestion(replace, BoxAnswer::No);
    press(Qt::Key_Return);
    EXPECT_EQ(rows(), inHand);
    noLineTaken();
    EXPECT_EQ(script_->shown().size(), 3);
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(0, 0));
    expectQuestion(replace, BoxAnswer::Yes);
    press(Qt::Key_Return);  // "نعم": case 1 comes
    EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE deth_name = 'سالم'"), 1);
    EXPECT_EQ(list->currentIndex().row(), 0);

    // Stored as it stands: a line chosen comes without a question.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(caseNo->text(), QStringLiteral("2"));
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE deth_name = 'يوسف'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE deth_name = 'سالم'"), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(caseNo->text(), QStringLiteral("2"));
    press(Qt::Key_Return);
    EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE deth_name = 'سالم'"), 1);
    EXPECT_EQ(list->currentIndex().row(), 0);

    // A new case empties it at once.
    QTest::mouseClick(fresh, Qt::LeftButton);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(caseNo->text(), QString());
  });
  EXPECT_EQ(script_->shown().size(), 4);
  EXPECT_EQ(count("SELECT count(DISTINCT case_no) FROM DETH_GENERAL"), 2);
}

// The stored-case list taking the focus closes the deceased list, whether a case is recalled or not:
// after "لا" to the question of a line clicked (asked while the list is still open, so that a first
// deceased typed there counts as a case in hand, and is kept for the list to give back), when the
// list has no line to recall, and when Tab brings the focus, which asks nothing.
TEST_F(SuccessiveWindow, TheStoredListClosesTheDeceasedListWhetherACaseIsRecalledOrNot) {
  const QString replace = q(entry::texts::kReplaceUnsavedCase);
  enum class InHand { Lines, TypedFirstDeceased };
  for (const bool archived : {true, false}) {
    for (const InHand inHand : {InHand::Lines, InHand::TypedFirstDeceased}) {
      for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(std::string(archived ? "a stored case" : "no stored case") +
                     (inHand == InHand::Lines ? ", lines" : ", a first deceased typed") +
                     (byMouse ? ", a click" : ", Tab"));
        db().exec("DELETE FROM MUNASKA_TEMP");
        db().exec("DELETE FROM DETH_GENERAL");
        db().exec("DELETE FROM WARITH_DUBLE_GENERAL");
        if (archived) {
          twoBlocks();
          ASSERT_EQ(storeSuccessiveCase(db(), {"", "", "المعد", ""}).result, ArchiveOutcome::Result::Done);
          db().exec("DELETE FROM MUNASKA_TEMP");
        }
        if (inHand == InHand::Lines) twoBlocks();
        const Rows before = rows();
        if (archived && byMouse) {
          // The question names the first deceased typed into the open list, and that "نعم" drops it.
          const QString typed =
              inHand == InHand::TypedFirstDeceased
                  ? entry::textNotEnteredLine("اسم المتوفي", q("سالم")) + "\n" + q(entry::texts::kTextGoesOnYes) + "\n"
                  : QString();
          script_->expectMessage(typed + replace, BoxAnswer::No, platform::BoxIcon::Question,
                                 platform::BoxButtons::YesNo, platform::BoxDefault::Declining);
        }
        show([&](Form6& w) {
          meet(w);
          auto* grid = child<QTableView>(w, "DBGrid3");
          auto* deceased = child<QComboBox>(w, "DBList_deth_name");
          auto* list = child<QTableView>(w, "DBGrid_put");
          if (inHand == InHand::Lines) {
            clickCell(grid, grid->model()->rowCount() - 1, kDeceased);  // the list of heirs who may die next
          }
          ASSERT_TRUE(deceased->isVisible());
          if (inHand == InHand::TypedFirstDeceased) deceased->setEditText(q("سالم"));
          ASSERT_EQ(list->model()->rowCount(), archived ? 1 : 0);
          if (byMouse) {
            clock_.settle();  // past the press guard
            const QPoint at =
                archived ? list->visualRect(list->model()->index(0, 0)).center() : list->viewport()->rect().center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
          } else {
            list->setFocus(Qt::TabFocusReason);
          }
          messagesShown();
          EXPECT_FALSE(deceased->isVisible());
          EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QString());
          if (inHand == InHand::TypedFirstDeceased) {
            // The name typed there and not yet chosen is kept: still a case in hand, which the
            // question names, and given back by the list when it opens again on its line.
            script_->expectMessage(entry::textNotEnteredLine("اسم المتوفي", q("سالم")) + "\n" +
                                       q(entry::texts::kTextGoesOnYes) + "\n" +
                                       q(entry::texts::kDiscardUnsavedForNewCase),
                                   BoxAnswer::No, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                                   platform::BoxDefault::Declining);
            clock_.settle();  // past the press guard
            QTest::mouseClick(child<QPushButton>(w, "Command_new"), Qt::LeftButton);
            messagesShown();
            clickCell(grid, grid->model()->rowCount() - 1, kDeceased);
            ASSERT_TRUE(deceased->isVisible());
            EXPECT_EQ(deceased->currentText(), q("سالم"));
          }
        });
        EXPECT_EQ(rows(), before);
      }
    }
  }
  EXPECT_EQ(script_->shown().size(), 6);  // two recall questions (a click), four new-case questions
}

// The 31st deceased is refused when his line is written, with the message the run gives, and his
// line keeps its name for the user to put right; the 30th is accepted.
TEST_F(SuccessiveWindow, TheThirtyFirstDeceasedIsRefusedWhenHisLineIsWritten) {
  const auto person = [](int k) { return "ش" + std::to_string(k); };
  for (const int already : {29, 30}) {
    SCOPED_TRACE(already);
    db().exec("DELETE FROM MUNASKA_TEMP");
    // A chain: each deceased leaves his son, who dies next.
    for (int k = 1; k <= already; ++k) {
      put("", "", person(k), k, k == 1 ? "" : st::kThenDied);
      put("ابن", person(k + 1), "", k);
    }
    const bool refused = already == 30;
    if (refused) script_->expectMessage(q(st::kDeceasedCount), BoxAnswer::Ok, platform::BoxIcon::Critical);
    show([&](Form6& w) {
      meet(w);
      auto* grid = child<QTableView>(w, "DBGrid3");
      const int newRow = grid->model()->rowCount() - 1;
      clickCell(grid, newRow, kDeceased);  // the list of heirs who may die next
      ASSERT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
      type(QString::fromStdString(person(already + 1)));
      press(Qt::Key_Return);
      messagesShown();
      // 29 and the one accepted, or the 30 there were: never a 31st.
      EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE deth_name <> ''"), 30);
      EXPECT_EQ(child<QLineEdit>(w, "Text_deth_name_ind")->text(),
                refused ? QString() : QString::fromStdString(person(already + 1)));
      if (refused) {
        EXPECT_EQ(grid->model()->index(newRow, kDeceased).data().toString(), QString::fromStdString(person(31)));
        EXPECT_EQ(grid->currentIndex().row(), newRow);
      }
    });
  }
  EXPECT_EQ(script_->shown().size(), 1);
}

// A written line whose edit the rules refuse, left for another control: the question offers to
// undo the edit (not to delete the line); "لا" goes back to the line, "نعم" gives it back as it was.
TEST_F(SuccessiveWindow, ARefusedEditOfAWrittenLineIsUndoneNotDeleted) {
  twoBlocks();
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    const auto relation = [&] { return grid->model()->index(2, kRelation).data().toString(); };
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, kRelation));  // ابن خالد
    press(Qt::Key_Delete);                                      // the relation emptied: the line is in editing
    ASSERT_EQ(relation(), QString());
    // Why the line cannot be written is told once; left again unchanged, the question comes alone.
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
      if (answer == BoxAnswer::No) {
        script_->expectMessage(q(st::kHeirWithoutRelation), BoxAnswer::Ok, platform::BoxIcon::Critical);
      }
      script_->expectMessage(q(st::kUndoLineEdit), answer, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                             platform::BoxDefault::Declining);
      preparer->setFocus(Qt::MouseFocusReason);
      messagesShown();
    }
    EXPECT_EQ(focusedControl(), QStringLiteral("Text_DATA_ENTRY_NAME"));
    EXPECT_EQ(relation(), q("ابن"));
  });
  EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE warith_name = 'خالد' AND warith_relation = 'ابن'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP"), 5);
}

// A line the rules refuse (here a 31st deceased) keeps its text for correcting, but never traps the
// case: Esc or Delete drops it; leaving it for another control or for an action asks whether to drop
// it, and "لا" goes back to it; the 30 deceased written are stored and run without it.
TEST_F(SuccessiveWindow, ARefusedLineNeverTrapsTheCase) {
  enum class LetGo { Esc, Delete, PreparerBox, Store, Run };
  const std::pair<const char*, LetGo> cases[] = {{"Esc", LetGo::Esc},
                                                 {"Delete", LetGo::Delete},
                                                 {"the preparer box", LetGo::PreparerBox},
                                                 {"store", LetGo::Store},
                                                 {"run", LetGo::Run}};
  const QString question = q(st::kDropUnwrittenLine);
  // Left for another control, the line is written as it stands: a deceased line with add-heirs mode
  // off.
  const QString leftRefusal = q(st::kChooseDeceasedFirst);
  for (const auto& [what, by] : cases) {
    SCOPED_TRACE(what);
    db().exec("DELETE FROM MUNASKA_TEMP");
    db().exec("DELETE FROM DETH_GENERAL");
    // A chain of 30: each deceased leaves his son, who dies next; the last son is living.
    std::vector<test_support::DeathBlock> chain;
    for (int k = 1; k <= 30; ++k) chain.push_back({"ش" + std::to_string(k), {{"ابن", "ش" + std::to_string(k + 1)}}});
    test_support::writeBlocks(db(), chain);
    db().exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = 'المعد'");
    script_->expectMessage(q(st::kDeceasedCount), BoxAnswer::Ok, platform::BoxIcon::Critical);
    show([&](Form6& w) {
      meet(w);
      auto* grid = child<QTableView>(w, "DBGrid3");
      const int newRow = grid->model()->rowCount() - 1;
      clickCell(grid, newRow, kDeceased);
      type(q("ش31"));
      press(Qt::Key_Return);
      messagesShown();
      const auto deceasedCell = [&] { return grid->model()->index(newRow, kDeceased).data().toString(); };
      ASSERT_EQ(deceasedCell(), q("ش31"));
      switch (by) {
        case LetGo::Esc:
        case LetGo::Delete:
          ASSERT_EQ(QApplication::focusWidget(), grid);
          press(by == LetGo::Esc ? Qt::Key_Escape : Qt::Key_Delete);
          EXPECT_EQ(deceasedCell(), QString());
          break;
        case LetGo::PreparerBox: {
          auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
          script_->expectMessage(leftRefusal, BoxAnswer::Ok, platform::BoxIcon::Critical);
          script_->expectMessage(question, BoxAnswer::No, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                                 platform::BoxDefault::Declining);
          preparer->setFocus(Qt::MouseFocusReason);
          messagesShown();
          // Back to the line, which keeps its text.
          EXPECT_EQ(QApplication::focusWidget(), grid);
          EXPECT_EQ(grid->currentIndex().row(), newRow);
          EXPECT_EQ(deceasedCell(), q("ش31"));
          // Left again unchanged: the refusal was told, the question comes alone.
          script_->expectMessage(question, BoxAnswer::Yes, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                                 platform::BoxDefault::Declining);
          preparer->setFocus(Qt::MouseFocusReason);
          messagesShown();
          EXPECT_EQ(focusedControl(), QStringLiteral("Text_DATA_ENTRY_NAME"));
          EXPECT_EQ(deceasedCell(), QString());
          break;
        }
        case LetGo::Store:
        case LetGo::Run:
          script_->expectMessage(leftRefusal, BoxAnswer::Ok, platform::BoxIcon::Critical);
          script_->expectMessage(question, BoxAnswer::Yes, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                                 platform::BoxDefault::Declining);
          if (by == LetGo::Store) script_->expectMessage(tarnafal::test_support::numberedNotice(st::kStoredUnder, "1"));
          child<QPushButton>(w, by == LetGo::Store ? "Command_save" : "Command1")->click();
          messagesShown();
          EXPECT_EQ(w.isVisible(), by == LetGo::Store);
          break;
      }
      // Nothing of the refused line was written; the 30 deceased are all there.
      EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE deth_name <> ''"), 30);
    });
    if (by == LetGo::Store) {
      EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL WHERE case_no = 1"), 30);
    }
    if (by == LetGo::Run) {
      EXPECT_EQ(count("SELECT count(*) FROM DETH"), 30);
    }
  }
}

// The clerk's steps: a line given a relation and no heir is refused as the cursor leaves it (the
// refusal is told). "مسألة جديدة" then asks its one question about the whole case, the line with it,
// and "لا" keeps both with nothing more asked. The store button leaves the line: its question comes
// alone, "لا" goes back to the line, and the store pressed again asks alone once more; "نعم" drops
// the line and the case is stored without it.
TEST_F(SuccessiveWindow, ARefusalIsToldOnceBeforeTheQuestionWhenItsLineIsLeft) {
  twoBlocks();
  db().exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = 'المعد'");
  const Rows before = rows();
  const auto expectDropQuestion = [&](BoxAnswer answer) {
    script_->expectMessage(q(st::kDropUnwrittenLine), answer, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                           platform::BoxDefault::Declining);
  };
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* store = child<QPushButton>(w, "Command_save");
    child<QLineEdit>(w, "Text_deth_no_ind")->setText(QStringLiteral("1"));
    child<QCheckBox>(w, "Check_add_warith")->setChecked(true);
    const int fresh = grid->model()->rowCount() - 1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(fresh, kRelation));
    type(q("ابن"));  // the relation list, opened by the first letter
    press(Qt::Key_Return);
    ASSERT_EQ(grid->model()->index(fresh, kRelation).data().toString(), q("ابن"));
    script_->expectMessage(q(st::kRelationWithoutHeir), BoxAnswer::Ok, platform::BoxIcon::Critical);
    press(Qt::Key_Up);
    messagesShown();
    ASSERT_EQ(grid->currentIndex().row(), fresh);

    script_->expectMessage(q(entry::texts::kDiscardUnsavedForNewCase), BoxAnswer::No, platform::BoxIcon::Question,
                           platform::BoxButtons::YesNo, platform::BoxDefault::Declining);
    clock_.settle();  // past the press guard
    QTest::mouseClick(child<QPushButton>(w, "Command_new"), Qt::LeftButton);
    QCoreApplication::processEvents();  // what the focus leaving the grid left to do is done
    messagesShown();
    EXPECT_EQ(script_->shown().size(), 2);
    EXPECT_EQ(grid->model()->index(fresh, kRelation).data().toString(), q("ابن"));

    expectDropQuestion(BoxAnswer::No);
    QTest::mouseClick(store, Qt::LeftButton);
    messagesShown();
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex().row(), fresh);
    EXPECT_EQ(grid->model()->index(fresh, kRelation).data().toString(), q("ابن"));
    EXPECT_EQ(script_->shown().size(), 3);

    expectDropQuestion(BoxAnswer::Yes);
    script_->expectMessage(tarnafal::test_support::numberedNotice(st::kStoredUnder, "1"));
    QTest::mouseClick(store, Qt::LeftButton);
    messagesShown();
  });
  EXPECT_EQ(script_->shown().size(), 5);
  EXPECT_EQ(script_->shown().count(q(st::kRelationWithoutHeir)), 1);
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE_GENERAL WHERE case_no = 1"), 3);
}

// The relation list stands for the relation cell's editor: Tab from a relation typed into it enters
// the relation as Enter does, and the heir's name comes next on the line; a relation the rules
// refuse is told once and stays typed in the open list, which has the keyboard. (Tab closed the list
// and the relation typed went with it.)
TEST_F(SuccessiveWindow, TabFromTheRelationListEntersTheRelation) {
  put("", "", "عمر", 1);
  put("ابن", "خالد", "", 1);
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* list = child<QComboBox>(w, "DBList_relation");
    child<QLineEdit>(w, "Text_deth_no_ind")->setText(QStringLiteral("1"));
    child<QCheckBox>(w, "Check_add_warith")->setChecked(true);
    const int fresh = grid->model()->rowCount() - 1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(fresh, kRelation));
    type(q("بنت"));  // the relation list, opened by the first letter
    ASSERT_TRUE(list->isVisible());
    test_support::pressMovingOn(Qt::Key_Tab);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(fresh, kHeir));
    EXPECT_EQ(grid->model()->index(fresh, kRelation).data().toString(), q("بنت"));

    // The same line's relation typed again, into the list F5 opens on it: refused.
    grid->setCurrentIndex(grid->model()->index(fresh, kRelation));
    press(Qt::Key_F5);
    ASSERT_TRUE(list->isVisible());
    type(q("ابنن"));
    script_->expectMessage(q(entry::texts::kUnknownRelationList), BoxAnswer::Ok, platform::BoxIcon::Critical);
    test_support::pressMovingOn(Qt::Key_Tab);
    test_support::expectEveryBoxShown(*script_);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), q("ابنن"));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(grid->model()->index(fresh, kRelation).data().toString(), q("بنت"));
    press(Qt::Key_Escape);
  });
}

// The heir-name list stands for the name cell's editor: a name entered there by Enter, Tab or
// Shift+Tab is entered as the same name typed into the cell: the line is written and the cursor goes
// on to the next line's relation, which the next relation typed fills. (The name stayed in the cell
// unwritten, and the next relation typed replaced it.)
TEST_F(SuccessiveWindow, ANameEnteredThroughTheHeirNameListIsWrittenOnItsLine) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Backtab, Qt::ShiftModifier}};
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(key);
    db().exec("DELETE FROM MUNASKA_TEMP");
    show([&](Form6& w) {
      meet(w);
      auto* grid = child<QTableView>(w, "DBGrid3");
      auto* names = child<QComboBox>(w, "DBCombo_w_name");
      ASSERT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
      type(q("زيد"));
      press(Qt::Key_Return);
      type(q("ابن"));
      press(Qt::Key_Return);
      type(q("علي"));
      press(Qt::Key_Return);
      editorClosed();
      type(q("بنت"));
      press(Qt::Key_Return);
      ASSERT_EQ(grid->currentIndex(), grid->model()->index(2, kHeir));
      press(Qt::Key_F5);
      ASSERT_TRUE(names->isVisible());
      type(q("فاطمة"));
      test_support::pressMovingOn(key, modifiers);
      EXPECT_FALSE(names->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), grid);
      EXPECT_EQ(grid->currentIndex(), grid->model()->index(3, kRelation));
      EXPECT_EQ(rows(), (Rows{{"", "", "زيد", "", 1}, {"ابن", "علي", "", "", 1}, {"بنت", "فاطمة", "", "", 1}}));
      // The next relation goes on the next line, the heir's name after it.
      type(q("زوجة"));
      press(Qt::Key_Return);
      EXPECT_EQ(grid->currentIndex(), grid->model()->index(3, kHeir));
      EXPECT_EQ(grid->model()->index(2, kHeir).data().toString(), q("فاطمة"));
      EXPECT_EQ(grid->model()->index(3, kRelation).data().toString(), q("زوجة"));
      press(Qt::Key_Escape);  // the line not finished is given up
    });
    EXPECT_EQ(rows(), (Rows{{"", "", "زيد", "", 1}, {"ابن", "علي", "", "", 1}, {"بنت", "فاطمة", "", "", 1}}));
  }
}

// Tab in the deceased list enters the name typed there as Enter does: the block opens; a name the
// rules refuse is told and stays typed in the open list. (Tab closed the list and the name typed
// went without a word.)
TEST_F(SuccessiveWindow, TabFromTheDeceasedListEntersTheNameOrSaysWhyNot) {
  put("", "", "عمر", 1);
  put("ابن", "خالد", "", 1);
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* list = child<QComboBox>(w, "DBList_deth_name");
    const int fresh = grid->model()->rowCount() - 1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(fresh, kDeceased));
    press(Qt::Key_F5);
    ASSERT_TRUE(list->isVisible());
    type(q("سالم"));  // nobody of the case
    script_->expectMessage(q(st::kNotAmongHeirs), BoxAnswer::Ok, platform::BoxIcon::Critical);
    test_support::pressMovingOn(Qt::Key_Tab);
    test_support::expectEveryBoxShown(*script_);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), q("سالم"));
    EXPECT_EQ(QApplication::focusWidget(), list);

    list->setEditText(q("خالد"));
    test_support::pressMovingOn(Qt::Key_Tab);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_name_ind")->text(), q("خالد"));
    EXPECT_EQ(QApplication::focusWidget(), grid);
  });
  EXPECT_EQ(rows(), (Rows{{"", "", "عمر", "", 1}, {"ابن", "خالد", "", "", 1}, {"", "", "خالد", st::kThenDied, 2}}));
}

// Leaving a line by any key or click writes it, under the line rules, exactly as Enter does: the
// next heir goes on a fresh line and no name typed before is lost. A line that breaks a rule keeps
// its text and the cursor, with the rule's message.
TEST_F(SuccessiveWindow, LeavingALineByAnyKeyOrClickWritesIt) {
  put("", "", "عمر", 1);
  put("ابن", "خالد", "", 1);
  struct Case {
    const char* relation;
    const char* name;
    Qt::Key leaveBy;  // Qt::Key_unknown: a click on the first line
  };
  const Case cases[] = {
      {"بنت", "زينب", Qt::Key_Down},
      {"اخ", "سالم", Qt::Key_Up},
      {"اخت", "منى", Qt::Key_Tab},
      {"زوجة", "فاطمة", Qt::Key_unknown},
  };
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* addHeirs = child<QCheckBox>(w, "Check_add_warith");
    // Heirs of block 1 are being added.
    child<QLineEdit>(w, "Text_deth_no_ind")->setText(QStringLiteral("1"));
    addHeirs->setChecked(true);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const int fresh = grid->model()->rowCount() - 1;
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(fresh, kRelation));
      type(q(c.relation));  // the relation list, opened by the first letter
      press(Qt::Key_Return);
      ASSERT_EQ(grid->currentIndex(), grid->model()->index(fresh, kHeir));
      type(q(c.name));  // the name cell's editor
      if (c.leaveBy == Qt::Key_unknown) {
        clickCell(grid, 0, kHeir);
      } else {
        press(c.leaveBy);
      }
      const std::string written = "SELECT count(*) FROM MUNASKA_TEMP WHERE warith_name = '" + std::string(c.name) + "'";
      EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents();
        return count(written) == 1;
      }));
      EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE warith_name = '" + std::string(c.name) + "'"), 1);
      EXPECT_EQ(grid->model()->rowCount(), fresh + 2);  // a fresh line waits under the one written
      // Down goes on, as Enter does, to the fresh line's relation.
      if (c.leaveBy == Qt::Key_Down) {
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(fresh + 1, kRelation));
      }
    }
    // A name without relation breaks a rule: leaving by Down keeps it on its line with the message.
    const int fresh = grid->model()->rowCount() - 1;
    press(Qt::Key_Escape);  // the heir-name list the click opened
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(fresh, kHeir));
    type(q("سعيد"));
    script_->expectMessage(q(st::kHeirWithoutRelation), BoxAnswer::Ok, platform::BoxIcon::Critical);
    press(Qt::Key_Down);
    messagesShown();
    EXPECT_EQ(grid->currentIndex().row(), fresh);
    EXPECT_EQ(grid->model()->index(fresh, kHeir).data().toString(), q("سعيد"));
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE warith_name = 'سعيد'"), 0);
  });
  EXPECT_EQ(rows(), (Rows{{"", "", "عمر", "", 1},
                          {"ابن", "خالد", "", "", 1},
                          {"بنت", "زينب", "", "", 1},
                          {"اخ", "سالم", "", "", 1},
                          {"اخت", "منى", "", "", 1},
                          {"زوجة", "فاطمة", "", "", 1}}));
}

// The window keeps its fixed size and every control its place whatever the case in hand: over an
// empty case and over a case of 30 deceased (the most the solver takes) with long names, long pick
// lists and 300 stored cases, the places are the same, and the grid never needs a horizontal scroll.
TEST_F(SuccessiveWindow, TheWindowKeepsItsSizeAndItsControlsTheirPlacesWhateverTheCase) {
  test_support::WindowPlaces empty;
  show([&](Form6& w) {
    meet(w);
    empty = test_support::placesOf(&w);
  });
  test_support::fillPickLists(db(), 60);
  std::vector<test_support::DeathBlock> blocks;
  for (int k = 1; k <= 30; ++k) {
    blocks.push_back({test_support::longName(k),
                      {{"ابن", test_support::longName(k + 1)},
                       {"زوجة", test_support::longName(100 + k)},
                       {"بنت", test_support::longName(200 + k)}}});
  }
  test_support::writeBlocks(db(), blocks);
  db().exec("UPDATE MUNASKA_TEMP SET case_no = 3, DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?",
            {"المعد " + test_support::longName(1), "محكمة " + test_support::longName(2)});
  for (int c = 1; c <= 300; ++c) {
    test_support::seedSuccessiveCase(
        db(), {.number = c * 1000, .title = test_support::longName(c), .deaths = {{test_support::longName(c)}}});
  }
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(3, kHeir));
    press(Qt::Key_Down);  // the current block follows the line: its long deceased shows
    test_support::expectSamePlaces(empty, test_support::placesOf(&w), "30 deceased");
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    int shownWidth = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
      if (!grid->isColumnHidden(column)) shownWidth += grid->columnWidth(column);
    }
    EXPECT_LE(shownWidth, grid->viewport()->width());
  });
}

// Enter on a line of a death block hands on to the preparer, the line written first; on a line of
// no block yet (the line being added) it walks as the line reads: its relation, its heir's name,
// then the next line's relation.
TEST_F(SuccessiveWindow, EnterOnALineOfABlockGoesToThePreparerAndANewLineWalksInReadingOrder) {
  twoBlocks();
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    const auto at = [&](int row, int column) { return grid->model()->index(row, column); };
    for (const QModelIndex& line : {at(0, kDeceased), at(1, kRelation), at(2, kHeir), at(3, kDeceased)}) {
      grid->setFocus();
      grid->setCurrentIndex(line);
      press(Qt::Key_Return);
      EXPECT_EQ(focusedControl(), QStringLiteral("Text_DATA_ENTRY_NAME")) << line.row();
    }
    // A name changed in its cell: one Enter writes it and goes on to the preparer.
    grid->setFocus();
    grid->setCurrentIndex(at(1, kHeir));
    press(Qt::Key_F2);
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    qobject_cast<QLineEdit*>(QApplication::focusWidget())->setText(q("فاطمة الزهراء"));
    press(Qt::Key_Return);
    EXPECT_EQ(focusedControl(), QStringLiteral("Text_DATA_ENTRY_NAME"));
    EXPECT_EQ(rows()[1], (Row{"زوجة", "فاطمة الزهراء", "", "", 1}));

    // A heir added to block 2: the new line walks from its relation to its name and on to the next
    // new line; Enter on the line not begun hands on to the preparer.
    child<QLineEdit>(w, "Text_deth_no_ind")->setText(QStringLiteral("2"));
    child<QCheckBox>(w, "Check_add_warith")->setChecked(true);
    grid->setFocus();
    grid->setCurrentIndex(at(5, kRelation));
    type(q("اخ"));
    press(Qt::Key_Return);  // the relation list's choice
    EXPECT_EQ(grid->currentIndex(), at(5, kHeir));
    type(q("سالم"));
    press(Qt::Key_Return);
    editorClosed();
    EXPECT_EQ(grid->currentIndex(), at(6, kRelation));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    press(Qt::Key_Return);
    EXPECT_EQ(focusedControl(), QStringLiteral("Text_DATA_ENTRY_NAME"));
  });
  EXPECT_EQ(rows().size(), 6u);
  EXPECT_EQ(rows()[5], (Row{"اخ", "سالم", "", "", 2}));
}

// Closed from its title bar, the window stays open with the line being typed: closing it would
// only show the window again at once.
TEST_F(SuccessiveWindow, TheTitleBarsCloseKeepsTheWindowAndTheLineInHand) {
  twoBlocks();
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(5, kHeir));
    type(q("سعيد"));
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), q("سعيد"));
    press(Qt::Key_Escape);
  });
  EXPECT_EQ(rows().size(), 5u);
}

// Every column the grid shows opens its own list, by a click on its cell or by F5: the relation,
// heir-name and deceased columns their lists, the status and block columns none. (The deceased list
// opens on the new line, the one line where a deceased is chosen.)
TEST_F(SuccessiveWindow, EachShownColumnOpensItsOwnListOrNone) {
  twoBlocks();
  const Rows before = rows();
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    const std::map<int, const char*> listOfColumn = {{kRelation, "DBList_relation"},
                                                     {kHeir, "DBCombo_w_name"},
                                                     {kDeceased, "DBList_deth_name"},
                                                     {CaseLinesModel::kStatusColumn, nullptr},
                                                     {CaseLinesModel::kBlockColumn, nullptr}};
    for (const LinesColumn& column : kCaseLinesColumns) {
      if (!column.shown) continue;
      const auto expected = listOfColumn.find(column.column);
      ASSERT_NE(expected, listOfColumn.end()) << "a shown column no case here expects: " << column.column;
      for (const bool byKey : {false, true}) {
        SCOPED_TRACE(testing::Message() << "column " << column.column << (byKey ? ", F5" : ", a click"));
        grid->setFocus();
        const int row = column.column == kDeceased ? grid->model()->rowCount() - 1 : 1;
        if (byKey) {
          grid->setCurrentIndex(grid->model()->index(row, column.column));
          press(Qt::Key_F5);
        } else {
          clickCell(grid, row, column.column);
        }
        for (const char* list : {"DBList_relation", "DBCombo_w_name", "DBList_deth_name"}) {
          const bool opened = expected->second != nullptr && qstrcmp(expected->second, list) == 0;
          EXPECT_EQ(child<QComboBox>(w, list)->isVisible(), opened) << list;
        }
        if (expected->second != nullptr) press(Qt::Key_Escape);
      }
    }
  });
  EXPECT_EQ(rows(), before);  // a list opened and closed changes no line
}

// The note "ملاحظة مهمة جداً" comes up beside the relation list and never over it, whichever line
// the list opens under: the first, one in the middle, the last of a long case.
TEST_F(SuccessiveWindow, TheHelpNoteNeverCoversTheRelationList) {
  test_support::writeBlocks(db(), test_support::chainOf(12));
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    auto* relations = child<QComboBox>(w, "DBList_relation");
    auto* note = child<QGroupBox>(w, "Frame_help");
    const int last = grid->model()->rowCount() - 1;
    for (int row : {1, last / 2, last}) {
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(row, kRelation));
      grid->scrollTo(grid->currentIndex());
      press(Qt::Key_F5);
      ASSERT_TRUE(relations->isVisible()) << row;
      ASSERT_TRUE(note->isVisible()) << row;
      EXPECT_FALSE(note->geometry().intersects(relations->geometry())) << row;
      EXPECT_TRUE(w.rect().contains(note->geometry())) << row;
      press(Qt::Key_Escape);
    }
  });
}

// Two persons who look the same are one: a heir whose name came pasted with a direction mark and a
// line break is written as it shows, so the deceased typed as it shows on the next block is that
// heir, and the block opens.
TEST_F(SuccessiveWindow, AHeirPastedWithInvisibleControlsIsTheDeceasedTypedAsHeShows) {
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    ASSERT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
    type(q("عمر"));
    press(Qt::Key_Return);
    type(q("ابن"));
    press(Qt::Key_Return);  // the relation list's choice; the heir's name comes next
    type(q("س"));           // the name cell's editor
    paste(q("عيد\u200F\nالعلي\u202C"));
    press(Qt::Key_Return);
    editorClosed();
    // A new block: its deceased typed into the list under the new line.
    child<QCheckBox>(w, "Check_add_warith")->setChecked(false);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, kDeceased));
    press(Qt::Key_F5);
    ASSERT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
    type(q("سعيد العلي"));
    press(Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_name_ind")->text(), q("سعيد العلي"));
  });
  EXPECT_EQ(rows(),
            (Rows{{"", "", "عمر", "", 1}, {"ابن", "سعيد العلي", "", "", 1}, {"", "", "سعيد العلي", st::kThenDied, 2}}));
}

// The clerk's case typed by keys: "هالة" as the daughter of the first deceased, and again, with the
// non-joiner of the Arabic layout's fourth level after it, as the sister of the second. The key that
// draws nothing is left out, so both lines name one person (whose shares the unified table joins).
TEST_F(SuccessiveWindow, HalaTypedTwiceOnceWithANonJoinerIsOnePerson) {
  const auto heirLine = [&](const char* relation, const QString& name) {
    type(q(relation));
    ASSERT_EQ(focusedControl(), QStringLiteral("DBList_relation"));
    press(Qt::Key_Return);
    type(name);
    press(Qt::Key_Return);
    editorClosed();
  };
  show([&](Form6& w) {
    meet(w);
    type(q("احمد"));
    press(Qt::Key_Return);
    heirLine("ابن", q("سعيد"));
    heirLine("بنت", q("هالة"));
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    type(q("سعيد"));
    ASSERT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
    press(Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_no_ind")->text(), QStringLiteral("2"));
    heirLine("زوجة", q("زينب"));
    heirLine("اخت", q("هالة") + QChar(0x200C));
  });
  EXPECT_EQ(rows(), (Rows{{"", "", "احمد", "", 1},
                          {"ابن", "سعيد", "", "", 1},
                          {"بنت", "هالة", "", "", 1},
                          {"", "", "سعيد", "ثم توفي", 2},
                          {"زوجة", "زينب", "", "", 2},
                          {"اخت", "هالة", "", "", 2}}));
}

// The box that asks for a new name is a name box like the others: typing stops at the limit
// without a word, and what is pasted there loses its breaks and invisible controls.
TEST_F(SuccessiveWindow, TheRenameBoxHoldsTheRuleForNamesAsItIsTypedInto) {
  twoBlocks();
  // The real input box; every other box goes to the test's script.
  std::optional<test_support::RealBoxes> realInputBox(test_support::RealBoxes::Which{.input = true});
  const int limit = entry::limits::kPersonName;
  QString typed;
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, kDeceased));
    auto box = platform::testing::onNextModal([&](QWidget* modal) {
      // The box closes however this ends, so that a failure never leaves it waiting.
      const std::unique_ptr<QWidget, void (*)(QWidget*)> closing(modal, [](QWidget* m) {
        if (auto* dialog = qobject_cast<QDialog*>(m); dialog && dialog->isVisible()) dialog->reject();
      });
      modal->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
      auto* line = modal->findChild<QLineEdit*>();
      ASSERT_NE(line, nullptr);
      line->setFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return line->hasFocus(); }));
      line->selectAll();
      type(QString(limit + 20, QChar(0x0632)));
      typed = line->text();
      line->selectAll();
      paste(q("عمر\r\n\u2067بن\u2069\tزيد\u200F"));
      press(Qt::Key_Return);
    });
    child<QPushButton>(w, "Command15")->click();
    EXPECT_TRUE(box->acted);
  });
  realInputBox.reset();
  EXPECT_EQ(typed, QString(limit, QChar(0x0632)));
  EXPECT_EQ(std::get<2>(rows().front()), "عمر بن زيد");
  EXPECT_TRUE(script_->shown().isEmpty());
}

// A name pasted longer than a name may be, into the first deceased's list or into a heir's cell, is
// cut to the limit with a message, and the line is written with what was kept; a new name typed
// longer into the rename box is cut the same way.
TEST_F(SuccessiveWindow, NamesPastedOrTypedLongerThanTheLimitAreCutWithAMessage) {
  const int limit = entry::limits::kPersonName;
  const QString page(100000, QChar(0x0645));
  const QString message = QString::fromUtf8(entry::texts::kNameCut).arg(limit);
  const QString heir = q("س") + page.left(limit - 1);
  const QString renamed = q("زيد ") + QString(300, QChar(0x0646));
  show([&](Form6& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid3");
    ASSERT_EQ(focusedControl(), QStringLiteral("DBList_deth_name"));
    type(q("عمر "));
    script_->expectMessage(message, BoxAnswer::Ok, platform::BoxIcon::Exclamation);
    paste(page);
    messagesShown();
    press(Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_name_ind")->text(), q("عمر ") + page.left(limit - 4));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    type(q("ابن"));
    ASSERT_EQ(focusedControl(), QStringLiteral("DBList_relation"));
    press(Qt::Key_Return);
    type(q("س"));  // the name cell's editor
    script_->expectMessage(message, BoxAnswer::Ok, platform::BoxIcon::Exclamation);
    press(Qt::Key_V, Qt::ControlModifier);
    messagesShown();
    press(Qt::Key_Return);
    editorClosed();
    grid->setCurrentIndex(grid->model()->index(0, kDeceased));
    script_->expectInput(q(st::kAskFirstDeceasedName), renamed);
    script_->expectMessage(message, BoxAnswer::Ok, platform::BoxIcon::Exclamation);
    child<QPushButton>(w, "Command15")->click();
  });
  EXPECT_EQ(rows(), (Rows{{"", "", renamed.left(limit).toStdString(), "", 1}, {"ابن", heir.toStdString(), "", "", 1}}));
}
