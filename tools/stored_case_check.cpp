// stored_case_check [--as-run] DIR
// Solves every model case of DIR/STORG with the rule files of DIR (AF, AH, AV) and compares each
// slot's share with DIR/STOR: as the start-up self-test solves them, or with --as-run as a model-case
// run solves them (the full rules). The expected shares must also add up to the solved base. Prints
// "<key> ok", "<key> slot <s>: got <x> expected <y>" or "<key> total: expected shares add up to <x>,
// base <y>" per case and "N passed, M failed" last. Exit 0 when all agree, 1 when any differs, 2 when
// the input cannot be read or the solver refuses a case. Needs no database and no display.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/report_writer.hpp"
#include "solver/state/rule_files.hpp"
#include "solver/stored/self_test.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;

namespace {
// The checker writes through C's streams, not iostreams: iostreams build their locale tables before
// main, a dozen pages touched for the first time that a short run would pay for and never use.
void writeText(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }
}  // namespace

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
    writeText(stderr, "usage: stored_case_check [--as-run] DIR\n");
    return 2;
  }
  // The lines are gathered and written a block at a time, in storage taken once: a block of a few
  // pages, since every page a short process touches for the first time costs it a fault.
  constexpr std::size_t kBlock = 16 * 1024;
  std::string out;
  out.reserve(2 * kBlock);
  auto flush = [&out] {
    writeText(stdout, out);
    std::fflush(stdout);
    out.clear();
  };
  int passed = 0;
  int failed = 0;
  std::string key;
  try {
    auto state = std::make_unique<SolverState>();
    state->RULES = readRuleFiles(dir);
    // The records are read a few at a time ahead of their solving, into the same storage each
    // time: the run holds a few cases, never the file's ten thousand, and takes no new memory from
    // case to case, while the reading and the solving each go over several cases in turn with their
    // code and data still at hand in the processor's caches. A record that cannot be read is
    // reported once the records before it are checked, as it would be in its turn.
    constexpr std::size_t kAhead = 32;
    StoredCaseReader cases(std::filesystem::path(dir) / kFileSTORG);
    ItemReader stor = ItemReader::open(std::filesystem::path(dir) / kFileSTOR);
    std::vector<StoredCase> ahead(kAhead);
    ExpectedShares expected;
    for (bool more = true; more;) {
      std::size_t count = 0;
      std::exception_ptr unread;
      try {
        while (count < kAhead && (more = cases.next(ahead[count]))) ++count;
      } catch (...) {
        unread = std::current_exception();
      }
      for (std::size_t i = 0; i < count; ++i) {
        const StoredCase& record = ahead[i];
        key = record.key;
        solveStoredCase(*state, record, asRun ? StoredSolve::AsRun : StoredSolve::SelfTest, nullptr);
        readExpectedShares(stor, static_cast<std::size_t>(state->WARITH_COUNT), expected);
        if (expected.code != record.key) {
          flush();
          writeText(stderr,
                    "STOR case code \"" + expected.code + "\" stands where \"" + record.key + "\" is expected\n");
          return 2;
        }
        const std::optional<StoredDifference> difference = compareExpectedShares(*state, expected);
        out += record.key;
        if (!difference) {
          out += " ok\n";
          ++passed;
        } else if (difference->slot != 0) {
          out += " slot " + std::to_string(difference->slot) + ": got " + numberText(difference->got) + " expected " +
                 numberText(difference->expected) + "\n";
          ++failed;
        } else {
          out += " total: expected shares add up to " + numberText(difference->expected) + ", base " +
                 numberText(difference->got) + "\n";
          ++failed;
        }
        if (out.size() >= kBlock) flush();
      }
      if (unread) std::rethrow_exception(unread);
    }
  } catch (const std::exception& e) {
    flush();
    writeText(stderr, (key.empty() ? "" : key + ": ") + e.what() + "\n");
    return 2;
  }
  flush();
  writeText(stdout, std::to_string(passed) + " passed, " + std::to_string(failed) + " failed\n");
  return failed == 0 ? 0 : 1;
}
