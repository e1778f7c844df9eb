#include "entry/common/stored_case_numbers.hpp"

#include <cstdint>

namespace tarnafal::entry {

long long nextStoredCaseNumber(data::Database& db, const std::string& table) {
  // Texts sort above every number: the highest number is the first number from the top of the
  // index, past any texts.
  const data::Value highest = db.scalar("SELECT case_no FROM " + table +
                                        " WHERE typeof(case_no) IN ('integer', 'real') ORDER BY case_no DESC LIMIT 1");
  return data::isNull(highest) ? 1 : db.whole(highest, table + ".case_no") + 1;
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
