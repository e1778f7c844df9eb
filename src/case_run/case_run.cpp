#include "case_run/case_run.hpp"

#include "core/item_reader.hpp"
#include "core/mailboxes.hpp"
#include "core/text.hpp"
#include "data/program_files.hpp"
#include "solver/entries/solve_runs.hpp"
#include "solver/output/report_texts.hpp"
#include "solver/state/class_files.hpp"
#include "solver/state/rule_files.hpp"
#include "solver/stored/self_test.hpp"

namespace tarnafal::case_run {

namespace {
using Console = tarnafal::Console;
}

CaseRun::CaseRun(solver::SolverState& state, CaseRunHost& host, data::Database& db, ReportWriter& reports,
                 const std::filesystem::path& programDir, CaseRunOptions options)
    : s_(state), host_(host), db_(db), reports_(reports), dir_(programDir), options_(options) {}

void CaseRun::run() {
  if (!startUp()) return;
  showClassList();
  // The source step is shown until it answers.
  db_.exec("DELETE FROM CASE_TYPE");
  host_.showEntryStep(steps::kSource);
  if (host_.programEnding()) return;
  s_.CHOICE_TEXT = host_.mailboxes().Text_RLAS;
  if (s_.CHOICE_TEXT == mailbox::kSourceModel) {
    host_.mailboxes().Text_desabled_form7_commands_first_time = std::string("1");
    modelCaseRun();
  } else {
    newCaseRun();
  }
  reports_.commit();
}

bool CaseRun::startUp() {
  db_.exec("DELETE FROM CASE_TYPE");
  host_.console().clear();
  try {
    // A run never starts with tables it could read only in part.
    solver::loadClassTables(s_, dir_);
    s_.RULES = solver::readRuleFiles(dir_);
  } catch (const DataFileError& e) {
    host_.message(e.what());
    return false;
  }
  s_.CONSOLE = &host_.console();
  s_.REPORTS = &reports_;
  return true;
}

void CaseRun::showClassList() {
  Console& console = host_.console();
  console.clear();
  console.print({});
  console.print({});
  console.print({kClassListTitle});
  console.print({"ــــــــــــــــــــ"});
  try {
    ItemReader aq = ItemReader::open(dir_ / solver::kFileAQ);
    for (;;) {
      const std::int64_t n = aq.readWhole();
      if (n <= 0) break;
      console.print({});
      std::vector<Console::Item> items{Console::Tab{3}};
      for (std::int64_t i = 0; i < n; ++i) {
        items.emplace_back(aq.readText());
        items.emplace_back(Console::Zone{});
      }
      console.print(items);
    }
  } catch (const DataFileError&) {
    // The list only passes over the screen; a damaged list file does not stop the run.
  }
  for (int i = 0; i < 4; ++i) console.print({});
  console.print({Console::Tab{5}, kClassListTotal});
  console.clear();
}

void CaseRun::newCaseRun() {
  s_.METHAHIB_NO = solver::School::Hanafi;
  s_.SHOW_MODE = 2;
  s_.CASE_SERIAL.clear();
  host_.console().clear();
  Mailboxes& mail = host_.mailboxes();
  for (;;) {
    host_.showEntryStep(steps::kKind);
    if (host_.programEnding()) return;
    s_.CASE_KIND = mail.Text_TYPS;
    if (s_.CASE_KIND == mailbox::kKindSingle || s_.CASE_KIND == mailbox::kKindSuccessive) break;
  }
  solver::entries::SolveRun solve(s_, host_, db_, reports_);
  if (s_.CASE_KIND == mailbox::kKindSingle) {
    solve.NEW_AND_SINGLE();
  } else {
    solve.NEW_AND_DUBLE();
  }
}

void CaseRun::emptyReportName() {
  try {
    data::Database::ReportAttachment report(db_, dir_ / data::kReportDatabaseFile);
    db_.exec("DELETE FROM report.REPORT_NAME");
  } catch (const data::DatabaseError& e) {
    host_.message(e.userMessage());
  }
}

void CaseRun::modelCaseRun() {
  Mailboxes& mail = host_.mailboxes();
  s_.RUN_KIND = solver::RunKind::ModelCase;
  s_.SELF_TEST_PENDING = false;
  while (!host_.programEnding()) {
    reports_.commit();
    const std::optional<std::string> choice = host_.showResults();
    if (host_.programEnding()) return;
    if (!choice) continue;  // closed without an action: the results window again
    s_.MENU_CHOICE = 0;
    const ReadChoice read = readChoice(*choice);
    s_.CHOICE_TEXT = read.text;
    if (read.choice == ResultsChoice::None) continue;
    if (read.choice == ResultsChoice::ModelCase && options_.emptiesReportNameOnRecall) emptyReportName();
    s_.MENU_CHOICE = static_cast<solver::Whole>(read.choice);
    try {
      switch (read.choice) {
        case ResultsChoice::ShowAgain:
          s_.SHOW_MODE = 2;
          modelCaseSolve();
          break;
        case ResultsChoice::OtherSchool:
          s_.SHOW_MODE = 2;
          s_.METHAHIB_NO = solver::otherSchool(s_.METHAHIB_NO);
          modelCaseSolve();
          break;
        case ResultsChoice::ModelCase:
          if (!requestModelCase()) return;
          break;
        case ResultsChoice::Close:
          solver::entries::closeOnClosingScreen(s_, host_, reports_);
          return;
        case ResultsChoice::Percent:
          convert(100, std::string(solver::texts::kPercentUnit));
          break;
        case ResultsChoice::Estate: {
          for (;;) {
            std::optional<std::string> lastAmount;
            if (options_.prefillsEstate) {
              if (auto row = db_.first("SELECT tarika_amount FROM tarika_amount"))
                lastAmount = numberText(row->number("tarika_amount"));
            }
            host_.showEntryStep(steps::kEstate, options_.captionsSteps ? step_captions::kEstate : "", lastAmount);
            if (host_.programEnding()) return;
            if (leadingNumber(mail.Text_tariqa_ammount) > 0 && !mail.Text_tariqa_currency.empty()) break;
          }
          convert(leadingNumber(mail.Text_tariqa_ammount), mail.Text_tariqa_currency);
          break;
        }
        default:
          break;  // no action of a model-case run: the results window again
      }
    } catch (const solver::SolveRefused& refused) {
      host_.message(refused.what());
    }
  }
}

bool CaseRun::requestModelCase() {
  Mailboxes& mail = host_.mailboxes();
  try {
    cases_ = solver::readStoredCases(dir_ / solver::kFileSTORG);
  } catch (const std::exception& e) {
    host_.message(e.what());
    return !host_.programEnding();
  }
  for (;;) {
    host_.showEntryStep(steps::kModelCase, options_.captionsSteps ? step_captions::kModelCase : "", std::nullopt);
    if (host_.programEnding()) return false;
    s_.STORED_CASE_NO = typedWholeNumber(mail.Text_stord_case);
    if (s_.STORED_CASE_NO == 0) continue;
    const std::vector<const solver::StoredCase*> found = solver::FIND_STORED_CASE(cases_, s_.STORED_CASE_NO);
    // A number no model case has asks for a number again.
    if (found.empty()) continue;
    if (s_.STORED_CASE_NO == solver::kEveryStoredCase) return solveEveryModelCase(found);
    recallAndSolve(*found.front());
    return !host_.programEnding();
  }
}

void CaseRun::recallAndSolve(const solver::StoredCase& record) {
  solver::READ_STORED_CASE(s_, record);
  recalled_.keep(s_);
  modelCaseSolve();
}

bool CaseRun::solveEveryModelCase(const std::vector<const solver::StoredCase*>& cases) {
  // STOR holds one record per model case, in the order of STORG. A STOR that cannot be read does
  // not stop the solving; the console says why nothing was compared.
  std::optional<ItemReader> stored;
  std::string unreadable;
  try {
    stored.emplace(ItemReader::open(dir_ / solver::kFileSTOR));
  } catch (const DataFileError& e) {
    unreadable = e.what();
  }
  std::vector<std::string> differing;
  for (const solver::StoredCase* record : cases) {
    recallAndSolve(*record);
    if (host_.programEnding()) return false;
    if (!unreadable.empty()) continue;
    try {
      const solver::ExpectedShares expected =
          solver::readExpectedShares(*stored, static_cast<std::size_t>(s_.WARITH_COUNT));
      // A record of another case is no comparison: the case is named among those that differ.
      if (expected.code != record->key || solver::compareExpectedShares(s_, expected)) differing.push_back(record->key);
    } catch (const DataFileError& e) {
      unreadable = e.what();
    }
  }
  // The results window follows the last case; the console shows it and, under it, the check.
  printModelCaseCheck(cases.size(), differing, unreadable);
  return true;
}

void CaseRun::printModelCaseCheck(std::size_t solved, const std::vector<std::string>& differing,
                                  const std::string& unreadable) {
  const std::string head = std::string(check::kSolvedHead) + std::to_string(solved) + check::kSolvedTail;
  std::vector<std::string> lines;
  if (!unreadable.empty()) {
    lines = {head + check::kNotCompared, unreadable};
  } else if (differing.empty()) {
    lines = {head + check::kAllAgree};
  } else {
    lines = {head + check::kDifferHead + std::to_string(differing.size()) + check::kDifferTail};
    std::string keys;
    for (std::size_t i = 0; i < differing.size(); ++i) {
      keys += (i % check::kKeysPerLine == 0 ? "" : check::kKeySeparator) + differing[i];
      if ((i + 1) % check::kKeysPerLine == 0 || i + 1 == differing.size()) {
        lines.push_back(keys);
        keys.clear();
      }
    }
  }
  Console& console = host_.console();
  console.print({});
  std::string said;
  for (const std::string& line : lines) {
    console.print({Console::Tab{5}, line});
    said += (said.empty() ? "" : "\n") + line;
  }
  // The results window that follows covers the console: the verdict is also said in a box the
  // user sees first.
  host_.message(said);
}

void CaseRun::modelCaseSolve() {
  s_.RUN_KIND = solver::RunKind::ModelCase;
  recalled_.restore(s_);
  s_.SOLVE_EACH_DECEASED();
  s_.TASHEEH = s_.DETH_TASHEEH.at(1);
  s_.SHOW_MODE = 0;
  s_.MERGE_SUCCESSIVE_DEATHS();
  solved_.keep(s_);
  // The unified table belongs to a case whose later deceased's title line was printed.
  if (s_.DETH_COUNT > 1) s_.PRINT_UNIFIED_TABLE(host_.mailboxes().Text_tariqa_ammount);
}

void CaseRun::convert(double total, const std::string& unit) {
  solver::entries::printConvertedTable(s_, reports_, solved_, total, unit, host_.mailboxes().Text_tariqa_ammount);
}

}  // namespace tarnafal::case_run
