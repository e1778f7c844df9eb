#pragma once
// Loading of the heir-class tables at the start of every run: the class names and fixed texts, then
// the wording files beside the program. The files are read into a fresh set of tables that replaces
// the state's only when every file was read whole, so no run starts with half-loaded tables.
#include <filesystem>

#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

inline constexpr const char* kFileAG = "AG";
inline constexpr const char* kFileAGN = "AGN";
inline constexpr const char* kFileAGG = "AGG";
inline constexpr const char* kFileAGL = "AGL";
inline constexpr const char* kFileODREL = "ODREL";
inline constexpr const char* kFileAQ = "AQ";

// Fills CLASS_NAMES, FIXED_TEXT, TEXT_AGL, CLASS_TEXT_AG, CLASS_TEXT_AGN, CLASS_TEXT_AGG and
// CLASS_GENDER from the files in `dir`. Throws DataFileError (naming the file and the item) for a
// missing file, a file with fewer items than are read, or a gender that is not 0, 1 or 2; the state
// is then left as it was.
void loadClassTables(SolverState& state, const std::filesystem::path& dir);

}  // namespace tarnafal::solver
