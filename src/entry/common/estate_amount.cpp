#include "entry/common/estate_amount.hpp"

#include "core/text.hpp"

namespace tarnafal::entry {

namespace {
// Decodes one UTF-8 code point at `i` and moves past it; a damaged sequence reads as U+FFFD, which
// no amount accepts.
char32_t next(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    return U'\uFFFD';
  }
  for (; extra > 0; --extra) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return U'\uFFFD';
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return c;
}
}  // namespace

std::optional<std::string> westernAmount(std::string_view typed) {
  std::string out;
  bool anyDigit = false;
  bool seenPoint = false;
  std::size_t i = 0;
  while (i < typed.size()) {
    const char32_t c = next(typed, i);
    if ((c == U'-' || c == U'\u2212') && out.empty()) {  // a minus sign before the number
      out += '-';
    } else if (c >= U'0' && c <= U'9') {
      out += static_cast<char>(c);
      anyDigit = true;
    } else if (c >= U'\u0660' && c <= U'\u0669') {  // Arabic-Indic digits
      out += static_cast<char>('0' + (c - U'\u0660'));
      anyDigit = true;
    } else if (c >= U'\u06F0' && c <= U'\u06F9') {  // their Persian forms
      out += static_cast<char>('0' + (c - U'\u06F0'));
      anyDigit = true;
    } else if (c == U'.' || c == U'\u066B') {  // the point, the Arabic decimal separator
      if (seenPoint) return std::nullopt;
      seenPoint = true;
      out += '.';
    } else if (c == U' ' || c == U'\u066C') {  // blanks and the Arabic thousands separator
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  return out;
}

AmountRefusal amountRefusal(std::string_view typed) {
  const std::optional<std::string> western = westernAmount(typed);
  if (!western) return AmountRefusal::NotANumber;
  const double amount = leadingNumberUnbounded(*western);
  if (!(amount > 0)) return AmountRefusal::NotPositive;
  if (amount > kLargestAmount) return AmountRefusal::TooLarge;
  return AmountRefusal::None;
}

}  // namespace tarnafal::entry
