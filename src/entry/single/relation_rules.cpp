#include "entry/single/relation_rules.hpp"

#include <array>
#include <string_view>

namespace tarnafal::entry {

namespace {
constexpr std::array<std::string_view, 23> kSingleInstance = {
    "اب",          "ام",          "جد",          "زوج",        "ام ام",      "ام ام ام",       "ام ام ام ام", "ام اب",
    "ام ام اب",    "ام اب اب",    "ام ام ام اب", "ام ام اب اب", "ام اب اب اب", "معتق",          "اب ام",       "اب ام اب",
    "اب ام ام",    "اب اب ام",    "ام اب ام",    "اب اب",      "اب اب اب",   "اب اب اب اب",    "الخزينة العامة"};

bool hasRelation(data::Database& db, const std::string& relation) {
  return db.first("SELECT 1 FROM WARITH WHERE warith_relation = ?", {relation}).has_value();
}
}  // namespace

bool isSingleInstanceRelation(const std::string& relation) {
  for (std::string_view name : kSingleInstance) {
    if (name == relation) return true;
  }
  return false;
}

long long relationCount(data::Database& db, const std::string& relation) {
  return static_cast<long long>(
      data::asNumber(db.scalar("SELECT count(warith_relation) FROM WARITH WHERE warith_relation = ?", {relation})));
}

std::optional<std::string> checkRelation(data::Database& db, const std::string& relation, RelationCheck where) {
  // A name being edited stands in a row that is already stored and counts itself.
  const long long allowed = where == RelationCheck::NameCell ? 1 : 0;
  if (where != RelationCheck::NameCell) {
    if (!db.first("SELECT 1 FROM RELATIONS WHERE relations = ?", {relation})) {
      return std::string(where == RelationCheck::RelationCell ? texts::kUnknownRelationCell : texts::kUnknownRelationList);
    }
  }
  if (relation == texts::kWife && relationCount(db, relation) >= 4 + allowed) return std::string(texts::kFourWives);
  if (isSingleInstanceRelation(relation) && relationCount(db, relation) >= 1 + allowed) {
    return std::string(texts::kMoreThanOne) + relation;
  }
  if (where != RelationCheck::NameCell) {
    if (relation == texts::kHusband && hasRelation(db, texts::kWife)) return std::string(texts::kSpouses);
    if (relation == texts::kWife && hasRelation(db, texts::kHusband)) return std::string(texts::kSpouses);
  }
  return std::nullopt;
}

}  // namespace tarnafal::entry
