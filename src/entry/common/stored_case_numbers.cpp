#include "entry/common/stored_case_numbers.hpp"

#include <algorithm>
#include <cstdint>

#include "core/text.hpp"

namespace tarnafal::entry {

std::optional<long long> typedCaseNumber(std::string_view typed) {
  // Blanks around the number go; a blank or a thousands separator between its digits makes it no
  // case's number ("1 2" is not case 12).
  const std::size_t first = typed.find_first_not_of(' ');
  const std::size_t last = typed.find_last_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  typed = typed.substr(first, last - first + 1);
  if (typed.find(' ') != std::string_view::npos || typed.find("\u066C") != std::string_view::npos) return std::nullopt;
  const std::optional<std::string> western = westernNumber(typed);
  if (!western) return std::nullopt;
  const bool negative = western->front() == '-';
  const std::string_view digits = std::string_view(*western).substr(negative ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  long long number = 0;
  for (const char digit : digits) {
    number = number * 10 + (digit - '0');
    if (number > data::kLargestStoredWhole) return std::nullopt;
  }
  return negative ? -number : number;
}

long long storedCaseNumber(const data::Database& db, const data::Value& value, std::string_view field) {
  return db.numericWhole(value, field);
}

std::string nothingRewritten(const std::string& carriedNumber) {
  if (carriedNumber.empty()) return kNothingToRewrite;
  return kRewriteNeedsRecallBefore + shownLeftToRight(carriedNumber) + kRewriteNeedsRecallAfter;
}

std::string damagedArchiveNumber(const data::DatabaseError& damage) {
  return damage.userMessage() + "\n" + kLeftOutOfList;
}

NextCaseNumber nextStoredCaseNumber(data::Database& db, std::initializer_list<const char*> tables) {
  NextCaseNumber next;
  std::optional<long long> highest;
  const auto take = [&highest](long long number) { highest = highest ? std::max(*highest, number) : number; };
  // A case's damaged number stands in each of its rows and tables: it is told once.
  std::vector<data::Value> told;
  for (const char* table : tables) {
    const std::string field = std::string(table) + ".case_no";
    // The highest whole number of the stored range, read from the top of the field's index down.
    const data::Value top = db.scalar(std::string("SELECT case_no FROM ") + table +
                                          " WHERE case_no BETWEEN ? AND ? AND typeof(case_no) = 'integer' "
                                          "ORDER BY case_no DESC LIMIT 1",
                                      {-data::kLargestStoredWhole, data::kLargestStoredWhole});
    if (!data::isNull(top)) take(storedCaseNumber(db, top, field));
    // What sorts above it (larger numbers, fractions, texts), below the stored range or is NULL
    // holds no number a case can take, unless it is a whole number kept as a real: these are the
    // damaged numbers that stand in the way of the next number. (A fraction below the highest is in
    // no one's way, and the list tells it.) Each is read through the field's index.
    const data::Value above = data::isNull(top) ? data::Value(-data::kLargestStoredWhole - 1) : top;
    db.forEach(std::string("SELECT case_no FROM ") + table + " WHERE case_no IS NULL OR case_no < ? OR case_no > ?",
               {-data::kLargestStoredWhole, above}, [&](const data::Row& row) {
                 try {
                   take(storedCaseNumber(db, row.at(0), field));
                 } catch (const data::DatabaseError& e) {
                   if (std::find(told.begin(), told.end(), row.at(0)) != told.end()) return;
                   told.push_back(row.at(0));
                   next.damaged.push_back(damagedArchiveNumber(e));
                 }
               });
  }
  if (!highest) {
    next.number = 1;
  } else if (*highest < data::kLargestStoredWhole) {
    next.number = *highest + 1;
  }
  return next;
}

void refuseTakenCaseNumber(data::Database& db, std::initializer_list<const char*> tables, long long number) {
  for (const char* table : tables) {
    if (db.first(std::string("SELECT 1 FROM ") + table + " WHERE case_no = ? LIMIT 1",
                 {static_cast<std::int64_t>(number)})) {
      throw db.damagedRecord(std::string(table) + ".case_no", data::Value(static_cast<std::int64_t>(number)),
                             "وهي الرقم الذي تأخذه المسألة الجديدة، فلم تخزن المسألة لئلا تختلط بما خزن تحته");
    }
  }
}

}  // namespace tarnafal::entry
