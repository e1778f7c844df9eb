#pragma once
// The solver's report rows stored in the case database. Rows of one solve are written inside one
// transaction, made durable by commit() before any window or box is shown.
#include <optional>

#include "core/report_writer.hpp"
#include "data/database.hpp"

namespace tarnafal::data {

class DatabaseReportWriter : public ReportWriter {
 public:
  explicit DatabaseReportWriter(Database& db) : db_(db) {}

  void emptyAll() override;
  void emptyTable(std::string_view table) override;
  void addRow(std::string_view table, const ReportFields& fields) override;
  void setAll(std::string_view table, std::string_view field, const FieldValue& value) override;
  void commit() override;
  // Drops what was written since the last commit (a run that failed part way).
  void discard();

 private:
  void begin();

  Database& db_;
  std::optional<Database::Transaction> tx_;
};

// The seven report tables in the order they are emptied.
inline constexpr const char* kReportTables[] = {"PRINT_TITLE", "PRINT_TEXT2",    "PRINT_TEXT2_CHILED", "NOTS_CHILED",
                                                "TAWHEED",     "TAWHEED_CHILED", "PRINT_TEXT"};

}  // namespace tarnafal::data
