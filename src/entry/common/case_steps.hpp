#pragma once
// The source and kind steps of the entry windows (the single-case entry window and the test-problem
// window): each panel takes the main menu's choice from its one-row table (RLAS_TABLE, TYPS_TABLE)
// as its preselected answer and confirms it by itself once the window is shown, writing the answer
// into the solving window's mailboxes. The values of both, and the steps' names in CASE_TYPE, are
// core/mailboxes.hpp's. A preset the step does not know stays on its panel for the
// user to choose.
#include <QObject>

#include "core/mailboxes.hpp"
#include "data/database.hpp"

class QComboBox;
class QFrame;
class QPushButton;

namespace tarnafal::entry {

class CaseSteps : public QObject {
  Q_OBJECT
 public:
  // The two panels are made here; the window that shows them takes them into its own layout.
  CaseSteps(data::Database& db, Mailboxes& mail, QObject* parent = nullptr);

  QFrame* sourcePanel() const { return sourcePanel_; }
  QFrame* kindPanel() const { return kindPanel_; }

  // The step's preparation: the preset from the menu's table, the step's button enabled.
  void prepareSource();
  void prepareKind();
  // Confirms the preset when it is an answer of the step; false when the panel waits for the user.
  bool confirmSourceByItself();
  bool confirmKindByItself();

 signals:
  // The step wrote its answer: the window closes with it.
  void answered();

 private:
  QFrame* buildSourcePanel();
  QFrame* buildKindPanel();
  void confirmSource();
  void confirmKind();

  data::Database& db_;
  Mailboxes& mail_;
  QFrame* sourcePanel_ = nullptr;
  QFrame* kindPanel_ = nullptr;
  QComboBox* sourceCombo_ = nullptr;      // Combo1_ٍSOURCE_CASE
  QPushButton* sourceConfirm_ = nullptr;  // Command_source_case
  QComboBox* kindCombo_ = nullptr;        // Combo_TYPE_CASE
  QPushButton* kindConfirm_ = nullptr;    // Command_type_case
};

}  // namespace tarnafal::entry
