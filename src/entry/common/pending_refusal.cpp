#include "entry/common/pending_refusal.hpp"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <utility>

#include "entry/common/entry_widgets.hpp"
#include "platform/program_end.hpp"

namespace tarnafal::entry {

void PendingRefusal::tellLater(const QString& text, std::function<void()> reopen, std::function<void()> backToCell) {
  if (text_ == text) return;
  text_ = text;
  reopen_ = std::move(reopen);
  backToCell_ = std::move(backToCell);
  // A press that took the focus is still going on: its release may come before any event waiting.
  if (QGuiApplication::mouseButtons() != Qt::NoButton) {
    waitForRelease();
    return;
  }
  QTimer::singleShot(0, this, [this] { tellWhenFree(); });
}

void PendingRefusal::waitForRelease() {
  if (waitingForRelease_) return;
  waitingForRelease_ = true;
  QCoreApplication::instance()->installEventFilter(this);
}

void PendingRefusal::tellWhenFree() {
  if (text_.isEmpty()) return;
  if (QGuiApplication::mouseButtons() == Qt::NoButton) {
    tellQueued();
    return;
  }
  // The press is still going on: the refusal is told as it ends.
  waitForRelease();
}

bool PendingRefusal::eventFilter(QObject* watched, QEvent* event) {
  // The release comes to the window system's window first, then to the widget under the press.
  if (waitingForRelease_ && event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
    waitingForRelease_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    // The press that took the focus was on a button: its click does not act, whatever the button
    // does (a question of its own would come under the refusal, a run would go on over it). The
    // refusal is told in its place, and the user presses again over what the screen now shows.
    if (auto* button = qobject_cast<QAbstractButton*>(watched); button != nullptr && !text_.isEmpty()) {
      button->setDown(false);
      tellNow();
      return true;
    }
    // Elsewhere, once the release has been handled whole.
    QTimer::singleShot(0, this, [this] { tellWhenFree(); });
  }
  return QObject::eventFilter(watched, event);
}

void PendingRefusal::tellQueued() {
  const QString text = std::exchange(text_, QString());
  const std::function<void()> reopen = std::exchange(reopen_, nullptr);
  backToCell_ = nullptr;
  if (text.isEmpty() || platform::ProgramEnd::isEnding()) return;
  refuse(text);
  if (reopen) reopen();
}

bool PendingRefusal::tellNow() {
  if (text_.isEmpty()) return false;
  const QString text = std::exchange(text_, QString());
  const std::function<void()> backToCell = std::exchange(backToCell_, nullptr);
  reopen_ = nullptr;
  refuse(text);
  if (backToCell) backToCell();
  return true;
}

}  // namespace tarnafal::entry
