#pragma once
// The source of a document and the parts of it that the program itself produces.
//
// A source is UTF-8 Markdown under assets/documents/. Its first line "# ..." is the document's
// title; "## " headings are its chapters. A line that starts with "@" is an instruction, replaced
// in the document by what the program produces:
//
//   @case SCHOOL LABEL      a worked example solved by the solver as a new case is solved, with its
//   ...                     tables and notes; SCHOOL is hanafi, shafii or both; LABEL names it in
//   @end                    the list of solved examples. The lines between are either the relations
//                           of one deceased ("زوج، ام، اب") or, for successive deaths, one line per
//                           deceased in order of death: "زيد: هند=زوجة، علي=ابن".
//   @table [WIDTH ...]      a table written in the source: one row a line, cells between "|", the
//   ...                     first row the headings; WIDTHs are the columns' widths in percent, right
//   @end                    to left.
//   @hand TITLE             a view the program does not follow, solved by hand: one line "heir: shares"
//   ...                     per heir, the last "المجموع: base"; shown as a table under TITLE and marked
//   @end                    as not what the program computes.
//   @heir-types             every relation the entry accepts, grouped as the class list groups
//                           them, with its class and what it inherits as.
//   @verses CHAPTER N ...   the verses N ... of the chapter, from the pinned Qur'an text package,
//                           with their references and the text's source and licence.
//   @picture NAME           the picture NAME.png of the pictures folder (the build takes them from
//   ...                     the program's real windows), centred, with the lines between as its
//   @end                    caption under it.
//   @pagebreak              the next content starts on a new page.
//
// Whole lines from "<!--" to "-->" are comments for whoever keeps the source (an example worked
// by hand, for instance), left out of the document.
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "book.hpp"

namespace tarnafal::documents {

struct ProgramFiles {
  std::filesystem::path assets;        // the program's data files: AQ, AG ..., AF, AH, AV, schema.sql
  std::filesystem::path quranPackage;  // the folder of the package quran-json
  std::filesystem::path pictures;      // the folder of the windows' pictures; empty: none given
};

// One example as the solver solved it: the shares of every heir slot once the case was merged, and
// the printed note lines of each deceased.
struct SolvedExample {
  QString document;
  QString label;
  int school = 0;  // 1 Shafi'i, 2 Hanafi
  double base = 0;
  std::vector<double> shares;
  QStringList notes;
};

// Reads the source and builds its book; the examples it solved are added to `solved`. Throws
// DocumentError naming the source file and line.
std::unique_ptr<Book> buildDocument(const std::filesystem::path& source, const ProgramFiles& files,
                                    const QString& programLine, const QString& versionLine,
                                    std::vector<SolvedExample>& solved);

}  // namespace tarnafal::documents
