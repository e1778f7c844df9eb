#pragma once
// The stored-case panel of the entry windows: the number box (Text_case_no_appeare), the box that
// narrows the list by the start of a name (the single-case window's deceased box, the successive-
// deaths window's title box) and the stored-case list (DBGrid_put). Each box narrows the list at
// every key released in it; Down and Page Down lead to the list, Left from the number box and Right
// from the name box to each other. Only a choice asks the window to recall a case: the number box
// left (or Enter in it) with another case's number, Enter on the case in hand's own number typed
// in it, and the list's own choice (a press on a line, Enter). Passing through the boxes or the
// list asks nothing; a case not recalled (the user kept the case in hand) leaves the list on the
// case in hand's line, or on none, and so does the focus leaving the list. The number box reads
// the digits the user's keyboard gives (typedCaseNumber); a text that is the number of no stored
// case is refused with a message, however the box is left: no case is recalled by the number a
// longer text begins with. After Enter the box keeps it, selected, to be corrected; a box left
// with it shows the case in hand's number again, and so does a box left emptied, and the box whose
// first digits led on to the list or the name box once the focus leaves the panel without a case
// chosen.
#include <QObject>
#include <QString>
#include <functional>

#include "data/database.hpp"
#include "entry/common/stored_case_lines.hpp"

class QLineEdit;
class QWidget;

namespace tarnafal::entry {

class PendingRefusal;
class StoredCaseListModel;
class StoredCaseListView;

// The window's boxes the panel works with.
struct StoredCaseBoxes {
  QLineEdit* number;      // Text_case_no_appeare
  QLineEdit* nameSearch;  // narrows the list by the start of a name
  QLineEdit* caseInHand;  // Text_case_no (hidden): the number of the case in hand, empty if never stored
};

class StoredCasePanel : public QObject {
  Q_OBJECT
 public:
  // The list is made on `listParent`, listing the archive of `source`.
  StoredCasePanel(data::Database& db, const StoredListSource& source, const StoredCaseBoxes& boxes, QWidget* listParent,
                  QObject* parent);

  StoredCaseListView* list() const { return list_; }
  StoredCaseListModel* model() const { return model_; }

  // The list narrowed by `filter` with `text`.
  void fillList(ListFilter filter, const QString& text = QString());
  // Leaving the number box, or Enter in it, recalls the case it names, unless it names the case in
  // hand already: the box merely passed through recalls nothing. A text that names no stored case
  // is refused, once: leaving the box with a text already refused says nothing more.
  // How the number box was left: by Enter, which also recalls the stored copy of the case in hand by
  // its own number typed since the box took the focus, as a click on its line does, which merely
  // leaving the box does not; by Down or Left, for the list or the name box the number's first
  // digits narrow (no refusal there); or elsewhere (Tab, Shift+Tab, a click, a button).
  enum class NumberLeft { ByEnter, ForItsList, Elsewhere };
  void recallFromNumberBox(NumberLeft how = NumberLeft::Elsewhere);
  // Enter pressed in the number box: the list narrows to the number typed and the window goes on;
  // a text that names no stored case is refused, and the focus stays in the box.
  void numberBoxEnter();
  // A key released in the number box or the name box: the list narrows to what the box holds, and
  // the arrows lead on.
  void boxKeyReleased(QLineEdit* box, int key);
  // The window is going: the panel no longer answers its boxes' events.
  void detach();

  // The window recalls a stored case (after its question when the case in hand would be lost);
  // false when the case in hand stays.
  std::function<bool(long long number)> recall;
  // Enter in the number box, after the list narrowed to the number typed.
  std::function<void()> numberEntered;
  // A box of the panel, or its list, took the focus (may be empty). A press of the mouse that
  // brings the focus to the list tells it after the recall the press asks for, so that the recall's
  // question weighs what the window shows.
  std::function<void()> panelFocused;
  // Enter in the list gives the focus to the case's lines.
  QWidget* caseLines = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The list stands on the case in hand's line, or on none when the list does not show it.
  void showCaseInHandLine();
  // Whether the focus is in the number box, the name box or the list.
  bool holdsFocus() const;
  // The focus left the name box or the list: once it is outside the panel, a number box still
  // holding the first digits that led on shows the case in hand's number again.
  void leftPanelWithoutChoice();
  // Whether the number box's text `shown` (trimmed, not empty) is the case in hand's number, and
  // merely passed through: not `chosen` (typed since the box took the focus, and entered).
  bool namesCaseInHand(const QString& shown, bool chosen) const;
  // Whether `shown` is the number of a case of the archive.
  bool namesStoredCase(const QString& shown);
  // Tells that `shown` is the number of no stored case, and selects the box's text.
  void refuseNumber(const QString& shown);
  static QString refusalOf(const QString& shown);

  data::Database& db_;
  StoredListSource source_;
  StoredCaseBoxes boxes_;
  StoredCaseListModel* model_ = nullptr;
  StoredCaseListView* list_ = nullptr;
  // The number box's text was refused, and has not changed since.
  bool refusalTold_ = false;
  PendingRefusal* leftRefused_ = nullptr;  // a text the box was left with, refused
  bool leadingOnByArrow_ = false;          // Down or Left takes the focus from the number box on
  bool typedSinceFocus_ = false;           // the number box's text was edited since it took the focus
};

}  // namespace tarnafal::entry
