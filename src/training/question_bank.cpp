#include "training/question_bank.hpp"

#include "data/database.hpp"

namespace tarnafal::training {

namespace {
// A real source never gives this many zeros in a row; a scripted one that has run out gives
// nothing else, and the draw must still end.
constexpr int kRedraws = 1000;
}  // namespace

int drawQuestionNumber(RandomSource& random) {
  for (int attempt = 0; attempt < kRedraws; ++attempt) {
    const int drawn = drawBelow(random, kQuestionDraw);
    if (drawn > 0) return drawn;
  }
  return 1 + drawBelow(random, kQuestionDraw - 1);
}

void emptyQuestion(data::Database& db) { db.exec("DELETE FROM QUESTUNS_TEMP"); }

void takeQuestion(data::Database& db, int number) {
  data::Database::Transaction tx(db);
  db.exec("DELETE FROM QUESTUNS_TEMP");
  db.exec(
      "INSERT INTO QUESTUNS_TEMP (questun, unser, arr) "
      "SELECT questun, unser, arr FROM QUESTUNS WHERE q_no = ? ORDER BY rowid",
      {static_cast<std::int64_t>(number)});
  tx.commit();
}

CheckOutcome checkQuestionAnswers(data::Database& db) {
  const std::vector<data::Row> rows = db.query("SELECT questun, unser, user_unser FROM QUESTUNS_TEMP ORDER BY rowid");
  if (rows.empty()) return {CheckOutcome::Kind::NoQuestion, {}};
  for (const data::Row& row : rows) {
    // NULL and the empty text alike: no answer yet. A bank row without a right answer matches
    // nothing, so it can never be passed as right.
    const std::string answer = data::isNull(row.at(2)) ? std::string() : data::asText(row.at(2));
    const std::string right = data::isNull(row.at(1)) ? std::string() : data::asText(row.at(1));
    if (answer.empty()) {
      return {CheckOutcome::Kind::EmptyAnswer, data::isNull(row.at(0)) ? std::string() : data::asText(row.at(0))};
    }
    if (answer != right || right.empty()) return {CheckOutcome::Kind::Wrong, {}};
  }
  return {CheckOutcome::Kind::Right, {}};
}

void blankAnswers(data::Database& db) { db.exec("UPDATE QUESTUNS_TEMP SET user_unser = ?", {std::string(" ")}); }

void showRightAnswers(data::Database& db) { db.exec("UPDATE QUESTUNS_TEMP SET user_unser = unser"); }

}  // namespace tarnafal::training
