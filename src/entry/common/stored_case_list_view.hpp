#pragma once
// The stored-case list of the entry windows (DBGrid_put). The case of the current line is asked for
// at every key released in the list (the arrows walking the lines included), when a line is pressed
// and when the list takes the focus from another control; the window recalls it, after its question
// when the case in hand is not stored as it stands. A key released here whose press went elsewhere
// (the Tab that brought the focus, the Enter that closed a question) asks nothing more. Each time the
// list takes the focus it says so, after the case its focus asks for.
#include <QSet>
#include <QTableView>

namespace tarnafal::entry {

class StoredCaseListView : public QTableView {
  Q_OBJECT
 public:
  explicit StoredCaseListView(QWidget* parent = nullptr);

 signals:
  // The line whose case is asked for, and the key released (0 for a press of the mouse or the focus).
  void chosen(int row, int key);
  // The list took the focus; with a press of the mouse, once the press has asked for its line (or
  // found none).
  void tookFocus();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void chooseCurrent(int key);

  QSet<int> pressedHere_;          // keys pressed while the list had the focus, not yet released
  bool focusAwaitsPress_ = false;  // the focus came with a press of the mouse that is still to come
};

}  // namespace tarnafal::entry
