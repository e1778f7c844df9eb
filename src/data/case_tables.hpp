#pragma once
// The case in hand as the entry windows leave it: the single case in WARITH, a case of successive
// deaths in DETH and WARITH_DUBLE. Only named rows are read, so the rows read are exactly the rows
// counted.
#include <string>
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

// The entry step the entry window shows next.
void writeEntryStep(Database& db, const std::string& step);

}  // namespace tarnafal::data
