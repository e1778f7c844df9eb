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
  void load();
  void refreshGrid();
  void showMark(Mark mark, const char* text);

  void drawQuestion();      // Command6
  void checkQuestion();     // Command1
  void acknowledgeMark();   // Command5
  void fixedShareChosen();  // Option12
  void residuaryChosen();   // Option11
  void excludedChosen();    // Option13
  // An answer button: the answer goes into the current heir's row and the cursor moves down.
  void writeAnswer(const char* answer);
  void backToMainMenu();  // Command8
  void endProgram();      // Command7
  void minimise();        // Command3

  data::Database& db_;
  RandomSource& random_;
  int wrongAnswers_ = 0;
  Mark mark_ = Mark::None;

  QuestionGridModel* model_ = nullptr;
  QPushButton* drawButton_ = nullptr;          // Command6
  QPushButton* checkButton_ = nullptr;         // Command1
  QTableView* grid_ = nullptr;                 // DBGrid1
  QGroupBox* categories_ = nullptr;            // Frame2
  QRadioButton* fixedShareOption_ = nullptr;   // Option12
  QRadioButton* residuaryOption_ = nullptr;    // Option11
  QRadioButton* excludedOption_ = nullptr;     // Option13
  QGroupBox* fixedShares_ = nullptr;           // Frame_SAHIB
  QGroupBox* residuaryKinds_ = nullptr;        // Frame_ASABA
  QRadioButton* bySelfOption_ = nullptr;       // Option1
  QRadioButton* withBrotherOption_ = nullptr;  // Option2
  QRadioButton* withOthersOption_ = nullptr;   // Option3
  QRadioButton* eighthOption_ = nullptr;       // Option4
  QRadioButton* quarterOption_ = nullptr;      // Option5
  QRadioButton* halfOption_ = nullptr;         // Option6
  QRadioButton* sixthOption_ = nullptr;        // Option7
  QRadioButton* thirdOption_ = nullptr;        // Option8
  QRadioButton* twoThirdsOption_ = nullptr;    // Option9
  QRadioButton* thirdOfRestOption_ = nullptr;  // Option10
  QFrame* markBox_ = nullptr;                  // Frame1
  QLabel* markText_ = nullptr;                 // Label6
  QPushButton* acknowledgeButton_ = nullptr;   // Command5
  QPushButton* mainMenuButton_ = nullptr;      // Command8
  QPushButton* minimiseButton_ = nullptr;      // Command3
  QPushButton* endButton_ = nullptr;           // Command7
};

// The main menu's test-question entry: shows the window that `window` holds, brought forward (and
// restored when it was minimised), or else a new one, which `window` then holds; the window goes
// away when it is closed.
void showTestQuestions(QPointer<Form15>& window, data::Database& db, RandomSource& random);

}  // namespace tarnafal::training
