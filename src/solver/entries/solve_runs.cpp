/*
 * Runs a new case from its entry to the end of its results loop. run sets up the shared
 * SolverState and the console's page hook, then steps through StartCase, Problems and Results
 * until the user closes or the program ends; a refused entry or a refused solve goes back to
 * StartCase. The start steps read the entry tables into heir slots through intakeHeirs and keep
 * them in entered_. solveProblems restores those slots before every solve and keeps its shares in
 * solved_, which the percentage and estate actions convert.
 */
#include "solver/entries/solve_runs.hpp"

#include "core/mailboxes.hpp"
#include "core/text.hpp"
#include "solver/output/report_texts.hpp"

namespace tarnafal::solver::entries {

void printConvertedTable(SolverState& s, ReportWriter& reports, const SolvedShares& solved, double total,
                         const std::string& unit, const std::string& amountText) {
  reports.emptyTable(texts::kPrintText);
  s.TARIKA_TOTAL = total;
  s.UNIT_TEXT = unit;
  s.CONVERT_SHARES(solved);
  s.PRINT_UNIFIED_TABLE(amountText);
}

void closeOnClosingScreen(SolverState& s, SolverHost& host, ReportWriter& reports) {
  s.clearConsole();
  s.printLine();
  // The rows are committed before the closing screen hides the window.
  reports.commit();
  host.showClosingScreen();
}

SolveRun::SolveRun(SolverState& state, SolverHost& host, data::Database& db, ReportWriter& reports)
    : s_(state), host_(host), db_(db), reports_(reports) {}

void SolveRun::NEW_AND_SINGLE() { run(false); }
void SolveRun::NEW_AND_DUBLE() { run(true); }

void SolveRun::showMessage(const std::string& text) {
  // The report rows written so far are committed before the message shows.
  reports_.commit();
  host_.message(text);
}

void SolveRun::run(bool successive) {
  successive_ = successive;
  s_.RUN_KIND = successive ? RunKind::Successive : RunKind::Single;
  s_.CONSOLE = &host_.console();
  s_.REPORTS = &reports_;
  s_.SELF_TEST_PENDING = false;
  // The successive-deaths run waits for the user before each new console page.
  if (successive) {
    // The hook captures this; run clears it again as it ends, so the console keeps no hook to a
    // finished run.
    host_.console().setPageHook([this] {
      reports_.commit();
      host_.pause();
    });
  } else {
    // A single run clears any hook that a previous successive run left behind.
    host_.console().setPageHook({});
  }

  Step step = Step::StartCase;
  // A restart is one more turn of this loop; only the end of the program leaves it.
  while (step != Step::Closed && !host_.programEnding()) {
    switch (step) {
      case Step::StartCase:
        // A false start leaves the step at StartCase, so the entry shows again.
        if (successive ? startSuccessiveCase() : startSingleCase()) step = Step::Problems;
        break;
      case Step::Problems:
        try {
          solveProblems();
          step = Step::Results;
        } catch (const SolveRefused& refused) {
          // A refused solve reports its reason and returns to the entry, not to the results.
          showMessage(refused.what());
          step = Step::StartCase;
        }
        break;
      case Step::Results:
        step = resultsAction();
        break;
      case Step::Closed:
        break;
    }
  }
  reports_.commit();
  host_.console().setPageHook({});
}

bool SolveRun::checkName(const std::string& name) {
  s_.INPUT_TEXT = name;
  s_.INPUT_BAD = 0;
  if (name.empty()) {
    s_.INPUT_BAD = 1;
    showMessage(messages::kEmptyName);
  } else if (name.find("ـ") != std::string::npos) {
    s_.INPUT_BAD = 1;
    showMessage(messages::kTatweel);
  }
  return s_.INPUT_BAD == 0;
}

void SolveRun::beginCase() {
  // Every new case starts in the Hanafi school on a cleared window.
  s_.METHAHIB_NO = School::Hanafi;
  s_.SHOW_MODE = 2;
  s_.CASE_SERIAL.clear();
  s_.clearConsole();
  reports_.commit();
}

bool SolveRun::startSingleCase() {
  beginCase();
  host_.showEntryStep(steps::kDetails);
  // Ending the program during the entry leaves without a case.
  if (host_.programEnding()) return false;
  Mailboxes& mail = host_.mailboxes();
  s_.CASE_SERIAL = mail.Text_case_no;
  s_.DETH_COUNT = 1;
  s_.redimDeceased(1);
  s_.WARITH_COUNT = 0;
  s_.SKIPPED_DETH_COUNT = 0;
  s_.RESET_OUTPUT();
  const std::vector<data::HeirRow> rows = data::readSingleCaseHeirs(db_);

  s_.CLASS_INDEX = 1;
  s_.DETH_INDEX = 1;
  s_.DETH_NAMES[kFirstDeceased] = mail.Text_deth_name;
  // The first deceased is not looked up among the heirs, since no heir has been entered yet.
  if (!checkName(s_.DETH_NAMES[kFirstDeceased])) return false;
  if (!intakeHeirs(rows)) return false;
  entered_.keep(s_);
  return true;
}

bool SolveRun::startSuccessiveCase() {
  beginCase();
  host_.showSuccessiveEntry();
  if (host_.programEnding()) return false;
  s_.CASE_SERIAL = host_.mailboxes().Text_case_no;
  const std::vector<data::DeceasedRow> deceased = data::readDeceased(db_);
  s_.NESTED_COUNT_TEXT = std::to_string(deceased.size());
  s_.DETH_COUNT = static_cast<Whole>(deceased.size());
  // An empty list is refused here too, which keeps deceased.front() below valid.
  if (s_.DETH_COUNT == 0 || s_.DETH_COUNT > kMaxDeceased) {
    showMessage(messages::kDeceasedCount);
    return false;
  }
  s_.redimDeceased(s_.DETH_COUNT);
  s_.WARITH_COUNT = 0;
  s_.SKIPPED_DETH_COUNT = 0;
  s_.RESET_OUTPUT();

  s_.CLASS_INDEX = 1;
  s_.DETH_INDEX = 1;
  s_.DETH_NAMES[kFirstDeceased] = deceased.front().name;
  if (!checkName(s_.DETH_NAMES[kFirstDeceased])) return false;
  if (!intakeHeirs(data::readHeirsOf(db_, deceased.front().arrange))) return false;
  // Deceased k, counted from 1, is element k-1 of the rows read. For example, with three deceased
  // k runs 2 and 3 over elements 1 and 2, and each of them must already be an heir of an earlier
  // one.
  for (Whole k = 2; k <= s_.DETH_COUNT; ++k) {
    s_.CLASS_INDEX = k;
    s_.DETH_INDEX = k;
    if (!enterNextDeceased(deceased[static_cast<std::size_t>(k - 1)].name)) return false;
    if (!intakeHeirs(data::readHeirsOf(db_, deceased[static_cast<std::size_t>(k - 1)].arrange))) return false;
  }
  entered_.keep(s_);
  return true;
}

bool SolveRun::enterNextDeceased(const std::string& name) {
  const Whole k = s_.DETH_INDEX;
  s_.DETH_NAMES[k] = name;
  if (!checkName(name)) return false;
  bool isHeir = false;
  // Every slot entered so far is searched, across all earlier deceased.
  for (Whole j = 1; j <= s_.WARITH_COUNT; ++j) isHeir = isHeir || s_.WARITH_NAMES[j] == name;
  if (!isHeir) {
    host_.beep();
    showMessage(messages::kNoSuchHeir);
    return false;
  }
  // Only earlier deceased are compared, so a repeat is refused at its later entry.
  for (Whole d = 1; d < k; ++d) {
    if (s_.DETH_NAMES[d] == name) {
      showMessage(messages::kRepeatedDeceased);
      return false;
    }
  }
  return true;
}

bool SolveRun::intakeHeirs(const std::vector<data::HeirRow>& rows) {
  const Whole k = s_.DETH_INDEX;
  s_.HEIR_READ_COUNT = static_cast<Whole>(rows.size());
  if (s_.HEIR_READ_COUNT == 0 || s_.HEIR_READ_COUNT > kMaxHeirsPerDeceased) {
    showMessage(messages::kHeirCount);
    return false;
  }
  // The bound counts every row read, including rows that are later left out.
  if (s_.WARITH_COUNT + s_.HEIR_READ_COUNT > kMaxHeirSlots) {
    showMessage(messages::kTooManySlots);
    return false;
  }
  const Whole first = s_.WARITH_COUNT + 1;
  for (const data::HeirRow& row : rows) {
    // The slot advances only when a row is kept. Example: with WARITH_COUNT 3, row one goes to
    // slot 4 and is kept (count 4); row two, refused, writes slot 5 and leaves the count at 4; row
    // three then overwrites slot 5.
    const Whole slot = s_.WARITH_COUNT + 1;
    s_.HEIR_INDEX = slot;
    s_.WARITH_NAMES[slot] = row.name;
    s_.WARITH_RELATIONS[slot] = row.relation;
    // A bad name ends the whole intake, while a duplicate only skips its row.
    if (!checkName(row.name)) return false;
    const RelationLookup lookup = lookupRelation(row.relation);
    if (lookup.kind == RelationLookup::Kind::Refused) {
      showMessage(std::string(messages::kRelationHead) + row.relation + messages::kRelationTail);
      return false;
    }
    if (lookup.kind == RelationLookup::Kind::Delete) continue;  // "*": the row is left out
    const Whole code = lookup.code;

    // A refused row is reported once and left out; the intake goes on with the next row.
    const auto taken = static_cast<std::size_t>(slot - first);
    const IntakeRefusal refusal = intakeRefusal(
        std::span<const std::string>(s_.WARITH_NAMES).subspan(static_cast<std::size_t>(first), taken),
        std::span<const Whole>(s_.WARITH_CLASSES).subspan(static_cast<std::size_t>(first), taken), row.name, code);
    if (refusal != IntakeRefusal::None) {
      showMessage(refusal == IntakeRefusal::Duplicate     ? messages::kDuplicate
                  : refusal == IntakeRefusal::BothSpouses ? messages::kBothSpouses
                                                          : messages::kFifthWife);
      continue;
    }
    s_.WARITH_CLASSES[slot] = code;
    s_.WARITH_COUNT = slot;
    s_.printLine();
  }
  // Marks where deceased k's heirs end in the shared slot arrays.
  s_.DETH_LAST_SLOT.at(k) = s_.WARITH_COUNT;
  return true;
}

void SolveRun::solveProblems() {
  // Every solve, including ShowAgain and OtherSchool, restarts from the slots as they were
  // entered.
  entered_.restore(s_);
  s_.SKIPPED_DETH_COUNT = 0;
  s_.SOLVE_EACH_DECEASED();
  // The first deceased's TASHEEH becomes the case's before any merge.
  s_.TASHEEH = s_.DETH_TASHEEH.at(kFirstDeceased);
  if (s_.MERGE_NEEDED()) {
    s_.MERGE_SUCCESSIVE_DEATHS();
    s_.PRINT_UNIFIED_TABLE(host_.mailboxes().Text_tariqa_ammount);
  }
  solved_.keep(s_);
  // The closing block is skipped only when the last results choice was the percentage or the
  // estate table.
  if (s_.menuChoice() != ResultsChoice::Percent && s_.menuChoice() != ResultsChoice::Estate) s_.CLOSING_BLOCK();
}

SolveRun::Step SolveRun::resultsAction() {
  s_.printLine();
  s_.printLine();
  s_.UNIT_TEXT.clear();
  reports_.commit();
  const std::optional<std::string> choice = host_.showResults();
  if (host_.programEnding() || !choice) return Step::Results;  // closed without a choice: show it again
  // MENU_CHOICE stays 0 while the choice is read, and also when the choice names no action.
  s_.MENU_CHOICE = 0;
  const ReadChoice read = readChoice(*choice);
  s_.CHOICE_TEXT = read.text;
  // A choice that names no action shows the results again, with nothing done.
  if (read.choice == ResultsChoice::None) return Step::Results;
  s_.MENU_CHOICE = static_cast<Whole>(read.choice);
  Mailboxes& mail = host_.mailboxes();
  switch (read.choice) {
    case ResultsChoice::ShowAgain:
      s_.SHOW_MODE = 2;
      return Step::Problems;
    case ResultsChoice::OtherSchool:
      s_.SHOW_MODE = 2;
      // The case is solved again in the school that otherSchool picks from the current one.
      s_.METHAHIB_NO = otherSchool(s_.METHAHIB_NO);
      return Step::Problems;
    case ResultsChoice::Close:
      closeOnClosingScreen(s_, host_, reports_);
      return Step::Closed;
    case ResultsChoice::BackToEntry:
      s_.clearConsole();
      s_.printLine();
      s_.printLine();
      s_.printLine();
      return Step::StartCase;
    case ResultsChoice::Percent:
      printConvertedTable(s_, reports_, solved_, 100, std::string(texts::kPercentUnit), mail.Text_tariqa_ammount);
      return Step::Results;
    case ResultsChoice::Estate: {
      // The estate step is shown until it gives an amount above 0 and a currency.
      double total = 0;
      // The step repeats while the amount's leading number is not above 0 or the currency is
      // empty. A program end leaves the loop and goes back to Results.
      for (;;) {
        reports_.commit();
        host_.showEntryStep(steps::kEstate);
        if (host_.programEnding()) return Step::Results;
        total = leadingNumber(mail.Text_tariqa_ammount);
        if (total > 0 && !mail.Text_tariqa_currency.empty()) break;
      }
      printConvertedTable(s_, reports_, solved_, total, mail.Text_tariqa_currency, mail.Text_tariqa_ammount);
      return Step::Results;
    }
    // Any other choice returns to the results.
    default:
      return Step::Results;
  }
}

}  // namespace tarnafal::solver::entries
