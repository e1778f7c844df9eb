// The training run: the case run on the training solving window, its steps through the
// test-problem window, each problem solved by the Hanafi school and handed to the checking window,
// whose code 10 leads to the next problem; the paths no training window leads to (successive deaths,
// a model case with its estate, results action 11) run as the case run runs them.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "core/text.hpp"
#include "entry/common/case_steps.hpp"
#include "solver/output/report_texts.hpp"
#include "support/stored_cases.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "training/answer_grid.hpp"
#include "training/checking_window_factory.hpp"
#include "training/problem_window.hpp"
#include "training/training_texts.hpp"
#include "training/training_window.hpp"
#include "training_fixture.hpp"

using namespace tarnafal;
using tarnafal::test_support::q;
using namespace tarnafal::training;
using platform::BoxAnswer;
using platform::BoxIcon;
using tarnafal::training::testing::Heir;
using tarnafal::training::testing::StrictRandom;
using tarnafal::training::testing::valueFor;

namespace {

QPushButton* child(QWidget& w, const char* name) {
  auto* found = w.findChild<QPushButton*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// The training window with a hand on each test-problem window it opens: the step each one was
// opened for is recorded, and `onDetails` works on the details steps once they show.
class WatchedForm2 : public Form2 {
 public:
  using Form2::Form2;
  std::vector<std::string> steps;
  std::function<void(Form5&, int showing)> onDetails;
  // Works on the model-case and estate steps once they show.
  std::function<void(Form5&)> onOtherStep;

 protected:
  std::unique_ptr<QDialog> makeEntryWindow(const std::string& caption,
                                           const std::optional<std::string>& amount) override {
    std::unique_ptr<QDialog> window = Form2::makeEntryWindow(caption, amount);
    steps.push_back(data::asText(database().scalar("SELECT case_type FROM CASE_TYPE")));
    auto* problems = static_cast<Form5*>(window.get());
    if (problems->step() == Form5::Step::Details && onDetails) {
      const int showing = static_cast<int>(std::count(steps.begin(), steps.end(), steps::kDetails));
      QTimer::singleShot(0, problems, [this, problems, showing] { onDetails(*problems, showing); });
    }
    const bool other = problems->step() == Form5::Step::ModelCase || problems->step() == Form5::Step::Estate;
    if (other && onOtherStep) QTimer::singleShot(0, problems, [this, problems] { onOtherStep(*problems); });
    return window;
  }
};

// A checking window that looks at the solved problem, then answers with `code` (nothing: it is
// closed without an answer).
class FakeChecking : public QDialog {
 public:
  FakeChecking(Form2& training, std::function<void()> look, std::optional<std::string> code) {
    QTimer::singleShot(0, this, [this, &training, look, code] {
      if (look) look();
      if (!code) {
        reject();
        return;
      }
      training.mailboxes().Text_choos_no = *code;
      accept();
    });
  }
};

// The program's checking window: `look` works on it as it shows, and answers or closes it. A
// checking window closed without an answer is shown again; that second showing is not there, and the
// run stops.
Form2::CheckingWindowFactory checkingOnce(std::function<void(QDialog&)> look) {
  auto showings = std::make_shared<int>(0);
  return [showings, look](Form2& window) -> std::unique_ptr<QDialog> {
    if (++*showings > 1) return nullptr;
    std::unique_ptr<QDialog> checking = makeCheckingWindow(window);
    QDialog* shown = checking.get();
    QTimer::singleShot(0, shown, [look, shown] { look(*shown); });
    return checking;
  };
}

class TrainingRun : public tarnafal::training::testing::TrainingTest {
 protected:
  void SetUp() override {
    TrainingTest::SetUp();
    menuChoice(menu_choices::kSourceNew, menu_choices::kKindSingle);
  }
  void menuChoice(const char* source, const char* kind) {
    db().exec("DELETE FROM RLAS_TABLE");
    db().exec("DELETE FROM TYPS_TABLE");
    db().exec("INSERT INTO RLAS_TABLE (RLAS_TABLE) VALUES (?)", {std::string(source)});
    db().exec("INSERT INTO TYPS_TABLE (TYPS_TABLE) VALUES (?)", {std::string(kind)});
  }
  // Runs the training until its window closes.
  void run(WatchedForm2& training) {
    QSignalSpy finished(&training, &Form2::runFinished);
    training.start();
    ASSERT_TRUE(finished.wait(120000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the windows it closed
  }
  // The parts of each relation of the problem in WARITH, as the first report line of the solution
  // with that relation gives them (the lines the checking window compares with).
  std::map<std::string, double> sharesByRelation() {
    std::map<std::string, double> shares;
    for (const std::string& relation : texts("SELECT DISTINCT warith_relation FROM WARITH")) {
      const auto line = db().first("SELECT share FROM PRINT_TEXT WHERE kinds = ? ORDER BY rowid", {relation});
      if (line) shares[relation] = leadingNumber(line->text("share"));
    }
    return shares;
  }
  bool printedLineHolds(const std::string& text) {
    return count("SELECT count(*) FROM PRINT_TEXT WHERE instr(print_text, ?) > 0", {text}) > 0;
  }
};

}  // namespace

TEST_F(TrainingRun, FiveProblemsOfASetAreSolvedAndCheckedInTurn) {
  // Each problem's parts of its corrected base, worked by hand:
  //  7  wife and son: an eighth and the rest, 1 and 7 of 8;
  // 12  two daughters, wife, father: two thirds (8 each), an eighth, a sixth and the rest, of 24;
  // 30  husband, mother, father: a half, a third of what is left, the rest: 3, 1, 2 of 6;
  // 33  mother and father: a third and the rest, 1 and 2 of 3;
  // 44  husband and full sister: a half each, 1 and 1 of 2.
  bankProblem(7, "زيد", {{"زوجة", "هند"}, {"ابن", "علي"}});
  bankProblem(12, "سالم", {{"بنت", "فاطمة"}, {"بنت", "زينب"}, {"زوجة", "هند"}, {"اب", "احمد"}});
  bankProblem(30, "خالد", {{"زوج", "عمر"}, {"ام", "سعاد"}, {"اب", "محمود"}});
  bankProblem(33, "ليلى", {{"ام", "مريم"}, {"اب", "يوسف"}});
  bankProblem(44, "سلمى", {{"زوج", "سعيد"}, {"اخت", "نور"}});
  const std::map<std::int64_t, std::map<std::string, double>> expected = {
      {7, {{"زوجة", 1}, {"ابن", 7}}},           {12, {{"بنت", 8}, {"زوجة", 3}, {"اب", 5}}},
      {30, {{"زوج", 3}, {"ام", 1}, {"اب", 2}}}, {33, {{"ام", 1}, {"اب", 2}}},
      {44, {{"زوج", 1}, {"اخت", 1}}},
  };
  // The user's stored archive, which the training never touches.
  test_support::seedSingleCase(
      db(), {.number = 7, .deceased = "عمرو", .heirs = {{.relation = "ام", .name = "هدى", .noCheck = 5}}});
  StrictRandom draws({valueFor(44, 51), valueFor(12, 51), valueFor(7, 51), valueFor(33, 51), valueFor(30, 51)});

  std::vector<std::int64_t> answered;
  int checkings = 0;
  WatchedForm2 training(
      db(), dir(),
      [&](Form2& window) -> std::unique_ptr<QDialog> {
        ++checkings;
        // The fifth checking closes without an answer; the next one is not there, and the run stops.
        if (checkings > 5) return nullptr;
        const std::optional<std::string> code = checkings < 5 ? std::optional<std::string>("10") : std::nullopt;
        return std::make_unique<FakeChecking>(
            window,
            [&] {
              const std::int64_t number = static_cast<std::int64_t>(leadingNumber(window.mailboxes().Text_case_no));
              answered.push_back(number);
              SCOPED_TRACE(number);
              EXPECT_EQ(sharesByRelation(), expected.at(number));
              EXPECT_TRUE(printedLineHolds("وفق المذهب الحنفي"));
              EXPECT_EQ(data::asText(db().scalar("SELECT serial_project FROM PRINT_TITLE")), std::to_string(number));
            },
            code);
      },
      draws);
  training.onDetails = [&](Form5& problems, int showing) {
    if (showing == 1) {
      child(problems, "Command_put")->click();
    } else {
      child(problems, "Command6")->click();
    }
    // The student answers every heir with the parts worked out above.
    auto* grid = problems.findChild<QTableView*>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    const std::int64_t number = problems.problemNumber().value_or(0);
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      const std::string relation =
          grid->model()->index(row, AnswerModel::kRelationColumn).data().toString().toStdString();
      grid->model()->setData(grid->model()->index(row, AnswerModel::kAnswerColumn),
                             QString::number(expected.at(number).at(relation)));
    }
    child(problems, "Command1")->click();
  };
  run(training);

  EXPECT_EQ(answered, (std::vector<std::int64_t>{7, 12, 30, 33, 44}));
  // The source and kind steps confirmed the menu's choice by themselves; then one details step per
  // problem.
  EXPECT_EQ(training.steps, (std::vector<std::string>{steps::kSource, steps::kKind, steps::kDetails, steps::kDetails,
                                                      steps::kDetails, steps::kDetails, steps::kDetails}));
  EXPECT_EQ(training.mailboxes().Text_RLAS, mailbox::kSourceNew);
  EXPECT_EQ(training.mailboxes().Text_TYPS, mailbox::kKindSingle);
  EXPECT_EQ(count("SELECT count(DISTINCT case_no) FROM PRACTIC_SINGLE"), 5);
  EXPECT_EQ(count("SELECT count(*) FROM TEST_CASE_NO_WAJBA_MAIN"), 0);
  EXPECT_EQ(
      texts(
          "SELECT case_no || '/' || deth_name || '/' || warith_relation || '/' || warith_name || '/' || ar || '/' || no_check FROM WARITH_GENERAL"),
      std::vector<std::string>{"7/عمرو/ام/هدى/1/5"});
  EXPECT_EQ(draws.left(), 0u);
  EXPECT_FALSE(training.isVisible());
}

TEST_F(TrainingRun, TheProgramsCheckingWindowMarksTheSolvedProblem) {
  // Mother and father: a third and the rest, 1 and 2 of 3 (worked by hand); the student answers so.
  bankProblem(33, "ليلى", {{"ام", "مريم"}, {"اب", "يوسف"}});
  StrictRandom draws({valueFor(33, 51), valueFor(40, 51), valueFor(41, 51), valueFor(42, 51), valueFor(43, 51)});
  const std::map<std::string, int> answers = {{"ام", 1}, {"اب", 2}};
  QString mark;
  WatchedForm2 training(db(), dir(), checkingOnce([&mark](QDialog& shown) {
                          auto* label = shown.findChild<QLabel*>("Label6");
                          if (label) mark = label->text();
                          shown.reject();
                        }),
                        draws);
  training.onDetails = [&](Form5& problems, int) {
    child(problems, "Command_put")->click();
    auto* grid = problems.findChild<QTableView*>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      const std::string relation =
          grid->model()->index(row, AnswerModel::kRelationColumn).data().toString().toStdString();
      grid->model()->setData(grid->model()->index(row, AnswerModel::kAnswerColumn), answers.at(relation));
    }
    child(problems, "Command1")->click();
  };
  run(training);
  EXPECT_EQ(sharesByRelation(), (std::map<std::string, double>{{"ام", 1}, {"اب", 2}}));
  EXPECT_EQ(mark, QString::fromUtf8("صح... النتيجة 20 من 20"));
  EXPECT_FALSE(training.isVisible());
}

// A text that is no answer, left typed in an open cell as the check is pressed, is refused on the
// test-problem window with one message: the checking window never sees it, and no try goes on it.
// Mended, the problem is checked once, with the answers the student typed, and marked right. (The
// check took the text as 0: the problem was marked wrong, and the retry the student then pressed
// used a try.)
TEST_F(TrainingRun, AnOpenCellsTextThatIsNoAnswerNeverReachesTheCheckingWindow) {
  // Mother and father: a third and the rest, 1 and 2 of 3 (worked by hand).
  bankProblem(33, "ليلى", {{"ام", "مريم"}, {"اب", "يوسف"}});
  StrictRandom draws({valueFor(33, 51), valueFor(40, 51), valueFor(41, 51), valueFor(42, 51), valueFor(43, 51)});
  QStringList marks;
  std::vector<std::vector<std::int64_t>> checked;
  WatchedForm2 training(db(), dir(), checkingOnce([&](QDialog& shown) {
                          checked.push_back(numbers("SELECT no_check FROM WARITH ORDER BY ar"));
                          if (auto* label = shown.findChild<QLabel*>("Label6")) marks << label->text();
                          // Marked wrong, the student tries again.
                          if (auto* retry = shown.findChild<QPushButton*>("Command6"); retry && retry->isVisible()) {
                            retry->click();
                          } else {
                            shown.reject();
                          }
                        }),
                        draws);
  training.onDetails = [&](Form5& problems, int showing) {
    if (showing > 1) {
      child(problems, "Command1")->click();
      return;
    }
    // A step that fails leaves the window open, with nobody to close it: the run ends at once.
    const auto unwind = qScopeGuard([&problems] {
      if (!problems.isVisible()) return;
      ADD_FAILURE() << "the test-problem window is still open";
      platform::ProgramEnd::endAtOnce(1);
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&problems));
    child(problems, "Command_put")->click();
    test_support::type(q("ب"));
    script().expectMessage(q(texts::kAnswerNotWhole), BoxAnswer::Ok, BoxIcon::Critical);
    settle();
    QTest::mouseClick(child(problems, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(problems.isVisible());
    auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->text(), q("ب"));
    test_support::press(Qt::Key_Backspace);
    test_support::type(q("1"));
    test_support::press(Qt::Key_Return);
    QApplication::processEvents();
    test_support::type(q("2"));
    QTest::mouseClick(child(problems, "Command1"), Qt::LeftButton);
    EXPECT_EQ(problems.result(), QDialog::Accepted);
  };
  run(training);
  EXPECT_EQ(checked, (std::vector<std::vector<std::int64_t>>{{1, 2}}));
  EXPECT_EQ(marks, QStringList{QString::fromUtf8("صح... النتيجة 20 من 20")});
  EXPECT_EQ(count("SELECT count(*) FROM Q_TIMES"), 0);
  EXPECT_FALSE(training.isVisible());
}

TEST_F(TrainingRun, ACaseOfSuccessiveDeathsIsEnteredAndSolvedAsTheCaseRunDoes) {
  // A kind no training entry writes: successive deaths, entered on the successive-deaths window.
  // عمر leaves his wife فاطمة, his son خالد and his brother سعيد; then سعيد dies leaving his son
  // فهد; then خالد dies leaving his mother فاطمة and his son ماجد. Worked by hand:
  //   عمر: wife 1/8, son the rest, the brother excluded by the son: 1, 7, 0 of 8.
  //   سعيد received nothing: his problem is skipped.
  //   خالد: mother 1/6, son the rest: 1 and 5 of 6. His 7 and the 6 have no common factor, so the
  //   base is 8 x 6 = 48: فاطمة 6 from عمر and 7 x 1 = 7 from خالد, 13 in all; ماجد 7 x 5 = 35.
  //   An estate of 480: فاطمة 130, ماجد 350.
  menuChoice(menu_choices::kSourceNew, menu_choices::kKindSuccessive);
  const char* lines[][5] = {
      {"", "", "عمر", "1", ""},         {"زوجة", "فاطمة", "", "1", ""},   {"ابن", "خالد", "", "1", ""},
      {"اخ", "سعيد", "", "1", ""},      {"", "", "سعيد", "2", "ثم توفي"}, {"ابن", "فهد", "", "2", ""},
      {"", "", "خالد", "3", "ثم توفي"}, {"ام", "فاطمة", "", "3", ""},     {"ابن", "ماجد", "", "3", ""}};
  for (const auto& line : lines) {
    db().exec(
        "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, deth_name, arrange, deth_status, case_no, "
        "DATA_ENTRY_NAME) VALUES (?, ?, ?, ?, ?, 9, 'المعد')",
        {std::string(line[0]), std::string(line[1]), std::string(line[2]), std::string(line[3]), std::string(line[4])});
  }
  // The successive-deaths window, when it shows, is run as it stands.
  int entries = 0;
  QTimer watchForEntry;
  QObject::connect(&watchForEntry, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QStringLiteral("Form6") && w->isVisible() && QApplication::activeModalWidget() == w) {
        if (++entries > 1) {
          // Refused: the run is not to be tried again and again.
          watchForEntry.stop();
          platform::ProgramEnd::endAtOnce();
          return;
        }
        w->findChild<QPushButton*>("Command1")->click();
        return;
      }
    }
  });
  watchForEntry.start(5);
  StrictRandom draws;
  std::vector<std::string> unified;
  std::vector<std::string> amounts;
  std::vector<std::string> deceasedHeaders;
  std::string afterSkippedHeader;
  long long skippedCount = -1;
  bool skippedProblem = true;
  int checkings = 0;
  WatchedForm2 training(
      db(), dir(),
      [&](Form2& window) -> std::unique_ptr<QDialog> {
        ++checkings;
        if (checkings == 1) {
          return std::make_unique<FakeChecking>(
              window,
              [&, run = &window] {
                unified =
                    texts("SELECT name_deth_chiled || '|' || printf('%g', share) FROM TAWHEED_CHILED ORDER BY rowid");
                // The header line of each deceased's problem as stored: serial, heading, name
                // (the unified table's heading carries no serial). سعيد's is there, and the next
                // line is already خالد's: no line of a problem of his (his son فهد) stands between.
                const std::vector<std::string> lines = texts(
                    "SELECT ifnull(ser, '') || '|' || ifnull(deth_name, '') || '|' || ifnull(unit, '') FROM PRINT_TEXT "
                    "ORDER BY rowid");
                for (const std::string& line : lines) {
                  for (std::string_view heading : {solver::texts::kFirstDeceased, solver::texts::kLaterDeceased}) {
                    if (line.front() != '|' && line.find("|" + std::string(heading) + "|") != std::string::npos) {
                      deceasedHeaders.push_back(line);
                    }
                  }
                }
                const auto skipped = std::find(lines.begin(), lines.end(), "2|ثم توفــى|سعيد");
                if (skipped != lines.end() && skipped + 1 != lines.end()) afterSkippedHeader = *(skipped + 1);
                skippedCount = run->solverState().SKIPPED_DETH_COUNT;
                skippedProblem = printedLineHolds("فهد");
              },
              "4");
        }
        if (checkings == 2) {
          return std::make_unique<FakeChecking>(
              window,
              [&] {
                amounts = texts(
                    "SELECT print_text || '|' || ifnull(kinds, '') FROM PRINT_TEXT WHERE print_text IN ('فاطمة', 'ماجد') "
                    "ORDER BY rowid");
              },
              std::nullopt);
        }
        return nullptr;  // the run stops
      },
      draws);
  training.onOtherStep = [&](Form5& problems) {
    ASSERT_EQ(problems.step(), Form5::Step::Estate);
    problems.findChild<QLineEdit*>("Text_tariqa_ammount")->setText("480");
    child(problems, "Command_tariqa")->click();
  };
  run(training);
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(training.steps, (std::vector<std::string>{steps::kSource, steps::kKind, steps::kEstate}));
  EXPECT_EQ(training.mailboxes().Text_TYPS, mailbox::kKindSuccessive);
  EXPECT_EQ(training.mailboxes().Text_case_no, "9");
  EXPECT_EQ(unified, (std::vector<std::string>{"فاطمة|13", "ماجد|35"}));
  EXPECT_EQ(deceasedHeaders, (std::vector<std::string>{"1|توفى المدعو|عمر", "2|ثم توفــى|سعيد", "3|ثم توفــى|خالد"}));
  EXPECT_EQ(afterSkippedHeader, "3|ثم توفــى|خالد");
  EXPECT_EQ(skippedCount, 1);
  EXPECT_FALSE(skippedProblem);
  EXPECT_EQ(amounts, (std::vector<std::string>{"فاطمة|130", "ماجد|350"}));
  // The unified table carries the amount of the training run's estate step.
  EXPECT_EQ(texts("SELECT DISTINCT max_tareka_ammount FROM TAWHEED_CHILED"), std::vector<std::string>{"480"});
}

TEST_F(TrainingRun, AModelCaseAndAnEstateStepLeadToTheirPanels) {
  // A source no training entry writes: the model-case run. Its action 8 asks for a model case on
  // the model-case panel of the test-problem window, its action 4 for an estate on the estate panel.
  menuChoice(menu_choices::kSourceModel, menu_choices::kKindSingle);
  {
    data::Database report = data::Database::open(dir() / data::kReportDatabaseFile, "");
    report.exec("INSERT INTO REPORT_NAME (REPORT_NAME) VALUES ('تقرير')");
  }
  StrictRandom draws;
  std::vector<std::string> printedAfterEstate;
  int checkings = 0;
  WatchedForm2 training(
      db(), dir(),
      [&](Form2& window) -> std::unique_ptr<QDialog> {
        ++checkings;
        if (checkings == 1) return std::make_unique<FakeChecking>(window, nullptr, "8");
        if (checkings == 2) return std::make_unique<FakeChecking>(window, nullptr, "4");
        if (checkings == 3) {
          return std::make_unique<FakeChecking>(
              window,
              [&] {
                printedAfterEstate = texts(
                    "SELECT ifnull(print_text, '') || '|' || ifnull(share, '') || '|' || ifnull(kinds, '') "
                    "FROM PRINT_TEXT ORDER BY rowid");
              },
              std::nullopt);
        }
        return nullptr;  // the run stops
      },
      draws);
  training.onOtherStep = [&](Form5& problems) {
    if (problems.step() == Form5::Step::ModelCase) {
      // Model case 3 (three sons), found by its number.
      auto* search = problems.findChild<QLineEdit*>("Text1");
      ASSERT_NE(search, nullptr);
      search->setText("3");
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, "3");
      QApplication::sendEvent(search, &release);
      child(problems, "Command_stord_case")->click();
    } else {
      auto* amount = problems.findChild<QLineEdit*>("Text_tariqa_ammount");
      auto* currency = problems.findChild<QComboBox*>("Text_tariqa_currency");
      ASSERT_NE(amount, nullptr);
      ASSERT_NE(currency, nullptr);
      EXPECT_EQ(amount->text(), QString()) << "the training keeps no last amount";
      amount->setText("300");
      currency->setEditText(q("ليرة"));
      child(problems, "Command_tariqa")->click();
    }
  };
  run(training);
  EXPECT_EQ(training.steps, (std::vector<std::string>{steps::kSource, steps::kModelCase, steps::kEstate}));
  EXPECT_EQ(training.mailboxes().Text_RLAS, mailbox::kSourceModel);
  EXPECT_EQ(training.mailboxes().Text_stord_case, "3");
  EXPECT_EQ(training.mailboxes().Text_tariqa_ammount, "300");
  EXPECT_EQ(training.mailboxes().Text_tariqa_currency, "ليرة");
  EXPECT_EQ(count("SELECT count(*) FROM currency_name WHERE currency_name = ?", {std::string("ليرة")}), 1);
  EXPECT_EQ(texts("SELECT REPORT_DESTRIBUTER FROM REPORT_DESTRIBUTER"), std::vector<std::string>{"تركة"});
  // Three sons share 300: 100 liras each, in the estate's table.
  for (const char* son : {"احمد|", "محمد|", "علي|"}) {
    EXPECT_NE(std::find(printedAfterEstate.begin(), printedAfterEstate.end(), std::string(son) + "ليرة|100"),
              printedAfterEstate.end())
        << son;
  }
  // The training leaves the report database's name as it was.
  data::Database report = data::Database::open(dir() / data::kReportDatabaseFile, "");
  EXPECT_EQ(data::asText(report.scalar("SELECT REPORT_NAME FROM REPORT_NAME")), "تقرير");
}

TEST_F(TrainingRun, ActionElevenHidesTheRunBehindTheClosingScreen) {
  // Results action 11, which the program's checking window never sends: the training solving
  // window hides, the closing screen shows with the main window minimised, and its button ends the
  // program at once, leaving the tables as they are.
  bankProblem(33, "ليلى", {{"ام", "مريم"}, {"اب", "يوسف"}});
  StrictRandom draws({valueFor(33, 51), valueFor(40, 51), valueFor(41, 51), valueFor(42, 51), valueFor(43, 51)});
  QWidget mainWindow;
  mainWindow.setObjectName("Form1");
  mainWindow.show();
  int checkings = 0;
  WatchedForm2 training(
      db(), dir(),
      [&](Form2& window) -> std::unique_ptr<QDialog> {
        if (++checkings > 1) return nullptr;
        return std::make_unique<FakeChecking>(window, nullptr, "11");
      },
      draws);
  training.onDetails = [&](Form5& problems, int) {
    child(problems, "Command_put")->click();
    child(problems, "Command1")->click();
  };
  run(training);
  EXPECT_EQ(checkings, 1);
  EXPECT_FALSE(training.isVisible());
  QWidget* screen = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QStringLiteral("Form3") && w->isVisible()) screen = w;
  }
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->windowTitle(), QString::fromUtf8("شاشة بيانات"));
  EXPECT_TRUE(mainWindow.windowState() & Qt::WindowMinimized);
  EXPECT_FALSE(screen->windowState() & Qt::WindowMinimized);
  db().exec("INSERT INTO CHECK_FILE VALUES ('1')");
  auto* end = screen->findChild<QPushButton*>("Command_endprogram");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->text(), QString::fromUtf8("انهاء البرنامج"));
  end->click();
  EXPECT_TRUE(platform::ProgramEnd::isEnding());
  EXPECT_GT(count("SELECT count(*) FROM CHECK_FILE"), 0) << "no table is emptied";
  platform::ProgramEnd::resetForTests();
  screen->close();
}
