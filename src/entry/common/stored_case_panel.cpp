#include "entry/common/stored_case_panel.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <optional>
#include <string>

#include "core/scoped_value.hpp"
#include "core/text.hpp"
#include "entry/common/archive_controls.hpp"
#include "entry/common/damaged_records.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/pending_refusal.hpp"
#include "entry/common/stored_case_list_model.hpp"
#include "entry/common/stored_case_list_view.hpp"
#include "platform/dialogs.hpp"
#include "platform/enter_key.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

namespace {
using platform::isEnter;
}  // namespace

StoredCasePanel::StoredCasePanel(data::Database& db, const StoredListSource& source, const StoredCaseBoxes& boxes,
                                 QWidget* listParent, QObject* parent)
    : QObject(parent), db_(db), source_(source), boxes_(boxes) {
  model_ = new StoredCaseListModel(toQString(texts::kDeceasedLabel), toQString(texts::kCaseNumberLabel), this);
  list_ = makeStoredCaseList(listParent, model_);
  connect(list_, &StoredCaseListView::chosen, this, [this](int row, int key) {
    try {
      // The line the user did not take is not left highlighted as if its case were in hand.
      if (recall && !recall(model_->numberAt(row))) showCaseInHandLine();
    } catch (const data::DatabaseError& e) {
      // The recall was undone as the fault left it, and the case in hand stays: the fault is told
      // once, and the user stays on the list, for Enter to recall the case once the database works.
      list_->setCurrentIndex(model_->index(row, 0));
      refuseIn(list_, toQString(e.userMessage()));
      return;
    }
    if (isEnter(key) && caseLines != nullptr) caseLines->setFocus();
  });
  connect(list_, &StoredCaseListView::homeReleased, this, [this] { boxes_.nameSearch->setFocus(); });
  connect(list_, &StoredCaseListView::tookFocus, this, [this] {
    if (panelFocused) panelFocused();
  });
  connect(list_, &StoredCaseListView::focusLeft, this, [this] {
    // The lines walked and not chosen are no case in hand.
    showCaseInHandLine();
    leftPanelWithoutChoice();
  });
  connect(boxes_.number, &QLineEdit::textChanged, this, [this] { refusalTold_ = false; });
  connect(boxes_.number, &QLineEdit::textEdited, this, [this] { typedSinceFocus_ = true; });
  leftRefused_ = new PendingRefusal(this);
  boxes_.number->installEventFilter(this);
  boxes_.nameSearch->installEventFilter(this);
}

void StoredCasePanel::detach() {
  disconnect(list_, nullptr, this, nullptr);
  boxes_.number->removeEventFilter(this);
  boxes_.nameSearch->removeEventFilter(this);
  recall = nullptr;
}

void StoredCasePanel::fillList(ListFilter filter, const QString& text) {
  StoredCaseListing list = storedCaseLines(db_, source_, filter, toUtf8(text));
  model_->setLines(std::move(list.lines));
  tellDamagedRecords(list.damaged);
}

void StoredCasePanel::showCaseInHandLine() {
  const QString inHand = boxes_.caseInHand->text();
  const int row = inHand.isEmpty() ? -1 : model_->rowOf(typedWholeNumber(toUtf8(inHand)));
  if (row < 0) {
    list_->selectionModel()->clear();
  } else {
    list_->setCurrentIndex(model_->index(row, 0));
  }
}

bool StoredCasePanel::namesCaseInHand(const QString& shown, bool chosen) const {
  // The case in hand's own number typed and entered is a choice, as a click on its line is: the
  // window recalls its stored copy, asking first when the case in hand is not stored as it stands.
  if (chosen) return false;
  const QString inHand = boxes_.caseInHand->text();
  if (shown == inHand) return true;
  const std::optional<long long> number = typedCaseNumber(toUtf8(shown));
  return number && !inHand.isEmpty() && number == typedCaseNumber(toUtf8(inHand));
}

bool StoredCasePanel::holdsFocus() const {
  QWidget* focus = QApplication::focusWidget();
  return focus == boxes_.number || focus == boxes_.nameSearch || focus == list_;
}

void StoredCasePanel::leftPanelWithoutChoice() {
  if (holdsFocus()) return;
  const QString shown = boxes_.number->text().trimmed();
  if (shown.isEmpty() || namesCaseInHand(shown, false)) return;
  // The first digits of a number led on to the list (Down) or to the name box (Left), and the
  // focus went on without a case chosen: the box shows the case the window holds again.
  boxes_.number->setText(boxes_.caseInHand->text());
  fillList(ListFilter::Whole);
  showCaseInHandLine();
}

bool StoredCasePanel::namesStoredCase(const QString& shown) {
  return !storedCaseLines(db_, source_, ListFilter::ExactNumber, toUtf8(shown)).lines.empty();
}

QString StoredCasePanel::refusalOf(const QString& shown) {
  return toQString(texts::kNoStoredCaseNumbered).arg(platform::shownLeftToRight(shown));
}

void StoredCasePanel::refuseNumber(const QString& shown) {
  refusalTold_ = true;
  refuse(refusalOf(shown));
  selectAllFromStart(boxes_.number);
}

void StoredCasePanel::recallFromNumberBox(NumberLeft how) {
  const QString shown = boxes_.number->text().trimmed();
  if (shown.isEmpty()) {
    // An emptied box chooses nothing: it shows the case in hand's number again.
    boxes_.number->setText(boxes_.caseInHand->text());
    return;
  }
  // Enter on the number the box was given back (after a refusal, or by the window) merely passes
  // through: only a number typed since the box took the focus is chosen.
  if (namesCaseInHand(shown, how == NumberLeft::ByEnter && typedSinceFocus_) || !recall) return;
  if (!namesStoredCase(shown)) {
    // The first digits of a number lead on to the list they narrow (Down) or to the name box
    // (Left): nothing to refuse there.
    if (how == NumberLeft::ForItsList) return;
    // The box left shows the case in hand's number again, and the whole list, which a button
    // pressed on the way acts on; the refusal follows once the press is done (told once: not again
    // after Enter told it).
    if (!refusalTold_) leftRefused_->tellLater(refusalOf(shown));
    boxes_.number->setText(boxes_.caseInHand->text());
    fillList(ListFilter::Whole);
    showCaseInHandLine();
    return;
  }
  recall(*typedCaseNumber(toUtf8(shown)));
}

bool StoredCasePanel::eventFilter(QObject* watched, QEvent* event) {
  // A box being destroyed is no longer a line edit by the time its last events come.
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusIn) {
    // The keyboard given back as a message or a pop-up closes (one that told a refused read as a key
    // was typed here, say) is no coming to the box: the box goes on as the user left it, the cursor
    // where it was and nothing selected, so the next key typed adds to what the box holds.
    if (!focusMovedWithinWindow(event)) return false;
    if (watched == boxes_.number) typedSinceFocus_ = false;
    if (panelFocused) panelFocused();
    QTimer::singleShot(0, box, [box] { selectAllFromStart(box); });
    return false;
  }
  const bool number = watched == boxes_.number;
  if (number && type == QEvent::FocusOut && focusMovedWithinWindow(event)) {
    // Down leads on to the list the digits narrow (its own choice recalls a case), or Left to the
    // name box. Any other way out of the box (Tab, Shift+Tab, a click, a button, an access key)
    // takes the number as it stands, or refuses it, whatever control the focus reaches.
    recallFromNumberBox(leadingOnByArrow_ ? NumberLeft::ForItsList : NumberLeft::Elsewhere);
  }
  if (!number && type == QEvent::FocusOut && focusMovedWithinWindow(event)) leftPanelWithoutChoice();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (number && type == QEvent::KeyPress && isEnter(key)) {
    numberBoxEnter();
    return true;
  }
  if (type != QEvent::KeyRelease || (number && isEnter(key))) return false;
  boxKeyReleased(box, key->key());
  return false;
}

void StoredCasePanel::numberBoxEnter() {
  // Enter chooses the number typed: the list narrows to it and the window goes on. A text that
  // names no stored case is refused, and the box keeps it to be corrected.
  const QString shown = boxes_.number->text().trimmed();
  if (!shown.isEmpty() && !namesCaseInHand(shown, typedSinceFocus_) && !namesStoredCase(shown)) {
    refuseNumber(shown);
    return;
  }
  if (!boxes_.number->text().isEmpty()) fillList(ListFilter::ExactNumber, boxes_.number->text());
  if (numberEntered) numberEntered();
}

void StoredCasePanel::boxKeyReleased(QLineEdit* box, int key) {
  const bool number = box == boxes_.number;
  if (box->text().isEmpty()) {
    fillList(ListFilter::Whole);
  } else {
    fillList(number ? ListFilter::NumberPrefix : ListFilter::NamePrefix, box->text());
  }
  // The number's first digits lead on to the list they narrow, or to the name box: nothing to
  // refuse as the box is left.
  {
    const ScopedValue<bool> leadingOn(leadingOnByArrow_, number);
    if (key == Qt::Key_Down || key == Qt::Key_PageDown) list_->setFocus();
    if (number && key == Qt::Key_Left) boxes_.nameSearch->setFocus();
  }
  if (!number && key == Qt::Key_Right) boxes_.number->setFocus();
}

}  // namespace tarnafal::entry
