// The model-case checker as a whole process against the solver's own time, over a generated set of
// model cases: the shipped STORG and STOR repeated under new case numbers (14,007 cases by
// default; --cases_repeat=N for N copies of the 87 shipped cases).
//
//  - BM_CheckerWholeProcess/<mode>: tools/stored_case_check started on the set, its output thrown
//    away, timed from start to exit: reading both files, solving, comparing, printing, and the
//    start and end of the process.
//  - BM_SolvedInProcess/<mode>: the same records solved as the checker solves them, read
//    beforehand: the solver's own time.
//  - BM_ProcessStartAndEnd: the checker started with no folder (it only prints its usage): what a
//    process costs on this machine whatever it does.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/state/rule_files.hpp"
#include "solver/stored/self_test.hpp"

extern char** environ;

using namespace tarnafal;
using namespace tarnafal::solver;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TARNAFAL_ASSETS_DIR;
const char* const kChecker = TARNAFAL_STORED_CASE_CHECK;
int repeats = 161;  // 161 x 87 = 14,007 cases

std::vector<std::string> lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The set: every record of STORG and STOR copied `repeats` times, the copies numbered on from the
// shipped numbers' count, so that each STOR record still follows its STORG record's key.
class GeneratedSet {
 public:
  GeneratedSet() : dir_(fs::temp_directory_path() / ("tarnafal_checker_bench_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* file : {"AF", "AH", "AV"}) fs::copy_file(kAssets / file, dir_ / file);
    const std::string keyHead = "ت/ ";
    auto isKey = [&](const std::string& line) { return line.rfind(keyHead, 0) == 0; };
    const std::vector<std::string> storg = lines(kAssets / kFileSTORG);
    const std::vector<std::string> stor = lines(kAssets / kFileSTOR);
    std::ofstream outStorg(dir_ / kFileSTORG, std::ios::binary);
    std::ofstream outStor(dir_ / kFileSTOR, std::ios::binary);
    const std::size_t shipped = static_cast<std::size_t>(std::count_if(storg.begin(), storg.end(), isKey));
    for (int copy = 0; copy < repeats; ++copy) {
      std::size_t number = static_cast<std::size_t>(copy) * shipped;
      for (const std::string& line : storg) {
        outStorg << (isKey(line) ? keyHead + std::to_string(++number) : line) << "\r\n";
      }
      number = static_cast<std::size_t>(copy) * shipped;
      for (const std::string& line : stor) {
        // A STOR record begins with its case code, then the shares after the first comma.
        outStor << (isKey(line) ? keyHead + std::to_string(++number) + line.substr(line.find(',')) : line) << "\r\n";
      }
    }
    cases_ = static_cast<std::int64_t>(shipped) * repeats;
  }
  ~GeneratedSet() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }
  std::int64_t cases() const { return cases_; }

 private:
  fs::path dir_;
  std::int64_t cases_ = 0;
};

GeneratedSet& generatedSet() {
  static GeneratedSet set;
  return set;
}

// Runs the checker with `args`, its output to /dev/null; returns its exit code.
int runChecker(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(kChecker)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, kChecker, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void checkerWholeProcess(benchmark::State& state, bool asRun) {
  GeneratedSet& set = generatedSet();
  std::vector<std::string> args;
  if (asRun) args.emplace_back("--as-run");
  args.push_back(set.dir().string());
  for (auto _ : state) {
    if (runChecker(args) != 0) state.SkipWithError("the checker did not agree with the generated set");
  }
  state.SetItemsProcessed(state.iterations() * set.cases());
}

void solvedInProcess(benchmark::State& state, bool asRun) {
  GeneratedSet& set = generatedSet();
  SolverState s;
  s.RULES = readRuleFiles(set.dir());
  const std::vector<StoredCase> cases = readStoredCases(set.dir() / kFileSTORG);
  for (auto _ : state) {
    for (const StoredCase& record : cases) {
      solveStoredCase(s, record, asRun ? StoredSolve::AsRun : StoredSolve::SelfTest, nullptr);
      benchmark::DoNotOptimize(s.WARITH_SHARES[1]);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cases.size()));
}

}  // namespace

BENCHMARK_CAPTURE(checkerWholeProcess, SelfTest, false)
    ->Name("BM_CheckerWholeProcess/SelfTest")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(solvedInProcess, SelfTest, false)->Name("BM_SolvedInProcess/SelfTest")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkerWholeProcess, AsRun, true)
    ->Name("BM_CheckerWholeProcess/AsRun")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(solvedInProcess, AsRun, true)->Name("BM_SolvedInProcess/AsRun")->Unit(benchmark::kMillisecond);

static void BM_ProcessStartAndEnd(benchmark::State& state) {
  for (auto _ : state) runChecker({});
}
BENCHMARK(BM_ProcessStartAndEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // --cases_repeat=N: N copies of the shipped cases in the generated set.
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--cases_repeat=", 15) == 0) {
      repeats = std::max(1, std::atoi(argv[i] + 15));
    } else {
      rest.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  std::printf("generated set: %lld model cases\n", static_cast<long long>(generatedSet().cases()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
