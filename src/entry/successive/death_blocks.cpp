#include "entry/successive/death_blocks.hpp"

#include "entry/successive/successive_texts.hpp"

namespace tarnafal::entry::successive {

namespace {
data::Value optionalNumber(const std::optional<std::int64_t>& n) { return n ? data::Value(*n) : data::Value(); }

std::vector<std::string> names(data::Database& db, std::string_view sql, const data::Database::Params& params) {
  std::vector<std::string> out;
  for (const data::Row& r : db.query(sql, params)) out.push_back(data::asText(r.at(0)));
  return out;
}
}  // namespace

std::vector<std::string> deceasedCandidates(data::Database& db) {
  // Lines of no block belong to no deceased: nobody inherits through them.
  return names(db,
               "SELECT DISTINCT warith_name FROM MUNASKA_TEMP WHERE warith_name <> '' AND arrange IS NOT NULL "
               "AND warith_name NOT IN (SELECT deth_name FROM MUNASKA_TEMP) ORDER BY warith_name",
               {});
}

std::optional<std::string> checkDeceasedName(data::Database& db, const std::string& name) {
  if (!db.first("SELECT 1 FROM MUNASKA_TEMP WHERE deth_name <> ''")) return std::nullopt;
  if (db.first("SELECT 1 FROM MUNASKA_TEMP WHERE warith_name = ? AND arrange IS NOT NULL AND warith_name NOT IN "
               "(SELECT deth_name FROM MUNASKA_TEMP)",
               {name})) {
    return std::nullopt;
  }
  return std::string(texts::kNotAmongHeirs);
}

std::int64_t nextBlock(data::Database& db) {
  const data::Value highest = db.scalar("SELECT max(arrange) FROM MUNASKA_TEMP");
  return data::isNull(highest) ? 1 : db.whole(highest, "MUNASKA_TEMP.arrange") + 1;
}

std::string deceasedOfBlock(data::Database& db, std::optional<std::int64_t> block) {
  if (auto r = db.first("SELECT deth_name FROM MUNASKA_TEMP WHERE arrange = ? AND deth_name <> '' ORDER BY ar LIMIT 1",
                        {optionalNumber(block)})) {
    return data::asText(r->at(0));
  }
  return {};
}

std::vector<std::string> heirNameCandidates(data::Database& db, std::optional<std::int64_t> block) {
  return names(db,
               "SELECT DISTINCT warith_name FROM MUNASKA_TEMP WHERE warith_name <> '' AND arrange IS NOT NULL "
               "AND arrange IS NOT ? AND warith_name NOT IN (SELECT warith_name FROM MUNASKA_TEMP WHERE arrange = ?) "
               "AND warith_name NOT IN (SELECT deth_name FROM MUNASKA_TEMP) ORDER BY warith_name",
               {optionalNumber(block), optionalNumber(block)});
}

void startNewCase(data::Database& db) {
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM DETH");
  db.exec("DELETE FROM WARITH_DUBLE");
  db.exec("DELETE FROM MUNASKA_TEMP");
  db.exec("DELETE FROM CHECK_NAME");
  tx.commit();
}

}  // namespace tarnafal::entry::successive
