/*
 * Moves single cases between the case in hand (WARITH) and the archive (WARITH_GENERAL), and tells
 * whether the case in hand differs from what is stored. Storing and rewriting copy the case in
 * hand's heir rows under a number with the header given. Recalling empties WARITH and refills it
 * from the stored rows, then writes the recalled header into every row. caseInHandUnsaved reads
 * the number and header from the first row, ordered by ar, and passes them to
 * caseDiffersFromStored, which compares the heirs through hasUnsavedHeirs. Each write of several
 * statements runs under one Transaction that is committed only after its last statement.
 */
#include "entry/single/archive.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "entry/common/case_in_hand.hpp"
#include "entry/common/report_names.hpp"
#include "entry/common/stored_case_numbers.hpp"

namespace tarnafal::entry {

namespace {
// Copies every heir row of the case in hand in ar order and stamps each with `number` and the
// header given, not with the header the WARITH rows carry.
void appendArchiveRows(data::Database& db, const CaseHeader& header, long long number) {
  db.exec(
      "INSERT INTO WARITH_GENERAL (case_no, deth_name, case_name, warith_relation, warith_name, ar, DATA_ENTRY_NAME, "
      "ADRESS_ENTRY_NAME) SELECT ?, ?, ?, warith_relation, warith_name, ar, ?, ? FROM WARITH ORDER BY ar",
      {static_cast<std::int64_t>(number), header.deceased, header.title, header.preparer, header.addressee});
}
}  // namespace

NextCaseNumber nextCaseNumber(data::Database& db) { return nextStoredCaseNumber(db, {"WARITH_GENERAL"}); }

bool isStoredCase(data::Database& db, long long number) {
  return db.first("SELECT 1 FROM WARITH_GENERAL WHERE case_no = ?", {static_cast<std::int64_t>(number)}).has_value();
}

void storeCase(data::Database& db, const CaseHeader& header, long long number) {
  data::Database::Transaction tx(db);
  // Checked inside the transaction and before any row is copied: a number the archive already
  // holds is refused, and nothing is written.
  refuseTakenCaseNumber(db, {"WARITH_GENERAL"}, number);
  appendArchiveRows(db, header, number);
  // The number is written into the case in hand only after the copy, so that
  // storedNumberOfCaseInHand and caseInHandUnsaved then find it stored.
  db.exec("UPDATE WARITH SET case_no = ?", {static_cast<std::int64_t>(number)});
  tx.commit();
}

void rewriteCase(data::Database& db, const CaseHeader& header, long long number) {
  data::Database::Transaction tx(db);
  // The old rows go first. Rewriting a number with no stored rows therefore simply stores the case
  // under it.
  db.exec("DELETE FROM WARITH_GENERAL WHERE case_no = ?", {static_cast<std::int64_t>(number)});
  appendArchiveRows(db, header, number);
  tx.commit();
}

void deleteCase(data::Database& db, long long number) {
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM WARITH_GENERAL WHERE case_no = ?", {static_cast<std::int64_t>(number)});
  // The case in hand is emptied whatever `number` was, even when no stored row matched it.
  db.exec("DELETE FROM WARITH");
  tx.commit();
}

std::optional<CaseHeader> recallCase(data::Database& db, long long number) {
  const auto rows = db.query("SELECT * FROM WARITH_GENERAL WHERE case_no = ? ORDER BY ar, rowid",
                             {static_cast<std::int64_t>(number)});
  // A number no stored case has leaves the case in hand as it is.
  if (rows.empty()) return std::nullopt;
  CaseHeader header;
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM WARITH");
  // A case stored before the rule for names dropped every character that draws nothing comes back
  // with its names as they look.
  for (const data::Row& row : rows) {
    // Every stored row carries the header, and each pass overwrites it, so the header of the last
    // row in ar, rowid order is the one returned and written.
    header = {cleanName(row.text("deth_name")), cleanName(row.text("case_name")), row.text("DATA_ENTRY_NAME"),
              row.text("ADRESS_ENTRY_NAME")};
    data::Value name = row["warith_name"];
    // Only a text name is cleaned. A NULL or numeric value is copied unchanged.
    if (auto* text = std::get_if<std::string>(&name)) *text = cleanName(*text);
    db.exec("INSERT INTO WARITH (warith_relation, warith_name, case_no) VALUES (?, ?, ?)",
            {row["warith_relation"], name, static_cast<std::int64_t>(number)});
  }
  relistStoredNames(db, header.preparer, header.addressee);
  writeHeader(db, header);
  tx.commit();
  return header;
}

bool hasUnsavedHeirs(data::Database& db, long long number) {
  const auto inHand = db.query("SELECT warith_relation, warith_name FROM WARITH ORDER BY ar");
  if (inHand.empty()) return false;
  const auto stored =
      db.query("SELECT warith_relation, warith_name FROM WARITH_GENERAL WHERE case_no = ? ORDER BY ar, rowid",
               {static_cast<std::int64_t>(number)});
  // A different count is unsaved at once. For example, three heirs in hand against number 0, which
  // has no stored rows, gives 3 ≠ 0, so the result is true.
  if (stored.size() != inHand.size()) return true;
  for (std::size_t i = 0; i < inHand.size(); ++i) {
    // A name stored earlier with characters that draw nothing is stored as it looks.
    for (std::size_t column = 0; column < 2; ++column) {
      // Columns 0 and 1 are relation and name, compared row by row in the same ar order both
      // queries use.
      if (cleanName(data::asText(inHand[i].at(column))) != cleanName(data::asText(stored[i].at(column)))) return true;
    }
  }
  return false;
}

bool caseInHandIsTestProblem(data::Database& db) {
  const auto first = db.first("SELECT case_level FROM WARITH ORDER BY ar");
  // A non-NULL case_level on the first row marks a test problem. With no row, the result is false.
  return first && !data::isNull(first->at(0));
}

bool caseInHandUnsaved(data::Database& db) {
  // A test problem never counts as unsaved, so emptying it asks nothing.
  if (caseInHandIsTestProblem(db)) return false;
  // The window writes the header it shows into every row of the case in hand as it is left or run:
  // the first row carries it.
  const auto first =
      db.first("SELECT case_no, deth_name, case_name, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME FROM WARITH ORDER BY ar");
  // With no heir row, nothing is unsaved. A header typed but never written into a row is not
  // looked at here.
  if (!first) return false;
  return caseDiffersFromStored(
      db, db.whole(first->at(0), "WARITH.case_no"),
      {data::asText(first->at(1)), data::asText(first->at(2)), data::asText(first->at(3)), data::asText(first->at(4))});
}

std::optional<long long> storedNumberOfCaseInHand(data::Database& db) {
  const auto first = db.first("SELECT case_no FROM WARITH ORDER BY ar");
  // A NULL number, or one the archive does not hold, gives nothing.
  if (!first || data::isNull(first->at(0))) return std::nullopt;
  const long long number = db.whole(first->at(0), "WARITH.case_no");
  if (!isStoredCase(db, number)) return std::nullopt;
  return number;
}

bool caseDiffersFromStored(data::Database& db, long long number, const CaseHeader& inHand) {
  const auto stored = db.first(
      "SELECT deth_name, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME FROM WARITH_GENERAL "
      "WHERE case_no = ? ORDER BY ar, rowid",
      {static_cast<std::int64_t>(number)});
  // With no stored rows, a header typed without any heir still counts as unsaved if it names a
  // case in hand.
  if (!stored) {
    // Nothing of the case is stored: its heirs and what was typed of its header are the case in hand.
    return headerMakesACaseInHand(inHand.deceased, inHand.addressee) ||
           db.first("SELECT 1 FROM WARITH LIMIT 1").has_value();
  }
  // The title is not compared. The preparer and addressee are compared exactly, without cleanName.
  return hasUnsavedHeirs(db, number) || cleanName(inHand.deceased) != cleanName(data::asText(stored->at(0))) ||
         inHand.preparer != data::asText(stored->at(1)) || inHand.addressee != data::asText(stored->at(2));
}

void writeHeader(data::Database& db, const CaseHeader& header) {
  db.exec("UPDATE WARITH SET deth_name = ?, case_name = ?, DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?",
          {header.deceased, header.title, header.preparer, header.addressee});
}

StoredCaseListing storedCaseList(data::Database& db, ListFilter filter, const std::string& text) {
  return storedCaseLines(db, kStoredSingleCases, filter, text);
}

}  // namespace tarnafal::entry
