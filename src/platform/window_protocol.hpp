#pragma once
// The protocol of the program's large windows: a fixed size of 15360 x 11520 twips (1024 x 768
// pixels, the whole window with its title bar and borders) in the middle of the screen, re-centred at every resize
// unless the window's indicator Text_MIN_INDICATOR says the resize comes from the program's own minimise or restore;
// the minimise button that minimises the window with the windows under it and waits on a small return window.
#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

namespace tarnafal::platform {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr double kFixedWidthTwips = 15360;
inline constexpr double kFixedHeightTwips = 11520;

struct TwipsPoint {
  double left;
  double top;
};

// Where a fixed window goes on a screen of the given size (twips): half the difference on each
// side, in floating point, so a small screen gives negative values and an odd difference a half twip.
TwipsPoint centredOrigin(double screenWidthTwips, double screenHeightTwips);

// Pixels for a position in twips (nearest pixel).
int twipsToPixels(double twips);

// A window of the fixed size. Esc does not close it by itself; buttons are not auto-default; for a
// moment after it shows it ignores the mouse (PressGuard), since it opens under the pointer.
class FixedWindow : public QDialog {
  Q_OBJECT
 public:
  explicit FixedWindow(QWidget* parent = nullptr);

  // "1": the next resize comes from the program's minimise or restore and only clears this.
  QString Text_MIN_INDICATOR;

  // Sets the fixed size and the centre position (the resize rule without the indicator).
  void applyFixedGeometry();

 protected:
  // A window that waits for its step's answer stays open when its title bar's close is pressed,
  // with everything typed into it: closing it would only bring the same step back at once. While
  // the program is ending it closes as usual.
  void staysOpenOnTitleBarClose() { staysOpen_ = true; }
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // What Esc does on this window: nothing unless a window says otherwise.
  virtual void escapePressed() {}

 private:
  void onResize();
  bool staysOpen_ = false;
  QSize frameApplied_;  // the frame (title bar, borders) the fixed size last made room for
};

// The small windows that bring the minimised windows back.
enum class ReturnKind { Form17, Form10, Form4, Form11, Form9, Form16, Form8 };

struct ReturnWindowDesign {
  const char* name;
  int clientWidthTwips;
  int clientHeightTwips;
  int clientTopTwips;
};
ReturnWindowDesign returnWindowDesign(ReturnKind kind);

class ReturnWindow : public QDialog {
  Q_OBJECT
 public:
  // `restored` is the window that was minimised (its indicator is set before it is restored);
  // `solving` the solving window under it, if any; `main` the main window.
  ReturnWindow(ReturnKind kind, FixedWindow* restored, QWidget* solving, FixedWindow* main);

  QPushButton* button() const { return restoreButton_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Closed from its title bar it restores as its button does: every other window of the program
  // is minimised while it shows, so closing it otherwise would leave no way back.
  void closeEvent(QCloseEvent* event) override;

 private:
  void restore();
  // Right edge of the whole window (its frame included) on the right edge of the screen.
  void placeAtRightEdge();

  ReturnKind kind_;
  QPointer<FixedWindow> restored_;
  QPointer<QWidget> solving_;
  QPointer<FixedWindow> main_;
  QLabel* caption_ = nullptr;             // Label1
  QPushButton* restoreButton_ = nullptr;  // Label4
};

// The window protocol's registry: the main window, which every minimise takes along.
class WindowProtocol {
 public:
  static void setMainWindow(FixedWindow* main);
  static FixedWindow* mainWindow();

  // The minimise button of `window`: minimises it, the solving window under it (if any) and the
  // main window, then shows the return window modally and returns once it was used.
  static void minimise(FixedWindow* window, QWidget* solving, ReturnKind kind);
};

}  // namespace tarnafal::platform
