#pragma once
// The stored-case list of the entry windows (DBGrid_put). Only a choice asks for a line's case: a
// press on a line, or Enter released on the line the list stands on. Moving through the list asks
// nothing: the focus coming by Tab, Shift+Tab or an arrow from a box, the arrows walking the lines,
// and any other key (an access key's Alt) leave the case in hand as it is; Tab and Shift+Tab leave
// the list for the window's next and previous controls. Home leads to the box that narrows the list
// by a name. A key released here whose press went elsewhere (the Enter that closed a question)
// does nothing. Each time the list takes the focus it says so, and each time the focus leaves it
// for another control of the window.
#include <QSet>
#include <QTableView>

namespace tarnafal::entry {

class StoredCaseListView : public QTableView {
  Q_OBJECT
 public:
  explicit StoredCaseListView(QWidget* parent = nullptr);

 signals:
  // The line whose case is chosen, and the key released (0 for a press of the mouse).
  void chosen(int row, int key);
  // Home was released in the list.
  void homeReleased();
  // The list took the focus; with a press of the mouse, once the press has chosen its line (or
  // found none).
  void tookFocus();
  // The focus left the list for another control of the window (not for a message box or another
  // window, which give it back).
  void focusLeft();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QSet<int> pressedHere_;          // keys pressed while the list had the focus, not yet released
  bool focusAwaitsPress_ = false;  // the focus came with a press of the mouse that is still to come
};

}  // namespace tarnafal::entry
