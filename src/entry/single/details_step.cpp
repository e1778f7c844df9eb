#include "entry/single/details_step.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "core/text.hpp"
#include "entry/common/archive_controls.hpp"
#include "entry/common/case_as_shown.hpp"
#include "entry/common/case_in_hand.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/damaged_records.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/estate_model_steps.hpp"
#include "entry/common/grid_row_menu.hpp"
#include "entry/common/long_names.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/common/pending_refusal.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/preparer_addressee.hpp"
#include "entry/common/relation_rules.hpp"
#include "entry/common/report_names.hpp"
#include "entry/common/run_caption.hpp"
#include "entry/common/stored_case_list_model.hpp"
#include "entry/common/stored_case_list_view.hpp"
#include "entry/common/stored_case_numbers.hpp"
#include "entry/common/stored_case_panel.hpp"
#include "entry/single/archive.hpp"
#include "entry/single/case_table.hpp"
#include "entry/single/entry_texts.hpp"
#include "entry/single/heirs_grid.hpp"
#include "input/first_key_input.hpp"
#include "platform/dialogs.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

namespace {
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::Dialogs;

QLabel* label(QWidget* parent, const char* text) { return new QLabel(toQString(text), parent); }
}  // namespace

DetailsStep::DetailsStep(data::Database& db, Mailboxes& mail, std::function<bool()> shown, QWidget* window)
    : QObject(window), db_(db), mail_(mail), shown_(std::move(shown)) {
  // The panel is the window's from the start, until the window places it: a constructor that
  // throws half way leaves nothing of it behind.
  panel_ = new QGroupBox(toQString(texts::kDetailsFrame), window);
  panel_->setObjectName("Frame_case_details");
  auto* grid = new QGridLayout(panel_);

  caseNoShown_ = makeLineEdit(panel_, "Text_case_no_appeare");
  caseNoShown_->setToolTip(toQString(texts::kCaseNumberTip));
  caseNo_ = makeLineEdit(panel_, "Text_case_no");
  caseNo_->setVisible(false);
  deceased_ = makeLineEdit(panel_, "Text_deth_name");
  holdName(deceased_, limits::kPersonName);
  deceased_->setToolTip(toQString(texts::kDeceasedTip));
  caseTitle_ = makeLineEdit(panel_, "Text_case_name");
  caseTitle_->setVisible(false);
  caseNoShown_->setMaximumWidth(140);
  grid->addWidget(label(panel_, texts::kCaseNumberLabel), 0, 0);
  grid->addWidget(caseNoShown_, 0, 1);
  grid->addWidget(label(panel_, texts::kDeceasedLabel), 0, 2);
  grid->addWidget(deceased_, 0, 3, 1, 2);

  pickLists_ = new PreparerAddressee(db_, panel_, {"Command6", false}, [this] { writeHeader(); });
  pickLists_->active = [this] { return !windowGoes_ && shown_(); };
  preparer_ = pickLists_->preparer();
  addressee_ = pickLists_->addressee();
  grid->addWidget(pickLists_->preparerLabel(), 1, 0);
  grid->addWidget(preparer_, 1, 1);
  grid->addWidget(pickLists_->deletePreparer(), 1, 2);
  grid->addWidget(pickLists_->deleteAllPreparers(), 1, 3);
  grid->addWidget(pickLists_->toggle(), 1, 4);
  grid->addWidget(pickLists_->addresseeFrame(), 2, 0, 1, 5);

  buildHeirsGrid();
  grid->addWidget(heirsGrid_, 3, 0, 1, 3);
  buildStoredList();
  grid->addWidget(stored_->list(), 3, 3, 1, 2);

  relationList_ = new PopUpList("DBList_relation", HeirsModel::kRelationCaption, panel_);
  relationList_->setVisible(false);
  // Enter enters the list's text into the current row, as ADD_RELATION does.
  relationList_->entered = [this] {
    const QModelIndex current = heirsGrid_->currentIndex();
    return heirs_->cell(current.isValid() ? current.row() : heirs_->heirRows(), HeirsModel::kRelationColumn);
  };
  relationList_->standFor(heirsGrid_);
  connect(relationList_, &PopUpList::chosen, this, &DetailsStep::ADD_RELATION);
  connect(relationList_, &PopUpList::escaped, this, [this] {
    heirsGrid_->setFocus();
    hideRelationList();
  });

  buildArchiveButtons();
  auto* archiveRow = new QHBoxLayout;
  for (QPushButton* b :
       {archiveButtons_.store, archiveButtons_.rewrite, archiveButtons_.remove, archiveButtons_.newCase}) {
    archiveRow->addWidget(b);
  }
  archiveRow->addStretch();
  archiveRow->addWidget(runButton_);
  grid->addLayout(archiveRow, 4, 0, 1, 5);
  grid->setRowStretch(3, 1);

  watch(caseNoShown_);
  watch(deceased_);
  // An editable combo box is the focus widget itself (its edit line hands the focus to it), so the
  // combo box is where its keys arrive.
  watch(preparer_);
  watch(relationList_);
}

void DetailsStep::watch(QObject* control) {
  control->installEventFilter(this);
  watched_.push_back(control);
}

void DetailsStep::windowGoes() {
  windowGoes_ = true;
  stored_->detach();
  for (QObject* control : watched_) control->removeEventFilter(this);
  watched_.clear();
}

void DetailsStep::buildHeirsGrid() {
  heirs_ = new HeirsModel(db_, this);
  cellRefusal_ = new PendingRefusal(this);
  heirs_->checkCell = [this](int row, int column, const QString& value) -> std::optional<QString> {
    if (checkHeirCell(row, column, value)) return std::nullopt;
    return QString();
  };
  heirs_->beforeRowWrite = [this] { case_table::writeDeceased(db_, toUtf8(deceased_->text())); };
  heirsGrid_ = new QTableView(panel_);
  heirsGrid_->setObjectName("DBGrid1");
  heirsGrid_->setModel(heirs_);
  heirsGrid_->setToolTip(toQString(texts::kHeirsGridTip));
  heirsGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  heirsGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
  auto* heirsDelegate = new CellButtonDelegate(this, {HeirsModel::kRelationColumn}, heirsGrid_);
  heirsDelegate->setNameColumn(HeirsModel::kNameColumn, limits::kPersonName);
  heirsGrid_->setItemDelegate(heirsDelegate);
  connect(heirsDelegate, &CellButtonDelegate::buttonClicked, this, [this](const QModelIndex& index) {
    heirsGrid_->setCurrentIndex(index);
    showRelationList();
  });
  watch(heirsGrid_);
  watch(heirsGrid_->viewport());
  connect(heirsGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex&, const QModelIndex&) { heirs_->flush(); });
  // A press on a row's header selects the whole row (the view's own selection finds no column
  // right to left).
  connect(heirsGrid_->verticalHeader(), &QHeaderView::sectionPressed, this, &DetailsStep::selectHeirRow);
  // A row goes through its context menu, on a cell or on the row's header alike.
  offerRowMenu(heirsGrid_, [this](QWidget* from, const QPoint& pos, int row) { heirsContextMenu(from, pos, row); });
}

void DetailsStep::buildStoredList() {
  stored_ = new StoredCasePanel(db_, kStoredSingleCases, {caseNoShown_, deceased_, caseNo_}, panel_, this);
  stored_->recall = [this](long long number) { return recall(number); };
  // Enter in the number box recalls the number's case, the case in hand's own typed too, and moves
  // on to the deceased's box.
  stored_->numberEntered = [this] {
    stored_->recallFromNumberBox(StoredCasePanel::NumberLeft::ByEnter);
    deceased_->setFocus();
  };
  stored_->caseLines = heirsGrid_;
}

void DetailsStep::buildArchiveButtons() {
  archiveButtons_ = makeArchiveButtons(panel_);
  runButton_ = makeButton(panel_, "Command1", toQString(texts::kRun));
  runButton_->setEnabled(false);
  new RunCaptionAnimation(runButton_);
  connect(runButton_, &QPushButton::clicked, this, &DetailsStep::run);
  connect(archiveButtons_.store, &QPushButton::clicked, this, &DetailsStep::storeCase);
  connect(archiveButtons_.rewrite, &QPushButton::clicked, this, &DetailsStep::rewriteCase);
  connect(archiveButtons_.remove, &QPushButton::clicked, this, &DetailsStep::deleteCase);
  connect(archiveButtons_.newCase, &QPushButton::clicked, this, &DetailsStep::newCase);
}

void DetailsStep::serveFirstKey(input::MAP_FIRST_KEY_TO_ARABIC& firstKey) {
  firstKey.serve(deceased_);
  firstKey.serve(preparer_);
  firstKey.serve(addressee_);
  firstKey.serve(relationList_);
  firstKey.serveGrid(heirsGrid_, {HeirsModel::kNameColumn});
}

void DetailsStep::loadRelationList() { fillRelationList(relationList_, db_); }

void DetailsStep::prepare() {
  runButton_->setEnabled(true);
  deceased_->setFocus();
  // A test problem the training left in the case table is no case of the user's: its number is the
  // problem's, not a stored case's, and store, rewrite and delete must never take it for one. The
  // window opens on a new, empty case; the problem stays in its bank.
  if (caseInHandIsTestProblem(db_)) {
    case_table::empty(db_);
    heirs_->reload();
  }
  const std::optional<case_table::FirstRow> first = case_table::firstRow(db_);
  if (!first) return;
  if (first->caseNumber) {
    caseNo_->setText(toQString(*first->caseNumber));
    caseNoShown_->setText(caseNo_->text());
    case_table::forgetHandedCaseNumber(db_);
    // The list opens narrowed to the stored case's deceased.
    QTimer::singleShot(0, this, [this] { stored_->fillList(ListFilter::NamePrefix, deceased_->text()); });
  }
  StoredNames names;
  if (first->deceased) {
    deceased_->setText(names.fit(deceased_, toQString(*first->deceased)));
    deceased_->setCursorPosition(0);
  }
  if (first->addressee) addressee_->setEditText(names.fit(addressee_, toQString(*first->addressee)));
  pickLists_->showAddressee(addressee_->currentText());
  if (first->preparer) preparer_->setEditText(names.fit(preparer_, toQString(*first->preparer)));
  if (first->title) caseTitle_->setText(names.fit(caseTitle_, toQString(*first->title)));
  names.tellCut();
}

// ---- Header, pick lists, run ------------------------------------------------------------------

void DetailsStep::refreshPickLists() { pickLists_->refreshLists(); }

CaseHeader DetailsStep::headerShown() const {
  return {toUtf8(deceased_->text()), toUtf8(caseTitle_->text()), toUtf8(preparer_->currentText()),
          toUtf8(addressee_->currentText())};
}

void DetailsStep::writeHeader() { entry::writeHeader(db_, headerShown()); }

bool DetailsStep::headerKept() {
  const std::optional<case_table::FirstRow> first = case_table::firstRow(db_);
  if (!first) return false;
  const CaseHeader shown = headerShown();
  return first->deceased.value_or("") == shown.deceased && first->title.value_or("") == shown.title &&
         first->preparer.value_or("") == shown.preparer && first->addressee.value_or("") == shown.addressee;
}

void DetailsStep::setAddresseeShown(bool shown) { pickLists_->setAddresseeShown(shown); }

void DetailsStep::flushHeirs() { heirs_->flush(); }

bool DetailsStep::caseIsAsShown() { return entry::caseIsAsShown(heirsGrid_, *cellRefusal_, {relationList_}); }

bool DetailsStep::mayLeave(platform::Leaving where) {
  if (!shown_()) return true;
  if (!caseIsAsShown()) return false;
  flushHeirs();
  pickLists_->listNamesTyped();
  if (!case_table::isEmpty(db_)) {
    // What the rows carry already is not written again: a case kept as the screen shows it leaves
    // also when the database takes no writes.
    if (!headerKept()) writeHeader();
    return true;
  }
  return !headerMakesACaseInHand(toUtf8(deceased_->text()), toUtf8(addressee_->currentText())) ||
         userAgreesToLeave(where);
}

void DetailsStep::run() {
  if (!caseIsAsShown()) return;
  flushHeirs();
  if (case_table::isEmpty(db_)) {
    refuse(toQString(texts::kIncompleteCase));
    return;
  }
  if (deceased_->text().isEmpty()) {
    refuse(toQString(texts::kEnterDeceased));
    return;
  }
  if (preparer_->currentText().isEmpty()) {
    refuse(toQString(texts::kEnterPreparer));
    return;
  }
  {
    data::Database::Transaction tx(db_);
    writeHeader();
    writeReportNames(db_, toUtf8(preparer_->currentText()), toUtf8(addressee_->currentText()));
    tx.commit();
  }
  mail_.Text_deth_name = toUtf8(deceased_->text());
  mail_.Text_case_no = toUtf8(caseNo_->text());
  emit answered();
}

// ---- Heirs grid and relation list --------------------------------------------------------------

bool DetailsStep::checkHeirCell(int row, int column, const QString& value) {
  std::optional<std::string> refusal;
  if (column == HeirsModel::kRelationColumn) {
    refusal =
        checkRelation(db_, toUtf8(value), RelationCheck::RelationCell, RelationScope::singleCase(heirs_->lineId(row)));
  } else {
    refusal = checkRelation(db_, toUtf8(heirs_->cell(row, HeirsModel::kRelationColumn)), RelationCheck::NameCell);
  }
  // The refused value is dropped at once (the cell keeps its previous value); the message follows
  // once the editor is closed, or comes at once from an action on the case. Left to itself, the
  // value typed stays for correcting: the cell's editor opens on it again after the message.
  if (refusal) {
    cellRefusal_->tellLater(
        toQString(*refusal),
        [this, row, column, value] {
          if (row < heirs_->rowCount()) editCellAgain(heirsGrid_, heirs_->index(row, column), value);
        },
        [this, row, column] {
          if (row >= heirs_->rowCount()) return;
          heirsGrid_->setFocus();
          heirsGrid_->setCurrentIndex(heirs_->index(row, column));
        });
  }
  return !refusal;
}

void DetailsStep::showRelationList(const QString& text) {
  const QModelIndex current = heirsGrid_->currentIndex();
  placeRelationList(current.isValid() ? current.row() : 0);
  relationList_->startOn(text);
  relationList_->setVisible(true);
  relationList_->raise();
  relationList_->setFocus();
}

void DetailsStep::hideRelationList() { relationList_->setVisible(false); }

void DetailsStep::dropRelationList() {
  // The list stood for a line of the case that goes: what was typed in it goes too, as Esc gives it
  // up, and the keyboard it held goes to the grid, not to whatever control follows the list.
  relationList_->dropTyped();
  if (relationList_->hasFocus()) heirsGrid_->setFocus();
  hideRelationList();
}

void DetailsStep::placeRelationList(int row) {
  // Just below the row in hand (above it at the grid's foot), over the grid's relation column.
  const QRect cell = heirsGrid_->visualRect(heirs_->index(row, HeirsModel::kRelationColumn));
  const int height = relationList_->sizeHint().height();
  const QPoint at = listPlaceFor(heirsGrid_, cell, height, panel_);
  relationList_->setGeometry(at.x(), at.y(), std::max(cell.width(), 200), height);
}

void DetailsStep::ADD_RELATION() {
  const QString text = relationList_->currentText();
  QModelIndex current = heirsGrid_->currentIndex();
  const int row = current.isValid() ? current.row() : heirs_->heirRows();
  // The row's own stored relation is being replaced and does not count against the choice.
  if (auto refusal = checkRelation(db_, toUtf8(text), RelationCheck::RelationList,
                                   RelationScope::singleCase(heirs_->lineId(row)))) {
    refuse(toQString(*refusal));
    return;
  }
  // The chosen relation is written at once, while the list is still open: a write the database
  // refuses leaves the row as it was and the relation typed in the list. The heir's name comes
  // next, in the same row.
  auto putBack = heirs_->rowPutBackUnlessKept(row);
  heirs_->setCellUnchecked(row, HeirsModel::kRelationColumn, text);
  heirs_->flush();
  putBack.keep();
  case_table::writeDeceased(db_, toUtf8(deceased_->text()));
  heirsGrid_->setFocus();
  hideRelationList();
  heirsGrid_->setCurrentIndex(heirs_->index(row, HeirsModel::kNameColumn));
}

void DetailsStep::deleteHeirRow(int row) {
  // The new-row line holds no stored heir.
  if (row < 0 || row >= heirs_->heirRows()) return;
  if (Dialogs::instance().message(toQString(texts::kDeleteHeirRow), BoxIcon::Question, BoxButtons::YesNo, QString(),
                                  platform::BoxDefault::Declining) != BoxAnswer::Yes) {
    return;
  }
  heirs_->removeHeir(row);
  heirsGrid_->setFocus();
  heirsGrid_->setCurrentIndex(heirs_->index(std::min(row, heirs_->rowCount() - 1), HeirsModel::kRelationColumn));
}

void DetailsStep::selectHeirRow(int row) { selectWholeRow(heirsGrid_, row, HeirsModel::kRelationColumn); }

void DetailsStep::heirsContextMenu(QWidget* from, const QPoint& pos, int row) {
  if (row < 0 || row >= heirs_->heirRows()) return;
  selectHeirRow(row);
  if (rowMenuChoosesDelete(panel_->window(), from, pos)) deleteHeirRow(row);
}

// ---- Archive ----------------------------------------------------------------------------------

void DetailsStep::fillStoredList(ListFilter filter, const QString& text) { stored_->fillList(filter, text); }

bool DetailsStep::mayLetCaseInHandGo(CaseGoesFor goesFor, long long comes) {
  if (!noCellRefused(heirsGrid_, *cellRefusal_)) return false;
  flushHeirs();
  const long long inHand = typedWholeNumber(toUtf8(caseNo_->text()));
  const bool unsaved = caseDiffersFromStored(db_, inHand, headerShown());
  // A stored case in hand keeps its stored form: the question names what goes of it.
  const QString inHandStored =
      !caseNo_->text().isEmpty() && isStoredCase(db_, inHand) ? QString::number(inHand) : QString();
  // A relation typed into the list and not entered goes with the case: it is unsaved work too.
  return userLetsCaseGo(goesFor, unsaved, textTypedLine({relationList_}),
                        goesFor == CaseGoesFor::NewCase ? QString() : QString::number(comes), inHandStored);
}

bool DetailsStep::recall(long long number) {
  if (isStoredCase(db_, number) && !mayLetCaseInHandGo(CaseGoesFor::StoredCase, number)) {
    caseNoShown_->setText(caseNo_->text());
    return false;
  }
  std::optional<CaseHeader> header = recallCase(db_, number);
  if (!header) {
    // No stored case has that number: the case in hand stays, and so does its number.
    caseNoShown_->setText(caseNo_->text());
    return false;
  }
  dropRelationList();
  caseNo_->setText(QString::number(number));
  caseNoShown_->setText(caseNo_->text());
  StoredNames names;
  caseTitle_->setText(names.fit(caseTitle_, toQString(header->title)));
  deceased_->setText(names.fit(deceased_, toQString(header->deceased)));
  deceased_->setCursorPosition(0);
  refreshPickLists();
  preparer_->setEditText(names.fit(preparer_, toQString(header->preparer)));
  addressee_->setEditText(names.fit(addressee_, toQString(header->addressee)));
  setAddresseeShown(namesAnAddressee(header->addressee));
  heirs_->reload();
  names.tellCut();
  return true;
}

void DetailsStep::storeCase() {
  if (!caseIsAsShown()) return;
  flushHeirs();
  if (preparer_->currentText().isEmpty()) {
    refuse(toQString(texts::kEnterPreparer));
    return;
  }
  if (addressee_->currentText().isEmpty()) listNoAddressee(db_);
  if (isStoredCase(db_, typedWholeNumber(toUtf8(caseNo_->text())))) {
    refuse(toQString(texts::kAlreadyStored));
    return;
  }
  if (case_table::isEmpty(db_) || deceased_->text().isEmpty()) {
    refuse(toQString(texts::kIncompleteCase));
    return;
  }
  // The title and the number show once the case is stored: a store the database refused leaves
  // the boxes as the user left them, with no number of a case that does not exist.
  // A damaged number in the archive is told, and the case takes the number after the readable ones.
  const NextCaseNumber next = nextCaseNumber(db_);
  tellDamagedRecords(next.damaged);
  if (!next.number) {
    refuse(toQString(kNoCaseNumberLeft));
    return;
  }
  const long long number = *next.number;
  const QString title = caseTitle_->text().isEmpty() ? deceased_->text() : caseTitle_->text();
  CaseHeader header = headerShown();
  header.title = toUtf8(title);
  entry::storeCase(db_, header, number);
  caseTitle_->setText(title);
  caseNoShown_->setText(QString::number(number));
  caseNo_->setText(caseNoShown_->text());
  heirs_->reload();
  refreshPickLists();
  Dialogs::instance().message(toQString(texts::kStoredUnder) + platform::shownLeftToRight(QString::number(number)));
  // The number box takes the focus, the whole list is shown, and an Enter follows in the number box
  // as if typed there: the list narrows to the new number and the deceased's box takes the focus.
  // Leaving the number box recalls the case just stored, so the window shows it as a recall does (an
  // empty addressee hides its frame), although the box merely passed through names the case in hand.
  // The release of that Enter, in the deceased's box by then, narrows the list to the deceased's
  // name and goes on to the heirs.
  caseNoShown_->setFocus();
  stored_->fillList(ListFilter::Whole);
  stored_->numberBoxEnter();
  recall(number);
  stored_->boxKeyReleased(deceased_, Qt::Key_Return);
  deceasedEnterReleased();
}

void DetailsStep::rewriteCase() {
  if (!caseIsAsShown()) return;
  flushHeirs();
  if (preparer_->currentText().isEmpty()) {
    refuse(toQString(texts::kEnterPreparer));
    return;
  }
  if (case_table::isEmpty(db_) || deceased_->text().isEmpty()) {
    refuse(toQString(texts::kIncompleteCase));
    return;
  }
  // Only a case stored or recalled here, which knows both its title and its number, is rewritten;
  // a press that rewrites nothing says why.
  if (caseTitle_->text().isEmpty() || caseNo_->text().isEmpty()) {
    refuse(toQString(nothingRewritten(toUtf8(caseNo_->text()))));
    return;
  }
  entry::rewriteCase(db_, headerShown(), typedWholeNumber(toUtf8(caseNo_->text())));
  Dialogs::instance().message(toQString(texts::kRewritten) + platform::shownLeftToRight(caseNo_->text()));
  stored_->fillList(ListFilter::Whole);
}

void DetailsStep::deleteCase() {
  if (caseNo_->text().isEmpty()) return;
  // A relation typed into the list and not entered goes with the case: the question names it.
  if (!userAgreesToDelete(texts::kDeleteCase, textTypedLine({relationList_}))) return;
  const QString deleted = caseNo_->text();
  entry::deleteCase(db_, typedWholeNumber(toUtf8(deleted)));
  dropRelationList();
  caseTitle_->clear();
  deceased_->clear();
  heirs_->reload();
  // The message names the case that was deleted.
  Dialogs::instance().message(toQString(texts::kDeleted) + platform::shownLeftToRight(deleted));
  caseNo_->clear();
  caseNoShown_->clear();
  stored_->fillList(ListFilter::Whole);
}

void DetailsStep::newCase() {
  if (!mayLetCaseInHandGo(CaseGoesFor::NewCase)) return;
  case_table::empty(db_);
  dropRelationList();
  heirs_->reload();
  caseTitle_->clear();
  caseNo_->clear();
  deceased_->clear();
  caseNoShown_->clear();
  preparer_->setEditText({});
  deceased_->setFocus();
  stored_->fillList(ListFilter::Whole);
}

}  // namespace tarnafal::entry
