#pragma once
// A refusal told as a control is left: what a grid cell's editor put into its cell, or the text
// left in a box. The rules refuse while the editor is still committing, or while the focus is on
// its way: a message box opened then would take the editor's focus (the view would close and
// delete the editor under its own commit). So the value refused is dropped at once (a cell keeps
// its previous value), and the message waits until the event in hand is done, and until a mouse
// button pressed meanwhile is released. The press that took the focus may be on a button: its
// release tells the refusal in place of the button's click, which does not act, so that nothing is
// solved, stored or asked over a cell the screen shows otherwise than the user typed it; the user
// presses again. An action reached without a press (an access key) tells it itself, at once, and
// does not go on. Left to itself, the refusal is told and the editor opens again on the refused
// text, for correcting.
#include <QObject>
#include <QString>
#include <functional>

namespace tarnafal::entry {

class PendingRefusal : public QObject {
  Q_OBJECT
 public:
  explicit PendingRefusal(QObject* parent) : QObject(parent) {}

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
  // The refusal is told as the mouse button pressed now is released.
  void waitForRelease();
  void tellQueued();

  QString text_;
  std::function<void()> reopen_;
  std::function<void()> backToCell_;
  bool waitingForRelease_ = false;
};

}  // namespace tarnafal::entry
