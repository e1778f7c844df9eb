#include "core/text.hpp"

#include <cmath>
#include <string>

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
  // Collect the numeric part with every blank removed, then convert it once, so that
  // "1 200" reads as 1200 the way the item rules ask.
  std::string digits;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && isSkippedBlank(text[i])) ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    digits += text[i];
    ++i;
  }
  bool anyDigit = false;
  bool seenPoint = false;
  for (;;) {
    skipBlanks();
    if (i >= text.size()) break;
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      anyDigit = true;
      ++i;
    } else if (c == '.' && !seenPoint) {
      digits += c;
      seenPoint = true;
      ++i;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  // An exponent counts only when digits follow it ("12e" is 12, "12e2" is 1200).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigit = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      exponent += text[j++];
      expDigit = true;
    }
    if (expDigit) digits += exponent;
  }
  double value = std::strtod(digits.c_str(), nullptr);
  if (!std::isfinite(value)) return 0.0;
  return value;
}

}  // namespace tarnafal
