/*
 * Keeps the report's name tables and the pick lists in step with a case's preparer and addressee.
 * INSERT OR IGNORE puts a name into its pick list without a second row, while writeReportNames
 * clears the report tables and refills them only with names that name someone.
 */
#include "entry/common/report_names.hpp"

namespace tarnafal::entry {

namespace {
// This is the same test as namesAnAddressee, applied to the preparer too, so a preparer of "-" is
// left unwritten as well.
bool named(const std::string& name) { return !name.empty() && name != kNoAddressee; }
}  // namespace

void listNoAddressee(data::Database& db) {
  db.exec("INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES (?)", {std::string(kNoAddressee)});
}

void relistStoredNames(data::Database& db, const std::string& preparer, const std::string& addressee) {
  if (namesAnAddressee(addressee)) {
    db.exec("INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES (?)", {addressee});
  }
  if (!preparer.empty()) db.exec("INSERT OR IGNORE INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES (?)", {preparer});
}

void writeReportNames(data::Database& db, const std::string& preparer, const std::string& addressee) {
  db.exec("DELETE FROM REPORT_DESTRIBUTER");
  db.exec("DELETE FROM ADRESS_ENTRY_NAME_REPORT");
  if (named(addressee)) db.exec("INSERT INTO ADRESS_ENTRY_NAME_REPORT (ADRESS_ENTRY_NAME) VALUES (?)", {addressee});
  db.exec("DELETE FROM DATA_ENTRY_NAME_REPORT");
  if (named(preparer)) db.exec("INSERT INTO DATA_ENTRY_NAME_REPORT (DATA_ENTRY_NAME) VALUES (?)", {preparer});
}

}  // namespace tarnafal::entry
