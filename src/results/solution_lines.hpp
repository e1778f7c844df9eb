#pragma once
// The report lines (PRINT_TEXT) of a solution the solver has just written, as a results window
// first shows them: the program's name goes in front of the title line, and the second line, which
// held the name alone, goes. Both edits belong to fresh lines only: a window asks the report
// writer's once-per-solve flag (ReportWriter::takePrintTextRewritten) before it makes them, so a
// window shown again over the same lines leaves them as they are. Each edit runs in a transaction
// of its own, or both in the caller's (editFreshLines), and throws data::DatabaseError when the
// database refuses it (nothing changed then, or the caller's transaction to be rolled back).
#include "data/database.hpp"

namespace tarnafal::results {

// Puts the program's name in front of the first line that holds the title marker, if any.
void mergeTitleLine(data::Database& db);
// Deletes the second line in stored order, if there is one.
void deleteSecondLine(data::Database& db);
// Both edits inside the caller's transaction, which a refusal leaves to the caller to roll back.
void editFreshLines(data::Database& db);

}  // namespace tarnafal::results
