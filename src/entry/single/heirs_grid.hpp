#pragma once
// The heirs grid's data: the rows of WARITH in entry order and a new-row line after them. A row is
// written to WARITH when the cursor leaves it, as a data-bound grid does; a cell first passes the
// relation rules, and a refused cell keeps its previous value.
#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <vector>

#include "core/scoped_value.hpp"
#include "data/database.hpp"

namespace tarnafal::entry {

class HeirsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kRelationColumn = 0;
  static constexpr int kNameColumn = 1;
  // The columns' captions.
  static constexpr const char* kRelationCaption = "الصلة";
  static constexpr const char* kNameCaption = "اسم الوارث";

  explicit HeirsModel(data::Database& db, QObject* parent = nullptr);

  // Reads WARITH again; pending edits are written first.
  void reload();
  // Writes the row being edited, if any, to WARITH. Returns false if nothing was written.
  bool flush();
  // Deletes a stored row.
  void removeHeir(int row);
  // Sets a cell without the rules (the relation list's accepted choice, the Delete key).
  void setCellUnchecked(int row, int column, const QString& value);

  // Row `row` as it stands now, put back as the returned guard goes unless it is kept or the row was
  // written meanwhile: a choice from a list put into a cell for a write the database then refused
  // goes again, and the row is as the list found it.
  auto rowPutBackUnlessKept(int row) {
    return UndoneUnlessKept([this, before = edits(row)]() noexcept { putBackUnwritten(before); });
  }
  QString cell(int row, int column) const;
  bool isNewRow(int row) const { return row == static_cast<int>(rows_.size()); }
  // The stored heir shown in a row (its ar); nothing for the new-row line.
  std::optional<std::int64_t> lineId(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)].ar : std::nullopt;
  }
  int heirRows() const { return static_cast<int>(rows_.size()); }

  // Asked before a cell changes: the refusal message, or nothing to accept.
  std::function<std::optional<QString>(int row, int column, const QString& value)> checkCell;
  // Called before a row is written (the deceased's name goes into every row).
  std::function<void()> beforeRowWrite;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  struct Row {
    std::optional<std::int64_t> ar;  // none: not yet written
    QString relation;
    QString name;
  };
  struct RowEdits {
    int row = -1;
    Row content;
    bool editing = false;  // the row held changes not yet written
  };
  RowEdits edits(int row) const;
  // Puts back `before` unless its row was written since (nothing of it is then in hand).
  void putBackUnwritten(const RowEdits& before) noexcept;

  Row& rowAt(int row);

  data::Database& db_;
  std::vector<Row> rows_;
  Row newRow_;
  int editing_ = -1;  // the row with changes not yet written
};

}  // namespace tarnafal::entry
