#pragma once
// The stored-case list of the entry windows (DBGrid_put). A case is loaded only when the user
// chooses one: a press on a line, or a key pressed in the list (a move to another line, Enter, Home
// or any other key but Tab, Shift+Tab, Esc and the modifier keys alone). The list taking the focus
// chooses nothing, so passing through it with Tab never replaces the case in hand.
#include <QTableView>

namespace tarnafal::entry {

class StoredCaseListView : public QTableView {
  Q_OBJECT
 public:
  explicit StoredCaseListView(QWidget* parent = nullptr);

 signals:
  // The line chosen, and the key that chose it (0 for a press of the mouse).
  void chosen(int row, int key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tarnafal::entry
