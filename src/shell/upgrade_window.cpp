/*
 * Shows the upgrade window only once the upgrade reports progress, and keeps the window painted
 * while the work holds the main thread. bringUpToDateShowingUpgrade makes the window lazily inside
 * the progress callback, then updates it and processes pending events; the window goes when its
 * unique_ptr leaves scope.
 */
#include "shell/upgrade_window.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <memory>

#include "data/program_files.hpp"
#include "platform/qt_text.hpp"
#include "shell/shell_texts.hpp"

namespace tarnafal::shell {

UpgradeWindow::UpgradeWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(toQString(kForm1Caption));
  // With CustomizeWindowHint and only WindowTitleHint, the title bar shows no close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(toQString(kUpgradeText).arg(toQString(data::kCaseDatabaseFile)), this);
  text_->setWordWrap(true);
  bar_ = new QProgressBar(this);
  // A range of 0 to 1 at 0 shows an empty bar until the first setProgress gives the real step
  // count.
  bar_->setRange(0, 1);
  bar_->setValue(0);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  setMinimumWidth(420);
}

void UpgradeWindow::setProgress(int done, int steps) {
  bar_->setRange(0, steps);
  bar_->setValue(done);
  bar_->repaint();
}

void UpgradeWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

data::Database openCaseDatabaseShowingUpgrade(const std::filesystem::path& dir) {
  data::Database db = data::openCaseDatabaseFile(dir);
  bringUpToDateShowingUpgrade(db, dir);
  return db;
}

void bringUpToDateShowingUpgrade(data::Database& db, const std::filesystem::path& dir) {
  // Made at the first word of an upgrade: a database that is up to date shows no window.
  std::unique_ptr<UpgradeWindow> window;
  data::bringCaseDatabaseUpToDate(db, dir, [&window](int done, int steps) {
    if (!window) {
      window = std::make_unique<UpgradeWindow>();
      window->show();
    }
    window->setProgress(done, steps);
    // Without this, the window would not show or move while the upgrade keeps the thread busy.
    QCoreApplication::processEvents();
  });
}

}  // namespace tarnafal::shell
