#include "entry/common/case_as_shown.hpp"

#include <QAbstractItemView>

#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/pending_refusal.hpp"
#include "entry/common/popup_list.hpp"
#include "platform/dialogs.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

bool noCellRefused(QAbstractItemView* grid, PendingRefusal& refusal) {
  auto* cells = qobject_cast<CellButtonDelegate*>(grid->itemDelegate());
  if (cells != nullptr && !cells->finishOpenEditor()) return false;
  return !refusal.tellNow();
}

bool caseIsAsShown(QAbstractItemView* grid, PendingRefusal& refusal, std::initializer_list<PopUpList*> lists) {
  return noCellRefused(grid, refusal) && noTextLeftTypedIn(lists);
}

namespace {
// "The case on the screen is stored case `number` and holds changes not stored yet", then `after`:
// what of it goes, and the question.
QString changedStoredCaseQuestion(const QString& number, const char* after) {
  return toQString(texts::kRecallStoredCopyBefore) + platform::shownLeftToRight(number) + toQString(after);
}
}  // namespace

bool userLetsCaseGo(CaseGoesFor goesFor, bool caseUnsaved, const QString& typedLine, const QString& storedNumber,
                    const QString& inHandStored) {
  const bool typed = !typedLine.isEmpty();
  if (!caseUnsaved && !typed) return true;
  const bool forNew = goesFor == CaseGoesFor::NewCase;
  // The stored case in hand chosen again comes back as it was stored, as its stored copy does.
  const bool itsOwnCopy =
      goesFor == CaseGoesFor::ItsStoredCopy ||
      (goesFor == CaseGoesFor::StoredCase && !inHandStored.isEmpty() && storedNumber == inHandStored);
  // The text is named first; when the question goes on about the case itself, it says too that
  // "نعم" drops the text.
  QString question;
  if (typed) question = typedLine + u'\n';
  if (typed && caseUnsaved) question += toQString(texts::kTextGoesOnYes) + u'\n';
  if (caseUnsaved && itsOwnCopy) {
    question += changedStoredCaseQuestion(storedNumber, texts::kRecallStoredCopyAfter);
  } else if (caseUnsaved && goesFor == CaseGoesFor::StoredCase && !inHandStored.isEmpty()) {
    question += changedStoredCaseQuestion(inHandStored, texts::kReplaceChangedStoredCaseAfter);
  } else if (caseUnsaved && forNew) {
    question += newCaseQuestion(inHandStored);
  } else if (caseUnsaved) {
    question += toQString(texts::kReplaceUnsavedCase);
  } else {
    question += toQString(forNew ? texts::kDropTextForNewCase : texts::kDropTextForStoredCase);
  }
  return userAgrees(question);
}

bool userAgreesToDelete(const char* question, const QString& typedLine) {
  QString asked = toQString(question);
  if (!typedLine.isEmpty()) asked = typedLine + u'\n' + toQString(texts::kTextGoesOnYes) + u'\n' + asked;
  return platform::Dialogs::instance().message(asked, platform::BoxIcon::None, platform::BoxButtons::YesNo, QString(),
                                               platform::BoxDefault::Declining) == platform::BoxAnswer::Yes;
}

QString discardQuestion(const QString& inHandStored, const char* unstored, const char* changedAfter) {
  if (inHandStored.isEmpty()) return toQString(unstored);
  return changedStoredCaseQuestion(inHandStored, changedAfter);
}

QString newCaseQuestion(const QString& inHandStored) {
  return discardQuestion(inHandStored, texts::kDiscardUnsavedForNewCase, texts::kNewCaseFromChangedStoredCaseAfter);
}

}  // namespace tarnafal::entry
