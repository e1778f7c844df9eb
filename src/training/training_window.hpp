#pragma once
// The training solving window Form2: the run window bound to the training windows. Its run is the
// case run, with the test-problem window Form5 for every step, the successive-deaths entry window of
// the run window for a case of successive deaths, and the checking window for the results; the solver's single-case
// entry then leads the training, one test problem after another, each solved by the Hanafi school, until the program
// ends.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>

#include "case_run/run_window.hpp"
#include "training/random_source.hpp"

namespace tarnafal::training {

class Form2 : public case_run::RunWindow {
  Q_OBJECT
 public:
  // Makes the checking window over this window (its mailboxes, its report writer); a window that
  // answers "10" moves the training on.
  using CheckingWindowFactory = std::function<std::unique_ptr<QDialog>(Form2&)>;

  Form2(data::Database& db, const std::filesystem::path& programDir, CheckingWindowFactory checking,
        RandomSource& random = programRandom(), QWidget* parent = nullptr);
  ~Form2() override;

 protected:
  std::unique_ptr<QDialog> makeEntryWindow(const std::string& caption,
                                           const std::optional<std::string>& amount) override;
  std::unique_ptr<QDialog> makeResultsWindow() override;
  case_run::CaseRunOptions runOptions() const override;

 private:
  CheckingWindowFactory makeChecking_;
  RandomSource& random_;
};

}  // namespace tarnafal::training
