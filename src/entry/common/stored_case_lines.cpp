#include "entry/common/stored_case_lines.hpp"

#include "core/text.hpp"

namespace tarnafal::entry {

std::optional<std::string> prefixUpperBound(const std::string& prefix) {
  // The texts that begin with the prefix's bytes lie from the prefix up to the prefix with its last
  // byte one higher.
  if (prefix.empty() || static_cast<unsigned char>(prefix.back()) == 0xFF) return std::nullopt;
  std::string beyond = prefix;
  beyond.back() = static_cast<char>(static_cast<unsigned char>(beyond.back()) + 1);
  return beyond;
}

StoredCaseListing storedCaseLines(data::Database& db, const StoredListSource& source, ListFilter filter,
                                  const std::string& text) {
  const std::string select = source.select;
  const std::string name = source.nameColumn;
  const std::string tail = source.tail;
  StoredCaseListing list;
  const auto line = [&list, &db, &source](const data::Row& row) {
    // One damaged record does not hide the cases that can be read, nor keep the window shut.
    try {
      list.lines.push_back({storedCaseNumber(db, row.at(0), source.numberField), data::asText(row.at(1))});
    } catch (const data::DatabaseError& e) {
      list.damaged.push_back(damagedArchiveNumber(e));
    }
  };
  const auto length = static_cast<std::int64_t>(utf8Length(text));
  switch (filter) {
    case ListFilter::Whole:
      db.forEach(select + tail, {}, line);
      break;
    // A text that is no case number (letters, a fraction) lists no case, not the case of the number
    // it begins with.
    case ListFilter::ExactNumber:
      if (const std::optional<long long> number = typedCaseNumber(text)) {
        db.forEach(select + "WHERE case_no = ?" + tail, {static_cast<std::int64_t>(*number)}, line);
      }
      break;
    case ListFilter::NumberPrefix:
      if (const std::optional<long long> number = typedCaseNumber(text)) {
        const std::string digits = std::to_string(*number);
        db.forEach(select + "WHERE substr(CAST(case_no AS TEXT), 1, ?) = ?" + tail,
                   {static_cast<std::int64_t>(digits.size()), digits}, line);
      }
      break;
    case ListFilter::NamePrefix:
      // The stretch of the index that can hold the names is read, the comparison by characters decides.
      if (const std::optional<std::string> beyond = prefixUpperBound(text)) {
        db.forEach(select + "WHERE " + name + " >= ? AND " + name + " < ? AND substr(" + name + ", 1, ?) = ?" + tail,
                   {text, *beyond, length, text}, line);
      } else {
        db.forEach(select + "WHERE substr(" + name + ", 1, ?) = ?" + tail, {length, text}, line);
      }
      break;
  }
  return list;
}

}  // namespace tarnafal::entry
