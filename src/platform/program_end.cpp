#include "platform/program_end.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "data/database.hpp"
#include "data/program_files.hpp"
#include "platform/dialogs.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::platform {

namespace {
bool gEnding = false;
int gExitCode = 0;
// The program a main-menu button handed over to; empty: none.
QString gHandedOverTo;
}  // namespace

bool ProgramEnd::isEnding() { return gEnding; }
int ProgramEnd::exitCode() { return gExitCode; }

void ProgramEnd::resetForTests() {
  gEnding = false;
  gExitCode = 0;
  gHandedOverTo.clear();
  // An end leaves Qt's request to quit standing until a main loop takes it up: every exec() after
  // it would return at once, so a later test's modal window would never wait for its answer. A main
  // loop that quits as soon as it starts takes the request up, and runs what the test left posted.
  // Only outside every event loop: inside one, the quit would end that loop instead.
  if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() == 0) {
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
}

void ProgramEnd::requestExit(int code) {
  if (gEnding) return;
  gEnding = true;
  gExitCode = code;
  // Makes the main loop and every nested modal loop return.
  QCoreApplication::exit(code);
}

void ProgramEnd::endInOrder(data::Database& db, Failure failure) {
  if (gEnding) return;
  try {
    data::Database::Transaction tx(db);
    db.exec("DELETE FROM CHECK_FILE");
    db.exec("DELETE FROM LOAD_Dovrel_show_FORM");
    tx.commit();
  } catch (const data::DatabaseError& e) {
    if (failure == Failure::Tell) Dialogs::instance().message(toQString(e.userMessage()), BoxIcon::Critical);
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
    program = toQString((data::programDirectory() / toUtf8(program)).string());
  }
  gHandedOverTo = program;
  requestExit(0);
}

void ProgramEnd::startHandedOver() {
  const QString program = std::exchange(gHandedOverTo, QString());
  if (program.isEmpty()) return;
  // Started directly, never through a shell, so the setting cannot smuggle in a command line.
  if (QProcess::startDetached(program, {})) return;
  // The run is over: the windows it leaves (the solving window stays open while the program ends)
  // go out of sight, and the box that says why nothing started is shown, though boxes are not
  // while the program ends.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  gEnding = false;
  Dialogs::instance().message(QStringLiteral("تعذر تشغيل البرنامج ") + shownPath(program), BoxIcon::Critical);
  gEnding = true;
}

}  // namespace tarnafal::platform
