#pragma once
// The shares of a case as its last solve left them: whole parts of the base, and the base. The
// percentage and estate actions convert from these every time. Converting the amounts an earlier
// conversion had already cut to three decimals would lose a little more with every conversion
// (percentages, then an estate of 100000, would no longer add up to 100000 less the cuts alone).
#include <vector>

#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

class SolvedShares {
 public:
  // Keeps WARITH_SHARES of the slots 0..WARITH_COUNT and TASHEEH, as a solve has just left them.
  void keep(const SolverState& state);
  // The kept share of a slot; 0 for a slot the solve did not have.
  double share(Whole slot) const;
  // The kept base; 0 while nothing was solved.
  double base() const { return base_; }

 private:
  std::vector<double> shares_;
  double base_ = 0;
};

}  // namespace tarnafal::solver
