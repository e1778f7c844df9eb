#include "entry/single/entry_window.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "data/case_tables.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/single/case_table.hpp"
#include "entry/single/details_step.hpp"
#include "input/first_key_input.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

namespace {}  // namespace

Form12::Form12(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
               QWidget* parent)
    : FixedWindow(parent), db_(db), mail_(mail), solving_(solving), programDir_(programDir) {
  setObjectName("Form12");
  staysOpenOnTitleBarClose();
  setWindowTitle(toQString(texts::kWindowTitle));
  auto* layout = new QVBoxLayout(this);
  buildWindowButtons();
  QBoxLayout* top = windowButtons_.addRowTo(layout);
  top->addWidget(makeLanguageOption(this, optionAr_, optionEn_));

  panels_ = new QStackedWidget(this);
  emptyPanel_ = new QWidget(panels_);
  panels_->addWidget(emptyPanel_);
  // The source and kind steps are the entry windows' shared steps.
  caseSteps_ = new CaseSteps(db_, mail_, this);
  connect(caseSteps_, &CaseSteps::answered, this, &QDialog::accept);
  panels_->addWidget(sourcePanel_ = caseSteps_->sourcePanel());
  panels_->addWidget(kindPanel_ = caseSteps_->kindPanel());
  details_ = new DetailsStep(
      db_, mail_, [this] { return step_ == Step::Details; }, this);
  connect(details_, &DetailsStep::answered, this, &QDialog::accept);
  connect(details_, &DetailsStep::escapePressed, this, &Form12::escapePressed);
  panels_->addWidget(detailsPanel_ = details_->panel());
  // The model-case and estate steps are the entry windows' shared steps.
  modelCase_ = new ModelCaseStep(db_, mail_, this);
  connect(modelCase_, &ModelCaseStep::answered, this, &QDialog::accept);
  connect(modelCase_, &ModelCaseStep::batchStarting, this, [this] { case_table::listBatchNames(db_); });
  panels_->addWidget(modelCasePanel_ = modelCase_->panel());
  estate_ = new EstateStep(db_, mail_, true, this);
  connect(estate_, &EstateStep::answered, this, &QDialog::accept);
  panels_->addWidget(estatePanel_ = estate_->panel());
  panels_->setCurrentWidget(emptyPanel_);
  layout->addWidget(panels_, 1);
  setTabOrderOfDetails();
  serveFirstKey();

  try {
    load();
  } catch (...) {
    // A constructor that throws runs no destructor body: the window is taken apart here as it is
    // when it closes, and the error goes on to the caller, which shows it (a damaged record).
    takeApart();
    throw;
  }
}

Form12::~Form12() { takeApart(); }

void Form12::takeApart() {
  // The steps stop answering their controls first, and the grids' delegates acting for their cell
  // editors (an editor open as the window goes hands its last events to its delegate, which would
  // pass them to a step reading its grid as that grid is destroyed); then the panels and their
  // controls go, while the steps and the window that their filters and connections read are still
  // whole. The steps themselves go with the window.
  details_->windowGoes();
  for (CellButtonDelegate* cells : findChildren<CellButtonDelegate*>()) cells->viewGoes();
  delete panels_;
  panels_ = nullptr;
  emptyPanel_ = sourcePanel_ = kindPanel_ = detailsPanel_ = modelCasePanel_ = estatePanel_ = nullptr;
}

void Form12::serveFirstKey() {
  // While "AR" is selected, the first Latin key typed into an empty name field becomes its Arabic
  // letter and the keyboard moves on to Arabic; the window keeps its own input state.
  firstKey_ = new input::MAP_FIRST_KEY_TO_ARABIC(optionAr_, this);
  details_->serveFirstKey(*firstKey_);
}

void Form12::buildWindowButtons() {
  windowButtons_ = platform::makeWindowButtons(
      this, {"Command2", "Command8", "Command7"},
      {solving_, platform::ReturnKind::Form10, db_, programDir_,
       [this](platform::Leaving where) { return estate_->keepOnLeaving() && details_->mayLeave(where); }});
}

void Form12::setTabOrderOfDetails() {
  // The details step's own order, then the window's own buttons.
  std::vector<QWidget*> order = details_->tabOrder();
  for (QWidget* w : {static_cast<QWidget*>(windowButtons_.minimise), static_cast<QWidget*>(windowButtons_.mainMenu),
                     static_cast<QWidget*>(windowButtons_.endProgram), static_cast<QWidget*>(optionAr_)}) {
    order.push_back(w);
  }
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// ---- Load and the steps ------------------------------------------------------------------------

void Form12::load() {
  case_table::markProgramInUse(db_);
  details_->fillStoredList(ListFilter::Whole);
  load_currency_list();
  details_->loadRelationList();
  modelCase_->load();

  const std::string stepText = data::entryStep(db_);
  if (stepText == steps::kSource) {
    step_ = Step::Source;
    panels_->setCurrentWidget(sourcePanel_);
    caseSteps_->prepareSource();
  } else if (stepText == steps::kKind) {
    step_ = Step::Kind;
    panels_->setCurrentWidget(kindPanel_);
    caseSteps_->prepareKind();
  } else if (stepText == steps::kEstate) {
    step_ = Step::Estate;
    panels_->setCurrentWidget(estatePanel_);
    estate_->prepare();
  } else if (stepText == steps::kDetails) {
    step_ = Step::Details;
    panels_->setCurrentWidget(detailsPanel_);
    details_->prepare();
  } else if (stepText == steps::kModelCase) {
    step_ = Step::ModelCase;
    panels_->setCurrentWidget(modelCasePanel_);
    prepareModelCase();
  }
  details_->refreshPickLists();
  QTimer::singleShot(0, this, &Form12::confirmByItself);
}

void Form12::prepareModelCase() {
  case_table::nameModelCaseReports(db_);
  modelCase_->prepare();
}

void Form12::confirmByItself() {
  if (platform::ProgramEnd::isEnding()) return;
  switch (step_) {
    case Step::Source:
      if (!caseSteps_->confirmSourceByItself()) showPanelToUser(sourcePanel_);
      break;
    case Step::Kind:
      if (!caseSteps_->confirmKindByItself()) showPanelToUser(kindPanel_);
      break;
    case Step::ModelCase:
      // A running batch hands over its next case without the user.
      if (modelCase_->batchRunning()) modelCase_->continueBatch();
      break;
    default:
      break;
  }
}

void Form12::showPanelToUser(QWidget* panel) {
  panel->setVisible(true);
  panels_->setCurrentWidget(panel);
  panel->setFocus();
}

void Form12::escapePressed() {
  estate_->closeCurrencyGrid();
  details_->hideRelationList();
}

void Form12::setAmountText(const QString& amount) { estate_->setAmountText(amount); }

void Form12::load_currency_list() { estate_->load_currency_list(); }

}  // namespace tarnafal::entry
