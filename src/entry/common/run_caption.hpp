#pragma once
// The run button's caption animation of the entry windows (Timer16): the pointer moving over the
// button starts a 100 ms timer whose ticks rewrite the caption "تنفيذ" letter by letter ("ت", "تن",
// "تنف", "تنفي") and stop on the full word again; a caption that is not one of these is left alone.
// Both entry windows animate their run button with this one helper.
#include <QObject>
#include <QTimer>

class QPushButton;

namespace tarnafal::entry {

class RunCaptionAnimation : public QObject {
 public:
  // Watches `button` (its parent owns this helper).
  explicit RunCaptionAnimation(QPushButton* button);

  // One tick: the caption's next letter, or the full word, which stops the timer.
  void step();
  bool running() const { return timer_.isActive(); }
  static constexpr int kIntervalMs = 100;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* button_;
  QTimer timer_;  // Timer16
};

}  // namespace tarnafal::entry
