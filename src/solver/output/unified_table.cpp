// After the last deceased: the problems of successive deaths joined on one base, the unified table
// (also the table of the percentage and estate actions) and the closing block.
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "solver/output/report_texts.hpp"
#include "solver/state/solved_shares.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

namespace {
using Zone = Console::Zone;
using Tab = Console::Tab;
using Spc = Console::Spc;
std::string str(std::string_view s) { return std::string(s); }
std::string repeated(std::string_view piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}
}  // namespace

bool SolverState::MERGE_NEEDED() const {
  if (DETH_COUNT > 1 || SKIPPED_DETH_COUNT != DETH_COUNT - 1) return true;
  return !(SHOW_MODE && (*SHOW_MODE == 1 || *SHOW_MODE == 2));
}

void SolverState::MERGE_SUCCESSIVE_DEATHS() {
  // Each later deceased's share in the earlier problems passes to his own heirs: both sides are
  // brought to one base with the least multipliers.
  for (Whole e = 2; e <= DETH_COUNT; ++e) {
    const Whole firstOwn = DETH_LAST_SLOT.at(e - 1) + 1;
    const Whole lastOwn = DETH_LAST_SLOT.at(e);
    DETH_SHARE.at(e) = 0;
    for (Whole j = 1; j <= DETH_LAST_SLOT.at(e - 1); ++j) {
      if (WARITH_NAMES[j] == DETH_NAMES.at(e)) {
        DETH_SHARE.at(e) += WARITH_SHARES[j];
        WARITH_SHARES[j] = 0;
      }
    }
    if (DETH_SHARE.at(e) <= 0) {
      GCD_QUOT_A = 0;
      for (Whole j = firstOwn; j <= lastOwn; ++j) WARITH_SHARES[j] = 0;
      continue;
    }
    GCD_A = DETH_SHARE.at(e);
    GCD_B = DETH_TASHEEH.at(e);
    PAIR_FACTORS();
    TASHEEH = checkedProduct(TASHEEH, GCD_QUOT_B);
    for (Whole j = 1; j <= DETH_LAST_SLOT.at(e - 1); ++j)
      WARITH_SHARES[j] = checkedProduct(WARITH_SHARES[j], GCD_QUOT_B);
    for (Whole j = firstOwn; j <= lastOwn; ++j) WARITH_SHARES[j] = checkedProduct(WARITH_SHARES[j], GCD_QUOT_A);
  }
  // A person who inherits in several problems: his total stands in his first slot.
  for (Whole i = 1; i < WARITH_COUNT; ++i) {
    for (Whole j = i + 1; j <= WARITH_COUNT; ++j) {
      if (WARITH_NAMES[j] == WARITH_NAMES[i]) {
        WARITH_SHARES[i] += WARITH_SHARES[j];
        WARITH_SHARES[j] = 0;
      }
    }
  }
  REDUCE_FIRST = 1;
  DETH_INDEX = DETH_COUNT;
  REDUCE_SHARES();
}

void SolverState::PRINT_UNIFIED_TABLE(const std::string& amountText) {
  clearConsole();
  printLine();
  if (menuChoice() == ResultsChoice::Percent || menuChoice() == ResultsChoice::Estate) {
    // The table in percentages or of a given estate.
    const std::string& heading =
        FIXED_TEXT[menuChoice() == ResultsChoice::Percent ? fixed_text::kPercentHeading : fixed_text::kEstateHeading];
    printLine(Zone{}, Zone{}, heading);
    addRow(texts::kPrintText, [&] { return ReportFields{{"print_text", heading}}; });
  } else {
    printLine(Zone{}, Zone{}, str(texts::kUnifiedHeading));
    addRow(texts::kPrintText, [&] { return ReportFields{{"ser", str(texts::kUnifiedHeading)}}; });
  }
  const std::string rule = repeated("ـ", 16);
  printLine(Zone{}, Zone{}, rule);
  addRow(texts::kPrintText, [&] { return ReportFields{{"ser", rule}}; });
  printLine("      توفى المدعو ", Zone{}, DETH_NAMES.at(kFirstDeceased));
  addRow(texts::kPrintText, [&] {
    return ReportFields{{"deth_name", str(texts::kFirstDeceased)}, {"unit", DETH_NAMES.at(kFirstDeceased)}};
  });
  LINE_NO = 0;
  PAGE_NO = 1;
  addRow(texts::kTawheed, [&] { return ReportFields{{"name_deth", DETH_NAMES.at(kFirstDeceased)}}; });
  const std::string dash22(22, '-');
  printLine(Zone{}, "( عــن)", Tab{45}, TASHEEH);
  addRow(texts::kPrintText, [&] {
    return ReportFields{{"case_ser", str(texts::kBaseLabel)}, {"kinds", numberText(TASHEEH)}};
  });
  printLine(Zone{}, str(texts::kDash11), Tab{45}, str(texts::kDash5));
  addRow(texts::kPrintText, [&] { return ReportFields{{"case_ser", dash22}, {"kinds", dash22}}; });
  SHARES_SUM = 0;
  for (Whole j = 1; j <= WARITH_COUNT; ++j) {
    if (WARITH_SHARES[j] == 0) continue;
    SHARES_SUM += WARITH_SHARES[j];
    LINE_NO += 1;
    printLine(Spc{9}, static_cast<long long>(LINE_NO), ":-  ", WARITH_NAMES[j], Zone{}, Tab{45}, WARITH_SHARES[j],
              Tab{70}, UNIT_TEXT);
    addRow(texts::kPrintText, [&] {
      return ReportFields{{"case_ser", blanks(9) + numberText(static_cast<double>(LINE_NO))},
                          {"print_text", WARITH_NAMES[j]},
                          {"kinds", numberText(WARITH_SHARES[j])},
                          {"share", UNIT_TEXT}};
    });
    addRow(texts::kTawheedChild, [&] {
      return ReportFields{
          {"serial_deth_chiled", LINE_NO}, {"name_deth_chiled", WARITH_NAMES[j]}, {"share", WARITH_SHARES[j]}};
    });
    // A model case's table goes on under "تتمــة" every 30 lines, without a pause.
    if (RUN_KIND == RunKind::ModelCase && LINE_NO == 30 * PAGE_NO) {
      PAGE_NO += 1;
      clearConsole();
      printLine();
      printLine(Spc{5}, str(texts::kContinued));
      printLine();
    }
  }
  printLine(Zone{}, str(texts::kDash11), Tab{45}, str(texts::kDash5));
  addRow(texts::kPrintText, [&] { return ReportFields{{"case_ser", dash22}, {"kinds", dash22}}; });
  printLine(Zone{}, "المجمـــوع", Tab{45}, SHARES_SUM);
  addRow(texts::kPrintText, [&] {
    return ReportFields{{"case_ser", str(texts::kUnifiedTotalLabel)}, {"kinds", numberText(SHARES_SUM)}};
  });
  if (storing()) REPORTS->setAll(texts::kTawheedChild, "max_tareka_ammount", amountText);
}

void SolverState::CLOSING_BLOCK() {
  for (int t = fixed_text::kRule; t <= fixed_text::kBlankAfterProgram; ++t) printLine(Spc{5}, FIXED_TEXT[t]);
}

void SolverState::CONVERT_SHARES(const SolvedShares& solved) {
  // From the solved parts every time: WARITH_SHARES may already hold the amounts of an earlier
  // conversion, cut to three decimals. What follows (the table, its report rows) reads the
  // converted amounts from WARITH_SHARES and the total from TASHEEH.
  for (Whole i = 1; i <= WARITH_COUNT; ++i) {
    WARITH_SHARES[i] = truncatedShare(solved.share(i), TARIKA_TOTAL, solved.base());
  }
  TASHEEH = TARIKA_TOTAL;
}

}  // namespace tarnafal::solver
