#pragma once
// A window that has just appeared ignores the mouse for a moment. Windows of this program open
// where the previous one stood, under the pointer, so without this the second click of a double
// click (or a button still held down) would press whatever button of the new window lies there:
// the delete button of the entry window, or the end button. Presses that began before the window
// was shown are ignored until the button is let go, and so is every press that comes within the
// double-click interval after the show.
class QWidget;

namespace tarnafal::platform {

class PressGuard {
 public:
  // Guards `window` (a top-level window) for the rest of its life, at every show.
  static void guard(QWidget* window);
  // How long a shown window ignores presses (ms): the platform's double-click interval.
  static int quietMilliseconds();
};

}  // namespace tarnafal::platform
