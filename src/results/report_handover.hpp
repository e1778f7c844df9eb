#pragma once
// The hand-over of a solution's report tables to the report database beside the program: the
// opening words of each deceased, the unit of the unified shares, the report mode, then the six
// report tables of the report database replaced by copies of their namesakes.
#include <filesystem>
#include <string>
#include <string_view>

#include "data/database.hpp"

namespace tarnafal::results {

// The tables copied, in the order they are copied.
inline constexpr const char* kCopiedReportTables[] = {"PRINT_TEXT2", "PRINT_TEXT2_CHILED", "PRINT_TITLE",
                                                      "TAWHEED",     "TAWHEED_CHILED",     "NOTS_CHILED"};

// True when the report lines carry the heading of a unified table (a solution of successive deaths).
bool hasUnifiedHeading(data::Database& db);

struct HandOverChoice {
  bool unifiedOnly = false;  // successive deaths: report the unified table alone
  std::string currency;      // currency of a divided estate
};

// Runs the whole hand-over in one transaction, with the report database attached: a refusal
// (a missing file or table, a row the report database does not take) throws data::DatabaseError and
// leaves both databases as they were. Returns the report mode in force afterwards.
std::string handOverReports(data::Database& db, const std::filesystem::path& reportFile, const HandOverChoice& choice);
// The same statements inside the caller's transaction, with the report database attached by the
// caller; a refusal leaves the rollback to the caller.
std::string handOverInTransaction(data::Database& db, const HandOverChoice& choice);

// Replaces REPORT_NAME of the attached report database by one row. Runs inside the caller's
// transaction; the report database must be attached as "report".
void writeReportName(data::Database& db, std::string_view name);

}  // namespace tarnafal::results
