/*
 * Writes report rows into the case database through the ReportWriter interface, building DELETE,
 * INSERT and UPDATE statements from table and field names that pass identifier. Each write first
 * calls begin, which opens a transaction only when none is open, so every write up to commit or
 * discard shares one; commit then drops it so the next write opens a new one.
 */
#include "data/report_tables.hpp"

#include <algorithm>
#include <cctype>

namespace tarnafal::data {

namespace {
// Table and field names come from the program's own constants; they are checked all the same
// before they are joined into a statement.
const std::string& identifier(const std::string& name) {
  // Only a non-empty run of letters, digits and underscores: PRINT_TEXT2 passes, a name with a
  // space or quote is a Statement error.
  bool ok = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
  if (!ok) throw DatabaseError(DatabaseError::Kind::Statement, "not a name: " + name, "اسم جدول او حقل غير صالح");
  return name;
}
}  // namespace

void DatabaseReportWriter::begin() {
  if (!tx_) tx_.emplace(db_);
}

void DatabaseReportWriter::emptyAll() {
  for (const char* table : kReportTables) emptyTable(table);
}

void DatabaseReportWriter::emptyTable(std::string_view table) {
  begin();
  db_.exec("DELETE FROM " + identifier(std::string(table)));
  if (table == "PRINT_TEXT") notePrintTextRewritten();
}

void DatabaseReportWriter::addRow(std::string_view table, const ReportFields& fields) {
  begin();
  std::string names;
  std::string marks;
  Database::Params params;
  for (const auto& [field, value] : fields) {
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += identifier(field);
    marks += "?";
    params.push_back(value);
  }
  db_.exec("INSERT INTO " + identifier(std::string(table)) + " (" + names + ") VALUES (" + marks + ")", params);
}

void DatabaseReportWriter::setAll(std::string_view table, std::string_view field, const FieldValue& value) {
  begin();
  // No WHERE clause: every row of the table gets the value.
  db_.exec("UPDATE " + identifier(std::string(table)) + " SET " + identifier(std::string(field)) + " = ?", {value});
}

void DatabaseReportWriter::commit() {
  if (tx_) {
    tx_->commit();
    tx_.reset();
  }
}

void DatabaseReportWriter::discard() { tx_.reset(); }

}  // namespace tarnafal::data
