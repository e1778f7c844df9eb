// The rule files (input: AF, NUL, AH, NUL, AV): read and checked as a run reads them; tables the
// reader accepts are used to solve the shipped model cases, which must not crash whatever the
// tables say.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.hpp"
#include "solver/state/rule_files.hpp"
#include "solver/stored/self_test.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<StoredCase> cases = readStoredCases(std::filesystem::path(TARNAFAL_ASSETS_DIR) / kFileSTORG);
  const std::vector<std::string> files = fuzz::parts(data, size, 3);
  const auto& dir = fuzz::scratchFolder();
  fuzz::writeFile(dir / kFileAF, files[0]);
  fuzz::writeFile(dir / kFileAH, files[1]);
  fuzz::writeFile(dir / kFileAV, files[2]);
  try {
    auto state = std::make_unique<SolverState>();
    state->RULES = readRuleFiles(dir);
    for (const StoredCase& record : cases) {
      try {
        solveStoredCase(*state, record, StoredSolve::AsRun, nullptr);
      } catch (const SolveRefused&) {
      }
    }
  } catch (const DataFileError&) {
  }
  return 0;
}
