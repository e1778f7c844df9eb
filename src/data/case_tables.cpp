#include "data/case_tables.hpp"

#include <cmath>

#include "core/text.hpp"

namespace tarnafal::data {

namespace {
// The solver knows a person by his name alone: two names that look the same are one person. A name
// is read in its clean form, whatever wrote it into the table (a case stored, or left in hand, before
// the rule for names dropped every character that draws nothing).
std::string personName(const Value& stored) { return cleanName(asText(stored)); }

std::vector<HeirRow> heirs(const std::vector<Row>& rows) {
  std::vector<HeirRow> out;
  out.reserve(rows.size());
  for (const Row& row : rows) out.push_back({personName(row.at(0)), asText(row.at(1))});
  return out;
}
}  // namespace

std::vector<HeirRow> readSingleCaseHeirs(Database& db) {
  return heirs(db.query("SELECT warith_name, warith_relation FROM WARITH WHERE warith_name IS NOT NULL ORDER BY ar"));
}

std::vector<DeceasedRow> readDeceased(Database& db) {
  std::vector<DeceasedRow> out;
  for (const Row& row :
       db.query("SELECT deth_name, arrange FROM DETH WHERE deth_name IS NOT NULL ORDER BY arrange, rowid")) {
    out.push_back({personName(row.at(0)), row.at(1)});
  }
  return out;
}

std::vector<HeirRow> readHeirsOf(Database& db, const Value& arrange) {
  return heirs(db.query(
      "SELECT warith_name, warith_relation FROM WARITH_DUBLE WHERE arrange = ? AND warith_name IS NOT NULL ORDER BY rowid",
      {arrange}));
}

void cleanNamesOf(Database& db, std::string_view table, std::string_view column) {
  const std::string from = std::string(table);
  const std::string name = std::string(column);
  for (const Row& row : db.query("SELECT rowid, " + name + " FROM " + from + " WHERE " + name + " IS NOT NULL")) {
    const std::string stored = asText(row.at(1));
    const std::string clean = cleanName(stored);
    if (clean != stored) db.exec("UPDATE " + from + " SET " + name + " = ? WHERE rowid = ?", {clean, row.at(0)});
  }
}

void writeEntryStep(Database& db, const std::string& step) {
  Database::Transaction tx(db);
  writeEntryStepInTransaction(db, step);
  tx.commit();
}

void writeEntryStepInTransaction(Database& db, const std::string& step) {
  db.exec("DELETE FROM main.CASE_TYPE");
  db.exec("INSERT INTO main.CASE_TYPE (case_type) VALUES (?)", {step});
}

std::string entryStep(Database& db) {
  const auto stepRow = db.first("SELECT case_type FROM CASE_TYPE");
  return stepRow ? stepRow->text("case_type") : std::string();
}

Value caseNumber(std::string_view text) {
  const double number = leadingNumber(text);
  if (!std::isfinite(number)) return std::int64_t{0};
  if (number == std::floor(number) && std::fabs(number) < 9e15) return static_cast<std::int64_t>(number);
  return number;
}

void writeCaseToReopen(Database& db, const Value& caseNo) {
  db.exec("DELETE FROM main.case_no");
  db.exec("INSERT INTO main.case_no (case_no, \"case\") VALUES (?, '1')", {caseNo});
}

void zeroStoredAnswers(Database& db) {
  // Only the rows whose answer is not 0 yet: the archive is not rewritten as a whole.
  db.exec("UPDATE WARITH_GENERAL SET no_check = 0 WHERE no_check IS NOT 0");
}

}  // namespace tarnafal::data
