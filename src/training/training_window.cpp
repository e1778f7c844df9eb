#include "training/training_window.hpp"

#include "entry/common/case_steps.hpp"
#include "platform/dialogs.hpp"
#include "platform/qt_text.hpp"
#include "training/problem_window.hpp"
#include "training/training_texts.hpp"

namespace tarnafal::training {

Form2::Form2(data::Database& db, const std::filesystem::path& programDir, CheckingWindowFactory checking,
             RandomSource& random, QWidget* parent)
    : RunWindow(db, programDir, parent), makeChecking_(std::move(checking)), random_(random) {
  setObjectName("Form2");
  setWindowTitle(toQString(texts::kForm2Caption));
}

Form2::~Form2() = default;

std::unique_ptr<QDialog> Form2::makeEntryWindow(const std::string&, const std::optional<std::string>&) {
  // The test-problem window keeps its own caption and opens as its load leaves it.
  return std::make_unique<Form5>(database(), mailboxes(), this, programDir(), random_);
}

std::unique_ptr<QDialog> Form2::makeResultsWindow() {
  if (!makeChecking_) return nullptr;
  return makeChecking_(*this);
}

case_run::CaseRunOptions Form2::runOptions() const {
  // The training run leaves out, without replacing them, the report database's emptying on a model
  // case, the captions of the steps and the estate step's last amount.
  return {.emptiesReportNameOnRecall = false, .captionsSteps = false, .prefillsEstate = false};
}

}  // namespace tarnafal::training
