// The pop-up lists of the successive-deaths window's case lines: the relation list with the note
// beside it, the list of the next deceased, and the list of heir names of the other blocks, each
// dropping just below the line in hand (above it at the grid's foot); and what a choice in each does
// to the line.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <utility>

#include "core/scoped_value.hpp"
#include "entry/common/case_as_shown.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/relation_rules.hpp"
#include "entry/successive/case_lines_columns.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "entry/successive/case_lines_step.hpp"
#include "entry/successive/death_blocks.hpp"
#include "entry/successive/help_note.hpp"
#include "entry/successive/renames.hpp"
#include "entry/successive/successive_texts.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry::successive {

namespace {
constexpr int kListMinimumWidth = 220;
constexpr int kNoteGap = 6;  // between the relation list and the note beside it
}  // namespace

void CaseLinesStep::buildPopUpLists() {
  const auto captionOf = [](int column) { return caseLinesColumn(column)->caption; };
  relationList_ = new PopUpList("DBList_relation", captionOf(CaseLinesModel::kRelationColumn), window_);
  deathList_ = new PopUpList("DBList_deth_name", captionOf(CaseLinesModel::kDeceasedColumn), window_);
  heirNames_ = new PopUpList("DBCombo_w_name", captionOf(CaseLinesModel::kHeirColumn), window_);
  for (PopUpList* list : {relationList_, deathList_, heirNames_}) list->setVisible(false);
  // What Enter in each list would replace: the relation and the deceased of the line in hand, the
  // heir name of the line the name list was opened on.
  const auto cellOf = [this](int row, int column) {
    return row >= 0 && row < lines_->rowCount() ? lines_->cell(row, column) : QString();
  };
  relationList_->entered = [this, cellOf] { return cellOf(currentRow(), CaseLinesModel::kRelationColumn); };
  deathList_->entered = [this, cellOf] { return cellOf(currentRow(), CaseLinesModel::kDeceasedColumn); };
  heirNames_->entered = [this, cellOf] { return cellOf(heirNameRow_, CaseLinesModel::kHeirColumn); };
  for (PopUpList* names : {deathList_, heirNames_}) holdName(names->lineEdit(), limits::kPersonName);
  help_ = makeHelpNote(window_);

  connect(relationList_, &PopUpList::chosen, this, &CaseLinesStep::ADD_RELATION);
  connect(relationList_, &PopUpList::escaped, this, [this] {
    grid_->setFocus();
    relationList_->setVisible(false);
    help_->setVisible(false);
  });
  connect(deathList_, &PopUpList::chosen, this, &CaseLinesStep::chooseDeceased);
  connect(deathList_, &PopUpList::escaped, this, [this] {
    grid_->setFocus();
    deathList_->setVisible(false);
  });
  connect(heirNames_, &PopUpList::chosen, this, [this] { finishHeirNameList(true); });
  connect(heirNames_, &PopUpList::escaped, this, [this] { dropHeirNameList(); });
  for (PopUpList* list : {relationList_, deathList_, heirNames_}) {
    list->installEventFilter(this);
    list->standFor(grid_);
  }
}

void CaseLinesStep::placeAtCurrentLine(QWidget* list, int column) {
  // Just below the line in hand (above it at the grid's foot), over the column the list fills.
  const int row = std::max(currentRow(), 0);
  const QRect cell = grid_->visualRect(lines_->index(row, column));
  const int height = list->sizeHint().height();
  const QPoint at = listPlaceFor(grid_, cell, height, window_);
  const int width = std::max(cell.width(), kListMinimumWidth);
  list->setGeometry(at.x() + cell.width() - width, at.y(), width, height);
  list->raise();
}

bool CaseLinesStep::openListReading(const std::function<bool()>& open) {
  try {
    return open();
  } catch (const data::DatabaseError& e) {
    // The press that opens a list (a click, F5, a key typed) is refused as a list refuses: told once,
    // here, rather than from under the grid's own handling of the click or the key.
    refuseIn(grid_, toQString(e.userMessage()));
    return false;
  }
}

bool CaseLinesStep::takesNoDeceased(int row) const {
  return row >= 0 && row < lines_->rowCount() && lines_->line(row).block.has_value();
}

bool CaseLinesStep::deceasedListRefused(int row) {
  if (!takesNoDeceased(row)) return false;
  // Nothing chosen there could be entered: the list does not open, and the user is told why.
  refuseIn(grid_, toQString(texts::kDeceasedOnNewLineOnly));
  return true;
}

void CaseLinesStep::openListOfColumn(int column) {
  const ColumnList list = listOfColumn(column);
  if (list == ColumnList::None) return;
  openListReading([this, list] {
    const int row = rowToEdit();
    if (row < 0 || (list == ColumnList::Deceased && deceasedListRefused(row))) return false;
    if (list == ColumnList::Deceased) GET_NAMES_TO_DBLIST_WARITH_NAMES();
    if (list == ColumnList::HeirNames) GET_NAMES_TO_DBLIST_WARITH_NAMES_WARITH();
    if (list == ColumnList::Relation) showRelationList();
    return true;
  });
}

void CaseLinesStep::GET_NAMES_TO_DBLIST_WARITH_NAMES() {
  deathList_->setNames(deceasedCandidates(db_));
  startDeceasedList();
  placeAtCurrentLine(deathList_, CaseLinesModel::kDeceasedColumn);
  deathList_->setVisible(true);
  deathList_->setFocus();
}

void CaseLinesStep::GET_NAMES_TO_DBLIST_WARITH_NAMES_WARITH() {
  const int row = std::max(currentRow(), 0);
  heirNameRow_ = row;
  oldHeirName_ = lines_->cell(row, CaseLinesModel::kHeirColumn);
  heirNames_->setNames(heirNameCandidates(db_, lines_->blockOfLine(lines_->line(row))));
  heirNames_->startOn();
  placeAtCurrentLine(heirNames_, CaseLinesModel::kHeirColumn);
  heirNames_->setVisible(true);
  heirNames_->setFocus();
}

void CaseLinesStep::showRelationList(const QString& text) {
  placeAtCurrentLine(relationList_, CaseLinesModel::kRelationColumn);
  // Opened with a key, the list starts from that key; opened otherwise, on the line's relation, which
  // what the user types replaces.
  relationList_->startOn(text);
  relationList_->setVisible(true);
  relationList_->setFocus();
  placeHelpNoteBeside(relationList_->geometry());
  help_->setVisible(true);
  help_->raise();
}

void CaseLinesStep::placeHelpNoteBeside(const QRect& list) {
  // The note stands beside the list on the grid's far side, never over it, and within the grid, over
  // none of the controls under it nor the line in hand: from the list's top down, or where the grid
  // leaves no room below, from the list's foot up (a list at the grid's foot stands above its line).
  // Where the grid leaves no room beside the list, the note goes under the list, or above it.
  help_->adjustSize();
  const QSize note = help_->size();
  const QRect gridArea(grid_->mapTo(window_, QPoint(0, 0)), grid_->size());
  const int lowest = std::max(gridArea.top(), gridArea.bottom() + 1 - note.height());
  const int top = list.top() <= lowest ? list.top() : std::max(gridArea.top(), list.bottom() + 1 - note.height());
  QPoint at(list.left() - kNoteGap - note.width(), top);
  if (at.x() < gridArea.left()) {
    at.setX(std::max(gridArea.left(), list.right() - note.width()));
    at.setY(list.bottom() + kNoteGap);
    if (at.y() > lowest) at.setY(std::max(gridArea.top(), list.top() - kNoteGap - note.height()));
  }
  help_->move(at);
}

bool CaseLinesStep::caseIsAsShown() {
  return entry::caseIsAsShown(grid_, *pendingRefusal_, {relationList_, deathList_, heirNames_}) && commitEditedLine();
}

bool CaseLinesStep::noCellRefused() { return entry::noCellRefused(grid_, *pendingRefusal_); }

QString CaseLinesStep::textTypedLine() const {
  const QString open = entry::textTypedLine({relationList_, deathList_, heirNames_});
  if (!open.isEmpty() || deathList_->isVisible() || keptDeceased_.isEmpty()) return open;
  return textNotEnteredLine(deathList_->caption(), keptDeceased_);
}

void CaseLinesStep::hidePopUps() {
  relationList_->setVisible(false);
  deathList_->setVisible(false);
  help_->setVisible(false);
  dropHeirNameList();
}

void CaseLinesStep::dropPopUps() {
  // Each list stood for a line of the case that goes: what was typed in it goes too, as Esc gives it
  // up (the heir-name list renames no one as it closes), and the keyboard one of them held goes to
  // the grid, not to whatever control follows the list.
  keptDeceased_.clear();
  const ScopedFlag finishing(finishingHeirNames_);
  for (PopUpList* list : {relationList_, deathList_, heirNames_}) {
    list->dropTyped();
    closeList(list);
  }
}

void CaseLinesStep::dropHeirNameList() {
  // Esc gives the name typed up, as in the other lists: no one is renamed and no line changes.
  if (finishingHeirNames_ || !heirNames_->isVisible()) return;
  const ScopedFlag finishing(finishingHeirNames_);
  closeList(heirNames_);
}

void CaseLinesStep::closeList(PopUpList* list) {
  // The grid takes the focus before the list goes, should the list hold it: hidden first, the list
  // would hand it on to the window's next control.
  if (list->hasFocus()) grid_->setFocus();
  list->setVisible(false);
  if (list == relationList_) help_->setVisible(false);
}

void CaseLinesStep::ADD_RELATION() {
  const QString relation = relationList_->currentText();
  const int row = rowToEdit();
  if (row < 0) return;
  const CaseLine& line = lines_->line(row);
  // Counted within the line's own block (or the one a new line joins), the line itself left out.
  if (auto refusal = checkRelation(db_, toUtf8(relation), RelationCheck::RelationList,
                                   RelationScope::deathBlock(lines_->blockOfLine(line), line.ar))) {
    refuse(toQString(*refusal));
    return;
  }
  // The relation goes into the line and the line is written while the list is still open: a write
  // the database refuses leaves the line as it was and the relation typed in the list.
  auto putBack = lines_->editsPutBackUnlessKept();
  lines_->setCellUnchecked(row, CaseLinesModel::kRelationColumn, relation);
  // Without the heir's name, which comes next on the same line, there is nothing to write yet.
  const bool nameNext = lines_->line(row).heir.empty();
  const bool written = nameNext || writeLineMovingOn();
  putBack.keep();
  closeList(relationList_);
  relationSearch_->clear();
  // A line the rules refused was told, and the user is back on it.
  if (!written) return;
  grid_->setFocus();
  if (nameNext) {
    goToRow(row, CaseLinesModel::kHeirColumn);
  } else {
    goToRow(row + 1, CaseLinesModel::kRelationColumn);
  }
}

void CaseLinesStep::chooseDeceased() {
  const QString name = deathList_->currentText().trimmed();
  if (name.isEmpty()) return;
  const int row = rowToEdit();
  if (row < 0) return;
  if (lines_->line(row).block) {
    refuseIn(deathList_, toQString(texts::kDeceasedOnNewLineOnly));
    return;
  }
  if (auto refusal = checkDeceasedName(db_, toUtf8(name))) {
    refuse(toQString(*refusal));  // the list stays open with the name
    return;
  }
  const std::int64_t block = nextBlock(db_);
  // The deceased line is written into its new block before the window takes that block as the
  // current one: a refused line leaves the current block as it was. The list stays open until the
  // line is written, with the name, should the database refuse the write.
  auto putBack = lines_->editsPutBackUnlessKept();
  lines_->setCellUnchecked(row, CaseLinesModel::kDeceasedColumn, name);
  const std::optional<std::string> refusal = lines_->writeEditedLine({true, block});
  putBack.keep();
  closeList(deathList_);
  // The name went into the line: nothing typed is left to give back at the list's next opening.
  keptDeceased_.clear();
  if (refusal) {
    lines_->refusalTold(*refusal);
    refuse(toQString(*refusal));
    goToRow(row, CaseLinesModel::kDeceasedColumn);
    return;
  }
  setCurrentBlock(block);
  addHeirs_->setChecked(true);
  goToRow(lines_->storedLines(), CaseLinesModel::kRelationColumn);
}

void CaseLinesStep::finishHeirNameList(bool put) {
  if (finishingHeirNames_ || !heirNames_->isVisible()) return;
  const ScopedFlag finishing(finishingHeirNames_);
  const QString name = heirNames_->currentText().trimmed();
  const int row = heirNameRow_;
  if (name.isEmpty() || name == oldHeirName_ || row < 0 || row >= lines_->rowCount()) {
    closeList(heirNames_);
    return;
  }
  const CaseLine& line = lines_->line(row);
  if (!oldHeirName_.isEmpty() && line.ar && line.block) {
    renameFromList(name);
  } else if (put) {
    enterNameFromList(row, name);
  } else {
    // Left for another control, a name not entered on a line of no person yet goes with the list.
    closeList(heirNames_);
  }
}

void CaseLinesStep::renameFromList(const QString& name) {
  // A new name for a person of the case reaches every line where he stands; a name that another
  // person has already is refused rather than making the two one, and stays in the open list. The
  // lines are read again afterwards, so the line in hand is written first.
  if (!commitEditedLine()) return;
  const RenameResult result = successive::renameHeir(db_, toUtf8(oldHeirName_), toUtf8(name));
  if (result.refusal) {
    refuseIn(heirNames_, toQString(*result.refusal));
    return;
  }
  // The person bears the new name from now on, whatever the reading of the lines meets.
  oldHeirName_ = name;
  closeList(heirNames_);
  if (result.renamed) {
    reloadCaseLines();
    setCurrentBlock(currentBlock());
  }
}

void CaseLinesStep::enterNameFromList(int row, const QString& name) {
  // The name is entered as a name typed into the cell and entered: held to the rule for names,
  // then the line written and the cursor on to where Enter goes. A name the rules refuse is told and
  // stays in the open list; a write the database refuses leaves the line as it was.
  const CaseLinesModel::HeirName taken = lines_->heirNameFor(row, name);
  if (!taken.name) {
    closeList(heirNames_);
    return;
  }
  if (taken.refusal) {
    refuseIn(heirNames_, toQString(*taken.refusal));
    return;
  }
  auto putBack = lines_->editsPutBackUnlessKept();
  lines_->setCellUnchecked(row, CaseLinesModel::kHeirColumn, *taken.name);
  enterOnLine(row, CaseLinesModel::kHeirColumn);
  putBack.keep();
  closeList(heirNames_);
}

}  // namespace tarnafal::entry::successive
