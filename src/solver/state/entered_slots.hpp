#pragma once
// The heir slots of a case as they were entered (by the intake, or from a model case's record).
// A solve changes them: a person listed twice is joined into his first slot and the other slot's
// name emptied, and a treasury slot may be opened after a deceased's heirs. Every solve of the same
// case (show again, the other school) therefore starts from the slots as they were entered.
#include <string>
#include <vector>

#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

class EnteredSlots {
 public:
  // Keeps the slots 0..WARITH_COUNT, their count and the last slot of every deceased.
  void keep(const SolverState& state);
  // Puts the kept slots back with no shares; nothing changes when nothing was kept.
  void restore(SolverState& state) const;

 private:
  bool kept_ = false;
  std::vector<std::string> names_, relations_;
  std::vector<Whole> classes_;
  std::vector<Whole> lastSlot_;
  Whole count_ = 0;
};

}  // namespace tarnafal::solver
