/*
 * Sorts a typed estate amount into no readable number, none above zero, or one above
 * kLargestAmount, checked in that order.
 */
#include "entry/common/estate_amount.hpp"

#include "core/text.hpp"

namespace tarnafal::entry {

AmountRefusal amountRefusal(std::string_view typed) {
  const std::optional<std::string> western = westernNumber(typed);
  if (!western) return AmountRefusal::NotANumber;
  const double amount = leadingNumberUnbounded(*western);
  // Written negated so that a NaN, should one come back, is refused here too.
  if (!(amount > 0)) return AmountRefusal::NotPositive;
  if (amount > kLargestAmount) return AmountRefusal::TooLarge;
  return AmountRefusal::None;
}

}  // namespace tarnafal::entry
