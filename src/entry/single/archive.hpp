#pragma once
// The archive of single cases: WARITH_GENERAL holds every stored case, one row per heir under its
// case number; WARITH is the case in hand. Every operation that writes several rows runs in one
// transaction.
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"
#include "entry/common/stored_case_lines.hpp"
#include "entry/common/stored_case_numbers.hpp"

namespace tarnafal::entry {

struct CaseHeader {
  std::string deceased;
  std::string title;
  std::string preparer;
  std::string addressee;
};

// The number the next stored case takes: one above the highest stored, 1 for an empty archive;
// nothing when the archive has no number left. Damaged numbers do not count, and are told
// (nextStoredCaseNumber).
NextCaseNumber nextCaseNumber(data::Database& db);
bool isStoredCase(data::Database& db, long long number);
// Stores the case in hand under `number` and writes the number into its rows; a number a stored
// case has already is refused as a damaged record (DatabaseError), and nothing is stored.
void storeCase(data::Database& db, const CaseHeader& header, long long number);
// Replaces the stored rows of `number` by the case in hand.
void rewriteCase(data::Database& db, const CaseHeader& header, long long number);
// Deletes the stored case and empties the case in hand.
void deleteCase(data::Database& db, long long number);
// Replaces the case in hand by stored case `number` (heirs in their stored order; the names of the
// heirs and the deceased, and the title, in their clean form) and returns its header; nothing
// changes, and nothing is returned, when no stored case has that number.
std::optional<CaseHeader> recallCase(data::Database& db, long long number);
// Whether the case in hand holds heirs that are not stored as they stand under `number` (0 or a
// number no stored case has: every heir in hand is unsaved).
bool hasUnsavedHeirs(data::Database& db, long long number);
// Whether the case in hand is a test problem the training left there (its rows carry the problem's
// level, and its number is the problem's, no stored case's).
bool caseInHandIsTestProblem(data::Database& db);
// Whether the user would lose something of the case in hand if it were emptied: the case as its
// rows carry it (its heirs, and the header its first row holds) is not stored as it stands under
// the number of its first row (caseDiffersFromStored). A test problem of the training is no case of
// the user's.
bool caseInHandUnsaved(data::Database& db);
// The number of the stored case the case in hand is, when it is one.
std::optional<long long> storedNumberOfCaseInHand(data::Database& db);
// Whether the case in hand is not stored as it stands under `number`: its heirs (relation, name, in
// order), its deceased, preparer or addressee differ from the stored case; names are compared as
// they look (cleanName). A case in hand with no stored number (0, or a number no stored case has) is
// unsaved as soon as it holds an heir or its header makes a case in hand (a deceased's name, a named
// addressee; a preparer alone does not).
bool caseDiffersFromStored(data::Database& db, long long number, const CaseHeader& inHand);
// Writes the header into every row of the case in hand.
void writeHeader(data::Database& db, const CaseHeader& header);

// The stored-case list: one line per stored case, by deceased's name and number, narrowed by an
// exact number, by the digits a number begins with, or by the letters a deceased's name begins with.
// The list of stored single cases comes from the list the database keeps of the archive (one row
// per deceased and case number, the groups of WARITH_GENERAL's heir rows), read in the list's order
// from its index.
inline constexpr StoredListSource kStoredSingleCases{"SELECT case_no, deth_name FROM WARITH_GENERAL_LIST ", "deth_name",
                                                     " ORDER BY deth_name, case_no", "WARITH_GENERAL.case_no"};
StoredCaseListing storedCaseList(data::Database& db, ListFilter filter = ListFilter::Whole,
                                 const std::string& text = {});

}  // namespace tarnafal::entry
