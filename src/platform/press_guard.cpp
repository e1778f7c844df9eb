#include "platform/press_guard.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace tarnafal::platform {

namespace {

// Kept on each guarded window, so nothing outlives the window.
constexpr const char* kGuarded = "tarnafal_pressGuard";
constexpr const char* kShownAt = "tarnafal_pressGuardShownAt";
// A button was down when the window showed, or a press was ignored: its release (and any drag
// before it) is ignored too, so that no button sees half a click.
constexpr const char* kIgnoring = "tarnafal_pressGuardIgnoring";

qint64 steadyNow() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock.elapsed();
}

PressGuard::Clock& clockInUse() {
  static PressGuard::Clock clock = steadyNow;
  return clock;
}

qint64 now() { return clockInUse()(); }

// The guarded window an event goes to. The window system's mouse events reach the window first
// (its QWindow), before any control sees them and before a press moves the focus to the control
// under the pointer; events sent to a control directly reach only the control.
QWidget* guardedWindowOf(QObject* watched) {
  QWidget* window = nullptr;
  if (auto* widget = qobject_cast<QWidget*>(watched)) {
    window = widget->window();
  } else if (auto* handle = qobject_cast<QWindow*>(watched)) {
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
      if (topLevel->windowHandle() == handle) {
        window = topLevel;
        break;
      }
    }
  }
  return window && window->property(kGuarded).toBool() ? window : nullptr;
}

// One filter for the whole application: the events of a window's child controls never pass
// through the window itself, but they all pass through the application.
class Filter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget->property(kGuarded).toBool()) {
          widget->setProperty(kShownAt, now());
          widget->setProperty(kIgnoring, QGuiApplication::mouseButtons() != Qt::NoButton);
        }
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        QWidget* window = guardedWindowOf(watched);
        if (!window) return false;
        // A press always begins a click of its own: it is ignored only while the window settles.
        const bool settling = now() - window->property(kShownAt).toLongLong() < PressGuard::quietMilliseconds();
        window->setProperty(kIgnoring, settling);
        if (!settling) return false;
        event->accept();
        return true;
      }
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease: {
        QWidget* window = guardedWindowOf(watched);
        if (!window || !window->property(kIgnoring).toBool()) return false;
        const Qt::MouseButtons stillDown = static_cast<QMouseEvent*>(event)->buttons();
        if (event->type() == QEvent::MouseMove && stillDown == Qt::NoButton) return false;
        if (event->type() == QEvent::MouseButtonRelease && stillDown == Qt::NoButton) {
          window->setProperty(kIgnoring, false);
        }
        event->accept();
        return true;
      }
      default:
        return false;
    }
  }
};

void installFilterOnce() {
  static QPointer<QObject> installed;
  if (installed || !qApp) return;
  installed = new Filter(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace

void PressGuard::guard(QWidget* window) {
  if (!window) return;
  installFilterOnce();
  window->setProperty(kGuarded, true);
  // A window guarded while it is already on screen counts from now.
  if (window->isVisible()) window->setProperty(kShownAt, now());
}

PressGuard::Clock PressGuard::setClock(Clock clock) {
  Clock before = clockInUse();
  clockInUse() = clock ? std::move(clock) : Clock(steadyNow);
  return before;
}

int PressGuard::quietMilliseconds() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

}  // namespace tarnafal::platform
