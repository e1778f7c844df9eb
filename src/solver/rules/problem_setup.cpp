// Problem set-up, exclusion and fixed shares: the first rule stage of every problem.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "core/numbers.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

namespace {
// The grandmothers of each generation from the second (the mother's mother) to the fourth: the
// one of the mother's line and those of the father's side.
constexpr int kNearestGeneration = 2;
constexpr int kFarthestGeneration = 4;
constexpr std::array<int, kFarthestGeneration + 1> kMotherLine = {0, 0, kMothersMother, kMothersMothersMother,
                                                                  kMothersMothersMothersMother};
const std::vector<int>& fatherSide(int generation) {
  static const std::array<std::vector<int>, kFarthestGeneration + 1> sides = {
      std::vector<int>{}, std::vector<int>{}, std::vector<int>{kFathersMother},
      std::vector<int>{kFathersMothersMother, kFathersFathersMother},
      std::vector<int>{kFathersMothersMothersMother, kFathersFathersMothersMother, kFathersFathersFathersMother}};
  return sides[static_cast<std::size_t>(generation)];
}
}  // namespace

bool SolverState::isTreasurySlot(Whole slot) const {
  return WARITH_CLASSES[slot] == kTreasury && WARITH_RELATIONS[slot].empty() && WARITH_NAMES[slot] == kTreasuryHeirName;
}

bool SolverState::excludedByAnHeirPresent(int c) const {
  // Who excludes whom counts every heir entered, excluded or not: whoever excludes an excluded heir
  // excludes all that heir would (a son excludes what a son's son would, the father what a brother
  // would), and among the grandmothers the rules decide themselves.
  auto present = [&](int k) { return ENTERED_COUNT[k] > 0; };
  auto anyOf = [&](std::initializer_list<int> ks) { return std::any_of(ks.begin(), ks.end(), present); };
  // Whether an heir of the classes `first` to `last` is entered (none when `last` < `first`).
  auto anyFromTo = [&](int first, int last) {
    for (int k = first; k <= last; ++k) {
      if (present(k)) return true;
    }
    return false;
  };
  const bool son = present(kSons);
  const bool maleDescendant = anyOf({kSons, kSonsSons, kSonsSonsSons});
  const bool femaleDescendant = anyOf({kDaughters, kSonsDaughters, kSonsSonsDaughters});
  const bool father = present(kFather);
  const bool grandfather = anyFromTo(kPaternalGrandfather, kPaternalGrandfatherLast);
  // A sister beside a daughter or a son's daughter is a residuary, and stands as a brother would.
  const bool fullSisterResiduary = present(kFullSisters) && femaleDescendant;
  const bool paternalSisterResiduary = present(kPaternalSisters) && femaleDescendant;
  // Women whose fixed share the women above them have already filled to two thirds, unless a man
  // of their level or below makes them residuaries.
  const Whole daughters = ENTERED_COUNT[kDaughters];
  const Whole sonsDaughters = ENTERED_COUNT[kSonsDaughters];
  switch (c) {
    case kSonsDaughters:
      return son || (daughters >= 2 && !anyOf({kSonsSons, kSonsSonsSons}));
    case kSonsSonsDaughters:
      return son || present(kSonsSons) || (daughters + sonsDaughters >= 2 && !present(kSonsSonsSons));
    case kFullSisters:
    case kFullBrothers:
      return maleDescendant || father;
    case kPaternalBrothers:
      return maleDescendant || father || present(kFullBrothers) || fullSisterResiduary;
    case kPaternalSisters:
      // Two full sisters fill the sisters' two thirds, unless a paternal brother makes her a
      // residuary; beside a Shafi'i grandfather she is counted against him instead, and keeps what
      // the full sisters leave beyond their share.
      return maleDescendant || father || present(kFullBrothers) || fullSisterResiduary ||
             (ENTERED_COUNT[kFullSisters] >= 2 && !present(kPaternalBrothers) &&
              !(METHAHIB_NO != School::Hanafi && grandfather));
    case kUterineSiblings:
      return maleDescendant || femaleDescendant || father || grandfather;
    case kSonsSons:
      return son;
    case kSonsSonsSons:
      return son || present(kSonsSons);
    default:
      break;
  }
  if (c >= kPaternalGrandfather && c <= kPaternalGrandfatherLast) {
    // A grandfather by the father and by a nearer grandfather.
    return father || anyFromTo(kPaternalGrandfather, c - 1);
  }
  if (isGrandmotherClass(c)) {
    // A grandmother is never a residuary: left with nothing, the mother, the father, a grandfather
    // or a nearer grandmother excluded her.
    return true;
  }
  if (c >= kResiduariesFirst && c <= kResiduariesLast) {
    // The nearer residuary excludes the farther: the male descendants, the father, the grandfather,
    // the brothers and the sisters who are residuaries beside daughters, then the classes in order.
    return maleDescendant || father || grandfather || present(kFullBrothers) || present(kPaternalBrothers) ||
           fullSisterResiduary || paternalSisterResiduary || anyFromTo(kResiduariesFirst, c - 1);
  }
  // The distant kindred inherit only where no heir by share (but a spouse) or residuary is left and
  // no nearer kin stands before them: one left with nothing was excluded.
  return (c > kResiduariesLast && c < kPaternalGrandfather) || (c >= kFathersKindredFirst && c <= kRuleClasses);
}

Stage SolverState::PROBLEM_SETUP() {
  // Count the current deceased's heirs by class. The treasury slot an earlier solve added is no
  // heir of class 112: it stays out of the count, so it never stands in for a real kindred woman.
  CLASS_UNITS.fill(0);
  CLASS_COUNT.fill(0);
  const Whole first = DETH_LAST_SLOT.at(DETH_INDEX - 1) + 1;
  const Whole last = DETH_LAST_SLOT.at(DETH_INDEX);
  for (Whole slot = first; slot <= last; ++slot) {
    if (isTreasurySlot(slot)) continue;
    Whole code = WARITH_CLASSES[slot];
    if (code >= 1 && code <= kRuleClasses) CLASS_COUNT[code] += 1;
  }
  ENTERED_COUNT = CLASS_COUNT;
  // Clear the working slots and the values of the previous problem; the base starts at 24.
  for (int i = 1; i <= kWorkSlots; ++i) {
    FARD_DENOM[i] = 0;
    CLASS_WORK[i] = 0;
  }
  AWL_BASE = 0;
  RADD_BASE = 0;
  TASHEEH = kStartBase;
  REMAINDER = kStartBase;
  RADD_SUM = 0;
  SISTER_REST_NO = SisterRest::None;
  GCD_A = GCD_B = GCD_RESULT = GCD_QUOT_A = GCD_QUOT_B = 0;
  GCD_DIVIDEND = GCD_SWAP = GCD_REST = GCD_MULTIPLE = 0;
  ASL = 1;
  ASABA_HEADS = 0;
  SISTER_FARD_FLAG = 0;
  DK_FIRST = DK_LAST = DK_SIDE_OFFSET = DK_FIRST2 = 0;
  CASE_NOTE_NO = CaseNote::None;
  SPECIAL_CASE_NO = SpecialCase::None;
  JAD_CASE_NO = JadCase::NotWeighed;
  ASABA_CLASS = ASABA_MIXED = ASABA_FEMALE_CLASS = 0;
  TREASURY_TAKES = 0;
  DK_MEN_AND_WOMEN = 0;
  GRANDMOTHER_COUNTED.fill(0);
  // Any number of paternal grandfathers counts as one grandfather, and only without the father.
  Whole paternalGrandfathers = 0;
  for (int c = kPaternalGrandfather; c <= kPaternalGrandfatherLast; ++c) paternalGrandfathers += CLASS_COUNT[c];
  CLASS_COUNT[kGrandfather] = (1 - CLASS_COUNT[kFather]) * paternalGrandfathers > 0 ? 1 : 0;
  // The shares that hold beside descendants: a sixth for the parents, the grandfather and the
  // grandmothers, a quarter for the husband, an eighth for the wives.
  for (int c = kFather; c <= kGrandmothers; ++c) FARD_DENOM[c] = 6;
  FARD_DENOM[kHusband] = 4;
  FARD_DENOM[kWife] = 8;
  // The notes of the previous problem are emptied.
  if (!SELF_TEST_PENDING) {
    NOTES_TEXT.assign(1, std::string());
    NOTES_CLASS.assign(1, 0);
    NOTES_COUNT = 0;
  }
  // The mother excludes every grandmother.
  if (CLASS_COUNT[kMother] == 0) GRANDMOTHERS();
  return Stage::Descendants;
}

void SolverState::GRANDMOTHERS() {
  // The grandmothers related through a paternal grandfather are excluded by him, in both schools;
  // a record applies only when its excluding class is present. The exclusion acts on the counting
  // alone: CLASS_COUNT keeps every grandmother entered, so that one left with nothing is named in
  // the notes as excluded. `entered` is who was entered: in the Hanafi school a nearer grandmother
  // excludes a farther one even when she is herself excluded, by the father or by the grandfather.
  std::array<Whole, kGrandmothersLast + 1> entered{};
  for (int c = kGrandmothersFirst; c <= kGrandmothersLast; ++c) entered[c] = CLASS_COUNT[c];
  std::array<Whole, kGrandmothersLast + 1> counted = entered;
  for (const auto& [excluded, by] : RULES.EXCLUSION_PAIRS) {
    if (by >= 1 && by <= kRuleClasses && isGrandmotherClass(excluded) && CLASS_COUNT[by] > 0) counted[excluded] = 0;
  }
  // Count the grandmothers left; without any there is nothing to weigh.
  Whole all = 0;
  for (int c = kGrandmothersFirst; c <= kGrandmothersLast; ++c) all += counted[c];
  CLASS_WORK[work::kGrandmothersCounted] = static_cast<double>(all);
  if (all == 0) return;

  const Whole noFather = 1 - CLASS_COUNT[kFather];
  // Generation by generation, nearest first, until one yields an inheriting grandmother.
  for (int g = kNearestGeneration; g <= kFarthestGeneration; ++g) {
    const int m = kMotherLine[g];
    Whole fatherSideCount = 0;
    for (int c : fatherSide(g)) fatherSideCount += counted[c];
    auto countFatherSide = [&] {
      if (noFather == 0) return;
      for (int c : fatherSide(g)) {
        if (counted[c] > 0) GRANDMOTHER_COUNTED[c] = 1;
      }
    };
    if (counted[m] > 0) GRANDMOTHER_COUNTED[m] = 1;
    if (METHAHIB_NO == School::Hanafi) {
      // A nearer grandmother of either side excludes a farther one, whether she inherits or is
      // herself excluded by the father.
      CLASS_COUNT[kGrandmothers] = counted[m] + fatherSideCount * noFather;
      countFatherSide();
      Whole generationEntered = entered[m];
      for (int c : fatherSide(g)) generationEntered += entered[c];
      if (generationEntered > 0) return;
    } else {
      // Each generation counts its own mother's-line grandmother and, without the father, its
      // father's-side ones; a nearer father's-side grandmother excludes no mother's-line
      // grandmother, however far: the nearest of that line beyond shares the sixth with her.
      CLASS_COUNT[kGrandmothers] += counted[m] + fatherSideCount * noFather;
      countFatherSide();
      if (counted[m] == 0 && CLASS_COUNT[kGrandmothers] > 0) {
        for (int farther = g + 1; farther <= kFarthestGeneration; ++farther) {
          const int line = kMotherLine[farther];
          if (counted[line] == 0) continue;
          CLASS_COUNT[kGrandmothers] += counted[line];
          GRANDMOTHER_COUNTED[line] = 1;
          break;
        }
      }
      if (CLASS_COUNT[kGrandmothers] > 0) return;
    }
  }
}

Stage SolverState::DESCENDANTS() {
  // Level by level, the son and the daughter, then the son's son and daughter, then a level lower:
  // the women of a level without its man take their fixed share, the first level with a man takes
  // the rest as residuaries and ends the stage.
  for (int M = kSons; M <= kSonsSonsSons; ++M) {
    const int F = womenOf(M);
    MALE_CLASS = M;
    FEMALE_CLASS = F;
    if (CLASS_COUNT[M] == 0) {
      SHARES_SUM = work::kDaughtersShare;
      FEMALE_FARD();
      continue;
    }
    // The blessed relative: son's daughters left without a share by two daughters join a son's
    // son's son (or a lower male) as residuaries. `above` is the women of the level above.
    const int above = F - 1;
    if (M > kSons && CLASS_COUNT[above] > 0 && FARD_DENOM[above] == 0) {
      CLASS_COUNT[F] += CLASS_COUNT[above];
      CLASS_WORK[work::kBlessedRelative] = 1;
    }
    ALIGN_FIXED();
    if (REMAINDER <= 0) return Stage::IncreaseReturn;
    // The case is named for him only where he brings her something: the fixed shares leave a rest.
    if (CLASS_WORK[work::kBlessedRelative] == 1) ADD_NOTE(" هذه المسألة من مسائل القريب المبارك .");
    ASABA_SHARE();
    if (CLASS_WORK[work::kBlessedRelative] == 1) CLASS_UNITS[above] = CLASS_UNITS[F];
    return Stage::GrandmothersAndBase;
  }
  return Stage::ParentsSpouses;
}

Stage SolverState::PARENTS_SPOUSES() {
  CLASS_WORK[work::kSisters] = static_cast<double>(CLASS_COUNT[kFullSisters] + CLASS_COUNT[kPaternalSisters]);
  CLASS_WORK[work::kBrothers] = static_cast<double>(CLASS_COUNT[kFullBrothers] + CLASS_COUNT[kPaternalBrothers]);
  CLASS_WORK[work::kSiblings] = CLASS_WORK[work::kSisters] + CLASS_WORK[work::kBrothers];

  bool toFather = false;
  if (CLASS_WORK[work::kDaughtersShare] != 0) {
    // Female descendants took a share: the shares beside descendants stand, and the uterine
    // siblings are excluded.
    if (CLASS_COUNT[kFather] > 0) toFather = true;
  } else {
    FARD_DENOM[kHusband] = 2;
    FARD_DENOM[kWife] = 4;
    const double siblings = static_cast<double>(CLASS_COUNT[kUterineSiblings]) + CLASS_WORK[work::kSiblings];
    if (siblings < 2) FARD_DENOM[kMother] = 3;
    // الغراوين: the mother takes a third of what the spouse leaves.
    if (CLASS_COUNT[kFather] + CLASS_COUNT[kMother] >= 2 && siblings <= 1) {
      if (CLASS_COUNT[kWife] > 0) {
        FARD_DENOM[kMother] = 4;
      } else if (CLASS_COUNT[kHusband] > 0) {
        FARD_DENOM[kMother] = 6;
      }
      if (CLASS_COUNT[kWife] + CLASS_COUNT[kHusband] > 0) {
        ADD_NOTE(" وتعرف هذه بإحدى مسألتي الغراوين .");
        SPECIAL_CASE_NO = SpecialCase::Gharrawayn;
      }
    }
    if (CLASS_COUNT[kFather] > 0) {
      toFather = true;
    } else {
      const double noGrandfather = static_cast<double>(1 - CLASS_COUNT[kGrandfather]);
      if (CLASS_COUNT[kUterineSiblings] == 1) FARD_DENOM[kUterineSiblings] = 6 * noGrandfather;
      if (CLASS_COUNT[kUterineSiblings] > 1) FARD_DENOM[kUterineSiblings] = 3 * noGrandfather;
    }
  }
  if (toFather) {
    ALIGN_FIXED();
    if (REMAINDER < 0) return Stage::IncreaseReturn;
    CLASS_UNITS[kFather] += roundHalfEven(REMAINDER);
    // Where the fixed shares used the estate up he keeps his sixth alone, and no rest is told.
    if (REMAINDER > 0) CASE_NOTE_NO = CaseNote::ResidueToFather;
    return Stage::GrandmothersAndBase;
  }
  if (CLASS_COUNT[kGrandfather] != 0) return Stage::Grandfather;
  return CLASS_WORK[work::kSiblings] > 0 ? Stage::Siblings : Stage::Residuaries;
}

void SolverState::FEMALE_FARD() {
  // SHARES_SUM names the slot of the women's line: work::kDaughtersShare or work::kSistersShare.
  const auto s = static_cast<std::size_t>(SHARES_SUM);
  const auto F = static_cast<std::size_t>(FEMALE_CLASS);
  if (CLASS_WORK[s] == 2) {
    if (CLASS_COUNT[F] == 0) return;
    FARD_DENOM[F] = 6;  // the sixth that completes two-thirds
    CLASS_WORK[s] = 1.5;
    return;
  }
  if (CLASS_WORK[s] == 1.5) return;
  if (CLASS_COUNT[F] == 0) return;
  FARD_DENOM[F] = CLASS_COUNT[F] == 1 ? 2 : 1.5;
  CLASS_WORK[s] = CLASS_WORK[s] + FARD_DENOM[F];
}

void SolverState::ASABA_SHARE() {
  const auto M = static_cast<std::size_t>(MALE_CLASS);
  const auto F = static_cast<std::size_t>(FEMALE_CLASS);
  GCD_A = static_cast<double>(2 * CLASS_COUNT[M] + CLASS_COUNT[F]);
  if (CLASS_COUNT[F] == 0) GCD_A = GCD_A / 2;
  if (GCD_A == 0) return;
  ASABA_HEADS = roundHalfEven(GCD_A);
  if (CLASS_WORK[work::kKindredBySides] == 1) {
    CLASS_WORK[work::kKindredSidesShared] += 1;  // the base was made for both sides beforehand
  } else {
    GCD_B = REMAINDER;
    LCM_EXTEND();
  }
  if (CLASS_COUNT[F] > 0) {
    CLASS_UNITS[F] = roundHalfEven(REMAINDER / GCD_A);
    ASABA_MIXED = 1;
    if (CLASS_COUNT[M] > 0) CLASS_UNITS[M] = roundHalfEven(2 * REMAINDER / GCD_A);
  } else {
    CLASS_UNITS[M] = roundHalfEven(REMAINDER / GCD_A);
  }
  CASE_NOTE_NO = REMAINDER == TASHEEH ? CaseNote::WholeToResiduaries : CaseNote::ResidueToResiduaries;
  ASABA_CLASS = MALE_CLASS;
  ASABA_FEMALE_CLASS = FEMALE_CLASS;
  REMAINDER = 0;
}

}  // namespace tarnafal::solver
