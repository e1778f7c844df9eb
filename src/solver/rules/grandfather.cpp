// The grandfather with brothers and sisters (no male descendant, no father).
#include "core/numbers.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

Stage SolverState::GRANDFATHER() {
  // The grandfather is assigned his sixth with the other fixed shares.
  ALIGN_FIXED();
  // No brother or sister: he takes his sixth and everything left.
  if (CLASS_WORK[work::kSiblings] == 0) {
    if (REMAINDER > 0) {
      CLASS_UNITS[kGrandfather] += roundHalfEven(REMAINDER);
      CASE_NOTE_NO = CaseNote::ResidueToGrandfather;
      return Stage::GrandmothersAndBase;
    }
    return METHAHIB_NO == School::Hanafi ? Stage::Residuaries : Stage::IncreaseReturn;
  }
  // The Hanafi school weighs him against the brothers and sisters in the sibling stage.
  if (METHAHIB_NO == School::Hanafi) return Stage::Siblings;

  // Shafi'i school. His sixth is given back: R is what the other fixed shares leave.
  FARD_DENOM[kGrandfather] = 0;
  REMAINDER = REMAINDER + static_cast<double>(CLASS_UNITS[kGrandfather]);
  // His amount by sharing: the heads of the full and paternal siblings together with his own.
  double& heads = CLASS_WORK[work::kHeads];
  double& shareByHeads = CLASS_WORK[work::kShareByHeads];
  const double sisters = CLASS_WORK[work::kSisters];
  heads = 2 * (static_cast<double>(CLASS_COUNT[kGrandfather]) + CLASS_WORK[work::kBrothers]) + sisters;
  if (sisters == 0) {
    heads = heads / 2;
    shareByHeads = REMAINDER / heads;
  } else {
    shareByHeads = 2 * REMAINDER / heads;
  }
  // He takes the best of a third of the whole, a third of the remainder, a sixth and sharing.
  const double S = shareByHeads;
  double T = TASHEEH;
  double R = REMAINDER;
  bool share = false;  // sharing, or a third of the remainder divided as sharing is
  if (R == T) {
    if (S <= T / 3) {
      FARD_DENOM[kGrandfather] = 3;
      JAD_CASE_NO = S == T / 3 ? JadCase::ThirdOfWholeEqualsSharing : JadCase::ThirdOfWhole;
    } else {
      JAD_CASE_NO = JadCase::SharingBeforeThirdOfWhole;
      share = true;
    }
  } else if (S > R / 3 && S > T / 6) {
    JAD_CASE_NO = JadCase::SharingBeforeSixthAndThird;
    share = true;
  } else if (S > R / 3) {
    // The sixth is his; sharing that gives him as much is told equal, not worse.
    JAD_CASE_NO = S == T / 6 ? JadCase::SixthEqualsSharing : JadCase::SixthBeforeThirdOfRemainder;
    FARD_DENOM[kGrandfather] = 6;
  } else if (R >= T / 2) {
    heads = 3;
    CLASS_WORK[work::kThirdOfRemainder] = 1;
    JAD_CASE_NO = JadCase::ThirdOfRemainder;
    share = true;
  } else {
    JAD_CASE_NO = JadCase::SixthOfWhole;
    FARD_DENOM[kGrandfather] = 6;
  }

  const bool thirdOfRemainder = CLASS_WORK[work::kThirdOfRemainder] == 1;
  if (share) {
    // His amount is R / heads per head (per half head beside sisters; a third of R): the base is
    // extended until both divide, and his share is set as a fraction of it.
    GCD_A = heads;
    GCD_B = REMAINDER;
    if (S == REMAINDER / 3) JAD_CASE_NO = JadCase::ThirdOfRemainderEqualsSharing;
    LCM_EXTEND();
    GCD_B = TASHEEH;
    GCD_A = REMAINDER / heads;
    LCM_EXTEND();
    T = TASHEEH;
    R = REMAINDER;
    FARD_DENOM[kGrandfather] = heads * T / R;
    if (sisters > 0 && !thirdOfRemainder) FARD_DENOM[kGrandfather] = FARD_DENOM[kGrandfather] / 2;
    if (!isWhole(FARD_DENOM[kGrandfather])) {
      // No whole denominator: his share is kept as the fraction (R / heads) / T of the estate.
      FARD_DENOM[denom::kGrandfatherFraction] = R / heads;
      CLASS_WORK[work::kGrandfatherFractionBase] = T;
      if (!thirdOfRemainder && sisters > 0) {
        FARD_DENOM[denom::kGrandfatherFraction] = 2 * FARD_DENOM[denom::kGrandfatherFraction];
      }
    }
  } else if (CLASS_WORK[work::kDaughtersShare] != 0 || CLASS_COUNT[kFullBrothers] > 0 || AKDARIYYA_TEST()) {
    // A sixth or a third of the whole beside brothers, beside sisters who inherit with daughters,
    // or in الاكدرية: the sibling stage divides the rest.
    return SETTLE_GRANDFATHER();
  }
  // Sisters without a brother take no fixed share beside the grandfather (الاكدرية apart): they
  // take what he and the fixed shares leave, up to their share. Beside a full brother the sibling
  // stage divides the rest.
  if (CLASS_COUNT[kFullBrothers] > 0) return SETTLE_GRANDFATHER();
  return SISTERS_TAKE_REST();
}

Stage SolverState::SISTERS_TAKE_REST() {
  // A fresh assignment that now includes the grandfather's share.
  REMAINDER = TASHEEH;
  CLASS_WORK[work::kUnitsAssigned] = 0;
  ALIGN_FIXED();
  const double T = TASHEEH;
  const Whole full = CLASS_COUNT[kFullSisters];
  const Whole paternal = CLASS_COUNT[kPaternalSisters];
  // The full sisters take all that is left when it is no more than their share.
  if ((full == 1 && REMAINDER <= T / 2) || (full > 1 && REMAINDER <= 2 * T / 3)) {
    return SISTERS_TAKE(kFullSisters, SisterRest::FullSisters);
  }
  // Full sisters beside paternal sisters only, beside the grandfather without daughters: the full
  // sisters take their share and the paternal sisters what remains, never a completing sixth.
  if (full > 0 && CLASS_COUNT[kPaternalBrothers] == 0 && paternal > 0 && CLASS_WORK[work::kDaughtersShare] == 0) {
    FARD_DENOM[kFullSisters] = full == 1 ? 2 : 1.5;
    REMAINDER = TASHEEH;
    CLASS_WORK[work::kUnitsAssigned] = 0;
    ALIGN_FIXED();
    return SISTERS_TAKE(kPaternalSisters, SisterRest::PaternalSisters);
  }
  // A full sister above the rest, or a paternal brother: the sibling stage divides it.
  if (full > 0 || CLASS_COUNT[kPaternalBrothers] > 0) return SETTLE_GRANDFATHER();
  // Only paternal sisters beside the grandfather: they take all that is left.
  return SISTERS_TAKE(kPaternalSisters, SisterRest::PaternalSisters);
}

Stage SolverState::SISTERS_TAKE(int sisterClass, SisterRest restNo) {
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
  // The grandfather's units at the current base; the sibling stage re-assigns every fixed share,
  // his included, before it divides the rest.
  CLASS_UNITS[kGrandfather] = roundHalfEven(TASHEEH / FARD_DENOM[kGrandfather]);
  REMAINDER = TASHEEH;
  CLASS_WORK[work::kUnitsAssigned] = 0;
  if (FARD_DENOM[denom::kGrandfatherFraction] > 0) {
    CLASS_UNITS[kGrandfather] = roundHalfEven(FARD_DENOM[denom::kGrandfatherFraction]);
  }
  return Stage::Siblings;
}

}  // namespace tarnafal::solver
