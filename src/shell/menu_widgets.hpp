#pragma once
// The main window's own controls and pictures: the menu entry, the background picture under every
// other control, the emblem beside the title and the icons of the two window buttons.
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace tarnafal::shell {

// An entry of the menu: a label that frames itself while the pointer moves over it and acts on a
// click (press and release on the label). Tab reaches it like a button, and Enter or the space bar
// then acts as a click does.
class MenuLabel : public QLabel {
 public:
  MenuLabel(const QString& text, QWidget* parent);

  std::function<void()> onMove;
  std::function<void()> onClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The background picture under every other control.
class BackgroundPicture : public QWidget {
 public:
  explicit BackgroundPicture(QWidget* parent);

  std::function<void()> onMove;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

// The program's emblem, `size` pixels square.
QPixmap emblem(int size);
// The icons of the minimise and end buttons.
QIcon minimiseIcon();
QIcon endIcon();

}  // namespace tarnafal::shell
