#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "data/program_files.hpp"
#include "entry/single/archive.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/single/relation_rules.hpp"
#include "platform/testing/modal.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using namespace tarnafal::entry;
using platform::testing::ScriptedDialogs;
namespace fs = std::filesystem;

namespace {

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

  void step(const char* name) {
    db().exec("DELETE FROM CASE_TYPE");
    db().exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(name)});
  }
  void heir(const std::string& relation, const std::string& name) {
    db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES (?, ?)", {relation, name});
  }
  // Shows the window for the step in CASE_TYPE, lets `act` work on it, returns whether it answered.
  bool show(const std::function<void(Form12&)>& act = {}) {
    Form12 window(db(), mail, nullptr, fs::temp_directory_path());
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

  fs::path file_;
  std::optional<data::Database> db_;
  ScriptedDialogs* script_ = nullptr;
  Mailboxes mail;
  Form12* form_ = nullptr;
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
      {steps::kSource, "RLAS_TABLE", "جديدة", &Mailboxes::Text_RLAS, "ج", "جديدة"},
      {steps::kSource, "RLAS_TABLE", "مخزونة نموذجية", &Mailboxes::Text_RLAS, "خ", "مخزونة"},
      {steps::kKind, "TYPS_TABLE", "مفردة", &Mailboxes::Text_TYPS, "م", nullptr},
      {steps::kKind, "TYPS_TABLE", "مناسخة", &Mailboxes::Text_TYPS, "ن", nullptr},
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
  EXPECT_EQ(mail.Text_TYPS, "ن");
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
  EXPECT_EQ(mail.Text_TYPS, "م");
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
  EXPECT_EQ(nextCaseNumber(db()), 1);
  for (long long n : {1, 2, 5}) {
    db().exec("INSERT INTO WARITH_GENERAL (case_no, deth_name, warith_relation, warith_name, ar) VALUES (?, 'x', 'ابن', 'y', 1)",
              {static_cast<std::int64_t>(n)});
  }
  EXPECT_EQ(nextCaseNumber(db()), 6);

  // Heirs come back in the order they were stored.
  for (auto [ar, name] : std::vector<std::pair<int, const char*>>{{7, "b"}, {3, "a"}, {9, "c"}}) {
    db().exec("INSERT INTO WARITH_GENERAL (case_no, deth_name, case_name, warith_relation, warith_name, ar, DATA_ENTRY_NAME, "
              "ADRESS_ENTRY_NAME) VALUES (8, ?, 't', 'ابن', ?, ?, ?, '-')",
              {std::string("عبد الله ابن 'ابي' بكر"), std::string(name), std::int64_t(ar), std::string("م'عد")});
  }
  heir("اب", "kept");
  EXPECT_FALSE(recallCase(db(), 77).has_value());  // no such case: the case in hand stays
  EXPECT_EQ(data::asText(db().scalar("SELECT warith_name FROM WARITH")), "kept");
  auto header = recallCase(db(), 8);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->deceased, "عبد الله ابن 'ابي' بكر");
  EXPECT_EQ(header->preparer, "م'عد");
  std::vector<std::string> names;
  for (const auto& row : db().query("SELECT warith_name FROM WARITH ORDER BY ar")) names.push_back(data::asText(row.at(0)));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(data::asText(db().scalar("SELECT deth_name FROM WARITH")), "عبد الله ابن 'ابي' بكر");
  EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = ?", {std::string("م'عد")})), 1);

  // The list narrowed by the digits a number begins with.
  db().exec("INSERT INTO WARITH_GENERAL (case_no, deth_name) VALUES (10, 'z')");
  std::vector<long long> numbers;
  for (const auto& line : storedCaseList(db(), ListFilter::NumberPrefix, "1")) numbers.push_back(line.number);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<long long>{1, 10}));
  EXPECT_EQ(storedCaseList(db(), ListFilter::NamePrefix, "عبد").size(), 1u);
}

TEST_F(EntryWindow, StoringTwiceIsRefusedAndAQuotedNameSurvives) {
  step(steps::kDetails);
  heir("ابن", "O'Neil");
  script_->expectMessage("  تم خزن المسالة تحت رقم التسلسل    1");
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
  db().exec("INSERT INTO WARITH_GENERAL (case_no, deth_name, warith_relation, warith_name, ar, DATA_ENTRY_NAME) "
            "VALUES (4, 'زيد', 'ابن', 'علي', 1, 'م')");
  step(steps::kDetails);
  script_->expectMessage(" هل ترغب بحذف المسألة ؟", platform::BoxAnswer::Yes, platform::BoxIcon::None,
                         platform::BoxButtons::YesNo);
  script_->expectMessage("  تم حذف المسالة  رقم     4");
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
    leave();  // no case 99: case 4 stays in hand
    EXPECT_EQ(number->text(), "4");
    EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM WARITH")), 1);
    child<QPushButton>(w, "Command_delete")->click();
  });
  EXPECT_TRUE(db().query("SELECT * FROM WARITH_GENERAL").empty());
  EXPECT_TRUE(db().query("SELECT * FROM WARITH").empty());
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
  EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM currency_name WHERE currency_name = ?", {std::string("ليرة'ق")})), 1);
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
