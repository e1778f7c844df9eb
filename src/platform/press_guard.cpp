#include "platform/press_guard.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <set>

namespace tarnafal::platform {

namespace {

// Kept on each guarded window, so nothing outlives the window.
constexpr const char* kGuarded = "tarnafal_pressGuard";
constexpr const char* kShownAt = "tarnafal_pressGuardShownAt";
// A button was down when the window showed, or a press was ignored: its release (and any drag
// before it) is ignored too, so that no button sees half a click.
constexpr const char* kIgnoring = "tarnafal_pressGuardIgnoring";

// The keys that were down when a window showed and that it still ignores: a map from the key's id
// to the time of the release it saw last (0: none yet).
constexpr const char* kHeldKeys = "tarnafal_pressGuardHeldKeys";
// The window ignores the keys pressed while it settles as well (ignoreKeysTypedAhead).
constexpr const char* kKeysTypedAhead = "tarnafal_pressGuardKeysTypedAhead";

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

// A key of the keyboard: its scan code where the platform gives one, so that a layout switched
// while it is down does not make it another key; else the key it types.
qint64 keyIdOf(const QKeyEvent* key) {
  constexpr int kScanCodeSide = 32;
  if (key->nativeScanCode() != 0) return (qint64{1} << kScanCodeSide) | key->nativeScanCode();
  return key->key();
}

QString keyName(qint64 id) { return QString::number(id); }

QVariantMap heldKeysOf(const QWidget* window) { return window->property(kHeldKeys).toMap(); }

// Whether the window showed so short a moment ago that what comes now was meant for what stood there.
bool settling(const QWidget* window) {
  return now() - window->property(kShownAt).toLongLong() < PressGuard::quietMilliseconds();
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
          QVariantMap held;
          for (const qint64 key : keysDown_) held.insert(keyName(key), qulonglong{0});
          widget->setProperty(kHeldKeys, held);
        }
        return false;
      }
      case QEvent::WindowActivate: {
        // A window the keyboard comes back to (a box over it went) holds the keys that are down as
        // it comes: pressed in the other window, they were the other window's (the Enter that
        // answered the box), and their release here, or their repeat, is nobody's. A release that
        // read the window's data would bring the box it answered again.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget->property(kGuarded).toBool() && !keysDown_.empty()) {
          QVariantMap held = heldKeysOf(widget);
          for (const qint64 key : keysDown_) {
            if (!held.contains(keyName(key))) held.insert(keyName(key), qulonglong{0});
          }
          widget->setProperty(kHeldKeys, held);
        }
        return false;
      }
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return filterKey(watched, static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        QWidget* window = guardedWindowOf(watched);
        if (!window) return false;
        // A press always begins a click of its own: it is ignored only while the window settles.
        const bool ignored = settling(window);
        window->setProperty(kIgnoring, ignored);
        if (!ignored) return false;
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

 private:
  // Every key of the application is followed, whichever window it goes to: the window that shows
  // next learns from it which keys are down. The same event may pass here more than once (on its
  // way from the window to the control); following it is the same each time.
  bool filterKey(QObject* watched, QKeyEvent* key) {
    const qint64 id = keyIdOf(key);
    if (!key->isAutoRepeat() && key->type() == QEvent::KeyPress) keysDown_.insert(id);
    if (!key->isAutoRepeat() && key->type() == QEvent::KeyRelease) keysDown_.erase(id);

    QWidget* window = guardedWindowOf(watched);
    if (!window) return false;
    QVariantMap held = heldKeysOf(window);
    const auto found = held.find(keyName(id));
    if (found == held.end()) {
      if (key->type() == QEvent::KeyRelease || !window->property(kKeysTypedAhead).toBool() || !settling(window)) {
        return false;
      }
      // Typed ahead: ignored, and so are its repeats and its release, as a key that was down when
      // the window showed. The press is followed from its event itself, not from the check for a
      // shortcut that comes before it.
      if (key->type() == QEvent::KeyPress) {
        held.insert(keyName(id), qulonglong{0});
        window->setProperty(kHeldKeys, held);
      }
      key->accept();
      return true;
    }
    // A key held down repeats. The window system may send each repeat as a release and a press of
    // the same moment, which the platform does not always mark as a repeat: a press at the very
    // moment of the release before it is a repeat all the same. (A moment of 0 is no moment: the
    // event did not come from the window system.)
    const qulonglong lastRelease = found.value().toULongLong();
    const bool repeat = key->isAutoRepeat() || (lastRelease != 0 && key->timestamp() == lastRelease);
    if (key->type() == QEvent::KeyRelease) {
      if (!key->isAutoRepeat()) {
        found.value() = qulonglong{key->timestamp()};
        window->setProperty(kHeldKeys, held);
      }
    } else if (!repeat) {
      // Pressed anew: the user's own key, from now on as any other.
      if (key->type() == QEvent::KeyPress) {
        held.erase(found);
        window->setProperty(kHeldKeys, held);
      }
      return false;
    }
    // Accepted: a shortcut does not take the key either.
    key->accept();
    return true;
  }

  std::set<qint64> keysDown_;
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

void PressGuard::ignoreKeysTypedAhead(QWidget* window) {
  if (!window) return;
  guard(window);
  window->setProperty(kKeysTypedAhead, true);
}

PressGuard::Clock PressGuard::setClock(Clock clock) {
  Clock before = clockInUse();
  clockInUse() = clock ? std::move(clock) : Clock(steadyNow);
  return before;
}

int PressGuard::quietMilliseconds() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

}  // namespace tarnafal::platform
