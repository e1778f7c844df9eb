#pragma once
// The names the printed report carries for the case handed to the solver: its preparer and the
// body it is addressed to. Both entry windows hand them over the same way.
#include <string>

#include "data/database.hpp"

namespace tarnafal::entry {

// The addressee that stands for none.
inline constexpr const char* kNoAddressee = "-";

// Empties the print mode and the two one-row report-name tables, then writes the preparer and the
// addressee into them unless they are empty or "-". Runs inside the caller's transaction.
void writeReportNames(data::Database& db, const std::string& preparer, const std::string& addressee);

}  // namespace tarnafal::entry
