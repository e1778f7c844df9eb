#pragma once
// A pop-up list of an entry grid (relations, persons): an edit line over a list of names. The
// user's choice is exactly the text of the edit line when Enter is pressed there, or the name picked
// in the drop-down list; nothing completes a typed text, and each choice is reported once.
//
// A text left in an open list is not yet part of the case: an action that reads or keeps the case
// in hand (the run, store, rewrite, leaving the window) first asks noTextLeftTypedIn, which stops it
// and says how to enter or drop the text; one that lets the case go (a new or a recalled case)
// counts the text as unsaved work and asks before it goes. Enter in these lists can do more than
// fill a cell (open a death block, rename a person everywhere), which no press of another button
// should do by the way; and no action goes on over a case that differs from the screen.
//
// So that only a text the user typed stops an action, a list opens on what its line holds (or on
// the key typed into an empty cell), never on a text left from an earlier opening, and Esc gives
// up what was typed.
#include <QComboBox>
#include <QPointF>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class QAbstractItemView;
class QMouseEvent;
class QTableView;
class QWindow;

namespace tarnafal::entry {

namespace texts {
// A text left in a pop-up list: %1 the list's caption, %2 the text.
inline constexpr const char* kTextNotEntered = "في قائمة \"%1\" نص لم يدخل بعد: «%2»";
// What follows it when an action stops at it.
inline constexpr const char* kEnterOrEscThenAgain = "اضغط Enter لادخاله او Esc لالغائه، ثم اعد المحاولة";
// What follows it when a case in hand, stored as it stands, would go with it and nothing else.
inline constexpr const char* kDropTextForNewCase = "هل ترغب بالغائه كما يلغيه Esc والبدء بمسألة جديدة ؟";
inline constexpr const char* kDropTextForStoredCase =
    "هل ترغب بالغائه كما يلغيه Esc واستبدال المسألة الحالية بالمسألة المختارة ؟";
// What follows it when the question that comes next is about the case in hand itself (not stored as
// it stands, or to be deleted): what "نعم" does to the text.
inline constexpr const char* kTextGoesOnYes = "والجواب \"نعم\" يلغيه كما يلغيه Esc";
}  // namespace texts

class PopUpList : public QComboBox {
  Q_OBJECT
 public:
  // `caption` names the list in messages: the caption of the grid column it fills.
  PopUpList(const char* objectName, const char* caption, QWidget* parent = nullptr);

  // Lists `names` (UTF-8), in their order, in place of what the list held; no choice is reported.
  void setNames(const std::vector<std::string>& names);

  // What the line in hand holds in the list's column: what Enter would replace. Set by the window;
  // unset, the line holds nothing.
  std::function<QString()> entered;
  // The text the list is open with when the line does not hold it: typed there since it opened and
  // not entered. Empty when the list is closed, holds no text, or holds what the line holds.
  QString typedText() const;
  // Puts into the edit line what the line in hand holds, selected so that typing replaces it; or
  // `key`, the key typed into an empty cell that opens the list, for the next keys to follow. The
  // window shows the list after.
  void startOn(const QString& key = QString());
  const char* caption() const { return caption_; }
  // Whether `widget` is a part of the list: the list, its edit line, or its drop-down, which takes
  // the keyboard while it is open without the user leaving the list.
  bool holds(const QWidget* widget) const;

  // Enters the text of the edit line: what Enter does, and a pick in the drop-down list (the window
  // acts on `chosen`). An action that meets a database fault is refused as the rules refuse: the
  // fault is told once, and the list stays open with the text typed and the keyboard in it, for
  // Enter to enter once the database works. What the action wrote was undone as the fault left it
  // (a transaction rolls back as it goes unfinished); what it began to change on screen the window
  // takes back as the fault leaves (UndoneUnlessKept).
  void enterText();
  // Runs `action`, which enters the list's text or leaves the list with it, as enterText runs its own.
  void act(const std::function<void()>& action);
  // Gives up what was typed, as Esc does, without closing the list: the line it stood for, or the
  // case, goes. The window closes the list.
  void dropTyped();

  // The grid whose cell the list stands for, as that cell's editor. Left for another line or cell
  // of the grid while it holds a text typed, by a click there or by the keyboard coming there
  // otherwise, the list enters its text as Enter enters it: a text refused stays in the open list,
  // told once, with the keyboard in the list and the user on its line, and the click goes no
  // further; entered, the click goes on to the line and cell it was made on, however the entry moved
  // or scrolled the lines. (Left for a control outside the grid, the list keeps its text, and an
  // action stops at it.)
  void standFor(QTableView* grid);

 signals:
  // Enter in the edit line, or a name picked in the drop-down list.
  void chosen();
  // Esc in the edit line, which has given up what was typed.
  void escaped();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A press on the grid held back from the grid while the list's text is entered.
  struct HeldPress {
    QPointer<QWindow> window;
    QPointF at;  // in the window
    QPointF global;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    // The line under the press (kLineIdentityRole; none on the grid's captions), and how far below
    // its row's top the press was: the entry may add, sort or scroll the lines, and the click goes on
    // to that line, found again, not to the place on the screen.
    QVariant line;
    int belowRowTop = 0;
    int rowTop = 0;  // the row's top in the grid's viewport at the press
    // The window system's moments of the press and its release: a second press that makes a
    // double click with this one is measured from them.
    quint64 pressedAt;
    quint64 releasedAt = 0;
  };
  // Whether `press`, on its way to a window, lands on a line or cell of the grid while the list
  // holds a text typed.
  bool pressLeavesForGrid(const QWindow* window, const QMouseEvent* press) const;
  bool holdPressOnGrid(QObject* watched, QEvent* event);
  // The list is left for the grid: its text is entered, then `click` (if any) goes on to the grid.
  void leaveForGrid(const std::optional<HeldPress>& click);
  // Where, in its window, the press `click` lands on its line now: the line brought back to where its
  // row stood at the press where the grid can scroll so, else where it stands. The press's own point
  // when it was made on no line; none when its line is gone.
  std::optional<QPointF> pointOnItsLine(const HeldPress& click);
  // The presses that follow a click sent on within the double-click interval (the rest of a double
  // click), near where it was made, go to its line too.
  bool followClickSentOn(QObject* watched, QEvent* event);

  // The combo also reports an "activation" when the arrow keys or the wheel step through the list
  // and when the edit line is left holding a listed name; only a pick in the drop-down list counts.
  bool pickedInList_ = false;
  const char* caption_;
  // The grid the list stands for, held as an object: the list's filter meets the grid's last events
  // while it is being taken apart, and knows it only as an object by then (grid() is null).
  QPointer<QObject> grid_;
  QTableView* grid() const;
  std::optional<HeldPress> heldPress_;
  // The click last sent on to its line, while a press that follows it may still make a double click.
  std::optional<HeldPress> sentOn_;
  bool sending_ = false;  // a press sent on is passing the list's own filter
};

// Where a list `height` high opens for the cell `cell` of `grid` (in the grid's viewport), in the
// coordinates of `parent`: the point under the cell's left end, or the list's top-left corner above
// the cell where the grid leaves no room below it; so the list covers the grid's own lines only, never
// the controls under the grid.
QPoint listPlaceFor(const QAbstractItemView* grid, const QRect& cell, int height, const QWidget* parent);

// The line that names the text typed into the first of `lists` that holds one not entered (work a
// new, recalled or deleted case would drop); empty when none does.
QString textTypedLine(std::initializer_list<const PopUpList*> lists);
// Whether an action on the case in hand may go on: none of `lists` holds a typed text not entered.
// Otherwise the user is told the first such list's text, and that Enter enters it and Esc drops it;
// the list keeps the text and takes the focus, and the action does not go on.
bool noTextLeftTypedIn(std::initializer_list<PopUpList*> lists);
// What the user is told of `text` left in the list of caption `caption` when an action stops at it.
QString textNotEnteredMessage(const char* caption, const QString& text);
// The line that names `text` left in the list of caption `caption`, which the message of a stopped
// action and the question before the case in hand goes open with.
QString textNotEnteredLine(const char* caption, const QString& text);

}  // namespace tarnafal::entry
