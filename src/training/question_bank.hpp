#pragma once
// The question in hand: QUESTUNS_TEMP holds the rows of the question drawn from the bank QUESTUNS,
// each with the student's answer in user_unser. These are the window's table operations; each one
// that writes runs in one transaction.
#include <string>

#include "training/random_source.hpp"

namespace tarnafal::data {
class Database;
}

namespace tarnafal::training {

// The draw gives a whole number below this; the bank's questions are numbered 1 to 39.
inline constexpr int kQuestionDraw = 40;

// A question number from 1 to 39. A draw of 0 names no question and is drawn again, so a draw
// always brings a question of the bank.
int drawQuestionNumber(RandomSource& random);

// Empties QUESTUNS_TEMP (no question in hand).
void emptyQuestion(data::Database& db);

// Replaces the question in hand by the rows of question `number`, in the bank's order, with no
// answers. A number with no rows leaves no question in hand.
void takeQuestion(data::Database& db, int number);

struct CheckOutcome {
  enum class Kind {
    NoQuestion,   // nothing in hand
    EmptyAnswer,  // `heir` has no answer yet (nothing is marked)
    Wrong,
    Right,
  };
  Kind kind = Kind::NoQuestion;
  std::string heir;
};

// Compares every answer with the bank's, exactly, in table order, stopping at the first row that
// has no answer or a different one. A single blank is an answer, and a wrong one.
CheckOutcome checkQuestionAnswers(data::Database& db);

// After an acknowledged wrong check: every answer becomes a single blank.
void blankAnswers(data::Database& db);

// After the third wrong check: every answer becomes the right one.
void showRightAnswers(data::Database& db);

}  // namespace tarnafal::training
