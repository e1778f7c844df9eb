/*
 * Keeps the answer grid's rows in memory as a copy of QUESTUNS_TEMP and writes each accepted
 * answer straight back to that table. reload() reads every row ordered by arr, then rowid, and
 * keeps each row's rowid so that setAnswer updates exactly that table row. The view reaches
 * setAnswer through setData, and the window's buttons call it directly. A row index outside the
 * grid reads as an empty heir and answer, and an empty heir refuses both editing and writing, so
 * such an index writes nothing.
 */
#include "training/question_grid.hpp"

#include "data/database.hpp"
#include "platform/dialogs.hpp"
#include "platform/qt_text.hpp"
#include "training/question_texts.hpp"

namespace tarnafal::training {

namespace {
// NULL reads as an empty QString, so a missing heir and an empty heir look alike to every check
// below.
QString text(const data::Value& value) { return data::isNull(value) ? QString() : toQString(data::asText(value)); }
}  // namespace

QuestionGridModel::QuestionGridModel(data::Database& db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

void QuestionGridModel::reload() {
  // All rows are read before the reset begins: if the query or a rowid read throws, the model is
  // never reset and the old rows stay shown.
  std::vector<Row> rows;
  for (const data::Row& r : db_.query("SELECT rowid, questun, user_unser FROM QUESTUNS_TEMP ORDER BY arr, rowid")) {
    rows.push_back({db_.rowid(r.at(0), "QUESTUNS_TEMP.rowid"), text(r.at(1)), text(r.at(2))});
  }
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

QString QuestionGridModel::heir(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].heir : QString();
}

QString QuestionGridModel::answer(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].answer : QString();
}

bool QuestionGridModel::setAnswer(int row, const QString& answer) {
  // The range check lives in heir(): an index outside rows_ gives an empty heir and returns here
  // before rows_ is indexed.
  if (heir(row).isEmpty() || !isAnswerText(toUtf8(answer))) return false;
  Row& r = rows_[static_cast<std::size_t>(row)];
  // The table is written before the cached row, so if exec throws, rows_ still agrees with the
  // table.
  db_.exec("UPDATE QUESTUNS_TEMP SET user_unser = ? WHERE rowid = ?", {toUtf8(answer), r.rowid});
  r.answer = answer;
  const QModelIndex cell = index(row, kAnswerColumn);
  emit dataChanged(cell, cell);
  return true;
}

int QuestionGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QuestionGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant QuestionGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const Row& r = rows_[static_cast<std::size_t>(index.row())];
  // Only two columns exist, so any column that is not the answer column is the heir column.
  return index.column() == kAnswerColumn ? r.answer : r.heir;
}

QVariant QuestionGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return toQString(section == kAnswerColumn ? question_captions::kAnswerColumn : question_captions::kHeirColumn);
}

Qt::ItemFlags QuestionGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // A row without a heir stays read only, matching setAnswer's refusal to write it.
  if (index.column() == kAnswerColumn && !heir(index.row()).isEmpty()) f |= Qt::ItemIsEditable;
  return f;
}

bool QuestionGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.column() != kAnswerColumn) return false;
  // Reached from the cell editor, inside Qt's own code: a refused write is told here and the
  // answer stays as it was.
  try {
    return setAnswer(index.row(), value.toString());
  } catch (const data::DatabaseError& e) {
    platform::Dialogs::instance().message(toQString(e.userMessage()), platform::BoxIcon::Critical);
    return false;
  }
}

}  // namespace tarnafal::training
