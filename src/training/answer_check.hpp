#pragma once
// Marking a test problem: the student's answer of every heir (WARITH.no_check) against the share the
// solver printed for the heir's relation (PRINT_TEXT), and the final mark of a set from the problems
// passed (PRACTIC_SINGLE). No windows; the checking window shows what these find.
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"

namespace tarnafal::training {

// The solver's share on a report line: the number its share text begins with (0 for a text that
// begins with none). Nothing when the line carries no share at all (NULL or blanks): such a line
// cannot mark anybody.
std::optional<double> solverShare(const data::Value& share);

// The typed answer as a number: nothing when it is left empty or is not a number as a whole ("6" is
// an answer, "6abc" is not).
std::optional<double> typedAnswer(const data::Value& typed);

struct AnswerCheck {
  // The relation of every heir whose answer is wrong, in the order of WARITH (a relation repeats when
  // several of its heirs are wrong).
  std::vector<std::string> wrongRelations;
  // Heirs whose relation has a share line, and who were compared with it.
  int compared = 0;
  // A problem is right only when something was compared and nothing was wrong: an empty problem,
  // or one the solver printed no share line for, is never marked right.
  bool right() const { return compared > 0 && wrongRelations.empty(); }
};

// Compares every heir of WARITH, in its order, with the first report line whose relation (kinds)
// equals the heir's relation exactly; an heir whose relation has no such line (or who has no
// relation) is not compared.
// The student is never told the base the solver reached, so an answer in a larger base is as right
// as one in the solver's: every compared heir must be answered, and all answers must be the solver's
// shares times one common factor (the same parts of the estate). That factor is the one most heirs'
// answers agree on (on a tie, the one of the earliest such heir); the heirs whose answer does not
// fit it are the wrong ones. An heir the solver gives nothing must be answered 0.
// Reads only. Throws data::DatabaseError.
AnswerCheck checkAnswers(data::Database& db);

// The final mark of the set: kPerProblem for every problem with rows left in PRACTIC_SINGLE (the
// problems whose last marked answer was right), counted through PRACTIC_SINGLE_TEMP. Nothing, with
// PRACTIC_SINGLE_TEMP emptied, while the set has problems not loaded yet (TEST_CASE_NO_WAJBA_MAIN).
// Runs in the caller's transaction. Throws data::DatabaseError.
std::optional<int> finalMark(data::Database& db);

}  // namespace tarnafal::training
