/*
 * Keeps the shares and base a solve left, so each later conversion starts from whole parts;
 * share() gives 0 outside them.
 */
#include "solver/state/solved_shares.hpp"

namespace tarnafal::solver {

void SolvedShares::keep(const SolverState& s) {
  // The +1 includes slot WARITH_COUNT itself: WARITH_COUNT 3 keeps slots 0..3.
  const auto n = static_cast<std::ptrdiff_t>(s.WARITH_COUNT) + 1;
  shares_.assign(s.WARITH_SHARES.begin(), s.WARITH_SHARES.begin() + n);
  base_ = s.TASHEEH;
}

double SolvedShares::share(Whole slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= shares_.size()) return 0;
  return shares_[static_cast<std::size_t>(slot)];
}

}  // namespace tarnafal::solver
