#pragma once
// The single-case entry window's work on the case in hand (WARITH) and the tables around it: the
// header of the case in hand, the deceased's name written into its rows, and the preparer and
// addressee lists the model cases and their batches use. The step the window shows is read by
// data::entryStep; the archive of stored cases keeps its own (archive.hpp).
#include <optional>
#include <string>

#include "data/database.hpp"

namespace tarnafal::entry::case_table {

// The program is in use from the first entry window on: the self-test runs again only after an
// orderly end.
void markProgramInUse(data::Database& db);

// Whether the case in hand holds no heir row.
bool isEmpty(data::Database& db);
// Empties the case in hand.
void empty(data::Database& db);
// Writes the deceased's name into every row of the case in hand.
void writeDeceased(data::Database& db, const std::string& deceased);

// The header the first row of the case in hand carries; a field the row leaves empty (NULL) is
// nothing, and so is a case number of 0 (the case is not stored).
struct FirstRow {
  std::optional<std::string> caseNumber;
  std::optional<std::string> deceased;
  std::optional<std::string> addressee;
  std::optional<std::string> preparer;
  std::optional<std::string> title;
};
// Nothing when the case in hand has no row.
std::optional<FirstRow> firstRow(data::Database& db);
// Empties the case number handed to the window (case_no), once the window has taken it.
void forgetHandedCaseNumber(data::Database& db);

// A batch of model cases is about to run: the lists hold the default preparer and the addressee that
// stands for none.
void listBatchNames(data::Database& db);
// The reports of model cases name the default preparer and no addressee; the user's preparer list
// is kept.
void nameModelCaseReports(data::Database& db);

}  // namespace tarnafal::entry::case_table
