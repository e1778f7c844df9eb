/*
 * Checks a relation about to be entered for a case against the relation rules, returning the
 * message that refuses it or nullopt when it may stand. Counts come from WARITH for a single case
 * or from MUNASKA_TEMP for one block, always leaving out the line named by exceptLine. The rules
 * are tried in a fixed order, so the first that fails decides the message.
 */
#include "entry/common/relation_rules.hpp"

#include <array>
#include <string_view>

namespace tarnafal::entry {

namespace {
// Relations a case may hold at most once, matched by exact text, so a name spelled with other
// spacing is not found here.
constexpr std::array<std::string_view, 23> kSingleInstance = {
    "اب",       "ام",       "جد",          "زوج",         "ام ام",       "ام ام ام",    "ام ام ام ام",   "ام اب",
    "ام ام اب", "ام اب اب", "ام ام ام اب", "ام ام اب اب", "ام اب اب اب", "معتق",        "اب ام",         "اب ام اب",
    "اب ام ام", "اب اب ام", "ام اب ام",    "اب اب",       "اب اب اب",    "اب اب اب اب", "الخزينة العامة"};

// An unset number binds as NULL, which the queries below turn into "leave out nothing" or "match
// no block".
data::Value optionalNumber(const std::optional<std::int64_t>& n) { return n ? data::Value(*n) : data::Value(); }

// A bound NULL for the left-out line leaves out nothing ("ar IS NOT NULL" holds for every line, ar
// being the key); a bound NULL block matches no line ("arrange = NULL" is never true).
long long countIn(data::Database& db, const std::string& relation, const RelationScope& scope) {
  // A single case counts over the whole WARITH table; any other scope counts only the rows of its
  // block.
  if (scope.table == RelationScope::Table::SingleCase) {
    return db.whole(db.scalar("SELECT count(warith_relation) FROM WARITH WHERE warith_relation = ? AND ar IS NOT ?",
                              {relation, optionalNumber(scope.exceptLine)}),
                    "count(warith_relation)");
  }
  return db.whole(
      db.scalar(
          "SELECT count(warith_relation) FROM MUNASKA_TEMP WHERE warith_relation = ? AND arrange = ? AND ar IS NOT ?",
          {relation, optionalNumber(scope.block), optionalNumber(scope.exceptLine)}),
      "count(warith_relation)");
}
}  // namespace

bool isSingleInstanceRelation(const std::string& relation) {
  for (std::string_view name : kSingleInstance) {
    if (name == relation) return true;
  }
  return false;
}

long long relationCount(data::Database& db, const std::string& relation, const RelationScope& scope) {
  return countIn(db, relation, scope);
}

std::optional<std::string> checkRelation(data::Database& db, const std::string& relation, RelationCheck where,
                                         const RelationScope& scope) {
  // A name being edited stands in a row that is already stored and counts itself.
  const long long allowed = where == RelationCheck::NameCell ? 1 : 0;
  // A name cell skips both the RELATIONS lookup and the husband and wife check; only the two
  // counts apply there.
  if (where != RelationCheck::NameCell) {
    if (!db.first("SELECT 1 FROM RELATIONS WHERE relations = ?", {relation})) {
      return std::string(where == RelationCheck::RelationCell ? texts::kUnknownRelationCell
                                                              : texts::kUnknownRelationList);
    }
  }
  // With four wives stored, a new wife in a relation cell counts 4 ≥ 4 and is refused; a name
  // cell's own stored row lets 4 pass, refusing only at 5.
  if (relation == texts::kWife && relationCount(db, relation, scope) >= 4 + allowed) {
    return std::string(texts::kFourWives);
  }
  if (isSingleInstanceRelation(relation) && relationCount(db, relation, scope) >= 1 + allowed) {
    return std::string(texts::kMoreThanOne) + relation;
  }
  if (where != RelationCheck::NameCell) {
    // A husband is refused beside any wife, and a wife beside any husband; a count message found
    // above wins over this one.
    if (relation == texts::kHusband && relationCount(db, texts::kWife, scope) > 0) return std::string(texts::kSpouses);
    if (relation == texts::kWife && relationCount(db, texts::kHusband, scope) > 0) return std::string(texts::kSpouses);
  }
  return std::nullopt;
}

}  // namespace tarnafal::entry
