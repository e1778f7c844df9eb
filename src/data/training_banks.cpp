/*
 * Fills empty training-bank tables of the case database from tab-separated files, one file per
 * bank. seedTrainingBanks runs seedBank for each entry of kTrainingBanks inside one transaction.
 * seedBank skips a table that is missing, already holds a row, or has no file; otherwise it takes
 * the first data line as the header, checks each name against the table, and builds one INSERT
 * used for every later line. A malformed line throws through refuse before commit is reached.
 */
#include "data/training_banks.hpp"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace tarnafal::data {

namespace {

// Splits at every tab without merging: "a\t\tb" gives a, empty, b, and a line with no tab gives
// one field.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

bool isStoredWholeText(const std::string& field) {
  // Only ASCII digits, at most as many as kLargestStoredWhole has when written out; it is the
  // digit count that is compared, not the value.
  if (field.empty() || field.size() > std::to_string(kLargestStoredWhole).size()) return false;
  return std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

[[noreturn]] void refuse(const std::filesystem::path& file, int lineNo, const std::string& what) {
  throw DatabaseError(
      DatabaseError::Kind::Statement, file.string() + ":" + std::to_string(lineNo) + ": " + what,
      "ملف بنك التدريب " + file.filename().string() + " غير سليم في السطر " + std::to_string(lineNo) + ": " + what);
}

int seedBank(Database& db, const BankFile& bank, const std::filesystem::path& dir) {
  if (!db.hasTable(bank.table)) return 0;
  // A table with any row is left alone, so each table is seeded at most once.
  if (!isNull(db.scalar(std::string("SELECT 1 FROM ") + bank.table + " LIMIT 1"))) return 0;
  const std::filesystem::path path = dir / bank.file;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;

  const std::vector<std::string> tableColumns = db.columns(bank.table);
  // The whole-number columns (case and question numbers, places, answers) take what a student may
  // type as an answer: western digits, at most as many as the largest number the program stores.
  std::vector<std::string> wholeColumns;
  // Only columns declared exactly INTEGER are checked as whole numbers.
  for (const Row& column : db.query(std::string("PRAGMA main.table_info(") + bank.table + ")")) {
    if (column.text("type") == "INTEGER") wholeColumns.push_back(column.text("name"));
  }
  std::vector<bool> whole;
  std::vector<std::string> header;
  std::string insert;
  int written = 0;
  int lineNo = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++lineNo;
    // A trailing carriage return is dropped so Windows line ends split the same; blank and # lines
    // are skipped, also before the header.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> fields = splitTabs(line);
    if (header.empty()) {
      // Column names go into the statement's text: only names the table really has are taken.
      for (const std::string& name : fields) {
        if (std::find(tableColumns.begin(), tableColumns.end(), name) == tableColumns.end()) {
          refuse(path, lineNo, "العمود " + name + " ليس في الجدول " + bank.table);
        }
      }
      header = std::move(fields);
      for (const std::string& name : header) {
        whole.push_back(std::find(wholeColumns.begin(), wholeColumns.end(), name) != wholeColumns.end());
      }
      std::string names;
      std::string marks;
      for (const std::string& name : header) {
        names += (names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
      }
      insert = std::string("INSERT INTO ") + bank.table + " (" + names + ") VALUES (" + marks + ")";
      continue;
    }
    if (fields.size() > header.size()) refuse(path, lineNo, "عدد الحقول اكثر من عدد الاعمدة");
    // Every column is NULL unless the line gives it a value.
    Database::Params params(header.size());
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) {
      if (fields[i].empty()) continue;
      if (whole[i] && !isStoredWholeText(fields[i])) {
        refuse(path, lineNo,
               "الحقل " + header[i] + " ليس عددا صحيحا من 0 الى " + std::to_string(kLargestStoredWhole) + ": " +
                   fields[i]);
      }
      params[i] = fields[i];
    }
    db.exec(insert, params);
    ++written;
  }
  return written;
}

}  // namespace

int seedTrainingBanks(Database& db, const std::filesystem::path& dir) {
  Database::Transaction transaction(db);
  int written = 0;
  for (const BankFile& bank : kTrainingBanks) written += seedBank(db, bank, dir);
  transaction.commit();
  return written;
}

}  // namespace tarnafal::data
