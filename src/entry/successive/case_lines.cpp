#include "entry/successive/case_lines.hpp"

#include "entry/common/relation_rules.hpp"
#include "entry/common/stored_case_numbers.hpp"
#include "entry/successive/successive_handover.hpp"
#include "entry/successive/successive_table.hpp"
#include "entry/successive/successive_texts.hpp"

namespace tarnafal::entry::successive {

namespace {
data::Value optionalNumber(const std::optional<std::int64_t>& n) { return n ? data::Value(*n) : data::Value(); }
data::Value optionalText(const std::optional<std::string>& t) { return t ? data::Value(*t) : data::Value(); }

const char* kSelectLines =
    "SELECT ar, case_no, warith_relation, warith_name, deth_name, deth_status, arrange FROM MUNASKA_TEMP ";

CaseLine lineOf(const data::Database& db, const data::Row& r) {
  CaseLine line;
  line.ar = db.wholeOrNull(r.at(0), "MUNASKA_TEMP.ar");
  // A damaged case number is told by the header of the lines, once, and leaves the line as it is.
  try {
    line.caseNo = storedCaseNumber(db, r.at(1), "MUNASKA_TEMP.case_no");
  } catch (const data::DatabaseError&) {
    line.caseNo = std::nullopt;
  }
  line.relation = data::asText(r.at(2));
  line.heir = data::asText(r.at(3));
  line.deceased = data::asText(r.at(4));
  line.status = data::asText(r.at(5));
  line.block = db.wholeOrNull(r.at(6), "MUNASKA_TEMP.arrange");
  return line;
}

bool exists(data::Database& db, std::string_view sql, const data::Database::Params& params) {
  return db.first(sql, params).has_value();
}

// Whether some other deceased line stands in a lower block than `block`: then the deceased of
// `block` is not the first.
bool isFirstDeceasedBlock(data::Database& db, const CaseLine& line, std::optional<std::int64_t> block) {
  const data::Value lowest =
      db.scalar("SELECT min(arrange) FROM MUNASKA_TEMP WHERE deth_name <> '' AND arrange IS NOT NULL AND ar IS NOT ?",
                {optionalNumber(line.ar)});
  if (data::isNull(lowest)) return true;  // the case has no other deceased yet
  return block && *block <= db.whole(lowest, "MUNASKA_TEMP.arrange");
}
}  // namespace

std::vector<CaseLine> readCaseLines(data::Database& db) {
  std::vector<CaseLine> lines;
  for (const data::Row& r : db.query(std::string(kSelectLines) + "ORDER BY arrange, ar"))
    lines.push_back(lineOf(db, r));
  return lines;
}

std::optional<CaseLine> readCaseLine(data::Database& db, std::int64_t ar) {
  if (auto r = db.first(std::string(kSelectLines) + "WHERE ar = ?", {ar})) return lineOf(db, *r);
  return std::nullopt;
}

std::optional<std::string> firstDeceased(data::Database& db) {
  // Lines of no block sort first; they are heir lines and name no deceased.
  if (auto r = db.first("SELECT deth_name FROM MUNASKA_TEMP WHERE deth_name <> '' AND arrange IS NOT NULL "
                        "ORDER BY arrange, ar LIMIT 1")) {
    return data::asText(r->at(0));
  }
  return std::nullopt;
}

std::optional<std::string> checkHeirName(data::Database& db, const CaseLine& line, const std::string& name,
                                         std::optional<std::int64_t> block) {
  if (name.empty()) return std::nullopt;
  // Once per death block; the line itself does not count (a block of no number holds nobody).
  if (exists(db, "SELECT 1 FROM MUNASKA_TEMP WHERE warith_name = ? AND arrange = ? AND ar IS NOT ?",
             {name, optionalNumber(block), optionalNumber(line.ar)})) {
    return std::string(texts::kHeirTwiceInBlock);
  }
  if (const auto first = firstDeceased(db); first && *first == name) return std::string(texts::kHeirIsFirstDeceased);
  // A person with a death block of his own is named only through the renaming buttons, and no line
  // takes such a person's name.
  if (exists(db, "SELECT 1 FROM MUNASKA_TEMP WHERE deth_name = ?", {name})) return std::string(texts::kHeirIsDeceased);
  if (!line.heir.empty() && exists(db, "SELECT 1 FROM MUNASKA_TEMP WHERE deth_name = ?", {line.heir})) {
    return std::string(texts::kHeirIsDeceased);
  }
  return std::nullopt;
}

LineWrite writeLine(data::Database& db, const CaseLine& edited, const LineContext& context) {
  LineWrite result{std::nullopt, edited};
  CaseLine& line = result.written;
  const auto refuse = [&result](const char* text) {
    result.refusal = std::string(text);
    return result;
  };

  // The line as it looks before being written.
  const std::optional<std::string> first = firstDeceased(db);
  if (!line.heir.empty() && first && line.heir == *first) return refuse(texts::kHeirIsFirstDeceased);
  if (line.heir.empty() && !context.addHeirsMode) return refuse(texts::kChooseDeceasedFirst);
  if (line.block && *line.block == 0) return refuse(texts::kBlockZero);
  if (!line.heir.empty() && !line.deceased.empty()) return refuse(texts::kHeirAndDeceasedOnOneLine);
  if (!line.heir.empty() && line.relation.empty()) return refuse(texts::kHeirWithoutRelation);
  if (!line.deceased.empty() && !line.relation.empty()) return refuse(texts::kDeceasedWithRelation);
  if (line.heir.empty() && !line.relation.empty()) return refuse(texts::kRelationWithoutHeir);

  // The block the line stands in once written: its own, or the one it joins.
  if (!line.block && context.addHeirsMode) line.block = context.joiningBlock;

  const std::optional<CaseLine> stored = line.ar ? readCaseLine(db, *line.ar) : std::nullopt;
  // What the cells checked when they were typed holds again for the block the line lands in: the
  // name once in the block, the relation within the block's limits.
  if (!line.heir.empty() && (!stored || stored->heir != line.heir || stored->block != line.block)) {
    CaseLine before = stored ? *stored : CaseLine{};
    before.ar = line.ar;
    if (stored && stored->heir == line.heir) before.heir.clear();  // the name itself is not changing
    if (auto refusal = checkHeirName(db, before, line.heir, line.block)) {
      result.refusal = refusal;
      return result;
    }
  }
  if (!line.relation.empty() && (!stored || stored->relation != line.relation || stored->block != line.block)) {
    if (auto refusal = checkRelation(db, line.relation, RelationCheck::RelationList,
                                     RelationScope::deathBlock(line.block, line.ar))) {
      result.refusal = refusal;
      return result;
    }
  }

  // A deceased beyond the most a case holds is refused as soon as his line is written, not only at
  // the run, so that no heirs are typed for him in vain.
  if (!line.deceased.empty() && (!stored || stored->deceased.empty()) &&
      data::asNumber(db.scalar("SELECT count(*) FROM MUNASKA_TEMP WHERE deth_name <> '' AND ar IS NOT ?",
                               {optionalNumber(line.ar)})) >= static_cast<double>(kMostDeceased)) {
    return refuse(texts::kDeceasedCount);
  }
  if (!line.deceased.empty()) {
    if (isFirstDeceasedBlock(db, line, line.block)) {
      line.status.clear();
    } else {
      // Every later deceased was named as an heir of the case before he died.
      if (!exists(db, "SELECT 1 FROM MUNASKA_TEMP WHERE warith_name = ? AND arrange IS NOT NULL", {line.deceased})) {
        return refuse(texts::kDeceasedNotAnHeir);
      }
      line.status = texts::kThenDied;
    }
  }

  data::Database::Transaction tx(db);
  if (line.ar) {
    db.exec(
        "UPDATE MUNASKA_TEMP SET warith_relation = ?, warith_name = ?, deth_name = ?, deth_status = ?, arrange = ? "
        "WHERE ar = ?",
        {line.relation, line.heir, line.deceased, line.status, optionalNumber(line.block), *line.ar});
  } else {
    // A new line carries the case's number, preparer and addressee as every other line does, so
    // that whichever line comes first tells the window the case it belongs to.
    const table::LinesHeader header = table::headerOfLines(db).value_or(table::LinesHeader{});
    line.caseNo = header.caseNumber.value_or(0);
    db.exec(
        "INSERT INTO MUNASKA_TEMP (case_no, warith_relation, warith_name, deth_name, deth_status, arrange, "
        "DATA_ENTRY_NAME, ADRESS_ENTRY_NAME) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {*line.caseNo, line.relation, line.heir, line.deceased, line.status, optionalNumber(line.block),
         optionalText(header.preparer), optionalText(header.addressee)});
    line.ar = db.lastInsertRowid();
  }
  tx.commit();
  return result;
}

std::optional<std::string> checkDelete(data::Database& db, const CaseLine& line) {
  if (!line.deceased.empty() && exists(db, "SELECT 1 FROM MUNASKA_TEMP WHERE arrange = ? AND ar IS NOT ?",
                                       {optionalNumber(line.block), optionalNumber(line.ar)})) {
    return std::string(texts::kDeceasedHasHeirs);
  }
  if (!line.heir.empty() && exists(db, "SELECT 1 FROM MUNASKA_TEMP WHERE deth_name = ?", {line.heir})) {
    return std::string(texts::kHeirHasDied);
  }
  return std::nullopt;
}

void deleteLine(data::Database& db, std::int64_t ar) { db.exec("DELETE FROM MUNASKA_TEMP WHERE ar = ?", {ar}); }

}  // namespace tarnafal::entry::successive
