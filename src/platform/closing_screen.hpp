#pragma once
// The closing screen Form3 ("شاشة بيانات"), shown modeless when a results window asks to close the
// run (results action 11) after the solving window has been hidden: the main window goes to the task
// bar, and the screen's one button (captioned as the window buttons' end) ends the program at once,
// without emptying any table.
#include <QWidget>

class QPushButton;

namespace tarnafal::platform {

inline constexpr const char* kClosingScreenCaption = "شاشة بيانات";

class Form3 : public QWidget {
  Q_OBJECT
 public:
  explicit Form3(QWidget* parent = nullptr);

  // Shows a new closing screen, which deletes itself when it is closed.
  static Form3* showNew();

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace tarnafal::platform
