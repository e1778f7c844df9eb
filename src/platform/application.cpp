#include "platform/application.hpp"

#include <sys/stat.h>

#include <csignal>

#include "data/database.hpp"
#include "platform/dialogs.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Everything the program creates is its owner's alone, whatever the account's own mask: the
  // engine's journals and the super-journal of a transaction over both databases (which, unlike
  // the journals, does not take its database's permissions), a saved PDF, a printed file.
  ::umask(S_IRWXG | S_IRWXO);
  // Under a limit on the size of the files it writes (ulimit -f) a write past it fails, and the
  // save that made it says the file could not be written whole; by default the system would end
  // the program there, with whatever the user had typed.
  std::signal(SIGXFSZ, SIG_IGN);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const data::DatabaseError& e) {
    // The statements of the failed action have been undone as the exception left them (a
    // transaction rolls back when it goes out of scope unfinished).
    Dialogs::instance().message(toQString(e.userMessage()), BoxIcon::Critical);
    return false;
  }
}

}  // namespace tarnafal::platform
