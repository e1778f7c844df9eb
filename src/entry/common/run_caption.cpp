/*
 * Each timer tick finds the button's caption among the first five captions and writes the next
 * one, and a pointer move or entry restarts the timer.
 */
#include "entry/common/run_caption.hpp"

#include <QEvent>
#include <QPushButton>

#include "platform/qt_text.hpp"

namespace tarnafal::entry {

namespace {
// The captions in the order the ticks show them; the last is the full word again.
constexpr const char* kCaptions[] = {"تنفيذ", "ت", "تن", "تنف", "تنفي", "تنفيذ"};
// Only indexes 0 to 4 are looked up, so i + 1 stays within the array. At i = 4 the full word is
// written and the timer stops, and a full word matched at 0 starts over with "ت".
constexpr int kSteps = 5;
}  // namespace

RunCaptionAnimation::RunCaptionAnimation(QPushButton* button) : QObject(button), button_(button) {
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &RunCaptionAnimation::step);
  button_->setMouseTracking(true);
  button_->installEventFilter(this);
}

void RunCaptionAnimation::step() {
  const QString now = button_->text();
  for (int i = 0; i < kSteps; ++i) {
    if (now == toQString(kCaptions[i])) {
      button_->setText(toQString(kCaptions[i + 1]));
      if (i == kSteps - 1) timer_.stop();
      return;
    }
  }
}

bool RunCaptionAnimation::eventFilter(QObject* watched, QEvent* event) {
  // The event is still passed on, so the button keeps its own hover handling.
  if (watched == button_ && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)) timer_.start();
  return QObject::eventFilter(watched, event);
}

}  // namespace tarnafal::entry
