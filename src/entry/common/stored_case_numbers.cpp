#include "entry/common/stored_case_numbers.hpp"

#include <cstdint>

namespace tarnafal::entry {

std::optional<long long> nextStoredCaseNumber(data::Database& db, std::initializer_list<const char*> tables) {
  std::optional<long long> highest;
  for (const char* table : tables) {
    // Texts sort above every number: the highest number is the first number from the top of the
    // index, past any texts.
    const data::Value top = db.scalar(std::string("SELECT case_no FROM ") + table +
                                      " WHERE typeof(case_no) IN ('integer', 'real') ORDER BY case_no DESC LIMIT 1");
    if (data::isNull(top)) continue;
    const long long number = db.whole(top, std::string(table) + ".case_no");
    if (!highest || number > *highest) highest = number;
  }
  if (!highest) return 1;
  if (*highest >= data::kLargestStoredWhole) return std::nullopt;
  return *highest + 1;
}

void refuseTakenCaseNumber(data::Database& db, std::initializer_list<const char*> tables, long long number) {
  for (const char* table : tables) {
    if (db.first(std::string("SELECT 1 FROM ") + table + " WHERE case_no = ? LIMIT 1",
                 {static_cast<std::int64_t>(number)})) {
      throw db.damagedRecord(std::string(table) + ".case_no", std::to_string(number),
                             "وهي الرقم الذي تأخذه المسألة الجديدة، فلم تخزن المسألة لئلا تختلط بما خزن تحته");
    }
  }
}

}  // namespace tarnafal::entry
