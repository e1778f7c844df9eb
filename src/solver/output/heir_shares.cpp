// The shares of one problem per heir slot: each heir takes the units of its class, a person listed
// twice is joined into the first slot, and the problem is reduced to lowest terms.
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

void SolverState::FORM_SHARES() {
  const Whole first = DETH_LAST_SLOT.at(DETH_INDEX - 1) + 1;
  const Whole last = DETH_LAST_SLOT.at(DETH_INDEX);
  for (Whole i = first; i <= last; ++i) {
    if (isTreasurySlot(i)) {
      WARITH_SHARES[i] = TREASURY_TAKES ? static_cast<double>(CLASS_UNITS[kTreasury]) : 0;
      continue;
    }
    const Whole code = WARITH_CLASSES[i];
    WARITH_SHARES[i] = code >= 1 && code <= kRuleClasses ? static_cast<double>(CLASS_UNITS[code]) : 0;
  }
  for (Whole i = first; i < last; ++i) {
    for (Whole j = i + 1; j <= last; ++j) {
      if (WARITH_NAMES[j] != WARITH_NAMES[i]) continue;
      WARITH_SHARES[i] += WARITH_SHARES[j];
      WARITH_SHARES[j] = 0;
      WARITH_RELATIONS[i] = WARITH_RELATIONS[i] + " و " + WARITH_RELATIONS[j];
      WARITH_NAMES[j].clear();
    }
  }
  REDUCE_FIRST = first;
  REDUCE_SHARES();
  DETH_TASHEEH.at(DETH_INDEX) = TASHEEH;
}

void SolverState::END_PROBLEM() {
  for (Whole i = DETH_LAST_SLOT.at(DETH_INDEX - 1) + 1; i <= DETH_LAST_SLOT.at(DETH_INDEX); ++i) {
    const Whole code = WARITH_CLASSES[i];
    if (code >= 1 && code <= kRuleClasses) {
      CLASS_COUNT[code] = 0;
      CLASS_UNITS[code] = 0;
    }
  }
  CLASS_COUNT[kGrandfather] = CLASS_COUNT[kGrandmothers] = 0;
  CLASS_UNITS[kGrandfather] = CLASS_UNITS[kGrandmothers] = 0;
}

}  // namespace tarnafal::solver
