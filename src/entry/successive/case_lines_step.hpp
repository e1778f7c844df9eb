#pragma once
// The case lines of the successive-deaths window: the grid over the work in progress MUNASKA_TEMP
// with its three pop-up lists (relations, the next deceased, heir names of the other blocks) and
// the note beside the relation list, the current death block with add-heirs mode, and the writing
// of the line in hand under the line rules. A block is opened by choosing its deceased from the
// heirs entered so far; while add-heirs mode is on, new lines join the current block. The window
// lays the controls out and acts on the whole case; the grid's keys are in case_lines_step_keys.cpp.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "data/database.hpp"
#include "entry/successive/case_lines.hpp"
#include "entry/successive/renames.hpp"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPoint;
class QRect;
class QTableView;
class QWidget;

namespace tarnafal::input {
class MAP_FIRST_KEY_TO_ARABIC;
}

namespace tarnafal::entry {
class PendingRefusal;
class PopUpList;
}  // namespace tarnafal::entry

namespace tarnafal::entry::successive {

class CaseLinesModel;

class CaseLinesStep : public QObject {
  Q_OBJECT
 public:
  // The controls are made on `window`, over which the pop-up lists drop.
  CaseLinesStep(data::Database& db, QWidget* window);

  QTableView* grid() const { return grid_; }                   // DBGrid3
  QCheckBox* addHeirs() const { return addHeirs_; }            // Check_add_warith
  QLineEdit* blockDeceased() const { return blockDeceased_; }  // Text_deth_name_ind
  PopUpList* deceasedList() const { return deathList_; }       // DBList_deth_name

  // Refills the deceased list with the heirs who are not yet deceased and shows it with the focus.
  void GET_NAMES_TO_DBLIST_WARITH_NAMES();
  // Fills the heir-name list with the names of other blocks that the line's block lacks, and shows
  // it with the line's heir name and the focus.
  void GET_NAMES_TO_DBLIST_WARITH_NAMES_WARITH();
  // Checks the relation of the relation list within the line's own block and puts it into the line.
  void ADD_RELATION();

  // Writes the grid's line in editing. A line the rules refuse is told, and the user chooses between
  // letting it go (true: what is written goes on without it) and going back to it (false).
  // Everything that reads MUNASKA_TEMP (the run, the archive) calls this first.
  bool commitEditedLine();
  // Whether a line is being edited, not yet written.
  bool editingLine() const;
  // The window asks about the whole case, the line in editing with it: the line's own question, still
  // to come from the focus having left the grid, does not follow.
  void lineAskedForWithTheCase() { ++lineSettles_; }
  // The lines written so far.
  int writtenLines() const;
  // A deceased typed into the deceased list, not yet chosen: while the list is open, or kept since
  // a move elsewhere closed it.
  QString typedDeceased() const;
  // Closes the deceased list; a name typed into it and not yet chosen is kept, counted as typed
  // work, and given back when the list opens again.
  void closeDeceasedList();
  // Reads the case lines again, by death block and entry order; the line in hand stays current.
  void reloadCaseLines();
  // The case in hand was replaced or emptied: the lists open for its lines close with it, what was
  // typed in each given up; no block is current and add-heirs mode is off.
  void forgetCurrentBlock();
  // Gives up the edits of the line in hand (the case it belongs to is being replaced).
  void dropEditedLine();
  // Fills the relation list and reads the lines of the case in hand.
  void loadLists();
  // The deceased list an empty case opens on stands under the grid's first line, which has its place
  // only once the window is laid out.
  void placeOpenDeceasedList();
  // An empty case starts with the name of its first deceased: the deceased list opens under the
  // first line (`place`: once the window is laid out).
  void askForFirstDeceased(bool place);
  // A new case: the lines are read again (the window has emptied them), the lists close, and the
  // deceased list waits for the first deceased.
  void startAfresh();
  // Whether an action on the case in hand may go on over what the screen shows: an open cell
  // editor's text goes into its cell first; a refused cell, or a list holding a text typed and not
  // entered, is told, and the action asking does not go on; then the line in editing is written
  // (commitEditedLine).
  bool caseIsAsShown();
  // Whether no cell stands refused (an open cell editor's text goes into its cell first; a refusal
  // is told, and the action asking does not go on).
  bool noCellRefused();
  // The line that names the text typed into a list and not entered, empty when there is none (nothing
  // is told): the first list that holds one open, or the deceased a move elsewhere closed the
  // deceased list on.
  QString textTypedLine() const;
  // Closes the pop-up lists and the note.
  void hidePopUps();
  // Esc: an open list closes; with none open, Esc in the grid gives up the edits of the line in hand.
  void escapePressed();
  // The two rename buttons: a person of the case, or the first deceased, renamed everywhere.
  void renameHeir();
  void renameFirstDeceased();
  // While "AR" is selected, the first Latin key typed into an empty name field becomes its Arabic
  // letter and the keyboard moves on to Arabic.
  void serveFirstKey(input::MAP_FIRST_KEY_TO_ARABIC& firstKey);

 signals:
  // Enter left the grid for the case's header (the preparer).
  void handedOnToHeader();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildGrid();
  void buildPopUpLists();

  // The current death block (Text_deth_no_ind), none when the box is empty.
  std::optional<std::int64_t> currentBlock() const;
  void setCurrentBlock(std::optional<std::int64_t> block);
  void followCurrentLine();
  LineContext lineContext() const;
  int currentRow() const;
  // The current row after the line in editing elsewhere was written; -1 when that was refused.
  int rowToEdit();
  void goToRow(int row, int column);
  // Writes the line in editing as the cursor moves on within the grid: a refusal is told and the
  // cursor goes back to the line, which stays in editing.
  bool writeLineMovingOn();
  // The line in editing was refused as the focus left the grid: it is settled once the focus is there.
  void settleEditedLineLater();
  // The cursor and the focus go back to the line in editing.
  void backToEditedLine();
  // Tells `text` once what is being handled is done, then does `then` (may be empty); an action on
  // the case that comes first tells it at once and does not go on.
  void refuseLater(const QString& text, const std::function<void()>& then = {});
  void refuseNow(const QString& text);

  // Runs `open`, which opens a list of the line in hand, writing the line in editing elsewhere and
  // reading the names the list offers: a database that refuses is told once, with the keyboard kept
  // in the grid, and no list opens. Whether the list opened.
  bool openListReading(const std::function<bool()>& open);
  void openListOfColumn(int column);
  // The case in hand goes (a new, recalled or deleted case): the pop-up lists and the note close with
  // it, what was typed in each given up.
  void dropPopUps();
  // Whether line `row` belongs to a death block already, where no deceased is chosen.
  bool takesNoDeceased(int row) const;
  // Whether the deceased list is refused on line `row`: told once, with the keyboard kept in the grid.
  bool deceasedListRefused(int row);
  // Opens the relation or deceased list of the current line's empty cell in `column` with `text`;
  // false when another line in hand was refused, or the database refused.
  bool openListOfEmptyCell(int column, const QString& text);
  void showRelationList(const QString& text = QString());
  // Places `list` over `column` just below the line in hand, or above it at the grid's foot.
  void placeAtCurrentLine(QWidget* list, int column);
  // Places the note "ملاحظة مهمة جداً" beside the relation list at `list`, clear of it.
  void placeHelpNoteBeside(const QRect& list);
  void chooseDeceased();
  // Puts into the deceased list the name typed into it before a move elsewhere closed it, or else
  // what the line in hand holds.
  void startDeceasedList();
  // The heir-name list is left with its name: by Enter or Tab (`put`), or for the grid. A new name of
  // a person of the case renames him everywhere; on a line of no person yet, a name entered goes
  // into the line as one typed into its cell and entered.
  void finishHeirNameList(bool put);
  void renameFromList(const QString& name);
  void enterNameFromList(int row, const QString& name);
  // Closes the heir-name list, its text given up.
  void dropHeirNameList();
  // Closes `list` (the relation list with its note), the grid taking the focus if the list held it.
  void closeList(PopUpList* list);
  // After a rename: its refusal, or the lines read again with the current block's deceased.
  void showRenamed(const RenameResult& result);
  void addHeirsClicked(bool checked);

  void deleteLine(int row);
  void selectLine(int row);
  void linesContextMenu(QWidget* from, const QPoint& pos, int row);

  bool gridKey(QObject* watched, QKeyEvent* key);
  // A key that leaves the line pressed in a cell editor: the editor's text enters the line, the line
  // is written under the line rules (a refused line keeps its text and the cursor), then the key
  // moves on as it does outside an editor.
  bool leaveLineFromEditor(QWidget* editor, const QKeyEvent* key);
  // Enter on the line `row` in column `column`, its cell's text entered: a line of a death block is
  // written and hands on to the preparer; another goes on in reading order.
  void enterOnLine(int row, int column);
  void enterInReadingOrder(int row, int column);

  data::Database& db_;
  QWidget* window_;

  QTableView* grid_ = nullptr;  // DBGrid3
  CaseLinesModel* lines_ = nullptr;
  PopUpList* relationList_ = nullptr;    // DBList_relation
  PopUpList* deathList_ = nullptr;       // DBList_deth_name
  PopUpList* heirNames_ = nullptr;       // DBCombo_w_name
  QGroupBox* help_ = nullptr;            // Frame_help
  QCheckBox* addHeirs_ = nullptr;        // Check_add_warith
  QLineEdit* blockNumber_ = nullptr;     // Text_deth_no_ind (hidden)
  QLineEdit* blockDeceased_ = nullptr;   // Text_deth_name_ind
  QLineEdit* relationSearch_ = nullptr;  // Text_serch (hidden): emptied when a relation is chosen

  // The heir-name list: the line it was opened on and that line's heir name then (oldHeirName).
  int heirNameRow_ = -1;
  QString oldHeirName_;
  bool finishingHeirNames_ = false;
  bool restoringRow_ = false;
  PendingRefusal* pendingRefusal_ = nullptr;  // a refusal waiting to be told
  QString keptDeceased_;                      // typed into the deceased list before a move elsewhere closed it
  int lineSettles_ = 0;                       // how many times a refused line was put to the user
};

}  // namespace tarnafal::entry::successive
