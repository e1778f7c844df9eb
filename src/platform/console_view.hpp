#pragma once
// Draws a text console right to left: column 1 at the right edge, each printed piece of text in the
// cells of its columns. Lines below the bottom edge are not seen (the console does not scroll), so
// the window that holds the view gives it the size of the longest page it prints (pageSize).
#include <QWidget>

#include "core/console.hpp"

namespace tarnafal::platform {

class ConsoleView : public QWidget {
  Q_OBJECT
 public:
  explicit ConsoleView(Console& console, QWidget* parent = nullptr);
  ~ConsoleView() override;

  Console& console() { return console_; }
  // One column: the width of a digit of the console's font. Numbers (shares, bases, serials) then
  // fill their columns exactly, and Arabic text, narrower letter for letter, never runs past its
  // cells into the next item.
  qreal cellWidth() const;
  // One line: the height of the tallest marks Arabic text carries (hamza, madda, tanween) above and
  // below the line, with a little space between lines. The font's own line height is made for
  // stacked marks the console never prints and would take half again as much room.
  int lineHeight() const;
  // The size that shows `columns` columns and `lines` lines whole.
  QSize pageSize(int columns, int lines) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Ink above and below the base line of the console's text.
  qreal inkAscent() const;
  qreal inkDescent() const;

  Console& console_;
};

}  // namespace tarnafal::platform
