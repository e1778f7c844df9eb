#include "solver/state/heir_classes.hpp"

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
  for (int code = 1; code <= kLookupLast; ++code) {
    if (kClassNames[code] == relation) return code;
  }
  return 0;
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

}  // namespace tarnafal::solver
