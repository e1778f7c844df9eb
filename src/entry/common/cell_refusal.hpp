#pragma once
// A refusal of what a grid cell's editor put into its cell. The rules refuse while the editor is
// still committing: a message box opened then would take the editor's focus, and the view would
// close and delete the editor under its own commit. So the cell keeps its previous value at once,
// and the message waits until the event in hand is done, and until a mouse button pressed meanwhile
// is released: the press that took the focus from the editor may be on a button that acts on the
// case (the run, the store), and that action comes first. It tells the refusal itself, at once, and
// does not go on, so that nothing is solved or stored over a cell the screen shows otherwise than
// the user typed it. Left to itself, the refusal is told and the editor opens again on the refused
// text, for correcting.
#include <QObject>
#include <QString>
#include <functional>

namespace tarnafal::entry {

class CellRefusal : public QObject {
  Q_OBJECT
 public:
  explicit CellRefusal(QObject* parent) : QObject(parent) {}

  // `text` is told once the event in hand is done and no mouse button is down; `reopen` (may be
  // empty) follows it: the editor opens again on the refused text. A refusal already waiting with
  // the same text is the same refusal, tried again: it is told once.
  void tellLater(const QString& text, std::function<void()> reopen = {}, std::function<void()> backToCell = {});
  // The refusal that waits to be told; empty when none waits.
  const QString& waiting() const { return text_; }
  // An action on the case in hand is about to read it: a refusal that waits is told now, without
  // opening the editor again (the cell shows its previous value, which is what the case holds), and
  // `backToCell` given to it takes the user to that cell. Whether one waited: the action stops then.
  bool tellNow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tellWhenFree();
  void tellQueued();

  QString text_;
  std::function<void()> reopen_;
  std::function<void()> backToCell_;
  bool waitingForRelease_ = false;
};

}  // namespace tarnafal::entry
