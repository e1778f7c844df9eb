#include "platform/program_end.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "data/database.hpp"
#include "data/program_files.hpp"
#include "platform/dialogs.hpp"

namespace tarnafal::platform {

namespace {
bool gEnding = false;
int gExitCode = 0;
}  // namespace

bool ProgramEnd::isEnding() { return gEnding; }
int ProgramEnd::exitCode() { return gExitCode; }

void ProgramEnd::resetForTests() {
  gEnding = false;
  gExitCode = 0;
}

void ProgramEnd::requestExit(int code) {
  if (gEnding) return;
  gEnding = true;
  gExitCode = code;
  // Makes the main loop and every nested modal loop return.
  QCoreApplication::exit(code);
}

void ProgramEnd::endInOrder(data::Database& db) {
  if (gEnding) return;
  try {
    data::Database::Transaction tx(db);
    db.exec("DELETE FROM CHECK_FILE");
    db.exec("DELETE FROM LOAD_Dovrel_show_FORM");
    tx.commit();
  } catch (const data::DatabaseError& e) {
    Dialogs::instance().message(QString::fromStdString(e.userMessage()), BoxIcon::Critical);
  }
  requestExit(0);
}

void ProgramEnd::endAtOnce(int exitCode) { requestExit(exitCode); }

void ProgramEnd::toMainMenu(const QString& companionProgram) {
  if (gEnding) return;
  QString program = companionProgram.trimmed();
  if (program.isEmpty()) {
    program = QCoreApplication::applicationFilePath();
  } else if (QFileInfo(program).isRelative()) {
    program = QString::fromStdString((data::programDirectory() / program.toStdString()).string());
  }
  // Started directly, never through a shell, so the setting cannot smuggle in a command line.
  if (!QProcess::startDetached(program, {})) {
    Dialogs::instance().message(QStringLiteral("تعذر تشغيل البرنامج ") + program, BoxIcon::Critical);
  }
  requestExit(0);
}

}  // namespace tarnafal::platform
