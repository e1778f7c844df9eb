// A window that has just appeared ignores the mouse: the second click of a double click that opened
// it, and a press begun before it showed, never press one of its buttons; nor does a key held down
// since before it showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/press_guard.hpp"
#include "platform/window_protocol.hpp"
#include "support/driven_clock.hpp"
#include "support/user_keyboard.hpp"

using namespace tarnafal::platform;
using tarnafal::test_support::deliverEnter;
using tarnafal::test_support::DrivenClock;

namespace {

// The test's clock, in every test of this file: a busy machine cannot make a window settle early or
// late.
class PressGuardTest : public ::testing::Test {
 protected:
  // Past the moment in which a newly shown window ignores the mouse.
  void settle() { clock.settle(); }
  DrivenClock clock;
};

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

TEST_F(PressGuardTest, AFixedWindowIgnoresAClickRightAfterItShowsButNotOnceItSettled) {
  WindowWithButton w;
  w.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, w.spot());
  EXPECT_EQ(w.clicks, 0);
  // Up to the last millisecond of the interval the window is still settling.
  clock.advance(PressGuard::quietMilliseconds() - 1);
  QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, w.spot());
  EXPECT_EQ(w.clicks, 0);
  clock.advance(1);
  QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, w.spot());
  EXPECT_EQ(w.clicks, 1);
  // Shown again (a restore after a minimise, a window shown for the next step): deaf again, for
  // the same interval counted from the new show.
  w.window.hide();
  w.window.show();
  QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, w.spot());
  EXPECT_EQ(w.clicks, 1);
  settle();
  QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, w.spot());
  EXPECT_EQ(w.clicks, 2);
}

// The program's own clock is the machine's steady clock: it runs on by itself, and a test's clock
// taken away leaves that clock in place.
TEST(PressGuard, TheProgramsClockIsTheSteadyClockOfTheMachine) {
  PressGuard::Clock steady = PressGuard::setClock([] { return qint64{5}; });
  EXPECT_EQ(PressGuard::setClock(steady)(), 5);
  const qint64 first = steady();
  QElapsedTimer waited;
  waited.start();
  QTRY_VERIFY(steady() > first);
  const qint64 sinceStart = waited.elapsed();
  EXPECT_GE(steady() - first, sinceStart - 1);
}

TEST_F(PressGuardTest, TheSecondClickOfADoubleClickDoesNotPressTheButtonOfTheWindowItOpened) {
  WindowWithButton first;
  WindowWithButton next;
  // The first click opens the next window, which stands where the first one stood.
  QObject::connect(first.button, &QPushButton::clicked, [&] { next.window.show(); });
  first.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first.window));
  settle();

  QTest::mouseClick(first.window.windowHandle(), Qt::LeftButton, {}, first.spot());
  ASSERT_EQ(first.clicks, 1);
  ASSERT_TRUE(next.window.isVisible());
  // The second click of the double click, now over the next window's button.
  QTest::mousePress(next.window.windowHandle(), Qt::LeftButton, {}, next.spot());
  QTest::mouseRelease(next.window.windowHandle(), Qt::LeftButton, {}, next.spot());
  EXPECT_EQ(next.clicks, 0);
  EXPECT_TRUE(next.window.isVisible());
}

TEST_F(PressGuardTest, APressBegunBeforeTheWindowShowedIsIgnoredUntilItsRelease) {
  auto before = std::make_unique<FixedWindow>();
  before->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(before.get()));
  settle();

  FixedWindow window;
  auto* control = new ReleaseCounter(&window);
  control->setGeometry(300, 200, 200, 100);
  const QPoint spot = control->geometry().center();
  // The button goes down on a window that then goes away, and stays down while the next one shows.
  QTest::mousePress(before->windowHandle(), Qt::LeftButton, {}, spot);
  before.reset();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  settle();
  QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, spot);
  EXPECT_EQ(control->releases, 0);
  // The next click is the user's own.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, spot);
  EXPECT_EQ(control->presses, 1);
  EXPECT_EQ(control->releases, 1);
}

TEST_F(PressGuardTest, TheReturnWindowIgnoresAClickRightAfterItShows) {
  ReturnWindow back(ReturnKind::Form17, nullptr, nullptr, nullptr);
  back.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&back));
  QTest::mouseClick(back.button(), Qt::LeftButton);
  EXPECT_TRUE(back.isVisible());
  settle();
  QTest::mouseClick(back.button(), Qt::LeftButton);
  EXPECT_FALSE(back.isVisible());
}

// Enter on a window's focused button opens the next window; what Enter does there depends on
// whether it is the same key still held down or a new press of the user's.
TEST_F(PressGuardTest, TheKeyThatOpenedAWindowActsThereOnlyWhenPressedAgain) {
  struct Key {
    QEvent::Type type;
    quint64 moment;
    bool markedRepeat;
  };
  struct Case {
    const char* what;
    bool letGoBeforeTheWindowShows;
    std::vector<Key> thenInTheNextWindow;
    int clicksAfterThem;
  };
  const Case cases[] = {
      {"held: repeats the platform marks as repeats, then let go",
       false,
       {{QEvent::KeyPress, 150, true}, {QEvent::KeyPress, 180, true}, {QEvent::KeyRelease, 400, false}},
       0},
      // An X server repeats a held key as a release and a press of one moment.
      {"held: repeats as a release and a press of one moment, then let go",
       false,
       {{QEvent::KeyRelease, 150, false},
        {QEvent::KeyPress, 150, false},
        {QEvent::KeyRelease, 180, false},
        {QEvent::KeyPress, 180, false},
        {QEvent::KeyRelease, 400, false}},
       0},
      {"let go, then pressed again at once",
       false,
       {{QEvent::KeyRelease, 150, false}, {QEvent::KeyPress, 151, false}},
       1},
      {"let go before the next window showed: its first press acts", true, {{QEvent::KeyPress, 300, false}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowWithButton first;
    WindowWithButton next;
    // The next window opens once the press that asked for it has been dealt with, as a step's
    // window does when the one before it closes.
    QObject::connect(first.button, &QPushButton::clicked, [&] {
      first.window.hide();
      QTimer::singleShot(0, &next.window, [&] { next.window.show(); });
    });
    first.window.show();
    first.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first.window));
    first.button->setFocus();
    next.button->setFocus();

    deliverEnter(QEvent::KeyPress, 100);
    ASSERT_EQ(first.clicks, 1);
    // Let go while no window of the program has the keyboard: the program still hears of it.
    if (c.letGoBeforeTheWindowShows) deliverEnter(QEvent::KeyRelease, 120, false, first.button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.window.isVisible(); }));
    next.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&next.window));
    ASSERT_EQ(QApplication::focusWidget(), next.button);

    for (const Key& key : c.thenInTheNextWindow) deliverEnter(key.type, key.moment, key.markedRepeat);
    EXPECT_EQ(next.clicks, c.clicksAfterThem);
    // A press of the user's own, at a later moment, always acts.
    deliverEnter(QEvent::KeyPress, 1000);
    EXPECT_EQ(next.clicks, c.clicksAfterThem + 1);
    deliverEnter(QEvent::KeyRelease, 1050);
  }
}

// A notice that comes of itself while the user types (a name cut as it was pasted) takes no key
// pressed in the moment after it shows: the Enter typed for the cell would answer it unread. Nor
// do that key's repeats and release; the next press, once the notice had its moment, answers it.
// A window that is no notice takes a key at once, as before.
TEST_F(PressGuardTest, ANoticeIgnoresAKeyTypedRightAfterItShowsUntilPressedAgain) {
  for (const bool notice : {true, false}) {
    SCOPED_TRACE(notice ? "a notice" : "a window that is no notice");
    WindowWithButton w;
    if (notice) {
      PressGuard::ignoreKeysTypedAhead(&w.window);
    } else {
      PressGuard::guard(&w.window);
    }
    w.window.show();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.button->setFocus();

    deliverEnter(QEvent::KeyPress, 100);
    EXPECT_EQ(w.clicks, notice ? 0 : 1);
    if (!notice) continue;
    // Held down, as an X server repeats it: a release and a press of one moment; then let go.
    deliverEnter(QEvent::KeyRelease, 150);
    deliverEnter(QEvent::KeyPress, 150);
    settle();
    deliverEnter(QEvent::KeyRelease, 400);
    EXPECT_EQ(w.clicks, 0);
    deliverEnter(QEvent::KeyPress, 1000);
    EXPECT_EQ(w.clicks, 1);
    deliverEnter(QEvent::KeyRelease, 1050);
  }
}

// A key pressed in a box over a window, and let go once the box has gone and the window is the
// active one again, is the box's: the control that has the keyboard there does not see its release,
// nor its repeats. (A release that read the database brought a refusal's box back after every
// answer by a key.) The next press there is the user's own.
TEST_F(PressGuardTest, AKeyThatAnsweredABoxIsNotLetGoInTheWindowUnderIt) {
  struct ReleaseWatch : QWidget {
    using QWidget::QWidget;
    int releases = 0;
    void keyReleaseEvent(QKeyEvent* event) override {
      ++releases;
      event->accept();
    }
  };
  FixedWindow window;
  auto* control = new ReleaseWatch(&window);
  control->setFocusPolicy(Qt::StrongFocus);
  WindowWithButton box;
  // The box goes as the key that answers it is pressed, as a message box does.
  QObject::connect(box.button, &QPushButton::clicked, [&] { box.window.hide(); });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  control->setFocus();
  box.window.show();
  box.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box.window));
  box.button->setFocus();
  settle();

  deliverEnter(QEvent::KeyPress, 100);
  ASSERT_EQ(box.clicks, 1);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_EQ(QApplication::focusWidget(), control);
  deliverEnter(QEvent::KeyRelease, 150);
  deliverEnter(QEvent::KeyRelease, 180, true);
  EXPECT_EQ(control->releases, 0);
  // Pressed anew, the key is the user's own, its release with it.
  deliverEnter(QEvent::KeyPress, 1000);
  deliverEnter(QEvent::KeyRelease, 1050);
  EXPECT_EQ(control->releases, 1);
}
