#pragma once
// The rule files beside the program, read and checked when a run starts, so that no run starts
// with a rule file it cannot read:
//  AF  four records (a, b): grandmother class a (or 0, nobody) is excluded when class b is present;
//  AH  the grandmother classes in the order they receive the grandmothers' share;
//  AV  the groups of distant kindred in order of priority: first male class, last male class,
//      side offset (0: by pairs; above 0: by sides, the mother's side that far up; 1: each pair
//      parted between the sides, its first class the father's side and its second the mother's).
#include <filesystem>

#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

inline constexpr const char* kFileAF = "AF";
inline constexpr const char* kFileAH = "AH";
inline constexpr const char* kFileAV = "AV";

// Reads and checks the three files of `dir`; throws DataFileError naming the file and the item.
RuleTables readRuleFiles(const std::filesystem::path& dir);

}  // namespace tarnafal::solver
