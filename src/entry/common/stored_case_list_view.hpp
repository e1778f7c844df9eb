#pragma once
// The stored-case list of the entry windows (DBGrid_put). A case is loaded only when the user
// chooses one: a press on a line, or Enter or Home on the current line. Walking the lines with the
// arrow keys loads nothing, and neither does the list taking the focus, so passing through it never
// replaces the case in hand.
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
