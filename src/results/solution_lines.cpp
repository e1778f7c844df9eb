#include "results/solution_lines.hpp"

#include <cstdint>
#include <string>

#include "results/results_texts.hpp"

namespace tarnafal::results {

namespace {

void mergeTitleLineInTransaction(data::Database& db) {
  if (auto row = db.first("SELECT rowid, print_text FROM PRINT_TEXT WHERE instr(print_text, ?) > 0 ORDER BY rowid",
                          {std::string(kTitleLineMarker)})) {
    db.exec("UPDATE PRINT_TEXT SET print_text = ? WHERE rowid = ?",
            {std::string(kProgramName) + row->text("print_text"), db.rowid(row->at(0), "PRINT_TEXT.rowid")});
  }
}

void deleteSecondLineInTransaction(data::Database& db) {
  if (auto row = db.first("SELECT rowid FROM PRINT_TEXT ORDER BY rowid LIMIT 1 OFFSET 1")) {
    db.exec("DELETE FROM PRINT_TEXT WHERE rowid = ?", {db.rowid(row->at(0), "PRINT_TEXT.rowid")});
  }
}

}  // namespace

void mergeTitleLine(data::Database& db) {
  data::Database::Transaction tx(db);
  mergeTitleLineInTransaction(db);
  tx.commit();
}

void deleteSecondLine(data::Database& db) {
  data::Database::Transaction tx(db);
  deleteSecondLineInTransaction(db);
  tx.commit();
}

void editFreshLines(data::Database& db) {
  mergeTitleLineInTransaction(db);
  deleteSecondLineInTransaction(db);
}

}  // namespace tarnafal::results
