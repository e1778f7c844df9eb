#pragma once
// Direct printing of the report lines: PRINT_TEXT copied into PRINT_TEXT_LAYOUT, laid out there for
// the print zones of a line printer (shortened title lines, labels moved in front of their numbers,
// blanks that bring the columns into line), then printed line by line in colour with the number of
// pages at the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/database.hpp"
#include "platform/line_printer.hpp"

namespace tarnafal::results {

// One report line; a field the line does not use is absent (NULL).
struct LayoutRow {
  std::optional<std::string> ser, deth_name, unit, case_ser, print_text, kinds, share;
  bool operator==(const LayoutRow&) const = default;
};

// A text that reads as a number as a whole: blanks around it, an optional sign, digits with an
// optional decimal point, an optional exponent ("12", " 33.333 ", "-4", "1e3"; not "", "-----",
// "12%").
bool isNumericText(std::string_view text);

// Lays the lines out for printing, in stored order: every field present afterwards (a missing one
// becomes a single blank).
void layOutLines(std::vector<LayoutRow>& rows);

// The lines of a report table in stored order (PRINT_TEXT or PRINT_TEXT_LAYOUT).
std::vector<LayoutRow> readReportLines(data::Database& db, std::string_view table);

// PRINT_TEXT_LAYOUT := the laid-out copy of PRINT_TEXT, in one transaction.
void buildPrintLayout(data::Database& db);

// Prints the lines of PRINT_TEXT_LAYOUT, then the line with the number of pages, and ends the
// document. Throws platform::PrintError when the printer refuses.
void printLayout(data::Database& db, platform::LinePrinter& printer);

}  // namespace tarnafal::results
