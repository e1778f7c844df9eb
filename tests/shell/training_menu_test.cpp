// The test problems from the main menu, through the real windows as the program wires them: the
// menu's "مسائل اختبارية" opens the training solving window, whose run shows the test-problem window
// (its source and kind steps confirm themselves); a level is chosen by key, a set drawn, the answers
// typed and checked; a checking window that answers 10 brings the next showing. After an orderly end
// and a new start, the level is still the one chosen and the set is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "data/program_files.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "shell_fixture.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "training/problem_window.hpp"
#include "training/random_source.hpp"
#include "training/training_window.hpp"

using namespace tarnafal;
using tarnafal::test_support::press;
using tarnafal::test_support::q;
using tarnafal::test_support::type;
using tarnafal::testing::ShellTest;
namespace fs = std::filesystem;

namespace {

// Draws that land on the given problems of the second level (51 to 85).
class SecondLevelDraws : public training::RandomSource {
 public:
  explicit SecondLevelDraws(std::vector<int> numbers) : numbers_(std::move(numbers)) {}
  double next() override {
    if (next_ >= numbers_.size()) throw std::runtime_error("the scripted draws ran out");
    return (numbers_[next_++] - 51 + 0.5) / 35;
  }

 private:
  std::vector<int> numbers_;
  std::size_t next_ = 0;
};

// A checking window that answers the choice code 10 at once.
class AnswersTen : public QDialog {
 public:
  explicit AnswersTen(training::Form2& training) {
    QTimer::singleShot(0, this, [this, &training] {
      training.mailboxes().Text_choos_no = choiceText(ResultsChoice::BackToEntry);
      accept();
    });
  }
};

class TrainingFromTheMenu : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    for (const char* f : {"AG", "AGN", "AGG", "AGL", "ODREL", "AQ"}) {
      fs::copy_file(fs::path(TARNAFAL_ASSETS_DIR) / f, dir() / f);
    }
    db().exec("DELETE FROM WARITH_GENERAL_TEST");
    for (int number : {52, 60, 61, 70, 85}) {
      db().exec(
          "INSERT INTO WARITH_GENERAL_TEST (case_no, case_name, deth_name, warith_relation, warith_name, ar, case_level) "
          "VALUES (?, 'مسألة', 'زيد', 'ام', 'هند', 1, 'المستوى الثاني'), (?, 'مسألة', 'زيد', 'اب', 'احمد', 2, 'المستوى الثاني')",
          {std::int64_t{number}, std::int64_t{number}});
    }
  }

  // A main window whose "مسائل اختبارية" opens the training as the program does, with a checking
  // window that answers 10.
  std::unique_ptr<shell::Form1> menu(training::RandomSource& draws) {
    auto form1 = newForm1();
    platform::WindowProtocol::setMainWindow(form1.get());
    shell::Form1* f = form1.get();
    f->setTrainingRunLauncher([this, f, &draws] {
      training_ = new training::Form2(
          db(), dir(),
          [](training::Form2& window) -> std::unique_ptr<QDialog> { return std::make_unique<AnswersTen>(window); },
          draws);
      training_->setAttribute(Qt::WA_DeleteOnClose);
      f->setCaseRunActive(true);
      QObject::connect(training_, &training::Form2::runFinished, f, [this, f] {
        finished_ = true;
        f->setCaseRunActive(false);
      });
      training_->start();
    });
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    settle();
    return form1;
  }
  void clickEntry(shell::Form1& form, const char* name) {
    auto* entry = form.findChild<QLabel*>(name);
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, entry->geometry().center());
  }
  // Runs `act` on the next showing of the test-problem window at its details step.
  void onDetails(std::function<void(training::Form5&)> act) {
    platform::testing::onNextModal(
        [this, act](QWidget* modal) {
          auto* problems = qobject_cast<training::Form5*>(modal);
          if (!problems || problems->step() != training::Form5::Step::Details) {
            onDetails(act);
            return;
          }
          problems->activateWindow();
          EXPECT_TRUE(QTest::qWaitForWindowActive(problems));
          act(*problems);
        },
        30000);
  }
  static QString stepCaption(training::Form5& w) {
    auto* step = w.findChild<QPushButton*>("Command6");
    return step && step->isVisible() ? step->text() : QStringLiteral("<hidden>");
  }

  QPointer<training::Form2> training_;
  bool finished_ = false;
};

}  // namespace

TEST_F(TrainingFromTheMenu, ALevelASetAndAnswersThenTheLevelOutlivesARestartAndTheSetDoesNot) {
  SecondLevelDraws draws({70, 52, 85, 61, 60});
  auto form1 = menu(draws);
  ASSERT_TRUE(form1->startUp());

  QString secondShowing;
  std::vector<std::int64_t> answers;
  long long setAfterDraw = -1;
  onDetails([&](training::Form5& problems) {
    // The second level, chosen with the keyboard.
    problems.findChild<QRadioButton*>("Option_1_LEVEL")->setFocus();
    press(Qt::Key_Down);
    problems.findChild<QPushButton*>("Command_put")->click();
    setAfterDraw = count("TEST_CASE_NO_WAJBA_MAIN");
    // The answers, typed into the grid where the focus stands after the load.
    problems.findChild<QTableView*>("DBGrid1")->setFocus();
    for (const char* answer : {"1", "2"}) {
      type(q(answer));
      press(Qt::Key_Return);
      QApplication::processEvents();
    }
    for (const data::Row& row : db().query("SELECT no_check FROM WARITH ORDER BY ar")) {
      answers.push_back(static_cast<std::int64_t>(data::asNumber(row.at(0))));
    }
    onDetails([&](training::Form5& again) {
      secondShowing = stepCaption(again);
      again.findChild<QPushButton*>("Command7")->click();  // انهاء البرنامج
    });
    problems.findChild<QPushButton*>("Command1")->click();
  });
  clickEntry(*form1, "masaeel");
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished_; }, 90000));

  EXPECT_EQ(setAfterDraw, 4);  // five drawn, the first loaded
  EXPECT_EQ(answers, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(values("PRACTIC_SINGLE", "case_no"), (std::vector<std::string>{"52", "52"}));
  EXPECT_EQ(secondShowing, q("السؤال الثاني"));
  EXPECT_EQ(values("OPTION_LEVEL_NO", "OPTION_LEVEL_NO"), std::vector<std::string>{"2"});
  EXPECT_TRUE(platform::ProgramEnd::isEnding());
  // The program's windows go with the program.
  delete training_.data();
  form1.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A new start: the set is gone, the level stays.
  restart();
  finished_ = false;
  auto again = menu(draws);
  ASSERT_TRUE(again->startUp());
  EXPECT_EQ(count("TEST_CASE_NO_WAJBA_MAIN"), 0);
  bool secondLevel = false;
  QString step;
  onDetails([&](training::Form5& problems) {
    secondLevel = problems.findChild<QRadioButton*>("Option_2_LEVEL")->isChecked();
    step = stepCaption(problems);
    problems.findChild<QPushButton*>("Command7")->click();
  });
  clickEntry(*again, "masaeel");
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished_; }, 90000));
  EXPECT_TRUE(secondLevel);
  EXPECT_EQ(step, QStringLiteral("<hidden>"));
  delete training_.data();
}
