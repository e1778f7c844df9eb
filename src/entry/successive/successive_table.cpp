/*
 * Works on the successive-deaths window's lines in MUNASKA_TEMP. On opening it marks the program
 * in use and drops block-0 lines. It reads the case header from the first line, by block and then
 * by ar. It writes the preparer and addressee into every line, and rebuilds the solver's tables
 * inside its own transaction.
 */
#include "entry/successive/successive_table.hpp"

#include "entry/common/stored_case_numbers.hpp"
#include "entry/successive/successive_handover.hpp"

namespace tarnafal::entry::successive::table {

void openWorkInProgress(data::Database& db) {
  data::Database::Transaction tx(db);
  // CHECK_FILE is emptied before its '1' goes in, so it holds one row however often the window
  // opens; all three steps commit together.
  db.exec("DELETE FROM CHECK_FILE");
  db.exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
  db.exec("DELETE FROM MUNASKA_TEMP WHERE arrange = 0");
  tx.commit();
}

std::optional<LinesHeader> headerOfLines(data::Database& db) {
  const auto first =
      db.first("SELECT case_no, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME FROM MUNASKA_TEMP ORDER BY arrange, ar LIMIT 1");
  if (!first) return std::nullopt;
  LinesHeader header;
  try {
    // A stored number of 0 leaves caseNumber unset, as for a case never stored.
    if (const long long number = storedCaseNumber(db, first->at(0), "MUNASKA_TEMP.case_no"); number != 0) {
      header.caseNumber = number;
    }
  } catch (const data::DatabaseError& e) {
    // One damaged number does not keep the case in hand, nor the window, shut.
    header.damagedNumber = e.userMessage() + "\n" + kNumberLeftOutOfBox;
  }
  // NULL leaves the field unset instead of an empty text.
  if (!data::isNull(first->at(1))) header.preparer = data::asText(first->at(1));
  if (!data::isNull(first->at(2))) header.addressee = data::asText(first->at(2));
  return header;
}

void writeHeader(data::Database& db, const std::string& preparer, const std::string& addressee) {
  // No WHERE: every line takes the same header, so a new line can copy it from any other.
  db.exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?", {preparer, addressee});
}

void rebuildSolverTablesNow(data::Database& db) {
  // rebuildSolverTables expects its caller's transaction; this gives it one for callers such as
  // the hidden rebuild button.
  data::Database::Transaction tx(db);
  rebuildSolverTables(db);
  tx.commit();
}

}  // namespace tarnafal::entry::successive::table
