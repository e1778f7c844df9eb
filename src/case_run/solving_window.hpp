#pragma once
// The solving window of the cases: the run window bound to the single-case entry window and the
// results window (the successive-deaths entry window is the run window's own).
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "case_run/run_window.hpp"

class QDialog;

namespace tarnafal::case_run {

class Form13 : public RunWindow {
  Q_OBJECT
 public:
  // Makes the results window over this solving window (its mailboxes, its report writer).
  using ResultsWindowFactory = std::function<std::unique_ptr<QDialog>(Form13&)>;

  Form13(data::Database& db, const std::filesystem::path& programDir, ResultsWindowFactory results,
         QWidget* parent = nullptr);
  ~Form13() override;

  // Whether the case in hand may go for a new case. The case a new case's run solved is the user's
  // own typing: when it is not stored as it stands he is asked first, and the default keeps it. A
  // model case is stored already. Only the run's own case is asked about: the new case leaves the
  // other entry window's case as it is.
  bool mayStartNewCase();

 protected:
  std::unique_ptr<QDialog> makeEntryWindow(const std::string& caption,
                                           const std::optional<std::string>& amount) override;
  std::unique_ptr<QDialog> makeResultsWindow() override;

 private:
  ResultsWindowFactory makeResults_;
};

}  // namespace tarnafal::case_run
