#include "platform/closing_screen.hpp"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "platform/window_buttons.hpp"

namespace tarnafal::platform {

Form3::Form3(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Form3");
  setWindowTitle(toQString(kClosingScreenCaption));
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);
  auto* end = new QPushButton(toQString(texts::kEndProgram), this);
  end->setObjectName("Command_endprogram");
  layout->addWidget(end);
  connect(end, &QPushButton::clicked, this, [] { ProgramEnd::endAtOnce(); });
}

Form3* Form3::showNew() {
  auto* screen = new Form3;
  screen->setAttribute(Qt::WA_DeleteOnClose);
  screen->show();
  return screen;
}

void Form3::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The main window goes to the task bar; this screen stays in its normal state in front.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("Form1")) w->setWindowState(w->windowState() | Qt::WindowMinimized);
  }
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  raise();
  activateWindow();
}

}  // namespace tarnafal::platform
