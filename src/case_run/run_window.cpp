#include "case_run/run_window.hpp"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "data/case_tables.hpp"
#include "entry/successive/successive_window.hpp"
#include "platform/closing_screen.hpp"
#include "platform/console_view.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "solver/entries/solve_runs.hpp"

namespace tarnafal::case_run {

RunWindow::RunWindow(data::Database& db, const std::filesystem::path& programDir, QWidget* parent)
    : QWidget(parent), db_(db), dir_(programDir), reports_(db) {
  setLayoutDirection(Qt::RightToLeft);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0, 64, 0));
  // Light text: the platform's dark default text can hardly be told from the dark green.
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window takes the size of its console's page and keeps it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  view_ = new platform::ConsoleView(console_, this);
  view_->setPalette(palette);
  view_->setFixedSize(view_->pageSize(kConsoleColumns, kConsoleLines));
  layout->addWidget(view_);
}

// The console view is a child widget, which QWidget's own destructor would delete after console_
// is gone; the view lets go of the console as it goes, so it goes first.
RunWindow::~RunWindow() { delete view_; }

void RunWindow::start() {
  if (running_) return;
  // The whole window in the top-left corner, its title bar included (a move places the inside of
  // the window there, the title bar above the screen). The size is settled first: settling it
  // while the window shows would drop the place given for the frame.
  adjustSize();
  winId();
  windowHandle()->setFramePosition(QPoint(0, 0));
  show();
  running_ = true;
  // The run is a controller loop that starts once the window is shown.
  QTimer::singleShot(0, this, &RunWindow::runCase);
}

void RunWindow::runCase() {
  stopped_ = false;
  try {
    CaseRun(state_, *this, db_, reports_, dir_, runOptions()).run();
    reports_.commit();
  } catch (const data::DatabaseError& e) {
    // A run cannot go on without its database: the run ends with the message, the program does
    // not. The report rows written since the last commit are half a report and are dropped first,
    // so that no transaction stays open behind the message box.
    reports_.discard();
    console_.setPageHook({});
    platform::Dialogs::instance().message(toQString(e.userMessage()), platform::BoxIcon::Critical);
  }
  running_ = false;
  emit runFinished();
  if (!platform::ProgramEnd::isEnding()) close();
}

bool RunWindow::programEnding() { return stopped_ || platform::ProgramEnd::isEnding(); }

void RunWindow::showEntryStep(const std::string& step) { showEntryStep(step, {}, std::nullopt); }

void RunWindow::showEntryStep(const std::string& step, const std::string& caption,
                              const std::optional<std::string>& amount) {
  // A step closed from its title bar without an answer is shown again.
  while (!programEnding()) {
    reports_.commit();
    data::writeEntryStep(db_, step);
    std::unique_ptr<QDialog> entryWindow = makeEntryWindow(caption, amount);
    if (entryWindow->exec() == QDialog::Accepted) return;
  }
}

void RunWindow::showSuccessiveEntry() {
  while (!programEnding()) {
    // The report rows of a former solve are written before a modal window shows.
    reports_.commit();
    entry::successive::Form6 entryWindow(db_, mail_, this, dir_);
    if (entryWindow.exec() == QDialog::Accepted) return;
  }
}

std::optional<std::string> RunWindow::showResults() {
  reports_.commit();
  std::unique_ptr<QDialog> results = makeResultsWindow();
  if (!results) {
    stopped_ = true;
    return std::nullopt;
  }
  if (results->exec() != QDialog::Accepted || programEnding()) return std::nullopt;
  return mail_.Text_choos_no;
}

void RunWindow::message(const std::string& text) {
  reports_.commit();
  platform::Dialogs::instance().message(toQString(text));
}

void RunWindow::pause() {
  reports_.commit();
  platform::Dialogs::instance().message(toQString(solver::entries::messages::kPause));
}

void RunWindow::beep() { QApplication::beep(); }

void RunWindow::showClosingScreen() {
  hide();
  platform::Form3::showNew();
}

}  // namespace tarnafal::case_run
