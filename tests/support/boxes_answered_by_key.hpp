#pragma once
// The program's real message boxes, each counted with its text and answered from the keyboard as
// the user answers it: once the box has the keyboard, the key's press goes to it; the key is let go
// a moment later, once the box has gone and the window manager has given the window under it the
// keyboard again, to whatever has the keyboard there. Past `most` boxes the next is answered by its
// button, with no key to let go, so that boxes that bring one another cannot hold the test.
//
//   test_support::BoxesAnsweredByKey boxes(Qt::Key_Return, 4);  // while it lives
//
// Its real boxes stand in front of the test's script, which it needs gone before the script goes.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "support/real_boxes.hpp"
#include "support/user_keyboard.hpp"

namespace tarnafal::test_support {

class BoxesAnsweredByKey {
 public:
  BoxesAnsweredByKey(Qt::Key key, int most)
      : real_({.message = [](const QString&) { return true; }}), key_(key), most_(most) {
    QObject::connect(&watch_, &QTimer::timeout, [this] { answerABoxThatHasTheKeyboard(); });
    watch_.start(1);
  }
  const QStringList& told() const { return told_; }
  // No box on the screen, and every key pressed on one let go. (The window under the boxes may be
  // a modal one itself.)
  bool settled() const {
    return held_ == 0 && qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr;
  }

 private:
  static bool keyboardIn(const QWidget* window) {
    const QWidget* target = keyboardTarget();
    return target != nullptr && target->window() == window;
  }

  void answerABoxThatHasTheKeyboard() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box == answered_ || !box->isVisible()) return;
    // The window system gives a box that comes the keyboard once the key or click it came within
    // is done; the box may come within a key's release itself, which the window system waits for.
    if (!keyboardIn(box)) {
      if (!box->isActiveWindow()) box->activateWindow();
      return;
    }
    answered_ = box;
    told_ << box->text();
    if (told_.size() > most_) {
      box->button(QMessageBox::Ok)->click();
      return;
    }
    QPointer<QWidget> under = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    QTest::sendKeyEvent(QTest::Press, keyboardTarget(), key_, QString(), Qt::NoModifier);
    // Each key let go on a timer of its own: the release may bring the next box, whose key is let go
    // while this timer's call has not returned.
    ++held_;
    auto* release = new QTimer(&letGo_);
    QObject::connect(release, &QTimer::timeout, [this, release, box = QPointer<QWidget>(box), under] {
      if (box && box->isVisible()) return;
      if (under && !keyboardIn(under)) {
        if (!under->isActiveWindow()) under->activateWindow();
        return;
      }
      release->stop();
      release->deleteLater();
      --held_;
      if (QWidget* target = keyboardTarget())
        QTest::sendKeyEvent(QTest::Release, target, key_, QString(), Qt::NoModifier);
    });
    release->start(1);
  }

  RealBoxes real_;
  Qt::Key key_;
  int most_;
  QTimer watch_;
  QObject letGo_;
  int held_ = 0;  // keys pressed on a box and not let go yet
  QPointer<QMessageBox> answered_;
  QStringList told_;
};

}  // namespace tarnafal::test_support
