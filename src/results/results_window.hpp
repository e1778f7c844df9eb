#pragma once
// The results window: the report lines of the solution in a read-only grid, the results actions
// that answer the solving window with a choice code, printing (directly or as a formatted report),
// the end and main-menu buttons and the minimise button.
#include <QPointer>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "core/mailboxes.hpp"
#include "core/report_writer.hpp"
#include "platform/window_protocol.hpp"
#include "results/report_handover.hpp"

class QComboBox;
class QGroupBox;
class QLabel;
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
  void act(const char* code, bool needsReportDatabase, const std::function<void()>& work);

  void Command_show_case_Click();
  void Command_methahib_Click();
  void Command_stored_case_Click();
  void Command_percent_Click();
  void Command_share_Click();
  void Command_start_new_Click();
  void Command_return_to_case_Click();
  void Command_print_Click();
  void Command_endprogram_Click();
  void Command1_Click();
  void Command8_Click();

  void printDirect();
  void showFormattedReport();
  void showDatabaseError(const char* context, const std::string& detail);

  data::Database& db_;
  Mailboxes& mail_;
  ReportWriter& reports_;
  QPointer<QWidget> solving_;
  std::filesystem::path programDir_;
  // The first window of a model-case run presses its model-case action once it is shown.
  bool pressStoredCaseWhenShown_ = false;

  ReportLinesGrid* DBGrid1 = nullptr;
  QLabel* Label14 = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* Command_show_case = nullptr;
  QPushButton* Command_percent = nullptr;
  QPushButton* Command_share = nullptr;
  QPushButton* Command_stored_case = nullptr;
  QPushButton* Command_methahib = nullptr;
  QPushButton* Command_start_new = nullptr;
  QPushButton* Command_return_to_case = nullptr;
  QPushButton* Command_print = nullptr;
  QGroupBox* Frame1 = nullptr;
  QRadioButton* Option_direct = nullptr;
  QRadioButton* Option1 = nullptr;
  QGroupBox* Frame1_tawheed_print = nullptr;
  QRadioButton* Option_all = nullptr;
  QRadioButton* Option_tawheed_only = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command_endprogram = nullptr;
  QPushButton* Command8 = nullptr;
  std::vector<QPushButton*> tabOrder_;
};

}  // namespace tarnafal::results
