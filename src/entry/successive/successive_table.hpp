#pragma once
// The successive-deaths window's own work on the tables around the case in hand (MUNASKA_TEMP): the
// window's opening, the header the lines carry (read here for the window, a new line and the
// archive alike), and the solver's tables rebuilt from the lines. The lines' rules, the death
// blocks, the renames, the hand-over and the archive keep their own.
#include <cstdint>
#include <optional>
#include <string>

#include "data/database.hpp"

namespace tarnafal::entry::successive::table {

// The window opens: the program is in use from the first entry window on (the self-test runs again
// only after an orderly end), and lines of block 0, which belong to no case, go.
void openWorkInProgress(data::Database& db);

// The header of the case in hand, as its lines carry it. Every line carries the same header (it is
// written into all of them, and a new line takes it from the others); it is read from the first
// line in the lines' order (by block, then as written). A case number of 0 (never stored) is none,
// and so is a preparer or addressee the lines leave empty (NULL).
struct LinesHeader {
  std::optional<std::int64_t> caseNumber;
  std::optional<std::string> preparer;
  std::optional<std::string> addressee;
  // A case number that no stored case may have (storedCaseNumber) is a damaged record: it is no
  // number of the header, and this tells it. The lines and the rest of the header stand.
  std::optional<std::string> damagedNumber;
};
// Nothing when the case in hand has no line.
std::optional<LinesHeader> headerOfLines(data::Database& db);

// What is told with a damaged case number of the case in hand.
inline constexpr const char* kNumberLeftOutOfBox = "فلم يوضع هذا الرقم في مربع رقم المسألة، وبقيت خطوط المسألة كما هي";

// Writes the preparer and the addressee into every line of the case in hand.
void writeHeader(data::Database& db, const std::string& preparer, const std::string& addressee);

// Rebuilds DETH and WARITH_DUBLE from the lines, in one transaction.
void rebuildSolverTablesNow(data::Database& db);

}  // namespace tarnafal::entry::successive::table
