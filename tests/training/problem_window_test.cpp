// The test-problem window at its details step: the level, the draw and the step through a set, the
// answer grid and its totals, the kinds of heirs, the check and the problem kept across showings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "data/program_files.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/window_buttons.hpp"
#include "support/boxes_answered_by_key.hpp"
#include "support/held_lock.hpp"
#include "support/real_boxes.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "support/window_places.hpp"
#include "training/answer_grid.hpp"
#include "training/problem_window.hpp"
#include "training/training_texts.hpp"
#include "training_fixture.hpp"

using namespace tarnafal;
using tarnafal::test_support::BoxesAnsweredByKey;
using tarnafal::test_support::q;
using namespace tarnafal::training;
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using tarnafal::training::testing::Heir;
using tarnafal::training::testing::StrictRandom;
using tarnafal::training::testing::valueFor;

namespace {

// Two daughters, a wife and the father.
const std::vector<Heir> kDaughtersWifeFather = {{"بنت", "فاطمة"}, {"بنت", "زينب"}, {"زوجة", "هند"}, {"اب", "احمد"}};
// The husband and the father: the father is the last heir.
const std::vector<Heir> kHusbandFather = {{"زوج", "حسن"}, {"اب", "حسين"}};

class ProblemWindow : public tarnafal::training::testing::TrainingTest {
 protected:
  // The window at its details step, shown and active.
  std::unique_ptr<Form5> open(RandomSource& random) {
    db().exec("DELETE FROM CASE_TYPE");
    db().exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(steps::kDetails)});
    auto window = std::make_unique<Form5>(db(), mail, nullptr, dir(), random);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }
  std::unique_ptr<Form5> open() { return open(noDraws_); }
  // In a program folder of its own, a set drawn with `draws` whose first problem is the husband and
  // the father.
  std::unique_ptr<Form5> husbandAndFatherDrawn(StrictRandom& draws) {
    freshFolder();
    bankProblem(12, "خالد", kHusbandFather);
    for (int number : {12, 20, 21, 22, 23}) draws.push(valueFor(number, 51));
    auto w = open(draws);
    child<QPushButton>(*w, "Command_put")->click();
    return w;
  }

  template <typename T>
  static T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QString stepCaption(Form5& w) {
    auto* step = child<QPushButton>(w, "Command6");
    return step->isVisible() ? step->text() : QStringLiteral("<hidden>");
  }
  static QStringList kinds(Form5& w) {
    QStringList lines;
    auto* list = child<QListWidget>(w, "List_SHARE_AMOUNT_ERROR");
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  std::vector<std::int64_t> answers() { return numbers("SELECT no_check FROM WARITH ORDER BY ar"); }
  std::vector<std::int64_t> problemInHand() { return numbers("SELECT DISTINCT case_no FROM WARITH"); }
  // The rows of problem `number` as the check leaves them in WARITH.
  void answeredProblem(std::int64_t number, const std::string& deceased) {
    db().exec("DELETE FROM WARITH");
    db().exec(
        "INSERT INTO WARITH (warith_relation, warith_name, case_no, deth_name, case_name, no_check, case_level) "
        "VALUES ('زوجة', 'هند', ?, ?, ?, 1, 'المستوى الاول'), ('ابن', 'علي', ?, ?, ?, 5, 'المستوى الاول')",
        {number, deceased, "مسألة " + std::to_string(number), number, deceased, "مسألة " + std::to_string(number)});
  }

  Mailboxes mail;
  StrictRandom noDraws_;
};

}  // namespace

TEST_F(ProblemWindow, TheStepButtonAtOpeningNamesTheNextProblemOrTheOneRetried) {
  struct Case {
    bool retry;
    int left;
    const char* caption;  // nullptr: hidden
  };
  const Case cases[] = {
      {false, 4, "السؤال الثاني"}, {false, 3, "السؤال الثالث"}, {false, 2, "السؤال الرابع"},
      {false, 1, "السؤال الخامس"}, {false, 0, nullptr},         {true, 4, "السؤال الاول"},
      {true, 3, "السؤال الثاني"},  {true, 2, "السؤال الثالث"},  {true, 1, "السؤال الرابع"},
      {true, 0, "السؤال الخامس"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.retry ? "retry, " : "next, ") + std::to_string(c.left) + " left");
    db().exec("DELETE FROM TEST_CASE_NO_WAJBA_MAIN");
    db().exec("DELETE FROM Q_TIMES");
    for (int i = 0; i < c.left; ++i)
      db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (?)", {std::int64_t{20 + i}});
    if (c.retry) db().exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (1)");
    answeredProblem(7, "زيد");
    db().exec("INSERT INTO case_no (case_no, \"case\") VALUES (7, '1')");
    auto w = open();
    EXPECT_EQ(stepCaption(*w), c.caption ? q(c.caption) : QStringLiteral("<hidden>"));
  }
}

TEST_F(ProblemWindow, ADrawLoadsTheSetInAscendingOrderUnderItsCaptions) {
  const std::vector<std::int64_t> set = {7, 12, 30, 33, 44};
  bankProblem(7, "زيد", {{"زوجة", "هند"}, {"ابن", "علي"}});
  bankProblem(12, "سالم", kDaughtersWifeFather);
  bankProblem(30, "خالد", {{"زوج", "عمر"}, {"ام", "سعاد"}, {"اب", "محمود"}});
  bankProblem(33, "ليلى", {{"ام", "مريم"}, {"اب", "يوسف"}});
  bankProblem(44, "سلمى", {{"زوج", "سعيد"}, {"اخت", "نور"}});
  // Drawn in another order than the set is answered in.
  StrictRandom draws({valueFor(30, 51), valueFor(7, 51), valueFor(44, 51), valueFor(12, 51), valueFor(33, 51)});
  db().exec("INSERT INTO PRACTIC_SINGLE (ar, warith_relation, case_no) VALUES (1, 'ام', 3)");
  auto w = open(draws);
  EXPECT_EQ(stepCaption(*w), QStringLiteral("<hidden>"));  // no set yet

  const char* captions[] = {"السؤال الاول", "السؤال الثاني", "السؤال الثالث", "السؤال الرابع", "السؤال الخامس"};
  child<QPushButton>(*w, "Command_put")->click();
  EXPECT_EQ(count("SELECT count(*) FROM PRACTIC_SINGLE"), 0);
  for (std::size_t i = 0; i < set.size(); ++i) {
    SCOPED_TRACE(set[i]);
    if (i > 0) child<QPushButton>(*w, "Command6")->click();
    EXPECT_EQ(problemInHand(), std::vector<std::int64_t>{set[i]});
    EXPECT_EQ(stepCaption(*w), q(captions[i]));
    EXPECT_EQ(w->problemNumber(), set[i]);
    EXPECT_EQ(count("SELECT count(*) FROM TEST_CASE_NO_WAJBA_MAIN"), static_cast<long long>(set.size() - i - 1));
    // A problem just loaded shows no totals yet.
    EXPECT_TRUE(child<QLineEdit>(*w, "Text_sum")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(*w, "Text_sum1")->text().isEmpty());
    EXPECT_TRUE(child<QGroupBox>(*w, "Frame_SHARE_AMOUNT_ERROR")->isVisible());
    if (set[i] == 12) {
      EXPECT_EQ(kinds(*w), (QStringList{"اب", "زوجة", "بنت -التكرار: 2"}));
    }
    if (set[i] == 7) {
      EXPECT_EQ(kinds(*w), (QStringList{"ابن", "زوجة"}));
    }
  }
  EXPECT_EQ(w->deceased(), q("سلمى"));
  // Nothing left: the button goes, and so does the problem in hand; there is nothing to check.
  child<QPushButton>(*w, "Command6")->click();
  EXPECT_EQ(stepCaption(*w), QStringLiteral("<hidden>"));
  EXPECT_TRUE(problemInHand().empty());
  EXPECT_EQ(child<QTableView>(*w, "DBGrid1")->model()->rowCount(), 0);
  EXPECT_EQ(draws.left(), 0u);
}

// An answer still being typed as a way out is pressed is written as leaving its cell writes it. When
// the database takes no writes any more, or the text is no answer, the one press leaves all the
// same, with one message, the real box over the window, that says the answer being typed is lost,
// and why: the cell losing the focus to the box does not try the write again and tell it a second
// time. (A text that was no answer was told as a plain refusal, if at all, as the program went.)
TEST_F(ProblemWindow, OnePressOfAWayOutKeepsTheAnswerBeingTypedOrSaysOnceThatItIsLost) {
  std::ofstream(dir() / data::kSettingsFile) << "[companion]\nprogram=/bin/true\n";
  struct Case {
    const char* typed;
    bool refused;  // the database refuses every write
    bool toMainMenu;
    const char* lost;  // the message's first line, when the answer is lost
  };
  const Case cases[] = {{"٧", false, false, nullptr},
                        {"٧", true, false, texts::kAnswerLostOnEnd},
                        {"٧", true, true, texts::kAnswerLostOnMainMenu},
                        {"ب", false, false, texts::kAnswerLostOnEnd},
                        {"ب", false, true, texts::kAnswerLostOnMainMenu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + ", " +
                 (c.refused ? "the database refuses every write, " : "the database takes writes, ") +
                 (c.toMainMenu ? "the main menu" : "the end"));
    bankProblem(12, "سالم", kDaughtersWifeFather);
    StrictRandom draws({valueFor(12, 51), valueFor(20, 51), valueFor(21, 51), valueFor(22, 51), valueFor(23, 51)});
    auto w = open(draws);
    child<QPushButton>(*w, "Command_put")->click();
    ASSERT_EQ(QApplication::focusWidget(), child<QTableView>(*w, "DBGrid1"));
    test_support::type(q(c.typed));  // the first heir's answer, its editor open
    std::optional<test_support::RealBoxes> real;
    std::shared_ptr<platform::testing::ModalWatch> boxWatch;
    QString message;
    QString told;
    if (c.refused) {
      db().exec("PRAGMA query_only = ON");
      try {
        db().exec("DELETE FROM CHECK_FILE");
      } catch (const data::DatabaseError& e) {
        message = q(c.lost) + QString::fromStdString(e.userMessage());
      }
    } else if (c.lost) {
      message = q(c.lost) + q(texts::kAnswerNotWhole);
    }
    if (c.lost) {
      real.emplace(test_support::RealBoxes::Which{.message = [message](const QString& t) { return t == message; }});
      boxWatch = platform::testing::onNextModal([&](QWidget* box) {
        auto* messageBox = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(messageBox, nullptr);
        told = messageBox->text();
        settle();
        QAbstractButton* ok = messageBox->button(QMessageBox::Ok);
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
      });
    }
    settle();
    QTest::mouseClick(child<QPushButton>(*w, c.toMainMenu ? "Command8" : "Command7"), Qt::LeftButton);
    EXPECT_TRUE(platform::ProgramEnd::isEnding());
    if (boxWatch) {
      EXPECT_TRUE(boxWatch->acted);
      EXPECT_EQ(told, message);
    }
    real.reset();
    w.reset();
    EXPECT_TRUE(script().problems().isEmpty()) << script().problems().join("\n").toStdString();
    db().exec("PRAGMA query_only = OFF");
    EXPECT_EQ(answers().front(), c.lost ? 0 : 7);
    platform::ProgramEnd::resetForTests();
    db().exec("DELETE FROM WARITH");
  }
}

TEST_F(ProblemWindow, TypedAnswersAreWrittenAtOnceAndTotalled) {
  bankProblem(12, "سالم", kDaughtersWifeFather);
  StrictRandom draws({valueFor(12, 51), valueFor(20, 51), valueFor(21, 51), valueFor(22, 51), valueFor(23, 51)});
  auto w = open(draws);
  child<QPushButton>(*w, "Command_put")->click();
  ASSERT_EQ(problemInHand(), std::vector<std::int64_t>{12});
  auto* grid = child<QTableView>(*w, "DBGrid1");
  // The answers are typed from the first heir on, each Enter going on to the next heir.
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, AnswerModel::kAnswerColumn));
  for (const char* answer : {"8", "٨", "16"}) {
    test_support::type(q(answer));
    test_support::press(Qt::Key_Return);
    // The editor hands its answer over once the key has been dealt with.
    QApplication::processEvents();
  }
  EXPECT_EQ(answers(), (std::vector<std::int64_t>{8, 8, 16, 0}));
  EXPECT_EQ(child<QLineEdit>(*w, "Text_sum")->text(), QStringLiteral("32"));
  EXPECT_EQ(child<QLineEdit>(*w, "Text_sum1")->text(), QStringLiteral("32"));
  EXPECT_EQ(grid->currentIndex().row(), 3);

  // Not a whole number of 0 or more: said so, and the heir keeps the answer he had; the text stays
  // typed in its cell, until Esc lets it go.
  script().expectMessage(q(texts::kAnswerNotWhole), BoxAnswer::Ok, BoxIcon::Critical);
  test_support::type(QStringLiteral("-3"));
  test_support::press(Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return script().problems().isEmpty(); }));
  EXPECT_EQ(answers(), (std::vector<std::int64_t>{8, 8, 16, 0}));
  auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(typing, nullptr);
  EXPECT_EQ(typing->text(), QStringLiteral("-3"));
  test_support::press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), grid);

  // The relation and the name are the problem being marked: typing there changes nothing, and no
  // key adds or removes an heir.
  grid->setCurrentIndex(grid->model()->index(1, AnswerModel::kRelationColumn));
  test_support::type(QStringLiteral("ام"));
  test_support::press(Qt::Key_Return);
  grid->setCurrentIndex(grid->model()->index(2, AnswerModel::kNameColumn));
  test_support::type(QStringLiteral("س"));
  test_support::press(Qt::Key_Delete);
  grid->setCurrentIndex(grid->model()->index(3, AnswerModel::kAnswerColumn));
  test_support::press(Qt::Key_Down);
  test_support::press(Qt::Key_Insert);
  EXPECT_EQ(texts("SELECT warith_relation || '/' || warith_name FROM WARITH ORDER BY ar"),
            (std::vector<std::string>{"بنت/فاطمة", "بنت/زينب", "زوجة/هند", "اب/احمد"}));
  EXPECT_EQ(grid->model()->rowCount(), 4);
  for (int column : {AnswerModel::kRelationColumn, AnswerModel::kNameColumn}) {
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, column)) & Qt::ItemIsEditable);
  }
  EXPECT_TRUE(grid->model()->headerData(AnswerModel::kAnswerColumn, Qt::Horizontal).toString().isEmpty());
}

// Another program holds the database: an answer that cannot be written, by Enter, by Down, or by
// the check, is told once each time, stays typed in its own cell for another try, and the cell
// shows no answer the database does not hold. Once the lock is released, that answer and every one
// typed after it are written, and the check goes on. (A refusal passed through the grid's own commit
// code left it half done: it committed nothing more, and the answers typed after were dropped.)
TEST_F(ProblemWindow, AnAnswerTheDatabaseRefusesIsToldOnceStaysTypedAndTheAnswersAfterItAreWritten) {
  bankProblem(12, "سالم", kDaughtersWifeFather);
  StrictRandom draws({valueFor(12, 51), valueFor(20, 51), valueFor(21, 51), valueFor(22, 51), valueFor(23, 51)});
  auto w = open(draws);
  child<QPushButton>(*w, "Command_put")->click();
  auto* grid = child<QTableView>(*w, "DBGrid1");
  ASSERT_EQ(QApplication::focusWidget(), grid);
  // What is being typed, where the keyboard is.
  auto typing = [] {
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return line ? line->text() : QStringLiteral("<no answer being typed>");
  };
  auto shownAnswer = [&](int row) { return grid->model()->index(row, AnswerModel::kAnswerColumn).data().toString(); };
  const QString locked = test_support::HeldLock::message(dir() / data::kCaseDatabaseFile);
  {
    test_support::HeldLock lock(dir() / data::kCaseDatabaseFile, data::caseDatabasePassword(dir()));
    struct Refusal {
      const char* how;
      std::function<void()> leave;
    };
    const Refusal refusals[] = {
        {"Enter", [] { test_support::press(Qt::Key_Return); }},
        {"Down", [] { test_support::press(Qt::Key_Down); }},
        {"the check",
         [&] {
           settle();
           QTest::mouseClick(child<QPushButton>(*w, "Command1"), Qt::LeftButton);
         }},
    };
    test_support::type(q("٧"));
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(r.how);
      script().expectMessage(locked, BoxAnswer::Ok, BoxIcon::Critical);
      r.leave();
      // The editor hands its answer over, and a refusal is told, once the key has been dealt with
      // (after the database's wait for the lock).
      EXPECT_TRUE(QTest::qWaitFor([&] { return script().problems().isEmpty(); }, 20000))
          << script().problems().join("\n").toStdString();
      EXPECT_EQ(typing(), q("٧"));
      EXPECT_EQ(grid->currentIndex().row(), 0);
      EXPECT_EQ(shownAnswer(0), QStringLiteral("0"));  // the answer the database holds
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->result(), QDialog::Accepted);
  }
  EXPECT_EQ(answers(), (std::vector<std::int64_t>{0, 0, 0, 0}));
  // The same answer tried again, then the next ones, by Enter, by Tab, and by the check.
  test_support::press(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(answers(), (std::vector<std::int64_t>{7, 0, 0, 0}));
  EXPECT_EQ(shownAnswer(0), QStringLiteral("7"));
  test_support::type(q("8"));
  test_support::press(Qt::Key_Return);
  QApplication::processEvents();
  test_support::type(q("٣"));
  test_support::pressMovingOn(Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(answers(), (std::vector<std::int64_t>{7, 8, 3, 0}));
  EXPECT_EQ(child<QLineEdit>(*w, "Text_sum")->text(), QStringLiteral("18"));
  test_support::type(q("6"));
  settle();
  QTest::mouseClick(child<QPushButton>(*w, "Command1"), Qt::LeftButton);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(answers(), (std::vector<std::int64_t>{7, 8, 3, 6}));
}

namespace {

// A disk gone bad under the running program: the case database's bytes overwritten in place (the
// same file, at its length), so that the open connection finds no database there for any read or
// write.
void overwriteInPlace(const std::filesystem::path& file) {
  std::string noise(static_cast<std::size_t>(std::filesystem::file_size(file)), '\0');
  std::mt19937 bytes(1);
  for (char& c : noise) c = static_cast<char>(bytes() & 0xFF);
  std::fstream over(file, std::ios::in | std::ios::out | std::ios::binary);
  over.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

}  // namespace

// The disk under the case database goes bad while the student types an answer (every read and every
// write refused, not only the writes): one press gives one message, however the message is answered
// (its Enter or Esc let go over the window). The check and Enter keep the answer typed in its cell
// for another try; a way out says the answer is lost, and the program ends. (The grid read the
// totals from the database at every key: the key that closed a message, let go over the grid,
// brought the next message without end, and no press could reach a way out.)
TEST_F(ProblemWindow, OverADatabaseThatRefusesEveryReadOnePressGivesOneMessageAndAWayOutLeaves) {
  struct Press {
    const char* what;
    std::function<void(Form5&)> press;
    const char* lost;  // the message's first line when the answer is lost; nullptr: it stays typed
  };
  auto click = [this](const char* button) {
    return [this, button](Form5& w) {
      settle();
      QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
    };
  };
  const Press presses[] = {
      {"the check", click("Command1"), nullptr},
      {"Enter in the open cell", [](Form5&) { test_support::pressMovingOn(Qt::Key_Return); }, nullptr},
      {"the end", click("Command7"), texts::kAnswerLostOnEnd},
      {"the main menu", click("Command8"), texts::kAnswerLostOnMainMenu},
  };
  const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Escape, "Esc"}};
  for (const Press& p : presses) {
    for (const auto& [key, keyName] : keys) {
      SCOPED_TRACE(std::string(p.what) + ", the message answered by " + keyName);
      platform::ProgramEnd::resetForTests();
      freshFolder();
      bankProblem(12, "سالم", kDaughtersWifeFather);
      StrictRandom draws({valueFor(12, 51), valueFor(20, 51), valueFor(21, 51), valueFor(22, 51), valueFor(23, 51)});
      auto w = open(draws);
      child<QPushButton>(*w, "Command_put")->click();
      test_support::type(q("2"));
      test_support::press(Qt::Key_Return);
      QApplication::processEvents();
      ASSERT_EQ(answers().front(), 2);
      test_support::type(q("3"));  // the second heir's answer, its cell left open

      overwriteInPlace(dir() / data::kCaseDatabaseFile);
      QString refused;
      try {
        db().scalar("SELECT count(*) FROM WARITH");
        ADD_FAILURE() << "the database still reads";
      } catch (const data::DatabaseError& e) {
        refused = QString::fromStdString(e.userMessage());
      }
      EXPECT_THROW(db().exec("DELETE FROM CHECK_FILE"), data::DatabaseError);

      BoxesAnsweredByKey boxes(key, 4);
      p.press(*w);
      // A message the press leaves for once its key or click is done comes too, and so does one
      // that the key which answered a message brings as it is let go.
      EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents();
        return !boxes.told().isEmpty() && boxes.settled();
      }));
      EXPECT_EQ(boxes.told(), QStringList{p.lost ? q(p.lost) + refused : refused});
      EXPECT_EQ(platform::ProgramEnd::isEnding(), p.lost != nullptr);
      if (!p.lost) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->result(), QDialog::Accepted);
        auto* grid = child<QTableView>(*w, "DBGrid1");
        EXPECT_EQ(grid->currentIndex().row(), 1);
        auto* typing = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(1, AnswerModel::kAnswerColumn)));
        EXPECT_EQ(typing ? typing->text() : QStringLiteral("<no answer being typed>"), q("3"));
        // The keyboard is back in the answer, and the next Enter tries it again, with one message more.
        EXPECT_EQ(test_support::keyboardTarget(), typing);
        if (typing != nullptr && test_support::keyboardTarget() == typing) {
          test_support::pressMovingOn(Qt::Key_Return);
          EXPECT_TRUE(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents();
            return boxes.told().size() == 2 && boxes.settled();
          }));
          EXPECT_EQ(boxes.told(), (QStringList{refused, refused}));
        }
      }
      w.reset();
    }
  }
  platform::ProgramEnd::resetForTests();
}

namespace {

// The editor open in the answer cell of `row`, if one is.
QLineEdit* answerEditor(QTableView& grid, int row) {
  return qobject_cast<QLineEdit*>(grid.indexWidget(grid.model()->index(row, AnswerModel::kAnswerColumn)));
}

// How many cell editors the grid shows (one that closed is hidden until it goes).
int editorsShown(QTableView& grid) {
  int shown = 0;
  for (QLineEdit* line : grid.viewport()->findChildren<QLineEdit*>()) shown += line->isVisible() ? 1 : 0;
  return shown;
}

// A press of the mouse on a point of the window, through the window as the window system delivers it.
void clickAt(Form5& w, QWidget* on, QPoint at, bool twice = false) {
  const QPoint point = on->mapTo(&w, at);
  if (twice) {
    QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, point);
  } else {
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, point);
  }
}

void clickCell(Form5& w, QTableView& grid, int row, int column, bool twice = false) {
  clickAt(w, grid.viewport(), grid.visualRect(grid.model()->index(row, column)).center(), twice);
}

// Waits until a box was told and every box answered; what was told.
QStringList toldOnceSettled(const BoxesAnsweredByKey& boxes) {
  EXPECT_TRUE(QTest::qWaitFor([&] {
    QCoreApplication::sendPostedEvents();
    return !boxes.told().isEmpty() && boxes.settled();
  }));
  QCoreApplication::processEvents();
  return boxes.told();
}

}  // namespace

// A text that is no answer, left by a key or by the mouse, from the first heir or the last: one
// message, answered by Enter as the student answers it, and the student is back in the refused cell,
// its editor open on what was typed, the only editor open and the one the keyboard types into. What
// is typed next is that heir's answer. (The Tab that left the cell opened the next heir's editor
// under the message, and the answer typed for the husband went to the father; on the last heir the
// keys that followed went nowhere.)
TEST_F(ProblemWindow, ATextThatIsNoAnswerKeepsTheStudentInItsCellAndTheNextAnswerGoesThere) {
  struct Leaving {
    const char* how;
    std::function<void(Form5&, QTableView&, int row)> leave;
  };
  const Leaving leavings[] = {
      {"Tab", [](Form5&, QTableView&, int) { test_support::pressMovingOn(Qt::Key_Tab); }},
      {"Enter", [](Form5&, QTableView&, int) { test_support::press(Qt::Key_Return); }},
      {"an arrow to the other heir",
       [](Form5&, QTableView&, int row) { test_support::press(row == 0 ? Qt::Key_Down : Qt::Key_Up); }},
      {"a click on the other heir's name",
       [this](Form5& w, QTableView& grid, int row) {
         settle();
         clickCell(w, grid, 1 - row, AnswerModel::kNameColumn);
       }},
      {"a double click on the other heir's answer",
       [this](Form5& w, QTableView& grid, int row) {
         settle();
         clickCell(w, grid, 1 - row, AnswerModel::kAnswerColumn, true);
       }},
  };
  for (const Leaving& l : leavings) {
    for (int row : {0, 1}) {
      SCOPED_TRACE(std::string(l.how) + (row == 0 ? ", the husband's answer" : ", the father's, the last"));
      StrictRandom draws;
      auto w = husbandAndFatherDrawn(draws);
      auto* grid = child<AnswerGridView>(*w, "DBGrid1");
      ASSERT_EQ(grid->model()->rowCount(), 2);
      grid->goToAnswer(row);
      test_support::type(q("ب"));
      {
        BoxesAnsweredByKey boxes(Qt::Key_Return, 3);
        l.leave(*w, *grid, row);
        EXPECT_EQ(toldOnceSettled(boxes), QStringList{q(texts::kAnswerNotWhole)});
      }
      QLineEdit* typing = answerEditor(*grid, row);
      ASSERT_NE(typing, nullptr);
      EXPECT_EQ(typing->text(), q("ب"));
      EXPECT_EQ(test_support::keyboardTarget(), typing);
      EXPECT_EQ(editorsShown(*grid), 1);
      EXPECT_EQ(answers(), (std::vector<std::int64_t>{0, 0}));

      // The student mends it: what is typed is this heir's answer.
      test_support::press(Qt::Key_Backspace);
      test_support::type(q("3"));
      test_support::press(Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(answers(), row == 0 ? (std::vector<std::int64_t>{3, 0}) : (std::vector<std::int64_t>{0, 3}));

      // Refused again, Esc lets the text go: the heir keeps his answer, and the keyboard is the grid's.
      grid->goToAnswer(row);
      test_support::type(q("ب"));
      {
        BoxesAnsweredByKey boxes(Qt::Key_Return, 3);
        l.leave(*w, *grid, row);
        EXPECT_EQ(toldOnceSettled(boxes), QStringList{q(texts::kAnswerNotWhole)});
      }
      test_support::press(Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_EQ(editorsShown(*grid), 0);
      EXPECT_EQ(test_support::keyboardTarget(), grid);
      EXPECT_EQ(answers(), row == 0 ? (std::vector<std::int64_t>{3, 0}) : (std::vector<std::int64_t>{0, 3}));
      w.reset();
    }
  }
}

// Every button that acts on the answers reads the text left typed in an open cell as Tab does: a text
// that is no answer is told once, the action does not go on, and the student is back in the cell with
// the text. Nothing is written: no answer, no check handed over, no try used, no level, no set, no
// step (the retry under way stays under way). (The check took the text as 0, handed the problem over
// and the try was used; the other buttons went on as if nothing were typed.)
TEST_F(ProblemWindow, AButtonThatActsOnTheAnswersRefusesATextThatIsNoAnswerAndDoesNotGoOn) {
  const std::pair<const char*, const char*> buttons[] = {
      {"the check", "Command1"}, {"a new set", "Command_put"}, {"the next problem", "Command6"}};
  struct Press {
    std::string what;
    std::function<void(Form5&)> press;
  };
  std::vector<Press> presses;
  for (const auto& [what, name] : buttons) {
    presses.push_back({what, [this, name](Form5& w) {
                         auto* button = child<QPushButton>(w, name);
                         settle();
                         clickAt(w, button, button->rect().center());
                       }});
  }
  presses.push_back({"the second level", [this](Form5& w) {
                       auto* level = child<QRadioButton>(w, "Option_2_LEVEL");
                       settle();
                       clickAt(w, level, QPoint(level->width() - 8, level->height() / 2));
                     }});
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    freshFolder();
    mail = Mailboxes{};
    // The fifth problem of the set, being retried for the first time, four more in the set.
    answeredProblem(44, "سلمى");
    db().exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (1)");
    db().exec("INSERT INTO case_no (case_no, \"case\") VALUES (44, '1')");
    db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (20), (21), (22), (23)");
    // Draws enough for a set, should a draw go on.
    StrictRandom draws({valueFor(30, 51), valueFor(31, 51), valueFor(32, 51), valueFor(33, 51), valueFor(34, 51)});
    auto w = open(draws);
    auto* grid = child<AnswerGridView>(*w, "DBGrid1");
    ASSERT_EQ(answers(), (std::vector<std::int64_t>{1, 5}));
    const std::vector<std::string> levelBefore = texts("SELECT OPTION_LEVEL_NO FROM OPTION_LEVEL_NO");
    const QString stepBefore = stepCaption(*w);
    grid->goToAnswer(1);
    test_support::type(q("ب"));
    {
      BoxesAnsweredByKey boxes(Qt::Key_Return, 3);
      p.press(*w);
      EXPECT_EQ(toldOnceSettled(boxes), QStringList{q(texts::kAnswerNotWhole)});
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(mail.Text_case_no.empty());
    EXPECT_EQ(answers(), (std::vector<std::int64_t>{1, 5}));
    EXPECT_EQ(problemInHand(), std::vector<std::int64_t>{44});
    EXPECT_EQ(numbers("SELECT Q_TIMES FROM Q_TIMES"), std::vector<std::int64_t>{1});
    EXPECT_EQ(count("SELECT count(*) FROM PRACTIC_SINGLE"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM TEST_CASE_NO_WAJBA_MAIN"), 4);
    EXPECT_EQ(texts("SELECT OPTION_LEVEL_NO FROM OPTION_LEVEL_NO"), levelBefore);
    EXPECT_TRUE(child<QRadioButton>(*w, "Option_1_LEVEL")->isChecked());
    EXPECT_EQ(stepCaption(*w), stepBefore);
    EXPECT_EQ(draws.left(), 5u);
    QLineEdit* typing = answerEditor(*grid, 1);
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->text(), q("ب"));
    EXPECT_EQ(test_support::keyboardTarget(), typing);
    EXPECT_EQ(editorsShown(*grid), 1);

    // Mended, the same press goes on with the answer written.
    test_support::press(Qt::Key_Backspace);
    test_support::type(q("7"));
    p.press(*w);
    QApplication::processEvents();
    if (p.what == "the check") {
      EXPECT_EQ(w->result(), QDialog::Accepted);
      EXPECT_EQ(numbers("SELECT no_check FROM PRACTIC_SINGLE ORDER BY ar"), (std::vector<std::int64_t>{1, 7}));
    } else {
      EXPECT_NE(problemInHand(), std::vector<std::int64_t>{44});
    }
    w.reset();
  }
}

// A box over the grid while an answer is being typed, whatever brings it, leaves the answer being
// typed where it was: nothing is written under the box, and the keyboard is back in the cell once
// the box is answered, by Enter or by Esc. (The editor stayed open under the box, but the keyboard
// went to the grid, where Enter did nothing.)
TEST_F(ProblemWindow, AfterABoxOverAnOpenCellTheKeyboardIsBackInIt) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Esc");
    StrictRandom draws;
    auto w = husbandAndFatherDrawn(draws);
    auto* grid = child<AnswerGridView>(*w, "DBGrid1");
    test_support::type(q("5"));
    QLineEdit* typing = answerEditor(*grid, 0);
    ASSERT_NE(typing, nullptr);
    {
      BoxesAnsweredByKey boxes(key, 3);
      QTimer::singleShot(0, w.get(),
                         [] { platform::Dialogs::instance().message(QStringLiteral("؟"), BoxIcon::Information); });
      EXPECT_EQ(toldOnceSettled(boxes), QStringList{QStringLiteral("؟")});
    }
    EXPECT_EQ(answers(), (std::vector<std::int64_t>{0, 0}));
    ASSERT_EQ(answerEditor(*grid, 0), typing);
    EXPECT_EQ(typing->text(), q("5"));
    EXPECT_EQ(test_support::keyboardTarget(), typing);
    test_support::press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(answers(), (std::vector<std::int64_t>{5, 0}));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    w.reset();
  }
}

TEST_F(ProblemWindow, ALevelChosenByKeyboardOrMouseIsStoredAndResetsThePanel) {
  db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (20), (21), (22)");
  db().exec("INSERT INTO PRACTIC_SINGLE (ar, warith_relation, case_no) VALUES (1, 'ام', 3)");
  answeredProblem(7, "زيد");
  db().exec("INSERT INTO case_no (case_no, \"case\") VALUES (7, '1')");
  auto w = open();
  ASSERT_EQ(stepCaption(*w), q("السؤال الثالث"));
  ASSERT_EQ(problemInHand(), std::vector<std::int64_t>{7});

  auto* first = child<QRadioButton>(*w, "Option_1_LEVEL");
  auto* second = child<QRadioButton>(*w, "Option_2_LEVEL");
  auto* third = child<QRadioButton>(*w, "Option_3_LEVEL");
  EXPECT_TRUE(first->isChecked());
  first->setFocus();
  test_support::press(Qt::Key_Down);
  EXPECT_TRUE(second->isChecked());
  EXPECT_EQ(texts("SELECT OPTION_LEVEL_NO FROM OPTION_LEVEL_NO"), std::vector<std::string>{"2"});
  EXPECT_EQ(count("SELECT count(*) FROM PRACTIC_SINGLE"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH"), 0);
  EXPECT_EQ(stepCaption(*w), QStringLiteral("<hidden>"));
  EXPECT_EQ(w->problemNumber(), std::nullopt);
  EXPECT_EQ(count("SELECT count(*) FROM TEST_CASE_NO_WAJBA_MAIN"), 3);  // the next draw replaces the set

  settle();
  QTest::mouseClick(third, Qt::LeftButton, Qt::NoModifier, QPoint(third->width() - 8, third->height() / 2));
  EXPECT_TRUE(third->isChecked());
  EXPECT_EQ(texts("SELECT OPTION_LEVEL_NO FROM OPTION_LEVEL_NO"), std::vector<std::string>{"3"});
  // The level already chosen, chosen again, changes nothing.
  db().exec("INSERT INTO PRACTIC_SINGLE (ar, warith_relation, case_no) VALUES (1, 'ام', 3)");
  QTest::mouseClick(third, Qt::LeftButton, Qt::NoModifier, QPoint(third->width() - 8, third->height() / 2));
  EXPECT_EQ(count("SELECT count(*) FROM PRACTIC_SINGLE"), 1);

  // The next showing restores the stored level without resetting anything.
  w.reset();
  auto again = open();
  EXPECT_TRUE(child<QRadioButton>(*again, "Option_3_LEVEL")->isChecked());
  EXPECT_EQ(count("SELECT count(*) FROM PRACTIC_SINGLE"), 1);
  EXPECT_EQ(texts("SELECT OPTION_LEVEL_NO FROM OPTION_LEVEL_NO"), std::vector<std::string>{"3"});
  EXPECT_EQ(stepCaption(*again), q("السؤال الثالث"));
}

TEST_F(ProblemWindow, ARetriedProblemKeepsItsAnswersUntilAStepWithNothingLeftEndsItForGood) {
  // The fifth problem of the set, being retried: nothing is left in the set.
  answeredProblem(44, "سلمى");
  db().exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (1)");
  db().exec("INSERT INTO case_no (case_no, \"case\") VALUES (44, '1')");
  auto w = open();
  EXPECT_EQ(w->deceased(), q("سلمى"));
  EXPECT_EQ(w->problemTitle(), q("مسألة 44"));
  EXPECT_EQ(w->problemNumber(), 44);
  EXPECT_EQ(count("SELECT count(*) FROM case_no"), 0);
  EXPECT_EQ(stepCaption(*w), q("السؤال الخامس"));
  EXPECT_EQ(kinds(*w), (QStringList{"ابن", "زوجة"}));
  EXPECT_EQ(child<QTableView>(*w, "DBGrid1")->model()->rowCount(), 2);

  // A step with nothing left ends the retry and the problem with it: the check is refused, so the
  // retried problem cannot come back with three new tries.
  child<QPushButton>(*w, "Command6")->click();
  EXPECT_EQ(stepCaption(*w), QStringLiteral("<hidden>"));
  EXPECT_EQ(count("SELECT count(*) FROM Q_TIMES"), 0);
  EXPECT_TRUE(answers().empty());
  EXPECT_EQ(child<QTableView>(*w, "DBGrid1")->model()->rowCount(), 0);
  EXPECT_TRUE(kinds(*w).isEmpty());
  EXPECT_FALSE(child<QGroupBox>(*w, "Frame_SHARE_AMOUNT_ERROR")->isVisible());

  script().expectMessage(q(texts::kIncomplete), BoxAnswer::Ok, BoxIcon::Critical, BoxButtons::Ok);
  child<QPushButton>(*w, "Command1")->click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_NE(w->result(), QDialog::Accepted);
  EXPECT_TRUE(mail.Text_deth_name.empty());
  EXPECT_TRUE(mail.Text_case_no.empty());
  EXPECT_EQ(count("SELECT count(*) FROM PRACTIC_SINGLE"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Q_TIMES"), 0);
}

// The bank's table without a field the step reads (a damaged database, or another program's): the
// step says so in Arabic, naming the file, the table and the field, and the window and the problem
// in hand stay as they were. (The reader's exception ended the program.)
TEST_F(ProblemWindow, AStepOverABankWithoutAFieldSaysWhichAndTheWindowStays) {
  answeredProblem(44, "سلمى");
  db().exec("INSERT INTO case_no (case_no, \"case\") VALUES (44, '1')");
  bankProblem(21, "عمرو", kDaughtersWifeFather);
  db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (21)");
  auto w = open();
  ASSERT_EQ(w->problemNumber(), 44);
  test_support::withoutColumn(db(), "WARITH_GENERAL_TEST", "case_name");
  const std::vector<std::string> inHand = texts("SELECT warith_name || '|' || case_no FROM WARITH ORDER BY ar");
  script().expectMessage(QString::fromStdString(data::missingPartMessage(dir() / data::kCaseDatabaseFile,
                                                                         "WARITH_GENERAL_TEST", "case_name")),
                         BoxAnswer::Ok, BoxIcon::Critical);
  settle();
  QTest::mouseClick(child<QPushButton>(*w, "Command6"), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->problemNumber(), 44);
  EXPECT_EQ(texts("SELECT warith_name || '|' || case_no FROM WARITH ORDER BY ar"), inHand);
  EXPECT_EQ(count("SELECT count(*) FROM TEST_CASE_NO_WAJBA_MAIN WHERE case_no = 21"), 1);
}

TEST_F(ProblemWindow, TheCheckRefusesAnEmptyProblem) {
  script().expectMessage(q(texts::kIncomplete), BoxAnswer::Ok, BoxIcon::Critical, BoxButtons::Ok);
  auto w = open();
  child<QPushButton>(*w, "Command1")->click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_NE(w->result(), QDialog::Accepted);
  EXPECT_EQ(count("SELECT count(*) FROM PRACTIC_SINGLE"), 0);
  EXPECT_TRUE(mail.Text_deth_name.empty());
}

TEST_F(ProblemWindow, AnUnstoredCaseInHandIsTakenUpOnlyWhenTheStudentSaysSo) {
  struct Case {
    const char* what;
    BoxAnswer answer;
    bool withName;
    bool kept;
  };
  const Case cases[] = {
      {"taken up", BoxAnswer::Yes, true, true},
      {"declined", BoxAnswer::No, true, false},
      {"taken up without a deceased", BoxAnswer::Yes, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("DELETE FROM WARITH");
    db().exec("DELETE FROM PRACTIC_SINGLE");
    db().exec(
        "INSERT INTO WARITH (warith_relation, warith_name, deth_name, case_name) VALUES ('ام', 'هند', ?, 'عنوان'), ('اب', 'احمد', ?, 'عنوان')",
        {c.withName ? data::Value(std::string("زيد")) : data::Value{},
         c.withName ? data::Value(std::string("زيد")) : data::Value{}});
    script().expectMessage(q(texts::kReopenUnstored), c.answer, BoxIcon::None, BoxButtons::YesNo);
    auto w = open();
    EXPECT_EQ(count("SELECT count(*) FROM WARITH"), c.kept ? 2 : 0);
    if (!c.kept) continue;
    EXPECT_EQ(w->deceased(), q("زيد"));
    child<QPushButton>(*w, "Command1")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(mail.Text_deth_name, "زيد");
    EXPECT_EQ(mail.Text_case_no, "");
    EXPECT_EQ(numbers("SELECT DISTINCT case_no FROM PRACTIC_SINGLE"), std::vector<std::int64_t>{0});
  }
}

TEST_F(ProblemWindow, AProblemNotLeftToGoOnWithIsLetGo) {
  // The checking window leaves the number of the problem to go on with; without it the problem in
  // hand goes.
  answeredProblem(7, "زيد");
  auto w = open();
  EXPECT_EQ(count("SELECT count(*) FROM WARITH"), 0);
  EXPECT_EQ(w->problemNumber(), std::nullopt);
}

TEST_F(ProblemWindow, TheFocusStartsInTheAnswersAndNoControlOutsideTheWindowTakesIt) {
  answeredProblem(7, "زيد");
  db().exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (1)");
  db().exec("INSERT INTO case_no (case_no, \"case\") VALUES (7, '1')");
  auto w = open();
  auto* grid = child<QTableView>(*w, "DBGrid1");
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, AnswerModel::kAnswerColumn));
  // The problem's number is the window's own: no box holds it.
  EXPECT_EQ(w->findChild<QWidget*>("Text_case_no_appeare"), nullptr);
  EXPECT_EQ(w->findChild<QWidget*>("Text_case_no"), nullptr);
  // Whatever Tab can reach lies wholly on the window.
  const QRect inside = w->rect();
  for (QWidget* widget : w->findChildren<QWidget*>()) {
    if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
    const QRect at(widget->mapTo(w.get(), QPoint(0, 0)), widget->size());
    EXPECT_TRUE(inside.contains(at)) << widget->objectName().toStdString();
  }
}

// The model-case step: a batch over a range is queued and handed on one case at each opening, by
// itself; a reversed range changes nothing.
TEST_F(ProblemWindow, AModelCaseBatchHandsOnItsRangeOneCaseAtEachOpening) {
  db().exec("DELETE FROM STORDE_STANDERD");
  for (int n = 1; n <= 6; ++n) {
    db().exec("INSERT INTO STORDE_STANDERD VALUES (?, ?)", {std::int64_t(n), "مسألة " + std::to_string(n)});
  }
  db().exec("DELETE FROM STORDE_STANDERD_TEMP");
  db().exec("DELETE FROM CASE_TYPE");
  db().exec("INSERT INTO CASE_TYPE (case_type) VALUES ('مسألة مخزونة')");
  auto queued = [&] { return numbers("SELECT storde_case_no FROM STORDE_STANDERD_TEMP ORDER BY storde_case_no"); };
  {
    Form5 w(db(), mail, nullptr, dir(), noDraws_);
    w.show();
    ASSERT_EQ(w.step(), Form5::Step::ModelCase);
    // 5 to 3: nothing queued, nothing handed over, the window stays open.
    child<QLineEdit>(w, "Text_from")->setText("5");
    child<QLineEdit>(w, "Text_to")->setText("3");
    child<QPushButton>(w, "Command_AUTO_GET_CASE_NO_STORED_CASES")->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(queued(), std::vector<std::int64_t>{});
    EXPECT_EQ(mail.Text_stord_case, "");
    // 3 to 5: 3 handed over, 4 and 5 left queued.
    child<QLineEdit>(w, "Text_from")->setText("3");
    child<QLineEdit>(w, "Text_to")->setText("5");
    child<QPushButton>(w, "Command_AUTO_GET_CASE_NO_STORED_CASES")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(mail.Text_stord_case, "3");
    EXPECT_EQ(queued(), (std::vector<std::int64_t>{4, 5}));
  }
  for (const char* next : {"4", "5"}) {
    Form5 w(db(), mail, nullptr, dir(), noDraws_);
    EXPECT_EQ(w.exec(), QDialog::Accepted);  // by itself
    EXPECT_EQ(mail.Text_stord_case, next);
  }
  EXPECT_EQ(queued(), std::vector<std::int64_t>{});
  // The queue is empty: the next opening waits for the user, its range the one last run.
  Form5 w(db(), mail, nullptr, dir(), noDraws_);
  w.show();
  QCoreApplication::sendPostedEvents();  // what it would post to go on by itself has run
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(child<QLineEdit>(w, "Text_from")->text(), "3");
  EXPECT_EQ(child<QLineEdit>(w, "Text_to")->text(), "5");
  child<QPushButton>(w, "Command_stord_case")->click();  // the catalogue's first row
  EXPECT_EQ(mail.Text_stord_case, "1");
}

// The training's estate step takes a currency by the rule for names, as the case entry's does: a
// currency pasted with a line break and a direction mark is handed over and listed on one line.
TEST_F(ProblemWindow, TheEstateStepKeepsAPastedCurrencyOnOneLine) {
  db().exec("DELETE FROM CASE_TYPE");
  db().exec("INSERT INTO CASE_TYPE (case_type) VALUES ('تركة')");
  Form5 w(db(), mail, nullptr, dir(), noDraws_);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_EQ(w.step(), Form5::Step::Estate);
  child<QLineEdit>(w, "Text_tariqa_ammount")->setText("2500");
  auto* currency = child<QComboBox>(w, "Text_tariqa_currency");
  currency->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return currency->hasFocus(); }));
  test_support::press(Qt::Key_A, Qt::ControlModifier);
  test_support::paste(QString::fromUtf8("دينار\r\n\u200Fعراقي\n"));
  EXPECT_EQ(currency->currentText(), QString::fromUtf8("دينار عراقي"));
  child<QPushButton>(w, "Command_tariqa")->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(mail.Text_tariqa_currency, "دينار عراقي");
  EXPECT_EQ(texts("SELECT currency_name FROM currency_name WHERE currency_name LIKE 'دينار ع%'"),
            std::vector<std::string>{"دينار عراقي"});
}

// The estate step: a new currency is added once; the currency list is refilled at every opening
// and Esc closes the currency grid; the report tables are set for an estate.
TEST_F(ProblemWindow, TheEstateStepHandsOverTheAmountAndAddsANewCurrencyOnce) {
  db().exec("DELETE FROM CASE_TYPE");
  db().exec("INSERT INTO CASE_TYPE (case_type) VALUES ('تركة')");
  db().exec("INSERT INTO TAWHEED (name_deth) VALUES ('old')");
  const QString lira = QString::fromUtf8("ليرة'ق");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Form5 w(db(), mail, nullptr, dir(), noDraws_);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.step(), Form5::Step::Estate);
    auto* currency = child<QComboBox>(w, "Text_tariqa_currency");
    EXPECT_EQ(currency->currentText(), QString::fromUtf8("دينار"));
    EXPECT_EQ(currency->findText(lira) >= 0, round == 1) << "the list as currency_name holds it";
    child<QPushButton>(w, "Command3")->click();
    auto* grid = child<QTableView>(w, "DBGrid2");
    EXPECT_TRUE(grid->isVisible());
    test_support::press(Qt::Key_Escape);
    EXPECT_FALSE(grid->isVisible());
    child<QLineEdit>(w, "Text_tariqa_ammount")->setText("2500");
    currency->setEditText(lira);
    child<QPushButton>(w, "Command_tariqa")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(mail.Text_tariqa_ammount, "2500");
  EXPECT_EQ(mail.Text_tariqa_currency, lira.toStdString());
  EXPECT_EQ(texts("SELECT currency_name FROM currency_name WHERE currency_name LIKE 'ليرة%'"),
            std::vector<std::string>{lira.toStdString()});
  EXPECT_EQ(numbers("SELECT count(*) FROM TAWHEED"), std::vector<std::int64_t>{0});
  EXPECT_EQ(texts("SELECT REPORT_DESTRIBUTER FROM REPORT_DESTRIBUTER"), std::vector<std::string>{"تركة"});
  EXPECT_EQ(numbers("SELECT count(*) FROM tarika_amount"), std::vector<std::int64_t>{0}) << "no last amount kept";
}

// Closed from its title bar the window stays open with what was chosen: the training would only
// show the same problem again at once.
TEST_F(ProblemWindow, TheTitleBarsCloseKeepsTheWindowAndWhatWasChosen) {
  auto w = open();
  auto* level = child<QRadioButton>(*w, "Option_2_LEVEL");
  level->setChecked(true);
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_NE(w->result(), QDialog::Accepted);
  EXPECT_TRUE(level->isChecked());
}

// The window keeps its fixed size and every control its place whatever the problem in hand: opened
// with none, and opened on the retry of a problem of many heirs with long names, with the step
// button and the kinds of heirs showing.
TEST_F(ProblemWindow, TheWindowKeepsItsSizeAndItsControlsTheirPlacesWhateverTheProblem) {
  test_support::WindowPlaces empty;
  {
    auto w = open();
    empty = test_support::placesOf(w.get());
  }
  for (int i = 0; i < 4; ++i)
    db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (?)", {std::int64_t{20 + i}});
  db().exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (1)");
  const char* relations[] = {"ابن", "بنت", "زوجة", "اخ لاب", "ابن ابن", "بنت ابن", "ام", "اب"};
  for (int i = 0; i < 40; ++i) {
    db().exec(
        "INSERT INTO WARITH (warith_relation, warith_name, case_no, deth_name, case_name, no_check, case_level) "
        "VALUES (?, ?, 7, ?, 'مسألة 7', ?, 'المستوى الاول')",
        {std::string(relations[i % 8]), test_support::longName(i), test_support::longName(99),
         std::int64_t{123456 + i}});
  }
  db().exec("INSERT INTO case_no (case_no, \"case\") VALUES (7, '1')");
  auto w = open();
  EXPECT_TRUE(child<QPushButton>(*w, "Command6")->isVisible());
  test_support::expectSamePlaces(empty, test_support::placesOf(w.get()), "a problem of 40 heirs");
}
