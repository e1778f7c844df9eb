/*
 * Builds and drives the source and kind steps: the constructor makes both panels, each a combo
 * beside a disabled confirm button. prepareSource and prepareKind enable the button and preset the
 * combo from the first row of RLAS_TABLE or TYPS_TABLE; the confirm-by-itself calls then press the
 * button when the preset is one of the step's two answers. The button's handler writes the answer
 * into the shared mailboxes, the source into ENABLED_CHECK too, and emits answered.
 */
#include "entry/common/case_steps.hpp"
#include "platform/qt_text.hpp"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tarnafal::entry {

namespace {

// Each step button carries an access key and is neither auto-default nor default, so it takes no
// part in the default-button handling of Enter.
QPushButton* stepButton(QWidget* parent, const char* name) {
  auto* b = new QPushButton(QStringLiteral("&تنفيذ"), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setDefault(false);
  // Enabled by the step's preparation only.
  b->setEnabled(false);
  return b;
}
}  // namespace

// Both panels are made without a parent until the showing window's layout takes them.
CaseSteps::CaseSteps(data::Database& db, Mailboxes& mail, QObject* parent) : QObject(parent), db_(db), mail_(mail) {
  sourcePanel_ = buildSourcePanel();
  kindPanel_ = buildKindPanel();
}

QFrame* CaseSteps::buildSourcePanel() {
  auto* panel = new QFrame;
  panel->setObjectName("Frame_source_case");
  auto* layout = new QHBoxLayout(panel);
  layout->addWidget(new QLabel(QStringLiteral("حدد مصدرالمسألة هل هي "), panel));
  // The combo keeps the exact name the rest of the program knows it by, Arabic mark included.
  sourceCombo_ = new QComboBox(panel);
  sourceCombo_->setObjectName("Combo1_\u064DSOURCE_CASE");
  sourceCombo_->setEditable(true);
  sourceCombo_->setInsertPolicy(QComboBox::NoInsert);
  sourceCombo_->setCompleter(nullptr);
  sourceCombo_->addItems({toQString(menu_choices::kSourceNew), toQString(menu_choices::kSourceModel)});
  // Editable, so a preset text outside the two items can still be shown; typing adds nothing to
  // the list and completes nothing, and the text starts empty.
  sourceCombo_->setEditText({});
  layout->addWidget(sourceCombo_);
  sourceConfirm_ = stepButton(panel, "Command_source_case");
  connect(sourceConfirm_, &QPushButton::clicked, this, &CaseSteps::confirmSource);
  layout->addWidget(sourceConfirm_);
  layout->addStretch();
  return panel;
}

QFrame* CaseSteps::buildKindPanel() {
  auto* panel = new QFrame;
  panel->setObjectName("Frame_type_case");
  auto* layout = new QHBoxLayout(panel);
  layout->addWidget(new QLabel(QStringLiteral("حدد نوع المسألة هل هي "), panel));
  kindCombo_ = new QComboBox(panel);
  kindCombo_->setObjectName("Combo_TYPE_CASE");
  kindCombo_->addItems({toQString(menu_choices::kKindSingle), toQString(menu_choices::kKindSuccessive)});
  // No item is selected until prepareKind finds the preset.
  kindCombo_->setCurrentIndex(-1);
  layout->addWidget(kindCombo_);
  kindConfirm_ = stepButton(panel, "Command_type_case");
  connect(kindConfirm_, &QPushButton::clicked, this, &CaseSteps::confirmKind);
  layout->addWidget(kindConfirm_);
  layout->addStretch();
  return panel;
}

void CaseSteps::prepareSource() {
  sourceConfirm_->setEnabled(true);
  // Only the first row is read; with no row the combo keeps its empty text.
  if (auto preset = db_.first("SELECT RLAS_TABLE FROM RLAS_TABLE")) {
    sourceCombo_->setEditText(toQString(preset->text("RLAS_TABLE")));
  }
}

void CaseSteps::prepareKind() {
  kindConfirm_->setEnabled(true);
  if (auto preset = db_.first("SELECT TYPS_TABLE FROM TYPS_TABLE")) {
    // A preset text that is not among the items gives findText -1, leaving no selection, so
    // confirmKindByItself returns false and the panel waits for the user.
    kindCombo_->setCurrentIndex(kindCombo_->findText(toQString(preset->text("TYPS_TABLE"))));
  }
}

bool CaseSteps::confirmSourceByItself() {
  const QString text = sourceCombo_->currentText();
  if (text != toQString(menu_choices::kSourceNew) && text != toQString(menu_choices::kSourceModel)) return false;
  // click() does nothing while the button is disabled, so prepareSource must run first; the click
  // reaches confirmSource through the connection made when the panel was built.
  sourceConfirm_->click();
  return true;
}

bool CaseSteps::confirmKindByItself() {
  if (kindCombo_->currentIndex() < 0) return false;
  kindConfirm_->click();
  return true;
}

void CaseSteps::confirmSource() {
  const QString text = sourceCombo_->currentText();
  // ENABLED_CHECK is emptied and refilled in one transaction, holding only the run kind written
  // here.
  data::Database::Transaction tx(db_);
  db_.exec("DELETE FROM ENABLED_CHECK");
  if (text == toQString(menu_choices::kSourceNew)) {
    mail_.Text_RLAS = mailbox::kSourceNew;
    db_.exec("INSERT INTO ENABLED_CHECK (ENABLED_CHECK) VALUES (?)", {std::string(run_kinds::kNewCase)});
  } else if (text == toQString(menu_choices::kSourceModel)) {
    mail_.Text_RLAS = mailbox::kSourceModel;
    mail_.Text_stored_case_procejer = "1";
    mail_.Text_stord_standerd_case_keyup = "1";
    db_.exec("INSERT INTO ENABLED_CHECK (ENABLED_CHECK) VALUES (?)", {std::string(run_kinds::kModelCase)});
  } else {
    // Another text answers nothing: the source is left unset and the panel stays.
    tx.commit();
    return;
  }
  tx.commit();
  // Emitted only after the commit, so a window that closes on answered finds the answer already
  // written.
  emit answered();
}

// The kind goes into the mailbox alone; nothing is written to the database.
void CaseSteps::confirmKind() {
  const QString text = kindCombo_->currentText();
  if (text == toQString(menu_choices::kKindSingle)) {
    mail_.Text_TYPS = mailbox::kKindSingle;
  } else if (text == toQString(menu_choices::kKindSuccessive)) {
    mail_.Text_TYPS = mailbox::kKindSuccessive;
  } else {
    return;  // nothing chosen yet: the panel stays for the user
  }
  emit answered();
}

}  // namespace tarnafal::entry
