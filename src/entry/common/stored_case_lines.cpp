#include "entry/common/stored_case_lines.hpp"

namespace tarnafal::entry {

std::optional<std::string> prefixUpperBound(const std::string& prefix) {
  // The texts that begin with the prefix's bytes lie from the prefix up to the prefix with its last
  // byte one higher.
  if (prefix.empty() || static_cast<unsigned char>(prefix.back()) == 0xFF) return std::nullopt;
  std::string beyond = prefix;
  beyond.back() = static_cast<char>(static_cast<unsigned char>(beyond.back()) + 1);
  return beyond;
}

}  // namespace tarnafal::entry
