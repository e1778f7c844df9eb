#pragma once
// The numbers of stored cases, shared by the archive of single cases and the archive of successive
// deaths: each keeps a case's number in the field case_no of its archive tables, and a new case
// takes the number one above the highest stored.
#include <initializer_list>
#include <optional>
#include <string>

#include "data/database.hpp"

namespace tarnafal::entry {

// What a store is told when the archive has no number left for a new case.
inline constexpr const char* kNoCaseNumberLeft =
    "لم تخزن المسألة: بلغ رقم التسلسل في الارشيف اكبر رقم يقبله البرنامج 999999999999999";

// The number the next case stored in the archive of `tables` (the program's archive tables that
// carry a case's number) takes: one above the highest number stored in any of them, 1 for an
// empty archive. Only the numbers count: a text in the field is a damaged record and no case
// number, and read by its leading number it would give a number already taken. A stored number
// that is no whole number of the stored range is a damaged record (DatabaseError). Nothing when
// the highest number is the largest a stored number may be: a case stored under the next one
// would be a record the program itself refuses to read, so the store is refused.
std::optional<long long> nextStoredCaseNumber(data::Database& db, std::initializer_list<const char*> tables);

// Refuses, as a damaged record (DatabaseError), to store a new case under `number` when a row of
// any of `tables` (the program's archive tables) already has it: the new rows would join what
// is stored there.
void refuseTakenCaseNumber(data::Database& db, std::initializer_list<const char*> tables, long long number);

}  // namespace tarnafal::entry
