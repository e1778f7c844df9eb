#pragma once
// Builds a one-deceased problem from relation texts and runs the rule stages on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/state/rule_files.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver::testing {

inline constexpr Whole kShafii = 1;
inline constexpr Whole kHanafi = 2;

inline const RuleTables& shippedRules() {
  static const RuleTables rules = readRuleFiles(TARNAFAL_ASSETS_DIR);
  return rules;
}

// Heirs named h1, h2, ... with the given relations, as the intake would store them.
inline void setHeirs(SolverState& s, const std::vector<std::string>& relations) {
  s.DETH_COUNT = 1;
  s.redimDeceased(1);
  s.DETH_NAMES[1] = "المتوفى";
  Whole slot = 0;
  for (const std::string& relation : relations) {
    RelationLookup r = lookupRelation(relation);
    EXPECT_EQ(r.kind, RelationLookup::Kind::Heir) << relation;
    ++slot;
    s.WARITH_NAMES[slot] = "h" + std::to_string(slot);
    s.WARITH_RELATIONS[slot] = relation;
    s.WARITH_CLASSES[slot] = r.code;
  }
  s.DETH_LAST_SLOT[1] = slot;
  s.WARITH_COUNT = slot;
  s.DETH_INDEX = 1;
}

// Solves the problem: the rule stages, then each slot's share reduced to lowest terms.
inline void solveOnce(SolverState& s) {
  s.DETH_INDEX = 1;
  s.RUN_RULES();
  s.FORM_SHARES();
}

inline SolverState solved(Whole school, const std::vector<std::string>& relations, bool selfTest = false) {
  SolverState s;
  s.RULES = shippedRules();
  s.METHAHIB_NO = school;
  s.SELF_TEST_PENDING = selfTest;
  setHeirs(s, relations);
  solveOnce(s);
  return s;
}

inline std::vector<double> shares(const SolverState& s) {
  std::vector<double> out;
  for (Whole i = 1; i <= s.WARITH_COUNT; ++i) out.push_back(s.WARITH_SHARES[i]);
  return out;
}

}  // namespace tarnafal::solver::testing
