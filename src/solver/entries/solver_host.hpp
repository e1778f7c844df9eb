#pragma once
// What a solve run needs of the windows it runs with. The case run's windows and the training
// windows each implement it; tests use a fake.
#include <optional>
#include <string>

#include "core/console.hpp"
#include "core/mailboxes.hpp"

namespace tarnafal::solver::entries {

class SolverHost {
 public:
  virtual ~SolverHost() = default;

  // Writes the entry step into CASE_TYPE and shows the entry window modally at that step.
  virtual void showEntryStep(const std::string& step) = 0;
  // Shows the successive-deaths entry window modally (it writes no entry step).
  virtual void showSuccessiveEntry() = 0;
  // The solving window's mailboxes, as the windows shown left them.
  virtual Mailboxes& mailboxes() = 0;
  // Shows the results window; its choice code as written, or nothing when it was closed without one.
  virtual std::optional<std::string> showResults() = 0;
  // A plain message box: OK only, no icon, no title.
  virtual void message(const std::string& text) = 0;
  // The pause "  اضغط  لتستمر ".
  virtual void pause() = 0;
  virtual void beep() = 0;
  // Results action 11: hides the solving window and shows the closing screen modeless; the run
  // then returns.
  virtual void showClosingScreen() = 0;
  virtual Console& console() = 0;
  // True once the user ended the program from a window: every run unwinds at once.
  virtual bool programEnding() = 0;
};

}  // namespace tarnafal::solver::entries
