#pragma once
// The rule stages of one problem, and the refusal of a case the solver cannot carry through. They
// stand with the state because SolverState's members name them. Each stage is a member of
// SolverState (its code in solver/rules) that returns the stage at which the solve continues;
// RUN_RULES (solver/driver/solve_driver.cpp) drives them from the set-up to the end of the rules.
#include <stdexcept>
#include <string>

namespace tarnafal::solver {

enum class Stage {
  ProblemSetup,         // counts, resets, grandfather and grandmothers
  Descendants,          // daughters and sons at three levels
  ParentsSpouses,       // parents, spouses, uterine siblings, الغراوين
  Grandfather,          // the grandfather with brothers and sisters
  Siblings,             // brothers and sisters, the Hanafi grandfather, المشركة, الاكدرية
  Residuaries,          // the grandfather's rest, residuary classes 27 to 45
  IncreaseReturn,       // increase, return, distant kindred, treasury
  GrandmothersAndBase,  // grandmothers' and grandfather's units, residuary marks, the base ASL
  RulesDone,
};

// A case the solver cannot carry through (no free heir slot, a number too large to be held
// exactly). The message is for the user; the run goes back to the case's entry.
class SolveRefused : public std::runtime_error {
 public:
  explicit SolveRefused(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tarnafal::solver
