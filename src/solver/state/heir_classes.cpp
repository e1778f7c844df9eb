#include "solver/state/heir_classes.hpp"

#include <unordered_map>

namespace tarnafal::solver {

const std::array<std::string_view, kClassCodes + 1> kClassNames = {
    "",
    // 1-17: principal heirs; 1-12 can take a fixed share
    "اب", "ام", "جد", "زوج", "زوجة", kPlaceholderName, "بنت", "بنت ابن", "بنت ابن ابن", "اخت", "اخت لاب", "اخت لام",
    "ابن", "ابن ابن", "ابن ابن ابن", "اخ", "اخ لاب",
    // 18-26: grandmothers by line and generation
    "ام ام", "ام ام ام", "ام ام ام ام", "ام اب", "ام ام اب", "ام اب اب", "ام ام ام اب", "ام ام اب اب", "ام اب اب اب",
    // 27-45: residuaries, tried in code order
    "ابن اخ", "ابن اخ لاب", "ابن ابن اخ", "ابن ابن اخ لاب", "عم", "عم لاب", "ابن عم", "ابن عم لاب", "ابن ابن عم",
    "ابن ابن عم لاب", "عم اب", "عم اب لاب", "ابن عم اب", "ابن عم اب لاب", "المعتق", "ابن المعتق", "اب المعتق",
    "اخ المعتق", "اخ المعتق لاب",
    // 46-95: distant kindred
    "ابن بنت", "بنت بنت", "ابن بنت ابن", "بنت بنت ابن", "ابن ابن بنت", "بنت ابن بنت", "اب ام", kPlaceholderName,
    "اب ام اب", "اب ام ام", "اب اب ام", "ام اب ام", "ابن اخت", "بنت اخ", "ابن اخت لاب", "بنت اخ لاب", "ابن اخ لام",
    "بنت اخ لام", kPlaceholderName, "بنت ابن اخ", kPlaceholderName, "بنت ابن اخ لاب", kPlaceholderName, "عمة",
    kPlaceholderName, "عمة لاب", "عم لام", "عمة لام", "خال", "خالة", "خال لاب", "خالة لاب", "خال لام", "خالة لام",
    kPlaceholderName, "بنت عم", kPlaceholderName, "بنت عم لاب", "ابن عمة", "بنت عمة", "ابن عمة لاب", "بنت عمة لاب",
    "ابن عم لام", "بنت عم لام", "ابن خال", "بنت خال", "ابن خال لاب", "بنت خال لاب", "ابن خال لام", "بنت خال لام",
    // 96-98: paternal grandfathers by generation
    "اب اب", "اب اب اب", "اب اب اب اب",
    // 99: delete marker
    "*",
    // 100-112: distant kindred
    kPlaceholderName, "عمة اب", kPlaceholderName, "عمة اب لاب", "عم اب لام", "عمة اب لام", "خال اب", "خالة اب",
    "خال اب لاب", "خالة اب لاب", kPlaceholderName, "خال اب لام", "خالة اب لام",
    // 113-127: relation texts counted under other classes
    "بنت اخت", "اخ لام", "بنت اخت لاب", "ابن اخت لام", "بنت اخت لام", "ابن بنت بنت", "بنت بنت بنت", "ابن عمة لام",
    "بنت عمة لام", "ابن خالة", "بنت خالة", "ابن خالة لاب", "بنت خالة لاب", "ابن خالة لام", "بنت خالة لام",
    // 128: never matched
    "بيت المال",
};

int matchClassName(std::string_view relation) {
  // The placeholder is a name no relation may take, even typed as seven asterisks.
  if (relation == kPlaceholderName) return 0;
  // Every name with the lowest code that carries it, found at once: every heir of every case and
  // model case is looked up here.
  static const std::unordered_map<std::string_view, int> codes = [] {
    std::unordered_map<std::string_view, int> byName;
    for (int code = 1; code <= kLookupLast; ++code) byName.emplace(kClassNames[code], code);
    return byName;
  }();
  const auto found = codes.find(relation);
  return found == codes.end() ? 0 : found->second;
}

int storedClassCode(int code) {
  if (code == kGrandfather) return kPaternalGrandfather;
  if (code == 114) return kUterineSiblings;
  if (code == 113 || code == 115 || code == 116 || code == 117) return code - 54;
  if (code == 118 || code == 119) return code - 68;
  if (code >= 120 && code <= 127) return code - 32;
  return code;
}

RelationLookup lookupRelation(std::string_view relation) {
  int matched = matchClassName(relation);
  if (matched == 0) return {RelationLookup::Kind::Refused, 0};
  if (matched == kDeleteMarker) return {RelationLookup::Kind::Delete, kDeleteMarker};
  return {RelationLookup::Kind::Heir, storedClassCode(matched)};
}

IntakeRefusal intakeRefusal(std::span<const std::string> takenNames, std::span<const std::int64_t> takenClasses,
                            std::string_view name, std::int64_t code) {
  // One father, mother, husband, and one paternal grandfather of each generation (96 to 98).
  const bool single = code == kFather || code == kMother || code == kHusband || (code >= kPaternalGrandfather && code <= 98);
  int wives = 0;
  // The first earlier heir that refuses this one decides, in slot order.
  for (std::size_t j = 0; j < takenClasses.size(); ++j) {
    const std::int64_t other = takenClasses[j];
    if (other == code && (single || takenNames[j] == name)) return IntakeRefusal::Duplicate;
    if (code == kHusband && other == kWife) return IntakeRefusal::BothSpouses;
    if (code == kWife) {
      if (other == kHusband) return IntakeRefusal::BothSpouses;
      if (other == kWife && ++wives >= 4) return IntakeRefusal::FifthWife;
    }
  }
  return IntakeRefusal::None;
}

}  // namespace tarnafal::solver
