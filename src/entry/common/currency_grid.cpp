#include "entry/common/currency_grid.hpp"

#include "entry/common/name_limits.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

CurrencyModel::CurrencyModel(data::Database& db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

void CurrencyModel::reload() {
  // Read whole before the grid is emptied: a read the database refuses leaves the grid as it was.
  QStringList names;
  for (const data::Row& row : db_.query("SELECT currency_name FROM currency_name ORDER BY currency_name")) {
    names.push_back(toQString(data::asText(row.at(0))));
  }
  beginResetModel();
  names_ = std::move(names);
  endResetModel();
}

QString CurrencyModel::name(int row) const { return row >= 0 && row < currencyRows() ? names_[row] : QString(); }

void CurrencyModel::removeCurrency(int row) {
  if (row < 0 || row >= currencyRows()) return;
  db_.exec("DELETE FROM currency_name WHERE currency_name = ?", {toUtf8(names_[row])});
  reload();
}

int CurrencyModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : currencyRows() + 1; }

int CurrencyModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant CurrencyModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  // A currency stored before the rule for names shows on one line; its editor opens on it as stored.
  return role == Qt::DisplayRole ? cleanName(name(index.row())) : name(index.row());
}

QVariant CurrencyModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return QStringLiteral("العملة");
  return isNewRow(section) ? QStringLiteral("*") : QString::number(section + 1);
}

Qt::ItemFlags CurrencyModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool CurrencyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const std::optional<QString> set = nameSetInCell(name(index.row()), value.toString(), limits::kCurrency);
  // An emptied cell keeps its currency: deleting is the Delete key's job, after a question.
  if (!set || set->trimmed().isEmpty()) return false;
  const QString& text = *set;
  // The grid keeps its rows where they stand while the user works in it (the list is ordered again
  // at its next showing), so that a cell editor never loses its row under it.
  if (isNewRow(index.row())) {
    if (db_.exec("INSERT OR IGNORE INTO currency_name (currency_name) VALUES (?)", {toUtf8(text)}) == 0) return false;
    beginInsertRows({}, currencyRows(), currencyRows());
    names_.push_back(text);
    endInsertRows();
    return true;
  }
  if (db_.exec("UPDATE OR IGNORE currency_name SET currency_name = ? WHERE currency_name = ?",
               {toUtf8(text), toUtf8(names_[index.row()])}) == 0) {
    return false;
  }
  names_[index.row()] = text;
  emit dataChanged(index, index);
  return true;
}

}  // namespace tarnafal::entry
