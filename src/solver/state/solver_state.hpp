#pragma once
// The solver's working state: one object holds every variable the stages read and write, under the
// names the rules use. Whole numbers are 64-bit; variables that can hold a real (a fractional
// denominator, a base after a conversion, an amount) are doubles, exact for whole values up to 2^53.
// Every array is indexed from 0 and entry 0 is unused unless a rule says otherwise.
//
// Glossary. The names are the system's own: English where the rule has an English name, the
// transliterated Arabic term of fara'id where it has none.
//   ASL        أصل المسألة: the base of the problem, the common denominator of the fixed shares.
//   TASHEEH    تصحيح: the correction of the base, multiplied until every heir's share is whole.
//   AWL        عول: increase; the base is raised when the fixed shares add up to more than it.
//   RADD       رد: return; what the fixed shares leave with no residuary to take it goes back to
//              the fixed-share heirs (never to a spouse while another heir takes it).
//   FARD       فرض: a fixed share (a half, a quarter, an eighth, two thirds, a third, a sixth).
//   ASABA      عصبة: the residuaries, who take what the fixed shares leave.
//   JAD        جد: the grandfather, whose case with brothers and sisters has rules of its own.
//   DK         ذوو الأرحام: the distant kindred, who inherit when no fixed-share heir or residuary
//              takes the remainder; what they leave goes to the public treasury.
//   MUSHTARAKA المشركة and AKDARIYYA الأكدرية: two named cases of siblings and the grandfather.
//   WARITH     وارث: an heir; WARITH_* hold the heirs of the case in entry order.
//   DETH       the deceased (the system's own spelling): one for a single case, up to thirty in a
//              case of successive deaths, DETH_* per deceased.
//   TARIKA     تركة: the estate, whose amount is divided among the heirs.
//   METHAHIB   مذاهب: the school of law the case is solved by (Hanafi or Shafi'i).
//   TAWHEED    توحيد: the unification of successive deaths' divisions into one table.
// The files the run reads beside the program: AQ the relation list grouped as the classes are; AG,
// AGN and AGG each heir class's wordings in the notes (AG for several heirs of the class, AGN for
// one, AGG for its men and women together); AGL the labels that open a note of a fixed share
// ("للاب", "للزوجات" ...); ODREL each class's gender; AF, AH, AV the rule tables (rule_files.hpp);
// STORG and STOR the model cases and their expected shares (stored_cases.hpp).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/mailboxes.hpp"
#include "core/report_writer.hpp"
#include "solver/state/heir_classes.hpp"
#include "solver/state/stages.hpp"
#include "solver/state/work_slots.hpp"

namespace tarnafal::solver {

using Whole = std::int64_t;

inline constexpr int kMaxHeirSlots = 200;  // over all deceased of a case
inline constexpr int kMaxHeirsPerDeceased = 50;
inline constexpr int kMaxDeceased = 30;
inline constexpr int kWorkSlots = 17;  // FARD_DENOM and CLASS_WORK run 0..17 (work_slots.hpp)
inline constexpr int kFixedTexts = 30;
inline constexpr Whole kFirstDeceased = 1;  // the deceased whose case it is; later ones follow
inline constexpr int kAglLabels = 12;
inline constexpr double kStartBase = 24;  // the base of every problem at its set-up

// One group of distant kindred: pairs (male, female) of consecutive classes from `first` to `last`;
// with a side offset above 0 the group is divided by sides, its mother's side `sideOffset` higher.
struct KindredGroup {
  int first = 0;
  int last = 0;
  int sideOffset = 0;
};

// The rule tables read from the files beside the program when a run starts.
struct RuleTables {
  std::array<std::pair<int, int>, 4> EXCLUSION_PAIRS{};  // (excluded class, excluding class)
  std::vector<int> GRANDMOTHER_ORDER;
  std::vector<KindredGroup> KINDRED_GROUPS;
};

class SolvedShares;

// What differs between the runs that solve: the share-note wordings, the paging of the printed
// problems, the unit of the heir rows, and whether anything is stored or noted.
enum class RunKind {
  Single,      // a new single case: a new page every 30 result lines
  Successive,  // a new case of successive deaths: a pause, then a new page
  ModelCase,   // a model case: no page break, no unit on the heir rows
  SelfTest,    // the start-up self-test: no notes, no report rows, no line counting
};

// Its variables are declared first, by what they hold; its procedures follow, grouped by the file
// under src/solver that holds them.
class SolverState {
 public:
  SolverState();  // state/solver_state.cpp

  // ---- Heir slots 0..200 -------------------------------------------------------------------
  std::array<std::string, kMaxHeirSlots + 1> WARITH_NAMES{};
  std::array<std::string, kMaxHeirSlots + 1> WARITH_RELATIONS{};
  std::array<Whole, kMaxHeirSlots + 1> WARITH_CLASSES{};
  std::array<double, kMaxHeirSlots + 1> WARITH_SHARES{};  // parts of the base, or amounts after a conversion

  // ---- Deceased 0..DETH_COUNT (re-dimensioned, and so emptied, at the start of every run) ----
  std::vector<std::string> DETH_NAMES;
  std::vector<Whole> DETH_LAST_SLOT;
  std::vector<double> DETH_TASHEEH;
  std::vector<double> DETH_SHARE;

  // ---- Classes ------------------------------------------------------------------------------
  std::array<std::string, kClassCodes + 1> CLASS_NAMES{};
  std::array<std::string, kClassCodes + 1> CLASS_TEXT_AG{};
  std::array<std::string, kClassCodes + 1> CLASS_TEXT_AGN{};
  std::array<std::string, kClassCodes + 1> CLASS_TEXT_AGG{};
  std::array<Whole, kClassCodes + 1> CLASS_GENDER{};  // 1 masculine, 2 feminine, 0 placeholder
  std::array<Whole, kRuleClasses + 1> CLASS_COUNT{};
  // The heirs of each class as entered for the current problem, before the rules count some under
  // others (the grandfathers as one, the grandmothers who share, a blessed relative's sisters).
  std::array<Whole, kRuleClasses + 1> ENTERED_COUNT{};
  std::array<Whole, kRuleClasses + 1> CLASS_UNITS{};  // stored values round halves to even
  // Per fixed-share class 1..12: 2, 3, 4, 6, 8, 1.5 for two-thirds, 0 none; slots 13..15 as
  // `denom` names them.
  std::array<double, kWorkSlots + 1> FARD_DENOM{};
  std::array<double, kWorkSlots + 1> CLASS_WORK{};  // the slots `work` names

  // ---- Notes of the current problem (entries 1..NOTES_COUNT; the list grows as needed) --------
  // Added by ADD_NOTE, in the rules and in notes/; printed by output/printed_solution.cpp.
  std::vector<std::string> NOTES_TEXT{std::string()};
  std::vector<Whole> NOTES_CLASS{0};

  // ---- Texts --------------------------------------------------------------------------------
  std::array<std::string, kAglLabels + 1> TEXT_AGL{};
  std::array<std::string, kFixedTexts + 1> FIXED_TEXT{};

  // ---- Case and run -------------------------------------------------------------------------
  Whole METHAHIB_NO = 0;           // a School: 1 Shafi'i, 2 Hanafi
  std::optional<Whole> SHOW_MODE;  // empty in the self-test; 2 for a new case
  std::string CASE_KIND;           // mailbox::kKindSingle or kKindSuccessive (Text_TYPS)
  std::string CASE_SERIAL;
  Whole DETH_COUNT = 0;
  Whole DETH_INDEX = 0;
  Whole WARITH_COUNT = 0;
  Whole SKIPPED_DETH_COUNT = 0;
  std::string NESTED_COUNT_TEXT;
  Whole MENU_CHOICE = 0;  // the results window's last choice (a ResultsChoice; 0 before one): menuChoice()
  std::string CHOICE_TEXT;
  std::string UNIT_TEXT;
  double TARIKA_TOTAL = 0;
  Whole STORED_CASE_NO = 0;

  // ---- Current problem (reset at each deceased's set-up) -------------------------------------
  double TASHEEH = 0;
  double REMAINDER = 0;
  Whole ASL = 0;
  double RADD_SUM = 0;
  double AWL_BASE = 0;
  double RADD_BASE = 0;
  Whole AWL_SCALE = 0;
  Whole SPECIAL_CASE_NO = 0;  // a SpecialCase
  Whole CASE_NOTE_NO = 0;     // a CaseNote
  Whole JAD_CASE_NO = 0;      // a JadCase
  Whole SISTER_REST_NO = 0;   // a SisterRest
  Whole ASABA_CLASS = 0;
  Whole ASABA_FEMALE_CLASS = 0;
  Whole ASABA_MIXED = 0;
  Whole ASABA_HEADS = 0;
  Whole MALE_CLASS = 0;
  Whole FEMALE_CLASS = 0;
  Whole DK_FIRST = 0;
  Whole DK_LAST = 0;
  Whole DK_SIDE_OFFSET = 0;
  Whole DK_FIRST2 = 0;
  Whole DK_LAST2 = 0;
  double DK_HEADS = 0;
  Whole DK_TEMP = 0;
  Whole NOTES_COUNT = 0;

  // ---- Share arithmetic operands and results (rules/share_arithmetic.cpp) -------------------
  double GCD_A = 0;
  double GCD_B = 0;
  double GCD_RESULT = 0;
  double GCD_QUOT_A = 0;
  double GCD_QUOT_B = 0;
  double GCD_DIVIDEND = 0;
  double GCD_SWAP = 0;
  double GCD_REST = 0;
  double GCD_MULTIPLE = 0;

  // ---- Intake (the runs of a new case: solver/entries/solve_runs.cpp) -------------------------
  Whole HEIR_INDEX = 0;
  Whole HEIR_READ_COUNT = 0;
  Whole INSERT_COUNT = 0;
  Whole INSERT_LAST = 0;
  std::string INPUT_TEXT;
  Whole INPUT_BAD = 0;

  // ---- Output (output/) ---------------------------------------------------------------------------
  Whole LINE_NO = 0;
  Whole PAGE_NO = 0;
  double SHARES_SUM = 0;
  double DETH_PREV_SHARE = 0;
  Whole NOTE_INDEX = 0;
  Whole NOTE_PRINT_NO = 0;
  std::string NOTE_LABEL;
  Whole REDUCE_FIRST = 0;

  // ---- Loop indices shared by the stages ------------------------------------------------------
  Whole CLASS_INDEX = 0;
  Whole WORK_INDEX = 0;
  Whole LIST_INDEX = 0;
  Whole SHIFT_INDEX = 0;
  Whole TABLE_ROW = 0;

  // ---- Flags of the solve -----------------------------------------------------------------------
  bool SELF_TEST_PENDING = false;  // the start-up self-test's reduced solving
  Whole SISTER_FARD_FLAG = 0;      // sisters without brothers took a fixed share in this problem
  Whole TREASURY_TAKES = 0;        // the treasury took the remainder of this problem
  Whole DK_MEN_AND_WOMEN = 0;      // men and women of one pair of distant kindred shared a part
  // Grandmother classes that the counting of the current problem counted; they alone receive the
  // grandmothers' share.
  std::array<Whole, kRuleClasses + 1> GRANDMOTHER_COUNTED{};

  RuleTables RULES;

  // ---- Output ---------------------------------------------------------------------------------
  RunKind RUN_KIND = RunKind::Single;
  Console* CONSOLE = nullptr;       // where the solution is printed (none: printed nowhere)
  ReportWriter* REPORTS = nullptr;  // where its lines are stored (none: stored nowhere)
  std::string PENDING_TITLE;        // the PRINT_TITLE row begun by RESET_OUTPUT, stored with the serial

  // ==== The procedures, grouped by the file that holds them ======================================
  // state/ holds the state itself; the rules (rules/) write the classes' units and the problem's
  // base; the notes (notes/) and the output (output/) read what the rules left; the driver
  // (driver/) runs them in that order. Each group names its file.

  // ---- The state's own (state/solver_state.cpp) -------------------------------------------------
  // Re-dimensions the four deceased arrays to 0..count and empties them.
  void redimDeceased(Whole count);
  // The class names and the fixed texts of the printed solution, set at every start of a run.
  void setClassNamesAndFixedTexts();
  // Appends a note of the current problem (the rules and the notes both add them); the self-test
  // keeps none.
  void ADD_NOTE(const std::string& text, Whole classCode = 0);

  // ---- The driver (driver/solve_driver.cpp) ------------------------------------------------------
  // Solves every deceased of the case in turn: rules, notes (unless left out), printing, clearing.
  void SOLVE_EACH_DECEASED(bool withNotes = true);
  // Runs the rule stages of problem DETH_INDEX from its set-up to its base.
  void RUN_RULES();
  Stage runStage(Stage stage);

  // ---- Share arithmetic (rules/share_arithmetic.cpp; reads and writes the variables above) -------
  void GCD();
  void PAIR_FACTORS();
  void LCM_EXTEND();
  void ASSIGN_UNITS();
  void ALIGN_FIXED();
  void RADD_SCALE();
  void REDUCE_SHARES();

  // ---- Rule stages of one problem (each returns the stage at which the solve goes on) ------------
  // Set-up, exclusion and fixed shares (rules/problem_setup.cpp).
  Stage PROBLEM_SETUP();
  Stage DESCENDANTS();
  Stage PARENTS_SPOUSES();
  void GRANDMOTHERS();
  void FEMALE_FARD();
  void ASABA_SHARE();
  // The treasury pseudo-heir's slot: class 112, no relation, named "الخزينة العامة".
  bool isTreasurySlot(Whole slot) const;
  // Whether an heir entered for the current problem excludes the heirs of class `c` outright. The
  // notes tell such an heir excluded; any other heir left with nothing is a residuary for whom the
  // fixed shares left nothing.
  bool excludedByAnHeirPresent(int c) const;
  // The grandfather with brothers and sisters (rules/grandfather.cpp).
  Stage GRANDFATHER();
  Stage SISTERS_TAKE_REST();
  // The sisters of `sisterClass` take all that is left; SISTER_REST_NO := restNo.
  Stage SISTERS_TAKE(int sisterClass, SisterRest restNo);
  Stage SETTLE_GRANDFATHER();
  // Brothers and sisters, the named cases and the residuaries (rules/siblings.cpp).
  Stage SIBLINGS();
  Stage RESIDUARIES();
  bool AKDARIYYA_TEST() const;
  bool MUSHTARAKA_TEST() const;
  Stage MUSHTARAKA();
  Stage AKDARIYYA();
  // Increase, return, distant kindred and the treasury (rules/increase_return.cpp).
  Stage INCREASE_RETURN();
  void DISTANT_KINDRED();
  void DK_GROUP_SHARE();
  void DK_BY_SIDES();
  void DK_SIDE_COUNTS();
  void DK_SIDE_HEADS();
  // Opens INSERT_COUNT slots after the heirs of deceased DETH_INDEX; refuses when the slots are full.
  void MAKE_ROOM();
  Whole treasurySlotOfCurrentDeceased() const;
  // a × b, refused when the product can no longer be held exactly.
  static double checkedProduct(double a, double b);
  // The base of the problem (rules/base_of_problem.cpp).
  Stage GRANDMOTHERS_AND_BASE();
  // Turns the increase and return fractions into the printed increased and reduced bases.
  void BASE_CONVERSION();

  // ---- Notes (notes/compose_notes.cpp) -----------------------------------------------------------
  void COMPOSE_NOTES();
  // The notes COMPOSE_NOTES adds, one kind each.
  void noteSpouseShares();
  // Returns true when الغراوين closed the notes with its own.
  bool noteFixedShares();
  void noteGrandfatherWithSiblings();
  // Names each present class left with nothing whom an heir present excludes; returns true when
  // any present class was left with nothing.
  bool noteExcludedHeirs();
  void noteAkdariyya();
  void noteClosing();
  void noteResidueToResiduaries();
  void noteReturn();
  void noteWholeToResiduaries();
  void noteKindredRest();
  void noteKindredBySides();
  void noteMushtaraka();
  void noteResiduariesFall();
  void noteCountedSiblingsFall();
  // Whether the heirs of class c are residuaries who fell: present, left with nothing, and no heir
  // present excludes them.
  bool fellAsResiduaries(int c) const;
  // Whether, in the Shafi'i school, the full sisters took all that the grandfather and the fixed
  // shares left: the paternal brothers and sisters counted against him and left nothing were left
  // it by the full sisters, not excluded and not by fixed shares that used the estate up.
  bool fullSistersTookWhatTheGrandfatherLeft() const;

  // ---- The shares of one problem (output/heir_shares.cpp) ----------------------------------------
  // Each heir slot's share, persons listed twice joined, the problem reduced; DETH_TASHEEH(k).
  void FORM_SHARES();
  // Clears the counts and units of the problem's classes before the next deceased.
  void END_PROBLEM();

  // ---- The printed solution (output/printed_solution.cpp) ----------------------------------------
  // Prints and stores problem DETH_INDEX: shares, header, heir rows, total, notes and base line.
  // Returns false for a later deceased who received nothing (only his header is printed).
  bool PRINT_PROBLEM();
  void RESET_OUTPUT();
  void NEXT_LINE();
  void PRINT_NOTES();
  void BASE_LINE();
  // Output goes to the console and the report tables only when they are there; the items and rows
  // are not even built otherwise (the self-test solves many cases and shows none of them).
  template <typename... Items>
  void printLine(Items&&... items) {
    if (CONSOLE) CONSOLE->print({Console::Item(std::forward<Items>(items))...});
  }
  void printItems(const std::vector<Console::Item>& items);
  void clearConsole();
  bool storing() const { return REPORTS != nullptr && RUN_KIND != RunKind::SelfTest; }
  ResultsChoice menuChoice() const { return static_cast<ResultsChoice>(MENU_CHOICE); }
  // `fields` is called for the row's fields only when rows are stored.
  template <typename Fields>
  void addRow(std::string_view table, Fields&& fields) {
    if (storing()) REPORTS->addRow(table, fields());
  }
  void printNoteLine(const std::string& label, const std::string& text);
  // The line of deceased DETH_INDEX with its two rows.
  void printDeceasedLine(std::string_view printed, int gap, std::string_view marker);

  // ---- After the last deceased (output/unified_table.cpp) ----------------------------------------
  // Whether the problems are merged and listed (successive deaths, or a display mode that asks it).
  bool MERGE_NEEDED() const;
  void MERGE_SUCCESSIVE_DEATHS();
  // The unified table (or, for the percentage and estate actions, their table); every row of
  // TAWHEED_CHILED gets `amountText` as the estate amount.
  void PRINT_UNIFIED_TABLE(const std::string& amountText);
  void CLOSING_BLOCK();
  // Every share of `solved` (the whole parts the last solve gave) as an amount of TARIKA_TOTAL,
  // truncated to three decimals, into WARITH_SHARES; TASHEEH := TARIKA_TOTAL.
  void CONVERT_SHARES(const SolvedShares& solved);
};

// The fixed texts 1..30 of the printed solution (entry 0 and the entries nothing prints are empty).
const std::array<std::string, kFixedTexts + 1>& fixedTexts();

// The places of the fixed texts in FIXED_TEXT.
namespace fixed_text {
inline constexpr int kPercentHeading = 4;  // the heading of the table in percentages
inline constexpr int kEstateHeading = 5;   // the heading of the division of a given estate
inline constexpr int kProgramTitle = 17;
inline constexpr int kByTheSharia = 18;
inline constexpr int kShafiiSchool = 19;  // the school's line is kShafiiSchool - 1 + METHAHIB_NO
inline constexpr int kHanafiSchool = 20;
// The closing block prints 21..30 in order; the rule also closes the heading of every solution.
inline constexpr int kRule = 21;
inline constexpr int kBasmala = 22;
inline constexpr int kBlankAfterBasmala = 23;
inline constexpr int kVerse = 24;
inline constexpr int kBlankAfterVerse = 25;
inline constexpr int kVerseClose = 26;
inline constexpr int kClosingRule = 27;
inline constexpr int kBlankBeforeProgram = 28;
inline constexpr int kProgramLine = 29;
inline constexpr int kBlankAfterProgram = 30;
}  // namespace fixed_text

}  // namespace tarnafal::solver
