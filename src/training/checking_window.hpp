#pragma once
// The checking window of the training: it marks the student's answer to a test problem against the
// solution the solver has just written (20 of 20 when every heir's share is right, else 0 of 20),
// lists the relations whose share was wrong, offers two more tries, shows the solution, leads on to
// the next problem of the set, gives the set's final mark and starts a new set. Every action that
// closes it answers the training solving window with the choice code 10; the training tables
// (PRACTIC_SINGLE, Q_TIMES, case_no) tell the test-problem window what comes next.
#include <QPointer>
#include <filesystem>
#include <functional>

#include "core/mailboxes.hpp"
#include "core/report_writer.hpp"
#include "platform/window_protocol.hpp"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tarnafal::data {
class Database;
}

namespace tarnafal::results {
class ReportLinesGrid;
}

namespace tarnafal::training {

class Form7 : public platform::FixedWindow {
  Q_OBJECT
 public:
  // db: the program's case database; mail: the training solving window's mailboxes (Text_case_no
  // names the problem in hand, Text_choos_no takes the answer); reports: the writer the solver wrote
  // the solution with (its once-per-solve flag); solving: the training solving window, minimised and
  // restored with this one, may be null; programDir: the program folder (settings.ini).
  Form7(data::Database& db, Mailboxes& mail, ReportWriter& reports, QWidget* solving,
        const std::filesystem::path& programDir, QWidget* parent = nullptr);

 private:
  void buildControls();
  void load();
  // The result box: the text on green for a right answer (or a passing final mark), else on red.
  void showMark(const QString& text, bool green);
  // Runs table work in one transaction; false, after a message, when the database refused it
  // (nothing changed then).
  bool inTransaction(const char* failure, const std::function<void()>& work);
  // Hands the training back to the test-problem window.
  void answerNext();

  void markAnswer();            // Command3, pressed by the load
  void tryAgain();              // Command6
  void showSolution();          // Command_show_case
  void continueSet();           // Command_return_to_case
  void showFinalMark();         // Command4
  void acknowledgeFinalMark();  // Command5
  void startNewSet();           // Command_start_new

  data::Database& db_;
  Mailboxes& mail_;
  ReportWriter& reports_;
  QPointer<QWidget> solving_;
  std::filesystem::path programDir_;

  QPushButton* retryButton_ = nullptr;                // Command6
  QPushButton* showSolutionButton_ = nullptr;         // Command_show_case
  QPushButton* continueButton_ = nullptr;             // Command_return_to_case
  QPushButton* finalMarkButton_ = nullptr;            // Command4
  QPushButton* newSetButton_ = nullptr;               // Command_start_new
  results::ReportLinesGrid* solutionGrid_ = nullptr;  // DBGrid1
  QFrame* markBox_ = nullptr;                         // Frame1
  QLabel* markText_ = nullptr;                        // Label6
  QPushButton* okButton_ = nullptr;                   // Command5
  QGroupBox* wrongSharesFrame_ = nullptr;             // Frame_SHARE_AMOUNT_ERROR
  QListWidget* wrongShares_ = nullptr;                // List_SHARE_AMOUNT_ERROR
  QPushButton* markButton_ = nullptr;                 // Command3
  QComboBox* fontSize_ = nullptr;                     // Combo1
  QLabel* fontSizeLabel_ = nullptr;                   // Label14
  QPushButton* minimiseButton_ = nullptr;             // Command9
  QPushButton* mainMenuButton_ = nullptr;             // Command1
  QPushButton* endButton_ = nullptr;                  // Command_endprogram
};

}  // namespace tarnafal::training
