#include "shell/main_window.hpp"

#include <QCloseEvent>

#include "data/database.hpp"
#include "platform/program_end.hpp"

namespace tarnafal::shell {

Form1::Form1(data::Database& db, QWidget* parent) : FixedWindow(parent), db_(db) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("برنامج طرنفال"));
}

void Form1::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program; the in-use tables stay as they are, as with any
  // end that does not go through an end button.
  event->accept();
  platform::ProgramEnd::endAtOnce();
}

}  // namespace tarnafal::shell
