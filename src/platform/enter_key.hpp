#pragma once
// Enter, as every window takes it: Return on the main block of keys and Enter on the keypad are the
// same key to the user.
#include <QKeyEvent>

namespace tarnafal::platform {

inline bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
inline bool isEnter(const QKeyEvent* event) { return isEnter(event->key()); }

}  // namespace tarnafal::platform
