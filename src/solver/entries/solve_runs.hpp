#pragma once
// The two solver entries for a new case: one deceased (NEW_AND_SINGLE) and successive deaths
// (NEW_AND_DUBLE). Each reads the case, solves and prints it, then carries out the results actions
// until the program ends. Neither returns before that.
#include "core/report_writer.hpp"
#include "data/case_tables.hpp"
#include "solver/entries/solver_host.hpp"
#include "solver/state/entered_slots.hpp"
#include "solver/state/solved_shares.hpp"
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver::entries {

namespace messages {
inline constexpr const char* kPause = "  اضغط  لتستمر ";
inline constexpr const char* kTatweel = "لاتستعمل الرمز ـ ";
inline constexpr const char* kDuplicate = " مكرر تم الغاءه / إستمر";
inline constexpr const char* kBothSpouses = "حالة مستحيلة لوجود الزوجين / تم الغاء الأخير/ إستمر";
inline constexpr const char* kFifthWife = "خطأ لوجود اكثر من أربعة زوجات / تم الغاء الاخيرة /إستمر";
inline constexpr const char* kNoSuchHeir = "لايوجد وارث بهذا الاسم ";
inline constexpr const char* kRepeatedDeceased = "متوفى مكرر/ تم الغاءه /إستمر";
// A relation that names no class: " الصلة - " + relation + kRelationTail.
inline constexpr const char* kRelationHead = " الصلة - ";
inline constexpr const char* kRelationTail = " - غير ملائمة ... سيتم اعادة تنفيذ المسألة";
// Refusals the intake reports in the same style where nothing else says what went wrong.
inline constexpr const char* kEmptyName = "اسم المتوفى او احد الورثة فارغ / عد الى البيانات واكمله";
inline constexpr const char* kHeirCount = "عدد ورثة المتوفى يجب ان يكون من 1 الى 50 / عد الى البيانات";
inline constexpr const char* kDeceasedCount = "عدد المتوفين يجب ان يكون من 1 الى 30 / عد الى البيانات";
inline constexpr const char* kTooManySlots = "عدد الورثة في المسألة اكثر من 200 / عد الى البيانات";
}  // namespace messages

// The percentage and estate actions of both results loops (a new case's and a model case's), once
// the total and its unit are known: the report lines of the solution make way for the table of the
// amounts, each converted from the shares of the last solve; `amountText` is the estate amount as
// typed, for the table's rows.
void printConvertedTable(SolverState& state, ReportWriter& reports, const SolvedShares& solved, double total,
                         const std::string& unit, const std::string& amountText);

// Results action 11 of both results loops: the console cleared but for an empty line, the report
// rows written, then the solving window hidden behind the closing screen; the loop then ends.
void closeOnClosingScreen(SolverState& state, SolverHost& host, ReportWriter& reports);

class SolveRun {
 public:
  SolveRun(SolverState& state, SolverHost& host, data::Database& db, ReportWriter& reports);

  void NEW_AND_SINGLE();
  void NEW_AND_DUBLE();

 private:
  enum class Step { StartCase, Problems, Results, Closed };

  void run(bool successive);
  void beginCase();
  // Start of a case: the entry window, the intake. False when the case goes back to its entry.
  bool startSingleCase();
  bool startSuccessiveCase();
  // The intake of one deceased's rows into the next slots; false after a refusal that returns to
  // the case's entry (its message already shown).
  bool intakeHeirs(const std::vector<data::HeirRow>& rows);
  bool checkName(const std::string& name);
  bool enterNextDeceased(const std::string& name);
  // The problems of every deceased, then the merge or the closing block.
  void solveProblems();
  // One results action; returns the step that follows.
  Step resultsAction();
  void showMessage(const std::string& text);

  SolverState& s_;
  SolverHost& host_;
  data::Database& db_;
  ReportWriter& reports_;
  bool successive_ = false;
  // The heir slots as the intake left them: every solve starts from them.
  EnteredSlots entered_;
  // The shares and base of the last solve: every conversion starts from them.
  SolvedShares solved_;
};

}  // namespace tarnafal::solver::entries
