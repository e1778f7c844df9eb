#include "entry/common/name_limits.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "core/scoped_value.hpp"
#include "platform/dialogs.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

LimitedEdit limitEdit(const QString& before, const QString& after, int limit) {
  const qsizetype ceiling = std::max<qsizetype>(limit, before.size());
  // What the edit put in lies between the part it left at the start and the part it left at the end.
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before.at(head) == after.at(head)) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail)) ++tail;
  const QStringView inserted = QStringView(after).mid(head, after.size() - head - tail);
  if (after.size() <= ceiling) {
    return {after, static_cast<int>(head + inserted.size()), static_cast<int>(inserted.size()), 0};
  }
  qsizetype keep = std::clamp<qsizetype>(ceiling - head - tail, 0, inserted.size());
  // A character written as two halves is kept whole or left out whole.
  if (keep > 0 && inserted.at(keep - 1).isHighSurrogate()) --keep;
  LimitedEdit edit;
  edit.text = after.left(head);
  edit.text.append(inserted.left(keep)).append(QStringView(after).right(tail));
  edit.cursor = static_cast<int>(head + keep);
  edit.kept = static_cast<int>(keep);
  edit.dropped = static_cast<int>(inserted.size() - keep);
  return edit;
}

std::optional<QString> nameSetInCell(const QString& stored, const QString& edited, int limit) {
  // A cell opened and left as it was is no edit.
  if (edited == stored) return std::nullopt;
  // Held to the limit against the name as it looks: characters that draw nothing do not count.
  QString name = limitEdit(cleanName(stored), cleanName(edited), limit).text;
  if (name == stored) return std::nullopt;
  return name;
}

void tellNameCut(int limit) {
  // The cut is told as the paste is done, while the user may still be typing: an Enter pressed right
  // after the paste (to take a cell's name) must not answer the message before it is read.
  platform::Dialogs::instance().message(toQString(texts::kNameCut).arg(limit), platform::BoxIcon::Exclamation,
                                        platform::BoxButtons::Ok, QString(), platform::BoxDefault::FirstOnceRead);
}

namespace {

// Watches one box: the text it held before each change, the kind of input that made the change,
// and the user's changes against the rule for names.
class NameGuard : public QObject {
 public:
  NameGuard(QLineEdit* box, int limit) : QObject(box), box_(box), limit_(limit), before_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, &NameGuard::changed);
    box->installEventFilter(this);
    // An editable combo box keeps the focus and hands its keys to its edit line directly, past any
    // filter on the edit line; the mouse and a drop reach the edit line itself.
    if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget()); combo && combo->lineEdit() == box) {
      combo->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Every change of the box comes within an event to it: a key or the input method types; a
    // paste key, the mouse (the middle button pastes, the context menu offers a paste) and a drop
    // put in text the user did not type.
    switch (event->type()) {
      case QEvent::KeyPress:
        typing_ = !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste);
        break;
      case QEvent::InputMethod:
        typing_ = true;
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        typing_ = false;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void changed(const QString& now) {
    if (changing_) return;
    // setText (the program) leaves the box unmodified; the user's edits mark it modified.
    if (!box_->isModified()) {
      before_ = now;
      return;
    }
    // The name is cleaned before it is counted; a name the program put in dirty is cleaned whole
    // once the user works on it.
    const LimitedEdit edit = limitEdit(cleanName(before_), cleanName(now), limit_);
    if (edit.text != now) {
      const ScopedFlag changing(changing_);
      box_->setText(edit.text);
      box_->setModified(true);
      box_->setCursorPosition(edit.cursor);
    }
    before_ = edit.text;
    // A typed key is left out as a line edit leaves it out; a paste or a drop that was cut is told,
    // once the edit is done (the box, a grid cell's editor, may be gone by then: the message is not).
    if (edit.dropped > 0 && !typing_) {
      QTimer::singleShot(0, QCoreApplication::instance(), [limit = limit_] { tellNameCut(limit); });
    }
  }

  QLineEdit* box_;
  int limit_;
  QString before_;
  bool typing_ = false;
  bool changing_ = false;
};

}  // namespace

void holdName(QLineEdit* box, int limit) {
  if (box) new NameGuard(box, limit);
}

}  // namespace tarnafal::entry
