#pragma once
// The user's keyboard in window tests: every key goes to the widget that has the keyboard at that
// moment (the open drop-down list or menu, else the focus widget), as the platform delivers it.
#include <gtest/gtest.h>

#include <QApplication>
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

// Arabic letters and digits as the Arabic keyboard sends them: the key is the letter itself.
inline void type(const QString& text) {
  for (QChar ch : text) {
    QWidget* target = keyboardTarget();
    ASSERT_NE(target, nullptr) << "no widget has the keyboard";
    QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                        Qt::NoModifier);
  }
}

}  // namespace tarnafal::test_support
