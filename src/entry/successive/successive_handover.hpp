#pragma once
// The run of the successive-deaths window: the case in hand, its lines in MUNASKA_TEMP, is checked
// and handed to the solver as DETH (one row per deceased) and WARITH_DUBLE (one row per heir line).
// The archive rebuilds and checks the same way before it stores or rewrites a case.
#include <optional>
#include <string>

#include "data/database.hpp"

namespace tarnafal::entry::successive {

// How many deceased a case holds: at least two, and no more than the solver holds.
inline constexpr long long kFewestDeceased = 2;
inline constexpr long long kMostDeceased = 30;

// The header boxes of the case in hand.
struct SuccessiveHeader {
  std::string number;  // the stored case it came from or was stored as; empty for a case never stored
  std::string title;   // the stored case's title; empty until the case is stored or loaded
  std::string preparer;
  std::string addressee;  // kNoAddressee or empty: none
};

// Empties DETH and WARITH_DUBLE and fills them again from the deceased lines and the heir lines of
// MUNASKA_TEMP, in line order, every name in its clean form. Runs inside the caller's transaction.
void rebuildSolverTables(data::Database& db);

// The checks of a rebuilt case. The run asks first whether the case is complete, then for the
// preparer; the archive asks for the preparer first. The rest follow in the same order: 2 to 30
// deceased, heirs for every deceased, every later deceased an heir of an earlier one.
enum class CheckOrder { Run, Archive };
// The message of the first check that fails, or nothing for a case that can be solved.
std::optional<std::string> checkCase(data::Database& db, const std::string& preparer, CheckOrder order);

struct RunOutcome {
  std::optional<std::string> refusal;  // shown with the critical icon; the window stays open
  bool accepted() const { return !refusal.has_value(); }
};

// The run: rebuilds the solver's tables, adds "-" to the addressee list when no addressee is given,
// checks the case and, when it passes, writes the header into DETH and every line of MUNASKA_TEMP and
// the preparer and addressee into the report-name tables, all in one transaction. On a refusal the
// rebuilt tables and the "-" stay, and nothing else is written. The caller then passes the case
// number to the solving window and closes.
RunOutcome handOverCase(data::Database& db, const SuccessiveHeader& header);

}  // namespace tarnafal::entry::successive
