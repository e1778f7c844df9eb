#pragma once
// The test-question window Form15: a question drawn from the question bank, its heirs in a grid, and
// for each heir the student's answer (a fixed share, a kind of residuary, or excluded) chosen with
// two levels of option buttons; the check compares every answer with the bank's and, after the
// third wrong check of the same question, shows the right answers. It opens beside the main window,
// not as part of a run, and keeps no score.
#include <QPointer>
#include <QString>

#include "platform/window_protocol.hpp"
#include "training/random_source.hpp"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tarnafal::data {
class Database;
}

namespace tarnafal::training {

class QuestionGridModel;

class Form15 : public platform::FixedWindow {
  Q_OBJECT
 public:
  // db: the program's case database; random: where the draws come from.
  Form15(data::Database& db, RandomSource& random, QWidget* parent = nullptr);

  // Closes both answer frames and clears every option, so the next heir starts from the categories.
  void RESET();

  // Wrong checks of the question in hand since it was drawn (or since the right answers were shown).
  int wrongAnswers() const { return wrongAnswers_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Mark { None, Wrong, Right };

  void buildControls();
  void Form_Load();
  void refreshGrid();
  void showMark(Mark mark, const char* text);

  void Command6_Click();
  void Command1_Click();
  void Command5_Click();
  void Option12_MouseUp();
  void Option11_MouseUp();
  void Option13_MouseUp();
  // An answer button: the answer goes into the current heir's row and the cursor moves down.
  void writeAnswer(const char* answer);
  void Command8_Click();
  void Command7_Click();
  void Command3_Click();

  data::Database& db_;
  RandomSource& random_;
  int wrongAnswers_ = 0;
  Mark mark_ = Mark::None;

  QuestionGridModel* model_ = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command1 = nullptr;
  QTableView* DBGrid1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QRadioButton* Option12 = nullptr;
  QRadioButton* Option11 = nullptr;
  QRadioButton* Option13 = nullptr;
  QGroupBox* Frame_SAHIB = nullptr;
  QGroupBox* Frame_ASABA = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option4 = nullptr;
  QRadioButton* Option5 = nullptr;
  QRadioButton* Option6 = nullptr;
  QRadioButton* Option7 = nullptr;
  QRadioButton* Option8 = nullptr;
  QRadioButton* Option9 = nullptr;
  QRadioButton* Option10 = nullptr;
  QFrame* Frame1 = nullptr;
  QLabel* Label6 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command7 = nullptr;
};

// The main menu's test-question entry: shows the window that `window` holds, brought forward (and
// restored when it was minimised), or else a new one, which `window` then holds; the window goes
// away when it is closed.
void showTestQuestions(QPointer<Form15>& window, data::Database& db, RandomSource& random);

}  // namespace tarnafal::training
