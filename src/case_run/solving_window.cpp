#include "case_run/solving_window.hpp"

#include <QDialog>

#include "entry/single/entry_window.hpp"

namespace tarnafal::run {

Form13::Form13(data::Database& db, const std::filesystem::path& programDir, ResultsWindowFactory results,
               QWidget* parent)
    : RunWindow(db, programDir, parent), makeResults_(std::move(results)) {
  setObjectName("Form13");
  setWindowTitle(QStringLiteral("تنفيذ برنامج طرنفال"));
}

Form13::~Form13() = default;

std::unique_ptr<QDialog> Form13::makeEntryWindow(const std::string& caption, const std::optional<std::string>& amount) {
  auto entryWindow = std::make_unique<entry::Form12>(database(), mailboxes(), this, programDir());
  if (!caption.empty()) entryWindow->setWindowTitle(QString::fromStdString(caption));
  if (amount) entryWindow->setAmountText(QString::fromStdString(*amount));
  return entryWindow;
}

std::unique_ptr<QDialog> Form13::makeResultsWindow() {
  // Without a results window in the build the run stops at its first result.
  if (!makeResults_) return nullptr;
  return makeResults_(*this);
}

}  // namespace tarnafal::run
