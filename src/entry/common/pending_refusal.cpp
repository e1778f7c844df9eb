#include "entry/common/pending_refusal.hpp"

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
  QTimer::singleShot(0, this, [this] { tellWhenFree(); });
}

void PendingRefusal::tellWhenFree() {
  if (text_.isEmpty()) return;
  if (QGuiApplication::mouseButtons() == Qt::NoButton) {
    tellQueued();
    return;
  }
  // The press is still going on: its release may click a button that acts on the case, and that
  // action tells the refusal itself.
  if (!waitingForRelease_) {
    waitingForRelease_ = true;
    QCoreApplication::instance()->installEventFilter(this);
  }
}

bool PendingRefusal::eventFilter(QObject* watched, QEvent* event) {
  if (waitingForRelease_ && event->type() == QEvent::MouseButtonRelease) {
    waitingForRelease_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    // After the release has been handled whole, the click it makes included.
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
