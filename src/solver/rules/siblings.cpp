// Brothers and sisters, the named cases المشركة and الاكدرية, and the residuaries 27 to 45.
#include "core/numbers.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

bool SolverState::AKDARIYYA_TEST() const {
  // Husband, mother, grandfather and exactly one full or paternal sister, with no other brother
  // or sister of any kind (so the mother holds a third).
  return METHAHIB_NO != 2 && CLASS_COUNT[kMother] + CLASS_COUNT[kHusband] + CLASS_COUNT[kGrandfather] == 3 &&
         CLASS_WORK[4] == 1 && CLASS_WORK[9] == 1 && CLASS_COUNT[kUterineSiblings] == 0;
}

bool SolverState::MUSHTARAKA_TEST() const {
  return CLASS_UNITS[kUterineSiblings] > 0 && CLASS_COUNT[16] > 0 && CLASS_UNITS[16] == 0;
}

Stage SolverState::SIBLINGS() {
  for (int male = 16; male <= 17; ++male) {
    MALE_CLASS = male;
    FEMALE_CLASS = male - 6;
    const auto M = static_cast<std::size_t>(male);
    const auto F = static_cast<std::size_t>(male - 6);
    if (CLASS_COUNT[M] + CLASS_COUNT[F] == 0) continue;
    if (CLASS_COUNT[M] == 0 && CLASS_WORK[1] == 0) {
      // A6: sisters without brothers and without daughters beside them.
      if (METHAHIB_NO != 2 && AKDARIYYA_TEST()) return AKDARIYYA();
      SHARES_SUM = 2;
      FEMALE_FARD();
      SISTER_FARD_FLAG = 1;
      continue;
    }
    // A4: the Hanafi grandfather against the brothers of this class.
    if (METHAHIB_NO == 2 && CLASS_COUNT[kGrandfather] != 0) {
      // Sharing is weighed against what the other fixed shares really leave: a full sisters' share
      // set above comes off first, or he could share in what is already theirs and end below his
      // sixth.
      CLASS_WORK[8] = 0;
      ALIGN_FIXED();
      const double H = 2 * static_cast<double>(CLASS_COUNT[kGrandfather] + CLASS_COUNT[M]) + static_cast<double>(CLASS_COUNT[F]);
      CLASS_WORK[6] = H;
      const double S = 2 * (REMAINDER + static_cast<double>(CLASS_UNITS[kGrandfather])) / H;
      CLASS_WORK[5] = S;
      if (S < TASHEEH / 6) {
        JAD_CASE_NO = 3;
      } else if (S == TASHEEH / 6) {
        JAD_CASE_NO = 7;
      } else {
        CLASS_COUNT[M] += CLASS_COUNT[kGrandfather];
        FARD_DENOM[kGrandfather] = 0;
        JAD_CASE_NO = 10;
      }
    }
    // A5: the residue. A share changed since an earlier alignment (the grandfather joining the
    // brothers, a sisters' share) must be assigned afresh.
    CLASS_WORK[8] = 0;
    ALIGN_FIXED();
    if (REMAINDER == 0) SPECIAL_CASE_NO = 3;
    if (REMAINDER < 0) {
      CASE_NOTE_NO = 3;
      AWL_BASE = -REMAINDER / TASHEEH;
      TASHEEH = TASHEEH - REMAINDER;
      return Stage::GrandmothersAndBase;
    }
    ASABA_SHARE();
    if (METHAHIB_NO == 2 && CLASS_COUNT[kGrandfather] > 0 && FARD_DENOM[kGrandfather] == 0) {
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
  GCD_A = static_cast<double>(CLASS_COUNT[kUterineSiblings] + CLASS_COUNT[16] + CLASS_COUNT[10]);
  GCD_B = TASHEEH / 3;
  LCM_EXTEND();
  REMAINDER = TASHEEH / 3;
  const Whole perHead = roundHalfEven(REMAINDER / GCD_A);
  CLASS_UNITS[16] = perHead;
  CLASS_UNITS[kUterineSiblings] = perHead;
  if (CLASS_COUNT[10] > 0) CLASS_UNITS[10] = perHead;
  ADD_NOTE("وتعرف هذه بالمسألة المشركة او الحجرية .  ");
  CASE_NOTE_NO = 8;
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
  SPECIAL_CASE_NO = 2;
  return Stage::IncreaseReturn;
}

Stage SolverState::RESIDUARIES() {
  CLASS_WORK[8] = 0;
  ALIGN_FIXED();
  if (REMAINDER <= 0) return Stage::IncreaseReturn;
  // C3: the grandfather, keeping his sixth, takes the rest after the sisters' fixed shares (the
  // self-test's reduced solving has no such step).
  if (!SELF_TEST_PENDING && SISTER_FARD_FLAG == 1 && CLASS_COUNT[kGrandfather] == 1) {
    CLASS_UNITS[kGrandfather] += roundHalfEven(REMAINDER);
    CASE_NOTE_NO = 5;
    return Stage::GrandmothersAndBase;
  }
  for (int c = 27; c <= 45; ++c) {
    FEMALE_CLASS = c;
    if (CLASS_COUNT[c] == 0) continue;
    CASE_NOTE_NO = REMAINDER == TASHEEH ? 6 : 1;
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
