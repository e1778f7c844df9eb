#pragma once
// The archive of successive-deaths cases: DETH_GENERAL holds one row per deceased and
// WARITH_DUBLE_GENERAL one row per heir line of every stored case, under the case's number. The
// case in hand is MUNASKA_TEMP with the header boxes; storing and rewriting copy it through the
// solver's tables (DETH, WARITH_DUBLE) after the same rebuild and checks as the run. Each action
// runs in one transaction and commits before the caller shows its message.
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"
#include "entry/common/stored_case_lines.hpp"
#include "entry/common/stored_case_numbers.hpp"
#include "entry/successive/successive_handover.hpp"

namespace tarnafal::entry::successive {

struct ArchiveOutcome {
  enum class Result {
    Done,     // `message` is the notice to show (OK only, no icon)
    Refused,  // `message` is the refusal to show (critical icon)
    Nothing,  // nothing to act on: no message
  };
  Result result = Result::Nothing;
  std::string message;
  SuccessiveHeader header;  // the header boxes as they stand after the action
  // Damaged records the action read past, to be told before `message` (a store: the damaged
  // numbers of the archive, which the next number does not follow).
  std::vector<std::string> damaged = {};
};

// The number the next stored case takes: one above the highest stored, 1 for an empty archive.
// Heir lines count as well as deceased: heir lines left under a number without their deceased keep
// that number taken. Nothing when the archive has no number left; damaged numbers do not count,
// and are told (nextStoredCaseNumber).
NextCaseNumber nextSuccessiveCaseNumber(data::Database& db);
bool isStoredSuccessiveCase(data::Database& db, long long number);

// Stores the case in hand under the next number. Refused when the case in hand is already stored
// ("مسألة مخزونة "), fails a check (the archive's order) or finds no number left for it
// (kNoCaseNumberLeft); the damaged numbers of the archive met on the way are in `damaged`. The title, when empty,
// becomes the first deceased's name; every line of the case in hand takes the new number. A new number that rows of the
// archive have already is refused as a damaged record (DatabaseError), and nothing is stored.
ArchiveOutcome storeSuccessiveCase(data::Database& db, const SuccessiveHeader& inHand);
// Replaces the stored rows of the case in hand's number by the case in hand, titled by its first
// deceased's current name. A case in hand without a stored number, or without a title (not recalled
// since the window was opened on it), is refused with the reason (nothingRewritten).
ArchiveOutcome rewriteSuccessiveCase(data::Database& db, const SuccessiveHeader& inHand);
// Deletes the stored case of the case in hand's number together with the case in hand. The caller
// has asked first (texts::kAskDelete). Nothing happens for a case in hand without a number.
ArchiveOutcome deleteSuccessiveCase(data::Database& db, const SuccessiveHeader& inHand);

// Replaces the case in hand by stored case `number`: DETH, WARITH_DUBLE and MUNASKA_TEMP rebuilt,
// deceased lines before heir lines, the first deceased without status and every later one "ثم توفي",
// each block's heirs in their stored order, every name and the title in their clean form
// (cleanName); the stored preparer and addressee rejoin their pick lists. Returns the case's header;
// when no stored case has that number nothing changes and nothing is returned, so the case in hand
// stays.
std::optional<SuccessiveHeader> LOAD_STORED_CASE(data::Database& db, long long number);

// Whether the case in hand is not stored as it stands under its number: its deceased lines (name,
// block), its heir lines (name, relation, block), its preparer or its addressee differ from the
// stored case. Names are compared as they look (cleanName). A case in hand with no stored number is
// unsaved as soon as it holds a line.
bool successiveCaseDiffersFromStored(data::Database& db, const SuccessiveHeader& inHand);
// The same for the case in hand as its run left it, its header read from its lines.
bool successiveCaseInHandUnsaved(data::Database& db);
// The number of the stored case the case in hand is, when it is one.
std::optional<long long> storedNumberOfSuccessiveCaseInHand(data::Database& db);

// The list of stored cases: one line per case, its title (in StoredCaseLine::deceased: the title is
// the first deceased's name) and its number, sorted by title and number; narrowed by an exact
// number, by the digits a number begins with, or by the letters a title begins with.
// The list of stored successive cases: one line per stored case (all rows of a case carry the same
// title), by title and number.
inline constexpr StoredListSource kStoredSuccessiveCases{"SELECT case_no, case_name FROM DETH_GENERAL ", "case_name",
                                                         " GROUP BY case_name, case_no ORDER BY case_name, case_no",
                                                         "DETH_GENERAL.case_no"};
StoredCaseListing storedSuccessiveCaseList(data::Database& db, ListFilter filter = ListFilter::Whole,
                                           const std::string& text = {});

}  // namespace tarnafal::entry::successive
