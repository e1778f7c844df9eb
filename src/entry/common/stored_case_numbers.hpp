#pragma once
// The numbers of stored cases, shared by the archive of single cases and the archive of successive
// deaths: each keeps a case's number in the field case_no of its archive tables, and a new case
// takes the number one above the highest stored.
#include <initializer_list>
#include <string>

#include "data/database.hpp"

namespace tarnafal::entry {

// The number the next case stored in `table` (one of the program's archive tables) takes: one above
// the highest number stored there, 1 for an empty archive. Only the numbers count: a text in the
// field is a damaged record and no case number, and read by its leading number it would give a
// number already taken. A stored number that is no whole number of the stored range is a damaged
// record (DatabaseError).
long long nextStoredCaseNumber(data::Database& db, const std::string& table);

// Refuses, as a damaged record (DatabaseError), to store a new case under `number` when a row of
// any of `tables` (the program's archive tables) already has it: the new rows would join what
// is stored there.
void refuseTakenCaseNumber(data::Database& db, std::initializer_list<const char*> tables, long long number);

}  // namespace tarnafal::entry
