#include "solver/stored/self_test.hpp"

#include "solver/state/rule_files.hpp"

namespace tarnafal::solver {

void solveStoredCase(SolverState& s, const StoredCase& record, StoredSolve mode, Console* console) {
  const bool selfTest = mode == StoredSolve::SelfTest;
  s.RUN_KIND = selfTest ? RunKind::SelfTest : RunKind::ModelCase;
  s.SELF_TEST_PENDING = selfTest;
  s.CONSOLE = console;
  s.REPORTS = nullptr;
  READ_STORED_CASE(s, record);
  s.SOLVE_EACH_DECEASED(!selfTest);
  s.TASHEEH = s.DETH_TASHEEH.at(1);
  // A model case is always merged, one deceased or many: its display mode is empty.
  s.SHOW_MODE.reset();
  s.MERGE_SUCCESSIVE_DEATHS();
  if (selfTest) {
    s.MENU_CHOICE = 0;
    s.PRINT_UNIFIED_TABLE("");
  }
}

SelfTestOutcome runSelfTest(SolverState& s, const std::filesystem::path& dir, Console& console) {
  console.clear();
  try {
    s.RULES = readRuleFiles(dir);
    const std::vector<StoredCase> cases = readStoredCases(dir / kFileSTORG);
    ItemReader expected = ItemReader::open(dir / kFileSTOR);
    for (const StoredCase& record : cases) {
      solveStoredCase(s, record, StoredSolve::SelfTest, &console);
      const ExpectedShares shares = readExpectedShares(expected, static_cast<std::size_t>(s.WARITH_COUNT));
      s.CASE_SERIAL = shares.code;
      for (std::size_t i = 0; i < shares.shares.size(); ++i) {
        if (shares.shares[i] != s.WARITH_SHARES[i + 1]) return {false, kSelfTestFailed};
      }
    }
  } catch (const DataFileError& e) {
    return {false, std::string(kSelfTestFailed) + "\n" + e.what()};
  } catch (const StoredCaseError& e) {
    return {false, std::string(kSelfTestFailed) + "\n" + e.what()};
  } catch (const SolveRefused& e) {
    return {false, std::string(kSelfTestFailed) + "\n" + e.what()};
  }
  s.SELF_TEST_PENDING = false;
  console.clear();
  return {true, {}};
}

}  // namespace tarnafal::solver
