#pragma once
// The results window: the report lines of the solution in a read-only grid, the results actions
// that answer the solving window with a choice code, printing (directly or as a formatted report),
// the end and main-menu buttons and the minimise button.
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/mailboxes.hpp"
#include "core/report_writer.hpp"
#include "platform/window_protocol.hpp"
#include "results/report_handover.hpp"

class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace tarnafal::data {
class Database;
}

namespace tarnafal::results {

class ReportLinesGrid;

class Form14 : public platform::FixedWindow {
  Q_OBJECT
 public:
  // db: the program's one case-database connection; mail: the solving window's mailboxes;
  // reports: the writer the solver wrote PRINT_TEXT with; solving: the solving window (minimised and
  // restored with this one), may be null; programDir: the program folder (report database file).
  Form14(data::Database& db, Mailboxes& mail, ReportWriter& reports, QWidget* solving,
         const std::filesystem::path& programDir, QWidget* parent = nullptr);

  // The hand-over of the report tables to the report database. False, after a message, when it was
  // refused; nothing was changed then.
  bool MSACCESS_PRINT_LOAD();

  std::filesystem::path reportFile() const;

  // Asked before "البدء بمسألة جديدة" empties the case in hand the run solved (the single case's
  // heirs, or the successive case's lines and deceased; the other entry window's case stays); false
  // keeps the case and this window. Unset, the case goes without a question.
  std::function<bool()> mayStartNewCase;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void load();
  // The enabled buttons for the kind of run; false when the load ends here (a running batch).
  bool applyButtonStates();
  void mergeTitleLine();
  void deleteSecondLine();
  // The load's writes (the edits of fresh lines, the hand-over) in one transaction, so that the
  // window waits on the disk once: true when they are all done. On a refusal nothing of them is
  // kept and the load makes them again one by one, with the message of the step that fails.
  bool editAndHandOverAtOnce(bool freshLines);
  // What the hand-over follows: the unified-only option and the currency of a divided estate.
  HandOverChoice handOverChoice() const;
  void refreshGrid();
  void focusFirstAction();

  // Runs a results action's table work in one transaction (with the report database attached when
  // asked), then answers the code and closes. A refusal shows a message and keeps the window open.
  void act(ResultsChoice choice, bool needsReportDatabase, const std::function<void()>& work);

  void showCaseAgain();       // Command_show_case
  void solveByOtherSchool();  // Command_methahib
  void modelCase();           // Command_stored_case
  void showPercentages();     // Command_percent
  void divideEstate();        // Command_share
  void startNewCase();        // Command_start_new
  void returnToCase();        // Command_return_to_case
  void printReport();         // Command_print

  void printDirect();
  // Prints the laid-out report lines on `printer`; the printer's refusal, when it refused.
  std::optional<QString> printLines(QPrinter& printer);
  void showFormattedReport();
  void showDatabaseError(const char* context, const std::string& detail);

  data::Database& db_;
  Mailboxes& mail_;
  ReportWriter& reports_;
  QPointer<QWidget> solving_;
  std::filesystem::path programDir_;
  // The first window of a model-case run presses its model-case action once it is shown.
  bool pressStoredCaseWhenShown_ = false;

  ReportLinesGrid* grid_ = nullptr;           // DBGrid1
  QLabel* fontSizeLabel_ = nullptr;           // Label14
  QComboBox* fontSize_ = nullptr;             // Combo1
  QPushButton* showCaseButton_ = nullptr;     // Command_show_case
  QPushButton* percentButton_ = nullptr;      // Command_percent
  QPushButton* estateButton_ = nullptr;       // Command_share
  QPushButton* modelCaseButton_ = nullptr;    // Command_stored_case
  QPushButton* otherSchoolButton_ = nullptr;  // Command_methahib
  QPushButton* newCaseButton_ = nullptr;      // Command_start_new
  QPushButton* returnButton_ = nullptr;       // Command_return_to_case
  QPushButton* printButton_ = nullptr;        // Command_print
  QGroupBox* printKind_ = nullptr;            // Frame1
  QRadioButton* directPrint_ = nullptr;       // Option_direct
  QRadioButton* formattedReport_ = nullptr;   // Option1
  QGroupBox* unifiedPrint_ = nullptr;         // Frame1_tawheed_print
  QRadioButton* printAll_ = nullptr;          // Option_all
  QRadioButton* printUnifiedOnly_ = nullptr;  // Option_tawheed_only
  QPushButton* mainMenuButton_ = nullptr;     // Command1
  QPushButton* endButton_ = nullptr;          // Command_endprogram
  QPushButton* minimiseButton_ = nullptr;     // Command8
  std::vector<QPushButton*> tabOrder_;
};

}  // namespace tarnafal::results
