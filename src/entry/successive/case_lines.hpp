#pragma once
// The lines of the successive case in hand (MUNASKA_TEMP) and the rules every line passes before it
// is written: a line is either a deceased line (a name in the deceased column, nothing else) or an
// heir line (a relation and a name); an heir stands once in a death block and is never the first
// deceased; every deceased after the first must be an heir of the case. Each rule reads the table
// itself and counts within the line's own death block, leaving the line out of its own counts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"

namespace tarnafal::entry::successive {

struct CaseLine {
  std::optional<std::int64_t> ar;  // the line's number in MUNASKA_TEMP; none until it is written
  // case_no: 0 for a case never stored; none when it is damaged (LinesHeader tells it).
  std::optional<std::int64_t> caseNo = 0;
  std::string relation;               // warith_relation
  std::string heir;                   // warith_name
  std::string deceased;               // deth_name
  std::string status;                 // deth_status
  std::optional<std::int64_t> block;  // arrange; none: the line belongs to no death block

  bool operator==(const CaseLine&) const = default;
};

// Every line, grouped by death block and in the order the lines were added.
std::vector<CaseLine> readCaseLines(data::Database& db);
std::optional<CaseLine> readCaseLine(data::Database& db, std::int64_t ar);

// The first deceased: the deceased of the lowest death block.
std::optional<std::string> firstDeceased(data::Database& db);

// The refusal of a new heir name for `line` (`block`: the block the line is in or will join), or
// nothing. An empty name is left to the line's own rules.
std::optional<std::string> checkHeirName(data::Database& db, const CaseLine& line, const std::string& name,
                                         std::optional<std::int64_t> block);

// How a line is written: with add-heirs mode on, a line of no block joins `joiningBlock` (the
// current death block, or the block of a deceased being chosen).
struct LineContext {
  bool addHeirsMode = false;
  std::optional<std::int64_t> joiningBlock;
};

struct LineWrite {
  std::optional<std::string> refusal;  // set: nothing was written
  CaseLine written;                    // the line as stored (its number, block and status)
};

// Checks the line, completes its block and status and writes it (a new line is added, a stored one
// changed) in one transaction. A refused line changes nothing.
LineWrite writeLine(data::Database& db, const CaseLine& line, const LineContext& context);

// The refusal of deleting a stored line, or nothing.
std::optional<std::string> checkDelete(data::Database& db, const CaseLine& line);
// Deletes a stored line.
void deleteLine(data::Database& db, std::int64_t ar);

}  // namespace tarnafal::entry::successive
