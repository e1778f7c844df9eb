#include "entry/successive/renames.hpp"

#include "entry/successive/case_lines.hpp"
#include "entry/successive/successive_texts.hpp"

namespace tarnafal::entry::successive {

namespace {
bool standsAsHeir(data::Database& db, const std::string& name) {
  return db.first("SELECT 1 FROM MUNASKA_TEMP WHERE warith_name = ?", {name}).has_value();
}
bool standsAsDeceased(data::Database& db, const std::string& name) {
  return db.first("SELECT 1 FROM MUNASKA_TEMP WHERE deth_name = ?", {name}).has_value();
}
RenameResult refused(const char* text) { return {false, std::string(text)}; }
}  // namespace

RenameResult renameHeir(data::Database& db, const std::string& oldName, const std::string& newName) {
  if (newName.empty() || oldName.empty()) return {};
  if (const auto first = firstDeceased(db); first && *first == newName) return refused(texts::kHeirIsFirstDeceased);
  if (standsAsHeir(db, newName)) return refused(texts::kHeirNameTaken);
  if (standsAsDeceased(db, newName)) return refused(texts::kHeirNameIsDeceased);
  data::Database::Transaction tx(db);
  db.exec("UPDATE MUNASKA_TEMP SET warith_name = ? WHERE warith_name = ?", {newName, oldName});
  db.exec("UPDATE MUNASKA_TEMP SET deth_name = ? WHERE deth_name = ?", {newName, oldName});
  tx.commit();
  return {true, std::nullopt};
}

RenameResult renameFirstDeceased(data::Database& db, const std::string& oldName, const std::string& newName) {
  if (newName.empty() || oldName.empty()) return {};
  if (standsAsHeir(db, newName)) return refused(texts::kDeceasedNameTaken);
  if (standsAsDeceased(db, newName)) return refused(texts::kDeceasedNameIsDeceased);
  // The first deceased is nobody's heir: only his deceased line carries the name.
  db.exec("UPDATE MUNASKA_TEMP SET deth_name = ? WHERE deth_name = ?", {newName, oldName});
  return {true, std::nullopt};
}

}  // namespace tarnafal::entry::successive
