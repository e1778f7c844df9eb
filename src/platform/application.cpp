#include "platform/application.hpp"

#include "data/database.hpp"
#include "platform/dialogs.hpp"

namespace tarnafal::platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const data::DatabaseError& e) {
    // The statements of the failed action have been undone as the exception left them (a
    // transaction rolls back when it goes out of scope unfinished).
    Dialogs::instance().message(QString::fromStdString(e.userMessage()), BoxIcon::Critical);
    return false;
  }
}

}  // namespace tarnafal::platform
