#pragma once
// The names the printed report carries for the case handed to the solver: its preparer and the
// body it is addressed to. Both entry windows hand them over the same way.
#include <string>
#include <string_view>

#include "data/database.hpp"

namespace tarnafal::entry {

// The addressee that stands for none: the addressee list holds it, and a case that names no
// addressee may keep it as its addressee.
inline constexpr const char* kNoAddressee = "-";

// Whether an addressee names one: it is neither empty nor kNoAddressee.
inline bool namesAnAddressee(std::string_view addressee) { return !addressee.empty() && addressee != kNoAddressee; }

// Puts kNoAddressee into the addressee list (ADRESS_ENTRY_NAME) unless it is there.
void listNoAddressee(data::Database& db);

// A recalled case's preparer and named addressee rejoin their pick lists (DATA_ENTRY_NAME,
// ADRESS_ENTRY_NAME) when they were deleted there.
void relistStoredNames(data::Database& db, const std::string& preparer, const std::string& addressee);

// Empties the print mode and the two one-row report-name tables, then writes the preparer and the
// addressee into them unless they are empty or "-". Runs inside the caller's transaction.
void writeReportNames(data::Database& db, const std::string& preparer, const std::string& addressee);

}  // namespace tarnafal::entry
