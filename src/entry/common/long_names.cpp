#include "entry/common/long_names.hpp"

#include <QComboBox>
#include <QLineEdit>

#include "entry/common/name_limits.hpp"

namespace tarnafal::entry {

namespace {
// The first `limit` UTF-16 units of `name`, without the first half of a character cut in two.
QString cutTo(const QString& name, qsizetype limit) {
  if (name.size() <= limit) return name;
  qsizetype keep = limit;
  if (keep > 0 && name.at(keep - 1).isHighSurrogate()) --keep;
  return name.left(keep);
}
}  // namespace

QString shownInCell(const QString& name) { return cutTo(name, kShownNameLength); }

QString StoredNames::fit(const QLineEdit* box, const QString& name) {
  const qsizetype limit = box->maxLength();
  if (name.size() <= limit) return name;
  cutTo_ = limit;
  return cutTo(name, limit);
}

QString StoredNames::fit(const QComboBox* box, const QString& name) {
  return box->lineEdit() ? fit(box->lineEdit(), name) : name;
}

void StoredNames::tellCut() const {
  if (cutTo_ > 0) tellNameCut(static_cast<int>(cutTo_));
}

}  // namespace tarnafal::entry
