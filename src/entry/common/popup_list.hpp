#pragma once
// A pop-up list of an entry grid (relations, persons): an edit line over a list of names. The
// user's choice is exactly the text of the edit line when Enter is pressed there, or the name picked
// in the drop-down list; nothing completes a typed text, and each choice is reported once.
#include <QComboBox>
#include <string>
#include <vector>

namespace tarnafal::entry {

class PopUpList : public QComboBox {
  Q_OBJECT
 public:
  PopUpList(const char* objectName, QWidget* parent = nullptr);

  // Lists `names` (UTF-8), in their order, in place of what the list held; no choice is reported.
  void setNames(const std::vector<std::string>& names);

 signals:
  // Enter in the edit line, or a name picked in the drop-down list.
  void chosen();
  // Esc in the edit line.
  void escaped();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The combo also reports an "activation" when the arrow keys or the wheel step through the list
  // and when the edit line is left holding a listed name; only a pick in the drop-down list counts.
  bool pickedInList_ = false;
};

}  // namespace tarnafal::entry
