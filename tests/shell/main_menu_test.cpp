// The main window's menu: its labels, the case and training entries with the tables they write,
// the documents, the hover frames and the Window indicator set by the background picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "core/mailboxes.hpp"
#include "platform/desktop.hpp"
#include "platform/dialogs.hpp"
#include "platform/document_viewer.hpp"
#include "platform/program_end.hpp"
#include "shell/shell_texts.hpp"
#include "shell_fixture.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using platform::BoxAnswer;
using platform::BoxIcon;
using shell::Form1;
using tarnafal::testing::ShellTest;

namespace {

using Rows = std::vector<std::string>;

QLabel* label(Form1& form, const char* name) {
  auto* found = form.findChild<QLabel*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// The pointer and the mouse through the window, as the window system delivers them: the control
// under the pointer gets the event.
void pointerTo(Form1& form, QPoint pos) { QTest::mouseMove(form.windowHandle(), pos); }
void clickOn(Form1& form, const char* name) {
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, label(form, name)->geometry().center());
}

class MainMenu : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form_ = newForm1();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    settle();
  }
  void TearDown() override {
    form_.reset();
    ShellTest::TearDown();
  }

  // A menu choice made before, two rows deep so that "every row deleted" shows, and a case in hand.
  void presetTables() {
    auto& d = db();
    for (const char* t : {"RLAS_TABLE", "TYPS_TABLE", "PRACTIC_SINGLE", "WARITH"})
      d.exec(std::string("DELETE FROM ") + t);
    d.exec("INSERT INTO RLAS_TABLE (RLAS_TABLE) VALUES (?), (?)",
           {std::string(menu_choices::kSourceModel), std::string(menu_choices::kSourceNew)});
    d.exec("INSERT INTO TYPS_TABLE (TYPS_TABLE) VALUES (?), (?)",
           {std::string(menu_choices::kKindSuccessive), std::string(menu_choices::kKindSingle)});
    d.exec("INSERT INTO PRACTIC_SINGLE (ar, warith_relation, warith_name, case_no) VALUES (1, 'ام', 'هند', 4)");
    d.exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'علي')");
  }
  Rows presetRlas() const { return {menu_choices::kSourceModel, menu_choices::kSourceNew}; }
  void expectDiscardQuestion(BoxAnswer answer, const char* question = shell::kDiscardUnsavedCase) {
    script().expectMessage(QString::fromUtf8(question), answer, BoxIcon::Question, platform::BoxButtons::YesNo,
                           platform::BoxDefault::Declining);
  }
  Rows presetTyps() const { return {menu_choices::kKindSuccessive, menu_choices::kKindSingle}; }

  // Installs launchers that record which window was shown and what another connection to the
  // database saw at that moment (so the entry's rows were committed before the window showed).
  void recordLaunches() {
    auto record = [this](const char* window) {
      return [this, window] {
        launched_.push_back(window);
        data::Database other = data::Database::open(dir() / "KOLVEN_TEST.mdb", "pw");
        seenRlas_.clear();
        for (const auto& row : other.query("SELECT RLAS_TABLE FROM RLAS_TABLE"))
          seenRlas_.push_back(data::asText(row.at(0)));
      };
    };
    form_->setCaseRunLauncher(record("Form13"));
    form_->setTrainingRunLauncher(record("Form2"));
    form_->setTestQuestionsLauncher(record("Form15"));
  }

  std::unique_ptr<Form1> form_;
  std::vector<std::string> launched_;
  Rows seenRlas_;
};

}  // namespace

TEST_F(MainMenu, LabelsCaptionsAndPlaces) {
  Form1& form = *form_;
  const std::map<std::string, const char*> texts = {
      {"new1", "جديدة مفردة"},
      {"mun", "جديدة مناسخة"},
      {"namu", "نموذجية"},
      {"iqtibarya", "اسئلة اختبارية"},
      {"masaeel", "مسائل اختبارية"},
      {"mnfaraeeth", "كتاب علم الفرائض"},
      {"rah", "كتاب متن الرحبية"},
      {"iaat", "آيات المواريث"},
      {"tare", "تعريف بالبرنامج"},
      {"mnu_mueed", "التعريف بمعد البرنامج"},
      {"ty", "اصناف الورثة المبرمجة"},
      {"ij", "الاجتهادات الفقهية التي يعتمدها البرنامج"},
      {"hel", " المساعد"},
      {"Label2", "المسائل"},
      {"Label9", "البرنامج التعليمي"},
      {"Label8", "تعريفات"},
      {"Label4", " برنامج طرنفال "},
      {"Label5", " برنامج طرنفال "},
  };
  EXPECT_EQ(Form1::entryLabelNames().size(), 13u);
  for (const auto& [name, text] : texts) {
    QLabel* l = form.findChild<QLabel*>(name.c_str());
    ASSERT_NE(l, nullptr) << "no label " << name;
    EXPECT_EQ(l->text(), QString::fromUtf8(text)) << name;
    // Whole on the window and not cut.
    EXPECT_TRUE(form.rect().contains(l->geometry())) << name;
    EXPECT_GE(l->width(), l->sizeHint().width()) << name;
    EXPECT_EQ(l->frameShape(), QFrame::NoFrame) << name;
  }
  // Entries never overlap one another.
  for (const char* a : Form1::entryLabelNames()) {
    for (const char* b : Form1::entryLabelNames()) {
      if (a != b) {
        EXPECT_FALSE(label(form, a)->geometry().intersects(label(form, b)->geometry())) << a << " " << b;
      }
    }
  }
  // Sizes: entries 20.25 points, headings and the help entry 24, the title 48.
  for (const char* name : Form1::entryLabelNames()) {
    QFont f = label(form, name)->font();
    EXPECT_TRUE(f.bold()) << name;
    EXPECT_DOUBLE_EQ(f.pointSizeF(), std::string(name) == "hel" ? 24 : 20.25) << name;
  }
  for (const char* name : {"Label2", "Label9", "Label8"}) EXPECT_DOUBLE_EQ(label(form, name)->font().pointSizeF(), 24);
  EXPECT_DOUBLE_EQ(label(form, "Label4")->font().pointSizeF(), 48);

  // Columns from the right: the cases, the training part, the definitions, each heading on one
  // row above its entries in order, the help entry at the left end of that row.
  const std::vector<std::pair<const char*, std::vector<const char*>>> columns = {
      {"Label2", {"new1", "mun", "namu"}},
      {"Label9", {"iqtibarya", "masaeel", "mnfaraeeth", "rah"}},
      {"Label8", {"iaat", "tare", "mnu_mueed", "ty"}},
  };
  int previousColumnLeft = form.width();
  for (const auto& [heading, entries] : columns) {
    QRect h = label(form, heading)->geometry();
    EXPECT_EQ(h.top(), label(form, "Label2")->y()) << heading;
    EXPECT_LT(h.right(), previousColumnLeft) << heading;
    int above = h.bottom();
    int columnLeft = h.left();
    for (const char* entry : entries) {
      QRect e = label(form, entry)->geometry();
      EXPECT_GT(e.top(), above) << entry;
      EXPECT_EQ(e.right(), h.right()) << entry;
      above = e.bottom();
      columnLeft = std::min(columnLeft, e.left());
    }
    previousColumnLeft = columnLeft;
  }
  QRect hel = label(form, "hel")->geometry();
  EXPECT_LT(hel.right(), label(form, "Label8")->geometry().left());
  EXPECT_TRUE(hel.intersects(QRect(0, label(form, "Label8")->y(), form.width(), label(form, "Label8")->height())));
  EXPECT_GT(label(form, "ij")->y(), label(form, "ty")->geometry().bottom());

  // The shadowed title: the second 30 twips (2 pixels) right of and below the first, under it.
  EXPECT_EQ(label(form, "Label5")->pos() - label(form, "Label4")->pos(), QPoint(2, 2));
  EXPECT_LT(form.children().indexOf(label(form, "Label5")), form.children().indexOf(label(form, "Label4")));

  // Window buttons at the top right: the end button in the corner, the minimise button beside it.
  auto* command7 = form.findChild<QToolButton*>("Command7");
  auto* command3 = form.findChild<QToolButton*>("Command3");
  ASSERT_TRUE(command7 && command3);
  EXPECT_EQ(command7->text(), QString::fromUtf8("انهاء البرنامج"));
  EXPECT_EQ(command3->text(), QString::fromUtf8("تصغير الشاشة"));
  EXPECT_EQ(command7->height(), 69);  // 1035 twips
  EXPECT_GT(command7->x(), command3->x());
  EXPECT_GT(command7->geometry().right(), form.width() - 20);
  EXPECT_EQ(command7->y(), command3->y());
  // The self-test's button is never seen; the two access-key buttons lie below the window's area.
  auto* command1 = form.findChild<QPushButton*>("Command1");
  ASSERT_NE(command1, nullptr);
  EXPECT_EQ(command1->text(), QString::fromUtf8("تدقيق سلامة"));
  EXPECT_FALSE(command1->isVisible());
  for (const char* name : {"Command_help", "Command_intering_data"}) {
    auto* hidden = form.findChild<QPushButton*>(name);
    ASSERT_NE(hidden, nullptr) << name;
    EXPECT_GE(hidden->y(), form.height()) << name;
  }
}

// The window itself: its caption and name, its fixed size and its reading direction.
class MainWindow : public MainMenu {};

TEST_F(MainWindow, CaptionAndFixedGeometry) {
  EXPECT_EQ(form_->windowTitle(), QString("برنامج طرنفال"));
  EXPECT_EQ(form_->objectName(), "Form1");
  EXPECT_EQ(form_->frameGeometry().size(), QSize(1024, 768));
  EXPECT_EQ(form_->layoutDirection(), Qt::RightToLeft);
}

TEST_F(MainMenu, EntriesWriteTheMenuChoiceAndShowTheirWindow) {
  recordLaunches();
  struct Case {
    const char* label;
    Rows rlas;
    std::optional<Rows> typs;  // nothing: left as it was
    bool practicEmptied;
    bool warithEmptied;
    const char* window;
  };
  const Case cases[] = {
      {"new1", {menu_choices::kSourceNew}, Rows{menu_choices::kKindSingle}, true, false, "Form13"},
      {"mun", {menu_choices::kSourceNew}, Rows{menu_choices::kKindSuccessive}, false, false, "Form13"},
      {"namu", {menu_choices::kSourceModel}, std::nullopt, false, false, "Form13"},
      {"masaeel", {menu_choices::kSourceNew}, Rows{menu_choices::kKindSingle}, true, true, "Form2"},
      {"iqtibarya", presetRlas(), std::nullopt, false, true, "Form15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    presetTables();
    launched_.clear();
    // The test problems and questions empty the case in hand, which is not stored, only when the
    // user says so.
    if (std::string(c.label) == "masaeel") expectDiscardQuestion(BoxAnswer::Yes);
    if (std::string(c.label) == "iqtibarya")
      expectDiscardQuestion(BoxAnswer::Yes, shell::kDiscardUnsavedCaseForQuestions);
    clickOn(*form_, c.label);
    EXPECT_EQ(values("RLAS_TABLE", "RLAS_TABLE"), c.rlas);
    EXPECT_EQ(values("TYPS_TABLE", "TYPS_TABLE"), c.typs.value_or(presetTyps()));
    EXPECT_EQ(count("PRACTIC_SINGLE"), c.practicEmptied ? 0 : 1);
    EXPECT_EQ(count("WARITH"), c.warithEmptied ? 0 : 1);
    EXPECT_EQ(launched_, std::vector<std::string>{c.window});
    EXPECT_EQ(seenRlas_, c.rlas);  // committed before the window was shown
  }
}

TEST_F(MainMenu, TheTestQuestionsAskBeforeEmptyingACaseInHandThatIsNotStored) {
  recordLaunches();
  for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
    SCOPED_TRACE(answer == BoxAnswer::Yes ? "let go" : "kept");
    db().exec("DELETE FROM WARITH");
    db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'علي')");
    launched_.clear();
    expectDiscardQuestion(answer, shell::kDiscardUnsavedCaseForQuestions);
    clickOn(*form_, "iqtibarya");
    const bool started = answer == BoxAnswer::Yes;
    EXPECT_EQ(launched_, started ? std::vector<std::string>{"Form15"} : std::vector<std::string>{});
    EXPECT_EQ(count("WARITH"), started ? 0 : 1);
  }
}

TEST_F(MainMenu, TheTestProblemsAskBeforeEmptyingACaseInHandThatIsNotStored) {
  recordLaunches();
  struct Case {
    const char* what;
    std::function<void(data::Database&)> caseInHand;
    std::optional<BoxAnswer> asked;  // nothing: no question
    bool started;
  };
  const Case cases[] = {
      {"a case never stored, kept",
       [](data::Database& d) { d.exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'علي')"); },
       BoxAnswer::No, false},
      {"a case never stored, let go",
       [](data::Database& d) { d.exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'علي')"); },
       BoxAnswer::Yes, true},

      {"a stored case as it stands",
       [](data::Database& d) {
         test_support::seedSingleCase(d, {.number = 4, .deceased = "زيد", .heirs = {{"ابن", "علي"}}});
         d.exec(
             "INSERT INTO WARITH (warith_relation, warith_name, case_no, deth_name) VALUES ('ابن', 'علي', 4, 'زيد')");
       },
       std::nullopt, true},
      // The problem of an earlier training, whose number may be that of a stored case.
      {"a test problem",
       [](data::Database& d) {
         test_support::seedSingleCase(d, {.number = 4, .deceased = "زيد", .heirs = {{"ام", "هدى"}}});
         d.exec(
             "INSERT INTO WARITH (warith_relation, warith_name, case_no, case_level) VALUES ('ابن', 'علي', 4, 'المستوى الاول')");
       },
       std::nullopt, true},
      {"no case in hand", [](data::Database&) {}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    presetTables();
    db().exec("DELETE FROM WARITH");
    db().exec("DELETE FROM WARITH_GENERAL");
    c.caseInHand(db());
    const long long inHand = count("WARITH");
    const long long stored = count("WARITH_GENERAL");
    launched_.clear();
    if (c.asked) expectDiscardQuestion(*c.asked);
    clickOn(*form_, "masaeel");
    EXPECT_EQ(launched_, c.started ? std::vector<std::string>{"Form2"} : std::vector<std::string>{});
    EXPECT_EQ(count("WARITH"), c.started ? 0 : inHand);
    EXPECT_EQ(values("RLAS_TABLE", "RLAS_TABLE"), c.started ? Rows{menu_choices::kSourceNew} : presetRlas());
    EXPECT_EQ(count("PRACTIC_SINGLE"), c.started ? 0 : 1);
    EXPECT_EQ(count("WARITH_GENERAL"), stored);  // the user's archive is never touched
  }
}

// The test problems and the test questions empty the case in hand: over a stored case changed since
// it was recalled (its deceased's name, its preparer, its heirs) they ask first, and the question says
// truly what goes: the change, the stored case staying as it was stored. "لا", the default, keeps the
// change; "نعم" drops only it. A stored case as it stands goes without a question. (A change to the
// deceased or the preparer went without a word, and a change to the heirs was asked about as a case
// stored nowhere.)
TEST_F(MainMenu, TheTrainingEntriesAskBeforeAChangeToAStoredCaseGoesAndSayThatOnlyItGoes) {
  recordLaunches();
  const QString changedCase2 = QString::fromUtf8("المسألة التي على الشاشة هي المسألة المخزونة ") +
                               platform::shownLeftToRight(QStringLiteral("2")) +
                               QString::fromUtf8(" وفيها ما لم يخزن بعد. الانتقال الى ");
  const QString wouldGo = QString::fromUtf8(" يذهب بما غيرته فيها، وتبقى مخزونة كما خزنت. هل ترغب بالانتقال الى ");
  struct Entry {
    const char* label;
    const char* window;
    QString question;
  };
  const Entry entries[] = {
      {"masaeel", "Form2",
       changedCase2 + QString::fromUtf8("المسائل الاختبارية") + wouldGo + QString::fromUtf8("المسائل الاختبارية ؟")},
      {"iqtibarya", "Form15",
       changedCase2 + QString::fromUtf8("الاسئلة الاختبارية") + wouldGo + QString::fromUtf8("الاسئلة الاختبارية ؟")},
  };
  struct Change {
    const char* what;
    const char* deceased;  // stored: سعاد
    const char* preparer;  // stored: المعد
    bool daughterAdded;    // stored: the son علي alone
  };
  const Change changes[] = {
      {"the deceased's name", "سعاد احمد", "المعد", false},
      {"the preparer", "سعاد", "الكاتب", false},
      {"a daughter added", "سعاد", "المعد", true},
      {"nothing", "سعاد", "المعد", false},
  };
  const std::string caseInHand =
      "SELECT case_no, deth_name, DATA_ENTRY_NAME, warith_relation, warith_name FROM WARITH ORDER BY ar";
  const std::string archive =
      "SELECT case_no, deth_name, DATA_ENTRY_NAME, warith_relation, warith_name FROM WARITH_GENERAL ORDER BY ar";
  for (const Entry& entry : entries) {
    for (const Change& change : changes) {
      const bool changed = std::string(change.what) != "nothing";
      for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
        if (!changed && answer == BoxAnswer::No) continue;
        SCOPED_TRACE(std::string(entry.label) + ", " + change.what + (answer == BoxAnswer::Yes ? ", نعم" : ", لا"));
        presetTables();
        db().exec("DELETE FROM WARITH");
        db().exec("DELETE FROM WARITH_GENERAL");
        // Stored case 2 as recalled: the recall writes the header into every row of the case in hand.
        test_support::seedSingleCase(
            db(), {.number = 2, .deceased = "سعاد", .title = "سعاد", .heirs = {{"ابن", "علي"}}, .preparer = "المعد"});
        db().exec(
            "INSERT INTO WARITH (case_no, deth_name, case_name, warith_relation, warith_name, DATA_ENTRY_NAME) "
            "VALUES (2, ?, 'سعاد', 'ابن', 'علي', ?)",
            {std::string(change.deceased), std::string(change.preparer)});
        if (change.daughterAdded) {
          db().exec(
              "INSERT INTO WARITH (case_no, deth_name, case_name, warith_relation, warith_name, DATA_ENTRY_NAME) "
              "VALUES (2, 'سعاد', 'سعاد', 'بنت', 'هند', 'المعد')");
        }
        const std::vector<std::string> inHand = test_support::rowsAsText(db(), caseInHand);
        const std::vector<std::string> stored = test_support::rowsAsText(db(), archive);
        launched_.clear();
        if (changed) {
          script().expectMessage(entry.question, answer, BoxIcon::Question, platform::BoxButtons::YesNo,
                                 platform::BoxDefault::Declining);
        }
        clickOn(*form_, entry.label);
        EXPECT_TRUE(script().problems().isEmpty()) << script().problems().join("\n").toStdString();
        const bool started = answer == BoxAnswer::Yes;
        EXPECT_EQ(launched_, started ? std::vector<std::string>{entry.window} : std::vector<std::string>{});
        EXPECT_EQ(test_support::rowsAsText(db(), caseInHand), started ? std::vector<std::string>{} : inHand);
        EXPECT_EQ(test_support::rowsAsText(db(), archive), stored);  // the stored copy stays as it was stored
      }
    }
  }
}

TEST_F(MainMenu, TabReachesEveryEntryInReadingOrderAndEnterActsOnIt) {
  recordLaunches();
  Form1& form = *form_;
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Row by row from the top, each row from the right; the window opens on its first case entry
  // (not on the end button above it), and Tab comes round to it again.
  const std::vector<std::string> readingOrder = {"new1",     "iqtibarya",  "iaat",      "mun", "masaeel", "tare",
                                                 "namu",     "mnfaraeeth", "mnu_mueed", "rah", "ty",      "ij",
                                                 "Command7", "Command3",   "hel",       "new1"};
  auto focused = [] {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "";
  };
  std::vector<std::string> reached = {focused()};
  for (std::size_t i = 1; i < readingOrder.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.push_back(focused());
  }
  EXPECT_EQ(reached, readingOrder);
  // Every entry of the menu is among them.
  for (const char* name : Form1::entryLabelNames()) {
    EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;
  }
  // Shift+Tab goes back the same way.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focused(), "hel");

  // Enter (or the space bar) on the entry the keyboard stands on acts as its click does.
  struct Case {
    const char* entry;
    Qt::Key key;
    Rows rlas;
    const char* window;
  };
  const Case cases[] = {
      {"namu", Qt::Key_Return, {menu_choices::kSourceModel}, "Form13"},
      {"masaeel", Qt::Key_Space, {menu_choices::kSourceNew}, "Form2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    presetTables();
    launched_.clear();
    while (focused() != c.entry) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (std::string(c.entry) == "masaeel") expectDiscardQuestion(BoxAnswer::Yes);
    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_EQ(values("RLAS_TABLE", "RLAS_TABLE"), c.rlas);
    EXPECT_EQ(launched_, std::vector<std::string>{c.window});
  }
}

TEST_F(MainMenu, EntriesWithoutTheirWindowStartNothingAndWriteNothing) {
  struct Case {
    const char* label;
    std::function<void(Form1&)> install;
  };
  auto nothing = [](Form1&) {};
  const Case cases[] = {
      {"new1", nothing}, {"namu", nothing}, {"masaeel", nothing}, {"iqtibarya", nothing}, {"mun", nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    form_ = newForm1();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    settle();
    c.install(*form_);
    presetTables();
    clickOn(*form_, c.label);  // no question, no message: nothing at all
    EXPECT_EQ(values("RLAS_TABLE", "RLAS_TABLE"), presetRlas());
    EXPECT_EQ(values("TYPS_TABLE", "TYPS_TABLE"), presetTyps());
    EXPECT_EQ(count("PRACTIC_SINGLE"), 1);
    EXPECT_EQ(count("WARITH"), 1);
  }
}

TEST_F(MainMenu, ASecondClickWhileARunIsGoingOnStartsNothing) {
  recordLaunches();
  presetTables();
  int runs = 0;
  // Clicks that arrive while the launcher is still showing the run's window.
  form_->setCaseRunLauncher([&] {
    ++runs;
    EXPECT_TRUE(form_->caseRunActive());
    clickOn(*form_, "new1");
    clickOn(*form_, "namu");
    clickOn(*form_, "masaeel");
  });
  clickOn(*form_, "new1");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(values("RLAS_TABLE", "RLAS_TABLE"), Rows{menu_choices::kSourceNew});  // namu wrote nothing
  EXPECT_EQ(count("WARITH"), 1);                                                  // masaeel wrote nothing
  EXPECT_FALSE(form_->caseRunActive());

  // A run that outlives its launcher's call: nothing starts, nothing is written, no box.
  form_->setCaseRunActive(true);
  clickOn(*form_, "namu");
  clickOn(*form_, "mun");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(values("RLAS_TABLE", "RLAS_TABLE"), Rows{menu_choices::kSourceNew});
  form_->setCaseRunActive(false);
  clickOn(*form_, "namu");
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(values("RLAS_TABLE", "RLAS_TABLE"), Rows{menu_choices::kSourceModel});
}

TEST_F(MainMenu, AFailingEntryStatementIsReportedAndShowsNoWindow) {
  recordLaunches();
  db().exec("DROP TABLE TYPS_TABLE");
  QString expected;
  try {
    db().exec("DELETE FROM TYPS_TABLE");
  } catch (const data::DatabaseError& e) {
    expected = QString::fromStdString(e.userMessage());
  }
  ASSERT_FALSE(expected.isEmpty());
  db().exec("DELETE FROM PRACTIC_SINGLE");
  db().exec("INSERT INTO PRACTIC_SINGLE (ar) VALUES (1)");
  script().expectMessage(expected, BoxAnswer::Ok, BoxIcon::Critical);
  clickOn(*form_, "new1");
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(count("PRACTIC_SINGLE"), 1);  // the statements before the failing one did not stick
  EXPECT_FALSE(platform::ProgramEnd::isEnding());
}

TEST_F(MainMenu, DocumentsOpenFromTheProgramFolderAndAMissingOneIsReported) {
  struct Document {
    const char* name;
    const char* file;
    const char* entry;  // the menu entry's words, which name the viewer's window
  };
  const Document documents[] = {
      {"hel", "help.pdf", shell::kEntryHelp},
      {"rah", "matin.pdf", shell::kEntryRahbiyya},
      {"mnfaraeeth", "faraeed.pdf", shell::kEntryInheritanceBook},
      {"iaat", "iat.pdf", shell::kEntryInheritanceVerses},
      {"tare", "protareef.pdf", shell::kEntryAboutProgram},
      {"mnu_mueed", "promakar.pdf", shell::kEntryAboutAuthor},
      {"ty", "WARATHA_TYPES.pdf", shell::kEntryHeirKinds},
      {"ij", "fiqh_sourcees.pdf", shell::kEntryRulings},
  };
  auto viewers = [] {
    QList<platform::DocumentViewer*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* v = qobject_cast<platform::DocumentViewer*>(w); v && v->isVisible()) shown << v;
    }
    return shown;
  };
  for (const auto& [name, file, entry] : documents) {
    SCOPED_TRACE(name);
    // Missing: the message names the file; no viewer.
    script().expectMessage(platform::missingDocumentMessage(file), BoxAnswer::Ok, BoxIcon::Exclamation);
    clickOn(*form_, name);
    EXPECT_TRUE(viewers().isEmpty());
    // Not a PDF: said so.
    writeFile(file, "%PDF-1.4\n");
    script().expectMessage(platform::documentNotOpenedMessage(file), BoxAnswer::Ok, BoxIcon::Exclamation);
    clickOn(*form_, name);
    EXPECT_TRUE(viewers().isEmpty());
    // A document: the program's own viewer shows it, whatever the desktop has.
    {
      QPdfWriter writer(QString::fromStdString((dir() / file).string()));
      QPainter painter(&writer);
      painter.drawText(QPointF(300, 300), QStringLiteral("document"));
    }
    clickOn(*form_, name);
    const auto shown = viewers();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->windowTitle(), QString::fromUtf8(entry).trimmed());
    EXPECT_EQ(shown[0]->pageCount(), 1);
    shown[0]->close();
    QApplication::processEvents();
    std::filesystem::remove(dir() / file);
  }
  // The main window is unaffected.
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(platform::ProgramEnd::isEnding());
}

TEST_F(MainMenu, HoverFramesAndTheBackgroundSettingTheIndicator) {
  Form1& form = *form_;
  auto framed = [&] {
    Rows names;
    for (const char* name : Form1::entryLabelNames()) {
      if (label(form, name)->frameShape() == QFrame::Box) names.push_back(name);
    }
    return names;
  };
  // Straight from one entry onto the next: both keep their frames.
  pointerTo(form, label(form, "new1")->geometry().center());
  pointerTo(form, label(form, "mun")->geometry().center());
  EXPECT_EQ(framed(), (Rows{"new1", "mun"}));
  // Headings, the title and the version text frame nothing and are not the background.
  for (const char* name : {"Label2", "Label9", "Label8", "Label4", "Label1"}) {
    pointerTo(form, label(form, name)->geometry().center());
    EXPECT_EQ(label(form, name)->frameShape(), QFrame::NoFrame) << name;
  }
  EXPECT_EQ(framed(), (Rows{"new1", "mun"}));
  EXPECT_TRUE(form.Text_MIN_INDICATOR.isEmpty());
  // Every entry frames itself.
  for (const char* name : Form1::entryLabelNames()) pointerTo(form, label(form, name)->geometry().center());
  EXPECT_EQ(framed().size(), 13u);

  // The background: every frame goes and the indicator is set.
  const QPoint empty(form.width() / 2, form.height() - 60);
  ASSERT_EQ(form.childAt(empty)->objectName(), "Image2");
  pointerTo(form, empty);
  EXPECT_TRUE(framed().empty());
  EXPECT_EQ(form.Text_MIN_INDICATOR, "1");

  // The next resize, whatever causes it, only clears the indicator; the one after restores the
  // fixed size in the middle of the screen.
  form.resize(700, 500);
  EXPECT_EQ(form.size(), QSize(700, 500));
  EXPECT_TRUE(form.Text_MIN_INDICATOR.isEmpty());
  form.resize(710, 510);
  EXPECT_EQ(form.frameGeometry().size(), QSize(1024, 768));
  const QRect screen = form.screen()->geometry();
  const platform::TwipsPoint origin = platform::centredOrigin(screen.width() * 15.0, screen.height() * 15.0);
  EXPECT_EQ(form.pos(), QPoint(platform::twipsToPixels(origin.left), platform::twipsToPixels(origin.top)));
}

TEST_F(MainMenu, TheVersionLabelAndTheHiddenButtonsDoNothing) {
  presetTables();
  clickOn(*form_, "Label1");
  form_->findChild<QPushButton*>("Command_help")->click();
  form_->findChild<QPushButton*>("Command_intering_data")->click();
  EXPECT_EQ(values("RLAS_TABLE", "RLAS_TABLE"), presetRlas());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(platform::ProgramEnd::isEnding());
}
