/*
 * Records report output in memory so tests can inspect it afterwards. addRow appends rows in the
 * order they are written, emptyAll and emptyTable remove them, setAll changes one field on every
 * row of a table, and commit only counts. Tests read rows directly or through of(), which filters
 * by table. They check emptied and commits to see how often the whole report was cleared and
 * committed.
 */
#pragma once
// A report writer for tests: keeps every row in the order it was written.
#include <map>
#include <string>
#include <vector>

#include "core/report_writer.hpp"

namespace tarnafal::testing {

class RecordingReportWriter : public ReportWriter {
 public:
  struct Row {
    std::string table;
    ReportFields fields;
    // The field's value as text ("" when the row does not set it).
    std::string text(const std::string& field) const {
      // Returns the first field with this name that holds a string, an integer or a double. A
      // field with a matching name that holds none of these is passed over, so the search goes on.
      for (const auto& [name, value] : fields) {
        if (name != field) continue;
        if (auto* s = std::get_if<std::string>(&value)) return *s;
        if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
        if (auto* d = std::get_if<double>(&value)) return numberText(*d);
      }
      return "";
    }
    bool has(const std::string& field) const {
      for (const auto& [name, value] : fields) {
        if (name == field) return true;
      }
      return false;
    }
  };

  void emptyAll() override {
    rows.clear();
    ++emptied;
    notePrintTextRewritten();
  }
  void emptyTable(std::string_view table) override {
    std::erase_if(rows, [&](const Row& r) { return r.table == table; });
    if (table == "PRINT_TEXT") notePrintTextRewritten();
  }
  void addRow(std::string_view table, const ReportFields& fields) override {
    rows.push_back({std::string(table), fields});
  }
  void setAll(std::string_view table, std::string_view field, const FieldValue& value) override {
    for (Row& r : rows) {
      if (r.table != table) continue;
      bool set = false;
      // Every field of the row with this name is overwritten, duplicates included. The field is
      // appended only to rows that lack it, so a table's rows can end up with fields in different
      // orders.
      for (auto& [name, v] : r.fields) {
        if (name == field) {
          v = value;
          set = true;
        }
      }
      if (!set) r.fields.emplace_back(std::string(field), value);
    }
  }
  void commit() override { ++commits; }

  std::vector<Row> of(const std::string& table) const {
    std::vector<Row> out;
    for (const Row& r : rows) {
      if (r.table == table) out.push_back(r);
    }
    return out;
  }

  std::vector<Row> rows;
  int emptied = 0;
  int commits = 0;
};

}  // namespace tarnafal::testing
