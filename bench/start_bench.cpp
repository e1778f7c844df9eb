// BM_ProgramStart: a process that starts the program over a program folder, shows its main window
// and ends, side by side with a bare Qt program that shows one label (BM_BareQtStart). Both run
// offscreen; wall time of the whole process, start to exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/program_files.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TARNAFAL_ASSETS_DIR;

// A program folder as the build makes it, in a temporary folder.
class ProgramFolder {
 public:
  ProgramFolder() : dir_(fs::temp_directory_path() / ("tarnafal_start_bench_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(kAssets)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    tarnafal::data::createMissingDatabases(dir_, dir_);
  }
  ~ProgramFolder() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

ProgramFolder& folder() {
  static ProgramFolder made;
  return made;
}

void runProcess(benchmark::State& state, std::vector<std::string> args) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the process");
      return;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the process did not end in order");
      return;
    }
  }
}

void BM_ProgramStart(benchmark::State& state) { runProcess(state, {TARNAFAL_START_PROGRAM, folder().dir().string()}); }
void BM_BareQtStart(benchmark::State& state) { runProcess(state, {TARNAFAL_START_BARE}); }

}  // namespace

BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareQtStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
