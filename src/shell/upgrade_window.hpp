#pragma once
// The small window a start shows while it brings a case database made by an older version up to
// date (the archive's indexes and stored-case list: seconds on a large archive), with how far it
// has gone, so that the user does not take a start without a window for a program that hangs.
#include <QDialog>
#include <filesystem>

#include "data/database.hpp"

class QLabel;
class QProgressBar;

namespace tarnafal::shell {

class UpgradeWindow : public QDialog {
  Q_OBJECT
 public:
  explicit UpgradeWindow(QWidget* parent = nullptr);
  // Shows `done` of `steps`, painted at once (the work runs on this thread).
  void setProgress(int done, int steps);

 protected:
  // The upgrade cannot be stopped half way by the window: its title-bar X and Escape do nothing.
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}

 private:
  QLabel* text_;
  QProgressBar* bar_;
};

// Opens the case database of `dir` (data::openCaseDatabase); while an older database is brought up
// to date an UpgradeWindow shows how far it has gone, and goes once it is done. Throws
// data::DatabaseError as data::openCaseDatabase does.
data::Database openCaseDatabaseShowingUpgrade(const std::filesystem::path& dir);
// Its second half, over a case database opened already (data::openCaseDatabaseFile).
void bringUpToDateShowingUpgrade(data::Database& db, const std::filesystem::path& dir);

}  // namespace tarnafal::shell
