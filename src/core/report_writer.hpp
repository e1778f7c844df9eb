#pragma once
// Where the solver stores the lines it prints: the seven report tables. The solver only appends
// rows and empties tables; one writer stores them in the case database, another writes nothing
// (the self-test and the model-case checker).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tarnafal {

// A field's value: NULL, a whole number, a real or a text.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using ReportFields = std::vector<std::pair<std::string, FieldValue>>;

// A number as decimal text without blanks: 125 (not 125.0), 33.333 without binary noise.
std::string numberText(double value);

class ReportWriter {
 public:
  virtual ~ReportWriter() = default;
  // Empties PRINT_TITLE, PRINT_TEXT2, PRINT_TEXT2_CHILED, NOTS_CHILED, TAWHEED, TAWHEED_CHILED and
  // PRINT_TEXT, in this order.
  virtual void emptyAll() = 0;
  virtual void emptyTable(std::string_view table) = 0;
  // Appends one row; fields not named stay NULL.
  virtual void addRow(std::string_view table, const ReportFields& fields) = 0;
  // Sets one field on every row of a table.
  virtual void setAll(std::string_view table, std::string_view field, const FieldValue& value) = 0;
  // Makes what was written so far durable (called before any window or box is shown).
  virtual void commit() = 0;

  // True once after PRINT_TEXT was emptied for new rows (a solve, a percentage or estate table);
  // asking clears it. The results window edits the title rows of a fresh PRINT_TEXT only once.
  bool takePrintTextRewritten() {
    const bool rewritten = printTextRewritten_;
    printTextRewritten_ = false;
    return rewritten;
  }

 protected:
  void notePrintTextRewritten() { printTextRewritten_ = true; }

 private:
  bool printTextRewritten_ = false;
};

class NullReportWriter : public ReportWriter {
 public:
  void emptyAll() override { notePrintTextRewritten(); }
  void emptyTable(std::string_view table) override {
    if (table == "PRINT_TEXT") notePrintTextRewritten();
  }
  void addRow(std::string_view, const ReportFields&) override {}
  void setAll(std::string_view, std::string_view, const FieldValue&) override {}
  void commit() override {}
};

}  // namespace tarnafal
