// The test-question window: drawing a question, answering heir after heir with the two levels of
// option buttons, the check and its marks, the right answers after the third wrong check, the
// window buttons, and the menu entry that opens one window and brings it forward.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "platform/window_protocol.hpp"
#include "shell/main_window.hpp"
#include "support/driven_clock.hpp"
#include "support/held_lock.hpp"
#include "support/test_databases.hpp"
#include "support/text.hpp"
#include "training/question_texts.hpp"
#include "training/question_window.hpp"

using namespace tarnafal;
using tarnafal::test_support::q;
using namespace tarnafal::training;
using platform::BoxAnswer;
using platform::BoxIcon;
using platform::ProgramEnd;
namespace fs = std::filesystem;

namespace {

// What the grid shows, row by row: the answer, then the heir.
using Shown = std::vector<std::pair<std::string, std::string>>;

class TestQuestions : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramEnd::resetForTests();
    dir_ = fs::temp_directory_path() / ("tarnafal_questions_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_.emplace(test_support::freshCaseDatabase(dir_ / "KOLVEN_TEST.mdb"));
    // Question 20 is stored out of its grid order: the check goes by the table's order, the grid
    // by arr.
    bank(20, "اب", answers::kBySelf, 3);
    bank(20, "زوج", answers::kHalf, 1);
    bank(20, "اخ", answers::kExcluded, 2);
    bank(5, "ام", answers::kThird, 1);
    bank(5, "اب", answers::kBySelf, 2);
    script_ = new platform::testing::ScriptedDialogs;
    platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(script_));
  }
  void TearDown() override {
    for (const QString& problem : script_->problems()) ADD_FAILURE() << problem.toStdString();
    form_.reset();
    platform::Dialogs::install(nullptr);
    platform::WindowProtocol::setMainWindow(nullptr);
    db_.reset();
    fs::remove_all(dir_);
  }

  void bank(int q, const std::string& heir, const std::string& answer, int arr) {
    db_->exec("INSERT INTO QUESTUNS (q_no, questun, unser, arr) VALUES (?, ?, ?, ?)",
              {std::int64_t(q), heir, answer, std::int64_t(arr)});
  }

  Form15& open() {
    form_ = std::make_unique<Form15>(*db_, random_);
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    return *form_;
  }
  template <typename T = QWidget>
  T* control(const char* name) {
    T* found = form_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QTableView* grid() { return control<QTableView>("DBGrid1"); }
  // A button the student can see and use, pressed.
  void press(const char* name) {
    auto* button = control<QAbstractButton>(name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
  }
  void draw(std::deque<double> values) {
    for (double v : values) random_.push(v);
    press("Command6");
    EXPECT_TRUE(random_.exhausted());
  }
  Shown shown() {
    Shown out;
    QAbstractItemModel* m = grid()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      out.emplace_back(m->index(r, 0).data().toString().toStdString(), m->index(r, 1).data().toString().toStdString());
    }
    return out;
  }
  int currentRow() { return grid()->currentIndex().row(); }
  std::vector<std::string> answersInTable() {
    std::vector<std::string> out;
    for (const data::Row& r : db_->query("SELECT user_unser FROM QUESTUNS_TEMP ORDER BY arr")) {
      out.push_back(data::isNull(r.at(0)) ? "<null>" : data::asText(r.at(0)));
    }
    return out;
  }
  bool anyOptionChecked() {
    for (QRadioButton* option : form_->findChildren<QRadioButton*>()) {
      if (option->isChecked()) return true;
    }
    return false;
  }
  QColor markColour() { return control<QFrame>("Frame1")->palette().color(QPalette::Window); }
  bool marked(const char* text, const QColor& colour) {
    return control<QFrame>("Frame1")->isVisible() && control<QLabel>("Label6")->text() == q(text) &&
           markColour() == colour;
  }
  // Answers question 20 as the student does, heir after heir from the first row: a category, then
  // (for a share or a residuary) the answer in the frame it opened.
  void answer(const std::vector<std::vector<const char*>>& buttons) {
    grid()->setCurrentIndex(grid()->model()->index(0, 0));
    for (const auto& steps : buttons) {
      for (const char* name : steps) press(name);
    }
  }
  void check() { press("Command1"); }
  void acknowledge() { press("Command5"); }

  const QColor kRed{255, 0, 0};
  const QColor kGreen{0, 192, 0};
  // زوج, اخ, اب in the grid's order.
  const std::vector<std::vector<const char*>> kRight = {{"Option12", "Option6"}, {"Option13"}, {"Option11", "Option1"}};
  const std::vector<std::vector<const char*>> kWrong = {{"Option12", "Option5"}, {"Option13"}, {"Option11", "Option1"}};

  fs::path dir_;
  std::optional<data::Database> db_;
  platform::testing::ScriptedDialogs* script_ = nullptr;
  ScriptedRandom random_;
  // The windows' guard reads it: a deliberate click comes once the test has moved it past a new
  // window's quiet moment.
  test_support::DrivenClock clock_;
  std::unique_ptr<Form15> form_;
};

}  // namespace

TEST_F(TestQuestions, OpensWithoutAQuestionAndItsControlsInPlace) {
  db_->exec("INSERT INTO QUESTUNS_TEMP (questun, unser, arr, user_unser) VALUES ('بنت', 'النصف', 1, 'النصف')");
  Form15& form = open();
  EXPECT_EQ(form.windowTitle(), q("اسئلة اختبارية"));
  EXPECT_EQ(form.frameGeometry().size(), QSize(1024, 768));
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(answersInTable().empty());  // the question of an earlier opening is gone

  const std::vector<std::pair<const char*, const char*>> captions = {
      {"Command6", "اضافة سؤال"},
      {"Command1", "تدقيق الاجابة"},
      {"Option12", "1.صاحب فرض"},
      {"Option11", "2.عصبة (الباقي بعد الفروض )"},
      {"Option13", "3.حجب(حرمان)"},
      {"Option6", "النصف"},
      {"Option5", "الربع"},
      {"Option4", "الثمن"},
      {"Option9", "الثلثان"},
      {"Option8", "الثلث"},
      {"Option7", "السدس"},
      {"Option10", "ثلث الباقي"},
      {"Option1", "عصبة بالنفس"},
      {"Option2", "عصبة بالغير"},
      {"Option3", "عصبة مع الغير"},
      {"Command5", "موافق"},
      {"Command8", "ال&قائمة الرئيسية"},
      {"Command3", "تصغير الشاشة"},
      {"Command7", "انهاء البرنامج"},
  };
  for (const auto& [name, caption] : captions) {
    auto* button = control<QAbstractButton>(name);
    if (button) {
      EXPECT_EQ(button->text(), q(caption)) << name;
    }
  }
  EXPECT_EQ(control<QGroupBox>("Frame2")->title(), q("خيارات كل وارث"));
  EXPECT_EQ(control<QGroupBox>("Frame_SAHIB")->title(), q("1.صاحب فرض"));
  EXPECT_EQ(control<QGroupBox>("Frame_ASABA")->title(), q("2.عصبة (الباقي)"));
  EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), q("الحصة"));
  EXPECT_EQ(grid()->model()->headerData(1, Qt::Horizontal).toString(), q("الوارث"));
  EXPECT_TRUE(control<QGroupBox>("Frame2")->isVisible());
  for (const char* hidden : {"Frame_SAHIB", "Frame_ASABA", "Frame1"})
    EXPECT_FALSE(control(hidden)->isVisible()) << hidden;

  // Nothing in hand: a check says so, and an answer button has no heir to write to.
  script_->expectMessage(q("لا توجد اجابة"), BoxAnswer::Ok, BoxIcon::Critical);
  check();
  press("Option13");
  EXPECT_TRUE(answersInTable().empty());
  EXPECT_FALSE(control(("Frame1"))->isVisible());
}

TEST_F(TestQuestions, ADrawOfZeroDrawsAgain) {
  open();
  draw({0.0, 0.5});
  EXPECT_EQ(shown(), (Shown{{"", "زوج"}, {"", "اخ"}, {"", "اب"}}));
  EXPECT_EQ(currentRow(), 0);

  // With the right answers of that question on show, a zero does not leave them in hand to be
  // checked as right: the question comes again with no answers.
  for (int i = 0; i < 3; ++i) {
    answer(kWrong);
    check();
    acknowledge();
  }
  ASSERT_EQ(answersInTable(), (std::vector<std::string>{answers::kHalf, answers::kExcluded, answers::kBySelf}));
  draw({0.0, 0.5});
  EXPECT_EQ(answersInTable(), (std::vector<std::string>{"<null>", "<null>", "<null>"}));
  EXPECT_FALSE(control("Frame1")->isVisible());
  script_->expectMessage(q("حصة الوارث اب فارغة "), BoxAnswer::Ok, BoxIcon::Critical);
  check();

  // Another number brings that question.
  draw({0.125});
  EXPECT_EQ(shown(), (Shown{{"", "ام"}, {"", "اب"}}));
}

TEST_F(TestQuestions, AnswerButtonsWriteIntoTheCurrentRowAndMoveDown) {
  Form15& form = open();
  draw({0.5});

  // Excluded writes at once and moves down; the whole coloured bar takes the click, here at its
  // far end from the circle and the caption.
  clock_.settle();
  auto* excluded = control<QRadioButton>("Option13");
  QTest::mouseClick(excluded, Qt::LeftButton, {}, QPoint(3, excluded->height() / 2));
  EXPECT_EQ(shown()[0].first, answers::kExcluded);
  EXPECT_EQ(currentRow(), 1);
  EXPECT_FALSE(anyOptionChecked());

  // A category writes nothing; it opens its frame and closes the other.
  press("Option12");
  EXPECT_TRUE(control("Frame_SAHIB")->isVisible());
  EXPECT_FALSE(control("Frame_ASABA")->isVisible());
  press("Option11");
  EXPECT_TRUE(control("Frame_ASABA")->isVisible());
  EXPECT_FALSE(control("Frame_SAHIB")->isVisible());
  EXPECT_EQ(answersInTable(), (std::vector<std::string>{answers::kExcluded, "<null>", "<null>"}));
  EXPECT_EQ(currentRow(), 1);

  // The answer in the opened frame writes, closes the frames, clears the options and moves down.
  press("Option2");
  EXPECT_EQ(answersInTable(), (std::vector<std::string>{answers::kExcluded, answers::kWithBrother, "<null>"}));
  EXPECT_EQ(currentRow(), 2);
  EXPECT_FALSE(control("Frame_SAHIB")->isVisible());
  EXPECT_FALSE(control("Frame_ASABA")->isVisible());
  EXPECT_FALSE(anyOptionChecked());

  // Below the last heir the cursor cannot go: a second answer replaces the last one.
  press("Option12");
  press("Option10");
  EXPECT_EQ(currentRow(), 2);
  press("Option13");
  EXPECT_EQ(answersInTable(),
            (std::vector<std::string>{answers::kExcluded, answers::kWithBrother, answers::kExcluded}));
  EXPECT_EQ(shown()[2].first, answers::kExcluded);

  // The grid taking the focus closes an opened frame: the next heir starts from the categories.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  press("Option12");
  ASSERT_TRUE(control("Frame_SAHIB")->isVisible());
  control("Command6")->setFocus();
  grid()->setFocus();
  EXPECT_FALSE(control("Frame_SAHIB")->isVisible());
  EXPECT_FALSE(anyOptionChecked());
}

TEST_F(TestQuestions, TheAnswerCellTakesOnlyTheAnswerTexts) {
  Form15& form = open();
  draw({0.5});
  QAbstractItemModel* m = grid()->model();
  for (const char* typed : {"نصف", "النصف ", "3.حجب(حرمان)", " "}) {
    EXPECT_FALSE(m->setData(m->index(0, 0), q(typed))) << typed;
  }
  EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_EQ(answersInTable(), (std::vector<std::string>{"<null>", "<null>", "<null>"}));

  // The cell's editor lists the eleven answers and nothing can be typed into it.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  grid()->setFocus();
  grid()->setCurrentIndex(m->index(1, 0));
  grid()->edit(m->index(1, 0));
  auto* editor = form.findChild<QComboBox*>("Combo_answer");
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->isEditable());
  QStringList listed;
  for (int i = 0; i < editor->count(); ++i) listed << editor->itemText(i);
  QStringList all;
  for (const char* a : answers::kAll) all << q(a);
  EXPECT_EQ(listed, all);
  editor->setCurrentIndex(editor->findText(q(answers::kExcluded)));
  QTest::keyClick(editor, Qt::Key_Return);
  // The editor hands its answer over once the key has been handled.
  QApplication::processEvents();
  EXPECT_EQ(answersInTable(), (std::vector<std::string>{"<null>", answers::kExcluded, "<null>"}));
}

TEST_F(TestQuestions, TheThirdWrongCheckShowsTheRightAnswers) {
  open();
  draw({0.5});

  // Unanswered: the first heir without an answer in the table's order, and no mark.
  script_->expectMessage(q("حصة الوارث اب فارغة "), BoxAnswer::Ok, BoxIcon::Critical);
  check();
  EXPECT_FALSE(control("Frame1")->isVisible());
  EXPECT_EQ(form_->wrongAnswers(), 0);

  answer(kWrong);
  check();
  EXPECT_TRUE(marked("اجابة خاطئة", kRed));
  EXPECT_FALSE(control("Frame2")->isEnabled());
  EXPECT_FALSE(control("Command1")->isEnabled());
  EXPECT_EQ(form_->wrongAnswers(), 1);

  // Acknowledged: the same question, every answer a single blank.
  acknowledge();
  EXPECT_FALSE(control("Frame1")->isVisible());
  EXPECT_TRUE(control("Frame2")->isEnabled());
  EXPECT_TRUE(control("Command1")->isEnabled());
  EXPECT_EQ(shown(), (Shown{{" ", "زوج"}, {" ", "اخ"}, {" ", "اب"}}));

  // A blank is an answer, and a wrong one: no "empty" message.
  check();
  EXPECT_TRUE(marked("اجابة خاطئة", kRed));
  EXPECT_EQ(form_->wrongAnswers(), 2);
  acknowledge();

  answer(kWrong);
  check();
  EXPECT_TRUE(marked("اجابة خاطئة", kRed));
  EXPECT_EQ(form_->wrongAnswers(), 3);

  // Only the acknowledgement of the third shows the right answers.
  acknowledge();
  EXPECT_TRUE(marked(" الاجابة الصحيحة هي ", kGreen));
  EXPECT_EQ(shown(), (Shown{{answers::kHalf, "زوج"}, {answers::kExcluded, "اخ"}, {answers::kBySelf, "اب"}}));
  EXPECT_FALSE(control("Command1")->isEnabled());
  EXPECT_TRUE(control("Frame2")->isEnabled());
  EXPECT_EQ(form_->wrongAnswers(), 0);

  acknowledge();
  EXPECT_FALSE(control("Frame1")->isVisible());
  EXPECT_TRUE(control("Command1")->isEnabled());
}

TEST_F(TestQuestions, RightAnswersAreMarkedGreenAndStartTheCountAgain) {
  open();
  draw({0.5});
  answer(kWrong);
  check();
  acknowledge();
  ASSERT_EQ(form_->wrongAnswers(), 1);

  answer(kRight);
  check();
  EXPECT_TRUE(marked("اجابة صحيحة", kGreen));
  EXPECT_FALSE(control("Command1")->isEnabled());
  EXPECT_EQ(form_->wrongAnswers(), 0);
  acknowledge();
  EXPECT_FALSE(control("Frame1")->isVisible());
  EXPECT_EQ(shown(), (Shown{{answers::kHalf, "زوج"}, {answers::kExcluded, "اخ"}, {answers::kBySelf, "اب"}}));

  // A new draw starts the count again too.
  answer(kWrong);
  check();
  EXPECT_EQ(form_->wrongAnswers(), 1);
  draw({0.125});
  EXPECT_EQ(form_->wrongAnswers(), 0);
  EXPECT_FALSE(control("Frame1")->isVisible());
  EXPECT_TRUE(control("Command1")->isEnabled());
  EXPECT_TRUE(control("Frame2")->isEnabled());
}

// Another program holding the database: a draw or an answer that cannot be written is told, and the
// question in hand stays as it was, its answers with it.
TEST_F(TestQuestions, AWriteRefusedByALockedDatabaseLeavesTheQuestionInHand) {
  open();
  draw({0.5});
  press("Option13");
  const Shown before = shown();
  clock_.settle();
  const QString locked = test_support::HeldLock::message(dir_ / "KOLVEN_TEST.mdb");
  script_->expectMessage(locked, BoxAnswer::Ok, BoxIcon::Critical);
  script_->expectMessage(locked, BoxAnswer::Ok, BoxIcon::Critical);
  {
    test_support::HeldLock lock(dir_ / "KOLVEN_TEST.mdb", "pw");
    random_.push(0.125);
    QTest::mouseClick(control<QPushButton>("Command6"), Qt::LeftButton);
    EXPECT_EQ(script_->shown().size(), 1);
    EXPECT_EQ(shown(), before);
    QTest::mouseClick(control<QRadioButton>("Option13"), Qt::LeftButton);
    EXPECT_EQ(script_->shown().size(), 2);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(currentRow(), 1);
  }
  QTest::mouseClick(control<QRadioButton>("Option13"), Qt::LeftButton);
  EXPECT_EQ(answersInTable(), (std::vector<std::string>{answers::kExcluded, answers::kExcluded, "<null>"}));
}

TEST_F(TestQuestions, MainMenuClosesOnlyThisWindow) {
  shell::Form1 main(*db_, dir_);
  main.show();
  open();
  press("Command8");
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(main.isVisible());
  EXPECT_FALSE(ProgramEnd::isEnding());
}

TEST_F(TestQuestions, EndEndsTheProgramWithoutEmptyingTheTablesInUse) {
  db_->exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
  db_->exec("INSERT INTO LOAD_Dovrel_show_FORM (LOAD_Dovrel_show_FORM) VALUES ('s')");
  open();
  press("Command7");
  EXPECT_TRUE(ProgramEnd::isEnding());
  EXPECT_EQ(data::asNumber(db_->scalar("SELECT count(*) FROM CHECK_FILE")), 1);
  EXPECT_EQ(data::asNumber(db_->scalar("SELECT count(*) FROM LOAD_Dovrel_show_FORM")), 1);
}

TEST_F(TestQuestions, MinimiseWaitsOnItsReturnWindow) {
  shell::Form1 main(*db_, dir_);
  main.show();
  Form15& form = open();
  draw({0.5});
  QString returnWindow;
  bool bothMinimised = false;
  auto watch = platform::testing::onNextModal([&](QWidget* modal) {
    returnWindow = modal->objectName();
    bothMinimised = form.isMinimized() && main.isMinimized();
    modal->findChild<QPushButton*>("Label4")->click();
  });
  press("Command3");
  ASSERT_TRUE(watch->acted);
  EXPECT_FALSE(watch->timedOut);
  EXPECT_EQ(returnWindow, "Form8");
  EXPECT_TRUE(bothMinimised);
  EXPECT_FALSE(form.isMinimized());
  EXPECT_FALSE(main.isMinimized());
  // The question in hand is still there.
  EXPECT_EQ(shown().size(), 3u);
}

TEST_F(TestQuestions, TheMenuEntryOpensOneWindowAndBringsItForward) {
  shell::Form1 main(*db_, dir_);
  QPointer<Form15> questions;
  int opened = 0;
  main.setTestQuestionsLauncher([&] {
    const bool had = !questions.isNull();
    showTestQuestions(questions, *db_, random_);
    if (!had) ++opened;
  });
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  clock_.settle();
  auto clickEntry = [&] {
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {},
                      main.findChild<QLabel*>("iqtibarya")->geometry().center());
  };
  auto windowsOpen = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "Form15" && w->isVisible()) ++n;
    }
    return n;
  };

  clickEntry();
  ASSERT_FALSE(questions.isNull());
  EXPECT_TRUE(questions->isVisible());
  EXPECT_EQ(windowsOpen(), 1);
  Form15* first = questions;

  // Minimised from its title bar, a second click brings the same window back.
  questions->showMinimized();
  clickEntry();
  EXPECT_EQ(questions.data(), first);
  EXPECT_FALSE(questions->isMinimized());
  EXPECT_EQ(windowsOpen(), 1);
  EXPECT_EQ(opened, 1);

  // Closed, it goes away; the next click opens a new one.
  clock_.settle();
  questions->findChild<QPushButton*>("Command8")->click();
  QTRY_VERIFY(questions.isNull());
  clickEntry();
  EXPECT_FALSE(questions.isNull());
  EXPECT_EQ(opened, 2);
  delete questions.data();
}
