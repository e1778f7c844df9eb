#include "platform/window_protocol.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "platform/access_keys.hpp"
#include "platform/enter_key.hpp"
#include "platform/press_guard.hpp"
#include "platform/program_end.hpp"

namespace tarnafal::platform {

TwipsPoint centredOrigin(double screenWidthTwips, double screenHeightTwips) {
  return {(screenWidthTwips - kFixedWidthTwips) * 0.5, (screenHeightTwips - kFixedHeightTwips) * 0.5};
}

int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

namespace {
QSize screenTwips(const QWidget* w) {
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  QSize px = screen ? screen->geometry().size() : QSize(1024, 768);
  return {px.width() * kTwipsPerPixel, px.height() * kTwipsPerPixel};
}

QPointer<FixedWindow>& mainSlot() {
  static QPointer<FixedWindow> main;
  return main;
}
}  // namespace

FixedWindow::FixedWindow(QWidget* parent) : QDialog(parent) {
  setLayoutDirection(Qt::RightToLeft);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  resize(twipsToPixels(kFixedWidthTwips), twipsToPixels(kFixedHeightTwips));
  PressGuard::guard(this);
}

void FixedWindow::applyFixedGeometry() {
  // The fixed size is the whole window's, its title bar and borders included, as on the screen:
  // on a screen of that size nothing of the window runs off the edge. The frame is known once the
  // window manager has framed the window; until then the inside takes the whole size.
  frameApplied_ = frameGeometry().size() - size();
  resize(twipsToPixels(kFixedWidthTwips) - frameApplied_.width(),
         twipsToPixels(kFixedHeightTwips) - frameApplied_.height());
  QSize screen = screenTwips(this);
  TwipsPoint origin = centredOrigin(screen.width(), screen.height());
  move(twipsToPixels(origin.left), twipsToPixels(origin.top));
}

void FixedWindow::onResize() {
  if (Text_MIN_INDICATOR == QLatin1String("1")) {
    Text_MIN_INDICATOR.clear();
    return;
  }
  // A window minimised or maximised by the title bar or the task bar keeps that state; the fixed
  // geometry belongs to the normal state.
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  applyFixedGeometry();
}

void FixedWindow::closeEvent(QCloseEvent* event) {
  if (staysOpen_ && !ProgramEnd::isEnding()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void FixedWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // The window manager has framed the window (or framed it anew): the whole window keeps the
  // fixed size.
  if (Text_MIN_INDICATOR.isEmpty() &&
      !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) &&
      frameGeometry().size() - size() != frameApplied_) {
    applyFixedGeometry();
  }
}

void FixedWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  onResize();
}

void FixedWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  nameAccessKeysInToolTips(this);
  // The first show counts as a resize, so every fixed window first appears centred.
  if (!event->spontaneous()) onResize();
}

void FixedWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  if (Text_MIN_INDICATOR == QLatin1String("1")) {
    // The announced minimise or restore: the resize that the window system sends with it uses
    // the indicator up; a window system that sends none leaves it to be cleared here, once the
    // events of the state change have been handled.
    QTimer::singleShot(0, this, [this] {
      if (Text_MIN_INDICATOR == QLatin1String("1")) Text_MIN_INDICATOR.clear();
    });
    return;
  }
  onResize();
}

void FixedWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    escapePressed();
    return;
  }
  if (isEnter(event)) {
    // Enter on a focused button (a push button or a picture button) presses it; elsewhere it
    // moves to the next field.
    QWidget* focused = focusWidget();
    QAbstractButton* button = qobject_cast<QPushButton*>(focused);
    if (!button) button = qobject_cast<QToolButton*>(focused);
    if (button) {
      button->click();
    } else {
      focusNextChild();
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

ReturnWindowDesign returnWindowDesign(ReturnKind kind) {
  switch (kind) {
    case ReturnKind::Form17:
      return {"Form17", 3180, 780, 9975};
    case ReturnKind::Form10:
      return {"Form10", 3255, 840, 9945};
    case ReturnKind::Form4:
      return {"Form4", 3270, 900, 9945};
    case ReturnKind::Form11:
      return {"Form11", 3225, 855, 9915};
    case ReturnKind::Form9:
      return {"Form9", 3300, 825, 10020};
    case ReturnKind::Form16:
      return {"Form16", 3300, 900, 9945};
    case ReturnKind::Form8:
      return {"Form8", 3255, 900, 9975};
  }
  return {"Form17", 3180, 780, 9975};
}

ReturnWindow::ReturnWindow(ReturnKind kind, FixedWindow* restored, QWidget* solving, FixedWindow* main)
    : QDialog(nullptr), kind_(kind), restored_(restored), solving_(solving), main_(main) {
  ReturnWindowDesign design = returnWindowDesign(kind);
  setObjectName(design.name);
  setWindowTitle(QStringLiteral("برنامج طرنفال"));
  setLayoutDirection(Qt::RightToLeft);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  caption_ = new QLabel(QStringLiteral(" عودة الى برنامج طرنفال "), this);
  caption_->setObjectName("Label1");
  caption_->setFixedWidth(twipsToPixels(2280));
  restoreButton_ = new QPushButton(this);
  restoreButton_->setObjectName("Label4");
  restoreButton_->setAutoDefault(false);
  restoreButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
  restoreButton_->setFixedSize(twipsToPixels(795), twipsToPixels(765));
  restoreButton_->setIconSize(restoreButton_->size() * 0.6);

  // Right to left: the button stands at the right end, the label to its left.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(restoreButton_);
  layout->addWidget(caption_);
  setFixedSize(twipsToPixels(design.clientWidthTwips), twipsToPixels(design.clientHeightTwips));

  connect(restoreButton_, &QPushButton::clicked, this, &ReturnWindow::restore);

  PressGuard::guard(this);
  placeAtRightEdge();
}

void ReturnWindow::placeAtRightEdge() {
  // The top stays at its design position. The frame is known only once the window exists, so
  // the place is worked out again when it shows.
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const int outerWidth = testAttribute(Qt::WA_WState_Created) ? frameGeometry().width() : width();
  move(area.x() + area.width() - outerWidth, twipsToPixels(returnWindowDesign(kind_).clientTopTwips));
}

void ReturnWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  placeAtRightEdge();
}

void ReturnWindow::keyPressEvent(QKeyEvent* event) {
  // Only the button acts: Esc does not close the return window.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void ReturnWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (isVisible()) restore();
}

void ReturnWindow::restore() {
  if (kind_ == ReturnKind::Form17) {
    // The main window comes back through its own resize rule.
    if (main_) main_->showNormal();
  } else {
    if (main_) {
      main_->Text_MIN_INDICATOR = QStringLiteral("1");
      main_->showNormal();
    }
    if (solving_) solving_->showNormal();
    if (restored_) {
      restored_->Text_MIN_INDICATOR = QStringLiteral("1");
      restored_->showNormal();
      restored_->activateWindow();
      restored_->setFocus();
    }
  }
  accept();
}

void WindowProtocol::setMainWindow(FixedWindow* main) { mainSlot() = main; }

FixedWindow* WindowProtocol::mainWindow() { return mainSlot(); }

void WindowProtocol::minimise(FixedWindow* window, QWidget* solving, ReturnKind kind) {
  FixedWindow* main = mainWindow();
  window->Text_MIN_INDICATOR = QStringLiteral("1");
  window->showMinimized();
  if (solving) solving->showMinimized();
  if (main) {
    main->Text_MIN_INDICATOR = QStringLiteral("1");
    main->showMinimized();
  }
  ReturnWindow back(kind, window, solving, main);
  back.exec();
}

}  // namespace tarnafal::platform
