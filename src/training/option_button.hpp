#pragma once
// An option button of the test-question window: the whole coloured bar answers a click, not only
// its circle and caption, so a press anywhere on the bar the student sees is never lost.
#include <QRadioButton>

namespace tarnafal::training {

class OptionButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace tarnafal::training
