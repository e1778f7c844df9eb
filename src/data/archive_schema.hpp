#pragma once
// What the program adds to the archive tables of the case database so that a large archive stays
// quick: indexes on what the archives are searched by, and the stored-case list kept by the
// database itself.
//
// WARITH_GENERAL holds one row per heir of every stored single case; the stored-case list shows
// one line per case (its deceased's name and number). Grouping the heir rows at every showing of
// the list reads the whole archive, five times the rows the list has. WARITH_GENERAL_LIST holds
// the list's lines: one row per deceased's name and case number, with the number of heir rows
// behind it, kept by triggers on every insert, delete and change of WARITH_GENERAL, whatever
// writes it. Its lines are exactly the groups of
//   SELECT deth_name, case_no FROM WARITH_GENERAL GROUP BY deth_name, case_no
// (NULL compared as equal to NULL, as GROUP BY does).
//
// These are made when the case database is made, and when a database made by an older version is
// opened (the list then filled from the archive once); a database that has them is not written.
// No user data is touched: the list is derived from the archive alone.
#include <functional>

#include "data/database.hpp"

namespace tarnafal::data {

inline constexpr const char* kStoredCaseListTable = "WARITH_GENERAL_LIST";

// How far bringing a database up to date has gone: `done` of `steps` (each index, the list).
using UpgradeProgress = std::function<void(int done, int steps)>;

// The number of steps addArchiveStructures has to take on `db`: 0 when it has everything.
int archiveUpgradeSteps(Database& db);

// Makes the indexes and the stored-case list (with its triggers) that `db` lacks, in one
// transaction, so that a start ended half way (killed, the power gone) leaves the database as it
// was and the next start does it again; does nothing, and writes nothing, when it has them all.
// `progress` is told (0, steps) before the first step, after every step, and now and then during
// a long one (with the steps done so far).
void addArchiveStructures(Database& db, const UpgradeProgress& progress = {});

}  // namespace tarnafal::data
