#include "results/report_handover.hpp"

#include <algorithm>
#include <cctype>

#include "results/results_texts.hpp"

namespace tarnafal::results {

namespace {

std::string text(std::string_view s) { return std::string(s); }

// Field names come from the case database's own schema; they are checked all the same before they
// are joined into a statement.
std::string quotedName(const std::string& name) {
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
  if (!plain) {
    throw data::DatabaseError(data::DatabaseError::Kind::Statement, "not a field name: " + name,
                              "اسم حقل غير صالح في جداول التقارير");
  }
  return "\"" + name + "\"";
}

// The report database's table := a copy of the case database's table, row for row in stored order.
// The fields are named, so the copy does not depend on the order in which the report database
// lists them; a field it lacks is a refusal.
void copyTable(data::Database& db, const std::string& table) {
  std::string fields;
  for (const std::string& field : db.columns(table, "main")) {
    if (!fields.empty()) fields += ", ";
    fields += quotedName(field);
  }
  db.exec("DELETE FROM report." + table);
  db.exec("INSERT INTO report." + table + " (" + fields + ") SELECT " + fields + " FROM main." + table +
          " ORDER BY rowid");
}

}  // namespace

bool hasUnifiedHeading(data::Database& db) {
  return db.first("SELECT 1 FROM main.PRINT_TEXT WHERE instr(ser, ?) > 0", {text(layout::kUnifiedHeading)}).has_value();
}

std::string handOverReports(data::Database& db, const std::filesystem::path& reportFile, const HandOverChoice& choice) {
  data::Database::ReportAttachment report(db, reportFile);
  data::Database::Transaction tx(db);
  std::string mode = handOverInTransaction(db, choice);
  tx.commit();
  return mode;
}

std::string handOverInTransaction(data::Database& db, const HandOverChoice& choice) {
  db.exec("UPDATE main.PRINT_TEXT2 SET and_text = ? WHERE serial_deth <> 1", {text(kLaterDeceasedWords)});
  db.exec("UPDATE main.PRINT_TEXT2 SET and_text = ? WHERE serial_deth = 1", {text(kFirstDeceasedWords)});

  // A divided estate or percentages stay the mode until an action or a run empties it; the other
  // modes follow the solution in hand.
  std::string mode;
  const auto kept = db.first(
      "SELECT REPORT_DESTRIBUTER FROM main.REPORT_DESTRIBUTER WHERE REPORT_DESTRIBUTER = ? OR REPORT_DESTRIBUTER = ? "
      "ORDER BY rowid",
      {text(modes::kEstate), text(modes::kPercent)});
  if (kept) {
    mode = kept->text("REPORT_DESTRIBUTER");
    const std::string unit = mode == modes::kEstate ? choice.currency : text(kPercentSign);
    db.exec("UPDATE main.TAWHEED_CHILED SET currency_type = ?", {unit});
  } else {
    db.exec("DELETE FROM main.REPORT_DESTRIBUTER");
    if (!hasUnifiedHeading(db)) {
      mode = text(modes::kNoUnified);
    } else {
      mode = text(choice.unifiedOnly ? modes::kUnifiedOnly : modes::kFull);
    }
    db.exec("INSERT INTO main.REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES (?)", {mode});
  }

  for (const char* table : kCopiedReportTables) copyTable(db, table);
  return mode;
}

void writeReportName(data::Database& db, std::string_view name) {
  db.exec("DELETE FROM report.REPORT_NAME");
  db.exec("INSERT INTO report.REPORT_NAME (REPORT_NAME) VALUES (?)", {text(name)});
}

}  // namespace tarnafal::results
