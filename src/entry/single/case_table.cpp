/*
 * Small reads and writes on the case in hand and the tables around it: the in-use mark, the first
 * row's header, the case number handed to the window, and the preparer and addressee lists for
 * model cases.
 */
#include "entry/single/case_table.hpp"

#include "entry/common/report_names.hpp"
#include "entry/single/entry_texts.hpp"

namespace tarnafal::entry::case_table {

void markProgramInUse(data::Database& db) {
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM CHECK_FILE");
  // CHECK_FILE is left holding the single row '1'.
  db.exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
  tx.commit();
}

bool isEmpty(data::Database& db) { return db.query("SELECT 1 FROM WARITH LIMIT 1").empty(); }

void empty(data::Database& db) { db.exec("DELETE FROM WARITH"); }

void writeDeceased(data::Database& db, const std::string& deceased) {
  db.exec("UPDATE WARITH SET deth_name = ?", {deceased});
}

std::optional<FirstRow> firstRow(data::Database& db) {
  const auto first = db.first("SELECT * FROM WARITH ORDER BY ar");
  if (!first) return std::nullopt;
  FirstRow row;
  // A case_no of 0 leaves caseNumber empty. Any other value is kept as text, so 12 gives "12".
  if (data::asNumber((*first)["case_no"]) != 0) row.caseNumber = data::asText((*first)["case_no"]);
  // Only NULL becomes nothing; an empty string stays an empty string.
  const auto field = [&first](const char* name) -> std::optional<std::string> {
    if (data::isNull((*first)[name])) return std::nullopt;
    return first->text(name);
  };
  row.deceased = field("deth_name");
  row.addressee = field("ADRESS_ENTRY_NAME");
  row.preparer = field("DATA_ENTRY_NAME");
  row.title = field("case_name");
  return row;
}

void forgetHandedCaseNumber(data::Database& db) { db.exec("DELETE FROM case_no"); }

void listBatchNames(data::Database& db) {
  // OR IGNORE: a default preparer that is already listed raises no error.
  db.exec("INSERT OR IGNORE INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES (?)", {std::string(kDefaultPreparer)});
  listNoAddressee(db);
}

void nameModelCaseReports(data::Database& db) {
  data::Database::Transaction tx(db);
  // Both report tables are cleared first, so they hold only what follows.
  db.exec("DELETE FROM ADRESS_ENTRY_NAME_REPORT");
  db.exec("DELETE FROM DATA_ENTRY_NAME_REPORT");
  db.exec("INSERT INTO DATA_ENTRY_NAME_REPORT (DATA_ENTRY_NAME) VALUES (?)", {std::string(kDefaultPreparer)});
  listNoAddressee(db);
  tx.commit();
}

}  // namespace tarnafal::entry::case_table
