/*
 * Draws the button's frame through the style with an empty caption, then draws the caption itself
 * word-wrapped and centred within the style's button margin.
 */
#include "platform/wrapping_button.hpp"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tarnafal::platform {

WrappingButton::WrappingButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // Cleared so the style draws no single-line caption under the wrapped one.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
  const QRect area = rect().adjusted(margin, margin, -margin, -margin);
  // The ampersand stays in the button's text but is not drawn.
  painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextHideMnemonic, option.palette, isEnabled(),
                       caption, QPalette::ButtonText);
}

}  // namespace tarnafal::platform
