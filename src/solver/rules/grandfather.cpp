// The grandfather with brothers and sisters (no male descendant, no father).
#include "core/numbers.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

Stage SolverState::GRANDFATHER() {
  // 1: the grandfather is assigned his sixth with the other fixed shares.
  ALIGN_FIXED();
  // 2: no brother or sister: he takes his sixth and everything left.
  if (CLASS_WORK[4] == 0) {
    if (REMAINDER > 0) {
      CLASS_UNITS[kGrandfather] += roundHalfEven(REMAINDER);
      CASE_NOTE_NO = 5;
      return Stage::GrandmothersAndBase;
    }
    return METHAHIB_NO == 2 ? Stage::Residuaries : Stage::IncreaseReturn;
  }
  // 3: the Hanafi comparison is made with the brothers and sisters.
  if (METHAHIB_NO == 2) return Stage::Siblings;

  // Shafi'i school. 4: the sixth is given back; R is what the other fixed shares leave.
  FARD_DENOM[kGrandfather] = 0;
  REMAINDER = REMAINDER + static_cast<double>(CLASS_UNITS[kGrandfather]);
  // 5: heads, full and paternal siblings together.
  CLASS_WORK[6] = 2 * (static_cast<double>(CLASS_COUNT[kGrandfather]) + CLASS_WORK[11]) + CLASS_WORK[9];
  if (CLASS_WORK[9] == 0) {
    CLASS_WORK[6] = CLASS_WORK[6] / 2;
    CLASS_WORK[5] = REMAINDER / CLASS_WORK[6];
  } else {
    CLASS_WORK[5] = 2 * REMAINDER / CLASS_WORK[6];
  }
  // 6: the best of a third of the whole, a third of the remainder, a sixth and sharing.
  const double S = CLASS_WORK[5];
  double T = TASHEEH;
  double R = REMAINDER;
  bool share = false;  // step 7
  if (R == T) {
    if (S <= T / 3) {
      FARD_DENOM[kGrandfather] = 3;
      JAD_CASE_NO = S == T / 3 ? 5 : 1;
    } else {
      JAD_CASE_NO = 8;
      share = true;
    }
  } else if (S > R / 3 && S > T / 6) {
    JAD_CASE_NO = 9;
    share = true;
  } else if (S > R / 3) {
    JAD_CASE_NO = 4;
    FARD_DENOM[kGrandfather] = 6;
  } else if (R >= T / 2) {
    CLASS_WORK[6] = 3;
    CLASS_WORK[17] = 1;
    JAD_CASE_NO = 2;
    share = true;
  } else {
    JAD_CASE_NO = 3;
    FARD_DENOM[kGrandfather] = 6;
  }

  if (share) {
    // 7: his amount is R / heads per head (per half head beside sisters; a third of R).
    GCD_A = CLASS_WORK[6];
    GCD_B = REMAINDER;
    if (S == REMAINDER / 3) JAD_CASE_NO = 6;
    LCM_EXTEND();
    GCD_B = TASHEEH;
    GCD_A = REMAINDER / CLASS_WORK[6];
    LCM_EXTEND();
    T = TASHEEH;
    R = REMAINDER;
    FARD_DENOM[kGrandfather] = CLASS_WORK[6] * T / R;
    if (CLASS_WORK[9] > 0 && CLASS_WORK[17] != 1) FARD_DENOM[kGrandfather] = FARD_DENOM[kGrandfather] / 2;
    if (!isWhole(FARD_DENOM[kGrandfather])) {
      FARD_DENOM[13] = R / CLASS_WORK[6];
      CLASS_WORK[13] = T;
      if (CLASS_WORK[17] != 1 && CLASS_WORK[9] > 0) FARD_DENOM[13] = 2 * FARD_DENOM[13];
    }
  } else if (CLASS_WORK[1] != 0 || CLASS_COUNT[16] > 0 || AKDARIYYA_TEST()) {
    // A sixth or a third of the whole beside brothers, beside sisters who inherit with daughters,
    // or in الاكدرية: the sibling stage divides the rest.
    return SETTLE_GRANDFATHER();
  }
  // Sisters without a brother take no fixed share beside the grandfather (الاكدرية apart): they
  // take what he and the fixed shares leave, up to their share.
  if (CLASS_COUNT[16] > 0) return SETTLE_GRANDFATHER();  // 8
  return SISTERS_TAKE_REST();                             // 9
}

Stage SolverState::SISTERS_TAKE_REST() {
  // 9.1: a fresh assignment that now includes the grandfather's share.
  REMAINDER = TASHEEH;
  CLASS_WORK[8] = 0;
  ALIGN_FIXED();
  const double T = TASHEEH;
  const Whole full = CLASS_COUNT[10];
  const Whole paternal = CLASS_COUNT[11];
  // 9.2: the full sisters take all that is left when it is no more than their share.
  if ((full == 1 && REMAINDER <= T / 2) || (full > 1 && REMAINDER <= 2 * T / 3)) return SISTERS_TAKE(10, 1);
  // Full sisters beside paternal sisters only, beside the grandfather without daughters: the full
  // sisters take their share and the paternal sisters what remains, never a completing sixth.
  if (full > 0 && CLASS_COUNT[17] == 0 && paternal > 0 && CLASS_WORK[1] == 0) {
    FARD_DENOM[10] = full == 1 ? 2 : 1.5;
    REMAINDER = TASHEEH;
    CLASS_WORK[8] = 0;
    ALIGN_FIXED();
    return SISTERS_TAKE(11, 2);
  }
  // 9.3: a full sister above the rest, or a paternal brother: the sibling stage divides it.
  if (full > 0 || CLASS_COUNT[17] > 0) return SETTLE_GRANDFATHER();
  // 9.4: only paternal sisters beside the grandfather.
  return SISTERS_TAKE(11, 2);
}

Stage SolverState::SISTERS_TAKE(int sisterClass, Whole restNo) {
  // The base is extended first so that the rest divides among them.
  const double count = static_cast<double>(CLASS_COUNT[sisterClass]);
  GCD_A = count;
  GCD_B = REMAINDER;
  LCM_EXTEND();
  CLASS_UNITS[sisterClass] = roundHalfEven(REMAINDER / count);
  REMAINDER = 0;
  SISTER_REST_NO = restNo;
  return Stage::GrandmothersAndBase;
}

Stage SolverState::SETTLE_GRANDFATHER() {
  // 10: the grandfather's units at the current base; the sibling stage re-assigns every fixed
  // share, his included, before it divides the rest.
  CLASS_UNITS[kGrandfather] = roundHalfEven(TASHEEH / FARD_DENOM[kGrandfather]);
  REMAINDER = TASHEEH;
  CLASS_WORK[8] = 0;
  if (FARD_DENOM[13] > 0) CLASS_UNITS[kGrandfather] = roundHalfEven(FARD_DENOM[13]);
  return Stage::Siblings;
}

}  // namespace tarnafal::solver
