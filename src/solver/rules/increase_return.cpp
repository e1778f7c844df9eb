// Increase, return, distant kindred and the treasury: what stays open after the fixed shares and
// the residuaries.
#include <cmath>

#include "core/numbers.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

namespace {
// The father's uterine maternal uncle and aunt are classes 111 and 112 (110 is unused), so the
// mother's-side pair that the offset of the father's-aunts group lands on at 110 is (111, 112).
constexpr int kUnusedKindredClass = 110;
constexpr int kFathersUterineMaternalUncle = 111;
int pairMale(Whole male) { return male == kUnusedKindredClass ? kFathersUterineMaternalUncle : static_cast<int>(male); }
Whole motherSideCode(Whole code) {
  return code == kUnusedKindredClass || code == kFathersUterineMaternalUncle ? code + 1 : code;
}
// A group by sides whose offset is 1 parts each of its pairs between the sides: the pair's first
// class stands on the father's side and its second, one class up, on the mother's (the father's
// mother's father and the mother's mother's father, two men). A side of such a group holds a man's
// class alone, with no woman's class beside it.
constexpr Whole kPairsPartedBySides = 1;
// The woman's class beside the man's class `male` in a group of side offset `offset`: the class
// after his, or class 0, which never has heirs, when the group parts its pairs between the sides.
int pairWoman(Whole male, Whole offset) { return offset == kPairsPartedBySides ? 0 : static_cast<int>(male) + 1; }
}  // namespace

Stage SolverState::INCREASE_RETURN() {
  if (REMAINDER == 0) return Stage::GrandmothersAndBase;
  if (REMAINDER < 0) {
    AWL_BASE = -REMAINDER / TASHEEH;
    TASHEEH = TASHEEH - REMAINDER;
    CASE_NOTE_NO = CaseNote::Increase;
    return Stage::GrandmothersAndBase;
  }
  RADD_SUM = TASHEEH - REMAINDER;
  RADD_BASE = -REMAINDER / TASHEEH;
  CASE_NOTE_NO = CaseNote::Return;
  // Nobody took a fixed share: the distant kindred take the whole estate.
  if (REMAINDER == TASHEEH) {
    DISTANT_KINDRED();
    if (CASE_NOTE_NO != CaseNote::Treasury && CASE_NOTE_NO != CaseNote::KindredBySides) {
      CASE_NOTE_NO = CaseNote::KindredTakeAll;
    }
    return Stage::GrandmothersAndBase;
  }
  if (CLASS_COUNT[kHusband] + CLASS_COUNT[kWife] == 0) {
    TASHEEH = RADD_SUM;  // every fixed share grows in proportion to its units
    return Stage::GrandmothersAndBase;
  }
  const double spouses = static_cast<double>(CLASS_UNITS[kHusband]) +
                         static_cast<double>(CLASS_UNITS[kWife]) * static_cast<double>(CLASS_COUNT[kWife]);
  // The spouse alone took a fixed share: the distant kindred take what the spouse leaves.
  if (spouses == RADD_SUM) {
    DISTANT_KINDRED();
    if (CASE_NOTE_NO != CaseNote::Treasury && CASE_NOTE_NO != CaseNote::KindredBySides) {
      CASE_NOTE_NO = CaseNote::KindredAfterSpouse;
    }
    return Stage::GrandmothersAndBase;
  }
  // Return with a spouse: the spouse keeps the share of the spouse problem; its other parts go to
  // the other fixed-share heirs in proportion to their units.
  TASHEEH = RADD_SUM - spouses;
  GCD_B = TASHEEH;
  RADD_SUM = FARD_DENOM[kHusband] * static_cast<double>(CLASS_COUNT[kHusband]) +
             FARD_DENOM[kWife] * static_cast<double>(CLASS_COUNT[kWife]);
  CLASS_WORK[work::kSpouseOutOfReturn] = 1;
  GCD_A = RADD_SUM - static_cast<double>(CLASS_COUNT[kHusband]) - static_cast<double>(CLASS_COUNT[kWife]);
  PAIR_FACTORS();
  TASHEEH = RADD_SUM * GCD_QUOT_B;
  if (CLASS_COUNT[kHusband] > 0) CLASS_UNITS[kHusband] = roundHalfEven(GCD_QUOT_B);
  CLASS_UNITS[kWife] = roundHalfEven(GCD_QUOT_B);
  RADD_SCALE();
  return Stage::GrandmothersAndBase;
}

void SolverState::DISTANT_KINDRED() {
  bool settled = false;
  for (const KindredGroup& group : RULES.KINDRED_GROUPS) {
    DK_FIRST = group.first;
    DK_LAST = group.last;
    DK_SIDE_OFFSET = group.sideOffset;
    if (DK_SIDE_OFFSET <= 0) {
      DK_GROUP_SHARE();
      if (REMAINDER == 0) {
        settled = true;
        break;
      }
      continue;
    }
    DK_BY_SIDES();
    if (REMAINDER == 0) {
      settled = true;
      break;
    }
    if (DK_FIRST < kFathersKindredFirst) continue;
    break;  // the last group found nobody: the treasury
  }
  if (!settled) {
    // The treasury takes the remainder through its own slot after the deceased's heirs; a slot an
    // earlier solve of the same heirs added is used again.
    if (treasurySlotOfCurrentDeceased() == 0) {
      INSERT_COUNT = 1;
      MAKE_ROOM();
      WARITH_NAMES[INSERT_LAST] = std::string(kTreasuryHeirName);
      WARITH_RELATIONS[INSERT_LAST].clear();
      WARITH_CLASSES[INSERT_LAST] = kTreasury;
      WARITH_SHARES[INSERT_LAST] = 0;
    }
    CLASS_UNITS[kTreasury] = roundHalfEven(REMAINDER);
    TREASURY_TAKES = 1;
    CASE_NOTE_NO = CaseNote::Treasury;
  }
  if (CLASS_WORK[work::kKindredBySides] == 1) CASE_NOTE_NO = CaseNote::KindredBySides;
}

Whole SolverState::treasurySlotOfCurrentDeceased() const {
  for (Whole slot = DETH_LAST_SLOT.at(DETH_INDEX - 1) + 1; slot <= DETH_LAST_SLOT.at(DETH_INDEX); ++slot) {
    if (isTreasurySlot(slot)) return slot;
  }
  return 0;
}

void SolverState::DK_GROUP_SHARE() {
  for (MALE_CLASS = DK_FIRST; MALE_CLASS <= DK_LAST; MALE_CLASS += 2) {
    MALE_CLASS = pairMale(MALE_CLASS);
    FEMALE_CLASS = pairWoman(MALE_CLASS, DK_SIDE_OFFSET);
    if (CLASS_COUNT[MALE_CLASS] + CLASS_COUNT[FEMALE_CLASS] > 0) {
      // Men and women of one pair share by the rule that a man takes twice a woman's share.
      if (CLASS_COUNT[MALE_CLASS] > 0 && CLASS_COUNT[FEMALE_CLASS] > 0) DK_MEN_AND_WOMEN = 1;
      ASABA_SHARE();
      return;
    }
  }
}

void SolverState::DK_BY_SIDES() {
  DK_SIDE_COUNTS();
  const double fatherSide = FARD_DENOM[denom::kKindredFatherSide];
  const double motherSide = FARD_DENOM[denom::kKindredMotherSide];
  if (fatherSide + motherSide == 0) return;
  bool motherSideOnly = false;
  if (motherSide != 0 && fatherSide == 0) {
    motherSideOnly = true;
  } else if (motherSide != 0) {
    // Both sides: two thirds to the father's side, one third to the mother's, in a base
    // multiplied so that both divisions come out whole.
    DK_SIDE_HEADS();
    const double H = DK_HEADS;
    CLASS_INDEX = roundHalfEven(3 * H);
    TASHEEH = checkedProduct(TASHEEH, 3 * H);
    DK_TEMP = roundHalfEven(checkedProduct(REMAINDER, H));
    REMAINDER = 2 * static_cast<double>(DK_TEMP);
    CLASS_UNITS[kHusband] = roundHalfEven(static_cast<double>(CLASS_UNITS[kHusband]) * 3 * H);
    CLASS_UNITS[kWife] = roundHalfEven(static_cast<double>(CLASS_UNITS[kWife]) * 3 * H);
    CLASS_WORK[work::kKindredBySides] = 1;
  }
  if (motherSideOnly) {
    DK_FIRST += DK_SIDE_OFFSET;
    DK_LAST += DK_SIDE_OFFSET;
  }
  // One side, or the father's side and then the mother's with the third kept for it.
  for (;;) {
    DK_GROUP_SHARE();
    if (CLASS_WORK[work::kKindredBySides] == 0) return;
    if (CLASS_WORK[work::kKindredSidesShared] != 1) return;
    REMAINDER = static_cast<double>(DK_TEMP);
    DK_FIRST += DK_SIDE_OFFSET;
    DK_LAST += DK_SIDE_OFFSET;
  }
}

void SolverState::DK_SIDE_COUNTS() {
  for (Whole male = DK_FIRST; male <= DK_LAST; male += 2) {
    for (Whole c : {male, static_cast<Whole>(pairWoman(male, DK_SIDE_OFFSET))}) {
      if (c == 0) continue;
      const Whole mother = motherSideCode(c + DK_SIDE_OFFSET);
      FARD_DENOM[denom::kKindredFatherSide] += static_cast<double>(CLASS_COUNT[c]);
      FARD_DENOM[denom::kKindredMotherSide] += static_cast<double>(CLASS_COUNT[mother]);
    }
  }
}

void SolverState::DK_SIDE_HEADS() {
  CLASS_INDEX = 0;
  DK_HEADS = 1;
  DK_FIRST2 = DK_FIRST;
  DK_LAST2 = DK_LAST;
  for (int side = 0; side < 2; ++side) {
    for (Whole male = DK_FIRST2; male <= DK_LAST2; male += 2) {
      const int m = pairMale(male);
      const int w = pairWoman(m, DK_SIDE_OFFSET);
      if (CLASS_COUNT[m] + CLASS_COUNT[w] > 0) {
        DK_HEADS = DK_HEADS * static_cast<double>(2 * CLASS_COUNT[m] + CLASS_COUNT[w]);
        CLASS_INDEX += 1;
        break;
      }
    }
    if (CLASS_INDEX != 1) return;
    DK_FIRST2 = DK_FIRST + DK_SIDE_OFFSET;
    DK_LAST2 = DK_LAST + DK_SIDE_OFFSET;
  }
}

void SolverState::MAKE_ROOM() {
  if (WARITH_COUNT + INSERT_COUNT > kMaxHeirSlots) {
    throw SolveRefused("لا يتسع جدول الورثة لاضافة الخزينة العامة : بلغ عدد الورثة الحد الاعلى ( " +
                       std::to_string(kMaxHeirSlots) + " ) ، قلل عدد الورثة ثم اعد التنفيذ");
  }
  if (DETH_INDEX != DETH_COUNT) {
    for (Whole t = WARITH_COUNT; t >= DETH_LAST_SLOT.at(DETH_INDEX) + 1; --t) {
      WARITH_NAMES[t + INSERT_COUNT] = WARITH_NAMES[t];
      WARITH_RELATIONS[t + INSERT_COUNT] = WARITH_RELATIONS[t];
      WARITH_SHARES[t + INSERT_COUNT] = WARITH_SHARES[t];
      WARITH_CLASSES[t + INSERT_COUNT] = WARITH_CLASSES[t];
    }
  }
  WARITH_COUNT += INSERT_COUNT;
  for (Whole d = DETH_INDEX; d <= DETH_COUNT; ++d) DETH_LAST_SLOT.at(d) += INSERT_COUNT;
  INSERT_LAST = DETH_LAST_SLOT.at(DETH_INDEX);
}

double SolverState::checkedProduct(double a, double b) {
  const double product = a * b;
  // Whole numbers are exact in a double up to 2^53; a base past that could no longer be divided
  // exactly, so the case is refused rather than solved with a wrong share.
  if (!std::isfinite(product) || std::fabs(product) > 9007199254740992.0) {
    throw SolveRefused("المسألة تحتاج الى اساس اكبر مما يمكن حسابه بدقة ، لا يمكن حلها");
  }
  return product;
}

}  // namespace tarnafal::solver
