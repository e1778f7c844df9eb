#pragma once
// Numeric rules of the solver: values stored into whole-number variables are rounded to the
// nearest whole number with halves to even, and amounts are truncated (never rounded) to three
// decimals.
#include <cstdint>
#include <limits>
#include <optional>

namespace tarnafal {

// Round to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). The value must
// lie within the range of 64-bit whole numbers: a number from outside goes through roundedWhole.
std::int64_t roundHalfEven(double value);

// A number from outside (a typed box, a data file) as a whole number, checked before it is
// converted: converting a double beyond the range of the whole-number type is undefined (on this
// machine it wraps, so "1e30" would become some unrelated number). Nothing for no number, an
// infinity, or a whole number outside lowest..highest.
// Rounded to the nearest whole number, halves to even, as a value stored into a whole-number field.
std::optional<std::int64_t> roundedWhole(double value, std::int64_t lowest = std::numeric_limits<std::int64_t>::min(),
                                         std::int64_t highest = std::numeric_limits<std::int64_t>::max());
// Truncated towards 0, as a typed number that names a case.
std::optional<std::int64_t> truncatedWhole(double value, std::int64_t lowest = std::numeric_limits<std::int64_t>::min(),
                                           std::int64_t highest = std::numeric_limits<std::int64_t>::max());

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
