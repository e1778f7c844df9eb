#include "solver/stored/self_test.hpp"

#include "core/report_writer.hpp"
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
  s.TASHEEH = s.DETH_TASHEEH.at(kFirstDeceased);
  // A model case is always merged, one deceased or many: its display mode is empty.
  s.SHOW_MODE.reset();
  s.MERGE_SUCCESSIVE_DEATHS();
  if (selfTest) {
    s.MENU_CHOICE = 0;
    s.PRINT_UNIFIED_TABLE("");
  }
}

std::optional<StoredDifference> compareExpectedShares(const SolverState& s, const ExpectedShares& expected) {
  double sum = 0;
  for (std::size_t i = 0; i < expected.shares.size(); ++i) {
    if (expected.shares[i] != s.WARITH_SHARES[i + 1]) {
      return StoredDifference{i + 1, s.WARITH_SHARES[i + 1], expected.shares[i]};
    }
    sum += expected.shares[i];
  }
  if (sum != s.TASHEEH) return StoredDifference{0, s.TASHEEH, sum};
  return std::nullopt;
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
      if (const std::optional<StoredDifference> difference = compareExpectedShares(s, shares)) {
        if (difference->slot != 0) return {false, kSelfTestFailed};
        const StoredCaseError offBase(expected.fileName(), shares.code,
                                      "مجموع السهام " + numberText(difference->expected) + " لا يساوي اصل المسألة " +
                                          numberText(difference->got));
        return {false, std::string(kSelfTestFailed) + "\n" + offBase.what()};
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
