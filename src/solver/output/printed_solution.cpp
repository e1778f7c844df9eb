// The printed solution of a problem: on the console of the solving window and, line for line, as
// rows of the report tables.
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "solver/output/report_texts.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

namespace {
using Item = Console::Item;
using Zone = Console::Zone;
using Tab = Console::Tab;
using Spc = Console::Spc;

// Copies a view into a std::string, the form in which these texts are passed to printLine and
// joined with other strings for the report fields.
std::string str(std::string_view s) { return std::string(s); }

// Whole values are stored as whole numbers, others as reals.
FieldValue numberValue(double value) {
  // Checked before the conversion: an amount beyond the whole numbers stays a real.
  if (const std::optional<std::int64_t> whole = truncatedWhole(value); whole && static_cast<double>(*whole) == value) {
    // Only when truncatedWhole gives a whole that converts back to exactly the same double is the
    // integer stored: 4.0 is stored as 4, while 2.5 falls through to the real below.
    return *whole;
  }
  return value;
}
}  // namespace

// With no CONSOLE attached, printing is skipped; the report rows are written separately by addRow.
void SolverState::printItems(const std::vector<Item>& items) {
  if (CONSOLE) CONSOLE->print(items);
}

void SolverState::clearConsole() {
  if (CONSOLE) CONSOLE->clear();
}

// Starts a case's output: when storing, it empties every report table, clears the console, and
// prints the heading lines, each also stored as a print_text row.
void SolverState::RESET_OUTPUT() {
  if (storing()) REPORTS->emptyAll();
  clearConsole();
  printLine();
  const std::string& basmala = FIXED_TEXT[fixed_text::kBasmala];
  printLine(Spc{60}, basmala);
  addRow(texts::kPrintText, [&] { return ReportFields{{"print_text", blanks(60) + basmala}}; });
  for (int t : {fixed_text::kProgramTitle, fixed_text::kByTheSharia}) {
    printLine(Spc{2}, FIXED_TEXT[t]);
    addRow(texts::kPrintText, [&] { return ReportFields{{"print_text", blanks(2) + FIXED_TEXT[t]}}; });
  }
  // The school text is found by its offset from the Shafi'i entry: a METHAHIB_NO of 1 picks
  // kShafiiSchool and 2 picks the entry after it, so the school texts must stay consecutive in
  // FIXED_TEXT, in METHAHIB_NO order.
  const std::string& school = FIXED_TEXT[static_cast<std::size_t>(fixed_text::kShafiiSchool - 1 + METHAHIB_NO)];
  printLine(Spc{2}, school);
  addRow(texts::kPrintText, [&] { return ReportFields{{"print_text", blanks(2) + school}}; });
  PENDING_TITLE = school;  // a title row begun earlier and never stored is discarded here
  const std::string& rule = FIXED_TEXT[fixed_text::kRule];
  printLine(Spc{2}, rule);
  addRow(texts::kPrintText, [&] { return ReportFields{{"print_text", rule}}; });
}

// Counts printed lines and breaks the page every 30. With PAGE_NO 1 the break comes when LINE_NO
// reaches 30, and PAGE_NO 2 then waits for 60, so LINE_NO and PAGE_NO must be reset together, as
// PRINT_PROBLEM does.
void SolverState::NEXT_LINE() {
  LINE_NO += 1;
  if (LINE_NO != 30 * PAGE_NO) return;
  PAGE_NO += 1;
  // A model case prints its problems without page breaks.
  if (RUN_KIND == RunKind::ModelCase) return;
  // The successive-deaths run waits for the user in the console's page hook.
  if (CONSOLE) CONSOLE->pageBreak();
  // These three lines are printed without calling NEXT_LINE, so they do not count toward the next
  // page's 30.
  printLine();
  printLine(Spc{5}, str(texts::kContinued));
  printLine();
}

// Prints the deceased's line, numbered by DETH_INDEX, and stores it twice: as a print_text row
// that carries `marker` in place of the printed wording, and as the second report's parent row,
// keyed by serial_deth, which the kPrintText2Child rows below refer to.
void SolverState::printDeceasedLine(std::string_view printed, int gap, std::string_view marker) {
  const Whole k = DETH_INDEX;
  printLine(Spc{3}, static_cast<long long>(k), ":-", str(printed), Spc{gap}, DETH_NAMES[k]);
  addRow(texts::kPrintText, [&] {
    return ReportFields{
        {"ser", numberText(static_cast<double>(k))}, {"deth_name", str(marker)}, {"unit", DETH_NAMES[k]}};
  });
  addRow(texts::kPrintText2, [&] { return ReportFields{{"serial_deth", k}, {"name_deth", DETH_NAMES[k]}}; });
}

// Returns false only for a later deceased who received nothing in the earlier problems.
// FORM_SHARES runs first because every share line and the base read WARITH_SHARES and TASHEEH. A
// self-test run stops after the total, with no notes and no paging.
bool SolverState::PRINT_PROBLEM() {
  const Whole k = DETH_INDEX;
  const bool selfTest = RUN_KIND == RunKind::SelfTest;
  FORM_SHARES();
  SHARES_SUM = 0;
  LINE_NO = 0;
  PAGE_NO = 1;

  // The first deceased opens the whole output with its heading and serial. A later one only clears
  // the console, so the report rows stored so far are kept.
  if (k == kFirstDeceased) {
    RESET_OUTPUT();
    printLine(Spc{10}, str(texts::kSerialPrefix), CASE_SERIAL);
    addRow(texts::kPrintText, [&] { return ReportFields{{"ser", str(texts::kSerialPrefix) + CASE_SERIAL}}; });
    // PENDING_TITLE holds the school text that RESET_OUTPUT set just above.
    addRow(texts::kPrintTitle, [&] { return ReportFields{{"Title", PENDING_TITLE}, {"serial_project", CASE_SERIAL}}; });
    printLine();
    printDeceasedLine(texts::kFirstDeceasedPrinted, 2, texts::kFirstDeceased);
  } else {
    clearConsole();
    printLine();
    printLine();
    printLine();
    printDeceasedLine(texts::kLaterDeceasedPrinted, 3, texts::kLaterDeceased);
    // What the later deceased received in the earlier problems, found by his exact name, the same
    // rule the merge uses: a deceased the merge would drop is not printed either.
    DETH_PREV_SHARE = 0;
    // Sums over every slot of all earlier problems, from 1 to the last slot of problem k-1. For
    // example, shares of 3 and 2 under his exact name give 5.
    for (Whole i = 1; i <= DETH_LAST_SLOT.at(k - 1); ++i) {
      if (WARITH_NAMES[i] == DETH_NAMES[k]) DETH_PREV_SHARE += WARITH_SHARES[i];
    }
    // With no earlier share, the problem is dropped before its base and share lines are printed,
    // and the caller gets false.
    if (DETH_PREV_SHARE <= 0) {
      SKIPPED_DETH_COUNT += 1;
      return false;
    }
  }

  printLine(Zone{}, Zone{}, Zone{}, str(texts::kBaseLabel), Tab{65}, TASHEEH);
  addRow(texts::kPrintText, [&] {
    return ReportFields{{"kinds", str(texts::kBaseLabel)}, {"share", numberText(TASHEEH)}};
  });
  printLine(Zone{}, Zone{}, Zone{}, str(texts::kDash11), Tab{65}, str(texts::kDash5));
  addRow(texts::kPrintText, [&] {
    return ReportFields{{"kinds", str(texts::kDash11)}, {"share", str(texts::kDash11)}};
  });
  SHARES_SUM = 0;
  for (Whole i = DETH_LAST_SLOT.at(k - 1) + 1; i <= DETH_LAST_SLOT.at(k); ++i) {
    // A slot whose name FORM_SHARES cleared, because it was joined into an earlier slot, prints no
    // line. Its share, zeroed by the join, is still added, and the slot still advances NEXT_LINE.
    if (!WARITH_NAMES[i].empty()) {
      // A model case prints its share lines without unit text.
      if (RUN_KIND == RunKind::ModelCase) UNIT_TEXT.clear();
      printLine(Spc{5}, static_cast<long long>(i), ":-  ", WARITH_NAMES[i], Zone{}, Tab{44}, WARITH_RELATIONS[i],
                Tab{65}, WARITH_SHARES[i], Zone{}, Tab{80}, UNIT_TEXT);
      addRow(texts::kPrintText, [&] {
        return ReportFields{{"case_ser", blanks(5) + numberText(static_cast<double>(i))},
                            {"print_text", WARITH_NAMES[i]},
                            {"kinds", WARITH_RELATIONS[i]},
                            {"share", numberText(WARITH_SHARES[i])},
                            {"unit", UNIT_TEXT}};
      });
      // Here numberValue stores whole shares as integers, while the print_text row above keeps the
      // share as text.
      addRow(texts::kPrintText2Child, [&] {
        return ReportFields{{"serial_deth", k},
                            {"serial_deth_chiled", i},
                            {"name_deth_chiled", WARITH_NAMES[i]},
                            {"Relation", WARITH_RELATIONS[i]},
                            {"share", numberValue(WARITH_SHARES[i])}};
      });
    }
    SHARES_SUM += WARITH_SHARES[i];
    if (!selfTest) NEXT_LINE();
  }
  printLine(Zone{}, Zone{}, Zone{}, str(texts::kDash11), Tab{65}, str(texts::kDash5));
  addRow(texts::kPrintText, [&] {
    return ReportFields{{"kinds", str(texts::kDash11)}, {"share", str(texts::kDash11)}};
  });
  printLine(Zone{}, Zone{}, Zone{}, str(texts::kTotalLabel), Tab{65}, SHARES_SUM);
  addRow(texts::kPrintText, [&] {
    return ReportFields{{"kinds", str(texts::kTotalLabel)}, {"share", numberText(SHARES_SUM)}};
  });
  if (selfTest) return true;

  printLine();
  NEXT_LINE();
  printLine(Zone{}, str(texts::kNotesHeading));
  addRow(texts::kPrintText, [&] { return ReportFields{{"print_text", str(texts::kNotesHeading)}}; });
  NEXT_LINE();
  printLine(Zone{}, str(texts::kNotesUnderline));
  addRow(texts::kPrintText, [&] { return ReportFields{{"print_text", str(texts::kNotesUnderline)}}; });
  NEXT_LINE();
  PRINT_NOTES();
  BASE_LINE();
  return true;
}

// Each call takes the next NOTE_PRINT_NO, so PRINT_NOTES resets it before the first note and
// BASE_LINE continues the same count. An empty label prints the text alone.
void SolverState::printNoteLine(const std::string& label, const std::string& text) {
  NOTE_PRINT_NO += 1;
  const std::string line = label.empty() ? text : label + " " + text;
  printLine(Zone{}, static_cast<long long>(NOTE_PRINT_NO), "- ", line);
  addRow(texts::kPrintText, [&] {
    return ReportFields{{"case_ser", numberText(static_cast<double>(NOTE_PRINT_NO))}, {"print_text", line}};
  });
  addRow(texts::kNotesChild, [&] {
    return ReportFields{{"serial_deth", DETH_INDEX}, {"serial_not_chiled", NOTE_PRINT_NO}, {"name_not_chiled", line}};
  });
  NEXT_LINE();
}

// The first pass prints the general notes and the notes of classes that received units. The second
// prints the notes of classes left without units, so share notes always come before exclusion
// notes.
void SolverState::PRINT_NOTES() {
  NOTE_PRINT_NO = 0;
  // First pass: general notes and share notes.
  for (NOTE_INDEX = 1; NOTE_INDEX <= NOTES_COUNT; ++NOTE_INDEX) {
    const Whole c = NOTES_CLASS[NOTE_INDEX];
    if (c == 0) {
      printNoteLine("", NOTES_TEXT[NOTE_INDEX]);
      continue;
    }
    // Notes of classes past the grandmothers, and notes of classes without units, are not printed
    // in this pass.
    if (c > kGrandmothersLast || CLASS_UNITS[c] == 0) continue;
    NOTE_LABEL = "لل" + CLASS_NAMES[c];
    // A single heir of these four classes takes a fixed singular label in place of "لل" followed
    // by the class name.
    if (CLASS_COUNT[c] == 1) {
      if (c == kGrandmothers) NOTE_LABEL = "للجدة";
      if (c == kSonsDaughters) NOTE_LABEL = "لبنت الابن";
      if (c == kSonsSonsDaughters) NOTE_LABEL = "لبنت ابن الابن";
      if (c == kUterineSiblings) NOTE_LABEL = "لولد الام";
    }
    // Several heirs of a fixed-share class take the class's TEXT_AGL wording, which replaces any
    // label set above.
    if (CLASS_COUNT[c] > 1 && c <= kFixedShareClasses) NOTE_LABEL = TEXT_AGL[c];
    printNoteLine(NOTE_LABEL, NOTES_TEXT[NOTE_INDEX]);
  }
  // The children of the mother share equally, men and women alike.
  if (CLASS_COUNT[kUterineSiblings] > 1 && CLASS_UNITS[kUterineSiblings] != 0) {
    // A single uterine heir whose relation is other than kUterineBrother is enough to print the
    // remark, and it is printed only once.
    for (Whole i = DETH_LAST_SLOT.at(DETH_INDEX - 1) + 1; i <= DETH_LAST_SLOT.at(DETH_INDEX); ++i) {
      if (WARITH_CLASSES[i] == kUterineSiblings && WARITH_RELATIONS[i] != texts::kUterineBrother) {
        printNoteLine("", str(texts::kUterineRemark));
        break;
      }
    }
  }
  // BASE_CONVERSION runs between the two passes, so whatever it does falls after the share notes
  // and before the excluded heirs.
  BASE_CONVERSION();
  // Second pass: the excluded heirs, each after the wording of its class.
  for (NOTE_INDEX = 1; NOTE_INDEX <= NOTES_COUNT; ++NOTE_INDEX) {
    const Whole c = NOTES_CLASS[NOTE_INDEX];
    // The label is the class wording, singular for one heir and plural for several, by
    // CLASS_COUNT.
    if (c == 0 || CLASS_UNITS[c] != 0) continue;
    NOTE_LABEL = CLASS_COUNT[c] == 1 ? CLASS_TEXT_AGN[c] : CLASS_TEXT_AG[c];
    printNoteLine(NOTE_LABEL, NOTES_TEXT[NOTE_INDEX]);
  }
}

// Closes the notes with the base line, numbered after the last note. It gives the base ASL, then
// the increased base in an increase case or the return base when no spouse is left out of the
// return, then the corrected base TASHEEH.
void SolverState::BASE_LINE() {
  NOTE_PRINT_NO += 1;
  if (SPECIAL_CASE_NO == SpecialCase::Akdariyya) AWL_BASE = 9;  // الاكدرية: 6 increased to 9
  // `items` feed the console and `text` feeds the report rows. Each step appends to both in the
  // same order.
  std::vector<Item> items{Zone{}, static_cast<long long>(NOTE_PRINT_NO), "- ", str(texts::kBaseOpen),
                          static_cast<long long>(ASL)};
  std::string text = str(texts::kBaseOpen) + numberText(static_cast<double>(ASL));
  if (CASE_NOTE_NO == CaseNote::Increase) {
    items.insert(items.end(), {str(texts::kBaseIncrease), AWL_BASE});
    text += str(texts::kBaseIncrease) + numberText(AWL_BASE);
  } else if (CASE_NOTE_NO == CaseNote::Return && CLASS_WORK[work::kSpouseOutOfReturn] == 0) {
    items.insert(items.end(), {str(texts::kBaseReturn), RADD_BASE});
    text += str(texts::kBaseReturn) + numberText(RADD_BASE);
  }
  items.insert(items.end(), {str(texts::kBaseCorrected), TASHEEH, str(texts::kBaseClose)});
  text += str(texts::kBaseCorrected) + numberText(TASHEEH) + str(texts::kBaseClose);
  printItems(items);
  addRow(texts::kPrintText, [&] {
    return ReportFields{{"case_ser", numberText(static_cast<double>(NOTE_PRINT_NO))}, {"print_text", text}};
  });
  addRow(texts::kNotesChild, [&] {
    return ReportFields{{"serial_deth", DETH_INDEX}, {"serial_not_chiled", NOTE_PRINT_NO}, {"name_not_chiled", text}};
  });
  // The base line counts toward paging like any note line.
  NEXT_LINE();
}

}  // namespace tarnafal::solver
