#include "case_run/solving_window.hpp"

#include <QDialog>

#include "entry/common/case_as_shown.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/single/archive.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/successive/successive_archive.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::case_run {

Form13::Form13(data::Database& db, const std::filesystem::path& programDir, ResultsWindowFactory results,
               QWidget* parent)
    : RunWindow(db, programDir, parent), makeResults_(std::move(results)) {
  setObjectName("Form13");
  setWindowTitle(QStringLiteral("تنفيذ برنامج طرنفال"));
}

Form13::~Form13() = default;

std::unique_ptr<QDialog> Form13::makeEntryWindow(const std::string& caption, const std::optional<std::string>& amount) {
  auto entryWindow = std::make_unique<entry::Form12>(database(), mailboxes(), this, programDir());
  if (!caption.empty()) entryWindow->setWindowTitle(toQString(caption));
  if (amount) entryWindow->setAmountText(toQString(*amount));
  return entryWindow;
}

bool Form13::mayStartNewCase() {
  const Mailboxes& mail = mailboxes();
  if (mail.Text_RLAS != mailbox::kSourceNew) return true;
  bool unsaved = false;
  std::optional<long long> stored;
  try {
    const bool successive = mail.Text_TYPS == mailbox::kKindSuccessive;
    unsaved =
        successive ? entry::successive::successiveCaseInHandUnsaved(database()) : entry::caseInHandUnsaved(database());
    if (unsaved) {
      stored = successive ? entry::successive::storedNumberOfSuccessiveCaseInHand(database())
                          : entry::storedNumberOfCaseInHand(database());
    }
  } catch (const data::DatabaseError& e) {
    // Whether the case is stored cannot be read: it stays.
    message(e.userMessage());
    return false;
  }
  // A stored case keeps its stored form: the question names the change that goes, not the case.
  return !unsaved || entry::userAgrees(entry::newCaseQuestion(stored ? QString::number(*stored) : QString()));
}

std::unique_ptr<QDialog> Form13::makeResultsWindow() {
  // Without a results window in the build the run stops at its first result.
  if (!makeResults_) return nullptr;
  return makeResults_(*this);
}

}  // namespace tarnafal::case_run
