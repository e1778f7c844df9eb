// The end of a problem's rules: the aggregate classes hand their units to the heirs' own classes,
// the father or grandfather becomes a plain residuary without descendants, and the base ASL forms.
#include "core/numbers.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

Stage SolverState::GRANDMOTHERS_AND_BASE() {
  // The grandmothers' units go to exactly the classes their counting counted, in the order of AH.
  if (CLASS_COUNT[kGrandmothers] > 0) {
    for (int code : RULES.GRANDMOTHER_ORDER) {
      if (code >= 1 && code <= kRuleClasses && GRANDMOTHER_COUNTED[code] && CLASS_COUNT[code] > 0) {
        CLASS_UNITS[code] = CLASS_UNITS[kGrandmothers];
      }
    }
  }
  // The grandfather's units go to the nearest paternal grandfather present.
  for (int code = kPaternalGrandfather; code <= kPaternalGrandfatherLast; ++code) {
    if (CLASS_COUNT[code] == 1) {
      CLASS_UNITS[code] = CLASS_UNITS[kGrandfather];
      break;
    }
  }
  if (SELF_TEST_PENDING) return Stage::RulesDone;

  // Without descendants the father, or else the grandfather without brothers and sisters, is a
  // residuary: his share's kind changes, not his units.
  Whole descendants = 0;
  for (int c : {kDaughters, kSonsDaughters, kSonsSonsDaughters, kSons, kSonsSons, kSonsSonsSons}) {
    descendants += CLASS_COUNT[c];
  }
  if (descendants == 0) {
    if (CLASS_COUNT[kFather] == 1) {
      ASABA_CLASS = kFather;
      ASABA_HEADS = 1;
      FARD_DENOM[kFather] = 0;
      CASE_NOTE_NO = CaseNote::ResidueToResiduaries;
    }
    if (static_cast<double>(CLASS_UNITS[kFather]) == TASHEEH) {
      CASE_NOTE_NO = CaseNote::WholeToResiduaries;
    } else if (CLASS_COUNT[kGrandfather] == 1 && CLASS_WORK[work::kSiblings] == 0) {
      ASABA_CLASS = kGrandfather;
      ASABA_HEADS = 1;
      FARD_DENOM[kGrandfather] = 0;
      CASE_NOTE_NO = CaseNote::ResidueToResiduaries;
      if (static_cast<double>(CLASS_UNITS[kGrandfather]) == TASHEEH) CASE_NOTE_NO = CaseNote::WholeToResiduaries;
    }
  }

  // The base: the least common multiple of the denominators present.
  ASL = 1;
  for (int c = 1; c <= kFixedShareClasses; ++c) {
    if (CLASS_COUNT[c] == 0 || FARD_DENOM[c] == 0) continue;
    double d = FARD_DENOM[c];
    if (d == 1.5) d = 3;
    if (c == kGrandfather) {
      // His share beside brothers and sisters counts in the base as a third, or as nothing when
      // sharing (or an equal third of the remainder) leaves him no denominator of his own.
      if (CLASS_WORK[work::kThirdOfRemainder] == 1) d = 3;
      if (FARD_DENOM[kGrandfather] == 1.8) d = 3;
      if (JAD_CASE_NO == JadCase::ThirdOfWhole) d = 3;
      if (JAD_CASE_NO == JadCase::ThirdOfRemainderEqualsSharing || JAD_CASE_NO == JadCase::SharingBeforeSixthAndThird) {
        d = 1;
      }
    }
    const double asl = static_cast<double>(ASL);
    if (isWhole(asl / d)) continue;
    GCD_A = d;
    GCD_B = asl;
    GCD();
    ASL = roundHalfEven(asl * d / GCD_RESULT);
  }
  // Sharing beside no other fixed share makes the heads the base. A grandfather who keeps his sixth
  // because it equals sharing holds a fixed share like any other: the denominators stand.
  if (JAD_CASE_NO == JadCase::SharingBeforeThirdOfWhole || JAD_CASE_NO == JadCase::ThirdOfWholeEqualsSharing) {
    ASL = roundHalfEven(CLASS_WORK[work::kHeads]);
  } else if (ASL <= 1) {
    ASL = ASABA_HEADS;
    if (ASABA_CLASS >= 1 && ASABA_CLASS <= kRuleClasses && CLASS_COUNT[ASABA_CLASS] == 0 && ASABA_MIXED == 1) {
      ASL = CLASS_COUNT[ASABA_FEMALE_CLASS];
    }
  }
  // When the treasury takes the whole estate no share forms a base: the base is then 1.
  if (ASL < 1) ASL = 1;
  return Stage::RulesDone;
}

void SolverState::BASE_CONVERSION() {
  AWL_SCALE = 0;
  if (AWL_BASE == 0 && RADD_BASE == 0) return;
  GCD_A = 24;
  GCD_B = static_cast<double>(ASL);
  GCD();
  AWL_SCALE = roundHalfEven(24 / GCD_RESULT);
  AWL_BASE = static_cast<double>(ASL) + AWL_BASE * 24 / static_cast<double>(AWL_SCALE);
  RADD_BASE = static_cast<double>(ASL) + RADD_BASE * 24 / static_cast<double>(AWL_SCALE);
}

}  // namespace tarnafal::solver
