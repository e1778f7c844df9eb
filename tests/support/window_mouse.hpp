#pragma once
// The user's mouse in window tests as the window system delivers it: to the window first, which
// hands each press and release on to the widget under the pointer (the way a real click reaches a
// button, and the way an application-wide event filter sees it).
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tarnafal::test_support {

inline void clickThroughTheWindow(QWidget& window, QWidget* target) {
  ASSERT_NE(window.windowHandle(), nullptr);
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, target->mapTo(&window, target->rect().center()));
}

}  // namespace tarnafal::test_support
