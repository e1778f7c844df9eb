/*
 * Carries the start from the folder claim to the reset working tables. FolderClaim keeps a failed
 * lock's error instead of showing it, because it is made before the interface exists; heldOrSay
 * shows it later. CaseDatabaseOpening starts opening the file on a std::async thread as it is
 * made, and finishOrSay joins that thread with get(), which rethrows the thread's error, before
 * the upgrade runs on the main thread. startUp reads CHECK_FILE, runs the self-test only when that
 * table is empty, then resets the working tables. Each failure shows its message and calls
 * ProgramEnd::endAtOnce(1).
 */
#include "shell/start_up.hpp"

#include <QString>
#include <exception>
#include <memory>
#include <string>

#include "data/case_tables.hpp"
#include "data/program_files.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "shell/shell_texts.hpp"
#include "shell/upgrade_window.hpp"
#include "solver/state/solver_state.hpp"
#include "solver/stored/self_test.hpp"

namespace tarnafal::shell {

using platform::BoxButtons;
using platform::BoxIcon;
using platform::Dialogs;
using platform::ProgramEnd;

void showDatabaseError(const data::DatabaseError& e) {
  Dialogs::instance().message(toQString(e.userMessage()), BoxIcon::Critical);
}

FolderClaim::FolderClaim(const std::filesystem::path& programDir) : dir_(programDir) {
  try {
    lock_ = data::ProgramLock::take(programDir);
  } catch (const data::DatabaseError& e) {
    // The error is kept, not shown. This tells a lock-file failure (failure_ set) apart from a
    // folder another copy holds (lock_ and failure_ both empty).
    failure_ = e;
  }
}

bool FolderClaim::heldOrSay() const {
  if (held()) return true;
  if (failure_) {
    showDatabaseError(*failure_);
  } else {
    // No lock and no stored error means take() gave nothing: the message names the folder as
    // shownPath renders it.
    Dialogs::instance().message(toQString(kAlreadyRunning).arg(platform::shownPath(toQString(dir_.string()))),
                                BoxIcon::Exclamation);
  }
  return false;
}

CaseDatabaseOpening::CaseDatabaseOpening(const std::filesystem::path& programDir)
    : dir_(programDir),
      file_(std::async(std::launch::async, [dir = programDir] { return data::openCaseDatabaseFile(dir); })) {}

CaseDatabaseOpening::~CaseDatabaseOpening() {
  // After finishOrSay has called get(), valid() is false, so only an opening that was never
  // finished is waited for.
  if (file_.valid()) file_.wait();
}

std::optional<data::Database> CaseDatabaseOpening::finishOrSay() {
  try {
    // A failure of the thread (the settings, the file, the password) comes out of get().
    data::Database db = file_.get();
    // The upgrade runs here, on the main thread, because it may show a window.
    bringUpToDateShowingUpgrade(db, dir_);
    return db;
  } catch (const data::DatabaseError& e) {
    showDatabaseError(e);
    return std::nullopt;
  }
}

bool startUp(data::Database& db, const std::filesystem::path& programDir, Console& console) {
  auto fail = [](const data::DatabaseError& e) {
    showDatabaseError(e);
    ProgramEnd::endAtOnce(1);
    return false;
  };
  // A row in CHECK_FILE, whatever it holds, says the last run did not end in order: no self-test.
  bool inUse = false;
  try {
    // Any row counts, whatever its columns hold.
    inUse = db.first("SELECT * FROM CHECK_FILE").has_value();
  } catch (const data::DatabaseError& e) {
    return fail(e);
  }
  // A false result has already shown its message and ended the program, so nothing more is said
  // here.
  if (!inUse && !passSelfTest(programDir, console)) return false;
  try {
    // The resets run whether or not the self-test ran.
    resetWorkingTables(db);
  } catch (const data::DatabaseError& e) {
    return fail(e);
  }
  return true;
}

bool passSelfTest(const std::filesystem::path& programDir, Console& console) {
  solver::SelfTestOutcome outcome;
  try {
    // A fresh state, dropped as the block ends, so no value from the self-test reaches a later
    // run.
    auto state = std::make_unique<solver::SolverState>();
    outcome = solver::runSelfTest(*state, programDir, console);
  } catch (const std::exception& e) {
    // Whatever stops the model cases from being replayed, this copy cannot be trusted.
    outcome = {false, std::string(solver::kSelfTestFailed) + "\n" + e.what()};
  }
  if (outcome.passed) return true;
  Dialogs::instance().message(toQString(outcome.message), BoxIcon::None, BoxButtons::Ok, QString());
  ProgramEnd::endAtOnce(1);
  return false;
}

void resetWorkingTables(data::Database& db) {
  // A throw from any statement leaves before commit, so none of the resets is kept.
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM REPORT_DESTRIBUTER");
  db.exec("DELETE FROM STORDE_STANDERD_TEMP");
  db.exec("DELETE FROM TEST_CASE_NO_WAJBA_MAIN");
  // One row is added at every start, and nothing here empties this table.
  db.exec("INSERT INTO LOAD_Dovrel_show_FORM (LOAD_Dovrel_show_FORM) VALUES (?)", {std::string(kStartRow)});
  data::zeroStoredAnswers(db);
  db.exec("DELETE FROM Q_TIMES");
  db.exec("DELETE FROM STORDE_STANDERD_FROM_TO");
  // The table was emptied just above and is now refilled as a copy of STORDE_STANDERD, in that
  // table's rowid order.
  db.exec("INSERT INTO STORDE_STANDERD_FROM_TO SELECT * FROM STORDE_STANDERD ORDER BY rowid");
  db.exec("DELETE FROM CHECK_NAME");
  tx.commit();
}

}  // namespace tarnafal::shell
