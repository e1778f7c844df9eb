#include "shell/menu_widgets.hpp"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "platform/enter_key.hpp"

namespace tarnafal::shell {

MenuLabel::MenuLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void MenuLabel::keyPressEvent(QKeyEvent* event) {
  if (platform::isEnter(event) || event->key() == Qt::Key_Space) {
    event->accept();
    if (onClick) onClick();
    return;
  }
  QLabel::keyPressEvent(event);
}

void MenuLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // The entry the keyboard stands on, apart from the hover frame that the pointer draws.
  QPainter p(this);
  QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
  p.setPen(pen);
  p.drawRect(rect().adjusted(3, 3, -4, -4));
}

void MenuLabel::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  update();
}

void MenuLabel::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  update();
}

void MenuLabel::mouseMoveEvent(QMouseEvent* event) {
  if (onMove) onMove();
  event->accept();
}

void MenuLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MenuLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
}

BackgroundPicture::BackgroundPicture(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void BackgroundPicture::mouseMoveEvent(QMouseEvent* event) {
  if (onMove) onMove();
  event->accept();
}

void BackgroundPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(0xfb, 0xf7, 0xec));
  sky.setColorAt(1, QColor(0xe3, 0xec, 0xf7));
  p.fillRect(rect(), sky);
  // A faint lattice of eight-pointed stars.
  p.setPen(QPen(QColor(0x2a, 0x4f, 0x8a, 28), 1.2));
  p.setBrush(Qt::NoBrush);
  const int step = 64;
  for (int y = step / 2; y < height() + step; y += step) {
    for (int x = step / 2; x < width() + step; x += step) {
      QRectF square(x - 18, y - 18, 36, 36);
      p.drawRect(square);
      p.save();
      p.translate(x, y);
      p.rotate(45);
      p.drawRect(QRectF(-18, -18, 36, 36));
      p.restore();
    }
  }
}

QPixmap emblem(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(size / 2.0, size / 2.0);
  const double r = size / 2.0 - 3;
  p.setPen(QPen(QColor(0xb8, 0x8a, 0x1e), 4));
  p.setBrush(QColor(0xfd, 0xf6, 0xe3));
  p.drawEllipse(centre, r, r);
  // An eight-pointed star of two squares.
  p.setPen(QPen(QColor(0x13, 0x2f, 0x66), 2));
  p.setBrush(QColor(0x1d, 0x4f, 0xa3));
  QPainterPath star;
  const double outer = r * 0.78;
  const double inner = outer * 0.72;
  for (int i = 0; i < 16; ++i) {
    const double angle = std::numbers::pi / 8 * i - std::numbers::pi / 2;
    const double radius = (i % 2 == 0) ? outer : inner;
    QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    if (i == 0)
      star.moveTo(point);
    else
      star.lineTo(point);
  }
  star.closeSubpath();
  p.drawPath(star);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe0, 0xb0, 0x3a));
  p.drawEllipse(centre, r * 0.22, r * 0.22);
  return pixmap;
}

QIcon minimiseIcon() {
  QPixmap pixmap(40, 40);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x1d, 0x4f, 0xa3), 2.5));
  p.setBrush(QColor(0xff, 0xff, 0xff));
  p.drawRoundedRect(QRectF(4, 5, 32, 26), 3, 3);
  p.fillRect(QRectF(4, 5, 32, 6), QColor(0x1d, 0x4f, 0xa3));
  p.fillRect(QRectF(10, 33, 20, 4), QColor(0x13, 0x2f, 0x66));
  return QIcon(pixmap);
}

QIcon endIcon() {
  QPixmap pixmap(40, 40);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xc0, 0x2b, 0x2b));
  p.drawEllipse(QRectF(3, 3, 34, 34));
  QPen white(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap);
  p.setPen(white);
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(11, 11, 18, 18), 120 * 16, 300 * 16);
  p.drawLine(QPointF(20, 8.5), QPointF(20, 19));
  return QIcon(pixmap);
}

}  // namespace tarnafal::shell
