// The driver of a solve: the rule stages of one problem in turn, then every deceased of the case
// solved, noted, printed and cleared. It calls the rules, the notes and the output, and is called
// by the model cases, the self-test and the runs of a case.
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

Stage SolverState::runStage(Stage stage) {
  switch (stage) {
    case Stage::ProblemSetup:
      return PROBLEM_SETUP();
    case Stage::Descendants:
      return DESCENDANTS();
    case Stage::ParentsSpouses:
      return PARENTS_SPOUSES();
    case Stage::Grandfather:
      return GRANDFATHER();
    case Stage::Siblings:
      return SIBLINGS();
    case Stage::Residuaries:
      return RESIDUARIES();
    case Stage::IncreaseReturn:
      return INCREASE_RETURN();
    case Stage::GrandmothersAndBase:
      return GRANDMOTHERS_AND_BASE();
    case Stage::RulesDone:
      return Stage::RulesDone;
  }
  return Stage::RulesDone;
}

void SolverState::RUN_RULES() {
  Stage stage = Stage::ProblemSetup;
  // Every path through the stages is short; the bound guards against a loop nobody intended.
  for (int step = 0; stage != Stage::RulesDone; ++step) {
    if (step > 64) throw SolveRefused("تعذر حل المسألة");
    stage = runStage(stage);
  }
}

void SolverState::SOLVE_EACH_DECEASED(bool withNotes) {
  for (DETH_INDEX = 1; DETH_INDEX <= DETH_COUNT; ++DETH_INDEX) {
    RUN_RULES();
    if (withNotes) COMPOSE_NOTES();
    PRINT_PROBLEM();
    END_PROBLEM();
  }
}

}  // namespace tarnafal::solver
