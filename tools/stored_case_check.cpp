// stored_case_check [--as-run] DIR
// Solves every model case of DIR/STORG with the rule files of DIR (AF, AH, AV) and compares each
// slot's share with DIR/STOR: as the start-up self-test solves them, or with --as-run as a model-case
// run solves them (the full rules). The expected shares must also add up to the solved base. Prints
// "<key> ok", "<key> slot <s>: got <x> expected <y>" or "<key> total: expected shares add up to <x>,
// base <y>" per case and "N passed, M failed" last. Exit 0 when all agree, 1 when any differs, 2 when
// the input cannot be read or the solver refuses a case. Needs no database and no display.
#include <iostream>
#include <memory>
#include <string>

#include "core/report_writer.hpp"
#include "solver/state/rule_files.hpp"
#include "solver/stored/self_test.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;

int main(int argc, char** argv) {
  bool asRun = false;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--as-run") {
      asRun = true;
    } else if (dir.empty()) {
      dir = arg;
    } else {
      dir.clear();
      break;
    }
  }
  if (dir.empty()) {
    std::cerr << "usage: stored_case_check [--as-run] DIR\n";
    return 2;
  }
  // The lines are gathered and written a block at a time.
  std::string out;
  auto flush = [&out] {
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    std::cout.flush();
    out.clear();
  };
  int passed = 0;
  int failed = 0;
  std::string key;
  try {
    auto state = std::make_unique<SolverState>();
    state->RULES = readRuleFiles(dir);
    // One record at a time, read into the same storage: the run holds one case, never the file's
    // ten thousand, and takes no new memory from case to case.
    StoredCaseReader cases(std::filesystem::path(dir) / kFileSTORG);
    ItemReader stor = ItemReader::open(std::filesystem::path(dir) / kFileSTOR);
    StoredCase record;
    ExpectedShares expected;
    while (cases.next(record)) {
      key = record.key;
      solveStoredCase(*state, record, asRun ? StoredSolve::AsRun : StoredSolve::SelfTest, nullptr);
      readExpectedShares(stor, static_cast<std::size_t>(state->WARITH_COUNT), expected);
      if (expected.code != record.key) {
        flush();
        std::cerr << "STOR case code \"" << expected.code << "\" stands where \"" << record.key << "\" is expected\n";
        return 2;
      }
      const std::optional<StoredDifference> difference = compareExpectedShares(*state, expected);
      if (!difference) {
        out += record.key + " ok\n";
        ++passed;
      } else if (difference->slot != 0) {
        out += record.key + " slot " + std::to_string(difference->slot) + ": got " + numberText(difference->got) +
               " expected " + numberText(difference->expected) + "\n";
        ++failed;
      } else {
        out += record.key + " total: expected shares add up to " + numberText(difference->expected) + ", base " +
               numberText(difference->got) + "\n";
        ++failed;
      }
      if (out.size() >= 1 << 16) flush();
    }
  } catch (const std::exception& e) {
    flush();
    std::cerr << (key.empty() ? "" : key + ": ") << e.what() << "\n";
    return 2;
  }
  flush();
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
