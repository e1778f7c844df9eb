#pragma once
// The program's QApplication. Qt lets no exception pass through its event loop, so the place where
// Qt calls our code (every event, every slot reached from one) is where a database failure is
// turned into its clear message: the action that failed stops, the window it came from stays as it
// was, and the program goes on.
#include <QApplication>

namespace tarnafal::platform {

class Application : public QApplication {
 public:
  // Also sets the process's file-creation mask: the files and folders the program creates from
  // then on are readable and writable by their owner only; and a write past a limit on the size
  // of files fails instead of ending the program.
  Application(int& argc, char** argv);

  // Delivers the event; a data::DatabaseError thrown while our code handles it shows its message
  // and counts as an event not handled. Any other exception is a fault of the program and is not
  // caught here.
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tarnafal::platform
