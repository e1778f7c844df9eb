/*
 * Keeps the page as lines of text segments placed at columns, with a print position of line index
 * and column. Each print statement applies its items in order through apply, which places text at
 * the current column or moves the column, ends the line unless the last item is a zone step, then
 * runs the changed hook. A page break runs the page hook before clearing, so the hook still sees
 * the full page.
 */
#include "core/console.hpp"

#include <cmath>

#include "core/report_writer.hpp"
#include "core/text.hpp"

namespace tarnafal {

// At least one line always exists, so putText can index lines_[line_] at once; clear keeps this by
// assigning one empty line.
Console::Console() { lines_.emplace_back(); }

std::string Console::formatNumber(double value) { return (value < 0 ? "-" : " ") + numberText(std::fabs(value)) + " "; }

void Console::print(std::initializer_list<Item> items) { print(std::vector<Item>(items)); }

void Console::print(const std::vector<Item>& items) {
  for (const Item& item : items) apply(item);
  if (items.empty() || !std::holds_alternative<Zone>(items.back())) newLine();
  changed();
}

void Console::apply(const Item& item) {
  if (auto* s = std::get_if<std::string>(&item)) {
    putText(*s);
  } else if (auto* c = std::get_if<const char*>(&item)) {
    putText(*c);
  } else if (auto* d = std::get_if<double>(&item)) {
    putText(formatNumber(*d));
  } else if (auto* l = std::get_if<long long>(&item)) {
    putText(formatNumber(static_cast<double>(*l)));
  } else if (auto* i = std::get_if<int>(&item)) {
    putText(formatNumber(*i));
  } else if (auto* spc = std::get_if<Spc>(&item)) {
    if (spc->count > 0) column_ += spc->count;
  } else if (auto* tab = std::get_if<Tab>(&item)) {
    int target = tab->column < 1 ? 1 : tab->column;
    // Only a column already past the target breaks the line; at the target itself the position
    // stays on the line.
    if (column_ > target) newLine();
    column_ = target;
  } else if (std::holds_alternative<Zone>(item)) {
    // From column 1 this gives (0/14+1)*14+1 = 15, and from 15 it gives 29, so a position already
    // at a zone start still moves on.
    column_ = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  }
}

void Console::putText(const std::string& raw) {
  // A name stored before the rule for names prints on one line, and takes the columns it shows in.
  const std::string text = cleanName(raw);
  if (text.empty()) return;
  lines_[line_].push_back(Segment{column_, text});
  column_ += static_cast<int>(utf8Length(text));
}

void Console::newLine() {
  ++line_;
  column_ = 1;
  if (lines_.size() <= line_) lines_.resize(line_ + 1);
}

void Console::clear() {
  lines_.assign(1, {});
  line_ = 0;
  column_ = 1;
  changed();
}

void Console::pageBreak() {
  if (pageHook_) pageHook_();
  clear();
}

void Console::changed() {
  if (changedHook_) changedHook_();
}

std::string Console::lineText(std::size_t line) const {
  if (line >= lines_.size()) return {};
  std::string out;
  int column = 1;
  for (const Segment& segment : lines_[line]) {
    if (segment.column > column) {
      out += blanks(static_cast<std::size_t>(segment.column - column));
      column = segment.column;
    }
    out += segment.text;
    column += static_cast<int>(utf8Length(segment.text));
  }
  return out;
}

}  // namespace tarnafal
