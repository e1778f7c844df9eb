#pragma once
// The currency grid's data: the rows of currency_name by name and a line for a new currency after
// them. A name typed on the new line adds a currency, a name typed over a row renames it; a name the
// list already holds is refused by the table's key and the cell keeps what it showed.
#include <QAbstractTableModel>
#include <QStringList>

#include "data/database.hpp"

namespace tarnafal::entry {

class CurrencyModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit CurrencyModel(data::Database& db, QObject* parent = nullptr);

  void reload();
  int currencyRows() const { return static_cast<int>(names_.size()); }
  bool isNewRow(int row) const { return row == currencyRows(); }
  QString name(int row) const;
  // Deletes the currency of a row (the new line has none).
  void removeCurrency(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  data::Database& db_;
  QStringList names_;
};

}  // namespace tarnafal::entry
