#include "entry/successive/case_lines_step.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/scoped_value.hpp"
#include "core/text.hpp"
#include "entry/common/case_as_shown.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/grid_row_menu.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/common/pending_refusal.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/relation_rules.hpp"
#include "entry/successive/case_lines_columns.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "entry/successive/death_blocks.hpp"
#include "entry/successive/help_note.hpp"
#include "entry/successive/renames.hpp"
#include "entry/successive/successive_texts.hpp"
#include "input/first_key_input.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry::successive {

namespace {
// The new name the user types for `oldName` in answer to `question`: the box holds the rule for
// names as it is typed into, and the answer is held to it once more (told when cut); empty when the
// user gave none.
QString askNewName(const char* question, const QString& oldName) {
  const std::optional<QString> answer = platform::Dialogs::instance().input(
      toQString(question), QString(), oldName, [](QLineEdit* line) { holdName(line, limits::kPersonName); });
  if (!answer) return {};
  const LimitedEdit edit = limitEdit(oldName, cleanName(*answer).trimmed(), limits::kPersonName);
  if (edit.dropped > 0) tellNameCut(limits::kPersonName);
  return edit.text;
}
}  // namespace

CaseLinesStep::CaseLinesStep(data::Database& db, QWidget* window) : QObject(window), db_(db), window_(window) {
  blockDeceased_ = makeLineEdit(window_, "Text_deth_name_ind");
  blockDeceased_->setReadOnly(true);
  blockNumber_ = makeLineEdit(window_, "Text_deth_no_ind");
  blockNumber_->setVisible(false);
  addHeirs_ = new QCheckBox(toQString(texts::kAddHeirs), window_);
  addHeirs_->setObjectName("Check_add_warith");
  addHeirs_->setToolTip(toQString(texts::kAddHeirsTip));
  connect(addHeirs_, &QCheckBox::clicked, this, &CaseLinesStep::addHeirsClicked);
  buildGrid();
  relationSearch_ = makeLineEdit(window_, "Text_serch");
  relationSearch_->setVisible(false);
  buildPopUpLists();
}

void CaseLinesStep::buildGrid() {
  lines_ = new CaseLinesModel(db_, this);
  pendingRefusal_ = new PendingRefusal(this);
  // A line checks against the block it stands in, or the one it will join: never the block the
  // boxes happen to show.
  lines_->blockOfLine = [this](const CaseLine& line) -> std::optional<std::int64_t> {
    if (line.block) return line.block;
    return addHeirs_->isChecked() ? currentBlock() : std::nullopt;
  };
  // A refused name stays for correcting: the cell's editor opens on it again after the message. An
  // action on the case tells it at once instead, and the cell shows the name it holds.
  lines_->cellRefused = [this](const QString& text, int row, const QString& name) {
    pendingRefusal_->tellLater(
        text,
        [this, row, name] {
          if (row < lines_->rowCount()) editCellAgain(grid_, lines_->index(row, CaseLinesModel::kHeirColumn), name);
        },
        [this, row] {
          if (row >= lines_->rowCount()) return;
          grid_->setFocus();
          goToRow(row, CaseLinesModel::kHeirColumn);
        });
  };

  grid_ = new QTableView(window_);
  grid_->setObjectName("DBGrid3");
  grid_->setModel(lines_);
  grid_->setToolTip(toQString(texts::kGridTip));
  grid_->setTabKeyNavigation(false);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A click on a relation, heir-name or deceased cell opens that column's list; only the heir name
  // is typed into its cell.
  grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // Each column as its row in kCaseLinesColumns lays it out; the cells of a column with a list carry
  // the button that opens it.
  QHeaderView* header = grid_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Stretch);
  QList<int> listColumns;
  for (const LinesColumn& column : kCaseLinesColumns) {
    grid_->setColumnHidden(column.column, !column.shown);
    if (column.width > 0) {
      header->setSectionResizeMode(column.column, QHeaderView::Fixed);
      grid_->setColumnWidth(column.column, column.width);
    }
    if (column.list != ColumnList::None) listColumns.append(column.column);
  }
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* delegate = new CellButtonDelegate(this, listColumns, grid_);
  delegate->setNameColumn(CaseLinesModel::kHeirColumn, limits::kPersonName);
  grid_->setItemDelegate(delegate);
  connect(delegate, &CellButtonDelegate::buttonClicked, this, [this](const QModelIndex& index) {
    grid_->setCurrentIndex(index);
    openListOfColumn(index.column());
  });
  // A click on the deceased cell of a line that belongs to a block already moves the cursor there
  // and no more: a deceased is chosen on a line of no block.
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (listOfColumn(index.column()) == ColumnList::Deceased && takesNoDeceased(index.row())) return;
    openListOfColumn(index.column());
  });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            if (restoringRow_ || !before.isValid() || lines_->editingRow() != before.row()) return;
            if (auto refusal = lines_->writeEditedLine(lineContext())) {
              // The refused line stays in editing, and the cursor goes back to it.
              lines_->refusalTold(*refusal);
              refuseLater(toQString(*refusal));
              const int row = before.row();
              const int column = now.isValid() ? now.column() : before.column();
              QTimer::singleShot(0, this, [this, row, column] { goToRow(row, column); });
            }
          });
  connect(grid_->verticalHeader(), &QHeaderView::sectionPressed, this, &CaseLinesStep::selectLine);
  offerRowMenu(grid_, [this](QWidget* from, const QPoint& pos, int row) { linesContextMenu(from, pos, row); });
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
}

std::optional<std::int64_t> CaseLinesStep::currentBlock() const {
  if (blockNumber_->text().isEmpty()) return std::nullopt;
  return typedWholeNumber(toUtf8(blockNumber_->text()));
}

void CaseLinesStep::setCurrentBlock(std::optional<std::int64_t> block) {
  // The deceased is read first: a read the database refuses leaves the block and its deceased shown
  // as they were, the one beside the other.
  const QString deceased = toQString(deceasedOfBlock(db_, block));
  blockNumber_->setText(block ? QString::number(*block) : QString());
  blockDeceased_->setText(deceased);
}

void CaseLinesStep::followCurrentLine() {
  // Outside add-heirs mode the current block is the block of the line in hand. Its deceased is read
  // only as the cursor comes to a line of another block: a key let go on the line it was pressed on
  // (the one that answered a message about the line among them) reads nothing, and a database that
  // refuses reads brings no message of its own over the one the press gave.
  if (addHeirs_->isChecked()) return;
  const int row = currentRow();
  if (row < 0) return;
  const std::optional<std::int64_t> block = lines_->line(row).block;
  if (block != currentBlock()) setCurrentBlock(block);
}

LineContext CaseLinesStep::lineContext() const { return {addHeirs_->isChecked(), currentBlock()}; }

int CaseLinesStep::currentRow() const {
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

int CaseLinesStep::rowToEdit() {
  int row = currentRow();
  if (row < 0) {
    row = lines_->storedLines();
    goToRow(row, CaseLinesModel::kRelationColumn);
  }
  const int editing = lines_->editingRow();
  if (editing >= 0 && editing != row && !writeLineMovingOn()) return -1;
  return row;
}

void CaseLinesStep::goToRow(int row, int column) {
  const ScopedFlag restoring(restoringRow_);
  grid_->setCurrentIndex(lines_->index(std::clamp(row, 0, lines_->rowCount() - 1), column));
}

bool CaseLinesStep::commitEditedLine() {
  const std::optional<std::string> refusal = lines_->writeEditedLine(lineContext());
  if (!refusal) return true;
  ++lineSettles_;
  // Why the line cannot be written is told once: a line left unchanged since its refusal was told
  // (as the cursor tried to leave it) comes to the question at once.
  if (!lines_->wasToldRefusal(*refusal)) {
    lines_->refusalTold(*refusal);
    refuseNow(toQString(*refusal));
  }
  // A line the rules refuse is the user's to correct or to let go; it never holds back the lines
  // that are written. The question's default takes the user back to it; "نعم" drops a new line and
  // gives a written line back as it was.
  const bool newLine = lines_->isNewRow(lines_->editingRow());
  if (userAgrees(newLine ? texts::kDropUnwrittenLine : texts::kUndoLineEdit)) {
    lines_->cancelEdit();
    return true;
  }
  backToEditedLine();
  return false;
}

bool CaseLinesStep::writeLineMovingOn() {
  const std::optional<std::string> refusal = lines_->writeEditedLine(lineContext());
  if (!refusal) return true;
  lines_->refusalTold(*refusal);
  refuseNow(toQString(*refusal));
  backToEditedLine();
  return false;
}

void CaseLinesStep::settleEditedLineLater() {
  // The focus is still on its way to another control: the refusal and the question follow once it
  // has arrived, unless what the user went there for (a button) has settled the line already.
  const int settles = lineSettles_;
  QTimer::singleShot(0, this, [this, settles] {
    if (settles == lineSettles_ && lines_->editingRow() >= 0 && !platform::ProgramEnd::isEnding()) {
      commitEditedLine();
    }
  });
}

void CaseLinesStep::backToEditedLine() {
  const int row = lines_->editingRow();
  if (row < 0) return;
  grid_->setFocus();
  const bool deceasedLine = !lines_->line(row).deceased.empty();
  goToRow(row, deceasedLine ? CaseLinesModel::kDeceasedColumn : CaseLinesModel::kHeirColumn);
}

void CaseLinesStep::reloadCaseLines() {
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

void CaseLinesStep::refuseLater(const QString& text, const std::function<void()>& then) {
  // A cell editor or a change of row is still being handled: the message follows once it is done.
  pendingRefusal_->tellLater(text, then);
}

void CaseLinesStep::refuseNow(const QString& text) {
  // One refusal of one line is told once, also when the click that left the line tries it again.
  if (pendingRefusal_->waiting() != text) refuse(text);
}

void CaseLinesStep::escapePressed() {
  const bool listShown = relationList_->isVisible() || deathList_->isVisible() || heirNames_->isVisible();
  if (listShown) {
    // What was typed into the open list goes with it: nothing of it is kept for the next opening.
    keptDeceased_.clear();
    hidePopUps();
    grid_->setFocus();
    return;
  }
  help_->setVisible(false);
  // With no list open, Esc in the grid gives up the edits of the line in hand.
  if (grid_->hasFocus()) lines_->cancelEdit();
}

void CaseLinesStep::selectLine(int row) { selectWholeRow(grid_, row, CaseLinesModel::kRelationColumn); }

void CaseLinesStep::linesContextMenu(QWidget* from, const QPoint& pos, int row) {
  if (row < 0 || row >= lines_->storedLines()) return;
  selectLine(row);
  if (rowMenuChoosesDelete(window_, from, pos)) deleteLine(row);
}

void CaseLinesStep::deleteLine(int row) {
  if (row < 0 || row >= lines_->storedLines()) return;
  if (lines_->editingRow() == row) lines_->cancelEdit();
  // The lines are read again once one goes: another line in hand is written first.
  if (!commitEditedLine()) return;
  const CaseLine line = lines_->line(row);
  if (auto refusal = checkDelete(db_, line)) {
    refuse(toQString(*refusal));
    return;
  }
  if (!userAgrees(texts::kDeleteLine)) return;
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

void CaseLinesStep::renameHeir() {
  if (!caseIsAsShown()) return;
  const int row = currentRow();
  const QString oldName = row >= 0 ? lines_->cell(row, CaseLinesModel::kHeirColumn) : QString();
  const QString newName = askNewName(texts::kAskHeirName, oldName);
  if (newName.isEmpty() || oldName.isEmpty()) return;
  showRenamed(successive::renameHeir(db_, toUtf8(oldName), toUtf8(newName)));
}

void CaseLinesStep::renameFirstDeceased() {
  if (!caseIsAsShown()) return;
  const int row = currentRow();
  if (row < 0) return;
  const QString oldName = lines_->cell(row, CaseLinesModel::kDeceasedColumn);
  // Only the first deceased's line: a deceased with no status.
  if (oldName.isEmpty() || !lines_->cell(row, CaseLinesModel::kStatusColumn).isEmpty() || !lines_->line(row).ar) return;
  const QString newName = askNewName(texts::kAskFirstDeceasedName, oldName);
  if (newName.isEmpty()) return;
  showRenamed(successive::renameFirstDeceased(db_, toUtf8(oldName), toUtf8(newName)));
}

void CaseLinesStep::showRenamed(const RenameResult& result) {
  if (result.refusal) {
    refuse(toQString(*result.refusal));
    return;
  }
  reloadCaseLines();
  setCurrentBlock(currentBlock());
}

void CaseLinesStep::addHeirsClicked(bool checked) {
  if (checked && blockNumber_->text().isEmpty()) {
    refuse(toQString(texts::kChooseDeceased));
    addHeirs_->setChecked(false);
  }
}

bool CaseLinesStep::editingLine() const { return lines_->editingRow() >= 0; }

int CaseLinesStep::writtenLines() const { return lines_->storedLines(); }

QString CaseLinesStep::typedDeceased() const {
  return deathList_->isVisible() ? deathList_->currentText().trimmed() : keptDeceased_;
}

void CaseLinesStep::closeDeceasedList() {
  if (deathList_->isVisible()) keptDeceased_ = deathList_->typedText();
  deathList_->setVisible(false);
}

void CaseLinesStep::startDeceasedList() {
  const QString kept = std::exchange(keptDeceased_, QString());
  if (kept.isEmpty()) {
    deathList_->startOn();
  } else {
    deathList_->setEditText(kept);
  }
}

void CaseLinesStep::forgetCurrentBlock() {
  dropPopUps();
  addHeirs_->setChecked(false);
  setCurrentBlock(std::nullopt);
}

void CaseLinesStep::dropEditedLine() {
  deathList_->setVisible(false);
  if (lines_->editingRow() >= 0) lines_->cancelEdit();
}

void CaseLinesStep::askForFirstDeceased(bool place) {
  if (place) {
    goToRow(0, CaseLinesModel::kDeceasedColumn);
    startDeceasedList();
    placeAtCurrentLine(deathList_, CaseLinesModel::kDeceasedColumn);
  }
  deathList_->setVisible(true);
  deathList_->setFocus();
}

void CaseLinesStep::loadLists() {
  fillRelationList(relationList_, db_);
  lines_->reload();
}

void CaseLinesStep::placeOpenDeceasedList() {
  if (deathList_->isVisible()) placeAtCurrentLine(deathList_, CaseLinesModel::kDeceasedColumn);
}

void CaseLinesStep::startAfresh() {
  keptDeceased_.clear();
  addHeirs_->setChecked(false);
  blockNumber_->clear();
  blockDeceased_->clear();
  deathList_->setNames({});
  dropPopUps();
  lines_->reload();
}

void CaseLinesStep::serveFirstKey(input::MAP_FIRST_KEY_TO_ARABIC& firstKey) {
  firstKey.serve(heirNames_);
  firstKey.serve(deathList_);
  firstKey.serve(relationList_);
  firstKey.serveGrid(grid_, {CaseLinesModel::kHeirColumn});
}

}  // namespace tarnafal::entry::successive
