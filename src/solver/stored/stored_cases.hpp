#pragma once
// The model cases: complete cases kept as text records in STORG beside the program, and the shares
// the self-test expects of them in STOR. Every record is checked before it reaches the heir slots.
//
// STORG record:  "ت/ 12"                               key: "ت/", a blank, the number
//                " 2, 1, 3,م"                          school, deceased, heir slots, kind
//                name, last slot                       per deceased in order of death, then
//                name,relation, class code             one line per heir slot of that deceased
// STOR record:   case code, then one share per heir slot (items spread over lines at will).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/item_reader.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

inline constexpr const char* kFileSTORG = "STORG";
inline constexpr const char* kFileSTOR = "STOR";
inline constexpr Whole kEveryStoredCase = 999;

struct StoredHeir {
  std::string name;
  std::string relation;
  Whole classCode = 0;
};

struct StoredDeceased {
  std::string name;
  Whole lastSlot = 0;
};

struct StoredCase {
  std::string key;  // "ت/ 12"
  Whole school = 0;
  std::string kind;
  std::vector<StoredDeceased> deceased;
  std::vector<StoredHeir> heirs;  // slot 1 is heirs[0]
};

struct ExpectedShares {
  std::string code;
  std::vector<double> shares;
};

// A record that breaks the layout or the solver's limits; names the file and the record.
class StoredCaseError : public std::runtime_error {
 public:
  StoredCaseError(const std::string& file, const std::string& record, const std::string& what);
};

// The key of case number n: "ت/" and the number with a blank for its sign.
std::string storedCaseKey(Whole n);

// Reads every record of STORG (blank lines after the last record are ignored). Throws
// DataFileError for a missing or short file and StoredCaseError for a record out of bounds.
std::vector<StoredCase> readStoredCases(const std::filesystem::path& file);
// Reads the next STOR record: its case code and `slots` shares (the slots of the case once solved,
// a treasury slot the solve adds included). Throws DataFileError when STOR ends or an item is no number.
ExpectedShares readExpectedShares(ItemReader& reader, std::size_t slots);

// Loads a record into the working state, as a model case is loaded before it is solved: nothing
// else of the state changes.
void READ_STORED_CASE(SolverState& state, const StoredCase& record);

// The records a model-case request solves: the one whose key equals case n, or every record for 999;
// none for a number no record carries (or 0).
std::vector<const StoredCase*> FIND_STORED_CASE(const std::vector<StoredCase>& cases, Whole n);

}  // namespace tarnafal::solver
