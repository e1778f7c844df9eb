#include "results/direct_print.hpp"

#include <QString>
#include <algorithm>
#include <cctype>

#include "core/text.hpp"
#include "platform/qt_text.hpp"
#include "results/results_texts.hpp"

namespace tarnafal::results {

namespace {

using Field = std::optional<std::string>;

bool contains(const Field& field, std::string_view piece) { return field && field->find(piece) != std::string::npos; }

bool is(const Field& field, std::string_view value) { return field && *field == value; }

// The last `count` code points of a text (the whole text when it is shorter).
std::string utf8Right(const std::string& text, std::size_t count) {
  const std::size_t length = utf8Length(text);
  if (length <= count) return text;
  std::size_t skip = length - count;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) {
      if (skip == 0) break;
      --skip;
    }
    ++i;
  }
  return text.substr(i);
}

std::string repeated(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

void prefix(Field& field, std::size_t count) { field = blanks(count) + field.value_or(std::string()); }

QString fieldText(const Field& field) { return toQString(field.value_or(std::string())); }

}  // namespace

bool isNumericText(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto digitsAt = [&](std::size_t& at) {
    const std::size_t start = at;
    while (at < n && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at - start;
  };
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = digitsAt(i);
  if (i < n && text[i] == '.') {
    ++i;
    digits += digitsAt(i);
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t at = i + 1;
    if (at < n && (text[at] == '+' || text[at] == '-')) ++at;
    if (digitsAt(at) == 0) return false;
    i = at;
  }
  while (i < n && text[i] == ' ') ++i;
  return i == n;
}

void layOutLines(std::vector<LayoutRow>& rows) {
  const std::string longRule = repeated("ـ", layout::kLongRuleTatweels);
  const std::string unifiedDashes(layout::kUnifiedDashes, '-');

  // Title lines: the opening line and the long rule keep their ends.
  for (LayoutRow& r : rows) {
    if (contains(r.print_text, layout::kOpeningLine))
      r.print_text = utf8Right(*r.print_text, layout::kOpeningLineKeeps);
  }
  for (LayoutRow& r : rows) {
    if (contains(r.print_text, longRule)) r.print_text = utf8Right(*r.print_text, layout::kLongRuleKeeps);
  }
  // The base and total labels of the unified table.
  for (LayoutRow& r : rows) {
    if (is(r.case_ser, layout::kBaseLabel) || is(r.case_ser, layout::kUnifiedTotalLabel)) prefix(r.case_ser, 15);
  }
  // A converted table (estate or percentages) sets its separators off like its labels.
  const bool converted = std::any_of(rows.begin(), rows.end(), [](const LayoutRow& r) {
    return contains(r.print_text, layout::kEstateHeading) || contains(r.print_text, layout::kPercentHeading);
  });
  if (converted) {
    for (LayoutRow& r : rows) {
      if (contains(r.kinds, unifiedDashes)) prefix(r.kinds, 15);
    }
  }
  for (LayoutRow& r : rows) {
    if (r.kinds && isNumericText(*r.kinds)) prefix(r.kinds, 20);
  }
  for (LayoutRow& r : rows) {
    if (r.share && isNumericText(*r.share) &&
        (is(r.kinds, layout::kBaseLabel) || is(r.kinds, layout::kUnifiedTotalLabel))) {
      prefix(r.share, 5);
    }
  }
  // Every line with a column after its text gets the same text width, so that what follows the
  // text starts in the same print zone.
  std::size_t width = 0;
  for (const LayoutRow& r : rows) {
    if (r.kinds && r.print_text) width = std::max(width, utf8Length(*r.print_text));
  }
  for (LayoutRow& r : rows) {
    if (!r.kinds || !r.print_text) continue;
    const std::size_t length = utf8Length(*r.print_text);
    if (length < width) *r.print_text += blanks(width - length);
  }
  // On a problem's base, separator and total lines the label moves in front of its number.
  for (LayoutRow& r : rows) {
    if (is(r.kinds, layout::kBaseLabel) || is(r.kinds, layout::kDash11) || is(r.kinds, layout::kTotalLabel)) {
      r.share = *r.kinds + blanks(5) + r.share.value_or(std::string());
      r.kinds.reset();
    }
  }
  for (LayoutRow& r : rows) {
    for (Field* f : {&r.ser, &r.deth_name, &r.unit, &r.case_ser, &r.share, &r.kinds, &r.print_text}) {
      if (!*f) *f = " ";
    }
  }
}

std::vector<LayoutRow> readReportLines(data::Database& db, std::string_view table) {
  if (table != "PRINT_TEXT" && table != "PRINT_TEXT_LAYOUT") {
    throw data::DatabaseError(data::DatabaseError::Kind::Statement, "not a report line table",
                              "جدول غير معروف لسطور التقرير");
  }
  std::vector<LayoutRow> out;
  const std::string sql =
      "SELECT ser, deth_name, unit, case_ser, print_text, kinds, share FROM " + std::string(table) + " ORDER BY rowid";
  for (const data::Row& row : db.query(sql)) {
    // A name stored before the rule for names prints on one line, and is counted as it prints.
    auto field = [&](std::size_t i) -> Field {
      if (data::isNull(row.at(i))) return std::nullopt;
      return cleanName(data::asText(row.at(i)));
    };
    out.push_back({field(0), field(1), field(2), field(3), field(4), field(5), field(6)});
  }
  return out;
}

void buildPrintLayout(data::Database& db) {
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM PRINT_TEXT_LAYOUT");
  db.exec(
      "INSERT INTO PRINT_TEXT_LAYOUT (ser, deth_name, unit, case_ser, PRINT_TEXT, kinds, share) "
      "SELECT ser, deth_name, unit, case_ser, print_text, kinds, share FROM PRINT_TEXT ORDER BY rowid");
  std::vector<std::int64_t> ids;
  for (const data::Row& row : db.query("SELECT rowid FROM PRINT_TEXT_LAYOUT ORDER BY rowid")) {
    ids.push_back(db.rowid(row["rowid"], "PRINT_TEXT_LAYOUT.rowid"));
  }
  std::vector<LayoutRow> rows = readReportLines(db, "PRINT_TEXT_LAYOUT");
  layOutLines(rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LayoutRow& r = rows[i];
    db.exec(
        "UPDATE PRINT_TEXT_LAYOUT SET ser = ?, deth_name = ?, unit = ?, case_ser = ?, PRINT_TEXT = ?, kinds = ?, "
        "share = ? WHERE rowid = ?",
        {*r.ser, *r.deth_name, *r.unit, *r.case_ser, *r.print_text, *r.kinds, *r.share, ids[i]});
  }
  tx.commit();
}

void printLayout(data::Database& db, platform::LinePrinter& printer) {
  const std::vector<LayoutRow> rows = readReportLines(db, "PRINT_TEXT_LAYOUT");
  printer.setFontSize(layout::kFontSize);
  printer.setRightToLeft(true);
  const QString gap = QStringLiteral("  ");
  std::vector<QStringList> lines;
  for (const LayoutRow& r : rows) {
    lines.push_back({fieldText(r.ser) + gap + fieldText(r.deth_name), fieldText(r.unit),
                     fieldText(r.case_ser) + gap + fieldText(r.print_text), fieldText(r.kinds), fieldText(r.share)});
  }
  // Each item in its own column, as wide as the widest of its kind, so that a heir's amount and its
  // currency stand on the heir's line.
  printer.fitColumns(lines);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LayoutRow& r = rows[i];
    platform::PrintColour colour = platform::PrintColour::Black;
    if (is(r.deth_name, layout::kLaterDeceased) || is(r.deth_name, layout::kFirstDeceased)) {
      colour = platform::PrintColour::Blue;
    }
    if (is(r.ser, layout::kUnifiedHeading)) colour = platform::PrintColour::Red;
    printer.setColour(colour);
    printer.printLine(lines[i]);
  }
  printer.printLine({toQString(layout::kPageCount) + QString::number(printer.page())});
  printer.endDoc();
}

}  // namespace tarnafal::results
