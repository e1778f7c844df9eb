#include "entry/successive/successive_archive.hpp"

#include <algorithm>

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/case_tables.hpp"
#include "entry/common/report_names.hpp"
#include "entry/common/stored_case_numbers.hpp"
#include "entry/successive/successive_table.hpp"
#include "entry/successive/successive_texts.hpp"

namespace tarnafal::entry::successive {

namespace {

std::int64_t whole(long long number) { return static_cast<std::int64_t>(number); }

// The name of the first deceased of the rebuilt case (the title a stored case takes).
std::string firstDeceased(data::Database& db) {
  return data::asText(db.scalar("SELECT deth_name FROM DETH ORDER BY arrange, rowid LIMIT 1"));
}

// Copies the rebuilt case into the archive under `number`: its deceased in table order, its heir
// lines in line order.
void appendArchiveRows(data::Database& db, long long number, const SuccessiveHeader& header) {
  db.exec(
      "INSERT INTO DETH_GENERAL (case_no, case_name, deth_name, arrange, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME) "
      "SELECT ?, ?, deth_name, arrange, ?, ? FROM DETH ORDER BY rowid",
      {whole(number), header.title, header.preparer, header.addressee});
  db.exec(
      "INSERT INTO WARITH_DUBLE_GENERAL (warith_name, warith_relation, case_no, arrange, ar) "
      "SELECT WARITH_name, WARITH_relation, ?, arrange, ar FROM WARITH_DUBLE ORDER BY ar, rowid",
      {whole(number)});
  db.exec("UPDATE DETH SET arrange_general = arrange");
}

void deleteArchiveRows(data::Database& db, long long number) {
  db.exec("DELETE FROM DETH_GENERAL WHERE case_no = ?", {whole(number)});
  db.exec("DELETE FROM WARITH_DUBLE_GENERAL WHERE case_no = ?", {whole(number)});
}

ArchiveOutcome refused(data::Database::Transaction& tx, std::string message, const SuccessiveHeader& header) {
  // What was done before the refusal (the rebuilt solver tables, the "-" of the addressee list)
  // stays; the archive is not touched.
  tx.commit();
  return {ArchiveOutcome::Result::Refused, std::move(message), header};
}

}  // namespace

NextCaseNumber nextSuccessiveCaseNumber(data::Database& db) {
  return nextStoredCaseNumber(db, {"DETH_GENERAL", "WARITH_DUBLE_GENERAL"});
}

bool isStoredSuccessiveCase(data::Database& db, long long number) {
  return db.first("SELECT 1 FROM DETH_GENERAL WHERE case_no = ? LIMIT 1", {whole(number)}).has_value();
}

ArchiveOutcome storeSuccessiveCase(data::Database& db, const SuccessiveHeader& inHand) {
  data::Database::Transaction tx(db);
  rebuildSolverTables(db);
  if (inHand.addressee.empty()) listNoAddressee(db);
  if (isStoredSuccessiveCase(db, typedWholeNumber(inHand.number))) return refused(tx, texts::kAlreadyStored, inHand);
  if (auto refusal = checkCase(db, inHand.preparer, CheckOrder::Archive)) return refused(tx, *refusal, inHand);

  SuccessiveHeader stored = inHand;
  if (stored.title.empty()) stored.title = firstDeceased(db);
  const NextCaseNumber next = nextSuccessiveCaseNumber(db);
  if (!next.number) {
    ArchiveOutcome outcome = refused(tx, kNoCaseNumberLeft, inHand);
    outcome.damaged = next.damaged;
    return outcome;
  }
  const long long number = *next.number;
  // Rows under the number would join the new case.
  refuseTakenCaseNumber(db, {"DETH_GENERAL", "WARITH_DUBLE_GENERAL"}, number);
  stored.number = std::to_string(number);
  appendArchiveRows(db, number, stored);
  db.exec("UPDATE MUNASKA_TEMP SET case_no = ?", {whole(number)});
  tx.commit();
  return {ArchiveOutcome::Result::Done, texts::kStoredUnder + shownLeftToRight(stored.number), stored, next.damaged};
}

ArchiveOutcome rewriteSuccessiveCase(data::Database& db, const SuccessiveHeader& inHand) {
  data::Database::Transaction tx(db);
  rebuildSolverTables(db);
  if (auto refusal = checkCase(db, inHand.preparer, CheckOrder::Archive)) return refused(tx, *refusal, inHand);
  // Only a case in hand that was stored or recalled here, which knows both its title and its number,
  // is rewritten. A work in progress opened again carries its number but not its title: it is
  // rewritten once it has been recalled, and a press before that says so.
  const long long number = typedWholeNumber(inHand.number);
  if (inHand.number.empty() || !isStoredSuccessiveCase(db, number)) return refused(tx, nothingRewritten({}), inHand);
  if (inHand.title.empty()) return refused(tx, nothingRewritten(inHand.number), inHand);
  SuccessiveHeader rewritten = inHand;
  rewritten.number = std::to_string(number);
  // The title follows the first deceased, renamed or not.
  rewritten.title = firstDeceased(db);
  deleteArchiveRows(db, number);
  appendArchiveRows(db, number, rewritten);
  db.exec("UPDATE MUNASKA_TEMP SET case_no = ?", {whole(number)});
  tx.commit();
  // The notice names the case that was rewritten, whatever line the stored-case list shows.
  return {ArchiveOutcome::Result::Done, texts::kRewritten + shownLeftToRight(rewritten.number), rewritten};
}

ArchiveOutcome deleteSuccessiveCase(data::Database& db, const SuccessiveHeader& inHand) {
  if (inHand.number.empty()) return {ArchiveOutcome::Result::Nothing, {}, inHand};
  const long long number = typedWholeNumber(inHand.number);
  data::Database::Transaction tx(db);
  deleteArchiveRows(db, number);
  // The case in hand goes with its stored copy.
  for (const char* table : {"DETH", "WARITH_DUBLE", "MUNASKA_TEMP", "CHECK_NAME"}) {
    db.exec(std::string("DELETE FROM ") + table);
  }
  tx.commit();
  SuccessiveHeader emptied = inHand;
  emptied.number.clear();
  emptied.title.clear();
  return {ArchiveOutcome::Result::Done, texts::kDeleted + shownLeftToRight(std::to_string(number)), emptied};
}

bool successiveCaseInHandUnsaved(data::Database& db) {
  const std::optional<table::LinesHeader> header = table::headerOfLines(db);
  if (!header) return false;
  const std::string number = header->caseNumber ? std::to_string(*header->caseNumber) : std::string();
  return successiveCaseDiffersFromStored(
      db, {number, {}, header->preparer.value_or(std::string()), header->addressee.value_or(std::string())});
}

std::optional<long long> storedNumberOfSuccessiveCaseInHand(data::Database& db) {
  const std::optional<table::LinesHeader> header = table::headerOfLines(db);
  if (!header || !header->caseNumber || !isStoredSuccessiveCase(db, *header->caseNumber)) return std::nullopt;
  return *header->caseNumber;
}

bool successiveCaseDiffersFromStored(data::Database& db, const SuccessiveHeader& inHand) {
  const bool anyLine = db.first("SELECT 1 FROM MUNASKA_TEMP LIMIT 1").has_value();
  const long long number = inHand.number.empty() ? 0 : typedWholeNumber(inHand.number);
  const auto header = db.first(
      "SELECT DATA_ENTRY_NAME, ADRESS_ENTRY_NAME FROM DETH_GENERAL WHERE case_no = ? "
      "ORDER BY arrange, rowid LIMIT 1",
      {whole(number)});
  if (!header) return anyLine;
  if (inHand.preparer != data::asText(header->at(0)) || inHand.addressee != data::asText(header->at(1))) return true;
  // Both sides as sorted lines of text: the order of the lines within a block is no change, nor is a
  // name stored earlier with characters that draw nothing, which a recall brings back clean (the lines
  // are sorted once their names are clean).
  const auto lines = [&db](const std::string& sql, const data::Database::Params& params) {
    std::vector<std::string> out;
    db.forEach(sql, params, [&out](const data::Row& row) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += cleanName(data::asText(row.at(i))) + '\x1f';
      out.push_back(std::move(line));
    });
    std::sort(out.begin(), out.end());
    return out;
  };
  return lines("SELECT deth_name, arrange FROM MUNASKA_TEMP WHERE deth_name <> ''", {}) !=
             lines("SELECT deth_name, arrange FROM DETH_GENERAL WHERE case_no = ?", {whole(number)}) ||
         lines("SELECT warith_name, warith_relation, arrange FROM MUNASKA_TEMP WHERE warith_name <> ''", {}) !=
             lines("SELECT warith_name, warith_relation, arrange FROM WARITH_DUBLE_GENERAL WHERE case_no = ?",
                   {whole(number)});
}

std::optional<SuccessiveHeader> LOAD_STORED_CASE(data::Database& db, long long number) {
  const auto deceased = db.query(
      "SELECT deth_name, arrange, case_name, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME FROM DETH_GENERAL "
      "WHERE case_no = ? ORDER BY arrange, rowid",
      {whole(number)});
  // A number no stored case has leaves the case in hand as it is.
  if (deceased.empty()) return std::nullopt;
  // The title is the first deceased's name; like every name of the case it comes back clean.
  SuccessiveHeader header{std::to_string(number), cleanName(deceased.front().text("case_name")),
                          deceased.front().text("DATA_ENTRY_NAME"), deceased.front().text("ADRESS_ENTRY_NAME")};

  data::Database::Transaction tx(db);
  db.exec("DELETE FROM DETH");
  db.exec("DELETE FROM WARITH_DUBLE");
  bool first = true;
  for (const data::Row& row : deceased) {
    db.exec("INSERT INTO DETH (deth_name, arrange, arrange_general, deth_status) VALUES (?, ?, ?, ?)",
            {row["deth_name"], row["arrange"], row["arrange"], std::string(first ? "" : texts::kThenDied)});
    // Each block's heirs in the order they were stored.
    db.exec(
        "INSERT INTO WARITH_DUBLE (WARITH_name, WARITH_relation, arrange, arrange_general, ar) "
        "SELECT warith_name, warith_relation, ?, ?, coalesce(ar, 0) FROM WARITH_DUBLE_GENERAL "
        "WHERE case_no = ? AND arrange = ? ORDER BY ar, rowid",
        {row["arrange"], row["arrange"], whole(number), row["arrange"]});
    first = false;
  }
  // A case stored before the rule for names dropped every character that draws nothing comes back
  // with the names as they look, so that the lines of one person are one person again.
  data::cleanNamesOf(db, "DETH", "deth_name");
  data::cleanNamesOf(db, "WARITH_DUBLE", "WARITH_name");
  relistStoredNames(db, header.preparer, header.addressee);
  // Every deceased line before every heir line, so that each block opens with its deceased.
  db.exec("DELETE FROM MUNASKA_TEMP");
  db.exec(
      "INSERT INTO MUNASKA_TEMP (deth_name, arrange, deth_status) "
      "SELECT deth_name, arrange_general, deth_status FROM DETH ORDER BY arrange, rowid");
  db.exec(
      "INSERT INTO MUNASKA_TEMP (warith_name, arrange, warith_relation) "
      "SELECT WARITH_name, arrange_general, WARITH_relation FROM WARITH_DUBLE ORDER BY ar, rowid");
  db.exec("UPDATE MUNASKA_TEMP SET case_no = ?, DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?",
          {whole(number), header.preparer, header.addressee});
  db.exec("UPDATE DETH SET case_name = ?, DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?",
          {header.title, header.preparer, header.addressee});
  tx.commit();
  return header;
}

StoredCaseListing storedSuccessiveCaseList(data::Database& db, ListFilter filter, const std::string& text) {
  return storedCaseLines(db, kStoredSuccessiveCases, filter, text);
}

}  // namespace tarnafal::entry::successive
