#pragma once
// The start-up self-test: every model case of STORG solved and each share compared with STOR.
#include <filesystem>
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

struct SelfTestOutcome {
  bool passed = false;
  std::string message;  // for the user when the test failed
};

// Runs the self-test over STORG and STOR of `dir` with the rule files of `dir` (the class tables
// and fixed texts are used as the state holds them). Prints each case on the console and clears it
// when every share agrees. A missing or short file is a failed test with its own message.
SelfTestOutcome runSelfTest(SolverState& state, const std::filesystem::path& dir, Console& console);

}  // namespace tarnafal::solver
