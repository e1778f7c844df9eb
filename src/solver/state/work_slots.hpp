#pragma once
// What the rule stages keep in the working arrays beyond the classes, the schools, and what the
// outcome codes of a problem mean. FARD_DENOM holds, for classes 1..12, the denominator of the class's fixed share;
// its slots 13..15 and every slot of CLASS_WORK hold the values named here. All are cleared when a
// problem is set up.
#include <cstdint>

namespace tarnafal::solver {

// ---- CLASS_WORK slots ------------------------------------------------------------------------
namespace work {
// The fixed share the women of one line hold so far, as the sum of their denominators: 0 none,
// 2 a half (one woman above), 1.5 two-thirds (used up, or a half completed by a sixth).
inline constexpr int kDaughtersShare = 1;  // the daughters and the son's daughters
inline constexpr int kSistersShare = 2;    // the full and the paternal sisters
// 1 when son's daughters left without a share joined a lower son's son as residuaries
// (القريب المبارك).
inline constexpr int kBlessedRelative = 3;
// Heads of the full and paternal brothers and sisters: kSisters + kBrothers.
inline constexpr int kSiblings = 4;
// The grandfather's amount when he shares as one more brother, in units of the current base.
inline constexpr int kShareByHeads = 5;
// The heads he shares among: two for each man (he included), one for each woman, halved without a
// sister; 3 when he takes a third of the remainder.
inline constexpr int kHeads = 6;
// 1 once ASSIGN_UNITS has assigned the fixed shares' units; cleared before a fresh assignment.
inline constexpr int kUnitsAssigned = 8;
// Heads of the full and paternal sisters (classes 10 and 11).
inline constexpr int kSisters = 9;
// 1 when a return leaves the spouse out: the spouse keeps the share of the spouse problem.
inline constexpr int kSpouseOutOfReturn = 10;
// Heads of the full and paternal brothers (classes 16 and 17).
inline constexpr int kBrothers = 11;
// The grandmothers counted after their exclusions (classes 18..26). The grandfather's stage, in the
// Shafi'i school, later keeps in the same slot the denominator of his fraction of the estate.
inline constexpr int kGrandmothersCounted = 13;
inline constexpr int kGrandfatherFractionBase = 13;
// 1 when the distant kindred are divided by sides: two-thirds to the father's, a third to the
// mother's.
inline constexpr int kKindredBySides = 14;
// How many sides of the kindred have taken their part so far.
inline constexpr int kKindredSidesShared = 15;
// 1 when the grandfather takes a third of the remainder.
inline constexpr int kThirdOfRemainder = 17;
}  // namespace work

// ---- FARD_DENOM slots beyond the fixed-share classes -----------------------------------------
namespace denom {
// The numerator of the grandfather's fraction of the estate, over
// CLASS_WORK[work::kGrandfatherFractionBase], when his share by sharing is no whole fraction of the
// base (Shafi'i school); 0 otherwise.
inline constexpr int kGrandfatherFraction = 13;
// The distant kindred present on the father's side and on the mother's side of a group divided by
// sides.
inline constexpr int kKindredFatherSide = 14;
inline constexpr int kKindredMotherSide = 15;
}  // namespace denom

// METHAHIB_NO: the school a case is solved by.
namespace school {
enum School : std::int64_t {
  Shafii = 1,
  Hanafi = 2,  // every new case starts in this school
};
}  // namespace school
using school::School;

// The school the results window's "other school" action solves a case by next.
inline School otherSchool(std::int64_t school) { return school == School::Shafii ? School::Hanafi : School::Shafii; }

// ---- Outcome codes of a problem ----------------------------------------------------------------
// The codes are kept in whole-number members (JAD_CASE_NO, CASE_NOTE_NO, SPECIAL_CASE_NO,
// SISTER_REST_NO); each enum below names the values of one of them.

// JAD_CASE_NO: how the grandfather's share beside brothers and sisters was settled.
namespace jad_case {
enum JadCase : std::int64_t {
  NotWeighed = 0,                     // no grandfather beside brothers and sisters
  ThirdOfWhole = 1,                   // a third of the whole, better for him than sharing
  ThirdOfRemainder = 2,               // a third of what the fixed shares leave, better than sharing
  SixthOfWhole = 3,                   // a sixth of the whole, better than sharing
  SixthBeforeThirdOfRemainder = 4,    // a sixth, better than a third of the remainder and than sharing
  ThirdOfWholeEqualsSharing = 5,      // a third of the whole and sharing come out the same
  ThirdOfRemainderEqualsSharing = 6,  // a third of the remainder and sharing come out the same
  SixthEqualsSharing = 7,             // a sixth and sharing come out the same (he keeps his sixth)
  SharingBeforeThirdOfWhole = 8,      // sharing, better than a third of the whole
  SharingBeforeSixthAndThird = 9,     // sharing, better than a sixth and than a third of the remainder
  SharingBeforeSixth = 10,            // sharing, better than a sixth (Hanafi school)
};
}  // namespace jad_case
using jad_case::JadCase;

// CASE_NOTE_NO: how the problem closes, which the closing note and the base line tell.
namespace case_note {
enum CaseNote : std::int64_t {
  None = 0,
  ResidueToResiduaries = 1,  // the residuaries take what the fixed shares leave
  Return = 2,                // the fixed shares do not use the estate up: the rest returns to them
  Increase = 3,              // the fixed shares exceed the estate: the base is increased
  ResidueToFather = 4,       // the father takes his sixth and the rest
  ResidueToGrandfather = 5,  // beside female descendants the grandfather takes his sixth and the rest
  WholeToResiduaries = 6,    // no fixed share: the residuaries take the whole estate
  Treasury = 7,              // nobody takes the rest: the treasury does
  Mushtaraka = 8,            // المشركة: the full brothers share the uterine siblings' third
  KindredAfterSpouse = 9,    // the distant kindred take what the spouse leaves
  KindredTakeAll = 10,       // the distant kindred take the whole estate
  KindredBySides = 11,       // the distant kindred take it by sides, two-thirds and a third
};
}  // namespace case_note
using case_note::CaseNote;

// SPECIAL_CASE_NO: a named case the problem is, or that the fixed shares leave nothing.
namespace special_case {
enum SpecialCase : std::int64_t {
  None = 0,
  Gharrawayn = 1,       // الغراوين: the mother takes a third of what the spouse leaves
  Akdariyya = 2,        // الاكدرية: husband, mother, grandfather and one sister (Shafi'i school)
  ResiduariesFall = 3,  // the fixed shares use the estate up and the residuaries get nothing
};
}  // namespace special_case
using special_case::SpecialCase;

// SISTER_REST_NO: which sisters took all that the grandfather and the fixed shares left.
namespace sister_rest {
enum SisterRest : std::int64_t {
  None = 0,
  FullSisters = 1,
  PaternalSisters = 2,
};
}  // namespace sister_rest
using sister_rest::SisterRest;

}  // namespace tarnafal::solver
