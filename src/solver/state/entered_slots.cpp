/*
 * Copies the entered heir slots out of the state and back into it, so each solve of a case starts
 * from the same slots.
 */
#include "solver/state/entered_slots.hpp"

namespace tarnafal::solver {

void EnteredSlots::keep(const SolverState& s) {
  // Slots 0 through WARITH_COUNT inclusive, which is one more than the count.
  const auto n = static_cast<std::ptrdiff_t>(s.WARITH_COUNT) + 1;
  names_.assign(s.WARITH_NAMES.begin(), s.WARITH_NAMES.begin() + n);
  relations_.assign(s.WARITH_RELATIONS.begin(), s.WARITH_RELATIONS.begin() + n);
  classes_.assign(s.WARITH_CLASSES.begin(), s.WARITH_CLASSES.begin() + n);
  lastSlot_ = s.DETH_LAST_SLOT;
  count_ = s.WARITH_COUNT;
  kept_ = true;
}

void EnteredSlots::restore(SolverState& s) const {
  if (!kept_) return;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    s.WARITH_NAMES[i] = names_[i];
    s.WARITH_RELATIONS[i] = relations_[i];
    s.WARITH_CLASSES[i] = classes_[i];
    // Shares from an earlier solve are cleared, since keep copies none.
    s.WARITH_SHARES[i] = 0;
  }
  s.DETH_LAST_SLOT = lastSlot_;
  s.WARITH_COUNT = count_;
}

}  // namespace tarnafal::solver
