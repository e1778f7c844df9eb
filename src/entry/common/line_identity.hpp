#pragma once
// Which line of the case a row of an entry grid shows. A row's place changes as lines are added,
// read again in their sorted order or scrolled; the line itself (the person on it) does not. Each
// entry grid's model answers it for every row under kLineIdentityRole, so that what was meant for a
// line (a click held while a list's text was entered) finds that line again wherever it stands.
#include <QtCore/qnamespace.h>
#include <QVariant>
#include <QtGlobal>
#include <cstdint>
#include <optional>

namespace tarnafal::entry {

// A written line answers its number in the case table (its `ar`), the line not begun at the grid's
// foot kNewLineIdentity; a row that is neither answers nothing.
inline constexpr int kLineIdentityRole = Qt::UserRole + 1;
inline constexpr qlonglong kNewLineIdentity = -1;

// What a model answers under kLineIdentityRole for a row: the new line's, or the written line `ar`'s.
inline QVariant lineIdentity(bool newLine, std::optional<std::int64_t> ar) {
  if (newLine) return kNewLineIdentity;
  return ar ? QVariant(static_cast<qlonglong>(*ar)) : QVariant();
}

}  // namespace tarnafal::entry
