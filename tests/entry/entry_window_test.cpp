#include <gtest/gtest.h>

#include <unistd.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.hpp"
#include "data/program_files.hpp"
#include "entry/common/archive_controls.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/estate_amount.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/common/relation_rules.hpp"
#include "entry/common/report_names.hpp"
#include "entry/common/stored_case_numbers.hpp"
#include "entry/single/archive.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/single/heirs_grid.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/testing/recording_keyboard.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "support/boxes_shown.hpp"
#include "support/driven_clock.hpp"
#include "support/held_lock.hpp"
#include "support/show_counter.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "support/window_places.hpp"

using namespace tarnafal;
using tarnafal::test_support::keyboardTarget;
using tarnafal::test_support::paste;
using tarnafal::test_support::press;
using tarnafal::test_support::q;
using tarnafal::test_support::seedSingleCase;
using tarnafal::test_support::StoredHeir;
using tarnafal::test_support::type;
using namespace tarnafal::entry;
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxDefault;
using platform::BoxIcon;
using platform::testing::ScriptedDialogs;
namespace fs = std::filesystem;

namespace {

// Runs `act` on the drop-down menu that is about to open (menus run their own loop); a menu that
// never comes fails the test after a while instead of leaving the watch running.
void onNextMenu(std::function<void(QMenu*)> act) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act, ticks] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu && ++*ticks < 1000) return;
    timer->stop();
    timer->deleteLater();
    if (menu) {
      act(menu);
    } else {
      ADD_FAILURE() << "no menu opened";
    }
  });
  timer->start();
}

class EntryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = fs::temp_directory_path() / ("tarnafal_entry_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb");
    db_.emplace(tarnafal::test_support::freshCaseDatabase(file_));
    script_ = new ScriptedDialogs;
    platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(script_));
  }
  void TearDown() override {
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    platform::Dialogs::install(nullptr);
    db_.reset();
    fs::remove(file_);
  }
  data::Database& db() { return *db_; }

  // The folder whose settings name the main menu's program.
  fs::path programDir_ = fs::temp_directory_path();

  void step(const char* name) {
    db().exec("DELETE FROM CASE_TYPE");
    db().exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(name)});
  }
  void heir(const std::string& relation, const std::string& name) {
    db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES (?, ?)", {relation, name});
  }
  // Stored cases 1 (زيد and his son علي) and 2 (عمرو and his daughter هند), prepared by م for no addressee.
  void seedTwoCases() {
    seedSingleCase(
        db(),
        {.number = 1, .deceased = "زيد", .title = "زيد", .heirs = {{"ابن", "علي"}}, .preparer = "م", .addressee = "-"});
    seedSingleCase(db(), {.number = 2,
                          .deceased = "عمرو",
                          .title = "عمرو",
                          .heirs = {{"بنت", "هند"}},
                          .preparer = "م",
                          .addressee = "-"});
  }
  // Shows the window for the step in CASE_TYPE, lets `act` work on it, returns whether it answered.
  bool show(const std::function<void(Form12&)>& act = {}) {
    Form12 window(db(), mail, nullptr, programDir_);
    form_ = &window;
    int result = 0;
    auto watch = platform::testing::onNextModal([&](QWidget*) {
      if (act) act(window);
      if (window.isVisible()) window.reject();
    });
    result = window.exec();
    form_ = nullptr;
    EXPECT_TRUE(watch->acted || result == QDialog::Accepted);
    return result == QDialog::Accepted;
  }
  template <typename T>
  T* child(Form12& w, const char* name) {
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // The window as the user meets it: active, and (for a mouse user) past the moment in which a new
  // window ignores the mouse.
  void meet(Form12& w, bool withMouse = true) {
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    if (withMouse) clock_.settle();
  }
  void click(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(widget, button, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
  }
  void clickCell(QTableView* grid, int row, int column) {
    click(grid->viewport(), grid->visualRect(grid->model()->index(row, column)).center());
  }
  std::vector<std::pair<std::string, std::string>> heirs() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& r : db().query("SELECT warith_relation, warith_name FROM WARITH ORDER BY ar")) {
      out.emplace_back(data::asText(r.at(0)), data::asText(r.at(1)));
    }
    return out;
  }
  long long count(const std::string& sql, const data::Database::Params& params = {}) {
    return static_cast<long long>(data::asNumber(db().scalar(sql, params)));
  }

  fs::path file_;
  std::optional<data::Database> db_;
  ScriptedDialogs* script_ = nullptr;
  Mailboxes mail;
  Form12* form_ = nullptr;
  // The windows' guard reads it: a new window ignores the mouse until meet() moves it on.
  test_support::DrivenClock clock_;
};

}  // namespace

TEST_F(EntryWindow, SourceAndKindConfirmThemselvesFromTheMenuChoice) {
  struct Case {
    const char* step;
    const char* table;
    const char* preset;
    std::string Mailboxes::*box;
    const char* expected;
    const char* enabledCheck;
  };
  const Case cases[] = {
      {steps::kSource, "RLAS_TABLE", menu_choices::kSourceNew, &Mailboxes::Text_RLAS, mailbox::kSourceNew,
       run_kinds::kNewCase},
      {steps::kSource, "RLAS_TABLE", menu_choices::kSourceModel, &Mailboxes::Text_RLAS, mailbox::kSourceModel,
       run_kinds::kModelCase},
      {steps::kKind, "TYPS_TABLE", menu_choices::kKindSingle, &Mailboxes::Text_TYPS, mailbox::kKindSingle, nullptr},
      {steps::kKind, "TYPS_TABLE", menu_choices::kKindSuccessive, &Mailboxes::Text_TYPS, mailbox::kKindSuccessive,
       nullptr},
  };
  for (const Case& c : cases) {
    mail = Mailboxes();
    step(c.step);
    db().exec(std::string("DELETE FROM ") + c.table);
    db().exec(std::string("INSERT INTO ") + c.table + " VALUES (?)", {std::string(c.preset)});
    Form12 window(db(), mail, nullptr, fs::temp_directory_path());
    EXPECT_EQ(window.exec(), QDialog::Accepted) << c.preset;  // no user action
    EXPECT_EQ(mail.*c.box, c.expected);
    if (c.enabledCheck) {
      EXPECT_EQ(data::asText(db().scalar("SELECT ENABLED_CHECK FROM ENABLED_CHECK")), c.enabledCheck);
      EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM CHECK_FILE")), 1);
    }
  }
  EXPECT_EQ(mail.Text_TYPS, mailbox::kKindSuccessive);
  mail = Mailboxes();
  step(steps::kSource);
  db().exec("DELETE FROM RLAS_TABLE");
  db().exec("INSERT INTO RLAS_TABLE VALUES ('مخزونة نموذجية')");
  Form12 model(db(), mail, nullptr, fs::temp_directory_path());
  model.exec();
  EXPECT_EQ(mail.Text_stored_case_procejer, "1");
  EXPECT_EQ(mail.Text_stord_standerd_case_keyup, "1");
}

TEST_F(EntryWindow, AnEmptyPresetShowsTheStepToTheUser) {
  step(steps::kKind);
  db().exec("DELETE FROM TYPS_TABLE");
  bool panelShown = false;
  EXPECT_TRUE(show([&](Form12& w) {
    auto* panels = w.findChild<QStackedWidget*>();
    panelShown = panels->currentWidget()->objectName() == "Frame_type_case" && panels->currentWidget()->isVisible();
    child<QComboBox>(w, "Combo_TYPE_CASE")->setCurrentIndex(0);
    child<QPushButton>(w, "Command_type_case")->click();
  }));
  EXPECT_TRUE(panelShown);
  EXPECT_EQ(mail.Text_TYPS, mailbox::kKindSingle);
}

TEST_F(EntryWindow, RelationRules) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;
    std::string relation;
    RelationCheck where;
    std::optional<std::string> refusal;
  };
  const std::vector<std::string> three = {"زوجة", "زوجة", "زوجة"};
  const std::vector<std::string> four = {"زوجة", "زوجة", "زوجة", "زوجة"};
  const Case cases[] = {
      {"a fourth wife", three, "زوجة", RelationCheck::RelationCell, std::nullopt},
      {"a fifth wife in the cell", four, "زوجة", RelationCheck::RelationCell, "للوارث اكثر من اربع زوجات"},
      {"a fifth wife in the list", four, "زوجة", RelationCheck::RelationList, "للوارث اكثر من اربع زوجات"},
      {"a wife's name edited among four", four, "زوجة", RelationCheck::NameCell, std::nullopt},
      {"a second father", {"اب"}, "اب", RelationCheck::RelationCell, " للوارث اكثر من اب"},
      {"a second father's mother", {"ام اب"}, "ام اب", RelationCheck::RelationList, " للوارث اكثر من ام اب"},
      {"the treasury is no relation to enter", {}, "الخزينة العامة", RelationCheck::RelationList, "علاقة خاطئة"},
      {"a husband after a wife", {"زوجة"}, "زوج", RelationCheck::RelationCell, " لا يجتمع زوج مع زوجة لورثة متوفي "},
      {"a wife after a husband", {"زوج"}, "زوجة", RelationCheck::RelationList, " لا يجتمع زوج مع زوجة لورثة متوفي "},
      {"a second husband: the single rule first", {"زوج"}, "زوج", RelationCheck::RelationCell, " للوارث اكثر من زوج"},
      {"an unknown relation in the cell", {}, "عم الجد", RelationCheck::RelationCell, "علاقة غير صحيحة"},
      {"an unknown relation in the list", {}, "عم الجد", RelationCheck::RelationList, "علاقة خاطئة"},
      {"an emptied relation cell", {}, "", RelationCheck::RelationCell, "علاقة غير صحيحة"},
      {"a second son", {"ابن"}, "ابن", RelationCheck::RelationCell, std::nullopt},
  };
  for (const Case& c : cases) {
    db().exec("DELETE FROM WARITH");
    for (const std::string& r : c.stored) heir(r, "x");
    EXPECT_EQ(checkRelation(db(), c.relation, c.where), c.refusal) << c.what;
  }
}

TEST_F(EntryWindow, RunRefusesInOrderThenHandsTheCaseOver) {
  step(steps::kDetails);
  script_->expectMessage("تفاصيل المسألة غير مكتملة", platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
  script_->expectMessage("ادخل اسم المتوفي", platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
  script_->expectMessage("ادخل اسم المعد", platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
  EXPECT_TRUE(show([&](Form12& w) {
    auto* run = child<QPushButton>(w, "Command1");
    run->click();
    heir("ابن", "علي");
    run->click();
    child<QLineEdit>(w, "Text_deth_name")->setText("زيد بن عمرو");
    run->click();
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText("المعد");
    run->click();
  }));
  EXPECT_EQ(mail.Text_deth_name, "زيد بن عمرو");
  EXPECT_EQ(data::asText(db().scalar("SELECT deth_name FROM WARITH")), "زيد بن عمرو");
  EXPECT_EQ(data::asText(db().scalar("SELECT DATA_ENTRY_NAME FROM DATA_ENTRY_NAME_REPORT")), "المعد");
  EXPECT_TRUE(db().query("SELECT * FROM ADRESS_ENTRY_NAME_REPORT").empty());
}

TEST_F(EntryWindow, ArchiveNumbersAndRecall) {
  EXPECT_EQ(nextCaseNumber(db()).number, 1);
  for (long long n : {1, 2, 5}) seedSingleCase(db(), {.number = n, .deceased = "x", .heirs = {{"ابن", "y"}}});
  EXPECT_EQ(nextCaseNumber(db()).number, 6);

  // Heirs come back in the order they were stored.
  seedSingleCase(db(), {.number = 8,
                        .deceased = "عبد الله ابن 'ابي' بكر",
                        .title = "t",
                        .heirs = {{.relation = "ابن", .name = "b", .order = 7},
                                  {.relation = "ابن", .name = "a", .order = 3},
                                  {.relation = "ابن", .name = "c", .order = 9}},
                        .preparer = "م'عد",
                        .addressee = "-"});
  heir("اب", "kept");
  EXPECT_FALSE(recallCase(db(), 77).has_value());  // no such case: the case in hand stays
  EXPECT_EQ(data::asText(db().scalar("SELECT warith_name FROM WARITH")), "kept");
  auto header = recallCase(db(), 8);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->deceased, "عبد الله ابن 'ابي' بكر");
  EXPECT_EQ(header->preparer, "م'عد");
  std::vector<std::string> names;
  for (const auto& row : db().query("SELECT warith_name FROM WARITH ORDER BY ar"))
    names.push_back(data::asText(row.at(0)));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(data::asText(db().scalar("SELECT deth_name FROM WARITH")), "عبد الله ابن 'ابي' بكر");
  EXPECT_EQ(data::asNumber(
                db().scalar("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = ?", {std::string("م'عد")})),
            1);

  // The list narrowed by the digits a number begins with.
  seedSingleCase(db(), {.number = 10, .deceased = "z", .heirs = {StoredHeir{}}});
  std::vector<long long> numbers;
  for (const auto& line : storedCaseList(db(), ListFilter::NumberPrefix, "1").lines) numbers.push_back(line.number);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<long long>{1, 10}));
  EXPECT_EQ(storedCaseList(db(), ListFilter::NamePrefix, "عبد").lines.size(), 1u);
}

TEST_F(EntryWindow, StoringTwiceIsRefusedAndAQuotedNameSurvives) {
  step(steps::kDetails);
  heir("ابن", "O'Neil");
  script_->expectMessage(tarnafal::test_support::numberedNotice("  تم خزن المسالة تحت رقم التسلسل    ", "1"));
  script_->expectMessage("مسألة مخزونة ", platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
  show([&](Form12& w) {
    child<QLineEdit>(w, "Text_deth_name")->setText("عمرو 'الصغير'");
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText("المعد");
    child<QPushButton>(w, "Command_save")->click();
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no_appeare")->text(), "1");
    child<QPushButton>(w, "Command_save")->click();
  });
  auto rows = db().query("SELECT * FROM WARITH_GENERAL");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("deth_name"), "عمرو 'الصغير'");
  EXPECT_EQ(rows[0].text("warith_name"), "O'Neil");
  EXPECT_EQ(rows[0].text("case_name"), "عمرو 'الصغير'");  // the title defaults to the deceased
  EXPECT_EQ(data::asNumber(db().scalar("SELECT case_no FROM WARITH")), 1);
}

TEST_F(EntryWindow, DeleteNamesTheDeletedCaseAndAnUnknownNumberKeepsTheCaseInHand) {
  seedSingleCase(db(), {.number = 4, .deceased = "زيد", .heirs = {{"ابن", "علي"}}, .preparer = "م"});
  step(steps::kDetails);
  script_->expectMessage(q(texts::kNoStoredCaseNumbered).arg(platform::shownLeftToRight(QStringLiteral("99"))),
                         BoxAnswer::Ok, BoxIcon::Critical);
  script_->expectMessage(" هل ترغب بحذف المسألة ؟", platform::BoxAnswer::Yes, platform::BoxIcon::None,
                         platform::BoxButtons::YesNo);
  script_->expectMessage(tarnafal::test_support::numberedNotice("  تم حذف المسالة  رقم     ", "4"));
  show([&](Form12& w) {
    auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
    // Leaving the number box recalls the case it names (the focus event is sent directly, so the
    // test does not depend on which window the platform makes active).
    auto leave = [&] {
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(number, &out);
    };
    number->setText("4");
    leave();
    EXPECT_EQ(child<QLineEdit>(w, "Text_deth_name")->text(), "زيد");
    number->setText("99");
    leave();  // no case 99: told once the focus has moved, and case 4 stays in hand, its number shown
    QApplication::processEvents();
    EXPECT_EQ(script_->shown().size(), 1);
    EXPECT_EQ(number->text(), "4");
    EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM WARITH")), 1);
    child<QPushButton>(w, "Command_delete")->click();
  });
  EXPECT_TRUE(db().query("SELECT * FROM WARITH_GENERAL").empty());
  EXPECT_TRUE(db().query("SELECT * FROM WARITH").empty());
}

// A store never takes a number past the largest a stored number may be: with the archive's highest
// number at that largest, the store is refused with a message before anything is written, and the
// window opens again on the archive as it was. (Stored under the next number, the case became a
// record the program refuses to read, and the window no longer opened.)
TEST_F(EntryWindow, AStoreWithNoNumberLeftIsRefusedAndTheWindowStillOpens) {
  seedSingleCase(db(),
                 {.number = data::kLargestStoredWhole, .deceased = "زيد", .heirs = {{"ابن", "علي"}}, .preparer = "م"});
  step(steps::kDetails);
  heir("بنت", "هند");
  script_->expectMessage(QString::fromUtf8(kNoCaseNumberLeft), BoxAnswer::Ok, BoxIcon::Critical);
  show([&](Form12& w) {
    child<QLineEdit>(w, "Text_deth_name")->setText("عمرو");
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText("المعد");
    child<QPushButton>(w, "Command_save")->click();
    EXPECT_TRUE(child<QLineEdit>(w, "Text_case_no_appeare")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(w, "Text_case_no")->text().isEmpty());
  });
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_GENERAL"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH WHERE case_no <> 0"), 0);
  show([&](Form12& w) {
    EXPECT_EQ(child<QTableView>(w, "DBGrid_put")->model()->rowCount(), 1);
    EXPECT_EQ(heirs(), (std::vector<std::pair<std::string, std::string>>{{"بنت", "هند"}}));
  });
}

// The end pressed while a currency is typed into the currency grid, and while an amount is typed:
// the press leaves the focus where it is, and the way out keeps both as leaving their places would.
TEST_F(EntryWindow, OnePressOfTheEndKeepsTheCurrencyAndTheAmountBeingTyped) {
  step(steps::kEstate);
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid2");
    click(child<QPushButton>(w, "Command3"));
    ASSERT_TRUE(grid->isVisible());
    clickCell(grid, grid->model()->rowCount() - 1, 0);
    press(Qt::Key_F2);
    type(q("درهم"));  // its editor open
    click(child<QPushButton>(w, "Command7"));
    EXPECT_TRUE(platform::ProgramEnd::isEnding());
  });
  EXPECT_EQ(count("SELECT count(*) FROM currency_name WHERE currency_name = 'درهم'"), 1);
  platform::ProgramEnd::resetForTests();

  show([&](Form12& w) {
    meet(w);
    ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(w, "Text_tariqa_ammount"));
    type(q("٧٥٠"));
    click(child<QPushButton>(w, "Command7"));
    EXPECT_TRUE(platform::ProgramEnd::isEnding());
  });
  EXPECT_EQ(count("SELECT tarika_amount FROM tarika_amount"), 750);
  platform::ProgramEnd::resetForTests();
}

TEST_F(EntryWindow, EstateRefusalsAndANewCurrencyAddedOnce) {
  step(steps::kEstate);
  script_->expectMessage("حدد مقدار التركة", platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
  script_->expectMessage("حدد العملة", platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
  db().exec("INSERT INTO TAWHEED (name_deth) VALUES ('old')");
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(show([&](Form12& w) {
      auto* amount = child<QLineEdit>(w, "Text_tariqa_ammount");
      auto* currency = child<QComboBox>(w, "Text_tariqa_currency");
      auto* confirm = child<QPushButton>(w, "Command_tariqa");
      EXPECT_EQ(currency->currentText(), "دينار");
      if (round == 0) {
        amount->clear();
        confirm->click();
        amount->setText("2500");
        currency->setEditText("");
        confirm->click();
      } else {
        amount->setText("2500");
      }
      currency->setEditText("ليرة'ق");
      confirm->click();
    }));
  }
  EXPECT_EQ(mail.Text_tariqa_ammount, "2500");
  EXPECT_EQ(mail.Text_tariqa_currency, "ليرة'ق");
  EXPECT_EQ(data::asNumber(
                db().scalar("SELECT count(*) FROM currency_name WHERE currency_name = ?", {std::string("ليرة'ق")})),
            1);
  EXPECT_EQ(data::asNumber(db().scalar("SELECT tarika_amount FROM tarika_amount")), 2500);
  EXPECT_EQ(data::asText(db().scalar("SELECT REPORT_DESTRIBUTER FROM REPORT_DESTRIBUTER")), "تركة");
  EXPECT_TRUE(db().query("SELECT * FROM TAWHEED").empty());
}

TEST_F(EntryWindow, BatchRangeHandsOverOneCaseAtEachOpening) {
  db().exec("DELETE FROM STORDE_STANDERD");
  for (int n = 1; n <= 4; ++n) {
    db().exec("INSERT INTO STORDE_STANDERD VALUES (?, ?)", {std::int64_t(n), "مسألة " + std::to_string(n)});
  }
  step(steps::kModelCase);
  EXPECT_TRUE(show([&](Form12& w) {
    child<QLineEdit>(w, "Text_from")->setText("1");
    child<QLineEdit>(w, "Text_to")->setText("3");
    child<QPushButton>(w, "Command_AUTO_GET_CASE_NO_STORED_CASES")->click();
  }));
  EXPECT_EQ(mail.Text_stord_case, "1");
  for (const char* next : {"2", "3"}) {
    Form12 window(db(), mail, nullptr, fs::temp_directory_path());
    EXPECT_EQ(window.exec(), QDialog::Accepted);  // by itself
    EXPECT_EQ(mail.Text_stord_case, next);
  }
  // The queue is empty: the next opening waits for the user, who picks case 4 by its number.
  EXPECT_TRUE(show([&](Form12& w) {
    auto* search = child<QLineEdit>(w, "Text1");
    search->setText("04");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_4, Qt::NoModifier, "4");
    QApplication::sendEvent(search, &release);
    child<QPushButton>(w, "Command_stord_case")->click();
  }));
  EXPECT_EQ(mail.Text_stord_case, "4");
  // The user's preparer list is kept by the model-case step.
  EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = ?",
                                       {std::string(kDefaultPreparer)})),
            1);
}

// A range whose last number lies below its first queues nothing: the queue and the range
// remembered stay as they were, nothing is handed over and the window stays open. The batch's
// default preparer and the "-" of no addressee join their lists, as they do at every press.
TEST_F(EntryWindow, AReversedBatchRangeQueuesNothing) {
  db().exec("DELETE FROM STORDE_STANDERD");
  for (int n = 1; n <= 12; ++n) {
    db().exec("INSERT INTO STORDE_STANDERD VALUES (?, ?)", {std::int64_t(n), "مسألة " + std::to_string(n)});
  }
  const std::pair<const char*, const char*> ranges[] = {{"12", "5"}, {"5", "letters"}, {"3", "-4"}};
  const char* const tables[][2] = {{"DATA_ENTRY_NAME", "DATA_ENTRY_NAME"},
                                   {"ADRESS_ENTRY_NAME", "ADRESS_ENTRY_NAME"},
                                   {"STORDE_STANDERD_FROM_TO", "storde_case_no"},
                                   {"STORDE_STANDERD_TEMP", "storde_case_no"}};
  auto contents = [&] {
    std::vector<std::vector<std::string>> all;
    for (const auto& [table, column] : tables) {
      std::vector<std::string> rows;
      for (const data::Row& row :
           db().query(std::string("SELECT ") + column + " FROM " + table + " ORDER BY " + column)) {
        rows.push_back(data::asText(row.at(0)));
      }
      all.push_back(rows);
    }
    return all;
  };
  step(steps::kModelCase);
  for (const auto& [from, to] : ranges) {
    SCOPED_TRACE(std::string(from) + " to " + to);
    // The range of an earlier batch is remembered; the user's preparer list holds a name of his.
    db().exec("DELETE FROM STORDE_STANDERD_FROM_TO");
    db().exec("INSERT INTO STORDE_STANDERD_FROM_TO SELECT * FROM STORDE_STANDERD WHERE storde_case_no BETWEEN 2 AND 3");
    db().exec("DELETE FROM DATA_ENTRY_NAME");
    db().exec("INSERT INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES ('المعد')");
    mail.Text_stord_case = "before";
    std::vector<std::vector<std::string>> beforePress, afterPress;
    bool open = false;
    EXPECT_FALSE(show([&](Form12& w) {
      beforePress = contents();
      child<QLineEdit>(w, "Text_from")->setText(q(from));
      child<QLineEdit>(w, "Text_to")->setText(q(to));
      child<QPushButton>(w, "Command_AUTO_GET_CASE_NO_STORED_CASES")->click();
      afterPress = contents();
      open = w.isVisible();
    }));
    EXPECT_TRUE(open);
    EXPECT_EQ(afterPress[2], beforePress[2]);
    EXPECT_EQ(afterPress[3], beforePress[3]);
    EXPECT_EQ(beforePress[2], (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(afterPress[0], (std::vector<std::string>{kDefaultPreparer, "المعد"}));
    EXPECT_NE(std::find(afterPress[1].begin(), afterPress[1].end(), kNoAddressee), afterPress[1].end());
    EXPECT_EQ(mail.Text_stord_case, "before");
  }
}

TEST_F(EntryWindow, HeirsGridWritesARowWhenTheCursorLeavesItAndRefusesAFifthWife) {
  for (int i = 0; i < 4; ++i) heir("زوجة", "w" + std::to_string(i));
  HeirsModel model(db());
  int refusals = 0;
  model.checkCell = [&](int row, int column, const QString& value) -> std::optional<QString> {
    const std::string relation = column == 0 ? value.toStdString() : model.cell(row, 0).toStdString();
    auto r = checkRelation(db(), relation, column == 0 ? RelationCheck::RelationCell : RelationCheck::NameCell);
    if (r) ++refusals;
    return r ? std::optional<QString>(QString::fromStdString(*r)) : std::nullopt;
  };
  const int fresh = model.heirRows();
  EXPECT_FALSE(model.setData(model.index(fresh, 0), "زوجة", Qt::EditRole));
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(model.setData(model.index(fresh, 0), "ابن", Qt::EditRole));
  EXPECT_TRUE(model.setData(model.index(fresh, 1), "علي", Qt::EditRole));
  EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM WARITH")), 4);  // not yet written
  EXPECT_TRUE(model.flush());
  EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM WARITH WHERE warith_name = 'علي'")), 1);
  EXPECT_EQ(model.heirRows(), 5);
}

using Heirs = std::vector<std::pair<std::string, std::string>>;

// The relation list takes exactly what the user typed or picked, reports each choice once and
// leaves the cursor in the same row's name cell.
TEST_F(EntryWindow, TheRelationListTakesWhatTheUserChoseOnce) {
  step(steps::kDetails);
  script_->expectMessage(" للوارث اكثر من ام", BoxAnswer::Ok, BoxIcon::Critical);
  script_->expectMessage("علاقة خاطئة", BoxAnswer::Ok, BoxIcon::Critical);
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    auto* list = child<QComboBox>(w, "DBList_relation");
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");
    ASSERT_EQ(QApplication::focusWidget(), deceased);
    type(q("زيد"));
    press(Qt::Key_Return);  // on to the heirs
    ASSERT_EQ(QApplication::focusWidget(), grid);

    // "اخ" is a relation of its own, not the start of "اخت".
    type(q("اخ"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), q("اخ"));
    press(Qt::Key_Return);
    EXPECT_EQ(heirs(), (Heirs{{"اخ", ""}}));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, HeirsModel::kNameColumn));
    type(q("سالم"));
    press(Qt::Key_Return);

    // A relation picked in the drop-down list: the second name of the list, "ام".
    clickCell(grid, 1, HeirsModel::kNameColumn);
    press(Qt::Key_Right);  // right to left: the relation cell
    ASSERT_EQ(grid->currentIndex(), grid->model()->index(1, HeirsModel::kRelationColumn));
    press(Qt::Key_F5);
    ASSERT_EQ(QApplication::focusWidget(), list);
    press(Qt::Key_F4);  // opens the drop-down list
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(heirs(), (Heirs{{"اخ", "سالم"}, {"ام", ""}}));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, HeirsModel::kNameColumn));

    // A refused relation draws one message, also when the user then goes elsewhere; a typed text
    // that is no relation is refused as it stands.
    clickCell(grid, 2, HeirsModel::kRelationColumn);
    type(q("اب"));
    press(Qt::Key_Return);
    clickCell(grid, 3, HeirsModel::kRelationColumn);
    type(q("ام"));  // a second mother
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), list);
    click(deceased);
    clickCell(grid, 3, HeirsModel::kRelationColumn);
    type(q("اخو"));
    press(Qt::Key_Return);
    click(deceased);
  });
  EXPECT_EQ(heirs(), (Heirs{{"اخ", "سالم"}, {"ام", ""}, {"اب", ""}}));
  EXPECT_EQ(script_->shown().size(), 2);
}

// A heir row goes by Delete on the selected row or by the row's context menu, each time after the
// grid's question (default "لا"); Delete in a relation cell alone only empties the relation.
TEST_F(EntryWindow, HeirRowsAreDeletedAfterTheGridsQuestion) {
  step(steps::kDetails);
  heir("ابن", "علي");
  heir("اب", "عمر");
  heir("بنت", "هند");
  const QString question = q(texts::kDeleteHeirRow);
  for (BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes, BoxAnswer::Yes}) {
    script_->expectMessage(question, answer, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  }
  EXPECT_TRUE(show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    child<QLineEdit>(w, "Text_deth_name")->setText("زيد");
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText("المعد");

    clickCell(grid, 1, HeirsModel::kRelationColumn);
    press(Qt::Key_Delete);
    clickCell(grid, 0, HeirsModel::kNameColumn);  // leaving the row writes it
    EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}, {"", "عمر"}, {"بنت", "هند"}}));

    // The row's header selects the row; Delete asks, "لا" keeps it, "نعم" deletes it.
    QHeaderView* rows = grid->verticalHeader();
    click(rows->viewport(), QPoint(rows->width() / 2, rows->sectionViewportPosition(1) + rows->sectionSize(1) / 2));
    ASSERT_TRUE(grid->selectionModel()->isRowSelected(1, {}));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    press(Qt::Key_Delete);
    EXPECT_EQ(heirs().size(), 3u);
    press(Qt::Key_Delete);
    EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}, {"بنت", "هند"}}));

    // The context menu of a row, as a right click brings it.
    const QPoint at = grid->visualRect(grid->model()->index(1, HeirsModel::kNameColumn)).center();
    onNextMenu([](QMenu* menu) {
      EXPECT_EQ(menu->actions().size(), 1);
      EXPECT_EQ(menu->actions().value(0)->text(), q(texts::kDeleteRowAction));
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &menuEvent);
    EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}}));
    EXPECT_EQ(grid->model()->rowCount(), 2);  // the heir and the new-row line

    child<QPushButton>(w, "Command1")->click();
  }));
  EXPECT_EQ(mail.Text_deth_name, "زيد");
}

// The relation cells carry a button that opens the relation list below the row; the name cells
// have none, and F5 there does nothing.
TEST_F(EntryWindow, TheRelationCellButtonOpensTheRelationList) {
  step(steps::kDetails);
  heir("ابن", "علي");
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    auto* list = child<QComboBox>(w, "DBList_relation");
    const QRect nameCell = grid->visualRect(grid->model()->index(1, HeirsModel::kNameColumn));
    click(grid->viewport(), CellButtonDelegate::buttonRect(nameCell, grid->layoutDirection()).center());
    press(Qt::Key_F5);
    EXPECT_FALSE(list->isVisible());

    const QRect relationCell = grid->visualRect(grid->model()->index(1, HeirsModel::kRelationColumn));
    const QRect button = CellButtonDelegate::buttonRect(relationCell, grid->layoutDirection());
    ASSERT_TRUE(relationCell.contains(button));
    click(grid->viewport(), button.center());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, HeirsModel::kRelationColumn));
    const QPoint below = grid->viewport()->mapTo(&w, relationCell.bottomLeft());
    EXPECT_GE(list->mapTo(&w, QPoint(0, 0)).y(), below.y());
    press(Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
  });
}

// The preparer and addressee boxes: a typed name joins its list and the heir rows when the box is
// left, nothing completes it, Enter in the preparer box goes to the case number, and the addressee
// box selects its text when it gets the focus.
TEST_F(EntryWindow, ThePreparerAndAddresseeBoxesWorkOnTheirOwnKeys) {
  // What the boxes do with a name left in them is the same in both entry windows
  // (tests/entry/common); here the keys of this window: Enter in the preparer goes on to the number
  // box, once, and Tab leaves the addressee.
  step(steps::kDetails);
  heir("ابن", "علي");
  db().exec("INSERT INTO DATA_ENTRY_NAME VALUES (?)", {std::string("سعيد الاول")});
  show([&](Form12& w) {
    meet(w);
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    auto* addressee = child<QComboBox>(w, "Text_ADRESS_ENTRY_NAME");
    auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
    click(preparer->lineEdit());
    type(q("سعيد"));
    EXPECT_EQ(preparer->currentText(), q("سعيد"));
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), number);
    EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = ?", {std::string("سعيد")}), 1);
    press(Qt::Key_Return);  // a second Enter deletes nothing
    EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = ?", {std::string("سعيد")}), 1);

    click(child<QPushButton>(w, "Command4"));
    ASSERT_EQ(QApplication::focusWidget(), addressee);
    type(q("المحكمة"));
    press(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), addressee);
    EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = ?", {std::string("المحكمة")}), 1);
  });
}

// The currency grid shows currency_name, and the user edits, adds and deletes currencies there;
// Esc hands the edited list to the currency box.
TEST_F(EntryWindow, TheCurrencyGridShowsEditsAndDeletesTheCurrencies) {
  step(steps::kEstate);
  script_->expectMessage(q(texts::kDeleteCurrencyRow), BoxAnswer::No, BoxIcon::Question, BoxButtons::YesNo,
                         BoxDefault::Declining);
  script_->expectMessage(q(texts::kDeleteCurrencyRow), BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo,
                         BoxDefault::Declining);
  auto currencies = [&] {
    std::vector<std::string> out;
    for (const auto& r : db().query("SELECT currency_name FROM currency_name ORDER BY currency_name")) {
      out.push_back(data::asText(r.at(0)));
    }
    return out;
  };
  const std::vector<std::string> seeded = currencies();
  ASSERT_FALSE(seeded.empty());
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid2");
    auto* currency = child<QComboBox>(w, "Text_tariqa_currency");
    EXPECT_FALSE(grid->isVisible());
    click(child<QPushButton>(w, "Command3"));
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), grid);
    auto shown = [&] {
      std::vector<std::string> out;
      for (int row = 0; row < grid->model()->rowCount(); ++row) {
        out.push_back(grid->model()->index(row, 0).data().toString().toStdString());
      }
      return out;
    };
    std::vector<std::string> expected = seeded;
    expected.push_back("");  // the line for a new currency
    EXPECT_EQ(shown(), expected);

    // Renaming the first currency, then a new one on the last line.
    clickCell(grid, 0, 0);
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    type(q("دينار كويتي"));
    press(Qt::Key_Return);
    const auto editorClosed = [&] {
      return QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents();
        return QApplication::focusWidget() == grid;
      });
    };
    EXPECT_TRUE(editorClosed());
    clickCell(grid, grid->model()->rowCount() - 1, 0);
    type(q("يورو"));
    press(Qt::Key_Return);
    EXPECT_TRUE(
        editorClosed());  // Enter ends the edit and stays in the grid  // Enter ends the edit and stays in the grid
    std::vector<std::string> edited(seeded.begin() + 1, seeded.end());
    edited.push_back("دينار كويتي");
    edited.push_back("يورو");
    std::sort(edited.begin(), edited.end());
    EXPECT_EQ(currencies(), edited);

    // Delete asks; "لا" keeps the currency, "نعم" deletes it.
    const std::vector<std::string> before = shown();
    const int row = static_cast<int>(std::find(before.begin(), before.end(), "يورو") - before.begin());
    clickCell(grid, row, 0);
    press(Qt::Key_Delete);
    EXPECT_EQ(currencies(), edited);
    press(Qt::Key_Delete);
    edited.erase(std::find(edited.begin(), edited.end(), "يورو"));
    EXPECT_EQ(currencies(), edited);
    expected = edited;
    expected.push_back("");
    EXPECT_EQ(shown(), expected);

    press(Qt::Key_Escape);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(currency->count(), static_cast<int>(edited.size()));
    EXPECT_GE(currency->findText(q("دينار كويتي")), 0);
    EXPECT_EQ(currency->currentText(), QString());
  });
}

// The stored-case list speaks Arabic, and a case chosen in it replaces heirs in hand that are not
// stored as they stand only after a question (default "لا").
TEST_F(EntryWindow, TheStoredCaseListAsksBeforeReplacingUnsavedHeirs) {
  seedTwoCases();
  heir("اب", "غير مخزون");
  step(steps::kDetails);
  const QString question = q(texts::kReplaceUnsavedCase);
  script_->expectMessage(question, BoxAnswer::No, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  script_->expectMessage(question, BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  show([&](Form12& w) {
    meet(w);
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), q("اسم المتوفي"));
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), q("رقم المسألة"));
    auto rowOf = [&](const char* name) {
      for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, 0).data().toString() == q(name)) return row;
      }
      return -1;
    };

    clickCell(list, rowOf("عمرو"), 0);  // "لا": the case in hand stays, and no line stands for it
    EXPECT_EQ(heirs(), (Heirs{{"اب", "غير مخزون"}}));
    EXPECT_EQ(deceased->text(), QString());
    EXPECT_FALSE(list->currentIndex().isValid());
    clickCell(list, rowOf("عمرو"), 0);  // asked again, "نعم"
    EXPECT_EQ(heirs(), (Heirs{{"بنت", "هند"}}));
    EXPECT_EQ(deceased->text(), q("عمرو"));

    // A recalled case that is unchanged goes without a question; a changed one asks, saying that
    // its change is what goes. The arrow keys walk the list and ask nothing; Enter chooses the line
    // reached, after the question; "لا" keeps the case in hand, and the list goes back to its line.
    clickCell(list, rowOf("زيد"), 0);
    EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}}));
    heir("بنت", "جديدة");
    press(Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), rowOf("عمرو"));
    EXPECT_EQ(script_->shown().size(), 2);
    const QString changeGoes =
        q(texts::kRecallStoredCopyBefore) + q(shownLeftToRight("1")) + q(texts::kReplaceChangedStoredCaseAfter);
    script_->expectMessage(changeGoes, BoxAnswer::No, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
    press(Qt::Key_Return);
    EXPECT_EQ(list->currentIndex().row(), rowOf("زيد"));
    EXPECT_EQ(deceased->text(), q("زيد"));
    EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}, {"بنت", "جديدة"}}));
    EXPECT_EQ(script_->shown().size(), 3);
    list->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    script_->expectMessage(changeGoes, BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
    press(Qt::Key_Return);
    EXPECT_EQ(deceased->text(), q("عمرو"));
    EXPECT_EQ(list->currentIndex().row(), rowOf("عمرو"));
  });
  EXPECT_EQ(script_->shown().size(), 4);
}

// The stored-case list recalls only the line the user chooses: Enter on the line the arrows reached,
// or a click; a case in hand that is not stored as it stands goes only after the question, whose
// "لا" keeps it. The focus coming in by Tab, the arrows walking the lines, Home (on to the deceased's
// box) and a number box that still names the case in hand recall nothing and ask nothing. A key
// whose press went elsewhere (the Enter that answered the question) recalls nothing more.
TEST_F(EntryWindow, TheStoredCaseListRecallsOnlyTheLineChosen) {
  seedTwoCases();
  heir("اب", "غير مخزون");
  step(steps::kDetails);
  const QString question = q(texts::kReplaceUnsavedCase);
  const auto expectQuestion = [&](BoxAnswer answer, const QString& asked) {
    script_->expectMessage(asked, answer, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  };
  show([&](Form12& w) {
    meet(w, false);
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");

    // Tab from the number box into the list asks nothing; the arrows walk it, asking nothing.
    number->setFocus(Qt::TabFocusReason);
    QTest::keyPress(number, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::keyRelease(list, Qt::Key_Tab);  // the release reaches the control that has the focus by then
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    EXPECT_EQ(heirs(), (Heirs{{"اب", "غير مخزون"}}));
    EXPECT_TRUE(script_->shown().isEmpty());

    // Enter on the first line (زيد) asks: "لا" keeps the case in hand, which no line stands for,
    // then "نعم" recalls زيد, and the heirs grid takes the focus.
    list->setCurrentIndex(list->model()->index(0, 0));
    expectQuestion(BoxAnswer::No, question);
    press(Qt::Key_Return);
    EXPECT_FALSE(list->currentIndex().isValid());
    EXPECT_EQ(heirs(), (Heirs{{"اب", "غير مخزون"}}));
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(0, 0));
    expectQuestion(BoxAnswer::Yes, question);
    press(Qt::Key_Return);
    EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}}));
    EXPECT_EQ(deceased->text(), q("زيد"));
    EXPECT_EQ(QApplication::focusWidget(), child<QTableView>(w, "DBGrid1"));
    EXPECT_EQ(script_->shown().size(), 2);

    // An heir added, then the number box left while it still shows 1: the heirs in hand stay.
    heir("بنت", "جديدة");
    number->setFocus(Qt::TabFocusReason);
    number->setText(QStringLiteral("1"));
    deceased->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}, {"بنت", "جديدة"}}));

    // Another number typed and the box left: that case, after the question that says the change
    // to case 1 is what goes.
    const QString changeGoes =
        q(texts::kRecallStoredCopyBefore) + q(shownLeftToRight("1")) + q(texts::kReplaceChangedStoredCaseAfter);
    expectQuestion(BoxAnswer::Yes, changeGoes);
    number->setFocus(Qt::TabFocusReason);
    number->selectAll();
    type(q("2"));
    deceased->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(heirs(), (Heirs{{"بنت", "هند"}}));
    EXPECT_EQ(deceased->text(), q("عمرو"));

    // Home in the list goes on to the deceased's box, recalling nothing.
    heir("ابن", "جديد");
    list->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Home);
    EXPECT_EQ(heirs(), (Heirs{{"بنت", "هند"}, {"ابن", "جديد"}}));
    EXPECT_EQ(QApplication::focusWidget(), deceased);
  });
  EXPECT_EQ(script_->shown().size(), 3);
}

// A store ends as an Enter typed into the number box would: the list narrows to the new number and
// the deceased's box takes the focus, the case just stored staying in hand; the release of that
// Enter, in the deceased's box, narrows the list to the deceased's name and goes on to the heirs.
TEST_F(EntryWindow, AStoreGoesOnAsAnEnterInTheNumberBox) {
  for (auto [number, deceased] : std::vector<std::pair<int, const char*>>{{1, "زيد بن علي"}, {2, "عمرو"}}) {
    seedSingleCase(db(), {.number = number,
                          .deceased = deceased,
                          .title = deceased,
                          .heirs = {{"ابن", "خالد"}},
                          .preparer = "المعد",
                          .addressee = "-"});
  }
  step(steps::kDetails);
  heir("ابن", "خالد");
  heir("بنت", "هند");
  script_->expectMessage(tarnafal::test_support::numberedNotice("  تم خزن المسالة تحت رقم التسلسل    ", "3"));
  show([&](Form12& w) {
    meet(w);
    auto* list = child<QTableView>(w, "DBGrid_put");
    auto* grid = child<QTableView>(w, "DBGrid1");
    child<QLineEdit>(w, "Text_deth_name")->setText(q("زيد"));
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(q("المعد"));
    click(child<QPushButton>(w, "Command_save"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no_appeare")->text(), QStringLiteral("3"));
    std::vector<std::pair<QString, QString>> listed;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      listed.emplace_back(list->model()->index(row, 0).data().toString(),
                          list->model()->index(row, 1).data().toString());
    }
    EXPECT_EQ(listed, (std::vector<std::pair<QString, QString>>{{q("زيد"), "3"}, {q("زيد بن علي"), "1"}}));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, HeirsModel::kRelationColumn));
    EXPECT_EQ(heirs(), (Heirs{{"ابن", "خالد"}, {"بنت", "هند"}}));
  });
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_GENERAL WHERE case_no = 3 AND deth_name = 'زيد'"), 2);
}

// The estate amount is read as the number it is in either set of digits and handed over in the
// digits its readers know; an amount that is no number, none above 0 (a negative one included) or
// one beyond 10^12 is refused with its own message and the step stays open.
TEST_F(EntryWindow, TheEstateAmountReadsArabicDigits) {
  struct Case {
    const char* typed;
    std::optional<std::string> handedOver;  // nothing: refused
    const char* refusal;
  };
  const Case cases[] = {
      {"١٢٠٠", "1200", nullptr},
      {"١٢٠٠٫٥", "1200.5", nullptr},
      {"2500.25", "2500.25", nullptr},
      {"١٬٥٠٠", "1500", nullptr},
      {"مئة", std::nullopt, texts::kAmountNotNumber},
      {"12ب", std::nullopt, texts::kAmountNotNumber},
      {"١٫٢٫٣", std::nullopt, texts::kAmountNotNumber},
      {"٠", std::nullopt, texts::kAmountNotPositive},
      {"-5000", std::nullopt, texts::kAmountNotPositive},
      {"−٥٠٠٠", std::nullopt, texts::kAmountNotPositive},  // the minus sign of the Arabic keyboard
      {"5-00", std::nullopt, texts::kAmountNotNumber},
      {"1000000000000", "1000000000000", nullptr},  // 10^12: still divided to the thousandth
      {"1000000000000.5", std::nullopt, texts::kAmountTooLarge},
      {"1000000000000000", std::nullopt, texts::kAmountTooLarge},
      {"100000000000000000000", std::nullopt, texts::kAmountTooLarge},
  };
  step(steps::kEstate);
  for (const Case& c : cases) {
    mail = Mailboxes();
    if (c.refusal) script_->expectMessage(q(c.refusal), BoxAnswer::Ok, BoxIcon::Critical);
    const bool answered = show([&](Form12& w) {
      meet(w, false);
      auto* amount = child<QLineEdit>(w, "Text_tariqa_ammount");
      ASSERT_EQ(QApplication::focusWidget(), amount);
      type(q(c.typed));
      press(Qt::Key_Return);  // on to the currency, which keeps "دينار"
      if (c.handedOver) {
        EXPECT_EQ(data::asNumber(db().scalar("SELECT tarika_amount FROM tarika_amount")), leadingNumber(*c.handedOver))
            << c.typed;
      } else {
        // A refused amount is not offered again at the next run.
        EXPECT_EQ(count("SELECT count(*) FROM tarika_amount"), 0) << c.typed;
      }
      press(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), child<QPushButton>(w, "Command_tariqa"));
      press(Qt::Key_Return);
      if (c.refusal) {
        EXPECT_EQ(QApplication::focusWidget(), amount) << c.typed;
      }
    });
    EXPECT_EQ(answered, c.handedOver.has_value()) << c.typed;
    EXPECT_EQ(mail.Text_tariqa_ammount, c.handedOver.value_or("")) << c.typed;
    if (c.handedOver) {
      EXPECT_EQ(mail.Text_tariqa_currency, "دينار");
    }
  }
}

// Tab walks the window in the order of entry: the deceased, the heirs grid, the run button, the
// header, the archive; in the grid Tab walks the cells, and Ctrl+Tab or Tab on the last cell
// (with or without an open cell editor) goes on to the run button.
TEST_F(EntryWindow, TabLeavesTheHeirsGridForTheRunButton) {
  step(steps::kDetails);
  heir("ابن", "علي");
  show([&](Form12& w) {
    meet(w, false);
    auto* grid = child<QTableView>(w, "DBGrid1");
    auto* run = child<QPushButton>(w, "Command1");
    ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(w, "Text_deth_name"));
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), run);

    const std::vector<const char*> after = {"Text_DATA_ENTRY_NAME", "Text_case_no_appeare", "DBGrid_put",
                                            "Command_save",         "Command_edit",         "Command_delete",
                                            "Command_new"};
    for (const char* name : after) {
      press(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }

    // Back into the grid, cell by cell to its last cell, and out to the run button.
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    int tabs = 0;
    while (QApplication::focusWidget() == grid && tabs < 10) {
      press(Qt::Key_Tab);
      ++tabs;
    }
    EXPECT_EQ(tabs, 4);  // (0,1), (1,0), (1,1), out
    EXPECT_EQ(QApplication::focusWidget(), run);

    // Out of an open cell editor as well (Tab in the last cell, Ctrl+Tab in any), keeping the name.
    const std::tuple<int, Qt::KeyboardModifiers, const char*> editors[] = {{1, Qt::NoModifier, "سعيد"},
                                                                           {0, Qt::ControlModifier, "عبد الله"}};
    for (auto [row, modifiers, name] : editors) {
      grid->setFocus(Qt::OtherFocusReason);
      grid->setCurrentIndex(grid->model()->index(row, HeirsModel::kNameColumn));
      press(Qt::Key_F2);
      ASSERT_NE(QApplication::focusWidget(), grid);  // the cell editor
      press(Qt::Key_A, Qt::ControlModifier);
      type(q(name));
      press(Qt::Key_Tab, modifiers);
      EXPECT_EQ(QApplication::focusWidget(), run) << name;
      EXPECT_EQ(grid->model()->index(row, HeirsModel::kNameColumn).data().toString(), q(name));
    }
  });
}

// Shift+Tab walks the heirs grid back cell by cell, and Shift+Tab on its first cell (with or
// without an open cell editor) or Ctrl+Shift+Tab in any goes back to the deceased's box, as Tab
// leaves the grid forward. (Shift+Tab went round from the first cell to the new row's name cell and
// never left the grid.)
TEST_F(EntryWindow, ShiftTabLeavesTheHeirsGridForTheDeceased) {
  step(steps::kDetails);
  heir("ابن", "علي");
  show([&](Form12& w) {
    meet(w, false);
    auto* grid = child<QTableView>(w, "DBGrid1");
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");
    const auto shiftTab = [](Qt::KeyboardModifiers more = Qt::NoModifier) {
      test_support::pressMovingOn(Qt::Key_Backtab, Qt::ShiftModifier | more);
    };
    // From the run button back into the grid, and from its last cell back to the deceased.
    child<QPushButton>(w, "Command1")->setFocus(Qt::OtherFocusReason);
    shiftTab();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    grid->setCurrentIndex(grid->model()->index(1, HeirsModel::kNameColumn));
    int presses = 0;
    while (QApplication::focusWidget() == grid && presses < 10) {
      shiftTab();
      ++presses;
    }
    EXPECT_EQ(presses, 4);  // (1,0), (0,1), (0,0), out
    EXPECT_EQ(QApplication::focusWidget(), deceased);
    EXPECT_EQ(deceased->text(), QString());

    // Out of an open cell editor as well (Shift+Tab in the first cell, Ctrl+Shift+Tab in any),
    // keeping what the editor holds.
    const std::tuple<int, int, Qt::KeyboardModifiers, const char*> editors[] = {
        {0, HeirsModel::kNameColumn, Qt::ControlModifier, "سعيد"},
        {0, HeirsModel::kRelationColumn, Qt::NoModifier, "بنت"}};
    for (auto [row, column, modifiers, text] : editors) {
      SCOPED_TRACE(text);
      grid->setFocus(Qt::OtherFocusReason);
      grid->setCurrentIndex(grid->model()->index(row, column));
      press(Qt::Key_F2);
      ASSERT_NE(QApplication::focusWidget(), grid);  // the cell editor
      press(Qt::Key_A, Qt::ControlModifier);
      type(q(text));
      shiftTab(modifiers);
      EXPECT_EQ(QApplication::focusWidget(), deceased);
      EXPECT_EQ(grid->model()->index(row, column).data().toString(), q(text));
    }
    EXPECT_EQ(heirs(), (std::vector<std::pair<std::string, std::string>>{{"بنت", "سعيد"}}));
  });
}

TEST_F(EntryWindow, TheFirstLatinKeyOfEveryServedFieldBecomesArabic) {
  auto* keyboard = new platform::testing::RecordingKeyboard;
  std::unique_ptr<platform::Keyboard> previous =
      platform::Keyboard::install(std::unique_ptr<platform::Keyboard>(keyboard));
  step(steps::kDetails);
  show([&](Form12& w) {
    meet(w, false);
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");
    auto* grid = child<QTableView>(w, "DBGrid1");
    auto* list = child<QComboBox>(w, "DBList_relation");
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");

    // The deceased: "p" on an empty box is "ح", the next key (now Arabic) follows it.
    ASSERT_EQ(QApplication::focusWidget(), deceased);
    press(Qt::Key_P);
    EXPECT_EQ(deceased->text(), q("ح"));
    EXPECT_EQ(deceased->cursorPosition(), 1);
    EXPECT_EQ(keyboard->switches, 1);
    type(q("سن"));
    EXPECT_EQ(deceased->text(), q("حسن"));
    EXPECT_EQ(keyboard->switches, 1);
    press(Qt::Key_Return);  // on to the heirs
    ASSERT_EQ(QApplication::focusWidget(), grid);

    // A Latin key on an empty relation cell opens the relation list with that key as typed, and
    // switches nothing: the list's own first key maps it.
    press(Qt::Key_Escape);
    grid->setCurrentIndex(grid->model()->index(0, HeirsModel::kRelationColumn));
    grid->setFocus();
    press(Qt::Key_H);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), QStringLiteral("h"));
    EXPECT_EQ(keyboard->switches, 1);
    list->setEditText(QString());
    press(Qt::Key_H);  // the list's empty edit line maps its first key
    EXPECT_EQ(list->currentText(), q("ا"));
    EXPECT_EQ(keyboard->switches, 2);
    type(q("ب"));
    press(Qt::Key_Return);
    EXPECT_EQ(heirs(), (Heirs{{"اب", ""}}));

    // The name cell of the same row: "B" opens it with "لا", the caret after both letters.
    ASSERT_EQ(grid->currentIndex(), grid->model()->index(0, HeirsModel::kNameColumn));
    press(Qt::Key_B, Qt::ShiftModifier);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), q("لا"));
    EXPECT_EQ(editor->cursorPosition(), 2);
    EXPECT_EQ(keyboard->switches, 3);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->model()->index(0, HeirsModel::kNameColumn).data().toString(), q("لا"));

    // "EN": the preparer takes the key as typed and nothing switches.
    child<QRadioButton>(w, "Option2")->setChecked(true);
    preparer->setFocus();
    preparer->setEditText(QString());
    press(Qt::Key_P);
    EXPECT_EQ(preparer->currentText(), QStringLiteral("p"));
    EXPECT_EQ(keyboard->switches, 3);
  });
  platform::Keyboard::install(std::move(previous));
}

TEST_F(EntryWindow, ARelationCellRefusedFromItsEditorShowsItsMessageAfterTheEditorClosed) {
  // A real message box: it takes the focus from the cell editor that is still committing.
  std::unique_ptr<platform::Dialogs> scripted = platform::Dialogs::install(std::make_unique<platform::QtDialogs>());
  heir("ابن", "علي");
  step(steps::kDetails);
  QString shown;
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, HeirsModel::kRelationColumn));
    press(Qt::Key_F2);  // the cell's own editor
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    type(q("ن"));
    auto box = platform::testing::onNextModal([&](QWidget* modal) {
      if (auto* message = qobject_cast<QMessageBox*>(modal)) shown = message->text();
      EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
      // Sent to the box itself: the focus may still be on its way there.
      QTest::keyClick(modal, Qt::Key_Return);  // closes the message with its only button
    });
    press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->acted || box->timedOut; }, 6000));
    EXPECT_TRUE(box->acted);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return grid->model()->index(0, HeirsModel::kRelationColumn).data().toString() == q("ابن"); }));
    // What was typed comes back in the cell's editor for correcting; Esc leaves the cell as it was.
    // (The offscreen platform gives no window back its activation when a real message box goes.)
    w.activateWindow();
    QLineEdit* again = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (again = qobject_cast<QLineEdit*>(QApplication::focusWidget())); }));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), q("ن"));
    press(Qt::Key_Escape);
    EXPECT_EQ(grid->model()->index(0, HeirsModel::kRelationColumn).data().toString(), q("ابن"));
    EXPECT_TRUE(w.isVisible());
  });
  EXPECT_EQ(shown, q("علاقة غير صحيحة"));
  EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}}));
  platform::Dialogs::install(std::move(scripted));
}

// Another program holds the database while the user works: each action that writes shows the
// clear message, the window stays, what the user typed stays on screen, and once the lock is gone
// the same action goes through.
TEST_F(EntryWindow, AStoreAndANewCaseRefusedByALockedDatabaseKeepTheCaseOnScreen) {
  step(steps::kDetails);
  heir("ابن", "علي");
  heir("بنت", "هند");
  const QString locked = test_support::HeldLock::message(file_);
  script_->expectMessage(locked, BoxAnswer::Ok, BoxIcon::Critical);  // the store
  // The new case: the unsaved case may go, then the locked database refuses to empty it.
  script_->expectMessage(q(texts::kDiscardUnsavedForNewCase), BoxAnswer::Yes, BoxIcon::Question);
  script_->expectMessage(locked, BoxAnswer::Ok, BoxIcon::Critical);
  script_->expectMessage(tarnafal::test_support::numberedNotice("  تم خزن المسالة تحت رقم التسلسل    ", "1"));
  show([&](Form12& w) {
    meet(w);
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
    auto* grid = child<QTableView>(w, "DBGrid1");
    deceased->setText("زيد");
    preparer->setEditText("المعد");
    auto onScreen = [&] {
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(deceased->text(), "زيد");
      EXPECT_EQ(preparer->currentText(), "المعد");
      EXPECT_EQ(grid->model()->index(0, HeirsModel::kNameColumn).data().toString(), "علي");
      EXPECT_EQ(grid->model()->index(1, HeirsModel::kNameColumn).data().toString(), "هند");
    };
    {
      test_support::HeldLock lock(file_, "pw");
      click(child<QPushButton>(w, "Command_save"));
      EXPECT_EQ(script_->shown().size(), 1);
      onScreen();
      EXPECT_TRUE(number->text().isEmpty());  // no number of a case that was not stored
      click(child<QPushButton>(w, "Command_new"));
      EXPECT_EQ(script_->shown().size(), 3);
      onScreen();
    }
    EXPECT_EQ(count("SELECT count(*) FROM WARITH_GENERAL"), 0);
    click(child<QPushButton>(w, "Command_save"));
    EXPECT_EQ(number->text(), "1");
  });
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_GENERAL WHERE case_no = 1 AND deth_name = 'زيد'"), 2);
}

TEST_F(EntryWindow, AGridEditRefusedByALockedDatabaseStaysOnScreenAndIsWrittenLater) {
  step(steps::kDetails);
  heir("ابن", "علي");
  heir("بنت", "هند");
  const QString locked = test_support::HeldLock::message(file_);
  // Enter leaves the row: its write is refused once, with one message; the row stays in hand, and
  // the user on it. A click on another row leaves it again: the write is tried again and refused.
  script_->expectMessage(locked, BoxAnswer::Ok, BoxIcon::Critical);
  script_->expectMessage(locked, BoxAnswer::Ok, BoxIcon::Critical);
  script_->expectMessage(tarnafal::test_support::numberedNotice("  تم خزن المسالة تحت رقم التسلسل    ", "1"));
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    child<QLineEdit>(w, "Text_deth_name")->setText("زيد");
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText("المعد");
    {
      test_support::HeldLock lock(file_, "pw");
      clickCell(grid, 0, HeirsModel::kNameColumn);
      type(q("عمر"));
      press(Qt::Key_Return);
      EXPECT_EQ(script_->shown().size(), 1);
      EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, HeirsModel::kNameColumn));
      clickCell(grid, 1, HeirsModel::kNameColumn);
      EXPECT_EQ(script_->shown().size(), 2);
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(grid->model()->index(0, HeirsModel::kNameColumn).data().toString(), "عمر");
      EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}, {"بنت", "هند"}}));
    }
    // The row refused before is still the one in hand: the store writes it first.
    click(child<QPushButton>(w, "Command_save"));
  });
  EXPECT_EQ(heirs(), (Heirs{{"ابن", "عمر"}, {"بنت", "هند"}}));
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_GENERAL WHERE warith_name = 'عمر'"), 1);
}

// "مسألة جديدة" empties a case in hand that is not stored as it stands only after a question whose
// default keeps it: the deceased, the heirs and the preparer typed stay on "لا". A case stored as it
// stands goes without a question.
TEST_F(EntryWindow, ANewCaseAsksBeforeItEmptiesACaseThatIsNotStored) {
  step(steps::kDetails);
  const QString question = q(texts::kDiscardUnsavedForNewCase);
  script_->expectMessage(question, BoxAnswer::No, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  script_->expectMessage(question, BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  script_->expectMessage(tarnafal::test_support::numberedNotice("  تم خزن المسالة تحت رقم التسلسل    ", "1"));
  show([&](Form12& w) {
    meet(w);
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    auto* grid = child<QTableView>(w, "DBGrid1");
    auto* fresh = child<QPushButton>(w, "Command_new");
    const auto enterCase = [&](const char* name, const char* relation, const char* heirName) {
      ASSERT_EQ(QApplication::focusWidget(), deceased);
      type(q(name));
      press(Qt::Key_Return);
      type(q(relation));
      press(Qt::Key_Return);
      type(q(heirName));
      press(Qt::Key_Return);
      click(preparer->lineEdit());
      type(q("المعد"));
    };
    enterCase("زيد", "ابن", "علي");
    click(fresh);  // "لا": everything typed stays
    EXPECT_EQ(deceased->text(), q("زيد"));
    EXPECT_EQ(preparer->currentText(), q("المعد"));
    EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}}));
    EXPECT_EQ(grid->model()->index(0, HeirsModel::kNameColumn).data().toString(), q("علي"));
    click(fresh);  // "نعم"
    EXPECT_EQ(deceased->text(), QString());
    EXPECT_EQ(preparer->currentText(), QString());
    EXPECT_TRUE(heirs().empty());
    EXPECT_EQ(script_->shown().size(), 2);

    // Stored as it stands: the new case follows at once.
    enterCase("عمرو", "بنت", "هند");
    click(child<QPushButton>(w, "Command_save"));
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QStringLiteral("1"));
    click(fresh);
    EXPECT_EQ(deceased->text(), QString());
    EXPECT_TRUE(heirs().empty());
  });
  EXPECT_EQ(script_->shown().size(), 3);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_GENERAL WHERE case_no = 1 AND warith_name = 'هند'"), 1);
}

// A deceased typed for a case that has an heir row goes with the case in hand, which outlives the
// window: the end asks nothing and the edited name is there at the next opening. (Without an heir
// row, what asks and what does not is tried in both entry windows: entry/common/case_in_hand_test.)
TEST_F(EntryWindow, ANameEditedAfterTheLastHeirRowGoesWithTheCaseInHand) {
  step(steps::kDetails);
  heir("ابن", "علي");
  show([&](Form12& w) {
    meet(w);
    child<QLineEdit>(w, "Text_deth_name")->setText(q("عمرو"));
    child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->setEditText(q("المعد"));
    click(child<QPushButton>(w, "Command7"));
    EXPECT_TRUE(platform::ProgramEnd::isEnding());
  });
  platform::ProgramEnd::resetForTests();
  EXPECT_EQ(count("SELECT count(*) FROM WARITH WHERE deth_name = 'عمرو' AND DATA_ENTRY_NAME = 'المعد'"), 1);
  show([&](Form12& w) { EXPECT_EQ(child<QLineEdit>(w, "Text_deth_name")->text(), q("عمرو")); });
}

// A test problem the training left in the case table (numbered 87 in its bank) is no stored case:
// the window opens on a new, empty case with no number, rewrite and delete leave the user's stored
// case 87 alone, and the store gives the case typed a number of its own.
TEST_F(EntryWindow, TheTrainingsLeftOverProblemIsNeverTakenForAStoredCase) {
  seedSingleCase(db(), {.number = 87,
                        .deceased = "زيد",
                        .title = "زيد",
                        .heirs = {{"ابن", "علي"}},
                        .preparer = "المعد",
                        .addressee = "-"});
  for (auto [relation, name] : {std::pair{"زوجة", "هند"}, {"اب", "سعيد"}}) {
    db().exec(
        "INSERT INTO WARITH (warith_relation, warith_name, deth_name, case_no, case_level, no_check) "
        "VALUES (?, ?, 'المتوفى', 87, 2, 0)",
        {std::string(relation), std::string(name)});
  }
  step(steps::kDetails);
  script_->expectMessage(toQString(entry::kNothingToRewrite), BoxAnswer::Ok, platform::BoxIcon::Critical);
  script_->expectMessage(tarnafal::test_support::numberedNotice("  تم خزن المسالة تحت رقم التسلسل    ", "88"));
  show([&](Form12& w) {
    meet(w);
    auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");
    EXPECT_EQ(number->text(), QString());
    EXPECT_EQ(child<QLineEdit>(w, "Text_case_no")->text(), QString());
    EXPECT_EQ(deceased->text(), QString());
    EXPECT_EQ(child<QTableView>(w, "DBGrid1")->model()->rowCount(), 1);  // the new-row line alone
    EXPECT_TRUE(heirs().empty());

    ASSERT_EQ(QApplication::focusWidget(), deceased);
    type(q("عمرو"));
    press(Qt::Key_Return);
    type(q("بنت"));
    press(Qt::Key_Return);
    type(q("منى"));
    press(Qt::Key_Return);
    click(child<QComboBox>(w, "Text_DATA_ENTRY_NAME")->lineEdit());
    type(q("المعد"));
    click(child<QPushButton>(w, "Command_edit"));    // no stored case in hand: nothing rewritten, and why
    click(child<QPushButton>(w, "Command_delete"));  // nor deleted (an unexpected question would fail)
    EXPECT_EQ(count("SELECT count(*) FROM WARITH_GENERAL WHERE case_no = 87 AND deth_name = 'زيد'"), 1);
    click(child<QPushButton>(w, "Command_save"));
    EXPECT_EQ(number->text(), QStringLiteral("88"));
  });
  EXPECT_EQ(
      count("SELECT count(*) FROM WARITH_GENERAL WHERE case_no = 87 AND deth_name = 'زيد' AND warith_name = 'علي'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_GENERAL WHERE case_no = 87"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_GENERAL WHERE case_no = 88 AND warith_name = 'منى'"), 1);
}

// Leaving a heir row by any key or click writes it, exactly as Enter does: the next heir goes on a
// fresh row and no name typed before is lost.
TEST_F(EntryWindow, LeavingAHeirRowByAnyKeyOrClickWritesIt) {
  step(steps::kDetails);
  heir("ابن", "خالد");
  struct Case {
    const char* relation;
    const char* name;
    Qt::Key leaveBy;  // Qt::Key_unknown: a click on the first row
  };
  const Case cases[] = {
      {"بنت", "زينب", Qt::Key_Down},  {"اخ", "سالم", Qt::Key_Up},      {"اخت", "منى", Qt::Key_PageDown},
      {"زوجة", "فاطمة", Qt::Key_Tab}, {"ام", "سعاد", Qt::Key_unknown},
  };
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const int fresh = grid->model()->rowCount() - 1;
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(fresh, HeirsModel::kRelationColumn));
      type(q(c.relation));  // the relation list, opened by the first letter
      press(Qt::Key_Return);
      ASSERT_EQ(grid->currentIndex(), grid->model()->index(fresh, HeirsModel::kNameColumn));
      type(q(c.name));  // the name cell's editor
      if (c.leaveBy == Qt::Key_unknown) {
        clickCell(grid, 0, HeirsModel::kNameColumn);
      } else {
        press(c.leaveBy);
      }
      EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents();
        return count("SELECT count(*) FROM WARITH WHERE warith_name = ?", {std::string(c.name)}) == 1;
      }));
      EXPECT_EQ(grid->model()->rowCount(), fresh + 2);  // a fresh row waits under the one written
    }
  });
  EXPECT_EQ(
      heirs(),
      (Heirs{{"ابن", "خالد"}, {"بنت", "زينب"}, {"اخ", "سالم"}, {"اخت", "منى"}, {"زوجة", "فاطمة"}, {"ام", "سعاد"}}));
}

// The relation list stands for the relation cell's editor: Tab, or Shift+Tab, from a relation typed
// into it enters the relation as Enter does and goes on from the relation cell within the grid, the
// list closed; a relation the rules refuse is told once and stays typed in the open list, which has
// the keyboard. (Tab went on to the window's next control, the language option, and left the list
// open over the grid with the relation not entered.)
TEST_F(EntryWindow, TabFromTheRelationListEntersTheRelationAndGoesOnWithinTheGrid) {
  step(steps::kDetails);
  heir("ابن", "خالد");
  struct Case {
    const char* relation;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int row;    // the row typed on
    int toRow;  // where the cursor goes
    int toColumn;
  };
  const Case cases[] = {
      // On to the new row's name cell, whose name is typed next.
      {"بنت", Qt::Key_Tab, Qt::NoModifier, 1, 1, HeirsModel::kNameColumn},
      // Back from the relation cell to the row above's name cell.
      {"اخ", Qt::Key_Backtab, Qt::ShiftModifier, 2, 1, HeirsModel::kNameColumn},
  };
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    auto* list = child<QComboBox>(w, "DBList_relation");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.relation);
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(c.row, HeirsModel::kRelationColumn));
      type(q(c.relation));  // the relation list, opened by the first letter
      ASSERT_TRUE(list->isVisible());
      test_support::pressMovingOn(c.key, c.modifiers);
      EXPECT_FALSE(list->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), grid);
      EXPECT_EQ(grid->currentIndex(), grid->model()->index(c.toRow, c.toColumn));
      EXPECT_EQ(grid->model()->index(c.row, HeirsModel::kRelationColumn).data().toString(), q(c.relation));
      if (c.key == Qt::Key_Tab) {
        type(q("هند"));  // the name cell's editor
        test_support::pressMovingOn(Qt::Key_Return);
      }
    }
    // A relation the rules refuse: told once, and the list keeps it, with the keyboard.
    const int fresh = grid->model()->rowCount() - 1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(fresh, HeirsModel::kRelationColumn));
    type(q("ابنن"));
    script_->expectMessage(texts::kUnknownRelationList, BoxAnswer::Ok, BoxIcon::Critical);
    test_support::pressMovingOn(Qt::Key_Tab);
    test_support::expectEveryBoxShown(*script_);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), q("ابنن"));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(fresh, HeirsModel::kRelationColumn));
    test_support::press(Qt::Key_Escape);
  });
  EXPECT_EQ(heirs(), (Heirs{{"ابن", "خالد"}, {"بنت", "هند"}, {"اخ", ""}}));
}

// A name typed on the new row itself (its relation to follow) is written when the row is left by
// Down or Up, although no row lies under it: the next name goes on a row of its own.
TEST_F(EntryWindow, ANameTypedOnTheNewRowIsWrittenWhenTheRowIsLeft) {
  step(steps::kDetails);
  heir("ابن", "خالد");
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    for (auto [name, leaveBy] : {std::pair{"زينب", Qt::Key_Down}, {"سالم", Qt::Key_Up}}) {
      SCOPED_TRACE(name);
      const int fresh = grid->model()->rowCount() - 1;
      clickCell(grid, fresh, HeirsModel::kNameColumn);
      type(q(name));
      press(leaveBy);
      EXPECT_EQ(count("SELECT count(*) FROM WARITH WHERE warith_name = ?", {std::string(name)}), 1);
      EXPECT_EQ(grid->model()->rowCount(), fresh + 2);
    }
  });
  EXPECT_EQ(heirs(), (Heirs{{"ابن", "خالد"}, {"", "زينب"}, {"", "سالم"}}));
}

// Every step of the window keeps the fixed size, and every control its place, whatever the data:
// the same step over empty tables and over the largest case, lists and archive it may hold.
TEST_F(EntryWindow, EveryStepKeepsItsSizeAndItsControlsTheirPlacesWhateverTheData) {
  struct Opened {
    test_support::WindowPlaces places;
    int deceasedCursor = -1;  // a line box shows the text around its cursor
  };
  const auto open = [&](const char* name) {
    step(name);
    Opened opened;
    show([&](Form12& w) {
      meet(w, false);
      opened.places = test_support::placesOf(&w);
      opened.deceasedCursor = child<QLineEdit>(w, "Text_deth_name")->cursorPosition();
    });
    return opened;
  };
  const char* stepNames[] = {steps::kDetails, steps::kModelCase, steps::kEstate};
  std::map<std::string, test_support::WindowPlaces> empty;
  for (const char* name : stepNames) empty[name] = open(name).places;

  // The largest data: 200 heirs, the most the solver takes, with long names; a long deceased,
  // preparer and addressee; 300 stored cases; long pick lists and catalogue titles.
  test_support::fillPickLists(db(), 60);
  for (int i = 0; i < 200; ++i) heir("ابن", test_support::longName(i));
  db().exec("UPDATE WARITH SET deth_name = ?, DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?, case_no = 77",
            {test_support::longName(1000), "المعد " + test_support::longName(1), "محكمة " + test_support::longName(2)});
  for (int c = 1; c <= 300; ++c) {
    seedSingleCase(db(), {.number = c * 1000,
                          .deceased = test_support::longName(c),
                          .title = test_support::longName(c),
                          .heirs = {{"ابن", "علي"}}});
    db().exec("INSERT INTO STORDE_STANDERD (storde_case_no, storde_case_name) VALUES (?, ?)",
              {static_cast<std::int64_t>(c + 5000), test_support::longName(c)});
  }
  for (const char* name : stepNames) {
    const Opened full = open(name);
    test_support::expectSamePlaces(empty[name], full.places, name);
    // A long deceased name shows its start, not its tail.
    if (std::string(name) == steps::kDetails) {
      EXPECT_EQ(full.deceasedCursor, 0);
    }
  }
}

// Closed from its title bar, a step's window stays open with what is typed: the same step would
// only come back at once. Each step of the window, the estate step among them.
TEST_F(EntryWindow, TheTitleBarsCloseKeepsTheStepOpenWithWhatIsTyped) {
  const char* stepNames[] = {steps::kDetails, steps::kModelCase, steps::kEstate};
  for (const char* name : stepNames) {
    step(name);
    bool stayed = false;
    QString kept;
    show([&](Form12& w) {
      meet(w, false);
      auto* box = child<QLineEdit>(w, std::string(name) == steps::kEstate    ? "Text_tariqa_ammount"
                                      : std::string(name) == steps::kDetails ? "Text_deth_name"
                                                                             : "Text1");
      box->setText(q("زيد"));
      EXPECT_FALSE(w.close()) << name;
      stayed = w.isVisible();
      kept = box->text();
    });
    EXPECT_TRUE(stayed) << name;
    EXPECT_EQ(kept, q("زيد")) << name;
  }
}

// Enter walks the heirs grid in reading order: a row's relation, its heir's name, then the next
// row's relation; on a row not begun it hands on to the preparer.
TEST_F(EntryWindow, EnterWalksTheHeirsInReadingOrder) {
  step(steps::kDetails);
  heir("ابن", "علي");
  heir("بنت", "هند");
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    const auto at = [&](int row, int column) { return grid->model()->index(row, column); };
    clickCell(grid, 0, HeirsModel::kRelationColumn);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    const QModelIndex walk[] = {at(0, HeirsModel::kNameColumn), at(1, HeirsModel::kRelationColumn),
                                at(1, HeirsModel::kNameColumn), at(2, HeirsModel::kRelationColumn)};
    for (const QModelIndex& next : walk) {
      press(Qt::Key_Return);
      EXPECT_EQ(grid->currentIndex(), next) << next.row() << "," << next.column();
    }
    // A name typed into its cell: one Enter writes it and goes on to the next row's relation.
    type(q("ا"));  // the relation list opens with the letter
    press(Qt::Key_Escape);
    clickCell(grid, 1, HeirsModel::kNameColumn);
    type(q("هندة"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), at(2, HeirsModel::kRelationColumn));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    press(Qt::Key_Return);  // the row not begun: on to the preparer
    EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>(w, "Text_DATA_ENTRY_NAME"));
  });
  EXPECT_EQ(heirs(), (Heirs{{"ابن", "علي"}, {"بنت", "هندة"}}));
}

// ---- Names held to their limits ------------------------------------------------------------------

namespace {
// What a user pastes by mistake: a whole page of letters with no blank in it.
const QString kPastedPage(100000, QChar(0x0645));
QString cutMessage(int limit) { return QString::fromUtf8(texts::kNameCut).arg(limit); }
}  // namespace

// A paste longer than a name box keeps what the box held and the start of the paste, up to the
// box's limit, and says so; a key typed at the limit is left out without a word. The name reaches
// its pick list as it was kept.
TEST_F(EntryWindow, APasteLongerThanANameBoxIsCutToTheLimitWithAMessage) {
  step(steps::kDetails);
  heir("ابن", "علي");
  struct Box {
    const char* name;
    int limit;
    const char* list;  // the pick list the name joins when the box is left, or none
  };
  const Box boxes[] = {{"Text_deth_name", limits::kPersonName, nullptr},
                       {"Text_DATA_ENTRY_NAME", limits::kPreparer, "DATA_ENTRY_NAME"},
                       {"Text_ADRESS_ENTRY_NAME", limits::kAddressee, "ADRESS_ENTRY_NAME"}};
  show([&](Form12& w) {
    meet(w);
    click(child<QPushButton>(w, "Command4"));  // the addressee's frame shows
    for (const Box& b : boxes) {
      SCOPED_TRACE(b.name);
      auto* widget = child<QWidget>(w, b.name);
      auto* combo = qobject_cast<QComboBox*>(widget);
      QLineEdit* box = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(widget);
      ASSERT_NE(box, nullptr);
      widget->setFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
      QCoreApplication::processEvents();  // the box selects its text when it takes the focus
      type(q("سعد "));
      script_->expectMessage(cutMessage(b.limit), BoxAnswer::Ok, BoxIcon::Exclamation);
      paste(kPastedPage);
      QTRY_VERIFY(script_->problems().isEmpty());
      const QString kept = q("سعد ") + kPastedPage.left(b.limit - 4);
      EXPECT_EQ(box->text(), kept);
      type(q("ب"));  // no room: left out, no message
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(box->text(), kept);
      EXPECT_EQ(script_->shown().size(), static_cast<qsizetype>(&b - boxes) + 1);
      press(Qt::Key_Tab);
      if (b.list) {
        EXPECT_EQ(
            count(std::string("SELECT count(*) FROM ") + b.list + " WHERE " + b.list + " = ?", {kept.toStdString()}),
            1);
      }
    }
  });
}

// A name pasted into a cell of the heirs grid is cut in the cell's editor, with the message, and
// the row is written with the name as it was kept.
TEST_F(EntryWindow, AHeirNamePastedIntoItsCellIsCutToTheLimitWithAMessage) {
  step(steps::kDetails);
  heir("ابن", "علي");
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    clickCell(grid, 1, HeirsModel::kNameColumn);  // the new-row line
    type(q("سعد "));                              // the first letter opens the cell's editor
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    script_->expectMessage(cutMessage(limits::kPersonName), BoxAnswer::Ok, BoxIcon::Exclamation);
    paste(kPastedPage);
    QTRY_VERIFY(script_->problems().isEmpty());
    press(Qt::Key_Up);  // the row is left and written
  });
  EXPECT_EQ(heirs(),
            (Heirs{{"ابن", "علي"}, {"", (q("سعد ") + kPastedPage.left(limits::kPersonName - 4)).toStdString()}}));
}

// A case stored before the limits, with names longer than they allow, comes back whole; such a name
// may be shortened but never lengthened, and nothing is said while the user works on it.
TEST_F(EntryWindow, ANameStoredLongerThanTheLimitLoadsWholeAndIsNeverLengthened) {
  step(steps::kDetails);
  const QString stored(limits::kPersonName + 50, QChar(0x0639));
  heir("ابن", stored.toStdString());
  db().exec("UPDATE WARITH SET deth_name = ?", {stored.toStdString()});
  show([&](Form12& w) {
    meet(w);
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");
    auto* grid = child<QTableView>(w, "DBGrid1");
    EXPECT_EQ(deceased->text(), stored);
    EXPECT_EQ(grid->model()->index(0, HeirsModel::kNameColumn).data().toString(), stored);
    deceased->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return deceased->hasFocus(); }));
    QCoreApplication::processEvents();  // the box selects its text when it takes the focus
    press(Qt::Key_End);
    type(q("ب"));
    EXPECT_EQ(deceased->text(), stored);
    press(Qt::Key_Backspace);
    EXPECT_EQ(deceased->text(), stored.left(stored.size() - 1));
    type(q("ب"));  // still longer than the limit: it never grows
    EXPECT_EQ(deceased->text(), stored.left(stored.size() - 1));
  });
  EXPECT_EQ(heirs(), (Heirs{{"ابن", stored.toStdString()}}));
  EXPECT_TRUE(script_->shown().isEmpty());
}

// The clerk's paste and the reviewer's bytes, from the boxes to the tables: a heir's name pasted with
// a line break and a tab, a deceased and a preparer pasted with a NUL and invisible direction
// controls are written as one line of what shows, and the run hands the deceased on so.
TEST_F(EntryWindow, NamesPastedWithBreaksAndInvisibleControlsAreStoredOnOneLine) {
  step(steps::kDetails);
  heir("بنت", "هند");
  EXPECT_TRUE(show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    clickCell(grid, 0, HeirsModel::kNameColumn);
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    paste(q("سعيد\nخالد\tعمر"));
    press(Qt::Key_Return);
    auto* deceased = child<QLineEdit>(w, "Text_deth_name");
    deceased->setFocus();
    paste(QChar(0) + q("\u202Eعمر\u202C بن\u200F زيد\r\n"));
    auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
    preparer->setFocus();
    paste(q("\u2067كاتب العدل\u2069\t"));
    click(child<QPushButton>(w, "Command1"));
  }));
  EXPECT_EQ(heirs(), (Heirs{{"بنت", "سعيد خالد عمر"}}));
  EXPECT_EQ(data::asText(db().scalar("SELECT deth_name FROM WARITH")), "عمر بن زيد");
  EXPECT_EQ(mail.Text_deth_name, "عمر بن زيد");
  EXPECT_EQ(data::asText(db().scalar("SELECT DATA_ENTRY_NAME FROM WARITH")), "كاتب العدل");
  EXPECT_EQ(data::asText(db().scalar("SELECT DATA_ENTRY_NAME FROM DATA_ENTRY_NAME_REPORT")), "كاتب العدل");
}

// Names stored before the rule for names, with a line break, a tab and a direction override, show
// on one line in the heirs grid and the stored-case list; a cell opened and left as it was keeps the
// name as it is stored, and one the user edits is written clean.
TEST_F(EntryWindow, NamesStoredWithBreaksShowOnOneLineAndKeepTheirBytesUntilEdited) {
  step(steps::kDetails);
  const std::string son = "سعيد\nخالد", daughter = "\u202Eهند\tعلي";
  heir("ابن", son);
  heir("بنت", daughter);
  seedSingleCase(db(), {.number = 7, .deceased = "عمر\r\nبن زيد", .heirs = {{"ابن", son}}});
  show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid1");
    const auto shown = [&](int row) { return grid->model()->index(row, HeirsModel::kNameColumn).data().toString(); };
    EXPECT_EQ(shown(0), q("سعيد خالد"));
    EXPECT_EQ(shown(1), q("هند علي"));
    auto* stored = child<QTableView>(w, "DBGrid_put");
    ASSERT_EQ(stored->model()->rowCount(), 1);
    EXPECT_EQ(stored->model()->index(0, 0).data().toString(), q("عمر بن زيد"));
    // Opened and left with Enter: nothing to write.
    clickCell(grid, 0, HeirsModel::kNameColumn);
    press(Qt::Key_F2);
    press(Qt::Key_Return);
    // Edited: the whole name is written clean.
    clickCell(grid, 1, HeirsModel::kNameColumn);
    press(Qt::Key_F2);
    press(Qt::Key_End);
    type(q(" بنت عمر"));
    press(Qt::Key_Return);
    press(Qt::Key_Up);
  });
  EXPECT_EQ(heirs(), (Heirs{{"ابن", son}, {"بنت", "هند علي بنت عمر"}}));
}

// The estate step's currency box and the cells of its currency grid take a currency by the same
// rule: cleaned, within its limit, a cut paste told.
TEST_F(EntryWindow, TheCurrencyBoxAndCellsKeepACurrencyCleanAndWithinItsLimit) {
  step(steps::kEstate);
  const QString message = cutMessage(limits::kCurrency);
  EXPECT_TRUE(show([&](Form12& w) {
    meet(w);
    auto* grid = child<QTableView>(w, "DBGrid2");
    click(child<QPushButton>(w, "Command3"));
    ASSERT_TRUE(grid->isVisible());
    clickCell(grid, grid->model()->rowCount() - 1, 0);  // the line for a new currency
    type(q("د"));
    paste(q("ينار\n\u200Fاردني"));
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }));
    EXPECT_EQ(count("SELECT count(*) FROM currency_name WHERE currency_name = ?", {std::string("دينار اردني")}), 1);
    press(Qt::Key_Escape);
    child<QLineEdit>(w, "Text_tariqa_ammount")->setText("900");
    auto* currency = child<QComboBox>(w, "Text_tariqa_currency");
    currency->setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    script_->expectMessage(message, BoxAnswer::Ok, BoxIcon::Exclamation);
    paste(q("\tريال\u2066 ") + kPastedPage);
    QTRY_VERIFY(script_->problems().isEmpty());
    click(child<QPushButton>(w, "Command_tariqa"));
  }));
  EXPECT_EQ(mail.Text_tariqa_currency, (q("ريال ") + kPastedPage.left(limits::kCurrency - 5)).toStdString());
}

// A window that cannot load its database (a damaged record, a damaged page, a field a table lacks)
// does not open: it is taken apart in order and the database's error goes on to the run, which
// shows it. Every control it made is gone, the details step's panel too when the step could not be
// built, and nothing of it answers an event while its controls go: under the sanitizers the details
// step's event filter, still installed, read the heirs grid as the grid was being deleted and
// stopped the program.
TEST_F(EntryWindow, AWindowThatCannotLoadItsDatabaseIsTakenApartAndPassesTheErrorOn) {
  // Zeroes the page that holds the root of `object` (a table or an index) in the database file.
  const auto zeroRootPage = [this](const char* object) {
    const std::int64_t page =
        db().whole(db().scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {std::string(object)}), "rootpage");
    const std::int64_t size = db().whole(db().scalar("PRAGMA page_size"), "page_size");
    db_.reset();
    {
      std::fstream file(file_, std::ios::in | std::ios::out | std::ios::binary);
      file.seekp((page - 1) * size);
      const std::string zeros(static_cast<std::size_t>(size), '\0');
      file.write(zeros.data(), size);
    }
    db_.emplace(data::Database::open(file_, "pw"));
  };
  struct Damage {
    const char* what;
    std::function<void()> make;
    const char* said;                     // in the message of the damaged database's error, beside the file's name
    std::vector<const char*> entrySteps;  // the steps whose window reads it as it loads
  };
  // The step "جديدة مفردة" opens the window on, and the details step with a case in hand.
  const std::vector<const char*> bothSteps = {steps::kSource, steps::kDetails};
  // Read early, in the middle and last of the window's loading. A field its table lacks is read by
  // name from a row of the whole table, or named in a statement.
  const Damage damages[] = {
      {"the stored-case list without its deceased's field",
       [this] { test_support::withoutColumn(db(), "WARITH_GENERAL_LIST", "deth_name"); },
       "لا يوجد في الجدول WARITH_GENERAL_LIST الحقل deth_name", bothSteps},
      {"the case in hand without its title's field",
       [this] { test_support::withoutColumn(db(), "WARITH", "case_name"); },
       "لا يوجد في الجدول WARITH الحقل case_name",
       {steps::kDetails}},
      // Read as the details step builds its heirs grid, before its panel has a place in the window.
      {"an heir of the case in hand whose place is past the stored numbers",
       [this] {
         db().exec("INSERT INTO WARITH (ar, warith_relation, warith_name) VALUES (?, 'بنت', 'هند')",
                   {std::int64_t{data::kLargestStoredWhole + 5}});
       },
       "سجل تالف", bothSteps},
      {"the currency list's index zeroed", [&] { zeroRootPage("sqlite_autoindex_currency_name_1"); }, "تالف",
       bothSteps},
      {"the preparer list's index zeroed", [&] { zeroRootPage("sqlite_autoindex_DATA_ENTRY_NAME_1"); }, "تالف",
       bothSteps},
  };
  for (const Damage& damage : damages) {
    db_.reset();
    db_.emplace(tarnafal::test_support::freshCaseDatabase(file_));
    damage.make();
    for (const char* entryStep : damage.entrySteps) {
      SCOPED_TRACE(std::string(damage.what) + ", " + entryStep);
      step(entryStep);
      heir("ابن", "علي");
      const qsizetype widgets = QApplication::allWidgets().size();
      try {
        Form12 window(db(), mail, nullptr, fs::temp_directory_path());
        ADD_FAILURE() << "the window loaded";
      } catch (const data::DatabaseError& e) {
        EXPECT_EQ(e.kind(), data::DatabaseError::Kind::NotOurDatabase);
        EXPECT_NE(e.userMessage().find(damage.said), std::string::npos) << e.userMessage();
        EXPECT_NE(e.userMessage().find(file_.filename().string()), std::string::npos) << e.userMessage();
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
      EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    }
  }
}
