#pragma once
// The start of the program before the main window shows: the case database opened (with the
// upgrade window while an older one is brought up to date), the self-test on a fresh start, and the
// resets of the working tables that must not outlive a run. Every failure here shows its message
// and ends the program in an orderly way.
#include <filesystem>
#include <future>
#include <optional>

#include "core/console.hpp"
#include "data/database.hpp"
#include "data/program_lock.hpp"

namespace tarnafal::shell {

// This copy's claim on its program folder (data/program_lock.hpp): the lock is tried as the object
// is made, before the case database is opened, and held until the object goes, so it is made before
// the database and goes after it: its descriptor of the database, closed while a connection is
// open, would let go of the engine's own locks. Made before the interface is set up, it shows
// nothing itself.
class FolderClaim {
 public:
  explicit FolderClaim(const std::filesystem::path& programDir);

  bool held() const { return lock_.has_value(); }
  // True when the folder is held; otherwise false, after the message of why not: another copy
  // runs from the folder, or the lock file could not be made.
  bool heldOrSay() const;

 private:
  std::filesystem::path dir_;
  std::optional<data::ProgramLock> lock_;
  std::optional<data::DatabaseError> failure_;
};

// The case database beside the program, brought up to date when an older version made it; nothing,
// after its message, when it cannot be opened. Two steps, so that the start does not wait for the
// key derivation of the encryption (tens of milliseconds of one core, the same at every start):
// made, it opens the case database's file on a thread of its own, which uses nothing of Qt; the
// start meanwhile sets up its interface on the main thread. finishOrSay waits for the file, then brings it up to date
// on the main thread (the upgrade window is a window), or says what went wrong.
class CaseDatabaseOpening {
 public:
  explicit CaseDatabaseOpening(const std::filesystem::path& programDir);
  CaseDatabaseOpening(const CaseDatabaseOpening&) = delete;
  CaseDatabaseOpening& operator=(const CaseDatabaseOpening&) = delete;
  // Waits for the thread when the start ends before finishOrSay.
  ~CaseDatabaseOpening();

  std::optional<data::Database> finishOrSay();

 private:
  std::filesystem::path dir_;
  std::future<data::Database> file_;
};

// The start-up: the self-test when the last run ended in order (CHECK_FILE empty), then the
// start-up statements. False when the program must end: the failure's message was shown and
// ProgramEnd::endAtOnce was called. `console` is where the self-test prints its cases.
bool startUp(data::Database& db, const std::filesystem::path& programDir, Console& console);

// The self-test over the model cases of `programDir`, printing on `console`. False when it failed:
// its message was shown and ProgramEnd::endAtOnce was called.
bool passSelfTest(const std::filesystem::path& programDir, Console& console);

// The start-up statements, in one transaction: a start makes every reset or none of them. Throws
// data::DatabaseError.
void resetWorkingTables(data::Database& db);

// A database refusal's message, as the start and the main menu show it.
void showDatabaseError(const data::DatabaseError& e);

}  // namespace tarnafal::shell
