#include "entry/common/name_limits.hpp"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "platform/dialogs.hpp"

namespace tarnafal::entry {

LimitedEdit limitEdit(const QString& before, const QString& after, int limit) {
  const qsizetype ceiling = std::max<qsizetype>(limit, before.size());
  if (after.size() <= ceiling) return {after, static_cast<int>(after.size()), 0, 0};
  // What the edit put in lies between the part it left at the start and the part it left at the end.
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before.at(head) == after.at(head)) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail)) ++tail;
  const QStringView inserted = QStringView(after).mid(head, after.size() - head - tail);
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

void tellNameCut(int limit) {
  platform::Dialogs::instance().message(QString::fromUtf8(texts::kNameCut).arg(limit), platform::BoxIcon::Exclamation,
                                        platform::BoxButtons::Ok);
}

namespace {

// Watches one box: the text it held before each change, and the user's changes against the limit.
class LimitGuard : public QObject {
 public:
  LimitGuard(QLineEdit* box, int limit) : QObject(box), box_(box), limit_(limit), before_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, &LimitGuard::changed);
  }

 private:
  void changed(const QString& now) {
    if (cutting_) return;
    // setText (the program) leaves the box unmodified; the user's edits mark it modified.
    if (!box_->isModified()) {
      before_ = now;
      return;
    }
    const LimitedEdit edit = limitEdit(before_, now, limit_);
    if (edit.dropped == 0) {
      before_ = now;
      return;
    }
    cutting_ = true;
    box_->setText(edit.text);
    box_->setModified(true);
    box_->setCursorPosition(edit.cursor);
    cutting_ = false;
    before_ = edit.text;
    // One typed character is left out as a line edit leaves it out; a paste or a drop is told, once
    // the edit is done (the box, a grid cell's editor, may be gone by then: the message is not).
    if (edit.kept + edit.dropped > 1)
      QTimer::singleShot(0, QCoreApplication::instance(), [limit = limit_] { tellNameCut(limit); });
  }

  QLineEdit* box_;
  int limit_;
  QString before_;
  bool cutting_ = false;
};

}  // namespace

void holdToLimit(QLineEdit* box, int limit) {
  if (box) new LimitGuard(box, limit);
}

}  // namespace tarnafal::entry
