#pragma once
// What a user may do to the lock file of a program folder while a copy of the program runs from it,
// taking it for a file left behind: delete it, or put another file in its place.
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace tarnafal::test_support {

struct LockFileSpoil {
  const char* what;
  std::function<void(const std::filesystem::path& lockFile)> spoil;
};

inline std::vector<LockFileSpoil> lockFileSpoils() {
  return {
      {"deleted", [](const std::filesystem::path& lockFile) { std::filesystem::remove(lockFile); }},
      {"replaced",
       [](const std::filesystem::path& lockFile) {
         const std::filesystem::path other = lockFile.string() + ".new";
         std::ofstream(other) << "";
         std::filesystem::rename(other, lockFile);
       }},
  };
}

}  // namespace tarnafal::test_support
