#pragma once
// The window a run prints on: the console of the solution, the host of the case run, and the
// mailboxes through which its entry and results windows answer. The solving window of the cases
// (Form13) and the training solving window (Form2) are this window bound to their own entry and
// results windows.
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "case_run/case_run.hpp"
#include "core/console.hpp"
#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "data/report_tables.hpp"
#include "solver/state/solver_state.hpp"

class QDialog;

namespace tarnafal::platform {
class ConsoleView;
}

namespace tarnafal::case_run {

class RunWindow : public QWidget, public CaseRunHost {
  Q_OBJECT
 public:
  // The console shows a whole page of what a run prints, every line whole. Widest: the tatweel rule
  // of the closing block, from column 6 to column 138. Longest: a problem that fits on one page,
  // with its closing block: the title block and the heading of the problem (11 lines), 29 counted
  // lines, the dash and total lines, the 10 lines of the closing block.
  static constexpr int kConsoleColumns = 138;
  static constexpr int kConsoleLines = 52;

  RunWindow(data::Database& db, const std::filesystem::path& programDir, QWidget* parent = nullptr);
  ~RunWindow() override;

  // Shows the window and starts the case run once it is shown.
  void start();
  bool running() const { return running_; }
  platform::ConsoleView* consoleView() const { return view_; }

  data::Database& database() { return db_; }
  ReportWriter& reports() { return reports_; }
  // What the run's last solve left in the solver's working state.
  const solver::SolverState& solverState() const { return state_; }
  const std::filesystem::path& programDir() const { return dir_; }

  // CaseRunHost
  void showEntryStep(const std::string& step) override;
  void showEntryStep(const std::string& step, const std::string& caption,
                     const std::optional<std::string>& amount) override;
  // Shows the successive-deaths entry window over this window's mailboxes (both solving windows
  // take a case of successive deaths in it); closed from its title bar without a run, it is shown
  // again while the program is not ending.
  void showSuccessiveEntry() override;
  Mailboxes& mailboxes() override { return mail_; }
  std::optional<std::string> showResults() override;
  void message(const std::string& text) override;
  void pause() override;
  void beep() override;
  void showClosingScreen() override;
  Console& console() override { return console_; }
  bool programEnding() override;

 signals:
  void runFinished();

 protected:
  // The entry window of one showing of a step (the step is in CASE_TYPE already), made afresh each
  // time; `caption` and `amount`, when given, are set before it shows.
  virtual std::unique_ptr<QDialog> makeEntryWindow(const std::string& caption,
                                                   const std::optional<std::string>& amount) = 0;
  // The results window over this window; nothing when this build has none (the run then stops).
  virtual std::unique_ptr<QDialog> makeResultsWindow() = 0;
  // The steps the case run takes with this window's entry and results windows.
  virtual CaseRunOptions runOptions() const { return {}; }

 private:
  void runCase();

  data::Database& db_;
  std::filesystem::path dir_;
  Mailboxes mail_;
  Console console_;
  data::DatabaseReportWriter reports_;
  solver::SolverState state_;
  platform::ConsoleView* view_ = nullptr;
  bool running_ = false;
  bool stopped_ = false;
};

}  // namespace tarnafal::case_run
