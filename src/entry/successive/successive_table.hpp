#pragma once
// The successive-deaths window's own work on the tables around the case in hand (MUNASKA_TEMP): the
// window's opening, the header the lines carry, and the solver's tables rebuilt from the lines. The
// lines' rules, the death blocks, the renames, the hand-over and the archive keep their own.
#include <optional>
#include <string>

#include "data/database.hpp"

namespace tarnafal::entry::successive::table {

// The window opens: the program is in use from the first entry window on (the self-test runs again
// only after an orderly end), and lines of block 0, which belong to no case, go.
void openWorkInProgress(data::Database& db);

// The header the first line of the case in hand carries: a case number of 0 (never stored) is none,
// and so is a preparer or addressee the line leaves empty (NULL).
struct FirstLine {
  std::optional<std::string> caseNumber;
  std::optional<std::string> preparer;
  std::optional<std::string> addressee;
};
// Nothing when the case in hand has no line.
std::optional<FirstLine> firstLine(data::Database& db);

// Writes the preparer and the addressee into every line of the case in hand.
void writeHeader(data::Database& db, const std::string& preparer, const std::string& addressee);

// Rebuilds DETH and WARITH_DUBLE from the lines, in one transaction.
void rebuildSolverTablesNow(data::Database& db);

}  // namespace tarnafal::entry::successive::table
