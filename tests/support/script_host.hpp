#pragma once
// Plays the windows around a solve run: each entry step, successive-deaths entry and results window
// runs the next scripted answer; when a script runs out the program "ends", so every run stops.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/mailboxes.hpp"
#include "platform/program_end.hpp"
#include "solver/entries/solver_host.hpp"

namespace tarnafal::test_support {

class ScriptHost : public solver::entries::SolverHost {
 public:
  explicit ScriptHost(Mailboxes& mail) : mail_(mail) {}

  std::deque<std::function<void(const std::string&)>> entrySteps;
  std::deque<std::function<void()>> successiveEntries;
  std::deque<std::function<std::optional<std::string>()>> results;
  std::vector<std::string> messagesShown;
  int resultsShown = 0;

  void showEntryStep(const std::string& step) override { next(entrySteps, step); }
  void showSuccessiveEntry() override {
    if (successiveEntries.empty()) {
      ending_ = true;
      return;
    }
    auto run = std::move(successiveEntries.front());
    successiveEntries.pop_front();
    run();
  }
  Mailboxes& mailboxes() override { return mail_; }
  std::optional<std::string> showResults() override {
    ++resultsShown;
    if (results.empty()) {
      ending_ = true;
      return std::nullopt;
    }
    auto run = std::move(results.front());
    results.pop_front();
    return run();
  }
  void message(const std::string& text) override { messagesShown.push_back(text); }
  void pause() override {}
  void beep() override {}
  int closingScreens = 0;
  void showClosingScreen() override { ++closingScreens; }
  Console& console() override { return screen_; }
  bool programEnding() override { return ending_ || platform::ProgramEnd::isEnding(); }

 private:
  void next(std::deque<std::function<void(const std::string&)>>& queue, const std::string& step) {
    if (queue.empty()) {
      ending_ = true;
      return;
    }
    auto run = std::move(queue.front());
    queue.pop_front();
    run(step);
  }

  Mailboxes& mail_;
  Console screen_;
  bool ending_ = false;
};

}  // namespace tarnafal::test_support
