#pragma once
// Numeric rules of the solver: values stored into whole-number variables are rounded to the
// nearest whole number with halves to even, and amounts are truncated (never rounded) to three
// decimals.
#include <cstdint>

namespace tarnafal {

// Round to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
std::int64_t roundHalfEven(double value);

// A share of `share` units of `base`, taken of `total` (100 for percentages, or an estate),
// truncated to three decimals: floor(share * total * 1000 / base) / 1000. It is worked out exactly
// on the decimals the operands stand for, each the shortest decimal that reads back as the same
// double (a typed 1.20 is 1.2, not the binary fraction just below it), so 3 units of 4 of 1.20
// give 0.9 and one unit of 3 of 100 gives 33.333. `base` may be a total converted before and
// `share` an amount of it. The result is the double nearest the exact truncated amount (an
// infinity beyond the range of doubles); a base of 0 or an operand that is no finite number gives
// an infinity or no number.
double truncatedShare(double share, double total, double base);

// Truncation of an amount to three decimals: floor(value * 1000) / 1000.
double truncate3(double value);

// A quotient is whole when it equals its floor.
bool isWhole(double value);

}  // namespace tarnafal
