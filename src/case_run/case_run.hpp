#pragma once
// The case run of the solving window: the start-up (class tables, wordings, rule files), the class
// list, the source step and, for a new case, the kind step and the solver entry for its kind; for
// a model case its own results loop over the model cases of STORG.
#include <filesystem>
#include <optional>
#include <string>

#include "core/report_writer.hpp"
#include "data/database.hpp"
#include "solver/entries/solver_host.hpp"
#include "solver/state/entered_slots.hpp"
#include "solver/state/solved_shares.hpp"
#include "solver/state/solver_state.hpp"
#include "solver/stored/stored_cases.hpp"

namespace tarnafal::case_run {

// The captions the entry window takes for the model-case and estate steps of a model-case run (the
// steps themselves are core/mailboxes.hpp's).
namespace step_captions {
inline constexpr const char* kModelCase = "مسألة نموذجية";
inline constexpr const char* kEstate = " مقدار التركة";
}  // namespace step_captions

inline constexpr const char* kClassListTitle = "أصناف الورثة المبرمجة !";
inline constexpr const char* kClassListTotal = "مجموع الاصناف = 117 صنف";

// What the console says after model case 999 (every model case) has been solved, each compared with
// its shares in STOR:
//   kSolvedHead + count + kSolvedTail + kAllAgree
//   kSolvedHead + count + kSolvedTail + kDifferHead + count + kDifferTail, then the keys that differ
//   kSolvedHead + count + kSolvedTail + kNotCompared, then why STOR could not be read
namespace check {
inline constexpr const char* kSolvedHead = "تم حل ";
inline constexpr const char* kSolvedTail = " مسألة نموذجية ، ";
inline constexpr const char* kAllAgree = "جميعها مطابقة للسهام المخزونة";
inline constexpr const char* kDifferHead = "منها ";
inline constexpr const char* kDifferTail = " غير مطابقة للسهام المخزونة :";
inline constexpr const char* kNotCompared = "ولم تتم مقارنتها بالسهام المخزونة :";
inline constexpr const char* kKeySeparator = " ، ";
inline constexpr std::size_t kKeysPerLine = 8;
}  // namespace check

// The windows a case run works with, beside those of the solver entries.
class CaseRunHost : public solver::entries::SolverHost {
 public:
  // Writes the entry step and shows the entry window with a caption and an amount set before it
  // is shown (empty: left as the window sets them). Shown again until it answers or the program ends.
  virtual void showEntryStep(const std::string& step, const std::string& caption,
                             const std::optional<std::string>& amount) = 0;
  using solver::entries::SolverHost::showEntryStep;
};

// The steps of a model-case run that belong to the solving window of the cases and that the
// training run leaves out without replacing them.
struct CaseRunOptions {
  // The model-case action empties REPORT_NAME of the report database.
  bool emptiesReportNameOnRecall = true;
  // The model-case and estate steps show their captions.
  bool captionsSteps = true;
  // The estate step opens with the amount last given (tarika_amount).
  bool prefillsEstate = true;
};

class CaseRun {
 public:
  CaseRun(solver::SolverState& state, CaseRunHost& host, data::Database& db, ReportWriter& reports,
          const std::filesystem::path& programDir, CaseRunOptions options = {});

  // The whole run; returns when the program ends (or at once when the start-up cannot read the
  // files beside the program: its message has been shown).
  void run();

 private:
  bool startUp();
  void showClassList();
  void newCaseRun();
  void modelCaseRun();
  // Model-case actions.
  bool requestModelCase();  // false: the program is ending
  void recallAndSolve(const solver::StoredCase& record);
  // 999: every model case solved in turn, each compared with its stored shares; false: the
  // program is ending.
  bool solveEveryModelCase(const std::vector<const solver::StoredCase*>& cases);
  void printModelCaseCheck(std::size_t solved, const std::vector<std::string>& differing,
                           const std::string& unreadable);
  void modelCaseSolve();
  void convert(double total, const std::string& unit);
  void emptyReportName();

  solver::SolverState& s_;
  CaseRunHost& host_;
  data::Database& db_;
  ReportWriter& reports_;
  std::filesystem::path dir_;
  CaseRunOptions options_;
  std::vector<solver::StoredCase> cases_;
  // The model case in hand as its record gave it: show again and the other school solve it as stored.
  solver::EnteredSlots recalled_;
  // The shares and base of its last solve: the percentage and estate actions convert from them.
  solver::SolvedShares solved_;
};

}  // namespace tarnafal::case_run
