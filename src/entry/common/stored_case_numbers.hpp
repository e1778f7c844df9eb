#pragma once
// The numbers of stored cases, shared by the archive of single cases and the archive of successive
// deaths: each keeps a case's number in the field case_no of its archive tables, and a new case
// takes the number one above the highest stored.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/database.hpp"

namespace tarnafal::entry {

// What a store is told when the archive has no number left for a new case.
inline constexpr const char* kNoCaseNumberLeft =
    "لم تخزن المسألة: بلغ رقم التسلسل في الارشيف اكبر رقم يقبله البرنامج 999999999999999";

// What is told with a damaged stored case number: its case is no line of the stored-case list.
inline constexpr const char* kLeftOutOfList = "لا تظهر هذه المسألة في قائمة المسائل المخزونة ولا يمكن استدعاؤها";

// What a rewrite that rewrote nothing tells: the case in hand has no stored number, or carries one
// without having been recalled. Each says what the step it advises keeps and what it drops: a
// recall puts the stored case in place of the case on the screen, and every change of that case
// not stored goes with it, whenever it was made (before the window was opened, too).
inline constexpr const char* kNothingToRewrite =
    "لم يعدل شيء: المسألة التي على الشاشة لم تسترجع من المسائل المخزونة. لتبقى خزنها مسألة جديدة بزر \"خزن\"؛ "
    "ولتعديل مسألة مخزونة استرجعها برقمها ثم عدلها، والاسترجاع يضعها مكان المسألة التي على الشاشة فتذهب هذه ان "
    "لم تخزن";
inline constexpr const char* kRewriteNeedsRecallBefore =
    "لم يعدل شيء: المسألة التي على الشاشة تحمل رقم المسألة المخزونة ";
inline constexpr const char* kRewriteNeedsRecallAfter =
    " لكنها لم تسترجع برقمها منذ فتحت النافذة. استرجاعها برقمها يعيدها كما خزنت ويذهب بكل ما غير فيها ولم يخزن، "
    "ما غير قبل فتح النافذة وما غير بعده: فدون ما غيرته فيها قبل ان تسترجعها، ثم اعده فيها بعد الاسترجاع واضغط "
    "\"تعديل\"";

// Why "تعديل" rewrote nothing: the case in hand is no stored case recalled or stored in the window.
// `carriedNumber` is the stored number it carries without having been recalled (a case in hand
// that the window was opened on again), empty when it carries none.
std::string nothingRewritten(const std::string& carriedNumber);

// The number of a stored case as the user types it in a number box: digits alone, perhaps after a
// minus sign (an older archive numbered some cases below zero), in the Western digits, the
// Arabic-Indic ones or their Persian forms, read as westernNumber reads a number. Nothing for any
// other text (a point, a letter, an exponent, a sign between digits) and for a number beyond the
// stored range, which no stored case has: never the number a longer text begins with.
std::optional<long long> typedCaseNumber(std::string_view typed);

// A case's number as its field `field` (named "TABLE.case_no") holds it: a whole number of the
// stored range kept as a number. Anything else is a damaged record (DatabaseError): a fraction, a
// number out of range, NULL, and a text, which read by its leading number would be some other
// case's number (or 0, a case never stored).
long long storedCaseNumber(const data::Database& db, const data::Value& value, std::string_view field);

// What the user is told of the damaged case number `damage` of an archive, wherever it is met: the
// same words for the same record, so that it is told once however many readers meet it.
std::string damagedArchiveNumber(const data::DatabaseError& damage);

// The number the next case stored in the archive of `tables` (the program's archive tables that
// carry a case's number) takes, and the damaged numbers met on the way.
struct NextCaseNumber {
  // One above the highest number stored in any of the tables, 1 for an archive without one. Nothing
  // when the highest is the largest a stored number may be: a case stored under the next one would
  // be a record the program itself refuses to read, so the store is refused.
  std::optional<long long> number;
  // One message (damagedArchiveNumber) for each damaged number that stands in the way of the next:
  // NULL, a text, a number out of the stored range, a fraction above the highest readable number
  // (each told once, however many rows and tables hold it). Such a record holds no number a case
  // can be recalled by, and does not keep the archive from taking new cases: the next number follows
  // the numbers that can be read. (A fraction below the highest is in no one's way; the stored-case
  // list tells it.)
  std::vector<std::string> damaged;
};
NextCaseNumber nextStoredCaseNumber(data::Database& db, std::initializer_list<const char*> tables);

// Refuses, as a damaged record (DatabaseError), to store a new case under `number` when a row of
// any of `tables` (the program's archive tables) already has it: the new rows would join what
// is stored there.
void refuseTakenCaseNumber(data::Database& db, std::initializer_list<const char*> tables, long long number);

}  // namespace tarnafal::entry
