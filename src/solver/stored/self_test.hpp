#pragma once
// The start-up self-test: every model case of STORG solved, each share compared with STOR and the
// expected shares added up against the solved base.
#include <filesystem>
#include <optional>
#include <string>

#include "core/console.hpp"
#include "solver/stored/stored_cases.hpp"

namespace tarnafal::solver {

inline constexpr const char* kSelfTestFailed = " هذه النسخة غير سليمة ، اضغط  لتستمر ";

enum class StoredSolve {
  SelfTest,  // the self-test's reduced solving: no notes, no rows, no rest to the grandfather after sisters
  AsRun,     // the model-case solve of a run: the full rules
};

// Solves a stored case in the state and merges it, leaving every slot's final share in
// WARITH_SHARES and the common base in TASHEEH. Prints on `console` when one is given.
void solveStoredCase(SolverState& state, const StoredCase& record, StoredSolve mode, Console* console);

// The first way a solved model case departs from its STOR record: a slot whose share differs, else
// expected shares that do not add up to the case's base (TASHEEH once merged: the reduced base of
// one deceased, the unified table's base of successive deaths). A record that divides more or less
// than its base is wrong even where it agrees with the solve, as when both copy one fault.
struct StoredDifference {
  std::size_t slot = 0;  // the slot whose share differs; 0 when the shares do not add up to the base
  double got = 0;        // the solved share, or the base
  double expected = 0;   // the expected share, or the sum of the expected shares
};
std::optional<StoredDifference> compareExpectedShares(const SolverState& state, const ExpectedShares& expected);

struct SelfTestOutcome {
  bool passed = false;
  std::string message;  // for the user when the test failed
};

// Runs the self-test over STORG and STOR of `dir` with the rule files of `dir` (the class tables
// and fixed texts are used as the state holds them). Prints each case on the console and clears it
// when every share agrees and every record adds up to its base. A missing or short file is a failed test with its own
// message.
SelfTestOutcome runSelfTest(SolverState& state, const std::filesystem::path& dir, Console& console);

}  // namespace tarnafal::solver
