#pragma once
// Draws a text console right to left: column 1 at the right edge, each printed piece of text in the
// cells of its columns, one cell the average character width of the font. Lines below the bottom
// edge are not seen (the console does not scroll).
#include <QWidget>

#include "core/console.hpp"

namespace tarnafal::platform {

class ConsoleView : public QWidget {
  Q_OBJECT
 public:
  explicit ConsoleView(Console& console, QWidget* parent = nullptr);
  ~ConsoleView() override;

  Console& console() { return console_; }
  int cellWidth() const;
  int lineHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Console& console_;
};

}  // namespace tarnafal::platform
