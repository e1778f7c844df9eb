#pragma once
// The rules every relation passes before the heirs grid takes it: a relation name of RELATIONS,
// at most four wives, one of each single-instance relation, never a husband beside a wife.
#include <optional>
#include <string>

#include "data/database.hpp"

namespace tarnafal::entry {

namespace texts {
inline constexpr const char* kUnknownRelationCell = "علاقة غير صحيحة";
inline constexpr const char* kUnknownRelationList = "علاقة خاطئة";
inline constexpr const char* kFourWives = "للوارث اكثر من اربع زوجات";
inline constexpr const char* kMoreThanOne = " للوارث اكثر من ";  // followed by the relation
inline constexpr const char* kSpouses = " لا يجتمع زوج مع زوجة لورثة متوفي ";
inline constexpr const char* kHusband = "زوج";
inline constexpr const char* kWife = "زوجة";
}  // namespace texts

// Where a relation is being checked: typed into the relation cell, standing beside a name being
// edited (the row already counts itself), or chosen in the relation list.
enum class RelationCheck { RelationCell, NameCell, RelationList };

bool isSingleInstanceRelation(const std::string& relation);

// How many stored heirs of WARITH have this relation.
long long relationCount(data::Database& db, const std::string& relation);

// The refusal message for the relation, or nothing when it is accepted.
std::optional<std::string> checkRelation(data::Database& db, const std::string& relation, RelationCheck where);

}  // namespace tarnafal::entry
