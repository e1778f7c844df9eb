#include "shell/program.hpp"

#include <QApplication>
#include <QPointer>
#include <QTranslator>
#include <memory>
#include <optional>

#include "case_run/solving_window.hpp"
#include "data/database.hpp"
#include "platform/application_setup.hpp"
#include "platform/program_end.hpp"
#include "platform/window_protocol.hpp"
#include "results/results_window.hpp"
#include "shell/main_window.hpp"
#include "shell/start_up.hpp"
#include "training/checking_window_factory.hpp"
#include "training/question_window.hpp"
#include "training/training_window.hpp"

namespace tarnafal::shell {

namespace {

// The program's run over its folder, from the claim on the folder to the end of the main loop.
// Everything it makes goes as it returns, the claim last: the folder is held until the database
// is closed.
int runOverFolder(const std::filesystem::path& programDir) {
  // Claimed before the case database is opened, so a second copy touches no table of the first.
  FolderClaim claim(programDir);
  // The case database's file opens on a thread of its own while the interface is set up.
  std::optional<CaseDatabaseOpening> opening;
  if (claim.held()) opening.emplace(programDir);
  // Qt's own dialogs in Arabic; without the catalogue they stay in Qt's language and the program goes on.
  const std::unique_ptr<QTranslator> qtArabic = platform::setUpInterface();
  if (!claim.heldOrSay()) return 1;

  std::optional<data::Database> db = opening->finishOrSay();
  if (!db) return 1;

  Form1 form1(*db, programDir);
  platform::WindowProtocol::setMainWindow(&form1);
  // Each case entry of the menu opens a solving window for one run; a second entry waits until
  // that run is over.
  form1.setCaseRunLauncher([&form1, &db, programDir] {
    auto* solving = new case_run::Form13(*db, programDir, [](case_run::Form13& window) -> std::unique_ptr<QDialog> {
      auto results = std::make_unique<results::Form14>(window.database(), window.mailboxes(), window.reports(), &window,
                                                       window.programDir());
      results->mayStartNewCase = [&window] { return window.mayStartNewCase(); };
      return results;
    });
    solving->setAttribute(Qt::WA_DeleteOnClose);
    form1.setCaseRunActive(true);
    QObject::connect(solving, &case_run::Form13::runFinished, &form1, [&form1] { form1.setCaseRunActive(false); });
    solving->start();
  });
  // The test questions open beside the main window; a second click brings the open window forward.
  QPointer<training::Form15> questions;
  form1.setTestQuestionsLauncher(
      [&questions, &db] { training::showTestQuestions(questions, *db, training::programRandom()); });
  // The test problems run in the training solving window in the same way.
  form1.setTrainingRunLauncher([&form1, &db, programDir] {
    auto* training = new training::Form2(*db, programDir, training::makeCheckingWindow);
    training->setAttribute(Qt::WA_DeleteOnClose);
    form1.setCaseRunActive(true);
    QObject::connect(training, &training::Form2::runFinished, &form1, [&form1] { form1.setCaseRunActive(false); });
    training->start();
  });
  // The self-test (on a fresh start) and the start-up resets come before the window shows; a
  // failed self-test has shown its message and ends the program here.
  if (!form1.startUp()) return platform::ProgramEnd::exitCode();
  form1.show();
  if (platform::ProgramEnd::isEnding()) return platform::ProgramEnd::exitCode();
  return QApplication::exec();
}

}  // namespace

int runProgram(const std::filesystem::path& programDir) {
  const int exitCode = runOverFolder(programDir);
  platform::ProgramEnd::startHandedOver();
  return exitCode;
}

}  // namespace tarnafal::shell
