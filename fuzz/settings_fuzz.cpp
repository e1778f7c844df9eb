// settings.ini (input: the file): parsed, and the case database's password taken from it as the
// program takes it: a password, or a refusal that never shows what the file holds as one.
#include <cstddef>
#include <cstdint>

#include "core/settings.hpp"
#include "data/program_files.hpp"
#include "fuzz_input.hpp"

using namespace tarnafal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Settings settings = Settings::parse(text);
  const std::string expected = settings.valueOr(data::kPasswordSetting, "");
  const auto& dir = fuzz::scratchFolder();
  fuzz::writeFile(dir / data::kSettingsFile, text);
  try {
    if (data::caseDatabasePassword(dir) != expected || expected.empty()) __builtin_trap();
  } catch (const data::DatabaseError& e) {
    if (!expected.empty()) __builtin_trap();  // refused although the file gives a password
    if (e.kind() != data::DatabaseError::Kind::Settings) __builtin_trap();
  }
  return 0;
}
