#pragma once
// The training banks: the test problems (WARITH_GENERAL_TEST) and the test questions (QUESTUNS).
// Each bank ships as a file beside the program: UTF-8, one row per line, fields separated by tabs,
// the first line naming the table's columns the file fills (a column not named stays NULL, as
// does an empty field). Lines that are empty or start with '#' are skipped.
//
// A bank table is filled from its file when it is empty: when the case database is made, and
// when a database made by a version without the banks is opened. A table that has rows is never
// written (the banks are read only; nobody's data is replaced).
#include <filesystem>

#include "data/database.hpp"

namespace tarnafal::data {

inline constexpr const char* kProblemBankFile = "WARITH_GENERAL_TEST.tsv";
inline constexpr const char* kQuestionBankFile = "QUESTUNS.tsv";

struct BankFile {
  const char* table;
  const char* file;
};

// The levels of the test problems: a problem's level is given by its number alone. The label is
// what the bank's case_level holds for the problems of the level.
struct ProblemLevel {
  int first;
  int last;
  const char* label;
};
inline constexpr ProblemLevel kProblemLevels[] = {
    {1, 50, "المستوى الاول"},
    {51, 85, "المستوى الثاني"},
    {86, 115, "المستوى الثالث"},
};

inline constexpr BankFile kTrainingBanks[] = {
    {"WARITH_GENERAL_TEST", kProblemBankFile},
    {"QUESTUNS", kQuestionBankFile},
};

// Fills every empty bank table of `db` from its file in `dir`, all in one transaction. A bank whose
// file is missing stays empty. A file that names a column the table lacks, or a line with more
// fields than the header, is refused as a whole (nothing written) with a message naming the file
// and the line. Returns the number of rows written.
int seedTrainingBanks(Database& db, const std::filesystem::path& dir);

}  // namespace tarnafal::data
