#include "core/report_writer.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarnafal {

std::string numberText(double value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char buffer[64];
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
  }
  // Fifteen significant digits (what a double holds without binary noise), always written out in
  // plain digits: an amount on screen or on paper never takes the exponent form.
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  std::string whole;
  std::string fraction;
  if (exponent < 0) {
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    whole = "0";
  } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
    whole = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
    fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = value < 0 ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace tarnafal
