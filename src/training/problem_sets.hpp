#pragma once
// The test problems' tables as the test-problem window works on them: the level (OPTION_LEVEL_NO),
// the draw of a set of five problems of the level (TEST_CASE_NO_WAJBA, TEST_CASE_NO_WAJBA_MAIN), the
// load of a problem from the bank (WARITH_GENERAL_TEST) into the case table WARITH, the kinds of
// heirs of the problem (WAREETH_TYPES_IN_CASE), the total of the answers and the hand-over of an
// answered problem for checking (PRACTIC_SINGLE). Each operation that writes runs in one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"
#include "training/random_source.hpp"

namespace tarnafal::training {

// The three levels; a problem's level is given by its number alone.
enum class Level { First = 1, Second = 2, Third = 3 };

struct NumberRange {
  std::int64_t lowest;
  std::int64_t highest;
};
// The problem numbers of a level: 1–50, 51–85, 86–115.
NumberRange problemNumbers(Level level);

// One number drawn for the level: the first level draws 0 to 50 (a 0 is no problem and is dropped
// by the draw), the others a number of their range.
std::int64_t drawNumber(Level level, RandomSource& random);

// The level stored by the last choice (no row: the first level); kept across starts.
Level storedLevel(data::Database& db);
// A level chosen: stored; the problems answered under the old level no longer count, and the
// problem in hand goes.
void chooseLevel(data::Database& db, Level level);

// A new set: the retry count, the answered problems and the problem in hand go; batches of five
// draws fill TEST_CASE_NO_WAJBA (a number drawn again is refused by its key) until it holds five
// numbers or more, of which the first five become the set.
void drawSet(data::Database& db, Level level, RandomSource& random);
// The problems of the set not loaded yet.
std::int64_t problemsLeft(data::Database& db);
std::optional<std::int64_t> lowestProblemLeft(data::Database& db);
// A retry of the current problem is under way (Q_TIMES has a row).
bool retryUnderWay(data::Database& db);
// The step button starts a step: a retry under way ends.
void endRetry(data::Database& db);

// The captions of the step button by the place of a problem in its set.
inline constexpr int kProblemsPerSet = 5;
// The caption of the problem at `place` (1 to 5), or nothing outside the set.
const char* problemCaption(std::int64_t place);
// The step button's caption as the window finds the set when it opens: the next problem (no retry,
// 4 to 1 left), the problem being retried (0 to 4 left); nothing: the button stays hidden.
const char* captionAtOpening(std::int64_t left, bool retry);
// The step button's caption for the problem it is about to load with `left` problems left before
// the load (5 to 1); nothing: nothing is left to load.
const char* captionOfStep(std::int64_t left);

struct LoadedProblem {
  bool found = false;  // the bank has rows under the number
  std::int64_t number = 0;
  std::string title;
  std::string deceased;
};
// Loads problem `number` from the bank into WARITH (its heirs in their order, each answer starting
// from the bank's, or 0), adds the problem's preparer and addressee to their pick lists and, unless
// a retry is under way, takes the number out of the set. A number the bank has no rows for leaves
// WARITH empty and still leaves the set.
LoadedProblem loadProblem(data::Database& db, std::int64_t number);

// The kinds of heirs of the problem in WARITH, rebuilt in WAREETH_TYPES_IN_CASE: one line per
// relation, fewest heirs first and by relation within one count; a relation held by more than one
// heir is followed by " -التكرار: " and the count.
std::vector<std::string> heirKinds(data::Database& db);

// The sum of the heirs' answers (an heir without one counts for nothing); nothing when no heir has
// one or when it is too large to hold.
std::optional<std::int64_t> answerTotal(const std::vector<std::optional<std::int64_t>>& answers);

// An answer as typed into the grid (Western or Arabic-Indic digits): a whole number of 0 or more,
// or nothing for any other text.
std::optional<std::int64_t> wholeAnswer(const std::string& typed);

// The check: the deceased and the title go into every row of the problem, and the problem with its
// answers replaces any earlier copy of the same number among the answered problems.
void handOverForCheck(data::Database& db, const std::string& deceased, const std::string& title, std::int64_t number);

}  // namespace tarnafal::training
