// Brothers and sisters, the named cases المشركة and الاكدرية, and the farther residuaries.
#include "core/numbers.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

bool SolverState::AKDARIYYA_TEST() const {
  // Husband, mother, grandfather and exactly one full or paternal sister, with no other brother
  // or sister of any kind (so the mother holds a third).
  return METHAHIB_NO != School::Hanafi &&
         CLASS_COUNT[kMother] + CLASS_COUNT[kHusband] + CLASS_COUNT[kGrandfather] == 3 &&
         CLASS_WORK[work::kSiblings] == 1 && CLASS_WORK[work::kSisters] == 1 && CLASS_COUNT[kUterineSiblings] == 0;
}

bool SolverState::MUSHTARAKA_TEST() const {
  // The uterine siblings take their third and the full brothers are left with nothing.
  return CLASS_UNITS[kUterineSiblings] > 0 && CLASS_COUNT[kFullBrothers] > 0 && CLASS_UNITS[kFullBrothers] == 0;
}

Stage SolverState::SIBLINGS() {
  // The full brothers and sisters, then the paternal ones: sisters alone take their fixed share and
  // the next kind is tried; the first kind with a brother, or sisters beside daughters, takes the
  // rest and ends the stage.
  for (int male = kFullBrothers; male <= kPaternalBrothers; ++male) {
    MALE_CLASS = male;
    FEMALE_CLASS = womenOf(male);
    const auto M = static_cast<std::size_t>(male);
    const auto F = static_cast<std::size_t>(womenOf(male));
    if (CLASS_COUNT[M] + CLASS_COUNT[F] == 0) continue;
    if (CLASS_COUNT[M] == 0 && CLASS_WORK[work::kDaughtersShare] == 0) {
      // Sisters without brothers and without daughters beside them.
      if (METHAHIB_NO != School::Hanafi && AKDARIYYA_TEST()) return AKDARIYYA();
      SHARES_SUM = work::kSistersShare;
      FEMALE_FARD();
      SISTER_FARD_FLAG = 1;
      continue;
    }
    // The Hanafi grandfather weighed against the brothers of this kind.
    if (METHAHIB_NO == School::Hanafi && CLASS_COUNT[kGrandfather] != 0) {
      // Sharing is weighed against what the other fixed shares really leave: a full sisters' share
      // set above comes off first, or he could share in what is already theirs and end below his
      // sixth.
      CLASS_WORK[work::kUnitsAssigned] = 0;
      ALIGN_FIXED();
      const double H =
          2 * static_cast<double>(CLASS_COUNT[kGrandfather] + CLASS_COUNT[M]) + static_cast<double>(CLASS_COUNT[F]);
      CLASS_WORK[work::kHeads] = H;
      const double S = 2 * (REMAINDER + static_cast<double>(CLASS_UNITS[kGrandfather])) / H;
      CLASS_WORK[work::kShareByHeads] = S;
      if (S < TASHEEH / 6) {
        JAD_CASE_NO = JadCase::SixthOfWhole;
      } else if (S == TASHEEH / 6) {
        JAD_CASE_NO = JadCase::SixthEqualsSharing;
      } else {
        // He shares as one more brother.
        CLASS_COUNT[M] += CLASS_COUNT[kGrandfather];
        FARD_DENOM[kGrandfather] = 0;
        JAD_CASE_NO = JadCase::SharingBeforeSixth;
      }
    }
    // The residue. A share changed since an earlier alignment (the grandfather joining the
    // brothers, a sisters' share) must be assigned afresh.
    CLASS_WORK[work::kUnitsAssigned] = 0;
    ALIGN_FIXED();
    if (REMAINDER == 0) SPECIAL_CASE_NO = SpecialCase::ResiduariesFall;
    if (REMAINDER < 0) {
      CASE_NOTE_NO = CaseNote::Increase;
      AWL_BASE = -REMAINDER / TASHEEH;
      TASHEEH = TASHEEH - REMAINDER;
      return Stage::GrandmothersAndBase;
    }
    ASABA_SHARE();
    if (METHAHIB_NO == School::Hanafi && CLASS_COUNT[kGrandfather] > 0 && FARD_DENOM[kGrandfather] == 0) {
      CLASS_UNITS[kGrandfather] = CLASS_UNITS[M];
    }
    if (MUSHTARAKA_TEST()) return MUSHTARAKA();
    return Stage::GrandmothersAndBase;
  }
  if (MUSHTARAKA_TEST()) return MUSHTARAKA();
  return Stage::Residuaries;
}

Stage SolverState::MUSHTARAKA() {
  // The full brothers, left with nothing, share the uterine siblings' third with them per head.
  FARD_DENOM[kUterineSiblings] = 0;
  GCD_A = static_cast<double>(CLASS_COUNT[kUterineSiblings] + CLASS_COUNT[kFullBrothers] + CLASS_COUNT[kFullSisters]);
  GCD_B = TASHEEH / 3;
  LCM_EXTEND();
  REMAINDER = TASHEEH / 3;
  const Whole perHead = roundHalfEven(REMAINDER / GCD_A);
  CLASS_UNITS[kFullBrothers] = perHead;
  CLASS_UNITS[kUterineSiblings] = perHead;
  if (CLASS_COUNT[kFullSisters] > 0) CLASS_UNITS[kFullSisters] = perHead;
  ADD_NOTE("وتعرف هذه بالمسألة المشركة او الحجرية .  ");
  CASE_NOTE_NO = CaseNote::Mushtaraka;
  REMAINDER = 0;
  return Stage::IncreaseReturn;
}

Stage SolverState::AKDARIYYA() {
  // Fixed numbers of a base of 24, which the increase then makes 27.
  CLASS_UNITS[kMother] = 6;
  CLASS_UNITS[kHusband] = 9;
  CLASS_UNITS[kGrandfather] = 8;
  CLASS_UNITS[static_cast<std::size_t>(FEMALE_CLASS)] = 4;
  REMAINDER = -3;
  ADD_NOTE(" وتعرف هذه بالمسألة الاكدرية .");
  SPECIAL_CASE_NO = SpecialCase::Akdariyya;
  return Stage::IncreaseReturn;
}

Stage SolverState::RESIDUARIES() {
  CLASS_WORK[work::kUnitsAssigned] = 0;
  ALIGN_FIXED();
  // Beside sisters who took their fixed shares the grandfather is a residuary: he takes what they
  // and the other fixed shares leave, which here is his sixth or more. The sixth he was assigned
  // first stays in the base; he holds it as a fixed share only where that rest falls short of it,
  // and the base is increased (the self-test's reduced solving has no such step).
  if (!SELF_TEST_PENDING && SISTER_FARD_FLAG == 1 && CLASS_COUNT[kGrandfather] == 1 && REMAINDER >= 0) {
    CLASS_UNITS[kGrandfather] += roundHalfEven(REMAINDER);
    CASE_NOTE_NO = CaseNote::ResidueToResiduaries;
    ASABA_CLASS = kGrandfather;
    ASABA_HEADS = 1;
    return Stage::GrandmothersAndBase;
  }
  if (REMAINDER <= 0) return Stage::IncreaseReturn;
  // The nearest residuary class present takes the rest per head.
  for (int c = kResiduariesFirst; c <= kResiduariesLast; ++c) {
    FEMALE_CLASS = c;
    if (CLASS_COUNT[c] == 0) continue;
    CASE_NOTE_NO = REMAINDER == TASHEEH ? CaseNote::WholeToResiduaries : CaseNote::ResidueToResiduaries;
    ASABA_CLASS = c;
    ASABA_HEADS = CLASS_COUNT[c];
    GCD_A = static_cast<double>(CLASS_COUNT[c]);
    GCD_B = REMAINDER;
    LCM_EXTEND();
    CLASS_UNITS[c] = roundHalfEven(REMAINDER / GCD_A);
    REMAINDER = 0;
    return Stage::IncreaseReturn;
  }
  return Stage::IncreaseReturn;
}

}  // namespace tarnafal::solver
