#pragma once
// Tests drive modal windows with this: the action runs on the next modal window that becomes
// active (after the current one), from inside that window's own event loop.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tarnafal::platform::testing {

struct ModalWatch {
  bool acted = false;
  bool timedOut = false;
  QPointer<QWidget> window;
};

// Waits up to `timeoutMs` for a new active modal window and runs `action` on it. On a timeout the
// watch records it and closes every modal window, so a test fails instead of hanging.
std::shared_ptr<ModalWatch> onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

}  // namespace tarnafal::platform::testing
