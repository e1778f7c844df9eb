#pragma once
// The lines of a stored-case list and the ways the search boxes narrow it, shared by the archive of
// single cases and the archive of successive deaths.
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"
#include "entry/common/stored_case_numbers.hpp"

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

// Where an archive's list comes from: the statement up to its condition (selecting the number and
// the name shown), the name's column, what follows the condition (grouping and the list's order),
// and the number's field as a damaged-record message names it.
struct StoredListSource {
  const char* select;
  const char* nameColumn;
  const char* tail;
  const char* numberField;
};

// A stored-case list as read: its lines, and what it says of the damaged records it left out.
struct StoredCaseListing {
  std::vector<StoredCaseLine> lines;
  // One message (damagedArchiveNumber) for each damaged record met (a case number that no stored
  // number may be): its case is no line of the list, and so cannot be recalled. The rest of the
  // list stands.
  std::vector<std::string> damaged;
};

// The lines of an archive's list, narrowed by `filter` with the text a search box holds: the whole
// list, the one number, the numbers that begin with the typed digits (compared as text: "1" lists
// 1, 10 to 19, 100 ...), or the names that begin with the typed characters. The number is read by
// typedCaseNumber (Arabic-Indic digits too); a text it reads as no case number lists no line.
StoredCaseListing storedCaseLines(data::Database& db, const StoredListSource& source, ListFilter filter,
                                  const std::string& text);

}  // namespace tarnafal::entry
