/*
 * Decides from a case header alone whether it counts as a case in hand.
 */
#include "entry/common/case_in_hand.hpp"

#include "entry/common/report_names.hpp"

namespace tarnafal::entry {

bool headerMakesACaseInHand(const std::string& deceased, const std::string& addressee) {
  return !deceased.empty() || namesAnAddressee(addressee);
}

}  // namespace tarnafal::entry
