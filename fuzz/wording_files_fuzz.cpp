// The wording files (input: AG, NUL, AGN, NUL, AGG, NUL, AGL, NUL, ODREL): loaded as a run loads
// them, into tables that change only when every file was read whole.
#include <cstddef>
#include <cstdint>

#include "core/item_reader.hpp"
#include "fuzz_input.hpp"
#include "solver/state/class_files.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> files = fuzz::parts(data, size, 5);
  const auto& dir = fuzz::scratchFolder();
  const char* const names[] = {kFileAG, kFileAGN, kFileAGG, kFileAGL, kFileODREL};
  for (std::size_t i = 0; i < files.size(); ++i) fuzz::writeFile(dir / names[i], files[i]);
  auto state = std::make_unique<SolverState>();
  try {
    loadClassTables(*state, dir);
    // A gender the tables took is one the notes know.
    for (int code = 1; code <= kClassCodes; ++code) {
      if (state->CLASS_GENDER[code] < 0 || state->CLASS_GENDER[code] > 2) __builtin_trap();
    }
  } catch (const DataFileError&) {
    if (!state->CLASS_NAMES[1].empty()) __builtin_trap();  // a refused load leaves the tables as they were
  }
  return 0;
}
