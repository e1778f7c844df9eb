#pragma once
// The rules every relation passes before an heir takes it: a relation name of RELATIONS, at most
// four wives, one of each single-instance relation, never a husband beside a wife. The single-case
// window counts among the heirs of WARITH; the successive-deaths window counts within one death
// block of MUNASKA_TEMP. Either way the line whose relation is being chosen is left out, so that
// choosing its relation again does not count the line against itself.
#include <cstdint>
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

// The heirs a relation is counted among.
struct RelationScope {
  enum class Table { SingleCase, DeathBlock };
  Table table = Table::SingleCase;
  // DeathBlock: the block's number; none (a line of no block) counts among no heirs at all.
  std::optional<std::int64_t> block;
  // The stored line (its ar) whose relation is being chosen, left out of every count.
  std::optional<std::int64_t> exceptLine;

  static RelationScope singleCase(std::optional<std::int64_t> exceptLine = std::nullopt) {
    return {Table::SingleCase, std::nullopt, exceptLine};
  }
  static RelationScope deathBlock(std::optional<std::int64_t> block, std::optional<std::int64_t> exceptLine) {
    return {Table::DeathBlock, block, exceptLine};
  }
};

bool isSingleInstanceRelation(const std::string& relation);

// How many heirs of the scope have this relation.
long long relationCount(data::Database& db, const std::string& relation, const RelationScope& scope = {});

// The refusal message for the relation, or nothing when it is accepted.
std::optional<std::string> checkRelation(data::Database& db, const std::string& relation, RelationCheck where,
                                         const RelationScope& scope = {});

}  // namespace tarnafal::entry
