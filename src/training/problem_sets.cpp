#include "training/problem_sets.hpp"

#include <array>
#include <limits>

#include "core/text.hpp"
#include "training/training_texts.hpp"

namespace tarnafal::training {

namespace {

// The first level draws from 0, which names no problem, so that its numbers come out as often as
// they would from 1 to 50 only when the 0 is dropped and drawn again.
constexpr std::int64_t kFirstLevelDrawn = 51;
// No answer in the grid is longer: a share of any base the solver reaches fits with room to spare.
constexpr std::size_t kLongestAnswer = 15;

const std::array<const char*, kProblemsPerSet> kCaptions = {
    texts::kProblemFirst, texts::kProblemSecond, texts::kProblemThird, texts::kProblemFourth, texts::kProblemFifth};

bool hasRow(data::Database& db, const char* sql) { return db.first(sql).has_value(); }

}  // namespace

NumberRange problemNumbers(Level level) {
  switch (level) {
    case Level::Second:
      return {51, 85};
    case Level::Third:
      return {86, 115};
    case Level::First:
      break;
  }
  return {1, 50};
}

std::int64_t drawNumber(Level level, RandomSource& random) {
  if (level == Level::First) return drawBelow(random, static_cast<int>(kFirstLevelDrawn));
  const NumberRange range = problemNumbers(level);
  return range.lowest + drawBelow(random, static_cast<int>(range.highest - range.lowest + 1));
}

Level storedLevel(data::Database& db) {
  const auto row = db.first("SELECT OPTION_LEVEL_NO FROM OPTION_LEVEL_NO");
  if (!row) return Level::First;
  const double value = data::asNumber(row->at(0));
  if (value == static_cast<double>(Level::Second)) return Level::Second;
  if (value == static_cast<double>(Level::Third)) return Level::Third;
  return Level::First;
}

void chooseLevel(data::Database& db, Level level) {
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM OPTION_LEVEL_NO");
  if (level != Level::First) {
    db.exec("INSERT INTO OPTION_LEVEL_NO (OPTION_LEVEL_NO) VALUES (?)", {std::to_string(static_cast<int>(level))});
  }
  db.exec("DELETE FROM PRACTIC_SINGLE");
  db.exec("DELETE FROM WARITH");
  tx.commit();
}

void drawSet(data::Database& db, Level level, RandomSource& random) {
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM Q_TIMES");
  db.exec("DELETE FROM PRACTIC_SINGLE");
  db.exec("DELETE FROM WARITH");
  db.exec("DELETE FROM TEST_CASE_NO_WAJBA");
  db.exec("DELETE FROM TEST_CASE_NO_WAJBA_MAIN");
  // Whole batches of five draws, as many as it takes to hold five distinct problems.
  std::int64_t drawn = 0;
  while (drawn < kProblemsPerSet) {
    for (int i = 0; i < kProblemsPerSet; ++i) {
      const std::int64_t number = drawNumber(level, random);
      if (number != 0) db.exec("INSERT OR IGNORE INTO TEST_CASE_NO_WAJBA (case_no) VALUES (?)", {number});
    }
    drawn = db.whole(db.scalar("SELECT count(case_no) FROM TEST_CASE_NO_WAJBA"), "count(case_no)");
  }
  // The first five in the order they were drawn.
  db.exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) SELECT case_no FROM TEST_CASE_NO_WAJBA ORDER BY rowid LIMIT ?",
          {static_cast<std::int64_t>(kProblemsPerSet)});
  tx.commit();
}

std::int64_t problemsLeft(data::Database& db) {
  return db.whole(db.scalar("SELECT count(case_no) FROM TEST_CASE_NO_WAJBA_MAIN"), "count(case_no)");
}

std::optional<std::int64_t> lowestProblemLeft(data::Database& db) {
  const data::Value lowest = db.scalar("SELECT min(case_no) FROM TEST_CASE_NO_WAJBA_MAIN");
  if (data::isNull(lowest)) return std::nullopt;
  return db.whole(lowest, "TEST_CASE_NO_WAJBA_MAIN.case_no");
}

bool retryUnderWay(data::Database& db) { return hasRow(db, "SELECT 1 FROM Q_TIMES"); }

void endRetry(data::Database& db) { db.exec("DELETE FROM Q_TIMES"); }

const char* problemCaption(std::int64_t place) {
  if (place < 1 || place > kProblemsPerSet) return nullptr;
  return kCaptions[static_cast<std::size_t>(place - 1)];
}

const char* captionAtOpening(std::int64_t left, bool retry) {
  // A retry names the problem loaded last, whose number has left the set already; otherwise the
  // button names the next problem, and a set with nothing left has no next problem.
  if (retry) return problemCaption(kProblemsPerSet - left);
  if (left < 1) return nullptr;
  return problemCaption(kProblemsPerSet + 1 - left);
}

const char* captionOfStep(std::int64_t left) {
  if (left < 1) return nullptr;
  return problemCaption(kProblemsPerSet + 1 - left);
}

LoadedProblem loadProblem(data::Database& db, std::int64_t number) {
  LoadedProblem loaded;
  const bool retry = retryUnderWay(db);
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM WARITH");
  const std::vector<data::Row> rows =
      db.query("SELECT * FROM WARITH_GENERAL_TEST WHERE case_no = ? ORDER BY ar, rowid", {number});
  for (const data::Row& row : rows) {
    loaded.found = true;
    loaded.number = db.whole(row["case_no"], "WARITH_GENERAL_TEST.case_no");
    loaded.title = row.text("case_name");
    loaded.deceased = row.text("deth_name");
    // An answer stored with the problem is where the student starts; none starts at 0.
    const data::Value stored = row["no_check"];
    db.exec("INSERT INTO WARITH (warith_relation, warith_name, case_no, case_level, no_check) VALUES (?, ?, ?, ?, ?)",
            {row["warith_relation"], row["warith_name"], row["case_no"], row["case_level"],
             data::isNull(stored) ? data::Value(std::int64_t{0}) : stored});
  }
  if (!rows.empty()) {
    // The names stand on the problem's first row as the bank holds it.
    const data::Row first =
        *db.first("SELECT ADRESS_ENTRY_NAME, DATA_ENTRY_NAME FROM WARITH_GENERAL_TEST WHERE case_no = ? ORDER BY rowid",
                  {number});
    if (const std::string addressee = first.text("ADRESS_ENTRY_NAME"); !addressee.empty()) {
      db.exec("INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES (?)", {addressee});
    }
    if (const std::string preparer = first.text("DATA_ENTRY_NAME"); !preparer.empty()) {
      db.exec("INSERT OR IGNORE INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES (?)", {preparer});
    }
  }
  // A first attempt takes the problem out of the set; a retry keeps it where it is.
  if (!retry) db.exec("DELETE FROM TEST_CASE_NO_WAJBA_MAIN WHERE case_no = ?", {number});
  tx.commit();
  return loaded;
}

std::vector<std::string> heirKinds(data::Database& db) {
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM WAREETH_TYPES_IN_CASE");
  db.exec(
      "INSERT INTO WAREETH_TYPES_IN_CASE (warith_relation, case_no) "
      "SELECT warith_relation, count(warith_relation) FROM WARITH GROUP BY warith_relation");
  std::vector<std::string> lines;
  for (const data::Row& row :
       db.query("SELECT warith_relation, case_no FROM WAREETH_TYPES_IN_CASE ORDER BY case_no, warith_relation")) {
    const std::string relation = data::asText(row.at(0));
    const std::int64_t count = db.whole(row.at(1), "WAREETH_TYPES_IN_CASE.case_no");
    lines.push_back(count > 1 ? relation + texts::kRepeated + std::to_string(count) : relation);
  }
  tx.commit();
  return lines;
}

std::optional<std::int64_t> answerTotal(const std::vector<std::optional<std::int64_t>>& answers) {
  // Every answer is 0 or more; a total past the range of whole numbers is too large to show.
  std::optional<std::int64_t> total;
  for (const std::optional<std::int64_t>& answer : answers) {
    if (!answer) continue;
    if (total && *total > std::numeric_limits<std::int64_t>::max() - *answer) return std::nullopt;
    total = total.value_or(0) + *answer;
  }
  return total;
}

std::optional<std::int64_t> wholeAnswer(const std::string& typed) {
  const std::optional<std::string> western = westernNumber(typed);
  if (!western || western->empty() || western->size() > kLongestAnswer) return std::nullopt;
  for (const char c : *western) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoll(*western);
}

void handOverForCheck(data::Database& db, const std::string& deceased, const std::string& title, std::int64_t number) {
  data::Database::Transaction tx(db);
  db.exec("UPDATE WARITH SET deth_name = ?, case_name = ?", {deceased, title});
  db.exec("DELETE FROM PRACTIC_SINGLE WHERE case_no = ?", {number});
  db.exec(
      "INSERT INTO PRACTIC_SINGLE (ar, warith_relation, warith_name, deth_name, case_name, DATA_ENTRY_NAME, "
      "ADRESS_ENTRY_NAME, case_no, no_check, case_level) SELECT ar, warith_relation, warith_name, deth_name, "
      "case_name, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME, case_no, no_check, case_level FROM WARITH ORDER BY ar");
  tx.commit();
}

}  // namespace tarnafal::training
