#include "platform/console_view.hpp"

#include <QFontMetrics>
#include <QPainter>

#include "core/text.hpp"

namespace tarnafal::platform {

ConsoleView::ConsoleView(Console& console, QWidget* parent) : QWidget(parent), console_(console) {
  setObjectName("console");
  setLayoutDirection(Qt::RightToLeft);
  setAutoFillBackground(true);
  console_.setChangedHook([this] { update(); });
}

ConsoleView::~ConsoleView() { console_.setChangedHook({}); }

int ConsoleView::cellWidth() const { return std::max(1, fontMetrics().averageCharWidth()); }

int ConsoleView::lineHeight() const { return fontMetrics().height(); }

void ConsoleView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const int cell = cellWidth();
  const int height = lineHeight();
  const auto& lines = console_.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int top = static_cast<int>(i) * height;
    if (top > this->height()) break;
    for (const Console::Segment& segment : lines[i]) {
      int cells = static_cast<int>(utf8Length(segment.text));
      int right = width() - (segment.column - 1) * cell;
      QRect box(right - cells * cell, top, cells * cell, height);
      QString text = QString::fromStdString(segment.text);
      // Text wider than its cells (proportional Arabic letters) may run on to the left, as it does
      // on a printed line.
      QRect drawBox = box.adjusted(-cells * cell, 0, 0, 0);
      painter.drawText(drawBox, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
  }
}

}  // namespace tarnafal::platform
