// A new single case from the main menu to the end of the program, through the real windows as the
// program wires them: the menu entry opens the solving window, whose run shows the entry window
// (its source and kind steps confirm themselves; the details are typed by key), the solver solves
// the case and the results window shows it; the percentages, a divided estate and the other
// school are asked for there, and the program is ended from there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <array>
#include <fstream>

#include "entry/successive/successive_archive.hpp"
#include "entry/successive/successive_window.hpp"

#include "case_run/solving_window.hpp"
#include "data/program_files.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/single/archive.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/single/heirs_grid.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "results/results_window.hpp"
#include "shell_fixture.hpp"
#include "support/modal_script.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"

using namespace tarnafal;
using tarnafal::test_support::keyboardTarget;
using tarnafal::test_support::press;
using tarnafal::test_support::q;
using tarnafal::test_support::type;
using tarnafal::testing::ShellTest;
namespace fs = std::filesystem;

namespace {

class EndToEnd : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The rest of the program's files beside the case database, and the report database the
    // results window hands the report over to.
    for (const char* f : {"AG", "AGN", "AGG", "AGL", "ODREL", "AQ"}) {
      fs::copy_file(fs::path(TARNAFAL_ASSETS_DIR) / f, dir() / f);
    }
    // The case database's settings beside it, as the build leaves a program folder.
    std::ofstream(dir() / data::kSettingsFile) << "[database]\npassword=pw\n";
    ASSERT_EQ(data::createMissingDatabases(dir(), TARNAFAL_ASSETS_DIR), 1);
  }

  // The menu opens a solving window for the run, and the solving window its results window, as
  // the program wires them at its start; `runFinished` turns true when the run ends.
  void wireCaseRun(shell::Form1& form1, QPointer<case_run::Form13>& solving, bool& runFinished) {
    form1.setCaseRunLauncher([this, &form1, &solving, &runFinished] {
      solving = new case_run::Form13(db(), dir(), [](case_run::Form13& window) -> std::unique_ptr<QDialog> {
        auto results = std::make_unique<results::Form14>(window.database(), window.mailboxes(), window.reports(),
                                                         &window, window.programDir());
        results->mayStartNewCase = [&window] { return window.mayStartNewCase(); };
        return results;
      });
      solving->setAttribute(Qt::WA_DeleteOnClose);
      form1.setCaseRunActive(true);
      QObject::connect(solving, &case_run::Form13::runFinished, &form1, [&form1, &runFinished] {
        runFinished = true;
        form1.setCaseRunActive(false);
      });
      solving->start();
    });
  }

  // Types, from the deceased's box of the details step, the deceased زيد, his son علي and the
  // preparer, by key as the user does.
  void typeSonCase() {
    type(q("زيد"));
    press(Qt::Key_Return);
    type(q("ابن"));
    press(Qt::Key_Return);
    type(q("علي"));
    press(Qt::Key_Return);
    press(Qt::Key_Right);
    press(Qt::Key_Return);  // the empty row: on to the preparer
    type(q("المعد"));
    press(Qt::Key_Return);
  }

  // A single case typed and run, and "البدء بمسألة جديدة" on its results, over a successive case
  // left in its window, never stored or a stored case changed (`stored`).
  void newCaseFromSingleResults(bool stored);
  // A stored successive case run as stored, and "البدء بمسألة جديدة" on its results, over a single
  // case left in its window, never stored or a stored case changed (`stored`).
  void newCaseFromSuccessiveResults(bool stored);

  // Stored successive case 8, recalled into the successive window's case in hand: عمر leaves his
  // sons خالد and سالم, and خالد his son علي.
  void successiveCaseStoredInHand() {
    test_support::seedSuccessiveCase(
        db(), {.number = 8,
               .title = "عمر",
               .deaths = {{"عمر", {{"ابن", "خالد"}, {"ابن", "سالم"}}}, {"خالد", {{"ابن", "علي"}}}},
               .preparer = "المعد"});
    ASSERT_TRUE(entry::successive::LOAD_STORED_CASE(db(), 8));
  }

  // A window made active, as the user's click on it makes it.
  static void activate(QWidget* w) {
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  }
  // The window as the user meets it: active, and past the moment in which it ignores the mouse.
  void meet(QWidget* w) {
    activate(w);
    settle();
  }

  // The main window shown, wired to open a solving window for each run, past the moment in which
  // it ignores the mouse.
  std::unique_ptr<shell::Form1> showMainWindow(QPointer<case_run::Form13>& solving, bool& runFinished) {
    std::unique_ptr<shell::Form1> form1 = newForm1();
    platform::WindowProtocol::setMainWindow(form1.get());
    wireCaseRun(*form1, solving, runFinished);
    form1->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
    settle();
    return form1;
  }

  // Clicks the menu entry `name` (its caption `caption`) where it stands on the main window.
  static void clickMenuEntry(shell::Form1& form1, const char* name, const char* caption) {
    auto* entry = form1.findChild<QLabel*>(name);
    ASSERT_NE(entry, nullptr) << name;
    ASSERT_EQ(entry->text(), QString::fromUtf8(caption));
    QTest::mouseClick(form1.windowHandle(), Qt::LeftButton, {}, entry->geometry().center());
  }
};

// Which modal window of the run shows: the entry window at a step, the results window.
test_support::WindowTest isEntryStep(entry::Form12::Step step) { return test_support::atStep<entry::Form12>(step); }
const test_support::WindowTest isResultsWindow = test_support::isA<results::Form14>();

using Line = std::array<std::string, 3>;

std::string cellText(const QAbstractItemModel* m, int row, int column) {
  return m->index(row, column).data().toString().trimmed().toStdString();
}

// The heir lines of the results grid, top to bottom: its first three columns, on the rows that
// hold something in the first and in the third. A solution's line is share, relation, name; a
// converted table's line is unit, amount, name.
std::vector<Line> heirLines(QWidget* results) {
  std::vector<Line> out;
  auto* grid = results->findChild<QTableView*>("DBGrid1");
  EXPECT_NE(grid, nullptr);
  if (!grid) return out;
  const QAbstractItemModel* m = grid->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    if (cellText(m, r, 0).empty() || cellText(m, r, 2).empty()) continue;
    out.push_back({cellText(m, r, 0), cellText(m, r, 1), cellText(m, r, 2)});
  }
  return out;
}

// The number on the grid's total line ("المجموع").
std::string totalLine(QWidget* results) {
  auto* grid = results->findChild<QTableView*>("DBGrid1");
  const QAbstractItemModel* m = grid->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    bool isTotal = false;
    std::string number;
    for (int c = 0; c < m->columnCount(); ++c) {
      const std::string text = cellText(m, r, c);
      if (text == "المجموع") {
        isTotal = true;
      } else if (number.empty() && !text.empty()) {
        number = text;
      }
    }
    if (isTotal) return number;
  }
  return "<no total line>";
}

// Whether a line of the grid names the school the solution follows.
bool namesSchool(QWidget* results, const char* school) {
  auto* grid = results->findChild<QTableView*>("DBGrid1");
  const QAbstractItemModel* m = grid->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    if (m->index(r, 2).data().toString().contains(q("وفق المذهب ") + q(school))) return true;
  }
  return false;
}

QPushButton* button(QWidget* w, const char* name) {
  auto* b = w->findChild<QPushButton*>(name);
  EXPECT_NE(b, nullptr) << name;
  return b;
}

// A deliberate click of the user on a real button.
void clickButton(QWidget* w, const char* name) {
  if (QPushButton* b = button(w, name)) QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace

// Husband, mother, grandfather and one full sister, worked by hand:
//  - Hanafi (a new case's school): husband 1/2, mother 1/3, sister 1/2, grandfather 1/6 of 6 are
//    3 + 2 + 3 + 1 = 9, so the case rises to 9: husband 3, mother 2, grandfather 1, sister 3.
//  - In hundreds, each share of 9 times 100, cut after three decimals: 3/9 → 33.333,
//    2/9 → 22.222, 1/9 → 11.111.
//  - An estate of 900: 900 / 9 = 100 a part: 300, 200, 100, 300, together 900.
//  - Shafi'i (الاكدرية): the same rise to 9, then grandfather and sister share their 1 + 3 = 4
//    parts two to one; 4 does not divide by 3, so every part times 3 gives 27: husband 9,
//    mother 6, and of the 12 the grandfather 8, the sister 4.
TEST_F(EndToEnd, ANewSingleCaseTypedFromTheMenuToTheEnd) {
  QPointer<case_run::Form13> solving;
  bool runFinished = false;
  std::unique_ptr<shell::Form1> form1 = showMainWindow(solving, runFinished);

  const auto isStep = isEntryStep;
  const auto isResults = isResultsWindow;
  auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

  using Heirs = std::vector<std::pair<std::string, std::string>>;
  const Heirs typed = {{"زوج", "عمر"}, {"ام", "فاطمة"}, {"جد", "سالم"}, {"اخت", "هند"}};
  Heirs stored;
  std::vector<Line> hanafi, percent, estate, shafii;
  std::string hanafiTotal, estateTotal, shafiiTotal;
  bool hanafiNamed = false, shafiiNamed = false;
  long long inUseBeforeEnd = -1;

  test_support::ModalScript script;
  script.then("details", isStep(entry::Form12::Step::Details), [&](QWidget* w) {
    meet(w);
    auto* grid = w->findChild<QTableView*>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(focusName(), "Text_deth_name");
    type(q("زيد"));
    press(Qt::Key_Return);  // on to the heirs, in the first relation cell
    ASSERT_EQ(focusName(), "DBGrid1");
    for (std::size_t row = 0; row < typed.size(); ++row) {
      const auto& [relation, name] = typed[row];
      const int r = static_cast<int>(row);
      ASSERT_EQ(grid->currentIndex(), grid->model()->index(r, entry::HeirsModel::kRelationColumn)) << relation;
      type(QString::fromStdString(relation));  // the first letter opens the relation list
      press(Qt::Key_Return);                   // the relation taken, on to the name
      ASSERT_EQ(grid->currentIndex(), grid->model()->index(r, entry::HeirsModel::kNameColumn)) << relation;
      type(QString::fromStdString(name));
      press(Qt::Key_Return);  // the name taken, on to the next row
      press(Qt::Key_Right);   // right to left: the relation cell of that row
    }
    press(Qt::Key_Return);  // Enter on the empty row goes on to the preparer
    ASSERT_EQ(focusName(), "Text_DATA_ENTRY_NAME");
    type(q("المعد"));
    press(Qt::Key_Return);
    for (const data::Row& row : db().query("SELECT warith_relation, warith_name FROM WARITH ORDER BY ar")) {
      stored.emplace_back(data::asText(row.at(0)), data::asText(row.at(1)));
    }
    clickButton(w, "Command1");
  });
  script.then("results", isResults, [&](QWidget* w) {
    meet(w);
    hanafi = heirLines(w);
    hanafiTotal = totalLine(w);
    hanafiNamed = namesSchool(w, "الحنفي");
    clickButton(w, "Command_percent");
  });
  script.then("percentages", isResults, [&](QWidget* w) {
    meet(w);
    percent = heirLines(w);
    clickButton(w, "Command_share");
  });
  script.then("estate step", isStep(entry::Form12::Step::Estate), [&](QWidget* w) {
    meet(w);
    ASSERT_EQ(focusName(), "Text_tariqa_ammount");
    type(q("900"));
    press(Qt::Key_Return);  // on to the currency
    ASSERT_EQ(focusName(), "Text_tariqa_currency");
    press(Qt::Key_A, Qt::ControlModifier);
    type(q("ريال"));
    clickButton(w, "Command_tariqa");
  });
  script.then("estate", isResults, [&](QWidget* w) {
    meet(w);
    estate = heirLines(w);
    estateTotal = totalLine(w);
    clickButton(w, "Command_methahib");
  });
  script.then("other school", isResults, [&](QWidget* w) {
    meet(w);
    shafii = heirLines(w);
    shafiiTotal = totalLine(w);
    shafiiNamed = namesSchool(w, "الشافعي");
    // What the orderly end empties: the in-use mark the entry window set, and a return window's mark.
    db().exec("INSERT INTO LOAD_Dovrel_show_FORM (LOAD_Dovrel_show_FORM) VALUES ('1')");
    inUseBeforeEnd = count("CHECK_FILE");
    clickButton(w, "Command_endprogram");
  });
  script.start(10000);

  // The menu entry "جديدة مفردة", clicked where it stands on the main window.
  ASSERT_NO_FATAL_FAILURE(clickMenuEntry(*form1, "new1", "جديدة مفردة"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runFinished; }, 90000));

  EXPECT_EQ(script.acted(),
            (std::vector<std::string>{"details", "results", "percentages", "estate step", "estate", "other school"}));
  // The source and kind steps confirmed themselves from the menu choice.
  ASSERT_FALSE(solving.isNull());
  EXPECT_EQ(solving->mailboxes().Text_RLAS, mailbox::kSourceNew);
  EXPECT_EQ(solving->mailboxes().Text_TYPS, mailbox::kKindSingle);
  // The case as typed.
  EXPECT_EQ(stored, typed);
  EXPECT_EQ(solving->mailboxes().Text_deth_name, "زيد");
  EXPECT_EQ(values("DATA_ENTRY_NAME_REPORT", "DATA_ENTRY_NAME"), std::vector<std::string>{"المعد"});

  // Hanafi, the new case's school.
  EXPECT_TRUE(hanafiNamed);
  EXPECT_EQ(hanafi,
            (std::vector<Line>{{"3", "زوج", "عمر"}, {"2", "ام", "فاطمة"}, {"1", "جد", "سالم"}, {"3", "اخت", "هند"}}));
  EXPECT_EQ(hanafiTotal, "9");
  EXPECT_EQ(percent,
            (std::vector<Line>{
                {"%", "33.333", "عمر"}, {"%", "22.222", "فاطمة"}, {"%", "11.111", "سالم"}, {"%", "33.333", "هند"}}));
  EXPECT_EQ(estate,
            (std::vector<Line>{
                {"ريال", "300", "عمر"}, {"ريال", "200", "فاطمة"}, {"ريال", "100", "سالم"}, {"ريال", "300", "هند"}}));
  EXPECT_EQ(estateTotal, "900");
  EXPECT_EQ(values("tarika_amount", "tarika_amount"), std::vector<std::string>{"900"});
  EXPECT_EQ(count("currency_name WHERE currency_name = 'ريال'"), 1);  // the typed currency joins the list
  // The other school: Shafi'i, الاكدرية.
  EXPECT_TRUE(shafiiNamed);
  EXPECT_EQ(shafii,
            (std::vector<Line>{{"9", "زوج", "عمر"}, {"6", "ام", "فاطمة"}, {"8", "جد", "سالم"}, {"4", "اخت", "هند"}}));
  EXPECT_EQ(shafiiTotal, "27");

  // Ended in order from the results window: the run unwound and finished, no window waits for an
  // answer, the in-use tables are empty (the next start runs the self-test again), exit code 0.
  EXPECT_TRUE(platform::ProgramEnd::isEnding());
  EXPECT_EQ(platform::ProgramEnd::exitCode(), 0);
  EXPECT_EQ(inUseBeforeEnd, 1);
  EXPECT_EQ(count("CHECK_FILE"), 0);
  EXPECT_EQ(count("LOAD_Dovrel_show_FORM"), 0);
  EXPECT_FALSE(solving->running());
  EXPECT_FALSE(form1->caseRunActive());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  delete solving.data();
}

// The Enter that runs the case is still down when the results window comes up, and held there: the
// window system repeats it (marked as repeats, or as a release and a press of one moment) and then
// lets it go. None of it reaches an action of the results window; the window opens drawn focused
// on its first action, back to the case data, which the user's next Enter takes.
TEST_F(EndToEnd, TheEnterThatRunsTheCaseIsNotTakenByTheResultsWindow) {
  using test_support::deliverEnter;
  QPointer<case_run::Form13> solving;
  bool runFinished = false;
  std::unique_ptr<shell::Form1> form1 = showMainWindow(solving, runFinished);

  const auto isDetails = isEntryStep(entry::Form12::Step::Details);
  const auto isResults = isResultsWindow;
  auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

  QString openedOn;
  bool shownWhileHeld = false;
  std::string answerWhileHeld = "<none>";
  QString deceasedBack;
  test_support::ModalScript script;
  script.then("details", isDetails, [&](QWidget* w) {
    activate(w);
    ASSERT_EQ(focusName(), "Text_deth_name");
    typeSonCase();
    button(w, "Command1")->setFocus(Qt::TabFocusReason);
    deliverEnter(QEvent::KeyPress, 1000);  // "تنفيذ", and the key stays down
  });
  script.then("results", isResults, [&](QWidget* w) {
    activate(w);
    openedOn = focusName();
    solving->mailboxes().Text_choos_no.clear();
    deliverEnter(QEvent::KeyPress, 1500, true);
    deliverEnter(QEvent::KeyPress, 1530, true);
    deliverEnter(QEvent::KeyRelease, 1560);
    deliverEnter(QEvent::KeyPress, 1560);
    deliverEnter(QEvent::KeyRelease, 1590);
    deliverEnter(QEvent::KeyPress, 1590);
    deliverEnter(QEvent::KeyRelease, 1700);  // let go
    shownWhileHeld = w->isVisible() && QApplication::activeModalWidget() == w;
    answerWhileHeld = solving->mailboxes().Text_choos_no;
    deliverEnter(QEvent::KeyPress, 3000);  // the user's own Enter, let go once the window has gone
    deliverEnter(QEvent::KeyRelease, 3080, false, solving.data());
  });
  script.then("details again", isDetails, [&](QWidget* w) {
    activate(w);
    deceasedBack = w->findChild<QLineEdit*>("Text_deth_name")->text();
    settle();
    clickButton(w, "Command7");
  });
  script.start(10000);

  ASSERT_NO_FATAL_FAILURE(clickMenuEntry(*form1, "new1", "جديدة مفردة"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runFinished; }, 90000));

  EXPECT_EQ(script.acted(), (std::vector<std::string>{"details", "results", "details again"}));
  EXPECT_EQ(openedOn, "Command_return_to_case");
  EXPECT_TRUE(shownWhileHeld);
  EXPECT_EQ(answerWhileHeld, "");
  // The user's Enter went back to the case data, with the case in hand.
  EXPECT_EQ(deceasedBack, q("زيد"));
  EXPECT_EQ(values("WARITH", "warith_name"), std::vector<std::string>{"علي"});
  delete solving.data();
}

// "البدء بمسألة جديدة" on the results of a case that was typed and run but never stored asks first:
// "لا", the default, keeps the case and the results window; "نعم" empties the case and the entry
// opens on a new one.
TEST_F(EndToEnd, ANewCaseFromTheResultsAsksBeforeAnUnstoredCaseGoes) {
  QPointer<case_run::Form13> solving;
  bool runFinished = false;
  std::unique_ptr<shell::Form1> form1 = showMainWindow(solving, runFinished);
  const QString question = q(entry::texts::kDiscardUnsavedForNewCase);
  auto expectQuestion = [&](platform::BoxAnswer answer) {
    script().expectMessage(question, answer, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                           platform::BoxDefault::Declining);
  };

  bool resultsStayed = false;
  std::vector<std::string> heirsKept, heirsAfter = {"<none>"};
  QString deceasedAfter = QStringLiteral("<none>");
  test_support::ModalScript modals;
  modals.then("details", isEntryStep(entry::Form12::Step::Details), [&](QWidget* w) {
    activate(w);
    settle();
    typeSonCase();
    clickButton(w, "Command1");
  });
  modals.then("results", isResultsWindow, [&](QWidget* w) {
    activate(w);
    settle();
    expectQuestion(platform::BoxAnswer::No);
    clickButton(w, "Command_start_new");
    resultsStayed = w->isVisible() && QApplication::activeModalWidget() == w;
    heirsKept = values("WARITH", "warith_name");
    expectQuestion(platform::BoxAnswer::Yes);
    clickButton(w, "Command_start_new");
  });
  modals.then("a new case", isEntryStep(entry::Form12::Step::Details), [&](QWidget* w) {
    activate(w);
    deceasedAfter = w->findChild<QLineEdit*>("Text_deth_name")->text();
    heirsAfter = values("WARITH", "warith_name");
    settle();
    clickButton(w, "Command7");
  });
  modals.start(10000);

  ASSERT_NO_FATAL_FAILURE(clickMenuEntry(*form1, "new1", "جديدة مفردة"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runFinished; }, 90000));

  EXPECT_EQ(modals.acted(), (std::vector<std::string>{"details", "results", "a new case"}));
  EXPECT_EQ(script().shown().size(), 2u);
  EXPECT_TRUE(resultsStayed);
  EXPECT_EQ(heirsKept, std::vector<std::string>{"علي"});
  EXPECT_EQ(deceasedAfter, QString());
  EXPECT_EQ(heirsAfter, std::vector<std::string>{});
  delete solving.data();
}

// Stored case 2 recalled by a click on its line, its deceased's name alone changed by key and the case
// run: "البدء بمسألة جديدة" on its results asks first, saying that only the change goes. "لا", the
// default, keeps the change and the results window; "نعم" empties the case in hand, and the stored
// case is as it was stored. (The changed name went without a word.)
TEST_F(EndToEnd, ANewCaseFromTheResultsAsksBeforeAChangedDeceasedOfAStoredCaseGoes) {
  test_support::seedSingleCase(
      db(), {.number = 2, .deceased = "سعاد", .title = "سعاد", .heirs = {{"بنت", "هند"}}, .preparer = "المعد"});
  const std::string archive =
      "SELECT case_no, deth_name, case_name, warith_relation, warith_name, DATA_ENTRY_NAME FROM WARITH_GENERAL";
  const std::vector<std::string> stored = test_support::rowsAsText(db(), archive);
  QPointer<case_run::Form13> solving;
  bool runFinished = false;
  std::unique_ptr<shell::Form1> form1 = showMainWindow(solving, runFinished);
  const QString question = q("المسألة التي على الشاشة هي المسألة المخزونة ") +
                           platform::shownLeftToRight(QStringLiteral("2")) +
                           q(" وفيها ما لم يخزن بعد. البدء بمسألة جديدة يذهب بما غيرته فيها، وتبقى مخزونة كما خزنت. "
                             "هل ترغب بالبدء بمسألة جديدة ؟");
  auto expectQuestion = [&](platform::BoxAnswer answer) {
    script().expectMessage(question, answer, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                           platform::BoxDefault::Declining);
  };

  bool resultsStayed = false;
  std::vector<std::string> deceasedKept, heirsAfter = {"<none>"};
  test_support::ModalScript modals;
  modals.then("details", isEntryStep(entry::Form12::Step::Details), [&](QWidget* w) {
    meet(w);
    auto* list = w->findChild<QTableView*>("DBGrid_put");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    auto* deceased = w->findChild<QLineEdit*>("Text_deth_name");
    ASSERT_EQ(deceased->text(), q("سعاد"));
    QTest::mouseClick(deceased, Qt::LeftButton);
    press(Qt::Key_End);
    type(q(" احمد"));
    press(Qt::Key_Return);
    clickButton(w, "Command1");
  });
  modals.then("results", isResultsWindow, [&](QWidget* w) {
    meet(w);
    expectQuestion(platform::BoxAnswer::No);
    clickButton(w, "Command_start_new");
    resultsStayed = w->isVisible() && QApplication::activeModalWidget() == w;
    deceasedKept = values("WARITH", "deth_name");
    expectQuestion(platform::BoxAnswer::Yes);
    clickButton(w, "Command_start_new");
  });
  modals.then("a new case", isEntryStep(entry::Form12::Step::Details), [&](QWidget* w) {
    meet(w);
    heirsAfter = values("WARITH", "warith_name");
    clickButton(w, "Command7");
  });
  modals.start(10000);

  ASSERT_NO_FATAL_FAILURE(clickMenuEntry(*form1, "new1", "جديدة مفردة"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runFinished; }, 90000));

  EXPECT_EQ(modals.acted(), (std::vector<std::string>{"details", "results", "a new case"}));
  EXPECT_EQ(script().shown().size(), 2);
  EXPECT_TRUE(resultsStayed);
  EXPECT_EQ(deceasedKept, std::vector<std::string>{"سعاد احمد"});
  EXPECT_EQ(heirsAfter, std::vector<std::string>{});
  EXPECT_EQ(test_support::rowsAsText(db(), archive), stored);
  delete solving.data();
}

// "البدء بمسألة جديدة" on the results of a single case empties that case alone: the case the
// successive-deaths window was left with (never stored, or a stored case changed) is there as it was
// left, its lines and its deceased. (The button emptied the successive window's tables too, and its
// question named only the single case.)
void EndToEnd::newCaseFromSingleResults(bool stored) {
  for (const char* table : {"WARITH", "DETH", "WARITH_DUBLE", "MUNASKA_TEMP", "DETH_GENERAL", "WARITH_DUBLE_GENERAL"}) {
    db().exec(std::string("DELETE FROM ") + table);
  }
  // The successive window's case as it was left there: stored case 8 recalled and changed (a third
  // son of عمر, حسن), or the same case never stored.
  ASSERT_NO_FATAL_FAILURE(successiveCaseStoredInHand());
  db().exec(
      "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange, case_no, DATA_ENTRY_NAME) "
      "VALUES ('ابن', 'حسن', 1, 8, 'المعد')");
  if (!stored) {
    db().exec("DELETE FROM DETH_GENERAL");
    db().exec("DELETE FROM WARITH_DUBLE_GENERAL");
    db().exec("UPDATE MUNASKA_TEMP SET case_no = NULL");
  }
  ASSERT_TRUE(entry::successive::successiveCaseInHandUnsaved(db()));
  const auto successiveRows = [this] {
    return std::make_pair(test_support::rowsAsText(db(),
                                                   "SELECT deth_name, warith_name, warith_relation, arrange, case_no "
                                                   "FROM MUNASKA_TEMP ORDER BY rowid"),
                          test_support::rowsAsText(db(), "SELECT deth_name, arrange FROM DETH ORDER BY rowid"));
  };
  const auto left = successiveRows();
  ASSERT_FALSE(left.first.empty());
  ASSERT_FALSE(left.second.empty());

  QPointer<case_run::Form13> solving;
  bool runFinished = false;
  std::unique_ptr<shell::Form1> form1 = showMainWindow(solving, runFinished);
  decltype(successiveRows()) afterNewCase;
  std::vector<std::string> heirsAfter = {"<none>"};
  test_support::ModalScript modals;
  modals.then("details", isEntryStep(entry::Form12::Step::Details), [&](QWidget* w) {
    meet(w);
    typeSonCase();
    clickButton(w, "Command1");
  });
  modals.then("results", isResultsWindow, [&](QWidget* w) {
    meet(w);
    script().expectMessage(q(entry::texts::kDiscardUnsavedForNewCase), platform::BoxAnswer::Yes,
                           platform::BoxIcon::Question, platform::BoxButtons::YesNo, platform::BoxDefault::Declining);
    clickButton(w, "Command_start_new");
  });
  modals.then("a new case", isEntryStep(entry::Form12::Step::Details), [&](QWidget* w) {
    meet(w);
    heirsAfter = values("WARITH", "warith_name");
    afterNewCase = successiveRows();
    clickButton(w, "Command7");
  });
  modals.start(10000);
  ASSERT_NO_FATAL_FAILURE(clickMenuEntry(*form1, "new1", "جديدة مفردة"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runFinished; }, 90000));

  EXPECT_EQ(modals.acted(), (std::vector<std::string>{"details", "results", "a new case"}));
  EXPECT_TRUE(script().problems().isEmpty()) << script().problems().join("\n").toStdString();
  EXPECT_EQ(heirsAfter, std::vector<std::string>{});  // the run's own case is gone
  EXPECT_EQ(afterNewCase, left);                      // the other window's case is as it was left
  EXPECT_TRUE(entry::successive::successiveCaseInHandUnsaved(db()));
  delete solving.data();
}

TEST_F(EndToEnd, ANewCaseFromTheResultsOfASingleCaseLeavesTheSuccessiveCaseNeverStored) {
  newCaseFromSingleResults(false);
}
TEST_F(EndToEnd, ANewCaseFromTheResultsOfASingleCaseLeavesTheStoredSuccessiveCaseChanged) {
  newCaseFromSingleResults(true);
}

// "البدء بمسألة جديدة" on the results of a stored successive case run as it was stored asks nothing
// and empties that case alone: the case the single-case window was left with (never stored, or a
// stored case changed) is there as it was left. (The button emptied the single case without a word.)
void EndToEnd::newCaseFromSuccessiveResults(bool stored) {
  for (const char* table :
       {"WARITH", "WARITH_GENERAL", "DETH", "WARITH_DUBLE", "MUNASKA_TEMP", "DETH_GENERAL", "WARITH_DUBLE_GENERAL"}) {
    db().exec(std::string("DELETE FROM ") + table);
  }
  // The single window's case as it was left there: زيد and his sons علي and حسن, stored case 7
  // recalled with one son and the second added, or typed and never stored.
  if (stored) {
    test_support::seedSingleCase(
        db(), {.number = 7, .deceased = "زيد", .title = "زيد", .heirs = {{"ابن", "علي"}}, .preparer = "المعد"});
  }
  db().exec(
      "INSERT INTO WARITH (case_no, deth_name, case_name, warith_relation, warith_name, ar, DATA_ENTRY_NAME) "
      "VALUES (?, 'زيد', 'زيد', 'ابن', 'علي', 1, 'المعد'), (?, 'زيد', 'زيد', 'ابن', 'حسن', 2, 'المعد')",
      {stored ? data::Value(std::int64_t{7}) : data::Value(), stored ? data::Value(std::int64_t{7}) : data::Value()});
  ASSERT_TRUE(entry::caseInHandUnsaved(db()));
  const std::string singleRows =
      "SELECT case_no, deth_name, case_name, warith_relation, warith_name, DATA_ENTRY_NAME FROM WARITH ORDER BY ar";
  const std::vector<std::string> left = test_support::rowsAsText(db(), singleRows);
  // The successive case in hand is stored case 8 as it was stored.
  ASSERT_NO_FATAL_FAILURE(successiveCaseStoredInHand());

  QPointer<case_run::Form13> solving;
  bool runFinished = false;
  std::unique_ptr<shell::Form1> form1 = showMainWindow(solving, runFinished);
  std::vector<std::string> singleAfter;
  long long successiveLinesAfter = -1, successiveDeceasedAfter = -1;
  test_support::ModalScript modals;
  modals.then("successive entry", test_support::isA<entry::successive::Form6>(), [&](QWidget* w) {
    meet(w);
    clickButton(w, "Command1");
  });
  modals.then("results", isResultsWindow, [&](QWidget* w) {
    meet(w);
    clickButton(w, "Command_start_new");  // a stored case as stored: no question
  });
  modals.then("a new case", test_support::isA<entry::successive::Form6>(), [&](QWidget* w) {
    meet(w);
    singleAfter = test_support::rowsAsText(db(), singleRows);
    successiveLinesAfter = static_cast<long long>(data::asNumber(db().scalar("SELECT count(*) FROM MUNASKA_TEMP")));
    successiveDeceasedAfter = static_cast<long long>(data::asNumber(db().scalar("SELECT count(*) FROM DETH")));
    clickButton(w, "Command2");
  });
  modals.start(15000);
  ASSERT_NO_FATAL_FAILURE(clickMenuEntry(*form1, "mun", "جديدة مناسخة"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runFinished; }, 90000));

  EXPECT_EQ(modals.acted(), (std::vector<std::string>{"successive entry", "results", "a new case"}));
  EXPECT_TRUE(script().shown().isEmpty()) << script().shown().join("\n").toStdString();
  EXPECT_EQ(successiveLinesAfter, 0);  // the run's own case is gone
  EXPECT_EQ(successiveDeceasedAfter, 0);
  EXPECT_EQ(singleAfter, left);  // the other window's case is as it was left
  EXPECT_TRUE(entry::caseInHandUnsaved(db()));
  delete solving.data();
}

TEST_F(EndToEnd, ANewCaseFromTheResultsOfASuccessiveCaseLeavesTheSingleCaseNeverStored) {
  newCaseFromSuccessiveResults(false);
}
TEST_F(EndToEnd, ANewCaseFromTheResultsOfASuccessiveCaseLeavesTheStoredSingleCaseChanged) {
  newCaseFromSuccessiveResults(true);
}

// A case of successive deaths from the main menu to its results, through the real windows: the menu
// entry "جديدة مناسخة" opens the solving window, whose run shows the successive-deaths entry window;
// the case is typed there by key and run, and the results window shows the unified table.
//
// Worked by hand: عمر leaves his wife فاطمة, his son خالد and his daughter زينب; خالد dies leaving his
// wife منى, his mother فاطمة and his full sister زينب; then زينب dies leaving her husband سعيد, her
// mother فاطمة and her son علي.
//  - عمر: wife 1/8, son and daughter the rest two to one: base 24 — فاطمة 3, خالد 14, زينب 7.
//  - خالد: wife 1/4, mother 1/3 (a single sister does not bring her down), sister 1/2: 3 + 4 + 6 = 13
//    parts of 12, increased to 13. His 14 and 13 share no factor: the first problem is taken 13 times
//    (base 312: فاطمة 39, زينب 91) and his 14 times (منى 42, فاطمة 56, زينب 84).
//  - زينب: husband 1/4, mother 1/6, son the rest: base 12 — 3, 2, 7. Her 91 + 84 = 175 and 12 share
//    no factor: everything before is taken 12 times and her problem 175 times: base 3744 —
//    فاطمة 39·12 + 56·12 + 2·175 = 468 + 672 + 350 = 1490, منى 42·12 = 504, سعيد 3·175 = 525,
//    علي 7·175 = 1225; together 3744, and no factor common to all four shares and the base.
TEST_F(EndToEnd, ASuccessiveDeathsCaseTypedFromTheMenuToItsUnifiedTable) {
  QPointer<case_run::Form13> solving;
  bool runFinished = false;
  std::unique_ptr<shell::Form1> form1 = showMainWindow(solving, runFinished);

  auto focusName = [] {
    QWidget* w = QApplication::focusWidget();
    while (w && w->objectName().isEmpty()) w = w->parentWidget();
    return w ? w->objectName() : QString();
  };
  const auto isEntry = test_support::isA<entry::successive::Form6>();
  const auto isResults = isResultsWindow;

  std::vector<std::vector<std::string>> shown;  // every line of the results grid, its cells trimmed
  test_support::ModalScript script;
  script.then("successive entry", isEntry, [&](QWidget* w) {
    meet(w);
    // The first deceased, then each block's heirs: relation by its list, name typed, Enter on to
    // the next line's relation.
    const auto heirLine = [&](const char* relation, const char* name) {
      type(q(relation));
      ASSERT_EQ(focusName(), QStringLiteral("DBList_relation"));
      press(Qt::Key_Return);
      type(q(name));
      press(Qt::Key_Return);
      // The name's editor closes, the line is written and the grid has the focus again.
      EXPECT_TRUE(QTest::qWaitFor([] {
        QCoreApplication::sendPostedEvents();
        return qobject_cast<QTableView*>(QApplication::focusWidget()) != nullptr;
      }));
    };
    const auto nextDeceased = [&](const char* name) {
      press(Qt::Key_Left);
      press(Qt::Key_Left);
      type(q(name));
      ASSERT_EQ(focusName(), QStringLiteral("DBList_deth_name"));
      press(Qt::Key_Return);
    };
    ASSERT_EQ(focusName(), QStringLiteral("DBList_deth_name"));
    type(q("عمر"));
    press(Qt::Key_Return);
    heirLine("زوجة", "فاطمة");
    heirLine("ابن", "خالد");
    heirLine("بنت", "زينب");
    nextDeceased("خالد");
    heirLine("زوجة", "منى");
    heirLine("ام", "فاطمة");
    heirLine("اخت", "زينب");
    nextDeceased("زينب");
    heirLine("زوج", "سعيد");
    heirLine("ام", "فاطمة");
    heirLine("ابن", "علي");
    w->findChild<QComboBox*>("Text_DATA_ENTRY_NAME")->setFocus();
    type(q("المعد"));
    clickButton(w, "Command1");
  });
  script.then("results", isResults, [&](QWidget* w) {
    meet(w);
    auto* grid = w->findChild<QTableView*>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      std::vector<std::string> line;
      for (int c = 0; c < m->columnCount(); ++c) line.push_back(cellText(m, r, c));
      shown.push_back(line);
    }
    clickButton(w, "Command_endprogram");
  });
  script.start(15000);

  ASSERT_NO_FATAL_FAILURE(clickMenuEntry(*form1, "mun", "جديدة مناسخة"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runFinished; }, 90000));

  EXPECT_EQ(script.acted(), (std::vector<std::string>{"successive entry", "results"}));
  ASSERT_FALSE(solving.isNull());
  EXPECT_EQ(solving->mailboxes().Text_TYPS, mailbox::kKindSuccessive);
  EXPECT_EQ(solving->mailboxes().Text_case_no, "");
  EXPECT_EQ(values("DETH", "deth_name"), (std::vector<std::string>{"عمر", "خالد", "زينب"}));
  EXPECT_EQ(values("DATA_ENTRY_NAME_REPORT", "DATA_ENTRY_NAME"), std::vector<std::string>{"المعد"});

  // Each deceased's problem as worked above: share, relation, heir.
  std::vector<Line> problems;
  std::size_t unifiedFrom = shown.size();
  for (std::size_t r = 0; r < shown.size(); ++r) {
    const auto& line = shown[r];
    if (std::find(line.begin(), line.end(), "توحيد القسامات") != line.end()) unifiedFrom = r;
    if (r < unifiedFrom && line.size() >= 3 && !line[0].empty() && !line[2].empty()) {
      problems.push_back({line[0], line[1], line[2]});
    }
  }
  EXPECT_EQ(problems, (std::vector<Line>{{"3", "زوجة", "فاطمة"},
                                         {"14", "ابن", "خالد"},
                                         {"7", "بنت", "زينب"},
                                         {"3", "زوجة", "منى"},
                                         {"4", "ام", "فاطمة"},
                                         {"6", "اخت", "زينب"},
                                         {"3", "زوج", "سعيد"},
                                         {"2", "ام", "فاطمة"},
                                         {"7", "ابن", "علي"}}));
  // The unified table after its heading: every heir alive at the end once, with his share of the one
  // base; the base and the total are that base.
  ASSERT_LT(unifiedFrom, shown.size());
  std::vector<std::pair<std::string, std::string>> unified;
  std::string base, total;
  for (std::size_t r = unifiedFrom; r < shown.size(); ++r) {
    const auto& line = shown[r];
    if (line.size() < 4 || line[1].empty() || line[1].find('-') != std::string::npos) continue;
    if (line[3] == "( عــن )") {
      base = line[1];
    } else if (line[3] == "المجموع") {
      total = line[1];
    } else if (!line[2].empty()) {
      unified.emplace_back(line[2], line[1]);
    }
  }
  EXPECT_EQ(unified, (std::vector<std::pair<std::string, std::string>>{
                         {"فاطمة", "1490"}, {"منى", "504"}, {"سعيد", "525"}, {"علي", "1225"}}));
  EXPECT_EQ(base, "3744");
  EXPECT_EQ(total, "3744");
  EXPECT_TRUE(platform::ProgramEnd::isEnding());
  delete solving.data();
}

// "جديدة مفردة" on a damaged case database (the stored-case list without its deceased's field):
// the entry window cannot load, the run says why with the damaged database's message and ends,
// nothing of the window is left, and the menu goes on; a second press says it again.
TEST_F(EndToEnd, ANewSingleCaseOnADamagedDatabaseSaysWhyAndTheMenuGoesOn) {
  test_support::withoutColumn(db(), "WARITH_GENERAL_LIST", "deth_name");
  QString damaged;
  try {
    entry::storedCaseList(db());
  } catch (const data::DatabaseError& e) {
    damaged = QString::fromStdString(e.userMessage());
  }
  ASSERT_TRUE(damaged.contains(q("لا يوجد في الجدول WARITH_GENERAL_LIST الحقل deth_name"))) << damaged.toStdString();

  std::unique_ptr<shell::Form1> form1 = newForm1();
  platform::WindowProtocol::setMainWindow(form1.get());
  QPointer<case_run::Form13> solving;
  bool runFinished = false;
  wireCaseRun(*form1, solving, runFinished);
  form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.get()));
  auto* new1 = form1->findChild<QLabel*>("new1");
  ASSERT_NE(new1, nullptr);
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    settle();
    script().expectMessage(damaged, platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
    runFinished = false;
    QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, new1->geometry().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return runFinished; }, 30000));
    EXPECT_EQ(script().shown().size(), press);
    ASSERT_TRUE(QTest::qWaitFor([&] { return solving.isNull(); }));
    for (QWidget* widget : QApplication::allWidgets()) EXPECT_EQ(qobject_cast<entry::Form12*>(widget), nullptr);
    EXPECT_FALSE(platform::ProgramEnd::isEnding());
    EXPECT_TRUE(form1->isVisible());
  }
}

// "جديدة مناسخة" on a case database with one damaged stored case (numbered 1e300): the run passes
// the single-case entry window, which opens, tells the damaged record once and confirms its steps,
// on to the successive-deaths entry window. (The entry window did not load, and the run ended.)
TEST_F(EndToEnd, ANewSuccessiveCaseOnADamagedStoredCaseSaysItOnceAndGoesOn) {
  test_support::seedSingleCase(db(), {.number = 1e300, .deceased = "زيد", .heirs = {test_support::StoredHeir{}}});
  const std::vector<std::string> damaged = entry::storedCaseList(db()).damaged;
  ASSERT_EQ(damaged.size(), 1u);
  QPointer<case_run::Form13> solving;
  bool runFinished = false;
  std::unique_ptr<shell::Form1> form1 = showMainWindow(solving, runFinished);
  script().expectMessage(QString::fromStdString(damaged.front()), platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
  test_support::ModalScript steps;
  steps.then("successive entry", test_support::isA<entry::successive::Form6>(), [&](QWidget* w) {
    meet(w);
    clickButton(w, "Command2");
  });
  steps.start(15000);
  ASSERT_NO_FATAL_FAILURE(clickMenuEntry(*form1, "mun", "جديدة مناسخة"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runFinished; }, 30000));
  EXPECT_EQ(steps.acted(), (std::vector<std::string>{"successive entry"}));
  EXPECT_EQ(script().shown().size(), 1);
  delete solving.data();
}
