// Reading the data files is done at the start of every run; this keeps an eye on its cost.
#include <benchmark/benchmark.h>

#include <string>

#include "core/item_reader.hpp"

static void BM_ReadWordingFile(benchmark::State& state) {
  std::string content;
  for (int i = 0; i < 128; ++i) content += "الورثة من الصنف " + std::to_string(i) + "\r\n";
  for (auto _ : state) {
    tarnafal::ItemReader reader("AG", content);
    for (int i = 0; i < 128; ++i) benchmark::DoNotOptimize(reader.readText());
  }
}
BENCHMARK(BM_ReadWordingFile);
