#include "platform/console_view.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt_text.hpp"

namespace tarnafal::platform {

namespace {
// The interface font, at the size of a window's default font: the solution reads as the rest of the
// program does, and a whole page fits on the screen.
constexpr const char* kConsoleFamily = "Noto Sans Arabic";
constexpr double kConsolePointSize = 8;
// The tallest forms the console prints: letters with hamza and madda, tanween, parentheses, digits.
const QString& tallestForms() {
  static const QString forms = QStringLiteral("آأإؤئ لآ لإ فريضةً عليماً حكيمٌ ( ) 0123456789");
  return forms;
}
constexpr qreal kLineGap = 2;
}  // namespace

ConsoleView::ConsoleView(Console& console, QWidget* parent) : QWidget(parent), console_(console) {
  setObjectName("console");
  setLayoutDirection(Qt::RightToLeft);
  setAutoFillBackground(true);
  QFont consoleFont(toQString(kConsoleFamily));
  consoleFont.setPointSizeF(kConsolePointSize);
  setFont(consoleFont);
  console_.setChangedHook([this] { update(); });
}

ConsoleView::~ConsoleView() { console_.setChangedHook({}); }

qreal ConsoleView::cellWidth() const {
  return std::max<qreal>(1, QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')));
}

qreal ConsoleView::inkAscent() const {
  const QFontMetricsF metrics(font());
  return std::max<qreal>(-metrics.tightBoundingRect(tallestForms()).top(), metrics.capHeight());
}

qreal ConsoleView::inkDescent() const {
  const QFontMetricsF metrics(font());
  return std::max<qreal>(metrics.tightBoundingRect(tallestForms()).bottom(), 1);
}

int ConsoleView::lineHeight() const { return static_cast<int>(std::ceil(inkAscent() + inkDescent() + kLineGap)); }

QSize ConsoleView::pageSize(int columns, int lines) const {
  return {static_cast<int>(std::ceil(columns * cellWidth())), lines * lineHeight()};
}

void ConsoleView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetricsF metrics(font());
  const qreal cell = cellWidth();
  const int height = lineHeight();
  // Where the font's own box of a line starts, so that the ink sits on the line's base line.
  const qreal boxTop = kLineGap / 2 + inkAscent() - metrics.ascent();
  const auto& lines = console_.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int top = static_cast<int>(i) * height;
    if (top > this->height()) break;
    for (const Console::Segment& segment : lines[i]) {
      const QString text = toQString(segment.text);
      // Read from the right: a piece starts at the right edge of its first column and runs left.
      const qreal right = width() - (segment.column - 1) * cell;
      const qreal textWidth = metrics.horizontalAdvance(text);
      const QRectF box(right - textWidth - cell, top + boxTop, textWidth + cell, metrics.height());
      painter.drawText(box, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextDontClip, text);
    }
  }
}

}  // namespace tarnafal::platform
