#pragma once
// Death blocks of the successive case in hand: who may die next, the number a new block takes, the
// deceased of a block, the names an heir line may take from the other blocks, and a new case.
// Everything is read from MUNASKA_TEMP as it stands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"

namespace tarnafal::entry::successive {

// The heirs who may be the next deceased: every heir of a death block who has no block of his own,
// once each, sorted.
std::vector<std::string> deceasedCandidates(data::Database& db);

// The refusal of `name` as the deceased of a new block, or nothing. A case without a deceased takes
// any name (its first deceased); after that the name must be one of the candidates.
std::optional<std::string> checkDeceasedName(data::Database& db, const std::string& name);

// The number of a new death block: one above the highest, 1 for the first.
std::int64_t nextBlock(data::Database& db);

// The deceased of a block (empty text when the block has none, or for no block).
std::string deceasedOfBlock(data::Database& db, std::optional<std::int64_t> block);

// The names an heir line of `block` may take from the rest of the case: heirs of other blocks who
// are not yet in this block and have no death block of their own, once each, sorted.
std::vector<std::string> heirNameCandidates(data::Database& db, std::optional<std::int64_t> block);

// Empties the case in hand and the solver's tables made from it, in one transaction.
void startNewCase(data::Database& db);

}  // namespace tarnafal::entry::successive
