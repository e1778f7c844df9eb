#include "core/text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "core/numbers.hpp"

namespace tarnafal {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool isSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) {
    if (!isContinuation(c)) ++n;
  }
  return n;
}

std::string utf8Left(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[i]))) {
      if (seen == count) break;
      ++seen;
    }
  }
  return std::string(text.substr(0, i));
}

namespace {
constexpr std::string_view kLeftToRightIsolate = "\u2066";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";

// Decodes one UTF-8 code point at `i` and moves past it; a damaged sequence reads as U+FFFD, which
// no amount accepts.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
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

// A character after which a message box may break a line (a hyphen, a question or exclamation mark,
// a dash, a blank other than the plain one, an ellipsis...): every ASCII character but the letters and
// digits, and the punctuation and blanks of the Latin-1, Arabic, general and CJK punctuation blocks.
// None of them joins an Arabic letter, so a word joiner after one changes no letter's form; the
// direction marks, joiners and isolates of those blocks are left as they are.
bool allowsBreakAfter(char32_t c) {
  if (c < 0x80) return !std::isalnum(static_cast<unsigned char>(c));
  return (c >= U'\u00A1' && c <= U'\u00BF') || (c >= U'\u061B' && c <= U'\u061F') ||
         (c >= U'\u066A' && c <= U'\u066D') || c == U'\u06D4' ||
         (c >= U'\u2000' && c <= U'\u205F' && !(c >= U'\u200B' && c <= U'\u200F') &&
          !(c >= U'\u202A' && c <= U'\u202E')) ||
         (c >= U'\u3000' && c <= U'\u303F') || (c >= U'\uFE10' && c <= U'\uFE6F');
}
}  // namespace

std::string shownLeftToRight(std::string_view text) {
  return std::string(kLeftToRightIsolate) + std::string(text) + std::string(kPopDirectionalIsolate);
}

std::string shownInItsOwnDirection(std::string_view text) {
  constexpr std::string_view kFirstStrongIsolate = "\u2068";
  return std::string(kFirstStrongIsolate) + std::string(text) + std::string(kPopDirectionalIsolate);
}

std::string shownPath(std::string_view path) {
  constexpr std::string_view kLeftToRightMark = "\u200E";
  constexpr std::string_view kWordJoiner = "\u2060";
  constexpr std::string_view kNoBreakSpace = "\u00A0";
  constexpr std::string_view kLineBreakSign = "\u21B5";
  // The line breaks a name may hold (a box would break the message there): CR LF counts as one.
  constexpr std::string_view kLineBreaks[] = {"\r\n", "\n", "\r", "\v", "\f", "\u0085", "\u2028", "\u2029"};
  std::string shown;
  for (std::size_t at = 0; at < path.size();) {
    const std::string_view rest = path.substr(at);
    const auto lineBreak = std::find_if(std::begin(kLineBreaks), std::end(kLineBreaks),
                                        [rest](std::string_view b) { return rest.starts_with(b); });
    if (lineBreak != std::end(kLineBreaks)) {
      shown += kLineBreakSign;
      at += lineBreak->size();
      continue;
    }
    const std::size_t start = at;
    const char32_t c = nextCodePoint(path, at);
    if (c == U' ') {
      shown += kNoBreakSpace;
      continue;
    }
    shown.append(path.substr(start, at - start));
    if (c == U'/') shown += kLeftToRightMark;
    if (allowsBreakAfter(c)) shown += kWordJoiner;
  }
  return shownLeftToRight(shown);
}

double leadingNumber(std::string_view text) {
  const double value = leadingNumberUnbounded(text);
  return std::isfinite(value) ? value : 0.0;
}

double leadingNumberUnbounded(std::string_view text) {
  // The numeric part is read with every blank skipped, so that "1 200" reads as 1200 the way the
  // item rules ask: an optional sign, digits with at most one decimal point, and an exponent that
  // counts only when digits follow it ("12e" is 12, "12e2" is 1200).
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && isSkippedBlank(text[i])) ++i;
  };
  skipBlanks();
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // A whole number of up to 15 digits (every number of the data files) is exact as it is counted;
  // only other numbers are written out without their blanks and converted as text.
  std::uint64_t whole = 0;
  int digitCount = 0;
  bool seenPoint = false;
  const std::size_t numberStart = i;
  for (;;) {
    skipBlanks();
    if (i >= text.size()) break;
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (!seenPoint) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      ++digitCount;
      ++i;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      ++i;
    } else {
      break;
    }
  }
  if (digitCount == 0) return 0.0;
  const std::size_t numberEnd = i;
  std::size_t exponentEnd = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t firstDigit = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > firstDigit) exponentEnd = j;
  }
  if (!seenPoint && exponentEnd == numberEnd && digitCount <= 15) {
    const auto value = static_cast<double>(whole);
    return negative ? -value : value;
  }
  std::string digits = negative ? "-" : "";
  for (std::size_t k = numberStart; k < numberEnd; ++k) {
    if (!isSkippedBlank(text[k])) digits += text[k];
  }
  if (exponentEnd > numberEnd) {
    digits += 'e';
    digits.append(text.substr(numberEnd + 1, exponentEnd - numberEnd - 1));
  }
  return std::strtod(digits.c_str(), nullptr);
}

std::int64_t typedWholeNumber(std::string_view text) { return truncatedWhole(leadingNumber(text)).value_or(0); }

std::optional<std::string> westernNumber(std::string_view typed) {
  std::string out;
  bool anyDigit = false;
  bool seenPoint = false;
  std::size_t i = 0;
  while (i < typed.size()) {
    const char32_t c = nextCodePoint(typed, i);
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

namespace {
bool breaksLine(char32_t c) {
  return c == U'\t' || c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r' || c == U'\u0085' || c == U'\u2028' ||
         c == U'\u2029';
}

// A character that draws nothing, whatever the font: the default-ignorable code points (the soft
// hyphen, the joiners and the zero-width blank, the direction marks and controls, the word joiner and
// the invisible operators, the byte order mark, the variation selectors, the fillers and the tags)
// and the interlinear annotation marks. A name keeps none of them: two names that look the same are
// one person only if they are the same text.
bool drawsNothing(char32_t c) {
  return c == U'\u00AD' || c == U'\u034F' || c == U'\u061C' || c == U'\u115F' || c == U'\u1160' || c == U'\u17B4' ||
         c == U'\u17B5' || (c >= U'\u180B' && c <= U'\u180F') || (c >= U'\u200B' && c <= U'\u200F') ||
         (c >= U'\u202A' && c <= U'\u202E') || (c >= U'\u2060' && c <= U'\u206F') || c == U'\u3164' ||
         (c >= U'\uFE00' && c <= U'\uFE0F') || c == U'\uFEFF' || c == U'\uFFA0' || (c >= U'\uFFF0' && c <= U'\uFFFB') ||
         (c >= U'\U0001BCA0' && c <= U'\U0001BCA3') || (c >= U'\U0001D173' && c <= U'\U0001D17A') ||
         (c >= U'\U000E0000' && c <= U'\U000E0FFF');
}

// Half of a pair that writes one character in UTF-16, come alone (pasted from a damaged text): it
// stands for no character.
bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// A blank other than the plain one: the no-break, Ogham, en and em, figure, thin, hair, narrow
// no-break, mathematical and ideographic spaces. Each looks like a blank and becomes one.
bool isOtherBlank(char32_t c) {
  return c == U'\u00A0' || c == U'\u1680' || (c >= U'\u2000' && c <= U'\u200A') || c == U'\u202F' || c == U'\u205F' ||
         c == U'\u3000';
}
}  // namespace

bool isUncleanInName(char32_t c) {
  const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
  return control || breaksLine(c) || drawsNothing(c) || isSurrogate(c) || isOtherBlank(c);
}

std::string cleanName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A run of blanks and line breaks is held back until the next kept character shows what it
  // becomes: the blanks as typed when no break is among them, one blank otherwise, and nothing at
  // the start or the end of the text.
  std::size_t blanksHeld = 0;
  bool breakHeld = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = nextCodePoint(text, i);
    if (c == U' ' || isOtherBlank(c)) {
      ++blanksHeld;
      continue;
    }
    if (breaksLine(c)) {
      breakHeld = true;
      continue;
    }
    if (isUncleanInName(c)) continue;
    if (breakHeld) {
      if (!out.empty()) out += ' ';
    } else {
      out.append(blanksHeld, ' ');
    }
    blanksHeld = 0;
    breakHeld = false;
    // The bytes as they came, a damaged sequence among them.
    out.append(text.substr(start, i - start));
  }
  if (!breakHeld) out.append(blanksHeld, ' ');
  return out;
}

}  // namespace tarnafal
