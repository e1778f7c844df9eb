#include "entry/successive/successive_window.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.hpp"

#include "entry/common/archive_controls.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/grid_row_menu.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/preparer_addressee.hpp"
#include "entry/common/relation_rules.hpp"
#include "entry/common/run_caption.hpp"
#include "entry/common/stored_case_list_model.hpp"
#include "entry/common/stored_case_list_view.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "entry/successive/death_blocks.hpp"
#include "entry/successive/help_note.hpp"
#include "entry/successive/renames.hpp"
#include "entry/successive/successive_archive.hpp"
#include "entry/successive/successive_texts.hpp"
#include "input/first_key_input.hpp"
#include "platform/desktop.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"

namespace tarnafal::entry::successive {

namespace {
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::Dialogs;

QString q(const std::string& s) { return QString::fromStdString(s); }
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
std::string s(const QString& q) { return q.toStdString(); }

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// A new name typed into an input box for `oldName`, held to the limit of a name (told when cut).
QString limitedName(const QString& oldName, const QString& typed) {
  const LimitedEdit edit = limitEdit(oldName, typed, limits::kPersonName);
  if (edit.dropped > 0) tellNameCut(limits::kPersonName);
  return edit.text;
}

void fillList(QComboBox* list, const std::vector<std::string>& names) {
  list->blockSignals(true);
  list->clear();
  for (const std::string& name : names) list->addItem(q(name));
  list->blockSignals(false);
}

// Where the window's two forwarders stand: just left of the client area (450 and 510 twips), out of
// sight and reached by the Tab key only.
constexpr int kForwarderRunLeft = -30;
constexpr int kForwarderEndLeft = -34;
constexpr int kForwarderSize = 24;
constexpr int kListMinimumWidth = 220;
constexpr int kNoteGap = 6;  // between the relation list and the note beside it

// The grid shows the columns the user works with; the case number and the line number are the
// table's own and stay hidden. The two name columns share what the others leave, so the grid never
// needs a horizontal scroll; a long name is cut short in its cell and shows whole in its list.
constexpr int kHiddenColumns[] = {CaseLinesModel::kCaseNoColumn, CaseLinesModel::kLineColumn};
constexpr int kFixedColumnWidths[][2] = {
    {CaseLinesModel::kRelationColumn, 120}, {CaseLinesModel::kStatusColumn, 70}, {CaseLinesModel::kBlockColumn, 90}};
}  // namespace

Form6::Form6(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
             QWidget* parent)
    : FixedWindow(parent), db_(db), mail_(mail), solving_(solving), programDir_(programDir) {
  setObjectName("Form6");
  staysOpenOnTitleBarClose();
  setWindowTitle(u(texts::kWindowTitle));
  auto* layout = new QVBoxLayout(this);

  buildWindowButtons();
  QBoxLayout* top = windowButtons_.addRowTo(layout);
  auto* helper = makeButton(this, "Command7", u(texts::kHelper));
  connect(helper, &QPushButton::clicked, this,
          [this] { platform::openDocument(programDir_, u(texts::kHelpDocument)); });
  top->addWidget(helper);
  top->addWidget(makeLanguageOption(this, optionAr_, optionEn_));

  auto* body = new QHBoxLayout;
  layout->addLayout(body, 1);
  body->addWidget(buildStoredCasePanel());
  auto* work = new QVBoxLayout;
  body->addLayout(work, 1);

  auto* blockRow = new QHBoxLayout;
  auto* blockLabel = new QLabel(u(entry::texts::kDeceasedLabel), this);
  blockLabel->setObjectName("Label1");
  blockDeceased_ = makeLineEdit(this, "Text_deth_name_ind");
  blockDeceased_->setReadOnly(true);
  blockNumber_ = makeLineEdit(this, "Text_deth_no_ind");
  blockNumber_->setVisible(false);
  addHeirs_ = new QCheckBox(u(texts::kAddHeirs), this);
  addHeirs_->setObjectName("Check_add_warith");
  addHeirs_->setToolTip(u(texts::kAddHeirsTip));
  connect(addHeirs_, &QCheckBox::clicked, this, &Form6::addHeirsClicked);
  blockRow->addWidget(blockLabel);
  blockRow->addWidget(blockDeceased_, 1);
  blockRow->addWidget(addHeirs_);
  blockRow->addStretch(1);
  work->addLayout(blockRow);

  buildGrid();
  work->addWidget(grid_, 1);

  pickLists_ = new PreparerAddressee(db_, this, {"Command12", true}, [this] { writeHeaderToLines(); });
  auto* preparerRow = new QHBoxLayout;
  preparerRow->addWidget(pickLists_->preparerLabel());
  preparerRow->addWidget(pickLists_->preparer(), 1);
  preparerRow->addWidget(pickLists_->deletePreparer());
  preparerRow->addWidget(pickLists_->deleteAllPreparers());
  preparerRow->addWidget(pickLists_->toggle());
  work->addLayout(preparerRow);
  work->addWidget(pickLists_->addresseeFrame());

  auto* actions = new QHBoxLayout;
  runButton_ = makeButton(this, "Command1", u(entry::texts::kRun));
  auto* sort = makeButton(this, "Command5", u(texts::kSort));
  auto* renameHeirButton = makeButton(this, "Command14", u(texts::kRenameHeir));
  auto* renameFirstButton = makeButton(this, "Command15", u(texts::kRenameFirstDeceased));
  for (QPushButton* b : {runButton_, sort, renameHeirButton, renameFirstButton}) actions->addWidget(b);
  actions->addStretch();
  work->addLayout(actions);
  connect(runButton_, &QPushButton::clicked, this, &Form6::run);
  runCaption_ = new RunCaptionAnimation(runButton_);
  connect(sort, &QPushButton::clicked, this, [this] {
    if (commitEditedLine()) reloadCaseLines();
  });
  connect(renameHeirButton, &QPushButton::clicked, this, &Form6::renameHeir);
  connect(renameFirstButton, &QPushButton::clicked, this, &Form6::renameFirstDeceased);

  // Hidden boxes of the case in hand and the rebuild pressed only by code.
  caseNo_ = makeLineEdit(this, "Text_case_no");
  caseTitle_ = makeLineEdit(this, "Text_case_name");
  scratch_ = makeLineEdit(this, "Text_serch");
  auto* titleLabel = new QLabel(u(texts::kCaseTitleLabel), this);
  rebuild_ = makeButton(this, "Command6", u(texts::kRebuild));
  connect(rebuild_, &QPushButton::clicked, this, &Form6::rebuildSolverTablesClicked);
  for (QWidget* hidden :
       {static_cast<QWidget*>(caseNo_), static_cast<QWidget*>(caseTitle_), static_cast<QWidget*>(scratch_),
        static_cast<QWidget*>(titleLabel), static_cast<QWidget*>(rebuild_)}) {
    hidden->setVisible(false);
  }

  buildPopUpLists();
  buildForwarders();
  serveFirstKey();
  setTabOrders();
  // A new case shows every stored case again.
  connect(this, &Form6::newCaseStarted, this, [this] { fillStoredList(ListFilter::Whole); });
  load();
}

Form6::~Form6() = default;

void Form6::buildWindowButtons() {
  windowButtons_ = makeWindowButtons(
      this, {"Command8", "Command3", "Command2"},
      {solving_, platform::ReturnKind::Form11, db_, programDir_, [this](Leaving where) { return mayLeave(where); }});
}

QWidget* Form6::buildStoredCasePanel() {
  auto* panel = new QWidget(this);
  panel->setMaximumWidth(300);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  caseNoShown_ = makeLineEdit(panel, "Text_case_no_appeare");
  caseNoShown_->setToolTip(u(entry::texts::kCaseNumberTip));
  titleSearch_ = makeLineEdit(panel, "Text_serch_case_name");
  titleSearch_->setToolTip(u(texts::kTitleSearchTip));
  grid->addWidget(new QLabel(u(entry::texts::kCaseNumberLabel), panel), 0, 0);
  grid->addWidget(caseNoShown_, 0, 1);
  grid->addWidget(new QLabel(u(entry::texts::kDeceasedLabel), panel), 1, 0);
  grid->addWidget(titleSearch_, 1, 1);
  storedModel_ = new StoredCaseListModel(u(entry::texts::kDeceasedLabel), u(entry::texts::kCaseNumberLabel), this);
  storedList_ = makeStoredCaseList(panel, storedModel_);
  grid->addWidget(storedList_, 2, 0, 1, 2);
  grid->setRowStretch(2, 1);
  // A stored case replaces the case in hand when the user chooses it in the list (a press, a key),
  // never because the list took the focus: passing through it keeps lines not stored yet.
  connect(storedList_, &StoredCaseListView::chosen, this, [this](int row, int key) {
    recall(storedModel_->numberAt(row));
    if (key == Qt::Key_Home) titleSearch_->setFocus();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) grid_->setFocus();
  });
  for (QLineEdit* box : {caseNoShown_, titleSearch_}) box->installEventFilter(this);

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

void Form6::buildGrid() {
  lines_ = new CaseLinesModel(db_, this);
  // A line checks against the block it stands in, or the one it will join: never the block the
  // boxes happen to show.
  lines_->blockOfLine = [this](const CaseLine& line) -> std::optional<std::int64_t> {
    if (line.block) return line.block;
    return addHeirs_->isChecked() ? currentBlock() : std::nullopt;
  };
  lines_->cellRefused = [this](const QString& text) { refuseLater(text); };

  grid_ = new QTableView(this);
  grid_->setObjectName("DBGrid3");
  grid_->setModel(lines_);
  grid_->setToolTip(u(texts::kGridTip));
  grid_->setTabKeyNavigation(false);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A click on a relation, heir-name or deceased cell opens that column's list; only the heir name
  // is typed into its cell.
  grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  for (int column : kHiddenColumns) grid_->setColumnHidden(column, true);
  QHeaderView* header = grid_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Stretch);
  for (const auto& [column, width] : kFixedColumnWidths) {
    header->setSectionResizeMode(column, QHeaderView::Fixed);
    grid_->setColumnWidth(column, width);
  }
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* delegate = new CellButtonDelegate(
      this, {CaseLinesModel::kRelationColumn, CaseLinesModel::kHeirColumn, CaseLinesModel::kDeceasedColumn}, grid_);
  delegate->setTextLimit(CaseLinesModel::kHeirColumn, limits::kPersonName);
  grid_->setItemDelegate(delegate);
  connect(delegate, &CellButtonDelegate::buttonClicked, this, [this](const QModelIndex& index) {
    grid_->setCurrentIndex(index);
    openListOfColumn(index.column());
  });
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) { openListOfColumn(index.column()); });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            if (restoringRow_ || !before.isValid() || lines_->editingRow() != before.row()) return;
            if (auto refusal = lines_->writeEditedLine(lineContext())) {
              // The refused line stays in editing, and the cursor goes back to it.
              refuseLater(q(*refusal));
              const int row = before.row();
              const int column = now.isValid() ? now.column() : before.column();
              QTimer::singleShot(0, this, [this, row, column] { goToRow(row, column); });
            }
          });
  connect(grid_->verticalHeader(), &QHeaderView::sectionPressed, this, &Form6::selectLine);
  offerRowMenu(grid_, [this](QWidget* from, const QPoint& pos, int row) { linesContextMenu(from, pos, row); });
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
}

void Form6::buildPopUpLists() {
  relationList_ = new PopUpList("DBList_relation", this);
  deathList_ = new PopUpList("DBList_deth_name", this);
  heirNames_ = new PopUpList("DBCombo_w_name", this);
  for (PopUpList* list : {relationList_, deathList_, heirNames_}) list->setVisible(false);
  for (PopUpList* names : {deathList_, heirNames_}) holdToLimit(names->lineEdit(), limits::kPersonName);
  help_ = makeHelpNote(this);

  connect(relationList_, &PopUpList::chosen, this, &Form6::ADD_RELATION);
  connect(relationList_, &PopUpList::escaped, this, [this] {
    grid_->setFocus();
    relationList_->setVisible(false);
    help_->setVisible(false);
  });
  connect(deathList_, &PopUpList::chosen, this, &Form6::chooseDeceased);
  connect(deathList_, &PopUpList::escaped, this, [this] {
    grid_->setFocus();
    deathList_->setVisible(false);
  });
  connect(heirNames_, &PopUpList::chosen, this, [this] { finishHeirNameList(true); });
  connect(heirNames_, &PopUpList::escaped, this, [this] { finishHeirNameList(false); });
  heirNames_->installEventFilter(this);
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

void Form6::serveFirstKey() {
  // While "AR" is selected, the first Latin key typed into an empty name field becomes its Arabic
  // letter and the keyboard moves on to Arabic; this window keeps its own input state.
  firstKey_ = new input::MAP_FIRST_KEY_TO_ARABIC(optionAr_, this);
  firstKey_->serve(heirNames_);
  firstKey_->serve(deathList_);
  firstKey_->serve(relationList_);
  firstKey_->serve(pickLists_->addressee());
  firstKey_->serve(pickLists_->preparer());
  firstKey_->serveGrid(grid_, {CaseLinesModel::kHeirColumn});
}

void Form6::setTabOrders() {
  // The case is entered first (the first deceased, the grid, the header), then the run and the
  // other buttons, the stored cases, the window's own buttons, and the two forwarders last.
  std::vector<QWidget*> order = {deathList_, grid_, pickLists_->preparer(), pickLists_->addressee(), runButton_};
  for (const char* name : {"Command5",
                           "Command14",
                           "Command15",
                           "Command_new",
                           "Command_save",
                           "Command_edit",
                           "Command_delete",
                           "Text_case_no_appeare",
                           "Text_serch_case_name",
                           "DBGrid_put",
                           "Command12",
                           "Command9",
                           "Command4",
                           "Command11",
                           "Command10",
                           "Check_add_warith",
                           "Command7",
                           "Command8",
                           "Command3",
                           "Command2",
                           "Option_AR",
                           "Command_ALTER_endprogram",
                           "Command_ALTER_run"}) {
    order.push_back(findChild<QWidget*>(name));
  }
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Form6::load() {
  // The program is in use from the first entry window on; the self-test runs again only after an
  // orderly end. Lines of block 0 belong to no case and go.
  {
    data::Database::Transaction tx(db_);
    db_.exec("DELETE FROM CHECK_FILE");
    db_.exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
    db_.exec("DELETE FROM MUNASKA_TEMP WHERE arrange = 0");
    tx.commit();
  }
  const auto first =
      db_.first("SELECT case_no, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME FROM MUNASKA_TEMP ORDER BY arrange, ar LIMIT 1");
  if (!first) {
    // An empty case starts with the name of its first deceased.
    deathList_->setVisible(true);
    deathList_->setFocus();
  } else {
    if (data::asNumber(first->at(0)) != 0) caseNo_->setText(q(data::asText(first->at(0))));
    // The frame and its toggle's caption follow the addressee the case was left with.
    if (!data::isNull(first->at(2))) pickLists_->showAddressee(q(data::asText(first->at(2))));
    if (!data::isNull(first->at(1))) pickLists_->preparer()->setEditText(q(data::asText(first->at(1))));
  }
  fillCombo(relationList_, db_, "SELECT relations FROM RELATIONS ORDER BY au");
  if (relationList_->count() > 0) relationList_->setEditText(relationList_->itemText(0));
  lines_->reload();
  pickLists_->refreshLists();
  fillStoredList(ListFilter::Whole);
  if (first) grid_->setFocus();
}

// ---- The current block and the line in hand ---------------------------------------------------

std::optional<std::int64_t> Form6::currentBlock() const {
  if (blockNumber_->text().isEmpty()) return std::nullopt;
  return typedWholeNumber(s(blockNumber_->text()));
}

void Form6::setCurrentBlock(std::optional<std::int64_t> block) {
  blockNumber_->setText(block ? QString::number(*block) : QString());
  blockDeceased_->setText(q(deceasedOfBlock(db_, block)));
}

void Form6::followCurrentLine() {
  // Outside add-heirs mode the current block is the block of the line in hand.
  if (addHeirs_->isChecked()) return;
  const int row = currentRow();
  if (row < 0) return;
  setCurrentBlock(lines_->line(row).block);
}

LineContext Form6::lineContext() const { return {addHeirs_->isChecked(), currentBlock()}; }

int Form6::currentRow() const {
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

int Form6::rowToEdit() {
  int row = currentRow();
  if (row < 0) {
    row = lines_->storedLines();
    goToRow(row, CaseLinesModel::kRelationColumn);
  }
  const int editing = lines_->editingRow();
  if (editing >= 0 && editing != row && !writeLineMovingOn()) return -1;
  return row;
}

void Form6::goToRow(int row, int column) {
  restoringRow_ = true;
  grid_->setCurrentIndex(lines_->index(std::clamp(row, 0, lines_->rowCount() - 1), column));
  restoringRow_ = false;
}

bool Form6::commitEditedLine() {
  const std::optional<std::string> refusal = lines_->writeEditedLine(lineContext());
  if (!refusal) return true;
  ++lineSettles_;
  refuseNow(q(*refusal));
  // A line the rules refuse is the user's to correct or to let go; it never holds back the lines
  // that are written. The question's default takes the user back to it.
  if (userAgrees(texts::kDropUnwrittenLine)) {
    lines_->cancelEdit();
    return true;
  }
  backToEditedLine();
  return false;
}

bool Form6::writeLineMovingOn() {
  const std::optional<std::string> refusal = lines_->writeEditedLine(lineContext());
  if (!refusal) return true;
  refuseNow(q(*refusal));
  backToEditedLine();
  return false;
}

void Form6::settleEditedLineLater() {
  // The focus is still on its way to another control: the refusal and the question follow once it
  // has arrived, unless what the user went there for (a button) has settled the line already.
  const int settles = lineSettles_;
  QTimer::singleShot(0, this, [this, settles] {
    if (settles == lineSettles_ && lines_->editingRow() >= 0 && !platform::ProgramEnd::isEnding()) {
      commitEditedLine();
    }
  });
}

void Form6::backToEditedLine() {
  const int row = lines_->editingRow();
  if (row < 0) return;
  grid_->setFocus();
  const bool deceasedLine = !lines_->line(row).deceased.empty();
  goToRow(row, deceasedLine ? CaseLinesModel::kDeceasedColumn : CaseLinesModel::kHeirColumn);
}

bool Form6::mayLeave(Leaving where) {
  if (!commitEditedLine()) return false;
  // The preparer and the addressee stand in every line; a case of no lines has nowhere to keep
  // them, nor the deceased typed into the open deceased list.
  writeHeaderToLines();
  return !typedWithoutLines() || userAgreesToLeave(where);
}

void Form6::reloadCaseLines() {
  // The line in hand stays the current one wherever the sorting puts it.
  const int row = currentRow();
  const std::optional<std::int64_t> ar = row >= 0 ? lines_->line(row).ar : std::nullopt;
  const int column = row >= 0 ? grid_->currentIndex().column() : CaseLinesModel::kRelationColumn;
  lines_->reload();
  int found = lines_->storedLines();
  for (int r = 0; ar && r < lines_->storedLines(); ++r) {
    if (lines_->line(r).ar == ar) found = r;
  }
  goToRow(found, column);
}

void Form6::showCaseHeader(const QString& caseNumber, const QString& title, const QString& preparer,
                           const QString& addressee) {
  caseNo_->setText(caseNumber);
  caseNoShown_->setText(caseNumber);
  caseTitle_->setText(title);
  pickLists_->refreshLists();
  pickLists_->preparer()->setEditText(preparer);
  pickLists_->showAddressee(addressee);
  reloadCaseLines();
}

void Form6::refuseLater(const QString& text) {
  // A cell editor or a change of row is still being handled: the message follows once it is done.
  if (pendingRefusal_ == text) return;
  pendingRefusal_ = text;
  QTimer::singleShot(0, this, [this] {
    const QString shown = pendingRefusal_;
    pendingRefusal_.clear();
    if (!shown.isEmpty()) refuse(shown);
  });
}

void Form6::refuseNow(const QString& text) {
  // One refusal of one line is told once, also when the click that left the line tries it again.
  if (pendingRefusal_ != text) refuse(text);
}

// ---- Pop-up lists ------------------------------------------------------------------------------

void Form6::placeUnderCurrentLine(QWidget* list, int column) {
  // Just below the line in hand, over the column the list fills.
  const int row = std::max(currentRow(), 0);
  const QRect cell = grid_->visualRect(lines_->index(row, column));
  const QPoint below = grid_->viewport()->mapTo(this, QPoint(cell.left(), cell.bottom() + 1));
  const int width = std::max(cell.width(), kListMinimumWidth);
  list->setGeometry(below.x() + cell.width() - width, below.y(), width, list->sizeHint().height());
  list->raise();
}

void Form6::openListOfColumn(int column) {
  if (column != CaseLinesModel::kRelationColumn && column != CaseLinesModel::kHeirColumn &&
      column != CaseLinesModel::kDeceasedColumn) {
    return;
  }
  if (rowToEdit() < 0) return;
  if (column == CaseLinesModel::kDeceasedColumn) GET_NAMES_TO_DBLIST_WARITH_NAMES();
  if (column == CaseLinesModel::kHeirColumn) GET_NAMES_TO_DBLIST_WARITH_NAMES_WARITH();
  if (column == CaseLinesModel::kRelationColumn) showRelationList();
}

void Form6::GET_NAMES_TO_DBLIST_WARITH_NAMES() {
  fillList(deathList_, deceasedCandidates(db_));
  deathList_->setEditText(QString());
  placeUnderCurrentLine(deathList_, CaseLinesModel::kDeceasedColumn);
  deathList_->setVisible(true);
  deathList_->setFocus();
}

void Form6::GET_NAMES_TO_DBLIST_WARITH_NAMES_WARITH() {
  const int row = std::max(currentRow(), 0);
  heirNameRow_ = row;
  oldHeirName_ = lines_->cell(row, CaseLinesModel::kHeirColumn);
  fillList(heirNames_, heirNameCandidates(db_, lines_->blockOfLine(lines_->line(row))));
  heirNames_->setEditText(oldHeirName_);
  heirNames_->lineEdit()->selectAll();
  placeUnderCurrentLine(heirNames_, CaseLinesModel::kHeirColumn);
  heirNames_->setVisible(true);
  heirNames_->setFocus();
}

void Form6::showRelationList(const QString& text) {
  placeUnderCurrentLine(relationList_, CaseLinesModel::kRelationColumn);
  // Opened with a key, the list starts from that key; opened otherwise, what the user types
  // replaces the relation it shows.
  if (!text.isNull()) {
    relationList_->setEditText(text);
  } else {
    relationList_->lineEdit()->selectAll();
  }
  relationList_->setVisible(true);
  relationList_->setFocus();
  placeHelpNoteBeside(relationList_->geometry());
  help_->setVisible(true);
  help_->raise();
}

void Form6::placeHelpNoteBeside(const QRect& list) {
  // The note stands beside the list on the grid's far side, never over it: where the grid leaves
  // no room beside the list, it goes under the list, or over it near the window's foot.
  help_->adjustSize();
  const QRect note(QPoint(0, 0), help_->size());
  const QRect gridArea(grid_->mapTo(this, QPoint(0, 0)), grid_->size());
  QPoint at(list.left() - kNoteGap - note.width(), std::min(list.top(), height() - note.height()));
  if (at.x() < gridArea.left()) {
    at.setX(std::max(gridArea.left(), list.right() - note.width()));
    at.setY(list.bottom() + kNoteGap);
    if (at.y() + note.height() > height()) at.setY(list.top() - kNoteGap - note.height());
  }
  help_->move(at);
}

void Form6::hidePopUps() {
  relationList_->setVisible(false);
  deathList_->setVisible(false);
  help_->setVisible(false);
  if (heirNames_->isVisible()) finishHeirNameList(false);
}

void Form6::escapePressed() {
  const bool listShown = relationList_->isVisible() || deathList_->isVisible() || heirNames_->isVisible();
  if (listShown) {
    grid_->setFocus();
    hidePopUps();
    return;
  }
  help_->setVisible(false);
  // With no list open, Esc in the grid gives up the edits of the line in hand.
  if (grid_->hasFocus()) lines_->cancelEdit();
}

void Form6::ADD_RELATION() {
  const QString relation = relationList_->currentText();
  const int row = rowToEdit();
  if (row < 0) return;
  const CaseLine& line = lines_->line(row);
  // Counted within the line's own block (or the one a new line joins), the line itself left out.
  if (auto refusal = checkRelation(db_, s(relation), RelationCheck::RelationList,
                                   RelationScope::deathBlock(lines_->blockOfLine(line), line.ar))) {
    refuse(q(*refusal));
    return;
  }
  grid_->setFocus();
  lines_->setCellUnchecked(row, CaseLinesModel::kRelationColumn, relation);
  relationList_->setVisible(false);
  help_->setVisible(false);
  scratch_->clear();
  if (lines_->line(row).heir.empty()) {
    // The heir's name comes next, on the same line.
    goToRow(row, CaseLinesModel::kHeirColumn);
  } else if (writeLineMovingOn()) {
    goToRow(row + 1, CaseLinesModel::kRelationColumn);
  }
}

void Form6::chooseDeceased() {
  const QString name = deathList_->currentText().trimmed();
  if (name.isEmpty()) return;
  const int row = rowToEdit();
  if (row < 0 || lines_->line(row).block) return;  // only a line of no block opens a new block
  if (auto refusal = checkDeceasedName(db_, s(name))) {
    refuse(q(*refusal));  // the list stays open with the name
    return;
  }
  const std::int64_t block = nextBlock(db_);
  deathList_->setVisible(false);
  grid_->setFocus();
  lines_->setCellUnchecked(row, CaseLinesModel::kDeceasedColumn, name);
  // The deceased line is written into its new block before the window takes that block as the
  // current one: a refused line leaves the current block as it was.
  if (auto refusal = lines_->writeEditedLine({true, block})) {
    refuse(q(*refusal));
    goToRow(row, CaseLinesModel::kDeceasedColumn);
    return;
  }
  setCurrentBlock(block);
  addHeirs_->setChecked(true);
  goToRow(lines_->storedLines(), CaseLinesModel::kRelationColumn);
}

void Form6::finishHeirNameList(bool put) {
  if (finishingHeirNames_ || !heirNames_->isVisible()) return;
  finishingHeirNames_ = true;
  const QString name = heirNames_->currentText().trimmed();
  const int row = heirNameRow_;
  heirNames_->setVisible(false);
  if (put) grid_->setFocus();
  if (!name.isEmpty() && name != oldHeirName_ && row >= 0 && row < lines_->rowCount()) {
    const CaseLine& line = lines_->line(row);
    if (!oldHeirName_.isEmpty() && line.ar && line.block) {
      // A new name for a person of the case reaches every line where he stands; a name that
      // another person has already is refused rather than making the two one. The lines are read
      // again afterwards, so the line in hand is written first.
      if (!commitEditedLine()) {
        finishingHeirNames_ = false;
        return;
      }
      const RenameResult result = successive::renameHeir(db_, s(oldHeirName_), s(name));
      if (result.refusal) {
        refuse(q(*result.refusal));
      } else if (result.renamed) {
        reloadCaseLines();
        setCurrentBlock(currentBlock());
      }
    } else if (put) {
      lines_->setData(lines_->index(row, CaseLinesModel::kHeirColumn), name, Qt::EditRole);
      if (lines_->line(row).relation.empty()) goToRow(row, CaseLinesModel::kRelationColumn);
    }
  }
  finishingHeirNames_ = false;
}

// ---- Lines --------------------------------------------------------------------------------------

void Form6::selectLine(int row) { selectWholeRow(grid_, row, CaseLinesModel::kRelationColumn); }

void Form6::linesContextMenu(QWidget* from, const QPoint& pos, int row) {
  if (row < 0 || row >= lines_->storedLines()) return;
  selectLine(row);
  if (rowMenuChoosesDelete(this, from, pos)) deleteLine(row);
}

void Form6::deleteLine(int row) {
  if (row < 0 || row >= lines_->storedLines()) return;
  if (lines_->editingRow() == row) lines_->cancelEdit();
  // The lines are read again once one goes: another line in hand is written first.
  if (!commitEditedLine()) return;
  const CaseLine line = lines_->line(row);
  if (auto refusal = checkDelete(db_, line)) {
    refuse(q(*refusal));
    return;
  }
  if (Dialogs::instance().message(u(texts::kDeleteLine), BoxIcon::Question, BoxButtons::YesNo, QString(),
                                  platform::BoxDefault::Declining) != BoxAnswer::Yes) {
    return;
  }
  successive::deleteLine(db_, *line.ar);
  // A block whose deceased went is no block to add heirs to.
  if (!line.deceased.empty() && line.block == currentBlock()) {
    addHeirs_->setChecked(false);
    setCurrentBlock(std::nullopt);
  }
  lines_->reload();
  grid_->setFocus();
  goToRow(std::min(row, lines_->storedLines()), CaseLinesModel::kRelationColumn);
}

// ---- Buttons -----------------------------------------------------------------------------------

void Form6::renameHeir() {
  if (!commitEditedLine()) return;
  const int row = currentRow();
  const QString oldName = row >= 0 ? lines_->cell(row, CaseLinesModel::kHeirColumn) : QString();
  const std::optional<QString> answer = Dialogs::instance().input(u(texts::kAskHeirName), QString(), oldName);
  const QString newName = answer ? limitedName(oldName, answer->trimmed()) : QString();
  if (newName.isEmpty() || oldName.isEmpty()) return;
  const RenameResult result = successive::renameHeir(db_, s(oldName), s(newName));
  if (result.refusal) {
    refuse(q(*result.refusal));
    return;
  }
  reloadCaseLines();
  setCurrentBlock(currentBlock());
}

void Form6::renameFirstDeceased() {
  if (!commitEditedLine()) return;
  const int row = currentRow();
  if (row < 0) return;
  const QString oldName = lines_->cell(row, CaseLinesModel::kDeceasedColumn);
  // Only the first deceased's line: a deceased with no status.
  if (oldName.isEmpty() || !lines_->cell(row, CaseLinesModel::kStatusColumn).isEmpty() || !lines_->line(row).ar) return;
  const std::optional<QString> answer = Dialogs::instance().input(u(texts::kAskFirstDeceasedName), QString(), oldName);
  const QString newName = answer ? limitedName(oldName, answer->trimmed()) : QString();
  if (newName.isEmpty()) return;
  const RenameResult result = successive::renameFirstDeceased(db_, s(oldName), s(newName));
  if (result.refusal) {
    refuse(q(*result.refusal));
    return;
  }
  reloadCaseLines();
  setCurrentBlock(currentBlock());
}

void Form6::newCase() {
  if (!mayLetCaseInHandGo(entry::texts::kDiscardUnsavedForNewCase)) return;
  addHeirs_->setChecked(false);
  blockNumber_->clear();
  blockDeceased_->clear();
  startNewCase(db_);
  fillList(deathList_, {});
  relationList_->setVisible(false);
  help_->setVisible(false);
  heirNames_->setVisible(false);
  lines_->reload();
  caseTitle_->clear();
  caseNo_->clear();
  caseNoShown_->clear();
  pickLists_->preparer()->setEditText(QString());
  goToRow(0, CaseLinesModel::kDeceasedColumn);
  deathList_->setEditText(QString());
  placeUnderCurrentLine(deathList_, CaseLinesModel::kDeceasedColumn);
  deathList_->setVisible(true);
  deathList_->setFocus();
  emit newCaseStarted();
}

void Form6::addHeirsClicked(bool checked) {
  if (checked && blockNumber_->text().isEmpty()) {
    refuse(u(texts::kChooseDeceased));
    addHeirs_->setChecked(false);
  }
}

void Form6::writeHeaderToLines() {
  db_.exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?",
           {s(pickLists_->preparer()->currentText()), s(pickLists_->addressee()->currentText())});
}

void Form6::showEvent(QShowEvent* event) {
  FixedWindow::showEvent(event);
  // The list an empty case opens on stands under the grid's first line, which has its place only
  // once the window is laid out.
  QTimer::singleShot(0, this, [this] {
    if (deathList_->isVisible()) placeUnderCurrentLine(deathList_, CaseLinesModel::kDeceasedColumn);
  });
}

void Form6::reject() {
  // Closed without a run: the line in hand is written first, or the window stays with it.
  if (!platform::ProgramEnd::isEnding() && lines_->editingRow() >= 0 && !commitEditedLine()) return;
  FixedWindow::reject();
}

// ---- The run and the archive -------------------------------------------------------------------

SuccessiveHeader Form6::caseHeader() const {
  return {s(caseNo_->text()), s(caseTitle_->text()), s(pickLists_->preparer()->currentText()),
          s(pickLists_->addressee()->currentText())};
}

void Form6::run() {
  if (!commitEditedLine()) return;
  const RunOutcome outcome = handOverCase(db_, caseHeader());
  if (outcome.refusal) {
    refuse(q(*outcome.refusal));
    return;
  }
  // The solving window that showed this window reads the number once the window is gone.
  mail_.Text_case_no = s(caseNo_->text());
  hidePopUps();
  accept();
}

void Form6::rebuildSolverTablesClicked() {
  data::Database::Transaction tx(db_);
  rebuildSolverTables(db_);
  tx.commit();
}

void Form6::storeCase() {
  if (!commitEditedLine()) return;
  // A refused store may still have given the addressee list its "-": the lists show it at once.
  showArchiveOutcome(storeSuccessiveCase(db_, caseHeader()), /*refreshListsWhenRefused=*/true);
}

void Form6::rewriteCase() {
  if (!commitEditedLine()) return;
  showArchiveOutcome(rewriteSuccessiveCase(db_, caseHeader()), /*refreshListsWhenRefused=*/false);
}

void Form6::showArchiveOutcome(const ArchiveOutcome& outcome, bool refreshListsWhenRefused) {
  if (outcome.result == ArchiveOutcome::Result::Refused) {
    if (refreshListsWhenRefused) pickLists_->refreshLists();
    refuse(q(outcome.message));
    return;
  }
  if (outcome.result != ArchiveOutcome::Result::Done) return;
  const SuccessiveHeader& h = outcome.header;
  showCaseHeader(q(h.number), q(h.title), q(h.preparer), q(h.addressee));
  Dialogs::instance().message(q(outcome.message));
  fillStoredList(ListFilter::Whole);
}

void Form6::deleteCase() {
  if (caseNo_->text().isEmpty()) return;
  if (!commitEditedLine()) return;
  // Only a plain Yes deletes: the box closed any other way keeps the case.
  if (Dialogs::instance().message(u(texts::kAskDelete), BoxIcon::None, BoxButtons::YesNo, QString(),
                                  platform::BoxDefault::Declining) != BoxAnswer::Yes) {
    return;
  }
  const ArchiveOutcome outcome = deleteSuccessiveCase(db_, caseHeader());
  if (outcome.result != ArchiveOutcome::Result::Done) return;
  // The case in hand went with its stored copy: no block is open any more.
  addHeirs_->setChecked(false);
  setCurrentBlock(std::nullopt);
  const SuccessiveHeader& h = outcome.header;
  showCaseHeader(q(h.number), q(h.title), q(h.preparer), q(h.addressee));
  Dialogs::instance().message(q(outcome.message));
  fillStoredList(ListFilter::Whole);
}

// ---- Recall ------------------------------------------------------------------------------------

void Form6::fillStoredList(ListFilter filter, const QString& text) {
  storedModel_->setLines(storedSuccessiveCaseList(db_, filter, s(text)));
}

bool Form6::mayLetCaseInHandGo(const char* question) {
  const bool unsaved =
      lines_->editingRow() >= 0 || typedWithoutLines() || successiveCaseDiffersFromStored(db_, caseHeader());
  return !unsaved || userAgrees(question);
}

bool Form6::typedWithoutLines() const {
  const bool typedDeceased = deathList_->isVisible() && !deathList_->currentText().trimmed().isEmpty();
  return lines_->storedLines() == 0 && (typedDeceased || pickLists_->holdsAName());
}

void Form6::recall(long long number) {
  if (isStoredSuccessiveCase(db_, number) && !mayLetCaseInHandGo(entry::texts::kReplaceUnsavedCase)) {
    caseNoShown_->setText(caseNo_->text());
    return;
  }
  deathList_->setVisible(false);
  // A line being edited belongs to the case that is being replaced.
  if (lines_->editingRow() >= 0) lines_->cancelEdit();
  const std::optional<SuccessiveHeader> header = LOAD_STORED_CASE(db_, number);
  if (!header) {
    // No stored case has that number: the case in hand stays, and so does its number.
    caseNoShown_->setText(caseNo_->text());
    return;
  }
  addHeirs_->setChecked(false);
  setCurrentBlock(std::nullopt);
  showCaseHeader(q(header->number), q(header->title), q(header->preparer), q(header->addressee));
}

void Form6::recallFromNumberBox() {
  const QString shown = caseNoShown_->text().trimmed();
  if (shown.isEmpty() || shown == caseNo_->text()) return;
  recall(typedWholeNumber(s(shown)));
}

bool Form6::storedCaseKey(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* key = (type == QEvent::KeyPress || type == QEvent::KeyRelease) ? static_cast<QKeyEvent*>(event) : nullptr;
  auto* box = static_cast<QLineEdit*>(watched);
  if (type == QEvent::FocusIn) {
    deathList_->setVisible(false);
    QTimer::singleShot(0, box, [box] { selectAllFromStart(box); });
    return false;
  }
  if (watched == caseNoShown_) {
    if (type == QEvent::KeyPress && isEnter(key)) {
      // Enter chooses the number typed: the list narrows to it and its case is recalled.
      if (!caseNoShown_->text().isEmpty()) fillStoredList(ListFilter::ExactNumber, caseNoShown_->text());
      recallFromNumberBox();
      grid_->setFocus();
      return true;
    }
    if (type == QEvent::KeyRelease && !isEnter(key)) {
      fillStoredList(caseNoShown_->text().isEmpty() ? ListFilter::Whole : ListFilter::NumberPrefix,
                     caseNoShown_->text());
      if (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown) storedList_->setFocus();
      if (key->key() == Qt::Key_Left) titleSearch_->setFocus();
    }
    if (type == QEvent::FocusOut && focusMovedWithinWindow(event)) recallFromNumberBox();
  }
  if (watched == titleSearch_ && type == QEvent::KeyRelease) {
    fillStoredList(titleSearch_->text().isEmpty() ? ListFilter::Whole : ListFilter::NamePrefix, titleSearch_->text());
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown) storedList_->setFocus();
    if (key->key() == Qt::Key_Right) caseNoShown_->setFocus();
  }
  return false;
}

// ---- Keys and focus ----------------------------------------------------------------------------

bool Form6::gridKey(QObject* watched, QKeyEvent* key) {
  if (watched != grid_) return false;
  const QModelIndex current = grid_->currentIndex();
  const int row = current.isValid() ? current.row() : -1;
  const int column = current.isValid() ? current.column() : -1;
  // A cell editor keeps its own keys; Enter closes it and comes back here from the grid itself.
  if (QApplication::focusWidget() != grid_) return false;
  if (row < 0) return false;

  if (key->key() == Qt::Key_F5) {
    openListOfColumn(column);
    return true;
  }
  // A key typed on an empty relation or deceased cell opens that column's list with what it types;
  // Backspace and Esc open it too (empty), and the window's Esc handling closes it again. On a cell
  // that holds its relation or deceased no key opens a list.
  const bool listCell = column == CaseLinesModel::kRelationColumn || column == CaseLinesModel::kDeceasedColumn;
  const bool emptyListCell = listCell && lines_->cell(row, column).isEmpty();
  const std::optional<QString> listText = input::relationListText(*key);
  if (key->key() == Qt::Key_Escape) {
    const bool listShown = relationList_->isVisible() || deathList_->isVisible() || heirNames_->isVisible();
    if (emptyListCell && listText && !listShown && openListOfEmptyCell(column, *listText)) escapePressed();
    // Esc then does what it does in the grid.
    escapePressed();
    return true;
  }
  if (key->key() == Qt::Key_Delete) {
    // A line the rules refused lets go of what was not written; a selected line goes as a whole; in a
    // relation cell alone Delete empties the relation.
    if (lines_->editingRow() == row && lines_->editedLineRefused()) {
      lines_->cancelEdit();
    } else if (grid_->selectionModel()->isRowSelected(row, {}) && row < lines_->storedLines()) {
      deleteLine(row);
    } else if (column == CaseLinesModel::kRelationColumn && !lines_->cell(row, column).isEmpty()) {
      lines_->setCellUnchecked(row, column, QString());
    }
    return true;
  }
  const bool editing = lines_->editingRow() == row;
  if (isEnter(key)) {
    // A name the cell refused is told first; the line stays where it is.
    if (!pendingRefusal_.isEmpty()) return true;
    if (lines_->line(row).block) {
      // A line of a death block hands on to the preparer, written first.
      if (commitEditedLine()) pickLists_->preparer()->setFocus();
    } else {
      enterInReadingOrder(row, column);
    }
    return true;
  }
  if (key->key() == Qt::Key_Down && editing && lines_->isNewRow(row)) {
    // Past the last line: the new line is written and a fresh one waits under it.
    if (writeLineMovingOn()) goToRow(row + 1, column);
    return true;
  }
  if (listCell && listText && (!listText->isEmpty() || key->key() == Qt::Key_Backspace)) {
    if (emptyListCell) openListOfEmptyCell(column, *listText);
    return true;
  }
  return false;
}

bool Form6::openListOfEmptyCell(int column, const QString& text) {
  if (rowToEdit() < 0) return false;
  if (column == CaseLinesModel::kRelationColumn) {
    showRelationList(text);
  } else {
    GET_NAMES_TO_DBLIST_WARITH_NAMES();
    deathList_->setEditText(text);
  }
  return true;
}

bool Form6::leaveLineFromEditor(QWidget* editor, const QKeyEvent* key) {
  auto* delegate = qobject_cast<CellButtonDelegate*>(grid_->itemDelegate());
  const int row = currentRow();
  if (!delegate || row < 0) return false;
  delegate->finishEditing(editor);
  grid_->setFocus();
  // The new line has no line under it to move to: without this the editor would stay open and the
  // next relation and name would overwrite the line typed.
  const bool wasNewLine = lines_->isNewRow(row);
  // Tab leaves the grid for the next control; the other keys stay in it.
  const bool leavesGrid = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  if (lines_->editingRow() == row && !(leavesGrid ? commitEditedLine() : writeLineMovingOn())) return true;
  if (wasNewLine && !lines_->isNewRow(row) && (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown)) {
    // Past the last line, as Enter goes: the next heir starts with his relation on the fresh line.
    goToRow(row + 1, CaseLinesModel::kRelationColumn);
    return true;
  }
  QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
  QApplication::sendEvent(grid_, &again);
  return true;
}

void Form6::enterInReadingOrder(int row, int column) {
  // Enter walks the line as it reads: its relation, its heir's name, then the next line's relation.
  // An empty line, not begun, hands on to the preparer.
  const CaseLine& line = lines_->line(row);
  const bool editing = lines_->editingRow() == row;
  if (!editing && lines_->isNewRow(row)) {
    pickLists_->preparer()->setFocus();
    return;
  }
  if (column == CaseLinesModel::kRelationColumn && line.deceased.empty()) {
    goToRow(row, CaseLinesModel::kHeirColumn);
    return;
  }
  if (column == CaseLinesModel::kHeirColumn && line.relation.empty() && line.deceased.empty()) {
    // A name without its relation: the line is completed before it is left.
    goToRow(row, CaseLinesModel::kRelationColumn);
    return;
  }
  // The line in hand is written and the next one follows.
  if (editing && !writeLineMovingOn()) return;
  goToRow(row + 1, CaseLinesModel::kRelationColumn);
}

bool Form6::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == caseNoShown_ || watched == titleSearch_) && storedCaseKey(watched, event)) return true;
  const QEvent::Type type = event->type();
  auto* key = (type == QEvent::KeyPress || type == QEvent::KeyRelease) ? static_cast<QKeyEvent*>(event) : nullptr;
  // The grid itself, or the editor of one of its cells.
  const bool gridOrEditor = watched == grid_ || (watched->isWidgetType() &&
                                                 static_cast<QWidget*>(watched)->parentWidget() == grid_->viewport());

  if (watched == grid_ && type == QEvent::FocusIn) {
    relationList_->setVisible(false);
    deathList_->setVisible(false);
    help_->setVisible(false);
  }
  if (watched == grid_ && type == QEvent::FocusOut && focusMovedWithinWindow(event)) {
    // Leaving the grid for another control writes the line in hand; its own cell editor and the
    // lists opened for the line are no leaving.
    QWidget* now = QApplication::focusWidget();
    const bool stays = now != nullptr && (grid_->isAncestorOf(now) || now == relationList_ || now == deathList_ ||
                                          now == heirNames_ || relationList_->isAncestorOf(now) ||
                                          deathList_->isAncestorOf(now) || heirNames_->isAncestorOf(now));
    if (!stays && lines_->writeEditedLine(lineContext())) settleEditedLineLater();
  }
  if (watched == heirNames_ && type == QEvent::FocusOut && focusMovedWithinWindow(event)) {
    finishHeirNameList(false);
  }
  if (gridOrEditor && watched != grid_ && type == QEvent::KeyPress && CellButtonDelegate::leavesLine(key->key()) &&
      leaveLineFromEditor(static_cast<QWidget*>(watched), key)) {
    return true;
  }
  if (gridOrEditor && type == QEvent::KeyPress && gridKey(watched, key)) return true;
  if (gridOrEditor && type == QEvent::KeyRelease) followCurrentLine();
  return FixedWindow::eventFilter(watched, event);
}

}  // namespace tarnafal::entry::successive
