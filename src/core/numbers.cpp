#include "core/numbers.hpp"

#include <cmath>

namespace tarnafal {

std::int64_t roundHalfEven(double value) {
  // nearbyint rounds with the current rounding mode, which is round-to-nearest-even unless
  // somebody changed it; the program never does.
  return static_cast<std::int64_t>(std::nearbyint(value));
}

double truncatedShare(double share, double total, double base) {
  double scaled = share * total * 1000.0 / base;
  return std::floor(scaled) / 1000.0;
}

double truncate3(double value) { return std::floor(value * 1000.0) / 1000.0; }

bool isWhole(double value) { return value == std::floor(value); }

}  // namespace tarnafal
