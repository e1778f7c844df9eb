// The share arithmetic: shares are whole numbers of units of one corrected base per problem,
// TASHEEH, extended by least common multiples and reduced by greatest common divisors. Each
// operation reads its operands from the working state and leaves its results there.
#include <cmath>

#include "core/numbers.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

void SolverState::GCD() {
  // An operand of 0 or less gives no result: GCD_RESULT keeps its earlier value.
  if (GCD_B <= 0 || GCD_A <= 0) return;
  if (GCD_B == 1 || GCD_A == 1) {
    GCD_RESULT = 1;
    return;
  }
  GCD_DIVIDEND = GCD_B;
  double divisor = GCD_A;
  if (GCD_DIVIDEND < divisor) {
    GCD_SWAP = GCD_DIVIDEND;
    GCD_DIVIDEND = divisor;
    divisor = GCD_SWAP;
  }
  // Whole operands end within a few dozen steps; the bound only keeps real operands (fractional
  // denominators) from looping on rounding noise.
  for (int step = 0; step < 4096; ++step) {
    if (isWhole(GCD_DIVIDEND / divisor)) break;
    GCD_MULTIPLE = std::floor(GCD_DIVIDEND / divisor) * divisor;
    GCD_REST = GCD_DIVIDEND - GCD_MULTIPLE;
    GCD_DIVIDEND = divisor;
    divisor = GCD_REST;
  }
  GCD_RESULT = divisor;
}

void SolverState::PAIR_FACTORS() {
  GCD();
  GCD_QUOT_A = GCD_A / GCD_RESULT;
  GCD_QUOT_B = GCD_B / GCD_RESULT;
}

void SolverState::LCM_EXTEND() {
  // GCD_A heads must share GCD_B units: extend the base by the smallest factor that does it.
  if (isWhole(GCD_B / GCD_A)) return;
  GCD();
  TASHEEH = checkedProduct(TASHEEH, GCD_A) / GCD_RESULT;
  REMAINDER = TASHEEH;
  ASSIGN_UNITS();
}

void SolverState::ASSIGN_UNITS() {
  for (int c = 1; c <= kFixedShareClasses; ++c) {
    if (CLASS_COUNT[c] == 0 || FARD_DENOM[c] == 0) continue;
    if (METHAHIB_NO != School::Hanafi && c == kGrandfather && FARD_DENOM[denom::kGrandfatherFraction] > 0) {
      // The grandfather's fraction of the estate beside brothers and sisters.
      CLASS_UNITS[c] =
          roundHalfEven(TASHEEH * FARD_DENOM[denom::kGrandfatherFraction] / CLASS_WORK[work::kGrandfatherFractionBase]);
    } else {
      CLASS_UNITS[c] = roundHalfEven(TASHEEH / (FARD_DENOM[c] * static_cast<double>(CLASS_COUNT[c])));
    }
    REMAINDER -= static_cast<double>(CLASS_UNITS[c]) * static_cast<double>(CLASS_COUNT[c]);
  }
  CLASS_WORK[work::kUnitsAssigned] = 1;
}

void SolverState::ALIGN_FIXED() {
  // Classes 1 to 4 have one member each; from the wives on, a share must divide among the members.
  for (int c = kWife; c <= kFixedShareClasses; ++c) {
    if (CLASS_COUNT[c] > 0 && FARD_DENOM[c] > 0) {
      GCD_A = static_cast<double>(CLASS_COUNT[c]);
      GCD_B = TASHEEH / FARD_DENOM[c];
      LCM_EXTEND();
    }
  }
  // Unless an extension just assigned them, the units are assigned here (and the flag left clear).
  if (CLASS_WORK[work::kUnitsAssigned] == 0) {
    REMAINDER = TASHEEH;
    ASSIGN_UNITS();
    CLASS_WORK[work::kUnitsAssigned] = 0;
  }
}

void SolverState::RADD_SCALE() {
  for (int c = 1; c <= kFixedShareClasses; ++c) {
    if (c == kHusband) continue;
    if (c == kWife && CLASS_WORK[work::kSpouseOutOfReturn] == 1) continue;
    CLASS_UNITS[c] = roundHalfEven(static_cast<double>(CLASS_UNITS[c]) * GCD_QUOT_A);
  }
}

void SolverState::REDUCE_SHARES() {
  GCD_B = TASHEEH;
  GCD_RESULT = 1;
  GCD_A = 0;
  const Whole last = DETH_LAST_SLOT.at(static_cast<std::size_t>(DETH_INDEX));
  for (Whole s = REDUCE_FIRST; s <= last; ++s) {
    double share = WARITH_SHARES.at(static_cast<std::size_t>(s));
    if (share != 0 && share != GCD_A) {
      GCD_A = share;
      GCD();
      GCD_B = GCD_RESULT;
    }
  }
  TASHEEH = TASHEEH / GCD_RESULT;
  for (Whole s = REDUCE_FIRST; s <= last; ++s) WARITH_SHARES.at(static_cast<std::size_t>(s)) /= GCD_RESULT;
}

}  // namespace tarnafal::solver
