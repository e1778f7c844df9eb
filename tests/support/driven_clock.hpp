#pragma once
// The clock of the windows' press guard, moved by the test alone. A window that has just shown
// ignores the mouse for a moment; measured on the machine's clock, a busy machine would make that
// moment end before the test's first click (a click meant to be ignored acts) or a test would sleep
// through it. On this clock a window settles exactly when the test says so, and no time is spent.
#include <QtGlobal>

#include "platform/press_guard.hpp"

namespace tarnafal::test_support {

class DrivenClock {
 public:
  // The guard reads this clock for the life of the object; the clock in use before comes back after.
  DrivenClock() : before_(platform::PressGuard::setClock([this] { return now_; })) {}
  ~DrivenClock() { platform::PressGuard::setClock(before_); }
  DrivenClock(const DrivenClock&) = delete;
  DrivenClock& operator=(const DrivenClock&) = delete;

  void advance(qint64 ms) { now_ += ms; }
  // Past the moment in which every window shown so far ignores the mouse; a window shown from now
  // on ignores it until the next settle.
  void settle() { advance(platform::PressGuard::quietMilliseconds()); }

 private:
  // Far from 0: a guarded window that never showed counts as shown at 0, long settled.
  qint64 now_ = 1000000;
  platform::PressGuard::Clock before_;
};

}  // namespace tarnafal::test_support
