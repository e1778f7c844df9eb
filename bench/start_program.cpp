// The program's start as main() makes it, over the program folder given as the argument, ending
// as soon as the main window has been shown: the process BM_ProgramStart times.
#include <QApplication>
#include <QTimer>
#include <QTranslator>
#include <filesystem>
#include <memory>
#include <optional>

#include "data/database.hpp"
#include "platform/application.hpp"
#include "platform/application_setup.hpp"
#include "platform/window_protocol.hpp"
#include "shell/main_window.hpp"
#include "shell/start_up.hpp"

using namespace tarnafal;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  platform::Application app(argc, argv);
  shell::FolderClaim claim(argv[1]);
  std::optional<shell::CaseDatabaseOpening> opening;
  if (claim.held()) opening.emplace(argv[1]);
  const std::unique_ptr<QTranslator> qtArabic = platform::setUpInterface();
  if (!claim.heldOrSay()) return 1;

  std::optional<data::Database> opened = opening->finishOrSay();
  if (!opened) return 1;
  data::Database& db = *opened;
  shell::Form1 form1(db, argv[1]);
  platform::WindowProtocol::setMainWindow(&form1);
  if (!form1.startUp()) return 1;
  form1.show();
  // Shown: the event loop runs once, for the first painting, and the process ends.
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
