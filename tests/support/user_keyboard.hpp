#pragma once
// The user's keyboard in window tests: every key goes to the widget that has the keyboard at that
// moment (the open drop-down list or menu, else the focus widget), as the platform delivers it.
// The keys as the window system sends them, each press and release at a moment of its clock, for
// what depends on a key held down.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace tarnafal::test_support {

inline QWidget* keyboardTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  return QApplication::focusWidget();
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = keyboardTarget();
  ASSERT_NE(target, nullptr) << "no widget has the keyboard";
  QTest::keyClick(target, key, modifiers);
}

// A key that may take the keyboard elsewhere (Tab, Shift+Tab as Backtab with Shift, an access key
// with Alt), as the window system delivers it: the press, its modifiers first, to the widget that has
// the keyboard, and the release to the widget that has it by then (none when the press closed the
// program's windows). `text` is what the key types, for a key beyond the Latin letters.
inline void pressMovingOn(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                          const QString& text = QString()) {
  QWidget* target = keyboardTarget();
  ASSERT_NE(target, nullptr) << "no widget has the keyboard";
  QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
  if (QWidget* now = keyboardTarget()) QTest::sendKeyEvent(QTest::Release, now, key, text, modifiers);
}

// `text` put on the clipboard and pasted with Ctrl+V where the keyboard is.
inline void paste(const QString& text) {
  QApplication::clipboard()->setText(text);
  press(Qt::Key_V, Qt::ControlModifier);
}

// Arabic letters and digits as the Arabic keyboard sends them: the key is the letter itself.
inline void type(const QString& text) {
  for (QChar ch : text) {
    QWidget* target = keyboardTarget();
    ASSERT_NE(target, nullptr) << "no widget has the keyboard";
    QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                        Qt::NoModifier);
  }
}

// A key as the window system delivers it, one event at a time, to the control that has the
// keyboard (or to `to` when no window of the program has it): a press or a release of the key on
// the keyboard (its scan code), at a moment of the window system's clock, perhaps marked as a
// repeat of a key held down.
inline void deliverKey(QEvent::Type type, Qt::Key key, const QString& text, quint32 scanCode, quint64 moment,
                       bool markedRepeat = false, QWidget* to = nullptr) {
  QWidget* target = to ? to : keyboardTarget();
  ASSERT_NE(target, nullptr) << "no widget has the keyboard";
  QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0, text, markedRepeat);
  event.setTimestamp(moment);
  QApplication::sendEvent(target, &event);
}

// The Enter key so delivered (its scan code on an X server's PC keyboard).
inline constexpr quint32 kEnterScanCode = 36;
inline void deliverEnter(QEvent::Type type, quint64 moment, bool markedRepeat = false, QWidget* to = nullptr) {
  deliverKey(type, Qt::Key_Return, QStringLiteral("\r"), kEnterScanCode, moment, markedRepeat, to);
}

}  // namespace tarnafal::test_support
