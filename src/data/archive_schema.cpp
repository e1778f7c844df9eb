#include "data/archive_schema.hpp"

#include <string>
#include <vector>

namespace tarnafal::data {

namespace {

struct SchemaObject {
  const char* type;  // as sqlite_master names it: "index", "table", "trigger"
  const char* name;  // an object is recognised by its name
  const char* sql;
};

// Indexes of the archive tables on what they are searched by.
constexpr SchemaObject kArchiveIndexes[] = {
    // A stored single case by number, its heirs in entry order (recall, store, rewrite, delete).
    {"index", "WARITH_GENERAL_case_no",
     "CREATE INDEX IF NOT EXISTS WARITH_GENERAL_case_no ON WARITH_GENERAL (case_no, ar)"},
    // The rows whose answer field the start-up sets to 0: only the rows not 0 yet are in it, so
    // the reset finds the few rows it changes without reading the archive.
    {"index", "WARITH_GENERAL_no_check",
     "CREATE INDEX IF NOT EXISTS WARITH_GENERAL_no_check ON WARITH_GENERAL (no_check) WHERE no_check IS NOT 0"},
    // The stored successive-deaths cases: by number (deceased in order of death), listed by title.
    {"index", "DETH_GENERAL_case_no",
     "CREATE INDEX IF NOT EXISTS DETH_GENERAL_case_no ON DETH_GENERAL (case_no, arrange)"},
    {"index", "DETH_GENERAL_case_name",
     "CREATE INDEX IF NOT EXISTS DETH_GENERAL_case_name ON DETH_GENERAL (case_name, case_no)"},
    {"index", "WARITH_DUBLE_GENERAL_case_no",
     "CREATE INDEX IF NOT EXISTS WARITH_DUBLE_GENERAL_case_no ON WARITH_DUBLE_GENERAL (case_no, arrange, ar)"},
    // The test-problem bank by problem number.
    {"index", "WARITH_GENERAL_TEST_case_no",
     "CREATE INDEX IF NOT EXISTS WARITH_GENERAL_TEST_case_no ON WARITH_GENERAL_TEST (case_no, ar)"},
};

// The stored-case list, in the order it is made: the table, its indexes (the list's order, and a
// case by number), and the triggers that keep it. A line goes when its last heir row goes.
constexpr SchemaObject kStoredCaseList[] = {
    {"table", "WARITH_GENERAL_LIST",
     "CREATE TABLE WARITH_GENERAL_LIST (deth_name TEXT, case_no INTEGER, heirs INTEGER NOT NULL)"},
    {"index", "WARITH_GENERAL_LIST_deth_name",
     "CREATE INDEX WARITH_GENERAL_LIST_deth_name ON WARITH_GENERAL_LIST (deth_name, case_no)"},
    {"index", "WARITH_GENERAL_LIST_case_no",
     "CREATE INDEX WARITH_GENERAL_LIST_case_no ON WARITH_GENERAL_LIST (case_no)"},
    {"trigger", "WARITH_GENERAL_LIST_insert",
     "CREATE TRIGGER WARITH_GENERAL_LIST_insert AFTER INSERT ON WARITH_GENERAL BEGIN "
     "INSERT INTO WARITH_GENERAL_LIST (deth_name, case_no, heirs) SELECT NEW.deth_name, NEW.case_no, 0 "
     "WHERE NOT EXISTS (SELECT 1 FROM WARITH_GENERAL_LIST WHERE deth_name IS NEW.deth_name AND case_no IS NEW.case_no); "
     "UPDATE WARITH_GENERAL_LIST SET heirs = heirs + 1 WHERE deth_name IS NEW.deth_name AND case_no IS NEW.case_no; "
     "END"},
    {"trigger", "WARITH_GENERAL_LIST_delete",
     "CREATE TRIGGER WARITH_GENERAL_LIST_delete AFTER DELETE ON WARITH_GENERAL BEGIN "
     "UPDATE WARITH_GENERAL_LIST SET heirs = heirs - 1 WHERE deth_name IS OLD.deth_name AND case_no IS OLD.case_no; "
     "DELETE FROM WARITH_GENERAL_LIST WHERE deth_name IS OLD.deth_name AND case_no IS OLD.case_no AND heirs <= 0; "
     "END"},
    {"trigger", "WARITH_GENERAL_LIST_update",
     "CREATE TRIGGER WARITH_GENERAL_LIST_update AFTER UPDATE OF deth_name, case_no ON WARITH_GENERAL BEGIN "
     "UPDATE WARITH_GENERAL_LIST SET heirs = heirs - 1 WHERE deth_name IS OLD.deth_name AND case_no IS OLD.case_no; "
     "DELETE FROM WARITH_GENERAL_LIST WHERE deth_name IS OLD.deth_name AND case_no IS OLD.case_no AND heirs <= 0; "
     "INSERT INTO WARITH_GENERAL_LIST (deth_name, case_no, heirs) SELECT NEW.deth_name, NEW.case_no, 0 "
     "WHERE NOT EXISTS (SELECT 1 FROM WARITH_GENERAL_LIST WHERE deth_name IS NEW.deth_name AND case_no IS NEW.case_no); "
     "UPDATE WARITH_GENERAL_LIST SET heirs = heirs + 1 WHERE deth_name IS NEW.deth_name AND case_no IS NEW.case_no; "
     "END"},
};

bool exists(Database& db, const SchemaObject& object) {
  return db
      .first("SELECT 1 FROM main.sqlite_master WHERE type = ? AND name = ?",
             {std::string(object.type), std::string(object.name)})
      .has_value();
}

}  // namespace

namespace {
struct Missing {
  std::vector<const SchemaObject*> indexes;
  bool list = false;
  int steps() const { return static_cast<int>(indexes.size()) + (list ? 1 : 0); }
};

Missing missingStructures(Database& db) {
  Missing missing;
  for (const SchemaObject& index : kArchiveIndexes) {
    if (!exists(db, index)) missing.indexes.push_back(&index);
  }
  for (const SchemaObject& object : kStoredCaseList) missing.list = missing.list || !exists(db, object);
  return missing;
}
}  // namespace

int archiveUpgradeSteps(Database& db) { return missingStructures(db).steps(); }

void addArchiveStructures(Database& db, const UpgradeProgress& progress) {
  const Missing missing = missingStructures(db);
  // A database that has everything is only read: a start never writes it for nothing.
  if (missing.steps() == 0) return;

  int done = 0;
  // The last step is told once it is committed.
  const auto stepDone = [&] {
    if (progress && done < missing.steps()) progress(done, missing.steps());
  };
  stepDone();
  // Within a long step (an index over a large archive) the progress is told again now and then.
  struct Ticking {
    Database& db;
    ~Ticking() { db.setTicker({}); }
  } ticking{db};
  if (progress) db.setTicker(stepDone);
  Database::Transaction tx(db);
  for (const SchemaObject* index : missing.indexes) {
    db.exec(index->sql);
    ++done;
    stepDone();
  }
  if (missing.list) {
    // A list without all of its triggers may have fallen behind the archive: it is made again
    // whole, from the archive as it stands.
    for (const SchemaObject& object : kStoredCaseList) {
      if (std::string_view(object.type) == "trigger") db.exec(std::string("DROP TRIGGER IF EXISTS ") + object.name);
    }
    db.exec(std::string("DROP TABLE IF EXISTS ") + kStoredCaseListTable);
    for (const SchemaObject& object : kStoredCaseList) {
      db.exec(object.sql);
      if (std::string_view(object.type) == "table") {
        db.exec(
            "INSERT INTO WARITH_GENERAL_LIST (deth_name, case_no, heirs) "
            "SELECT deth_name, case_no, count(*) FROM WARITH_GENERAL GROUP BY deth_name, case_no");
      }
    }
    ++done;
  }
  tx.commit();
  if (progress) progress(missing.steps(), missing.steps());
}

}  // namespace tarnafal::data
