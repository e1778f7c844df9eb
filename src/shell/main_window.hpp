#pragma once
// The main window Form1: the program's first window and the only one the user starts from. Its
// start-up (start_up.hpp) runs the self-test on a fresh start, printing on this window, and resets
// the working tables that must not outlive a run; its menu records the chosen source and kind of a case and opens the
// solving window, opens the training windows and the documents beside the program; its window buttons follow the window
// protocol (fixed geometry, minimise with a return window, end in order).
#include <QLabel>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/console.hpp"
#include "platform/window_protocol.hpp"

class QPushButton;
class QToolButton;

namespace tarnafal::data {
class Database;
}

namespace tarnafal::shell {

class MenuLabel;
class BackgroundPicture;

class Form1 : public platform::FixedWindow {
  Q_OBJECT
 public:
  Form1(data::Database& db, const std::filesystem::path& programDir, QWidget* parent = nullptr);
  ~Form1() override;

  // Runs the start-up: the self-test gate, then the start-up statements. False when the program
  // must end (failed self-test: the message was shown and ProgramEnd::endAtOnce was called; a
  // start-up statement that failed: its message was shown and the program ends the same way).
  bool startUp();

  // Shows the case-run window for the source/kind just written to RLAS_TABLE/TYPS_TABLE. Set by main.
  void setCaseRunLauncher(std::function<void()> launcher);
  // While a run is going on (the case run or the training run) a second click on an entry that
  // starts a run does nothing. The launcher's own call counts as going on; a run that outlives its
  // launcher's call says so here.
  void setCaseRunActive(bool active);
  bool caseRunActive() const;

  // Shows the training run's solving window (test problems). Unset: the entry says it is not installed.
  void setTrainingRunLauncher(std::function<void()> launcher);
  // Shows the test-question window. Unset: the entry says it is not installed.
  void setTestQuestionsLauncher(std::function<void()> launcher);

  data::Database& database() { return db_; }
  // The main window as a text console: the self-test prints on it while it runs.
  Console& console() { return console_; }

  // The thirteen entry labels, in the order in which the background clears their frames.
  static const std::vector<const char*>& entryLabelNames();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void placeControls();
  void orderTabByReading();
  QLabel* makeLabel(const char* name, const char* text, double pointSize, const QColor& colour);
  MenuLabel* makeEntry(const char* name, const char* text, std::function<void()> click);

  // Menu entries (the entry labels' names in brackets).
  void newSingleCase();      // new1
  void newSuccessiveCase();  // mun
  void modelCase();          // namu
  void testProblems();       // masaeel
  void testQuestions();      // iqtibarya
  // Runs the statements of an entry in one transaction; false (with the message shown) when one failed.
  bool runEntryStatements(const std::function<void()>& statements);
  // Starts a run through `launcher` unless one is going on.
  void startRun(const std::function<void()>& statements, const std::function<void()>& launcher);
  // Opens a document of the program folder in the program's viewer, named as its menu entry.
  void document(const char* fileName, const char* title);
  // False when the case in hand is not stored as it stands and the user keeps it. The question is
  // `unstored` for a case stored nowhere; for a stored case with changes not stored yet it names
  // them as what goes (`changedAfter`, see entry::discardQuestion).
  bool mayDiscardCaseInHand(const char* unstored, const char* changedAfter);

  // Hover frames.
  void entryHovered(MenuLabel* label);
  void backgroundHovered();

  // Window buttons.
  void minimise();    // Command3
  void endProgram();  // Command7
  // The user closed the main window: the marks of a program in use go (CHECK_FILE, the start rows).
  void clearInUseMarks();

  data::Database& db_;
  std::filesystem::path programDir_;
  Console console_;

  std::function<void()> caseRunLauncher_;
  std::function<void()> trainingRunLauncher_;
  std::function<void()> testQuestionsLauncher_;
  bool runActive_ = false;
  bool launching_ = false;

  BackgroundPicture* background_ = nullptr;  // Image2
  QLabel* emblem_ = nullptr;                 // Image1
  QLabel* title_ = nullptr;                  // Label4
  QLabel* titleShadow_ = nullptr;            // Label5
  QLabel* casesHeading_ = nullptr;           // Label2
  QLabel* trainingHeading_ = nullptr;        // Label9
  QLabel* definitionsHeading_ = nullptr;     // Label8
  QLabel* version_ = nullptr;                // Label1
  std::vector<MenuLabel*> entries_;          // in the order of entryLabelNames()
  QToolButton* minimiseButton_ = nullptr;    // Command3
  QToolButton* endButton_ = nullptr;         // Command7
  QPushButton* selfTestButton_ = nullptr;    // Command1, hidden
  QPushButton* altJCatcher_ = nullptr;       // Command_help
  QPushButton* altOCatcher_ = nullptr;       // Command_intering_data
};

}  // namespace tarnafal::shell
