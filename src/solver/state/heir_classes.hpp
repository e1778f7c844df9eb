#pragma once
// The heir classes: every relation the program knows is one of 128 class names, and every rule of the
// solver counts heirs by class. The solving windows, the training and the self-test share this table.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarnafal::solver {

inline constexpr int kClassCodes = 128;        // codes 1..128
inline constexpr int kLookupLast = 127;        // relations are compared with codes 1..127
inline constexpr int kRuleClasses = 112;       // the rules count classes 1..112
inline constexpr int kFixedShareClasses = 12;  // classes 1..12 can take a fixed share

inline constexpr std::string_view kPlaceholderName = "*******";

// Class codes the rules name, by the heirs of the class.
inline constexpr int kFather = 1;
inline constexpr int kMother = 2;
inline constexpr int kGrandfather = 3;  // never stored: "جد" is stored as 96
inline constexpr int kHusband = 4;
inline constexpr int kWife = 5;
inline constexpr int kGrandmothers = 6;  // the inheriting grandmothers as one class
inline constexpr int kDaughters = 7;
inline constexpr int kSonsDaughters = 8;
inline constexpr int kSonsSonsDaughters = 9;
inline constexpr int kFullSisters = 10;
inline constexpr int kPaternalSisters = 11;
inline constexpr int kUterineSiblings = 12;  // "اخت لام" and "اخ لام"
inline constexpr int kSons = 13;
inline constexpr int kSonsSons = 14;
inline constexpr int kSonsSonsSons = 15;
inline constexpr int kFullBrothers = 16;
inline constexpr int kPaternalBrothers = 17;
// The men's classes 13..17 (the sons at three levels, the full and the paternal brothers) have
// their women six codes below: the daughters at three levels, the full and the paternal sisters.
inline constexpr int kWomenBelowMen = 6;
constexpr int womenOf(int menClass) { return menClass - kWomenBelowMen; }

// The grandmothers by line and generation. A relation reads outward from the heir: "ام ام اب" is
// the mother of the mother of the father, the father's mother's mother.
inline constexpr int kMothersMother = 18;                // "ام ام"
inline constexpr int kMothersMothersMother = 19;         // "ام ام ام"
inline constexpr int kMothersMothersMothersMother = 20;  // "ام ام ام ام"
inline constexpr int kFathersMother = 21;                // "ام اب"
inline constexpr int kFathersMothersMother = 22;         // "ام ام اب"
inline constexpr int kFathersFathersMother = 23;         // "ام اب اب"
inline constexpr int kFathersMothersMothersMother = 24;  // "ام ام ام اب"
inline constexpr int kFathersFathersMothersMother = 25;  // "ام ام اب اب"
inline constexpr int kFathersFathersFathersMother = 26;  // "ام اب اب اب"
inline constexpr int kGrandmothersFirst = kMothersMother;
inline constexpr int kGrandmothersLast = kFathersFathersFathersMother;
constexpr bool isGrandmotherClass(int code) { return code >= kGrandmothersFirst && code <= kGrandmothersLast; }

// The residuaries beyond the principal heirs (nephews, uncles, cousins, the emancipator and his
// men), tried in code order: the first class present takes the rest.
inline constexpr int kResiduariesFirst = 27;
inline constexpr int kResiduariesLast = 45;

// The paternal grandfathers by generation: "اب اب" (and "جد"), "اب اب اب", "اب اب اب اب".
inline constexpr int kPaternalGrandfather = 96;
inline constexpr int kPaternalGrandfatherLast = 98;
inline constexpr int kDeleteMarker = 99;  // "*": the intake removes such an heir
// From here on the distant kindred are the father's uncles and aunts, the last groups tried.
inline constexpr int kFathersKindredFirst = 100;
inline constexpr int kTreasury = 112;      // also the class of the treasury pseudo-heir
inline constexpr int kTreasuryName = 128;  // "بيت المال": never matched

inline constexpr std::string_view kTreasuryHeirName = "الخزينة العامة";

// The names of codes 1..128; entry 0 is empty.
extern const std::array<std::string_view, kClassCodes + 1> kClassNames;

// The code whose name equals `relation` exactly (blanks count, nothing folded), searching codes
// 1..127 in ascending order; 0 when none does. Placeholders and "بيت المال" never match.
int matchClassName(std::string_view relation);

// The code stored for a matched code: 3 -> 96, 114 -> 12, 113/115/116/117 -> less 54,
// 118/119 -> less 68, 120..127 -> less 32; every other code stands as it is.
int storedClassCode(int matchedCode);

struct RelationLookup {
  enum class Kind { Heir, Delete, Refused };
  Kind kind = Kind::Refused;
  int code = 0;  // the stored class code for an heir (99 for the delete marker, 0 when refused)
};

// A relation as entered: an heir of a class, the delete marker "*", or refused.
RelationLookup lookupRelation(std::string_view relation);

// Why the intake leaves out an heir of one deceased, weighed against the heirs already taken for
// that deceased (their names and stored class codes, in slot order): the same person under the same
// class twice, a second father, mother or husband, a second paternal grandfather of one generation,
// a husband beside a wife (or a wife beside a husband), a fifth wife. The intake of a new case and
// the reading of a model case hold their heirs to these same rules.
enum class IntakeRefusal { None, Duplicate, BothSpouses, FifthWife };
IntakeRefusal intakeRefusal(std::span<const std::string> takenNames, std::span<const std::int64_t> takenClasses,
                            std::string_view name, std::int64_t code);

// The same rules over `taken` heirs given by their place: nameOf(j) and classOf(j) for j < taken,
// for a reader that holds its heirs otherwise than in two spans.
template <typename NameOf, typename ClassOf>
IntakeRefusal intakeRefusalAmong(std::size_t taken, NameOf nameOf, ClassOf classOf, std::string_view name,
                                 std::int64_t code) {
  // One father, mother, husband, and one paternal grandfather of each generation (96 to 98).
  const bool single = code == kFather || code == kMother || code == kHusband ||
                      (code >= kPaternalGrandfather && code <= kPaternalGrandfatherLast);
  int wives = 0;
  // The first earlier heir that refuses this one decides, in slot order.
  for (std::size_t j = 0; j < taken; ++j) {
    const std::int64_t other = classOf(j);
    if (other == code && (single || nameOf(j) == name)) return IntakeRefusal::Duplicate;
    if (code == kHusband && other == kWife) return IntakeRefusal::BothSpouses;
    if (code == kWife) {
      if (other == kHusband) return IntakeRefusal::BothSpouses;
      if (other == kWife && ++wives >= 4) return IntakeRefusal::FifthWife;
    }
  }
  return IntakeRefusal::None;
}

}  // namespace tarnafal::solver
