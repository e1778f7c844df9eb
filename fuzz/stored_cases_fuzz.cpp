// STORG and STOR (input: STORG, NUL, STOR): every record the reader accepts is solved as the
// self-test and as a model-case run solve it, and compared with its expected shares. The reader
// must refuse whatever the solver cannot take; nothing may crash, overflow or read out of bounds.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.hpp"
#include "solver/state/rule_files.hpp"
#include "solver/stored/self_test.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const RuleTables rules = readRuleFiles(TARNAFAL_ASSETS_DIR);
  const std::vector<std::string> files = fuzz::parts(data, size, 2);
  try {
    StoredCaseReader cases(ItemReader(kFileSTORG, files[0]));
    ItemReader stor(kFileSTOR, files[1]);
    auto state = std::make_unique<SolverState>();
    state->RULES = rules;
    StoredCase record;
    ExpectedShares expected;
    while (cases.next(record)) {
      solveStoredCase(*state, record, StoredSolve::AsRun, nullptr);
      solveStoredCase(*state, record, StoredSolve::SelfTest, nullptr);
      readExpectedShares(stor, static_cast<std::size_t>(state->WARITH_COUNT), expected);
      compareExpectedShares(*state, expected);
    }
  } catch (const DataFileError&) {
  } catch (const StoredCaseError&) {
  } catch (const SolveRefused&) {
  }
  return 0;
}
