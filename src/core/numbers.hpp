#pragma once
// Numeric rules of the solver: values stored into whole-number variables are rounded to the
// nearest whole number with halves to even, and amounts are truncated (never rounded) to three
// decimals.
#include <cstdint>

namespace tarnafal {

// Round to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
std::int64_t roundHalfEven(double value);

// A share of `share` units of `base`, taken of `total` (100 for percentages, or an estate),
// truncated to three decimals in the order the solver computes it:
// floor(share * total * 1000 / base) / 1000. One unit of 3 of 100 gives 33.333.
double truncatedShare(double share, double total, double base);

// Truncation of an amount to three decimals: floor(value * 1000) / 1000.
double truncate3(double value);

// A quotient is whole when it equals its floor.
bool isWhole(double value);

}  // namespace tarnafal
