// The checking window over a solution the solver really wrote: the mark and the wrong list, the
// tries, the solution, continuing, the final mark, a new set, the window protocol; and a set of five
// problems of the bank answered through the solve run up to the final mark.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/program_files.hpp"
#include "data/report_tables.hpp"
#include "data/training_banks.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "solver/entries/solve_runs.hpp"
#include "solver/state/class_files.hpp"
#include "solver/state/rule_files.hpp"
#include "support/script_host.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"
#include "support/text.hpp"
#include "training/checking_texts.hpp"
#include "training/checking_window.hpp"

// Colours in failure messages as they read (texts: support/text.hpp).
QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor& colour, std::ostream* os) { *os << colour.name().toStdString(); }
QT_END_NAMESPACE

using namespace tarnafal;
using namespace tarnafal::training;
namespace fs = std::filesystem;
namespace marks = tarnafal::training::checking::marks;

namespace {

struct Heir {
  std::string name;
  std::string relation;
  std::optional<std::int64_t> answer;  // the student's share; nothing: left empty
};

// Wife, two daughters, mother and brother, worked by hand: the wife an eighth (3 of 24), the
// daughters two-thirds (8 each), the mother a sixth (4), the brother the 1 left.
const std::vector<Heir> kRightAnswers = {
    {"هند", "زوجة", 3}, {"فاطمة", "بنت", 8}, {"زينب", "بنت", 8}, {"خديجة", "ام", 4}, {"علي", "اخ", 1}};
constexpr std::int64_t kProblem = 7;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 192, 0);

class CheckingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_checking_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_.emplace(test_support::freshCaseDatabase(dir_ / data::kCaseDatabaseFile));
    writer_.emplace(*db_);
    script_ = new platform::testing::ScriptedDialogs;
    platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(script_));
    platform::ProgramEnd::resetForTests();
  }
  void TearDown() override {
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    platform::Dialogs::install(nullptr);
    platform::ProgramEnd::resetForTests();
    writer_.reset();
    db_.reset();
    fs::remove_all(dir_);
  }

  data::Database& db() { return *db_; }
  std::unique_ptr<Form7> open(QWidget* solving = nullptr) {
    return std::make_unique<Form7>(db(), mail, *writer_, solving, dir_);
  }

  // A run of the solve run over the problem as the test-problem window hands it over: the heirs with
  // their answers in WARITH, the problem's rows copied into PRACTIC_SINGLE, the deceased and the
  // number in the mailboxes. The run ends where the checking window would be shown.
  void solve(const std::vector<Heir>& heirs, std::int64_t rowsCaseNo = kProblem) {
    test_support::ScriptHost host(mail);
    host.entrySteps.push_back([&](const std::string&) {
      db().exec("DELETE FROM WARITH");
      for (const Heir& h : heirs) {
        db().exec(
            "INSERT INTO WARITH (warith_relation, warith_name, deth_name, case_no, no_check) VALUES (?, ?, ?, ?, ?)",
            {h.relation, h.name, std::string("سليمان"), rowsCaseNo, h.answer ? data::Value(*h.answer) : data::Value()});
      }
      db().exec("DELETE FROM PRACTIC_SINGLE WHERE case_no = ?", {kProblem});
      db().exec("INSERT INTO PRACTIC_SINGLE SELECT * FROM WARITH");
      mail.Text_deth_name = "سليمان";
      mail.Text_case_no = std::to_string(kProblem);
    });
    solver::SolverState state;
    solver::loadClassTables(state, TARNAFAL_ASSETS_DIR);
    state.RULES = solver::readRuleFiles(TARNAFAL_ASSETS_DIR);
    solver::entries::SolveRun(state, host, db(), *writer_).NEW_AND_SINGLE();
    writer_->commit();
    ASSERT_TRUE(host.messagesShown.empty());
  }

  template <typename T = QWidget>
  static T* child(QWidget& w, const char* name) {
    auto* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QPushButton* button(QWidget& w, const char* name) { return child<QPushButton>(w, name); }
  static QString mark(QWidget& w) { return child<QLabel>(w, "Label6")->text(); }
  static QColor markColour(QWidget& w) { return child<QFrame>(w, "Frame1")->palette().color(QPalette::Window); }
  static QStringList wrongList(QWidget& w) {
    QStringList out;
    auto* list = child<QListWidget>(w, "List_SHARE_AMOUNT_ERROR");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  int rows(const std::string& table, const std::string& where = "1") {
    return static_cast<int>(data::asNumber(db().scalar("SELECT count(*) FROM " + table + " WHERE " + where)));
  }
  std::vector<std::string> printText() {
    std::vector<std::string> out;
    for (const data::Row& r : db().query("SELECT print_text FROM PRINT_TEXT ORDER BY rowid"))
      out.push_back(r.text("print_text"));
    return out;
  }
  std::string caseNoRow() {
    auto row = db().first("SELECT case_no, \"case\" FROM case_no");
    return row ? row->text("case_no") + "/" + row->text("case") : "none";
  }
  // The set has `left` problems not loaded yet.
  void problemsLeft(int left) {
    db().exec("DELETE FROM TEST_CASE_NO_WAJBA_MAIN");
    for (int i = 0; i < left; ++i)
      db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (?)", {std::int64_t{90 + i}});
  }

  Mailboxes mail;
  platform::testing::ScriptedDialogs* script_ = nullptr;
  fs::path dir_;
  std::optional<data::Database> db_;
  std::optional<data::DatabaseReportWriter> writer_;
};

}  // namespace

TEST_F(CheckingWindow, MarksTheAnswerAndListsTheWrongRelationsInHeirOrder) {
  struct Case {
    const char* what;
    std::vector<Heir> heirs;
    std::int64_t rowsCaseNo;  // the case_no the heir rows carry
    bool right;
    QStringList wrong;
  };
  auto with = [](std::map<std::size_t, std::optional<std::int64_t>> changes) {
    std::vector<Heir> heirs = kRightAnswers;
    for (const auto& [k, answer] : changes) heirs[k].answer = answer;
    return heirs;
  };
  const Case cases[] = {
      {"every share right", kRightAnswers, kProblem, true, {}},
      {"the second daughter, the mother and the brother wrong",
       with({{2, 3}, {3, 6}, {4, 0}}),
       kProblem,
       false,
       {"بنت", "ام", "اخ"}},
      {"both daughters wrong: the relation twice", with({{1, 16}, {2, 16}}), kProblem, false, {"بنت", "بنت"}},
      {"one answer left empty", with({{4, std::nullopt}}), kProblem, false, {"اخ"}},
      // Heir rows that carry another problem's number: the problem marked is the one the training
      // solved, and the other problem's passed rows stay.
      {"heir rows carrying another number", with({{0, 2}}), 3, false, {"زوجة"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("DELETE FROM PRACTIC_SINGLE");
    db().exec("INSERT INTO PRACTIC_SINGLE (case_no, warith_relation) VALUES (3, 'ابن'), (3, 'بنت')");
    solve(c.heirs, c.rowsCaseNo);
    auto w = open();
    w->show();
    EXPECT_EQ(mark(*w), QString::fromUtf8(c.right ? marks::kRight : marks::kWrong));
    EXPECT_EQ(markColour(*w), c.right ? kGreen : kRed);
    EXPECT_TRUE(child(*w, "Frame1")->isVisible());
    EXPECT_EQ(child(*w, "Frame_SHARE_AMOUNT_ERROR")->isVisible(), !c.right);
    EXPECT_EQ(wrongList(*w), c.wrong);
    EXPECT_EQ(button(*w, "Command6")->isVisible(), !c.right);  // a right answer needs no other try
    EXPECT_FALSE(child(*w, "DBGrid1")->isVisible());
    EXPECT_EQ(rows("PRACTIC_SINGLE", "case_no = 7"), c.right ? 5 : 0);
    EXPECT_EQ(rows("PRACTIC_SINGLE", "case_no = 3"), c.rowsCaseNo == 3 && !c.right ? 5 + 2 : 2);
    EXPECT_EQ(mail.Text_choos_no, "");
    w->reject();
  }
}

TEST_F(CheckingWindow, AnEmptyProblemIsNeverMarkedRight) {
  solve(kRightAnswers);
  db().exec("DELETE FROM WARITH");
  auto w = open();
  w->show();
  EXPECT_EQ(mark(*w), QString::fromUtf8(marks::kWrong));
  EXPECT_EQ(markColour(*w), kRed);
  EXPECT_FALSE(child(*w, "Frame_SHARE_AMOUNT_ERROR")->isVisible());  // nothing to list
  EXPECT_EQ(rows("PRACTIC_SINGLE", "case_no = 7"), 0);
}

TEST_F(CheckingWindow, TitleLineIsEditedOncePerSolution) {
  solve(kRightAnswers);
  const std::vector<std::string> solved = printText();
  ASSERT_EQ(solved.at(1), "   طرنفال   ");
  open()->reject();
  const std::vector<std::string> once = printText();
  ASSERT_EQ(once.size(), solved.size() - 1);
  EXPECT_EQ(once.at(1), "طرنفال   حسب قواعد الشريعة الاسلامية ");
  EXPECT_EQ(once.at(2), solved.at(3));
  // Shown again over the same solution: the lines stay as they are, and the mark is the same.
  auto again = open();
  EXPECT_EQ(printText(), once);
  EXPECT_EQ(mark(*again), QString::fromUtf8(marks::kRight));
  // A new solution is edited again.
  solve(kRightAnswers);
  open()->reject();
  EXPECT_EQ(printText(), once);
}

TEST_F(CheckingWindow, TwoMoreTriesThenTheTriesAreUsedUp) {
  solve({{"هند", "زوجة", 2}, {"علي", "ابن", 6}});  // 1 and 7 of 8 would be right
  db().exec("INSERT INTO case_no VALUES (99, '1')");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    mail.Text_choos_no.clear();
    auto w = open();
    w->show();
    ASSERT_TRUE(button(*w, "Command6")->isVisible());
    button(*w, "Command6")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(mail.Text_choos_no, choiceText(ResultsChoice::BackToEntry));
    EXPECT_EQ(data::asNumber(db().scalar("SELECT Q_TIMES FROM Q_TIMES")), attempt);
    EXPECT_EQ(rows("Q_TIMES"), 1);
    EXPECT_EQ(caseNoRow(), "7/1");
    EXPECT_EQ(rows("WARITH"), 2);  // the problem stays for the next try
  }
  db().exec("DELETE FROM case_no");
  mail.Text_choos_no = "earlier";
  auto third = open();
  third->show();
  button(*third, "Command6")->click();
  EXPECT_TRUE(third->isVisible());
  EXPECT_NE(third->result(), QDialog::Accepted);
  EXPECT_EQ(mark(*third), QString::fromUtf8(marks::kTriesOver));
  EXPECT_EQ(markColour(*third), kRed);
  EXPECT_FALSE(button(*third, "Command6")->isEnabled());  // no other try is offered
  EXPECT_EQ(mail.Text_choos_no, "earlier");
  EXPECT_EQ(caseNoRow(), "none");

  // Going on to the next problem ends the tries of this one.
  problemsLeft(2);
  button(*third, "Command_return_to_case")->click();
  EXPECT_EQ(rows("Q_TIMES"), 0);
  EXPECT_EQ(rows("WARITH"), 0);
  EXPECT_EQ(caseNoRow(), "7/1");
  EXPECT_EQ(mail.Text_choos_no, choiceText(ResultsChoice::BackToEntry));
  EXPECT_EQ(third->result(), QDialog::Accepted);
}

TEST_F(CheckingWindow, ShowingTheSolutionReplacesTheMarkAndEndsTheTries) {
  solve({{"هند", "زوجة", 2}, {"علي", "ابن", 7}});
  auto w = open();
  w->show();
  button(*w, "Command_show_case")->click();
  for (const char* hidden : {"Command6", "Frame1", "Frame_SHARE_AMOUNT_ERROR"})
    EXPECT_FALSE(child(*w, hidden)->isVisible()) << hidden;
  auto* grid = child<QTableView>(*w, "DBGrid1");
  EXPECT_TRUE(grid->isVisible());
  ASSERT_EQ(grid->model()->rowCount(), rows("PRINT_TEXT"));
  // The heir lines: share, relation and name in the first three columns.
  bool sonFound = false;
  for (int r = 0; r < grid->model()->rowCount(); ++r) {
    if (grid->model()->index(r, 2).data().toString() != "علي") continue;
    sonFound = true;
    EXPECT_EQ(grid->model()->index(r, 0).data().toString(), "7");
    EXPECT_EQ(grid->model()->index(r, 1).data().toString(), "ابن");
  }
  EXPECT_TRUE(sonFound);
  EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 8.25);
  EXPECT_EQ(mail.Text_choos_no, "");
}

TEST_F(CheckingWindow, FinalMarkOnceTheSetIsDone) {
  struct Case {
    int passed;
    bool green;
  };
  for (const Case& c : {Case{0, false}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.passed);
    solve({{"هند", "زوجة", 1}, {"علي", "ابن", 6}});  // wrong: this problem is not passed
    problemsLeft(0);
    for (int p = 1; p <= c.passed; ++p) {
      db().exec("INSERT INTO PRACTIC_SINGLE (case_no, warith_relation) VALUES (?, 'ابن'), (?, 'بنت')",
                {std::int64_t{20 + p}, std::int64_t{20 + p}});
    }
    auto w = open();
    w->show();
    button(*w, "Command4")->click();
    EXPECT_EQ(mark(*w), QString::fromUtf8(marks::kFinalHead) + QString::number(20 * c.passed) +
                            QString::fromUtf8(marks::kFinalTail));
    EXPECT_EQ(markColour(*w), c.green ? kGreen : kRed);
    EXPECT_FALSE(child(*w, "Frame_SHARE_AMOUNT_ERROR")->isVisible());
    EXPECT_TRUE(button(*w, "Command5")->isVisible());
    EXPECT_FALSE(button(*w, "Command_return_to_case")->isEnabled());
    EXPECT_FALSE(button(*w, "Command6")->isEnabled());
    EXPECT_EQ(rows("WARITH"), 0);
    EXPECT_TRUE(w->isVisible());

    // OK hands the training back for a new set.
    button(*w, "Command5")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(mail.Text_choos_no, choiceText(ResultsChoice::BackToEntry));
    EXPECT_EQ(caseNoRow(), "7/1");
    db().exec("DELETE FROM PRACTIC_SINGLE");
    mail.Text_choos_no.clear();
  }
}

TEST_F(CheckingWindow, FinalMarkIsRefusedWhileProblemsAreLeft) {
  solve(kRightAnswers);
  problemsLeft(3);
  auto w = open();
  w->show();
  script_->expectMessage(QString::fromUtf8(checking::messages::kSetNotFinished), platform::BoxAnswer::Ok,
                         platform::BoxIcon::Critical);
  button(*w, "Command4")->click();
  EXPECT_FALSE(child(*w, "Frame1")->isVisible());
  EXPECT_FALSE(child(*w, "Frame_SHARE_AMOUNT_ERROR")->isVisible());
  EXPECT_TRUE(button(*w, "Command_return_to_case")->isEnabled());
  EXPECT_EQ(rows("WARITH"), 5);
  EXPECT_EQ(rows("PRACTIC_SINGLE_TEMP"), 0);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(CheckingWindow, ContinuingTheLastProblemGivesTheFinalMark) {
  solve(kRightAnswers);
  problemsLeft(0);
  db().exec("INSERT INTO Q_TIMES VALUES (1)");
  auto w = open();
  w->show();
  button(*w, "Command_return_to_case")->click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(mark(*w), QString::fromUtf8(marks::kFinalHead) + "20" + QString::fromUtf8(marks::kFinalTail));
  EXPECT_EQ(markColour(*w), kRed);
  EXPECT_TRUE(button(*w, "Command5")->isVisible());
  EXPECT_EQ(rows("Q_TIMES"), 0);
  EXPECT_EQ(rows("WARITH"), 0);
  EXPECT_EQ(mail.Text_choos_no, "");
}

TEST_F(CheckingWindow, GoingBackToTheWindowKeepsWhatItShows) {
  // After a minimise and its return window, the window shows the final mark it gave, not a new check.
  solve(kRightAnswers);
  problemsLeft(0);
  QWidget solving;
  solving.show();
  Form7 w(db(), mail, *writer_, &solving, dir_);
  QString returnWindow;
  QString markAfter;
  auto watch = platform::testing::onNextModal([&](QWidget* modal) {
    auto* form7 = qobject_cast<Form7*>(modal);
    button(*form7, "Command4")->click();
    auto inner = platform::testing::onNextModal([&](QWidget* back) {
      returnWindow = back->objectName();
      back->findChild<QPushButton*>("Label4")->click();
    });
    button(*form7, "Command9")->click();
    EXPECT_TRUE(inner->acted);
    form7->activateWindow();
    QApplication::processEvents();
    markAfter = mark(*form7);
    QTimer::singleShot(0, form7, [form7] { button(*form7, "Command5")->click(); });
  });
  EXPECT_EQ(w.exec(), QDialog::Accepted);
  EXPECT_TRUE(watch->acted);
  EXPECT_EQ(returnWindow, "Form16");
  EXPECT_EQ(markAfter, QString::fromUtf8(marks::kFinalHead) + "20" + QString::fromUtf8(marks::kFinalTail));
  EXPECT_FALSE(solving.isMinimized());
}

TEST_F(CheckingWindow, NewSetEmptiesTheSetAndZeroesTheStoredAnswersOnly) {
  solve(kRightAnswers);
  problemsLeft(3);
  db().exec("INSERT INTO Q_TIMES VALUES (2)");
  test_support::seedSingleCase(db(),
                               {.number = 4, .heirs = {{.relation = "ابن", .name = "x", .noCheck = 5}, {"بنت", "y"}}});
  test_support::seedSingleCase(db(), {.number = 5, .heirs = {{.relation = "اب", .name = "z", .noCheck = 0}}});
  db().exec("INSERT INTO WARITH_GENERAL_TEST (case_no, warith_name, no_check) VALUES (1, 'b', 7)");
  db().exec("INSERT INTO case_no VALUES (99, '1')");
  auto w = open();
  w->show();
  button(*w, "Command_start_new")->click();
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(mail.Text_choos_no, choiceText(ResultsChoice::BackToEntry));
  for (const char* emptied : {"Q_TIMES", "WARITH", "TEST_CASE_NO_WAJBA_MAIN", "PRACTIC_SINGLE"}) {
    EXPECT_EQ(rows(emptied), 0) << emptied;
  }
  // Every stored case's answer is 0 again, its heirs untouched; the problem bank is not touched.
  std::vector<std::string> stored;
  for (const data::Row& r :
       db().query("SELECT warith_name, warith_relation, no_check FROM WARITH_GENERAL ORDER BY rowid")) {
    stored.push_back(r.text("warith_name") + "/" + r.text("warith_relation") + "/" + r.text("no_check"));
  }
  EXPECT_EQ(stored, (std::vector<std::string>{"x/ابن/0", "y/بنت/0", "z/اب/0"}));
  EXPECT_EQ(data::asNumber(db().scalar("SELECT no_check FROM WARITH_GENERAL_TEST")), 7);
  EXPECT_EQ(caseNoRow(), "99/1");  // no problem to reopen
}

TEST_F(CheckingWindow, AnswersOnlyThroughItsButtons) {
  solve(kRightAnswers);
  mail.Text_choos_no = "earlier";
  auto w = open();
  w->show();
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(mail.Text_choos_no, "earlier");
}

TEST_F(CheckingWindow, CaptionsAndNames) {
  solve(kRightAnswers);
  auto w = open();
  EXPECT_EQ(w->objectName(), "Form7");
  EXPECT_EQ(w->windowTitle(), "تدقيق نتائج المسألة");
  EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
  const std::pair<const char*, const char*> captions[] = {{"Command6", "محاولة اخرى لحل السؤال"},
                                                          {"Command_show_case", "اظ&هار نتيجة المسألة"},
                                                          {"Command_return_to_case", "اكمال بقية الاسئلة"},
                                                          {"Command4", "النتيجة النهائية"},
                                                          {"Command_start_new", "البدء بمجموعة جديدة من الاسئلة"},
                                                          {"Command5", "موافق"},
                                                          {"Command3", "تدقيق سؤال"},
                                                          {"Command9", "تصغير الشاشة"},
                                                          {"Command1", "ال&قائمة الرئيسية"},
                                                          {"Command_endprogram", "انهاء البرنامج"}};
  for (const auto& [name, caption] : captions) {
    EXPECT_EQ(button(*w, name)->text(), QString::fromUtf8(caption)) << name;
    EXPECT_FALSE(button(*w, name)->autoDefault()) << name;
  }
  EXPECT_EQ(child<QGroupBox>(*w, "Frame_SHARE_AMOUNT_ERROR")->title(), "خطأ في الحصص التالية");
  EXPECT_EQ(child<QLabel>(*w, "Label14")->text(), "حجم الخط");
  auto* combo = child<QComboBox>(*w, "Combo1");
  EXPECT_EQ(combo->currentText(), "8.25");
  EXPECT_EQ(combo->count(), 4);
  w->show();
  for (const char* hidden : {"Command3", "Combo1", "Label14", "Command5"})
    EXPECT_FALSE(child(*w, hidden)->isVisible()) << hidden;
}

// Five problems of the bank answered through the solve run, as the training runs them: the
// test-problem window is played here (it loads the problem, takes the student's shares, copies the
// answered problem into PRACTIC_SINGLE); the checking window is the real one. Problems 3 and 60 are
// answered right, 17 wrong, 24 wrong and then right on a second try, 93 wrong: three passed, 60 of
// 100, on green. With TARNAFAL_SHOTS naming a folder, each checking window is saved there as shown.
TEST_F(CheckingWindow, ASetOfFiveProblemsToTheFinalMark) {
  ASSERT_GT(data::seedTrainingBanks(db(), TARNAFAL_ASSETS_DIR), 0);
  const std::vector<std::int64_t> set = {3, 17, 24, 60, 93};
  problemsLeft(0);
  for (std::int64_t no : set) db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (?)", {no});
  // The shares typed, attempt by attempt, worked by hand from the bank's problems.
  struct Attempt {
    std::int64_t problem;
    std::vector<std::int64_t> shares;
    const char* button;  // what the student presses on the checking window
    const char* mark;
  };
  const std::vector<Attempt> attempts = {
      {3, {1, 1}, "Command_return_to_case", marks::kRight},            // husband, father: 1 and 1 of 2
      {17, {3, 2, 6}, "Command_return_to_case", marks::kWrong},        // husband, mother, son: 3, 2, 7 of 12
      {24, {1, 1, 1, 0}, "Command6", marks::kWrong},                   // daughters, son's daughter, brother
      {24, {1, 1, 0, 1}, "Command_return_to_case", marks::kRight},     // 1, 1, 0, 1 of 3
      {60, {1, 3}, "Command_return_to_case", marks::kRight},           // mother, daughter by return: 1, 3 of 4
      {93, {9, 3, 2, 2, 0}, "Command_return_to_case", marks::kWrong},  // المشركة: 9, 3, 2, 2, 2 of 18
  };
  const QString shots = qEnvironmentVariable("TARNAFAL_SHOTS");

  std::size_t next = 0;
  Mailboxes& m = mail;
  test_support::ScriptHost host(m);
  std::function<void(const std::string&)> testProblemWindow = [&](const std::string&) {
    ASSERT_LT(next, attempts.size());
    const Attempt& a = attempts[next];
    const bool retry = rows("Q_TIMES") > 0;
    if (!retry) {
      db().exec("DELETE FROM WARITH");
      db().exec(
          "INSERT INTO WARITH (warith_relation, warith_name, case_no, case_level, no_check) SELECT "
          "warith_relation, warith_name, case_no, case_level, 0 FROM WARITH_GENERAL_TEST WHERE case_no = ? "
          "ORDER BY ar",
          {a.problem});
      db().exec("DELETE FROM TEST_CASE_NO_WAJBA_MAIN WHERE case_no = ?", {a.problem});
    }
    const auto heirs = db().query("SELECT ar FROM WARITH ORDER BY ar");
    ASSERT_EQ(heirs.size(), a.shares.size());
    for (std::size_t k = 0; k < heirs.size(); ++k) {
      db().exec("UPDATE WARITH SET no_check = ? WHERE ar = ?", {a.shares[k], heirs[k].at(0)});
    }
    db().exec("DELETE FROM PRACTIC_SINGLE WHERE case_no = ?", {a.problem});
    db().exec("INSERT INTO PRACTIC_SINGLE SELECT * FROM WARITH");
    m.Text_deth_name =
        data::asText(db().scalar("SELECT deth_name FROM WARITH_GENERAL_TEST WHERE case_no = ?", {a.problem}));
    m.Text_case_no = std::to_string(a.problem);
    if (next + 1 < attempts.size()) host.entrySteps.push_back(testProblemWindow);
  };
  host.entrySteps.push_back(testProblemWindow);
  QString finalMark;
  QColor finalColour;
  for (std::size_t k = 0; k < attempts.size(); ++k) {
    host.results.push_back([&, k]() -> std::optional<std::string> {
      Form7 w(db(), m, *writer_, nullptr, dir_);
      auto watch = platform::testing::onNextModal([&](QWidget*) {
        EXPECT_EQ(mark(w), QString::fromUtf8(attempts[k].mark)) << "attempt " << k;
        if (!shots.isEmpty()) w.grab().save(QDir(shots).filePath(QString("checking_%1.png").arg(k + 1)));
        const bool last = k + 1 == attempts.size();
        button(w, attempts[k].button)->click();
        if (last) {
          // The set is done: continuing gave the final mark.
          finalMark = mark(w);
          finalColour = markColour(w);
          if (!shots.isEmpty()) w.grab().save(QDir(shots).filePath("checking_final.png"));
          button(w, "Command5")->click();
        }
      });
      w.exec();
      EXPECT_TRUE(watch->acted);
      ++next;
      return m.Text_choos_no;
    });
  }
  {
    solver::SolverState state;
    solver::loadClassTables(state, TARNAFAL_ASSETS_DIR);
    state.RULES = solver::readRuleFiles(TARNAFAL_ASSETS_DIR);
    solver::entries::SolveRun(state, host, db(), *writer_).NEW_AND_SINGLE();
  }
  EXPECT_EQ(next, attempts.size());
  EXPECT_TRUE(host.messagesShown.empty());
  EXPECT_EQ(finalMark, QString::fromUtf8(marks::kFinalHead) + "60" + QString::fromUtf8(marks::kFinalTail));
  EXPECT_EQ(finalColour, kGreen);
  EXPECT_EQ(rows("WARITH"), 0);
}
