#pragma once
// The formatted report of a solution: read from the report database (the tables the hand-over
// copied there and REPORT_NAME) and from the case database (the report mode, the preparer and the
// addressee), and laid out as a right-to-left document for the report viewer.
#include <QTextDocument>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/database.hpp"

namespace tarnafal::results {

struct ReportHeir {
  std::string serial, name, relation, share;
};

struct ReportNote {
  std::string serial, text;
};

struct ReportDeceased {
  std::string serial;
  std::string openingWords;  // "توفي المدعو" or "ثم توفي المدعو"
  std::string name;
  std::vector<ReportHeir> heirs;
  std::vector<ReportNote> notes;
};

struct UnifiedLine {
  std::string serial, name, share, amount, currency;
};

struct ReportData {
  std::string mode;        // REPORT_DESTRIBUTER
  std::string reportName;  // REPORT_NAME of the report database
  std::string school;      // PRINT_TITLE.Title
  std::string serial;      // PRINT_TITLE.serial_project
  std::string preparer;
  std::string addressee;
  std::vector<ReportDeceased> deceased;
  std::string unifiedDeceased;  // TAWHEED.name_deth
  std::vector<UnifiedLine> unified;
};

// Reads the report; throws data::DatabaseError when the report database cannot be read.
ReportData loadReportData(data::Database& db, const std::filesystem::path& reportFile);

// What the report shows for its mode.
struct ReportSections {
  bool deceased = false;   // every deceased with his heirs and notes
  bool unified = false;    // the unified table
  bool converted = false;  // the converted table with the amount and its unit
};
ReportSections sectionsFor(const std::string& mode);

// The laid-out report: the title, the preparer and addressee, then the sections of its mode.
std::unique_ptr<QTextDocument> buildReportDocument(const ReportData& data);

}  // namespace tarnafal::results
