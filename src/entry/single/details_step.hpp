#pragma once
// The details step of the single-case entry window, with its panel (Frame_case_details): the case
// number and the deceased, the preparer and addressee boxes, the heirs grid with its relation list,
// the stored-case list and the archive's buttons, and the run button that hands the case over. The
// window takes the panel into its own layout and closes with accept() on answered(). Its keys are
// handled in details_step_keys.cpp.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "entry/common/archive_controls.hpp"
#include "entry/common/case_as_shown.hpp"
#include "entry/common/stored_case_lines.hpp"
#include "platform/window_buttons.hpp"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace tarnafal::input {
class MAP_FIRST_KEY_TO_ARABIC;
}

namespace tarnafal::entry {

class PendingRefusal;
class HeirsModel;
class PopUpList;
struct CaseHeader;
class PreparerAddressee;
class StoredCasePanel;

class DetailsStep : public QObject {
  Q_OBJECT
 public:
  // `shown` says whether the window shows this step (the preparer and addressee boxes act only then).
  // The step and its panel are `window`'s until the window places the panel.
  DetailsStep(data::Database& db, Mailboxes& mail, std::function<bool()> shown, QWidget* window);

  QGroupBox* panel() const { return panel_; }

  // The stored-case list, narrowed by `filter` and `text`.
  void fillStoredList(ListFilter filter, const QString& text = QString());
  // Fills the relation list and shows its first relation.
  void loadRelationList();
  // The step's preparation: the run button enabled, the deceased first, the boxes filled from the
  // case in hand.
  void prepare();
  void refreshPickLists();
  void hideRelationList();
  // The case in hand goes (a new, recalled or deleted case): the relation list closes with it, what
  // was typed in it given up.
  void dropRelationList();
  // Validates the relation of the relation list and puts it into the current heir row.
  void ADD_RELATION();
  // The first Latin key typed into an empty name box becomes its Arabic letter.
  void serveFirstKey(input::MAP_FIRST_KEY_TO_ARABIC& firstKey);
  // The step's controls in the order Tab walks them.
  std::vector<QWidget*> tabOrder() const;
  // Whether the window may be left for the main menu or the end: the heir row in hand and the header
  // are written with the case in hand; a header typed for a case of no heirs, which has nowhere to
  // be kept, goes only after a question.
  bool mayLeave(platform::Leaving where);
  // The window is going (it closes, or it could not load): the panel's controls are deleted one by
  // one from now on. The step takes its event filters off them and no longer acts for them (an
  // event to a control being deleted must not read the others, which may be gone already).
  void windowGoes();

 signals:
  // The case was handed over to the run.
  void answered();
  // Esc was pressed on an empty relation cell: the window does what Esc does.
  void escapePressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildHeirsGrid();
  void buildStoredList();
  void buildArchiveButtons();
  // Installs the step's event filter on `control`, to be taken off again when the window goes.
  void watch(QObject* control);

  void run();
  // Whether an action on the case in hand may go on over what the screen shows: an open cell
  // editor's text goes into its cell first; a refused cell, or a relation typed into the relation
  // list and not entered, is told, and the action asking does not go on.
  bool caseIsAsShown();
  // The header on screen, and whether the case in hand's rows carry it already.
  CaseHeader headerShown() const;
  bool headerKept();
  void setAddresseeShown(bool shown);
  void writeHeader();
  void flushHeirs();
  void showRelationList(const QString& text = QString());
  void selectHeirRow(int row);
  void deleteHeirRow(int row);
  void heirsContextMenu(QWidget* from, const QPoint& pos, int row);
  bool heirsGridKey(QObject* watched, QKeyEvent* key);
  // Puts an open cell editor's text into its cell and gives the focus back to the grid; false when
  // the database refused the text (told once the key is done, and the editor opens on it again).
  bool closeCellEditor(QObject* editor);
  // Tab or Shift+Tab in the relation list: the relation typed there enters its cell as Enter enters
  // it, and the key goes on from the relation cell, within the grid; a relation refused keeps the
  // list open with it.
  void relationListTabbed(bool back);
  // Enter released in the deceased's box: on to the heirs grid, at the first heir's relation.
  void deceasedEnterReleased();
  void placeRelationList(int row);
  bool checkHeirCell(int row, int column, const QString& value);

  // Archive.
  void storeCase();
  void rewriteCase();
  void deleteCase();
  void newCase();
  // The case in hand may go (for stored case `comes`, or a new case): nothing on the screen would go
  // with it that is not stored, or the user answered "نعم" to the question that names it.
  bool mayLetCaseInHandGo(CaseGoesFor goesFor, long long comes = 0);
  // Replaces the case in hand by a stored case, after a question when a case in hand that is not
  // stored as it stands would be lost; false when the user keeps the case in hand.
  bool recall(long long number);

  data::Database& db_;
  Mailboxes& mail_;
  std::function<bool()> shown_;
  bool windowGoes_ = false;
  std::vector<QObject*> watched_;  // the controls the step's event filter is installed on

  QGroupBox* panel_ = nullptr;              // Frame_case_details
  QLineEdit* caseNoShown_ = nullptr;        // Text_case_no_appeare
  QLineEdit* caseNo_ = nullptr;             // Text_case_no (hidden)
  QLineEdit* deceased_ = nullptr;           // Text_deth_name
  QLineEdit* caseTitle_ = nullptr;          // Text_case_name (hidden)
  QComboBox* preparer_ = nullptr;           // Text_DATA_ENTRY_NAME
  QComboBox* addressee_ = nullptr;          // Text_ADRESS_ENTRY_NAME
  PreparerAddressee* pickLists_ = nullptr;  // the preparer and addressee boxes with their lists
  QTableView* heirsGrid_ = nullptr;         // DBGrid1
  HeirsModel* heirs_ = nullptr;
  PendingRefusal* cellRefusal_ = nullptr;  // a heir cell the rules refused, waiting to be told
  PopUpList* relationList_ = nullptr;      // DBList_relation
  StoredCasePanel* stored_ = nullptr;      // the number box and the deceased's box with DBGrid_put
  ArchiveButtons archiveButtons_;          // Command_save, Command_edit, Command_delete, Command_new
  QPushButton* runButton_ = nullptr;       // Command1
};

}  // namespace tarnafal::entry
