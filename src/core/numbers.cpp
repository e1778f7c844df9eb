#include "core/numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tarnafal {

namespace {

// A positive finite double as the decimal it stands for: the shortest digits that read back as the
// same double, `digits` × 10^`exponent`. 1.2 is 12 × 10^-1 (not the binary fraction just below it
// that the double holds) and an amount of three decimals such as 33.333 is 33333 × 10^-3.
struct Decimal {
  std::uint64_t digits = 0;  // at most 17 significant digits, so below 10^17
  int exponent = 0;
};

Decimal writtenDecimal(double value) {
  // Scientific notation of the shortest round trip: "d.ddde+xx" or "de-xx".
  char text[40];
  const char* const end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  Decimal d;
  int fractionDigits = 0;
  bool afterPoint = false;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') {
      afterPoint = true;
      continue;
    }
    d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    if (afterPoint) ++fractionDigits;
  }
  int exponent = 0;
  if (p != end && end - p >= 3) std::from_chars(p + 2, end, exponent);
  if (p != end && p[1] == '-') exponent = -exponent;
  d.exponent = exponent - fractionDigits;
  return d;
}

// The decimal digits of a × b, both below 10^17: a digit times b plus the carry stays below 10 × b.
std::string decimalProduct(std::uint64_t a, std::uint64_t b) {
  std::string digits = std::to_string(a);
  std::uint64_t carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const std::uint64_t d = static_cast<std::uint64_t>(digits[i] - '0') * b + carry;
    digits[i] = static_cast<char>('0' + static_cast<int>(d % 10));
    carry = d / 10;
  }
  if (carry != 0) digits.insert(0, std::to_string(carry));
  return digits;
}

void addOne(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::int64_t roundHalfEven(double value) {
  // nearbyint rounds with the current rounding mode, which is round-to-nearest-even unless
  // somebody changed it; the program never does.
  return static_cast<std::int64_t>(std::nearbyint(value));
}

namespace {
// Whole doubles from -2^63 up to, not including, 2^63 convert exactly; 2^63 itself is one beyond.
std::optional<std::int64_t> wholeWithin(double whole, std::int64_t lowest, std::int64_t highest) {
  constexpr double kBeyond = 9223372036854775808.0;  // 2^63
  // Written so that no number (NaN) fails the test too.
  if (!(whole >= -kBeyond && whole < kBeyond)) return std::nullopt;
  const auto value = static_cast<std::int64_t>(whole);
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}
}  // namespace

std::optional<std::int64_t> roundedWhole(double value, std::int64_t lowest, std::int64_t highest) {
  return wholeWithin(std::nearbyint(value), lowest, highest);
}

std::optional<std::int64_t> truncatedWhole(double value, std::int64_t lowest, std::int64_t highest) {
  return wholeWithin(std::trunc(value), lowest, highest);
}

double truncatedShare(double share, double total, double base) {
  // Without a finite base other than 0 there is no amount to work out: the arithmetic of doubles
  // gives an infinity or no number, never one that looks like an amount.
  if (!std::isfinite(share) || !std::isfinite(total) || !std::isfinite(base) || base == 0) {
    return std::floor(share * total * 1000.0 / base) / 1000.0;
  }
  if (share == 0 || total == 0) return 0;
  const bool negative = (std::signbit(share) != std::signbit(total)) != std::signbit(base);
  const Decimal s = writtenDecimal(std::fabs(share));
  const Decimal t = writtenDecimal(std::fabs(total));
  const Decimal b = writtenDecimal(std::fabs(base));

  // share × total × 1000 / base = (s.digits × t.digits / b.digits) × 10^scale, in decimal digits:
  // the powers of ten are written as zeros or dropped from the quotient, so no step can overflow
  // whatever the magnitudes.
  const int scale = s.exponent + t.exponent + 3 - b.exponent;
  std::string dividend = decimalProduct(s.digits, t.digits);
  if (scale > 0) dividend.append(static_cast<std::size_t>(scale), '0');
  // Long division digit by digit: the rest stays below b.digits < 10^17, so ten times it plus a
  // digit fits 64 bits.
  std::string quotient;
  std::uint64_t rest = 0;
  for (const char c : dividend) {
    rest = rest * 10 + static_cast<std::uint64_t>(c - '0');
    quotient += static_cast<char>('0' + static_cast<int>(rest / b.digits));
    rest %= b.digits;
  }
  bool inexact = rest != 0;
  if (scale < 0) {
    // Dividing by 10^-scale after the division by b.digits floors the same as dividing by both.
    const std::size_t dropped = std::min(static_cast<std::size_t>(-scale), quotient.size());
    inexact = inexact || quotient.find_first_not_of('0', quotient.size() - dropped) != std::string::npos;
    quotient.resize(quotient.size() - dropped);
  }
  // The floor goes towards minus infinity: a negative amount that is not exact at the third
  // decimal goes one thousandth further down.
  if (negative && inexact) addOne(quotient);

  // The thousandths as a decimal text, read back: the double nearest the exact amount.
  const std::size_t first = quotient.find_first_not_of('0');
  quotient.erase(0, first == std::string::npos ? quotient.size() : first);
  if (quotient.size() < 4) quotient.insert(0, 4 - quotient.size(), '0');
  const std::string text = std::string(negative ? "-" : "") + quotient.substr(0, quotient.size() - 3) + "." +
                           quotient.substr(quotient.size() - 3);
  double value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
    return negative ? -HUGE_VAL : HUGE_VAL;  // beyond every double
  }
  return value;
}

double truncate3(double value) { return std::floor(value * 1000.0) / 1000.0; }

bool isWhole(double value) { return value == std::floor(value); }

}  // namespace tarnafal
