// A window that has just appeared ignores the mouse: the second click of a double click that opened
// it, and a press begun before it showed, never press one of its buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "platform/press_guard.hpp"
#include "platform/window_protocol.hpp"

using namespace tarnafal::platform;

namespace {

// The moment a newly shown window ignores the mouse, and a little more.
void waitUntilSettled() { QTest::qWait(PressGuard::quietMilliseconds() + 100); }

// A control that acts on the release of the mouse, as the main window's menu entries do.
class ReleaseCounter : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;
  int releases = 0;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    ++presses;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    ++releases;
    event->accept();
  }
};

// A fixed window with one button at the same place as every other such window.
struct WindowWithButton {
  FixedWindow window;
  QPushButton* button = new QPushButton(QStringLiteral("انهاء البرنامج"), &window);
  int clicks = 0;

  WindowWithButton() {
    button->setGeometry(300, 200, 160, 50);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
  }
  QPoint spot() const { return button->geometry().center(); }
};

}  // namespace

TEST(PressGuard, AFixedWindowIgnoresAClickRightAfterItShowsButNotOnceItSettled) {
  WindowWithButton w;
  w.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, w.spot());
  EXPECT_EQ(w.clicks, 0);
  waitUntilSettled();
  QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, w.spot());
  EXPECT_EQ(w.clicks, 1);
  // Shown again (a restore after a minimise, a window shown for the next step): deaf again.
  w.window.hide();
  w.window.show();
  QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, w.spot());
  EXPECT_EQ(w.clicks, 1);
}

TEST(PressGuard, TheSecondClickOfADoubleClickDoesNotPressTheButtonOfTheWindowItOpened) {
  WindowWithButton first;
  WindowWithButton next;
  // The first click opens the next window, which stands where the first one stood.
  QObject::connect(first.button, &QPushButton::clicked, [&] { next.window.show(); });
  first.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first.window));
  waitUntilSettled();

  QTest::mouseClick(first.window.windowHandle(), Qt::LeftButton, {}, first.spot());
  ASSERT_EQ(first.clicks, 1);
  ASSERT_TRUE(next.window.isVisible());
  // The second click of the double click, now over the next window's button.
  QTest::mousePress(next.window.windowHandle(), Qt::LeftButton, {}, next.spot());
  QTest::mouseRelease(next.window.windowHandle(), Qt::LeftButton, {}, next.spot());
  EXPECT_EQ(next.clicks, 0);
  EXPECT_TRUE(next.window.isVisible());
}

TEST(PressGuard, APressBegunBeforeTheWindowShowedIsIgnoredUntilItsRelease) {
  auto before = std::make_unique<FixedWindow>();
  before->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(before.get()));
  waitUntilSettled();

  FixedWindow window;
  auto* control = new ReleaseCounter(&window);
  control->setGeometry(300, 200, 200, 100);
  const QPoint spot = control->geometry().center();
  // The button goes down on a window that then goes away, and stays down while the next one shows.
  QTest::mousePress(before->windowHandle(), Qt::LeftButton, {}, spot);
  before.reset();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  waitUntilSettled();
  QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, spot);
  EXPECT_EQ(control->releases, 0);
  // The next click is the user's own.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, spot);
  EXPECT_EQ(control->presses, 1);
  EXPECT_EQ(control->releases, 1);
}

TEST(PressGuard, TheReturnWindowIgnoresAClickRightAfterItShows) {
  ReturnWindow back(ReturnKind::Form17, nullptr, nullptr, nullptr);
  back.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&back));
  QTest::mouseClick(back.button(), Qt::LeftButton);
  EXPECT_TRUE(back.isVisible());
  waitUntilSettled();
  QTest::mouseClick(back.button(), Qt::LeftButton);
  EXPECT_FALSE(back.isVisible());
}
