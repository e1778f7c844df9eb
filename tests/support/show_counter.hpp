#pragma once
// Counts how often a widget is shown, to see a pop-up that a single key opens and closes again.
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tarnafal::test_support {

class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
  int shown = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    return false;
  }
};

}  // namespace tarnafal::test_support
