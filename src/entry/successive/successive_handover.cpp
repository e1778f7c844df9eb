#include "entry/successive/successive_handover.hpp"

#include "data/case_tables.hpp"
#include "entry/common/report_names.hpp"
#include "entry/successive/successive_texts.hpp"

namespace tarnafal::entry::successive {

namespace {

bool any(data::Database& db, const char* sql) { return db.first(sql).has_value(); }

// A case the solver would read wrongly: no deceased at all, or a line that would reach it without
// the deceased it belongs to. The solver reads each deceased's heirs by block number, so an heir
// line outside every block (written while no deceased was being given heirs), or in a block that has
// no deceased line, would be dropped without a word, and a block with two deceased lines would give
// both the same heirs. A line that is half an heir line, or mixes an heir with a deceased, is not
// complete either.
bool incomplete(data::Database& db) {
  if (!any(db, "SELECT 1 FROM DETH LIMIT 1")) return true;
  return any(db,
             "SELECT 1 FROM MUNASKA_TEMP AS line WHERE "
             "(line.warith_name <> '' AND NOT EXISTS (SELECT 1 FROM MUNASKA_TEMP AS block "
             "  WHERE block.deth_name <> '' AND block.arrange = line.arrange AND block.arrange <> 0)) "
             "OR (line.warith_name = '' AND line.warith_relation <> '' AND line.deth_name = '') "
             "OR (line.warith_name <> '' AND line.warith_relation = '') "
             "OR (line.deth_name <> '' AND (line.warith_name <> '' OR line.warith_relation <> '')) "
             "OR (line.deth_name <> '' AND (line.arrange IS NULL OR line.arrange = 0)) "
             "OR (line.deth_name <> '' AND EXISTS (SELECT 1 FROM MUNASKA_TEMP AS other "
             "  WHERE other.deth_name <> '' AND other.arrange = line.arrange AND other.ar <> line.ar)) "
             "LIMIT 1");
}

bool wrongDeceasedCount(data::Database& db) {
  const long long count = db.whole(db.scalar("SELECT count(deth_name) FROM DETH"), "count(deth_name)");
  return count < kFewestDeceased || count > kMostDeceased;
}

bool deceasedWithoutHeirs(data::Database& db) {
  return any(db,
             "SELECT 1 FROM DETH AS d WHERE NOT EXISTS "
             "(SELECT 1 FROM WARITH_DUBLE AS w WHERE w.arrange = d.arrange) LIMIT 1");
}

// The solver passes to a later deceased only what he received as an heir of the deceased before
// him, matching his name exactly; a later deceased who is an heir of nobody earlier (even if he is
// the heir of someone who died after him) would leave his own heirs with nothing.
bool laterDeceasedNotAnEarlierHeir(data::Database& db) {
  return any(db,
             "SELECT 1 FROM DETH AS d WHERE d.arrange > (SELECT min(arrange) FROM DETH) AND NOT EXISTS "
             "(SELECT 1 FROM WARITH_DUBLE AS w WHERE w.WARITH_name = d.deth_name AND w.arrange < d.arrange) LIMIT 1");
}

}  // namespace

void rebuildSolverTables(data::Database& db) {
  db.exec("DELETE FROM DETH");
  db.exec("DELETE FROM WARITH_DUBLE");
  db.exec(
      "INSERT INTO DETH (deth_name, arrange, deth_status) "
      "SELECT deth_name, arrange, deth_status FROM MUNASKA_TEMP WHERE deth_name <> '' ORDER BY ar");
  db.exec(
      "INSERT INTO WARITH_DUBLE (WARITH_name, arrange, WARITH_relation) "
      "SELECT warith_name, arrange, warith_relation FROM MUNASKA_TEMP WHERE warith_name <> '' ORDER BY ar");
  // A person is known by his name in the checks below, in the solver and in the archive stored from
  // these tables: a line left in hand from before the rule for names with a character that draws
  // nothing is still the person whose name looks the same.
  data::cleanNamesOf(db, "DETH", "deth_name");
  data::cleanNamesOf(db, "WARITH_DUBLE", "WARITH_name");
}

std::optional<std::string> checkCase(data::Database& db, const std::string& preparer, CheckOrder order) {
  if (order == CheckOrder::Archive && preparer.empty()) return texts::kNoPreparer;
  if (incomplete(db)) return texts::kIncompleteCase;
  if (order == CheckOrder::Run && preparer.empty()) return texts::kNoPreparer;
  if (wrongDeceasedCount(db)) return texts::kDeceasedCount;
  if (deceasedWithoutHeirs(db)) return texts::kDeceasedWithoutHeirs;
  if (laterDeceasedNotAnEarlierHeir(db)) return texts::kDeceasedNotAnHeir;
  return std::nullopt;
}

RunOutcome handOverCase(data::Database& db, const SuccessiveHeader& header) {
  data::Database::Transaction tx(db);
  rebuildSolverTables(db);
  if (header.addressee.empty()) listNoAddressee(db);
  if (std::optional<std::string> refusal = checkCase(db, header.preparer, CheckOrder::Run)) {
    tx.commit();
    return {std::move(refusal)};
  }
  db.exec("UPDATE DETH SET case_name = ?, DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?",
          {header.title, header.preparer, header.addressee});
  db.exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?", {header.preparer, header.addressee});
  writeReportNames(db, header.preparer, header.addressee);
  tx.commit();
  return {};
}

}  // namespace tarnafal::entry::successive
