#pragma once
// The estate amount as the user types it: Western digits, Arabic-Indic digits (the Arabic keyboard's
// own, also their Persian forms), the point or the Arabic decimal separator, and blanks or the Arabic
// thousands separator between the digits. The readers of the amount read Western digits only, so
// the amount is handed over in that form.
#include <optional>
#include <string>
#include <string_view>

namespace tarnafal::entry {

// The amount in Western digits with a point ("١٢٠٠٫٥" -> "1200.5"), or nothing when the text is
// not a number (letters, two separators, no digit at all). A minus sign before the number is kept
// ("-5000" -> "-5000"): the text is a number, one the estate step refuses as not above zero.
std::optional<std::string> westernAmount(std::string_view typed);

// The largest estate that is divided exactly at three decimals. The shares are held as doubles and
// written with fifteen significant digits: a thousandth of an amount up to 10^12 needs at most
// fifteen, and a double holds every thousandth up to 2^53 / 1000 (about 9 × 10^12). Beyond that
// the thousandths of a share would be lost or printed wrong.
inline constexpr double kLargestAmount = 1e12;

// Why the estate step refuses an amount text, if it does.
enum class AmountRefusal { None, NotANumber, NotPositive, TooLarge };
AmountRefusal amountRefusal(std::string_view typed);

}  // namespace tarnafal::entry
