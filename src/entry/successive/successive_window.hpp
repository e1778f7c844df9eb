#pragma once
// The successive-deaths entry window: the case is built death block by death block in one grid over
// the work in progress MUNASKA_TEMP, which outlives the window and the program. A block is opened
// by choosing its deceased from the heirs entered so far; while add-heirs mode is on, new lines join
// the current block. Relations, deceased and heir names come from pop-up lists under the line in
// hand; persons are renamed everywhere at once.
//
// The run hands the case to the solving window that showed this window, through that window's
// mailboxes; the archive buttons store, rewrite and delete the case in hand, and the stored-case
// list brings a stored case back, only when the user chooses one. The checks and the table work
// live with the hand-over and the archive of successive cases.
#include <QPointer>
#include <filesystem>
#include <optional>

#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "entry/common/archive_controls.hpp"
#include "entry/common/stored_case_lines.hpp"
#include "entry/common/window_buttons.hpp"
#include "entry/successive/case_lines.hpp"
#include "entry/successive/successive_handover.hpp"
#include "platform/window_protocol.hpp"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRect;
class QRadioButton;
class QTableView;

namespace tarnafal::input {
class MAP_FIRST_KEY_TO_ARABIC;
}

namespace tarnafal::entry {
class PopUpList;
class PreparerAddressee;
class RunCaptionAnimation;
class StoredCaseListModel;
class StoredCaseListView;
}  // namespace tarnafal::entry

namespace tarnafal::entry::successive {

class CaseLinesModel;
struct ArchiveOutcome;

class Form6 : public platform::FixedWindow {
  Q_OBJECT
 public:
  Form6(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
        QWidget* parent = nullptr);
  ~Form6() override;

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
  // Reads the case lines again, by death block and entry order ("ترتيب المسألة").
  void reloadCaseLines();
  // Shows the header of the case in hand after the archive stored or loaded it: its number (hidden
  // and shown), its title, its preparer and its addressee, with the addressee frame and its toggle
  // agreeing; the grid reads the lines again.
  void showCaseHeader(const QString& caseNumber, const QString& title, const QString& preparer,
                      const QString& addressee);
  // The stored-case list's lines (DBGrid_put), filled by the archive of successive cases.
  StoredCaseListModel* storedCases() const { return storedModel_; }
  Mailboxes& mailboxes() { return mail_; }

 signals:
  // "مسألة جديدة" emptied the case in hand: the stored-case list shows every stored case again.
  void newCaseStarted();

 protected:
  void escapePressed() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Closed without a run (its title bar's close leaves it open): the line in editing is written
  // first; a refused line keeps the window.
  void reject() override;

 private:
  void buildWindowButtons();
  QWidget* buildStoredCasePanel();
  void buildGrid();
  void buildPopUpLists();
  void buildForwarders();
  void setTabOrders();
  void serveFirstKey();
  void load();

  // The current death block (Text_deth_no_ind), none when the box is empty.
  std::optional<std::int64_t> currentBlock() const;
  void setCurrentBlock(std::optional<std::int64_t> block);
  void followCurrentLine();
  LineContext lineContext() const;
  int currentRow() const;
  // The current row after the line in editing elsewhere was written; -1 when that was refused.
  int rowToEdit();
  void goToRow(int row, int column);

  void openListOfColumn(int column);
  void showRelationList(const QString& text = QString());
  void placeUnderCurrentLine(QWidget* list, int column);
  // Places the note "ملاحظة مهمة جداً" beside the relation list at `list`, clear of it.
  void placeHelpNoteBeside(const QRect& list);
  void hidePopUps();
  void chooseDeceased();
  void finishHeirNameList(bool put);
  void deleteLine(int row);
  void selectLine(int row);
  void linesContextMenu(QWidget* from, const QPoint& pos, int row);
  bool gridKey(QObject* watched, QKeyEvent* key);
  // Opens the relation or deceased list of the current line's empty cell in `column` with `text`;
  // false when another line in hand was refused.
  bool openListOfEmptyCell(int column, const QString& text);
  // A key that leaves the line pressed in a cell editor: the editor's text enters the line, the line
  // is written under the line rules (a refused line keeps its text and the cursor), then the key
  // moves on as it does outside an editor.
  bool leaveLineFromEditor(QWidget* editor, const QKeyEvent* key);
  // Enter on the grid's line `row` in column `column`.
  void enterInReadingOrder(int row, int column);
  void refuseLater(const QString& text);
  void refuseNow(const QString& text);

  // The run (Command1): the line in hand is written, the case checked and handed over; its number
  // goes to the solving window's mailbox and the window closes. A refusal keeps the window.
  void run();
  // Command6: DETH and WARITH_DUBLE rebuilt from the lines.
  void rebuildSolverTablesClicked();
  // The archive buttons; each writes the line in hand first.
  void storeCase();
  void rewriteCase();
  // After a store or a rewrite: the refusal's message, or the stored header, the message and the list.
  void showArchiveOutcome(const ArchiveOutcome& outcome, bool refreshListsWhenRefused);
  void deleteCase();
  SuccessiveHeader caseHeader() const;
  // The case in hand may go: it is stored as it stands (no line in editing either), or the user
  // answered "نعم" to `question`.
  bool mayLetCaseInHandGo(const char* question);
  // A deceased typed into the open deceased list, or a preparer or addressee, while the case has no
  // line to keep them in.
  bool typedWithoutLines() const;
  // Replaces the case in hand by stored case `number`, after a question when a case in hand that is
  // not stored as it stands would be lost; a number no stored case has, or the user's "لا", keeps the
  // case in hand and puts its number back into the number box.
  void recall(long long number);
  // Leaving the number box, or Enter in it, recalls the case it names, unless it names the case in
  // hand already: the box merely passed through recalls nothing.
  void recallFromNumberBox();
  void fillStoredList(ListFilter filter, const QString& text = QString());
  bool storedCaseKey(QObject* watched, QEvent* event);

  void renameHeir();
  void renameFirstDeceased();
  void newCase();
  void addHeirsClicked(bool checked);
  void writeHeaderToLines();
  // Writes the line in editing as the cursor moves on within the grid: a refusal is told and the
  // cursor goes back to the line, which stays in editing.
  bool writeLineMovingOn();
  // The line in editing was refused as the focus left the grid: it is settled once the focus is there.
  void settleEditedLineLater();
  // The cursor and the focus go back to the line in editing.
  void backToEditedLine();
  // The window's ways out write the line in editing and the header, and ask before typed work that
  // cannot be kept goes.
  bool mayLeave(Leaving where);

  data::Database& db_;
  Mailboxes& mail_;
  QWidget* solving_;
  std::filesystem::path programDir_;

  WindowButtons windowButtons_;  // Command8 (minimise), Command3 (main menu), Command2 (end)
  QRadioButton* optionAr_ = nullptr;
  QRadioButton* optionEn_ = nullptr;
  input::MAP_FIRST_KEY_TO_ARABIC* firstKey_ = nullptr;

  QTableView* grid_ = nullptr;  // DBGrid3
  CaseLinesModel* lines_ = nullptr;
  PopUpList* relationList_ = nullptr;         // DBList_relation
  PopUpList* deathList_ = nullptr;            // DBList_deth_name
  PopUpList* heirNames_ = nullptr;            // DBCombo_w_name
  QGroupBox* help_ = nullptr;                 // Frame_help
  QCheckBox* addHeirs_ = nullptr;             // Check_add_warith
  QLineEdit* blockNumber_ = nullptr;          // Text_deth_no_ind (hidden)
  QLineEdit* blockDeceased_ = nullptr;        // Text_deth_name_ind
  QLineEdit* caseNo_ = nullptr;               // Text_case_no (hidden)
  QLineEdit* caseTitle_ = nullptr;            // Text_case_name (hidden)
  QLineEdit* scratch_ = nullptr;              // Text_serch (hidden)
  QLineEdit* caseNoShown_ = nullptr;          // Text_case_no_appeare
  QLineEdit* titleSearch_ = nullptr;          // Text_serch_case_name
  StoredCaseListView* storedList_ = nullptr;  // DBGrid_put
  StoredCaseListModel* storedModel_ = nullptr;
  PreparerAddressee* pickLists_ = nullptr;
  QPushButton* runButton_ = nullptr;  // Command1
  QPushButton* rebuild_ = nullptr;    // Command6 (hidden)
  ArchiveButtons archiveButtons_;     // Command_save, Command_edit, Command_delete, Command_new
  RunCaptionAnimation* runCaption_ = nullptr;

  // The heir-name list: the line it was opened on and that line's heir name then (oldHeirName).
  int heirNameRow_ = -1;
  QString oldHeirName_;
  bool finishingHeirNames_ = false;
  bool restoringRow_ = false;
  QString pendingRefusal_;  // a refusal waiting to be told
  int lineSettles_ = 0;     // how many times a refused line was put to the user
};

}  // namespace tarnafal::entry::successive
