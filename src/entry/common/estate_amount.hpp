#pragma once
// The estate amount as the user types it, read by westernNumber (any of the digits the user's
// keyboards give, with their separators); the estate step refuses what is no number, none above 0,
// or one too large to divide to the thousandth.
#include <string_view>

namespace tarnafal::entry {

// The largest estate that is divided exactly at three decimals. The shares are held as doubles and
// written with fifteen significant digits: a thousandth of an amount up to 10^12 needs at most
// fifteen, and a double holds every thousandth up to 2^53 / 1000 (about 9 × 10^12). Beyond that
// the thousandths of a share would be lost or printed wrong.
inline constexpr double kLargestAmount = 1e12;

// Why the estate step refuses an amount text, if it does.
enum class AmountRefusal { None, NotANumber, NotPositive, TooLarge };
AmountRefusal amountRefusal(std::string_view typed);

}  // namespace tarnafal::entry
