#include "entry/single/heirs_grid.hpp"

#include "entry/common/line_identity.hpp"
#include "entry/common/long_names.hpp"
#include "entry/common/name_limits.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

HeirsModel::HeirsModel(data::Database& db, QObject* parent) : QAbstractTableModel(parent), db_(db) { reload(); }

void HeirsModel::reload() {
  flush();
  // Read whole before the grid is emptied: a read the database refuses leaves the rows shown, and
  // the row in hand, as they were.
  std::vector<Row> rows;
  for (const data::Row& r : db_.query("SELECT ar, warith_relation, warith_name FROM WARITH ORDER BY ar")) {
    rows.push_back(
        {db_.whole(r.at(0), "WARITH.ar"), toQString(data::asText(r.at(1))), toQString(data::asText(r.at(2)))});
  }
  beginResetModel();
  rows_ = std::move(rows);
  newRow_ = Row{};
  endResetModel();
}

HeirsModel::Row& HeirsModel::rowAt(int row) {
  return isNewRow(row) ? newRow_ : rows_.at(static_cast<std::size_t>(row));
}

QString HeirsModel::cell(int row, int column) const {
  if (row < 0 || row > static_cast<int>(rows_.size())) return {};
  const Row& r = isNewRow(row) ? newRow_ : rows_[static_cast<std::size_t>(row)];
  return column == kRelationColumn ? r.relation : r.name;
}

bool HeirsModel::flush() {
  if (editing_ < 0) return false;
  // The row stays the one in hand until it is written: a write the database refused leaves it on
  // screen to be written by the next flush, not dropped by the next reload.
  const int row = editing_;
  if (beforeRowWrite) beforeRowWrite();
  Row& r = rowAt(row);
  if (!r.ar) {
    if (r.relation.isEmpty() && r.name.isEmpty()) {
      editing_ = -1;
      return false;
    }
    db_.exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES (?, ?)", {toUtf8(r.relation), toUtf8(r.name)});
    editing_ = -1;
    const std::int64_t ar = db_.lastInsertRowid();
    beginInsertRows({}, static_cast<int>(rows_.size()), static_cast<int>(rows_.size()));
    rows_.push_back({ar, r.relation, r.name});
    newRow_ = Row{};
    endInsertRows();
  } else {
    db_.exec("UPDATE WARITH SET warith_relation = ?, warith_name = ? WHERE ar = ?",
             {toUtf8(r.relation), toUtf8(r.name), *r.ar});
    editing_ = -1;
  }
  return true;
}

void HeirsModel::removeHeir(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  if (editing_ == row) editing_ = -1;
  db_.exec("DELETE FROM WARITH WHERE ar = ?", {*rows_[static_cast<std::size_t>(row)].ar});
  reload();
}

void HeirsModel::setCellUnchecked(int row, int column, const QString& value) {
  if (editing_ >= 0 && editing_ != row) flush();
  Row& r = rowAt(row);
  (column == kRelationColumn ? r.relation : r.name) = value;
  editing_ = row;
  emit dataChanged(index(row, column), index(row, column));
}

HeirsModel::RowEdits HeirsModel::edits(int row) const {
  if (row < 0 || row > static_cast<int>(rows_.size())) return {};
  return {row, isNewRow(row) ? newRow_ : rows_[static_cast<std::size_t>(row)], editing_ == row};
}

void HeirsModel::putBackUnwritten(const RowEdits& before) noexcept {
  if (before.row < 0 || editing_ != before.row) return;
  rowAt(before.row) = before.content;
  if (!before.editing) editing_ = -1;
  emit dataChanged(index(before.row, 0), index(before.row, 1));
}

int HeirsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
}

int HeirsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant HeirsModel::data(const QModelIndex& index, int role) const {
  if (index.isValid() && role == kLineIdentityRole) return lineIdentity(isNewRow(index.row()), lineId(index.row()));
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  // A name stored before the rule for names shows on one line, and a name of any length at once; its
  // editor opens on it as stored, so a cell left as it was keeps its bytes.
  return role == Qt::DisplayRole ? cleanName(shownInCell(cell(index.row(), index.column())))
                                 : cell(index.row(), index.column());
}

QVariant HeirsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return toQString(section == kRelationColumn ? kRelationCaption : kNameCaption);
  return isNewRow(section) ? QStringLiteral("*") : QString::number(section + 1);
}

Qt::ItemFlags HeirsModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool HeirsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  QString text = value.toString();
  if (index.column() == kNameColumn) {
    const std::optional<QString> name = nameSetInCell(cell(index.row(), kNameColumn), text, limits::kPersonName);
    if (!name) return false;
    text = *name;
  }
  if (text == cell(index.row(), index.column())) return false;
  // A change of the row in hand writes the row left before.
  if (editing_ >= 0 && editing_ != index.row()) flush();
  if (checkCell) {
    if (std::optional<QString> refusal = checkCell(index.row(), index.column(), text)) return false;
  }
  setCellUnchecked(index.row(), index.column(), text);
  return true;
}

}  // namespace tarnafal::entry
