#pragma once
// The stored-case list of the entry window (DBGrid_put): the deceased's name and the case number
// of every stored case, narrowed by the search boxes. An archive holds tens of thousands of cases;
// the lines are kept as they come from the archive and turned into text only for the rows the view
// draws, and a new list replaces the old one in one reset, so the view lays itself out once.
#include <QAbstractTableModel>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

#include "entry/common/long_names.hpp"
#include "entry/common/stored_case_lines.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

class StoredCaseListModel : public QAbstractTableModel {
 public:
  StoredCaseListModel(QString deceasedHeading, QString numberHeading, QObject* parent = nullptr)
      : QAbstractTableModel(parent), headings_{std::move(deceasedHeading), std::move(numberHeading)} {}

  void setLines(std::vector<StoredCaseLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
  }
  // The case number of a row (0 for a row that is not there).
  long long numberAt(int row) const {
    return row >= 0 && row < rowCount() ? lines_[static_cast<std::size_t>(row)].number : 0;
  }

  // The row of a case number, or -1 when the list does not show it.
  int rowOf(long long number) const {
    const auto found = std::find_if(lines_.begin(), lines_.end(),
                                    [number](const StoredCaseLine& line) { return line.number == number; });
    return found == lines_.end() ? -1 : static_cast<int>(found - lines_.begin());
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const StoredCaseLine& line = lines_[static_cast<std::size_t>(index.row())];
    // A name stored before the rule for names shows on one line, and a name of any length at once.
    return index.column() == 0 ? cleanName(shownInCell(toQString(line.deceased))) : QString::number(line.number);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1)) {
      return headings_[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
  }

 private:
  QString headings_[2];
  std::vector<StoredCaseLine> lines_;
};

}  // namespace tarnafal::entry
