#pragma once
// The solving window: host of the case run, the console the solution is printed on, and the
// mailboxes through which the entry and results windows answer.
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/console.hpp"
#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "data/report_tables.hpp"
#include "run/case_run.hpp"
#include "solver/state/solver_state.hpp"

class QDialog;

namespace tarnafal::platform {
class ConsoleView;
}

namespace tarnafal::run {

class Form13 : public QWidget, public CaseRunHost {
  Q_OBJECT
 public:
  // The console shows a whole page of what a run prints, every line whole. Widest: the tatweel rule
  // of the closing block, from column 6 to column 138. Longest: a problem that fits on one page,
  // with its closing block: the title block and the heading of the problem (11 lines), 29 counted
  // lines, the dash and total lines, the 10 lines of the closing block.
  static constexpr int kConsoleColumns = 138;
  static constexpr int kConsoleLines = 52;

  // Makes the results window over this solving window (its mailboxes, its report writer).
  using ResultsWindowFactory = std::function<std::unique_ptr<QDialog>(Form13&)>;

  Form13(data::Database& db, const std::filesystem::path& programDir, ResultsWindowFactory results,
         QWidget* parent = nullptr);
  ~Form13() override;

  // Shows the window and starts the case run once it is shown.
  void start();
  bool running() const { return running_; }
  platform::ConsoleView* consoleView() const { return view_; }

  data::Database& database() { return db_; }
  ReportWriter& reports() { return reports_; }
  const std::filesystem::path& programDir() const { return dir_; }

  // CaseRunHost
  void showEntryStep(const std::string& step) override;
  void showEntryStep(const std::string& step, const std::string& caption,
                     const std::optional<std::string>& amount) override;
  void showSuccessiveEntry() override;
  Mailboxes& mailboxes() override { return mail_; }
  std::optional<std::string> showResults() override;
  void message(const std::string& text) override;
  void pause() override;
  void beep() override;
  Console& console() override { return console_; }
  bool programEnding() override;

 signals:
  void runFinished();

 private:
  void runCase();

  data::Database& db_;
  std::filesystem::path dir_;
  ResultsWindowFactory makeResults_;
  Mailboxes mail_;
  Console console_;
  data::DatabaseReportWriter reports_;
  solver::SolverState state_;
  platform::ConsoleView* view_ = nullptr;
  bool running_ = false;
  bool stopped_ = false;  // the run cannot go on (a part not installed, files unreadable)
};

}  // namespace tarnafal::run
