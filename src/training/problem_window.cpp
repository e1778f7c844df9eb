#include "training/problem_window.hpp"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/case_tables.hpp"
#include "entry/common/case_steps.hpp"
#include "entry/common/estate_model_steps.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "training/answer_grid.hpp"
#include "training/training_texts.hpp"

namespace tarnafal::training {

namespace {
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::Dialogs;

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(toQString(caption), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

QLineEdit* totalBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  // The totals are only shown.
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignCenter);
  box->setMaximumWidth(140);
  return box;
}

void refuse(const char* text) { Dialogs::instance().message(toQString(text), BoxIcon::Critical, BoxButtons::Ok); }

// The width of the answer column.
constexpr double kAnswerColumnTwips = 1905;

constexpr int slotOf(Level level) { return static_cast<int>(level) - 1; }

constexpr const char* kLevelNames[] = {"Option_1_LEVEL", "Option_2_LEVEL", "Option_3_LEVEL"};
constexpr const char* kLevelCaptions[] = {texts::kLevelFirst, texts::kLevelSecond, texts::kLevelThird};
constexpr Level kLevels[] = {Level::First, Level::Second, Level::Third};
}  // namespace

Form5::Form5(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
             RandomSource& random, QWidget* parent)
    : FixedWindow(parent), db_(db), mail_(mail), solving_(solving), programDir_(programDir), random_(random) {
  setObjectName("Form5");
  staysOpenOnTitleBarClose();
  setWindowTitle(toQString(texts::kForm5Caption));
  auto* layout = new QVBoxLayout(this);
  buildWindowButtons();
  windowButtons_.addRowTo(layout);

  panels_ = new QStackedWidget(this);
  emptyPanel_ = new QWidget(panels_);
  panels_->addWidget(emptyPanel_);
  // The source and kind steps are the entry windows' shared steps.
  caseSteps_ = new entry::CaseSteps(db_, mail_, this);
  connect(caseSteps_, &entry::CaseSteps::answered, this, &QDialog::accept);
  panels_->addWidget(sourcePanel_ = caseSteps_->sourcePanel());
  panels_->addWidget(kindPanel_ = caseSteps_->kindPanel());
  // So are the model-case and estate steps; the training keeps no last amount.
  modelCase_ = new entry::ModelCaseStep(db_, mail_, this);
  connect(modelCase_, &entry::ModelCaseStep::answered, this, &QDialog::accept);
  panels_->addWidget(modelCasePanel_ = modelCase_->panel());
  estate_ = new entry::EstateStep(db_, mail_, false, this);
  connect(estate_, &entry::EstateStep::answered, this, &QDialog::accept);
  panels_->addWidget(estatePanel_ = estate_->panel());
  panels_->addWidget(buildDetailsPanel());
  panels_->setCurrentWidget(emptyPanel_);
  layout->addWidget(panels_, 1);
  load();
}

Form5::~Form5() = default;

void Form5::buildWindowButtons() {
  // An answer still being typed is written as leaving its cell writes it: the buttons take no focus
  // from the cell. A refused answer does not keep the student in the window: it is the student's
  // work that is lost, and is named so, once. A database that refused it is told so by the way out,
  // which then spares it the end's own writes.
  const platform::LostWorkTexts lost = {texts::kAnswerLostOnEnd, texts::kAnswerLostOnMainMenu};
  windowButtons_ = platform::makeWindowButtons(
      this, {"Command9", "Command8", "Command7"},
      {solving_, platform::ReturnKind::Form9, db_, programDir_,
       [this, lost](platform::Leaving where) {
         if (grid_ == nullptr) return true;
         if (const std::optional<AnswerModel::Refusal> refused = grid_->writeTypedAnswer()) {
           if (refused->error) throw *refused->error;
           const char* notKept = where == platform::Leaving::ToMainMenu ? lost.onMainMenu : lost.onEnd;
           Dialogs::instance().message(toQString(notKept) + refused->message(), BoxIcon::Critical, BoxButtons::Ok);
         }
         return true;
       },
       lost});
}

QWidget* Form5::buildDetailsPanel() {
  detailsPanel_ = new QGroupBox(toQString(texts::kDetailsFrame));
  detailsPanel_->setObjectName("Frame_case_details");
  auto* grid = new QGridLayout(detailsPanel_);

  // Right: the levels, the draw and the step through the set.
  auto* setColumn = new QVBoxLayout;
  levels_ = new QGroupBox(toQString(texts::kLevelsFrame), detailsPanel_);
  levels_->setObjectName("Frame1");
  auto* levelsLayout = new QVBoxLayout(levels_);
  levelGroup_ = new QButtonGroup(this);
  for (Level level : kLevels) {
    auto* option = new QRadioButton(toQString(kLevelCaptions[slotOf(level)]), levels_);
    option->setObjectName(kLevelNames[slotOf(level)]);
    levelButtons_[slotOf(level)] = option;
    levelGroup_->addButton(option, static_cast<int>(level));
    levelsLayout->addWidget(option);
  }
  levelButtons_[slotOf(Level::First)]->setChecked(true);
  // A level becomes the student's choice whenever the selection changes, by the mouse or by the
  // keyboard; the load's own restoring of the stored level blocks this.
  connect(levelGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) levelChosen(static_cast<Level>(id));
  });
  setColumn->addWidget(levels_);
  drawButton_ = button(detailsPanel_, "Command_put", texts::kDrawSet);
  connect(drawButton_, &QPushButton::clicked, this, &Form5::drawNewSet);
  setColumn->addWidget(drawButton_);
  stepButton_ = button(detailsPanel_, "Command6", texts::kProblemFirst);
  stepButton_->setVisible(false);
  connect(stepButton_, &QPushButton::clicked, this, &Form5::stepToNextProblem);
  setColumn->addWidget(stepButton_);
  setColumn->addStretch();
  grid->addLayout(setColumn, 0, 0, 4, 1);

  // Middle: the deceased's heading, the total above the grid, the answer grid, the total below.
  auto* heading = new QLabel(toQString(texts::kDeceasedHeading), detailsPanel_);
  grid->addWidget(heading, 0, 1);
  auto* aboveRow = new QHBoxLayout;
  auto* of = new QLabel(toQString(texts::kTotalOf), detailsPanel_);
  totalAbove_ = totalBox(detailsPanel_, "Text_sum1");
  aboveRow->addWidget(of);
  aboveRow->addWidget(totalAbove_);
  aboveRow->addStretch();
  grid->addLayout(aboveRow, 1, 1);

  answers_ = new AnswerModel(db_, this);
  grid_ = new AnswerGridView(detailsPanel_);
  grid_->setObjectName("DBGrid1");
  grid_->setModel(answers_);
  grid_->horizontalHeader()->setSectionResizeMode(AnswerModel::kAnswerColumn, QHeaderView::Fixed);
  grid_->horizontalHeader()->resizeSection(AnswerModel::kAnswerColumn, platform::twipsToPixels(kAnswerColumnTwips));
  grid_->horizontalHeader()->setSectionResizeMode(AnswerModel::kRelationColumn, QHeaderView::Stretch);
  grid_->horizontalHeader()->setSectionResizeMode(AnswerModel::kNameColumn, QHeaderView::Stretch);
  grid_->installEventFilter(this);
  connect(answers_, &AnswerModel::answerWritten, this, &Form5::GET_SUM);
  grid->addWidget(grid_, 2, 1);

  auto* belowRow = new QHBoxLayout;
  auto* totalLabel = new QLabel(toQString(texts::kTotal), detailsPanel_);
  total_ = totalBox(detailsPanel_, "Text_sum");
  belowRow->addWidget(totalLabel);
  belowRow->addWidget(total_);
  belowRow->addStretch();
  grid->addLayout(belowRow, 3, 1);

  // Left: the kinds of heirs of the problem.
  kindsFrame_ = new QGroupBox(toQString(texts::kKindsFrame), detailsPanel_);
  kindsFrame_->setObjectName("Frame_SHARE_AMOUNT_ERROR");
  auto* kindsLayout = new QVBoxLayout(kindsFrame_);
  kinds_ = new QListWidget(kindsFrame_);
  kinds_->setObjectName("List_SHARE_AMOUNT_ERROR");
  kinds_->setFocusPolicy(Qt::NoFocus);
  kindsLayout->addWidget(kinds_);
  kindsFrame_->setVisible(false);
  grid->addWidget(kindsFrame_, 0, 2, 4, 1);
  // The list and the step button keep their room while hidden: the answer grid and the totals stay
  // where they are whichever problem is in hand.
  for (QWidget* w : {static_cast<QWidget*>(kindsFrame_), static_cast<QWidget*>(stepButton_)}) {
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
  }

  checkButton_ = button(detailsPanel_, "Command1", texts::kCheck);
  checkButton_->setEnabled(false);
  // A click on the check leaves the focus in the answer being typed: the check writes it, and tells
  // once when it is refused (the cell losing the focus would try it, and tell it, first).
  checkButton_->setFocusPolicy(Qt::TabFocus);
  connect(checkButton_, &QPushButton::clicked, this, &Form5::checkProblem);
  auto* checkRow = new QHBoxLayout;
  checkRow->addStretch();
  checkRow->addWidget(checkButton_);
  checkRow->addStretch();
  grid->addLayout(checkRow, 4, 0, 1, 3);

  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);

  // The student works in the grid, then checks; the levels and the set come after.
  setTabOrder(grid_, checkButton_);
  setTabOrder(checkButton_, stepButton_);
  setTabOrder(stepButton_, drawButton_);
  return detailsPanel_;
}

// ---- Load and the steps ------------------------------------------------------------------------

void Form5::load() {
  // The program is in use from the first entry window on; the self-test runs again only after an
  // orderly end.
  {
    data::Database::Transaction tx(db_);
    db_.exec("DELETE FROM CHECK_FILE");
    db_.exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES (?)", {std::string("1")});
    tx.commit();
  }
  load_currency_list();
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
  } else if (stepText == steps::kDetails) {
    step_ = Step::Details;
    panels_->setCurrentWidget(detailsPanel_);
    prepareDetails();
  } else if (stepText == steps::kEstate) {
    step_ = Step::Estate;
    panels_->setCurrentWidget(estatePanel_);
    estate_->prepare();
  } else if (stepText == steps::kModelCase) {
    step_ = Step::ModelCase;
    panels_->setCurrentWidget(modelCasePanel_);
    modelCase_->prepare();
    // A model-case run opens the catalogue searched with what the search box holds.
    if (!modelCase_->batchRunning() && mail_.Text_stored_case_procejer == "1") modelCase_->searchCatalogue();
  }
  QTimer::singleShot(0, this, &Form5::confirmByItself);
}

void Form5::load_currency_list() { estate_->load_currency_list(); }

void Form5::escapePressed() { estate_->closeCurrencyGrid(); }

void Form5::confirmByItself() {
  if (platform::ProgramEnd::isEnding()) return;
  if (step_ == Step::Source && !caseSteps_->confirmSourceByItself()) showPanelToUser(sourcePanel_);
  if (step_ == Step::Kind && !caseSteps_->confirmKindByItself()) showPanelToUser(kindPanel_);
  // A running batch hands on its next case without the user.
  if (step_ == Step::ModelCase && modelCase_->batchRunning()) modelCase_->continueBatch();
}

void Form5::showPanelToUser(QWidget* panel) {
  panel->setVisible(true);
  panels_->setCurrentWidget(panel);
  panel->setFocus();
}

void Form5::prepareDetails() {
  checkButton_->setEnabled(true);
  takeProblemInHand();
  restoreLevel();
  const bool retry = retryUnderWay(db_);
  if (retry) {
    // The problem being retried is the one in WARITH: its deceased and title come from its rows.
    if (const auto first = db_.first("SELECT deth_name, case_name FROM WARITH ORDER BY ar")) {
      deceased_ = toQString(first->text("deth_name"));
      title_ = toQString(first->text("case_name"));
    }
    RELATION_SUM();
  }
  answers_->reload();
  setStepButton(captionAtOpening(problemsLeft(db_), retry));
  // The student starts with the answers.
  grid_->setFocus();
  grid_->goToAnswer(0);
}

void Form5::takeProblemInHand() {
  const auto first = db_.first("SELECT case_no, deth_name, case_name FROM WARITH ORDER BY ar");
  if (!first) return;
  if (data::asNumber((*first)["case_no"]) == 0) {
    // A case that was never stored: the student may take it up, or it goes. Enter keeps it.
    const bool keep = Dialogs::instance().message(toQString(texts::kReopenUnstored), BoxIcon::None,
                                                  BoxButtons::YesNo) == BoxAnswer::Yes;
    if (keep && !data::isNull((*first)["deth_name"])) {
      deceased_ = toQString(first->text("deth_name"));
      title_ = toQString(first->text("case_name"));
      problemNumber_.reset();
    } else {
      db_.exec("DELETE FROM WARITH");
    }
    return;
  }
  // A problem stays in hand only when the checking window left its number to go on with.
  if (const auto goOn = db_.first("SELECT case_no FROM case_no")) {
    data::Database::Transaction tx(db_);
    problemNumber_ = db_.whole(goOn->at(0), "case_no.case_no");
    db_.exec("DELETE FROM case_no");
    tx.commit();
  } else {
    db_.exec("DELETE FROM WARITH");
  }
}

void Form5::restoreLevel() { showLevel(storedLevel(db_)); }

void Form5::showLevel(Level level) {
  // Showing a level is no choice of the student's: nothing is reset or stored.
  const QSignalBlocker blocker(levelGroup_);
  levelButtons_[slotOf(level)]->setChecked(true);
  levelShown_ = level;
}

Level Form5::selectedLevel() const {
  const int id = levelGroup_->checkedId();
  return id < 0 ? Level::First : static_cast<Level>(id);
}

void Form5::setStepButton(const char* caption) {
  if (caption) stepButton_->setText(toQString(caption));
  stepButton_->setVisible(caption != nullptr);
}

void Form5::clearTotals() {
  total_->clear();
  totalAbove_->clear();
}

// ---- Totals and kinds ----------------------------------------------------------------------------

void Form5::GET_SUM() {
  clearTotals();
  // The grid's answers are WARITH's: the total reads nothing. Read at every key, a database that
  // refuses reads would bring a message at every key, and the Enter or Esc that answered one,
  // let go over the grid, would bring the next.
  if (const std::optional<std::int64_t> sum = answers_->total()) {
    total_->setText(QString::number(*sum));
    totalAbove_->setText(QString::number(*sum));
  }
}

void Form5::RELATION_SUM() {
  kinds_->clear();
  const std::vector<std::string> lines = heirKinds(db_);
  if (lines.empty()) return;
  kindsFrame_->setVisible(true);
  for (const std::string& line : lines) kinds_->addItem(toQString(line));
}

// ---- Set, step, load -------------------------------------------------------------------------

void Form5::clearProblemShown() {
  kindsFrame_->setVisible(false);
  answers_->reload();
  title_.clear();
  deceased_.clear();
  problemNumber_.reset();
  clearTotals();
  grid_->setFocus();
}

void Form5::levelChosen(Level level) {
  // An answer refused keeps the level the student had, with its set.
  if (!grid_->answersAsShown()) {
    showLevel(levelShown_);
    return;
  }
  levelShown_ = level;
  chooseLevel(db_, level);
  clearProblemShown();
  stepButton_->setVisible(false);
}

void Form5::drawNewSet() {
  if (!grid_->answersAsShown()) return;
  drawSet(db_, selectedLevel(), random_);
  clearProblemShown();
  stepButton_->setVisible(true);
  stepToNextProblem();
}

void Form5::stepToNextProblem() {
  if (!grid_->answersAsShown()) return;
  endRetry(db_);
  setStepButton(captionOfStep(problemsLeft(db_)));
  // With nothing left (the last problem of the set was being retried) the step still ends the
  // problem in hand: a retry ended here cannot be checked again with three new tries.
  loadProblem(lowestProblemLeft(db_));
}

void Form5::loadProblem(std::optional<std::int64_t> number) {
  clearTotals();
  LoadedProblem loaded;
  if (number) {
    loaded = training::loadProblem(db_, *number);
  } else {
    db_.exec("DELETE FROM WARITH");
  }
  // A number the bank has no problem under, or none, leaves the grid empty and the boxes as they
  // were.
  if (loaded.found) {
    problemNumber_ = loaded.number;
    title_ = toQString(loaded.title);
    deceased_ = toQString(loaded.deceased);
  }
  answers_->reload();
  grid_->setFocus();
  grid_->goToAnswer(0);
  RELATION_SUM();
  if (kinds_->count() == 0) kindsFrame_->setVisible(false);
}

// ---- Check ---------------------------------------------------------------------------------------

void Form5::checkProblem() {
  // A refused answer is typed again in its cell, for another check once it is an answer the
  // database takes: nothing is handed over, and no try is used.
  if (!grid_->answersAsShown()) return;
  if (!db_.first("SELECT 1 FROM WARITH") || deceased_.isEmpty()) {
    refuse(texts::kIncomplete);
    return;
  }
  handOverForCheck(db_, toUtf8(deceased_), toUtf8(title_), problemNumber_.value_or(0));
  mail_.Text_deth_name = toUtf8(deceased_);
  mail_.Text_case_no = problemNumber_ ? std::to_string(*problemNumber_) : std::string();
  accept();
}

bool Form5::eventFilter(QObject* watched, QEvent* event) {
  // Every key in the grid shows the totals of the answers written so far.
  if (watched == grid_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    const bool handled = FixedWindow::eventFilter(watched, event);
    GET_SUM();
    return handled;
  }
  return FixedWindow::eventFilter(watched, event);
}

}  // namespace tarnafal::training
