#pragma once
// The lines of a stored-case list and the ways the search boxes narrow it, shared by the archive of
// single cases and the archive of successive deaths.
#include <optional>
#include <string>

namespace tarnafal::entry {

// One line of the stored-case list.
struct StoredCaseLine {
  long long number = 0;
  std::string deceased;
};

// The texts that begin with `prefix` (byte for byte) sort from the prefix up to, not including, the
// text returned: the stretch of an index a prefix search reads. Nothing when there is no such
// bound (an empty prefix, or one ending in the byte 0xFF).
std::optional<std::string> prefixUpperBound(const std::string& prefix);

enum class ListFilter { Whole, ExactNumber, NumberPrefix, NamePrefix };

}  // namespace tarnafal::entry
