#pragma once
// Builds a one-deceased problem from relation texts and runs the rule stages on it.
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "core/report_writer.hpp"
#include "solver/state/class_files.hpp"
#include "solver/state/rule_files.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver::testing {

inline constexpr Whole kShafii = 1;
inline constexpr Whole kHanafi = 2;

inline const RuleTables& shippedRules() {
  static const RuleTables rules = readRuleFiles(TARNAFAL_ASSETS_DIR);
  return rules;
}

// A state that prints and stores what it solves, as a run does: the class wordings and the rule
// files beside the program read, the console and the report rows given, the school chosen.
inline void readyToPrint(SolverState& s, Console& console, ReportWriter& writer, Whole school) {
  loadClassTables(s, TARNAFAL_ASSETS_DIR);
  s.RULES = shippedRules();
  s.CONSOLE = &console;
  s.REPORTS = &writer;
  s.METHAHIB_NO = school;
}

struct NamedHeir {
  std::string name;
  std::string relation;
};

// The deceased of a case in order of death, each with his heirs, as the intake would store them.
struct Deceased {
  std::string name;
  std::vector<NamedHeir> heirs;
};

inline void setCase(SolverState& s, const std::vector<Deceased>& deceased) {
  s.DETH_COUNT = static_cast<Whole>(deceased.size());
  s.redimDeceased(s.DETH_COUNT);
  Whole slot = 0;
  for (std::size_t k = 0; k < deceased.size(); ++k) {
    s.DETH_NAMES[k + 1] = deceased[k].name;
    for (const NamedHeir& heir : deceased[k].heirs) {
      RelationLookup r = lookupRelation(heir.relation);
      EXPECT_EQ(r.kind, RelationLookup::Kind::Heir) << heir.relation;
      ++slot;
      s.WARITH_NAMES[slot] = heir.name;
      s.WARITH_RELATIONS[slot] = heir.relation;
      s.WARITH_CLASSES[slot] = r.code;
    }
    s.DETH_LAST_SLOT[k + 1] = slot;
  }
  s.WARITH_COUNT = slot;
  s.DETH_INDEX = 1;
}

// Heirs named h1, h2, ... with the given relations, of one deceased.
inline void setHeirs(SolverState& s, const std::vector<std::string>& relations) {
  Deceased one{"المتوفى", {}};
  for (std::size_t i = 0; i < relations.size(); ++i) one.heirs.push_back({"h" + std::to_string(i + 1), relations[i]});
  setCase(s, {one});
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

// A worked case: each heir's parts of the reduced corrected base, and the outcome codes it must give.
struct RuleCase {
  const char* what;
  Whole school;
  std::vector<std::string> relations;
  double base;                 // the corrected base after the reduction
  std::vector<double> shares;  // every heir slot's parts, the treasury slot included
  std::optional<Whole> jad = std::nullopt;
  std::optional<Whole> caseNote = std::nullopt;
  std::optional<Whole> special = std::nullopt;
  std::optional<Whole> asl = std::nullopt;
};

// Solves the case and checks its base, every slot's parts, that they add up, and the codes given.
inline void expectRuleCase(const RuleCase& c) {
  SCOPED_TRACE(std::string(c.what) + (c.school == kHanafi ? " (Hanafi)" : " (Shafi'i)"));
  SolverState s = solved(c.school, c.relations);
  EXPECT_EQ(s.TASHEEH, c.base);
  const std::vector<double> all = shares(s);
  EXPECT_EQ(all, c.shares);
  EXPECT_EQ(std::accumulate(all.begin(), all.end(), 0.0), s.TASHEEH) << "shares do not add up to the base";
  if (c.jad) {
    EXPECT_EQ(s.JAD_CASE_NO, *c.jad);
  }
  if (c.caseNote) {
    EXPECT_EQ(s.CASE_NOTE_NO, *c.caseNote);
  }
  if (c.special) {
    EXPECT_EQ(s.SPECIAL_CASE_NO, *c.special);
  }
  if (c.asl) {
    EXPECT_EQ(s.ASL, *c.asl);
  }
}

}  // namespace tarnafal::solver::testing
