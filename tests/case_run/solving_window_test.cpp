// The solving window when the database fails under its run: the run ends with the clear message,
// the program does not.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <optional>

#include "case_run/solving_window.hpp"
#include "data/program_files.hpp"
#include "entry/common/entry_widgets.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "platform/testing/modal.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "support/held_lock.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
namespace fs = std::filesystem;

namespace {

class SolvingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_solving_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    test_support::freshProgramFolder(dir_);
    db_.emplace(data::openCaseDatabase(dir_));
    script_ = new platform::testing::ScriptedDialogs;
    platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(script_));
  }
  void TearDown() override {
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    platform::Dialogs::install(nullptr);
    db_.reset();
    fs::remove_all(dir_);
  }

  // Runs `act` on the details step of the run once it shows; the source and kind steps before it
  // confirm themselves from the menu's choice.
  void onDetailsStep(std::function<void(QDialog&)> act) {
    platform::testing::onNextModal(
        [this, act](QWidget* modal) {
          // The step a window shows is the one the solving window wrote before opening it.
          if (data::asText(db_->scalar("SELECT case_type FROM CASE_TYPE")) != steps::kDetails) {
            onDetailsStep(act);
            return;
          }
          act(*qobject_cast<QDialog*>(modal));
        },
        30000);
  }

  fs::path dir_;
  std::optional<data::Database> db_;
  platform::testing::ScriptedDialogs* script_ = nullptr;
};

}  // namespace

TEST_F(SolvingWindow, ALockedDatabaseDuringTheSolveEndsTheRunWithTheMessage) {
  data::Database& db = *db_;
  const fs::path file = db.path();
  db.exec("DELETE FROM RLAS_TABLE");
  db.exec("INSERT INTO RLAS_TABLE (RLAS_TABLE) VALUES (?)", {std::string(menu_choices::kSourceNew)});
  db.exec("DELETE FROM TYPS_TABLE");
  db.exec("INSERT INTO TYPS_TABLE (TYPS_TABLE) VALUES (?)", {std::string(menu_choices::kKindSingle)});
  db.exec("DELETE FROM WARITH");
  script_->expectMessage(test_support::HeldLock::message(file), platform::BoxAnswer::Ok, platform::BoxIcon::Critical);

  std::optional<test_support::HeldLock> lock;
  bool detailsShown = false;
  onDetailsStep([&](QDialog& details) {
    detailsShown = true;
    db.exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('زوجة', 'هند'), ('ابن', 'علي')");
    details.findChild<QLineEdit*>("Text_deth_name")->setText("زيد");
    details.findChild<QComboBox*>("Text_DATA_ENTRY_NAME")->setEditText("المعد");
    // Another program takes the database the moment the step has handed the case over, before
    // the solve writes its report.
    QObject::connect(&details, &QDialog::accepted, [&] { lock.emplace(file, data::caseDatabasePassword(dir_)); });
    auto* run = details.findChild<QPushButton*>("Command1");
    run->click();
  });

  // No results window: a run that went past the failure would end without the message.
  auto* solving = new case_run::Form13(db, dir_, {});
  solving->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<case_run::Form13> alive(solving);
  QSignalSpy finished(solving, &case_run::Form13::runFinished);
  solving->start();
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_TRUE(detailsShown);
  EXPECT_TRUE(lock.has_value());
  EXPECT_EQ(script_->shown().size(), 1);
  EXPECT_FALSE(platform::ProgramEnd::isEnding());
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return alive.isNull() || !alive->isVisible(); }));  // the run is over and its window closed
  if (alive) {
    EXPECT_FALSE(alive->running());
  }

  // The program goes on: with the lock gone its connection writes again, no transaction of the
  // failed run left open behind it.
  lock.reset();
  EXPECT_NO_THROW(db.exec("DELETE FROM CASE_TYPE"));
  data::Database other = data::Database::open(file, data::caseDatabasePassword(dir_));
  EXPECT_NO_THROW(other.exec("DELETE FROM CASE_TYPE"));
}

// The successive-deaths entry of the solving window: closed without a run it shows again; the
// run hands the case over through this window's mailboxes; an end of the program stops the showing.
TEST_F(SolvingWindow, TheSuccessiveEntryShowsAgainUntilItsRunAndStopsWhenTheProgramEnds) {
  // عمر leaves his son خالد, who dies leaving his son علي; the case was stored as number 4.
  const char* lines[][4] = {
      {"", "", "عمر", "1"}, {"ابن", "خالد", "", "1"}, {"", "", "خالد", "2"}, {"ابن", "علي", "", "2"}};
  for (const auto& line : lines) {
    db_->exec(
        "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, deth_name, arrange, case_no, DATA_ENTRY_NAME) "
        "VALUES (?, ?, ?, ?, 4, 'المعد')",
        {std::string(line[0]), std::string(line[1]), std::string(line[2]), std::string(line[3])});
  }
  case_run::Form13 solving(*db_, dir_, nullptr);
  int shown = 0;
  std::function<void(QWidget*)> act = [&](QWidget* modal) {
    ++shown;
    EXPECT_EQ(modal->objectName(), QStringLiteral("Form6"));
    if (shown == 1) {
      EXPECT_FALSE(modal->close());            // the title bar's close leaves it open
      static_cast<QDialog*>(modal)->reject();  // closed without a run
      platform::testing::onNextModal(act);
    } else {
      modal->findChild<QPushButton*>("Command1")->click();
    }
  };
  platform::testing::onNextModal(act);
  solving.showSuccessiveEntry();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(solving.mailboxes().Text_case_no, "4");
  EXPECT_EQ(static_cast<long long>(data::asNumber(db_->scalar("SELECT count(*) FROM DETH"))), 2);

  // The program ended from the entry window: no new showing.
  shown = 0;
  platform::testing::onNextModal([&](QWidget* modal) {
    ++shown;
    modal->findChild<QPushButton*>("Command2")->click();
  });
  solving.showSuccessiveEntry();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(platform::ProgramEnd::isEnding());
  platform::ProgramEnd::resetForTests();
}

// "البدء بمسألة جديدة" from the results of a stored case changed since it was stored names what goes:
// the change, the stored case staying as stored; a case stored nowhere is called unstored. "لا"
// keeps the case in hand.
TEST_F(SolvingWindow, ANewCaseFromTheResultsNamesWhatOfAStoredCaseGoes) {
  test_support::seedSingleCase(*db_, {.number = 7, .deceased = "زيد", .heirs = {{"ابن", "علي"}}, .preparer = "المعد"});
  test_support::seedSuccessiveCase(
      *db_, {.number = 8, .title = "عمر", .deaths = {{"عمر", {{"ابن", "خالد"}}}}, .preparer = "المعد"});
  // The single case in hand is case 7 with a second son; the successive one case 8 with another son.
  db_->exec(
      "INSERT INTO WARITH (case_no, deth_name, case_name, warith_relation, warith_name, ar, DATA_ENTRY_NAME) "
      "VALUES (7, 'زيد', 'زيد', 'ابن', 'علي', 1, 'المعد'), (7, 'زيد', 'زيد', 'ابن', 'حسن', 2, 'المعد')");
  db_->exec(
      "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, deth_name, arrange, case_no, DATA_ENTRY_NAME) "
      "VALUES ('', '', 'عمر', 1, 8, 'المعد'), ('ابن', 'سالم', '', 1, 8, 'المعد')");
  auto changedStored = [](const char* number) {
    return QString::fromUtf8(entry::texts::kRecallStoredCopyBefore) +
           platform::shownLeftToRight(QString::fromUtf8(number)) +
           QString::fromUtf8(entry::texts::kNewCaseFromChangedStoredCaseAfter);
  };
  struct Asked {
    const char* what;
    const char* kind;
    const char* unstore;  // a statement that makes the case in hand one stored nowhere, or null
    QString question;
  };
  const Asked cases[] = {
      {"single, stored case 7 changed", mailbox::kKindSingle, nullptr, changedStored("7")},
      {"successive, stored case 8 changed", mailbox::kKindSuccessive, nullptr, changedStored("8")},
      {"single, stored nowhere", mailbox::kKindSingle, "UPDATE WARITH SET case_no = 9",
       QString::fromUtf8(entry::texts::kDiscardUnsavedForNewCase)},
  };
  case_run::Form13 solving(*db_, dir_, nullptr);
  for (const Asked& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.unstore) db_->exec(c.unstore);
    solving.mailboxes().Text_RLAS = mailbox::kSourceNew;
    solving.mailboxes().Text_TYPS = c.kind;
    script_->expectMessage(c.question, platform::BoxAnswer::No, platform::BoxIcon::Question,
                           platform::BoxButtons::YesNo, platform::BoxDefault::Declining);
    EXPECT_FALSE(solving.mayStartNewCase());
  }
  EXPECT_EQ(script_->shown().size(), 3);
}

// "البدء بمسألة جديدة" from the results of a stored single case whose only change is in its header
// (its deceased's name, its preparer, its addressee) asks as a change to its heirs does, and says that
// only the change goes; a stored case as it stands goes without a question. Only "نعم" lets the case
// go. (A change to the header went without a word.)
TEST_F(SolvingWindow, ANewCaseFromTheResultsAsksOverAChangeToTheHeaderOfAStoredCase) {
  test_support::seedSingleCase(
      *db_, {.number = 7, .deceased = "زيد", .title = "زيد", .heirs = {{"ابن", "علي"}}, .preparer = "المعد"});
  const QString question = QString::fromUtf8("المسألة التي على الشاشة هي المسألة المخزونة ") +
                           platform::shownLeftToRight(QStringLiteral("7")) +
                           QString::fromUtf8(
                               " وفيها ما لم يخزن بعد. البدء بمسألة جديدة يذهب بما غيرته فيها، وتبقى مخزونة كما "
                               "خزنت. هل ترغب بالبدء بمسألة جديدة ؟");
  struct Change {
    const char* what;
    const char* deceased;   // stored: زيد
    const char* preparer;   // stored: المعد
    data::Value addressee;  // stored: none
  };
  const Change changes[] = {
      {"the deceased's name", "زيد بن عمرو", "المعد", {}},
      {"the preparer", "زيد", "الكاتب", {}},
      {"the addressee", "زيد", "المعد", std::string("المحكمة")},
      {"nothing", "زيد", "المعد", {}},
  };
  case_run::Form13 solving(*db_, dir_, nullptr);
  solving.mailboxes().Text_RLAS = mailbox::kSourceNew;
  solving.mailboxes().Text_TYPS = mailbox::kKindSingle;
  qsizetype asked = 0;
  for (const Change& c : changes) {
    const bool changed = std::string(c.what) != "nothing";
    for (const platform::BoxAnswer answer : {platform::BoxAnswer::No, platform::BoxAnswer::Yes}) {
      SCOPED_TRACE(std::string(c.what) + (answer == platform::BoxAnswer::Yes ? ", نعم" : ", لا"));
      // The run wrote the header it solved into every row of the case in hand.
      db_->exec("DELETE FROM WARITH");
      db_->exec(
          "INSERT INTO WARITH (case_no, deth_name, case_name, warith_relation, warith_name, DATA_ENTRY_NAME, "
          "ADRESS_ENTRY_NAME) VALUES (7, ?, 'زيد', 'ابن', 'علي', ?, ?)",
          {std::string(c.deceased), std::string(c.preparer), c.addressee});
      if (changed) {
        script_->expectMessage(question, answer, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                               platform::BoxDefault::Declining);
        ++asked;
      }
      EXPECT_EQ(solving.mayStartNewCase(), !changed || answer == platform::BoxAnswer::Yes);
      EXPECT_EQ(script_->shown().size(), asked);
    }
  }
}
