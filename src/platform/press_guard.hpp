#pragma once
// A window that has just appeared ignores the mouse for a moment. Windows of this program open
// where the previous one stood, under the pointer, so without this the second click of a double
// click (or a button still held down) would press whatever button of the new window lies there:
// the delete button of the entry window, or the end button. Presses that began before the window
// was shown are ignored until the button is let go, and so is every press that comes within the
// double-click interval after the show.
// The keyboard likewise: a key that was down when the window showed (the Enter that pressed the
// button which opened it) is ignored there, its repeats and its release, until it is let go; the
// next press of that key is the user's own. So is a key that was down when the window became the
// active one again (the Enter or Esc that answered a box over it, let go once the box had gone).
#include <QtGlobal>
#include <functional>

class QWidget;

namespace tarnafal::platform {

class PressGuard {
 public:
  // Guards `window` (a top-level window) for the rest of its life, at every show.
  static void guard(QWidget* window);
  // A guarded window that comes of itself while the user types (a notice) also ignores every key
  // pressed in the moment after it shows, with its repeats and its release: the user typed it for
  // the control that stood there before. The next press of that key is the user's own.
  static void ignoreKeysTypedAhead(QWidget* window);
  // How long a shown window ignores presses (ms): the platform's double-click interval.
  static int quietMilliseconds();

  // The clock the guard measures the moment after a show with: milliseconds on a steady count.
  // The program runs on the machine's steady clock; a test installs a clock it moves itself, so
  // that what it checks does not depend on how fast the machine runs. Returns the clock in use
  // before; an empty clock puts the steady clock back.
  using Clock = std::function<qint64()>;
  static Clock setClock(Clock clock);
};

}  // namespace tarnafal::platform
