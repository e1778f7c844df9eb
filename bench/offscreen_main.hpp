#pragma once
// The main() of a benchmark that builds windows: offscreen unless QT_QPA_PLATFORM says otherwise,
// right to left as the program lays its windows out, then the benchmarks the arguments name.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <cstdlib>

namespace tarnafal::bench {

inline int runWindowBenchmarks(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tarnafal::bench
