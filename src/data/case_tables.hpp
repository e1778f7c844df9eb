#pragma once
// The case in hand as the entry windows leave it: the single case in WARITH, a case of successive
// deaths in DETH and WARITH_DUBLE. Only named rows are read, so the rows read are exactly the rows
// counted; every name is read in its clean form (cleanName), so that names that look the same are
// one person.
#include <string>
#include <string_view>
#include <vector>

#include "data/database.hpp"

namespace tarnafal::data {

struct HeirRow {
  std::string name;
  std::string relation;  // empty when the row has none
};

struct DeceasedRow {
  std::string name;
  Value arrange;  // the order of death as stored
};

// The named heirs of the single case, in entry order (ar).
std::vector<HeirRow> readSingleCaseHeirs(Database& db);
// The named deceased of a case of successive deaths, in order of death.
std::vector<DeceasedRow> readDeceased(Database& db);
// The named heirs of one deceased, in the order the entry window wrote them.
std::vector<HeirRow> readHeirsOf(Database& db, const Value& arrange);

// Writes every name of `column` in `table` in its clean form (cleanName), so that the names of one
// person stored earlier with characters that draw nothing are one text again. Names already clean
// are not written.
void cleanNamesOf(Database& db, std::string_view table, std::string_view column);

// The entry step the entry window shows next (CASE_TYPE).
void writeEntryStep(Database& db, const std::string& step);
// The same, within a transaction the caller holds.
void writeEntryStepInTransaction(Database& db, const std::string& step);
// The entry step written there, empty when none is set. Both windows that show entry steps (the
// entry window and the training's test-problem window) read it here.
std::string entryStep(Database& db);

// The number of a case or test problem as a box of the solving window holds it (Text_case_no),
// written into a table: the number the text begins with, a whole number when it is one, 0 when the
// text begins with no number.
Value caseNumber(std::string_view text);

// The hand-over of the case or test problem to reopen: the one row of the table case_no. Runs
// inside the caller's transaction.
void writeCaseToReopen(Database& db, const Value& caseNo);

// Every stored single case's answer field (WARITH_GENERAL.no_check) set to 0, as a start of the
// program and a new set of test problems leave it. Runs inside the caller's transaction.
void zeroStoredAnswers(Database& db);

}  // namespace tarnafal::data
