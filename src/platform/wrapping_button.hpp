#pragma once
// A push button whose caption wraps onto several lines inside the button, as the tall, narrow
// buttons of the designed windows show their long captions. The caption stays the button's text
// (with its access-key ampersand); it is drawn centred, word by word, without the underline.
#include <QPushButton>

namespace tarnafal::platform {

class WrappingButton : public QPushButton {
  Q_OBJECT
 public:
  explicit WrappingButton(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarnafal::platform
