#pragma once
// Renaming a person of the successive case in hand. Persons are linked by name only, so a new name
// reaches every line where the old one stands, whole names only, in one transaction; a new name
// that already stands anywhere in the case is refused, since taking it would make two persons one.
#include <optional>
#include <string>

#include "data/database.hpp"

namespace tarnafal::entry::successive {

struct RenameResult {
  bool renamed = false;
  std::optional<std::string> refusal;  // set: nothing changed
};

// An heir `oldName` becomes `newName` as heir in every block and, if he died, as the deceased of
// his own block. Nothing happens for an empty name.
RenameResult renameHeir(data::Database& db, const std::string& oldName, const std::string& newName);

// The first deceased `oldName` becomes `newName`.
RenameResult renameFirstDeceased(data::Database& db, const std::string& oldName, const std::string& newName);

}  // namespace tarnafal::entry::successive
