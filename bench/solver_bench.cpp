// The solver's speed on the model cases (the self-test path and the model-case run's path), and one
// full single-case solve with its notes and report rows written to a case database.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/program_files.hpp"
#include "data/report_tables.hpp"
#include "solver/state/class_files.hpp"
#include "solver/state/rule_files.hpp"
#include "solver/stored/self_test.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;

namespace {
const std::filesystem::path kAssets = TARNAFAL_ASSETS_DIR;

// Times repeated passes over every model case in the STORG file, each solved in the given mode.
// Rules, class tables and cases load once, outside the timed loop, and one solver state is reused
// by every case and every iteration.
void solveModelCases(benchmark::State& state, StoredSolve mode) {
  SolverState s;
  s.RULES = readRuleFiles(kAssets);
  loadClassTables(s, kAssets);
  const std::vector<StoredCase> cases = readStoredCases(kAssets / kFileSTORG);
  for (auto _ : state) {
    for (const StoredCase& record : cases) {
      solveStoredCase(s, record, mode, nullptr);
      // Reading the first share slot after each solve keeps the solve's result in use.
      benchmark::DoNotOptimize(s.WARITH_SHARES[1]);
    }
  }
  // Items are cases, so the rate reads as cases per second: 3 iterations over 40 cases count 120
  // items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cases.size()));
}
}  // namespace

static void BM_ModelCasesSelfTestPath(benchmark::State& state) { solveModelCases(state, StoredSolve::SelfTest); }
BENCHMARK(BM_ModelCasesSelfTestPath);

static void BM_ModelCasesAsRun(benchmark::State& state) { solveModelCases(state, StoredSolve::AsRun); }
BENCHMARK(BM_ModelCasesAsRun);

static void BM_SingleCaseSolveWithReportRows(benchmark::State& state) {
  // The process id in the name keeps simultaneous runs apart, and any file left under that name is
  // removed first.
  const auto file = std::filesystem::temp_directory_path() / ("tarnafal_bench_" + std::to_string(::getpid()) + ".mdb");
  std::filesystem::remove(file);
  std::ifstream schema(kAssets / data::kCaseSchemaFile);
  std::stringstream sql;
  sql << schema.rdbuf();
  data::Database db = data::Database::create(file, "bench", sql.str());
  data::DatabaseReportWriter writer(db);
  SolverState s;
  s.RULES = readRuleFiles(kAssets);
  loadClassTables(s, kAssets);
  const std::vector<StoredCase> cases = readStoredCases(kAssets / kFileSTORG);
  Console console;
  for (auto _ : state) {
    // Each iteration reloads the first model case, then sets it as a single run with no self-test
    // pending, writing to the local console and report writer.
    READ_STORED_CASE(s, cases[0]);
    s.RUN_KIND = RunKind::Single;
    s.SELF_TEST_PENDING = false;
    s.CONSOLE = &console;
    s.REPORTS = &writer;
    // Deceased are numbered from 1 to DETH_COUNT inclusive, each run through rules, notes,
    // printing and ending in that order.
    for (s.DETH_INDEX = 1; s.DETH_INDEX <= s.DETH_COUNT; ++s.DETH_INDEX) {
      s.RUN_RULES();
      s.COMPOSE_NOTES();
      s.PRINT_PROBLEM();
      s.END_PROBLEM();
    }
    // Committing inside the loop puts the report rows' write to the database into the timed cost.
    writer.commit();
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_SingleCaseSolveWithReportRows)->Unit(benchmark::kMillisecond);
