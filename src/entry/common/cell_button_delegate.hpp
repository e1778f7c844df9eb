#pragma once
// How an entry grid draws and edits its cells: every cell of the chosen columns carries a small
// drop-down button that opens that column's pop-up list, so a mouse user has a way to the list as
// well as F5 and typing.
//
// A cell's text the database refuses to take (the model could not read or write it as the editor
// closed) never goes with the editor: it is told as a refused cell is (PendingRefusal), and the
// editor opens again on the text typed, which the next action takes once the database works.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>

namespace tarnafal::entry {

class PendingRefusal;

class CellButtonDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // `editorKeys` (may be null) sees the events of every cell editor first, before the delegate's own
  // handling of Tab, Enter and Esc; it takes an event by returning true from its eventFilter.
  // `buttonColumns`: the columns whose cells carry the button.
  CellButtonDelegate(QObject* editorKeys, QList<int> buttonColumns, QObject* parent = nullptr);

  // Where the button of a cell lies: at the cell's end (the left end right to left).
  static QRect buttonRect(const QRect& cell, Qt::LayoutDirection direction);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The cells of `column` hold names: their editors keep what is typed, pasted or dropped clean and
  // within `limit` characters (holdName).
  void setNameColumn(int column, int limit) { nameLimits_.insert(column, limit); }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  // Whether a key pressed in a cell editor leaves the cell's line: the keys that move to another
  // line (Up, Down, Page Up, Page Down) and the ones that leave the cell (Tab, Shift+Tab).
  static bool leavesLine(int key);
  // Puts the editor's text into its cell and closes the editor; the view takes the focus back.
  // Whether the cell took it: false when the database refused, which is told once the event in hand
  // is done, and the editor opens again on the text.
  bool finishEditing(QWidget* editor);
  // An action on the case reads what the screen shows: the text of the editor open in a cell, if
  // one is, goes into its cell now, as leaving the cell would put it (an access key presses a
  // button without taking the focus from the editor). Whether the action may go on: a cell whose
  // text the database refused, now or as its editor closed before, is told now, and its editor
  // opens again on the text; the action stops.
  bool finishOpenEditor();
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  // The view is going, with its cell editors: from now on the delegate neither hands their events on
  // nor acts on them (which would call the view, and the window's steps, as they are destroyed).
  void viewGoes() { viewGoes_ = true; }

 signals:
  void buttonClicked(const QModelIndex& index);

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  QPointer<QObject> editorKeys_;
  QList<int> buttonColumns_;
  QHash<int, int> nameLimits_;            // name column -> characters
  mutable QPointer<QWidget> openEditor_;  // the editor open in a cell, if any
  PendingRefusal* databaseRefusal_;       // a cell's text the database refused, waiting to be told
  mutable bool commitRefused_ = false;    // the last commit's text was refused by the database
  bool viewGoes_ = false;
};

}  // namespace tarnafal::entry
