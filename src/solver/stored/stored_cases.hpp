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

// Reads the records of STORG one after another. Each record is checked before it reaches the heir
// slots: its numbers within the solver's limits (a number out of range, however large, is refused
// before it becomes a whole number), its slots in order, and every heir as the intake of a new case
// would take it: the relation names the class code the record gives, and the heir may stand beside
// the heirs of the same deceased before it (intakeRefusal: no second father, mother, husband or
// grandfather of one generation, not both spouses, at most four wives, nobody twice in one class).
class StoredCaseReader {
 public:
  // Throws DataFileError when the file cannot be opened.
  explicit StoredCaseReader(const std::filesystem::path& file);
  // Over a text already read (named by the reader).
  explicit StoredCaseReader(ItemReader reader);
  // The next record into `record`, whose storage is used again; false at the end of the file
  // (blank lines after the last record are ignored). Throws DataFileError for a short file and
  // StoredCaseError for a record that breaks the layout, the limits or the intake's rules.
  bool next(StoredCase& record);

 private:
  Whole wholeItem(const std::string& record, const char* what, Whole lowest, Whole highest, const char* range);
  [[gnu::noinline]] Whole wholeItemTheLongWay(double value, const std::string& record, const char* what, Whole lowest,
                                              Whole highest, const char* range) const;
  // Holds heirs[at] to the intake's rules against the heirs of the same deceased before it, from
  // heirs[first] on.
  void checkAsTheIntake(const std::vector<StoredHeir>& heirs, std::size_t first, std::size_t at,
                        const std::string& record);
  bool onlyBlanksLeft();

  ItemReader reader_;
  std::size_t records_ = 0;
  std::vector<StoredHeir> spareHeirs_;
};

// Every record of STORG, read and checked as StoredCaseReader does.
std::vector<StoredCase> readStoredCases(const std::filesystem::path& file);
// Reads the next STOR record: its case code and `slots` shares (the slots of the case once solved,
// a treasury slot the solve adds included). Throws DataFileError when STOR ends or an item is no number.
ExpectedShares readExpectedShares(ItemReader& reader, std::size_t slots);
// As readExpectedShares, into `expected`, whose storage is used again.
void readExpectedShares(ItemReader& reader, std::size_t slots, ExpectedShares& expected);

// Loads a record into the working state, as a model case is loaded before it is solved: nothing
// else of the state changes.
void READ_STORED_CASE(SolverState& state, const StoredCase& record);

// The records a model-case request solves: the one whose key equals case n, or every record for 999;
// none for a number no record carries (or 0).
std::vector<const StoredCase*> FIND_STORED_CASE(const std::vector<StoredCase>& cases, Whole n);

}  // namespace tarnafal::solver
