#include "entry/successive/successive_window.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/text.hpp"
#include "entry/common/archive_controls.hpp"
#include "entry/common/case_as_shown.hpp"
#include "entry/common/case_in_hand.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/damaged_records.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/long_names.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/preparer_addressee.hpp"
#include "entry/common/run_caption.hpp"
#include "entry/common/stored_case_list_view.hpp"
#include "entry/common/stored_case_panel.hpp"
#include "entry/successive/case_lines_step.hpp"
#include "entry/successive/death_blocks.hpp"
#include "entry/successive/successive_archive.hpp"
#include "entry/successive/successive_table.hpp"
#include "entry/successive/successive_texts.hpp"
#include "input/first_key_input.hpp"
#include "platform/desktop.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry::successive {

namespace {
using platform::Dialogs;

// Where the window's two forwarders stand: just left of the client area (450 and 510 twips), out of
// sight and reached by the Tab key only.
constexpr int kForwarderRunLeft = -30;
constexpr int kForwarderEndLeft = -34;
constexpr int kForwarderSize = 24;
}  // namespace

Form6::Form6(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
             QWidget* parent)
    : FixedWindow(parent), db_(db), mail_(mail), solving_(solving), programDir_(programDir) {
  setObjectName("Form6");
  staysOpenOnTitleBarClose();
  setWindowTitle(toQString(texts::kWindowTitle));
  auto* layout = new QVBoxLayout(this);

  buildWindowButtons();
  QBoxLayout* top = windowButtons_.addRowTo(layout);
  auto* helper = makeButton(this, "Command7", toQString(texts::kHelper));
  connect(helper, &QPushButton::clicked, this,
          [this] { platform::openDocument(programDir_, toQString(texts::kHelpDocument)); });
  top->addWidget(helper);
  top->addWidget(makeLanguageOption(this, optionAr_, optionEn_));

  auto* body = new QHBoxLayout;
  layout->addLayout(body, 1);
  body->addWidget(buildStoredCasePanel());
  auto* work = new QVBoxLayout;
  body->addLayout(work, 1);

  lines_ = new CaseLinesStep(db_, this);
  stored_->caseLines = lines_->grid();
  auto* blockRow = new QHBoxLayout;
  auto* blockLabel = new QLabel(toQString(entry::texts::kDeceasedLabel), this);
  blockLabel->setObjectName("Label1");
  blockRow->addWidget(blockLabel);
  blockRow->addWidget(lines_->blockDeceased(), 1);
  blockRow->addWidget(lines_->addHeirs());
  blockRow->addStretch(1);
  work->addLayout(blockRow);
  work->addWidget(lines_->grid(), 1);

  pickLists_ = new PreparerAddressee(db_, this, {"Command12", true}, [this] { writeHeaderToLines(); });
  auto* preparerRow = new QHBoxLayout;
  preparerRow->addWidget(pickLists_->preparerLabel());
  preparerRow->addWidget(pickLists_->preparer(), 1);
  preparerRow->addWidget(pickLists_->deletePreparer());
  preparerRow->addWidget(pickLists_->deleteAllPreparers());
  preparerRow->addWidget(pickLists_->toggle());
  work->addLayout(preparerRow);
  work->addWidget(pickLists_->addresseeFrame());
  connect(lines_, &CaseLinesStep::handedOnToHeader, this, [this] { pickLists_->preparer()->setFocus(); });
  work->addLayout(buildActions());

  // Hidden boxes of the case in hand and the rebuild pressed only by code.
  caseTitle_ = makeLineEdit(this, "Text_case_name");
  auto* titleLabel = new QLabel(toQString(texts::kCaseTitleLabel), this);
  auto* rebuild = makeButton(this, "Command6", toQString(texts::kRebuild));
  connect(rebuild, &QPushButton::clicked, this, [this] { table::rebuildSolverTablesNow(db_); });
  for (QWidget* hidden : {static_cast<QWidget*>(caseNo_), static_cast<QWidget*>(caseTitle_),
                          static_cast<QWidget*>(titleLabel), static_cast<QWidget*>(rebuild)}) {
    hidden->setVisible(false);
  }

  buildForwarders();
  // While "AR" is selected, the first Latin key typed into an empty name field becomes its Arabic
  // letter and the keyboard moves on to Arabic; this window keeps its own input state.
  firstKey_ = new input::MAP_FIRST_KEY_TO_ARABIC(optionAr_, this);
  lines_->serveFirstKey(*firstKey_);
  firstKey_->serve(pickLists_->addressee());
  firstKey_->serve(pickLists_->preparer());
  setTabOrders();
  try {
    load();
  } catch (...) {
    // A constructor that throws runs no destructor body: the window is taken apart here as it is
    // when it closes, and the error goes on to the caller, which shows it.
    takeApart();
    throw;
  }
}

Form6::~Form6() { takeApart(); }

void Form6::takeApart() {
  // The stored-case panel stops answering its boxes, and the grid's delegate acting for its cell
  // editors, before the window's controls go one by one.
  stored_->detach();
  for (CellButtonDelegate* cells : findChildren<CellButtonDelegate*>()) cells->viewGoes();
}

void Form6::buildWindowButtons() {
  windowButtons_ = platform::makeWindowButtons(this, {"Command8", "Command3", "Command2"},
                                               {solving_, platform::ReturnKind::Form11, db_, programDir_,
                                                [this](platform::Leaving where) { return mayLeave(where); }});
}

QWidget* Form6::buildStoredCasePanel() {
  auto* panel = new QWidget(this);
  panel->setMaximumWidth(300);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  caseNoShown_ = makeLineEdit(panel, "Text_case_no_appeare");
  caseNoShown_->setToolTip(toQString(entry::texts::kCaseNumberTip));
  titleSearch_ = makeLineEdit(panel, "Text_serch_case_name");
  titleSearch_->setToolTip(toQString(texts::kTitleSearchTip));
  grid->addWidget(new QLabel(toQString(entry::texts::kCaseNumberLabel), panel), 0, 0);
  grid->addWidget(caseNoShown_, 0, 1);
  grid->addWidget(new QLabel(toQString(entry::texts::kDeceasedLabel), panel), 1, 0);
  grid->addWidget(titleSearch_, 1, 1);
  caseNo_ = makeLineEdit(this, "Text_case_no");
  stored_ = new StoredCasePanel(db_, kStoredSuccessiveCases, {caseNoShown_, titleSearch_, caseNo_}, panel, this);
  stored_->recall = [this](long long number) { return recall(number); };
  // Enter in the number box moves on to the case's lines, which the number's case fills.
  stored_->numberEntered = [this] {
    stored_->recallFromNumberBox(StoredCasePanel::NumberLeft::ByEnter);
    lines_->grid()->setFocus();
  };
  // The stored cases' boxes and list close the deceased list, whether a case is recalled or not.
  stored_->panelFocused = [this] { lines_->closeDeceasedList(); };
  grid->addWidget(stored_->list(), 2, 0, 1, 2);
  grid->setRowStretch(2, 1);

  archiveButtons_ = makeArchiveButtons(panel);
  grid->addWidget(archiveButtons_.store, 3, 0);
  grid->addWidget(archiveButtons_.rewrite, 3, 1);
  grid->addWidget(archiveButtons_.remove, 4, 0);
  grid->addWidget(archiveButtons_.newCase, 4, 1);
  connect(archiveButtons_.newCase, &QPushButton::clicked, this, &Form6::newCase);
  connect(archiveButtons_.store, &QPushButton::clicked, this, &Form6::storeCase);
  connect(archiveButtons_.rewrite, &QPushButton::clicked, this, &Form6::rewriteCase);
  connect(archiveButtons_.remove, &QPushButton::clicked, this, &Form6::deleteCase);
  return panel;
}

QBoxLayout* Form6::buildActions() {
  auto* actions = new QHBoxLayout;
  runButton_ = makeButton(this, "Command1", toQString(entry::texts::kRun));
  auto* sort = makeButton(this, "Command5", toQString(texts::kSort));
  auto* renameHeirButton = makeButton(this, "Command14", toQString(texts::kRenameHeir));
  auto* renameFirstButton = makeButton(this, "Command15", toQString(texts::kRenameFirstDeceased));
  for (QPushButton* b : {runButton_, sort, renameHeirButton, renameFirstButton}) actions->addWidget(b);
  actions->addStretch();
  connect(runButton_, &QPushButton::clicked, this, &Form6::run);
  runCaption_ = new RunCaptionAnimation(runButton_);
  // The lines sorted are the lines the screen shows: a text left in a list stops the sort, told.
  connect(sort, &QPushButton::clicked, this, [this] {
    if (lines_->caseIsAsShown()) lines_->reloadCaseLines();
  });
  connect(renameHeirButton, &QPushButton::clicked, lines_, &CaseLinesStep::renameHeir);
  connect(renameFirstButton, &QPushButton::clicked, lines_, &CaseLinesStep::renameFirstDeceased);
  return actions;
}

void Form6::buildForwarders() {
  auto* run = makeButton(this, "Command_ALTER_run", QString());
  auto* end = makeButton(this, "Command_ALTER_endprogram", QString());
  run->setGeometry(kForwarderRunLeft, 0, kForwarderSize, kForwarderSize);
  end->setGeometry(kForwarderEndLeft, kForwarderSize, kForwarderSize, kForwarderSize);
  connect(run, &QPushButton::clicked, runButton_, &QPushButton::click);
  connect(end, &QPushButton::clicked, windowButtons_.endProgram, &QPushButton::click);
  // Forwarders that nothing shows: no user reaches them.
  auto* hiddenNew = makeButton(this, "Command_ALTER_NEW", QString());
  connect(hiddenNew, &QPushButton::clicked, this, &Form6::newCase);
  hiddenNew->setVisible(false);
  const std::pair<const char*, QPushButton*> archive[] = {{"Command_ALTER_SAVE", archiveButtons_.store},
                                                          {"Command_ALTER_EDIT", archiveButtons_.rewrite},
                                                          {"Command_ALTER_delete", archiveButtons_.remove}};
  for (const auto& [name, target] : archive) {
    QPushButton* forwarder = makeButton(this, name, QString());
    forwarder->setVisible(false);
    connect(forwarder, &QPushButton::clicked, target, &QPushButton::click);
  }
  // Its click does nothing.
  makeButton(this, "Command_ALTER_put", QString())->setVisible(false);
}

void Form6::setTabOrders() {
  // The case is entered first (the first deceased, the grid, the header), then the run and the
  // other buttons, the stored cases, the window's own buttons, and the two forwarders last.
  static const QStringList kAfterTheRun =
      QStringLiteral(
          "Command5 Command14 Command15 Command_new Command_save Command_edit Command_delete Text_case_no_appeare "
          "Text_serch_case_name DBGrid_put Command12 Command9 Command4 Command11 Command10 Check_add_warith Command7 "
          "Command8 Command3 Command2 Option_AR Command_ALTER_endprogram Command_ALTER_run")
          .split(u' ');
  std::vector<QWidget*> order = {lines_->deceasedList(), lines_->grid(), pickLists_->preparer(),
                                 pickLists_->addressee(), runButton_};
  for (const QString& name : kAfterTheRun) order.push_back(findChild<QWidget*>(name));
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Form6::load() {
  table::openWorkInProgress(db_);
  const std::optional<table::LinesHeader> header = table::headerOfLines(db_);
  if (!header) {
    // An empty case starts with the name of its first deceased.
    lines_->askForFirstDeceased(false);
  } else {
    if (header->caseNumber) {
      // The number box shows the number of the case the window opens on, as a recall leaves it.
      caseNo_->setText(QString::number(*header->caseNumber));
      caseNoShown_->setText(caseNo_->text());
    }
    if (header->damagedNumber) tellDamagedRecords({*header->damagedNumber});
    StoredNames names;
    // The frame and its toggle's caption follow the addressee the case was left with.
    if (header->addressee) {
      pickLists_->showAddressee(names.fit(pickLists_->addressee(), toQString(*header->addressee)));
    }
    if (header->preparer) {
      pickLists_->preparer()->setEditText(names.fit(pickLists_->preparer(), toQString(*header->preparer)));
    }
    names.tellCut();
  }
  lines_->loadLists();
  pickLists_->refreshLists();
  stored_->fillList(ListFilter::Whole);
  if (header) lines_->grid()->setFocus();
}

// ---- The case in hand ---------------------------------------------------------------------------

void Form6::showCaseHeader(const QString& caseNumber, const QString& title, const QString& preparer,
                           const QString& addressee) {
  caseNo_->setText(caseNumber);
  caseNoShown_->setText(caseNumber);
  StoredNames names;
  caseTitle_->setText(names.fit(caseTitle_, title));
  pickLists_->refreshLists();
  pickLists_->preparer()->setEditText(names.fit(pickLists_->preparer(), preparer));
  pickLists_->showAddressee(names.fit(pickLists_->addressee(), addressee));
  lines_->reloadCaseLines();
  names.tellCut();
}

void Form6::showCaseHeader(const SuccessiveHeader& header) {
  showCaseHeader(toQString(header.number), toQString(header.title), toQString(header.preparer),
                 toQString(header.addressee));
}

SuccessiveHeader Form6::caseHeader() const {
  return {toUtf8(caseNo_->text()), toUtf8(caseTitle_->text()), toUtf8(pickLists_->preparer()->currentText()),
          toUtf8(pickLists_->addressee()->currentText())};
}

void Form6::writeHeaderToLines() {
  table::writeHeader(db_, toUtf8(pickLists_->preparer()->currentText()),
                     toUtf8(pickLists_->addressee()->currentText()));
}

bool Form6::headerKeptInLines() {
  const std::optional<table::LinesHeader> kept = table::headerOfLines(db_);
  return !kept || (kept->preparer.value_or("") == toUtf8(pickLists_->preparer()->currentText()) &&
                   kept->addressee.value_or("") == toUtf8(pickLists_->addressee()->currentText()));
}

bool Form6::mayLeave(platform::Leaving where) {
  if (!lines_->caseIsAsShown()) return false;
  pickLists_->listNamesTyped();
  // The preparer and the addressee stand in every line; a case of no lines has nowhere to keep
  // them, nor the deceased typed into the open deceased list. What the lines carry already is not
  // written again: a case kept as the screen shows it leaves also when the database takes no writes.
  if (!headerKeptInLines()) writeHeaderToLines();
  return !typedWithoutLines() || userAgreesToLeave(where);
}

void Form6::newCase() {
  if (!mayLetCaseInHandGo(CaseGoesFor::NewCase)) return;
  startNewCase(db_);
  lines_->startAfresh();
  caseTitle_->clear();
  caseNo_->clear();
  caseNoShown_->clear();
  pickLists_->preparer()->setEditText(QString());
  lines_->askForFirstDeceased(true);
  // A new case shows every stored case again.
  stored_->fillList(ListFilter::Whole);
}

void Form6::escapePressed() { lines_->escapePressed(); }

void Form6::showEvent(QShowEvent* event) {
  FixedWindow::showEvent(event);
  // The list an empty case opens on stands under the grid's first line, which has its place only
  // once the window is laid out.
  QTimer::singleShot(0, this, [this] { lines_->placeOpenDeceasedList(); });
}

void Form6::reject() {
  // Closed without a run: the line in hand is written first, or the window stays with it.
  if (!platform::ProgramEnd::isEnding() && lines_->editingLine() && !lines_->commitEditedLine()) return;
  FixedWindow::reject();
}

// ---- The run and the archive -------------------------------------------------------------------

void Form6::run() {
  if (!lines_->caseIsAsShown()) return;
  const RunOutcome outcome = handOverCase(db_, caseHeader());
  if (outcome.refusal) {
    refuse(toQString(*outcome.refusal));
    return;
  }
  // The solving window that showed this window reads the number once the window is gone.
  mail_.Text_case_no = toUtf8(caseNo_->text());
  lines_->hidePopUps();
  accept();
}

void Form6::storeCase() {
  if (!lines_->caseIsAsShown()) return;
  // A refused store may still have given the addressee list its "-": the lists show it at once.
  showArchiveOutcome(storeSuccessiveCase(db_, caseHeader()), /*refreshListsWhenRefused=*/true);
}

void Form6::rewriteCase() {
  if (!lines_->caseIsAsShown()) return;
  showArchiveOutcome(rewriteSuccessiveCase(db_, caseHeader()), /*refreshListsWhenRefused=*/false);
}

void Form6::showArchiveOutcome(const ArchiveOutcome& outcome, bool refreshListsWhenRefused) {
  tellDamagedRecords(outcome.damaged);
  if (outcome.result == ArchiveOutcome::Result::Refused) {
    if (refreshListsWhenRefused) pickLists_->refreshLists();
    refuse(toQString(outcome.message));
    return;
  }
  if (outcome.result != ArchiveOutcome::Result::Done) return;
  showCaseHeader(outcome.header);
  Dialogs::instance().message(toQString(outcome.message));
  stored_->fillList(ListFilter::Whole);
}

void Form6::deleteCase() {
  if (caseNo_->text().isEmpty()) return;
  if (!lines_->commitEditedLine()) return;
  // Only a plain Yes deletes: the box closed any other way keeps the case. A text typed into a list
  // and not entered goes with the case: the question names it.
  if (!userAgreesToDelete(texts::kAskDelete, lines_->textTypedLine())) return;
  const ArchiveOutcome outcome = deleteSuccessiveCase(db_, caseHeader());
  if (outcome.result != ArchiveOutcome::Result::Done) return;
  // The case in hand went with its stored copy, and the lists open for its lines with it: no block
  // is open any more.
  lines_->forgetCurrentBlock();
  showCaseHeader(outcome.header);
  Dialogs::instance().message(toQString(outcome.message));
  stored_->fillList(ListFilter::Whole);
}

// ---- Recall ------------------------------------------------------------------------------------

bool Form6::mayLetCaseInHandGo(CaseGoesFor goesFor, const QString& storedNumber) {
  if (!lines_->noCellRefused()) return false;
  const bool editing = lines_->editingLine();
  const bool unsaved = editing || typedWithoutLines() || successiveCaseDiffersFromStored(db_, caseHeader());
  // A text typed into a list and not entered goes with the case: it is unsaved work too.
  const QString typed = lines_->textTypedLine();
  // One question for the whole case: the line in editing goes or stays with it.
  if (editing) lines_->lineAskedForWithTheCase();
  // A stored case in hand keeps its stored form: the question names what goes of it.
  const long long inHand = typedWholeNumber(toUtf8(caseNo_->text()));
  const QString inHandStored =
      !caseNo_->text().isEmpty() && isStoredSuccessiveCase(db_, inHand) ? QString::number(inHand) : QString();
  return userLetsCaseGo(goesFor, unsaved, typed, storedNumber, inHandStored);
}

bool Form6::typedWithoutLines() const {
  return lines_->writtenLines() == 0 &&
         headerMakesACaseInHand(toUtf8(lines_->typedDeceased()), toUtf8(pickLists_->addressee()->currentText()));
}

bool Form6::caseInHandRecalled() const { return caseNo_->text().isEmpty() || !caseTitle_->text().isEmpty(); }

bool Form6::recall(long long number) {
  // The stored copy of a case in hand the window was opened on again, with what was changed since.
  const QString numberText = QString::number(number);
  const CaseGoesFor goesFor =
      !caseInHandRecalled() && numberText == caseNo_->text() ? CaseGoesFor::ItsStoredCopy : CaseGoesFor::StoredCase;
  if (isStoredSuccessiveCase(db_, number) && !mayLetCaseInHandGo(goesFor, numberText)) {
    caseNoShown_->setText(caseNo_->text());
    return false;
  }
  // A line being edited belongs to the case that is being replaced.
  lines_->dropEditedLine();
  const std::optional<SuccessiveHeader> header = LOAD_STORED_CASE(db_, number);
  if (!header) {
    // No stored case has that number: the case in hand stays, and so does its number.
    caseNoShown_->setText(caseNo_->text());
    return false;
  }
  // The lists open for the lines of the case replaced close with it.
  lines_->forgetCurrentBlock();
  showCaseHeader(*header);
  return true;
}

}  // namespace tarnafal::entry::successive
