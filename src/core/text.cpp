#include "core/text.hpp"

#include <cmath>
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

}  // namespace tarnafal
