#pragma once
// The case grid's data: the lines of MUNASKA_TEMP by death block and entry order, and a new-row
// line after them. A line is written when the cursor leaves it, as a data-bound grid does: it first
// passes the line rules, and a refused line stays in editing, nothing of it written. Only the heir
// name is typed into a cell; the relation and the deceased come from their lists, and the columns
// that hold numbers are never typed into.
#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <vector>

#include "core/scoped_value.hpp"
#include "data/database.hpp"
#include "entry/successive/case_lines.hpp"
#include "entry/successive/case_lines_columns.hpp"

namespace tarnafal::entry::successive {

class CaseLinesModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The grid's columns, named here as well (kHeirColumn ...); each one's caption, width, showing and
  // list stand in kCaseLinesColumns.
  using enum CaseLinesColumn;

  explicit CaseLinesModel(data::Database& db, QObject* parent = nullptr);

  // Reads MUNASKA_TEMP again; a line in editing is dropped (write it first).
  void reload();
  // The line shown in a row (the new-row line past the stored ones), with its edits.
  const CaseLine& line(int row) const;
  int storedLines() const { return static_cast<int>(rows_.size()); }
  bool isNewRow(int row) const { return row == storedLines(); }
  // The row whose edits are not yet written, or -1.
  int editingRow() const { return editing_; }
  QString cell(int row, int column) const;

  // Sets a cell without the cell's own rule (a choice accepted from a list, Delete on a relation).
  void setCellUnchecked(int row, int column, const QString& value);
  // Writes the line in editing. Returns the refusal (the line stays in editing), or nothing.
  std::optional<std::string> writeEditedLine(const LineContext& context);
  // Whether the line in editing was refused when it was last written and has not changed since.
  bool editedLineRefused() const { return editing_ >= 0 && refused_; }
  // The user was told `refusal` of the line in editing; whether that is so, the line unchanged since.
  void refusalTold(const std::string& refusal) { told_ = refusal; }
  bool wasToldRefusal(const std::string& refusal) const { return editedLineRefused() && told_ == refusal; }
  // Drops the edits of the line in editing.
  void cancelEdit();

  // The edits in hand as they stand now, put back as the returned guard goes unless it is kept or
  // the line edited meanwhile was written: a choice from a list put into a cell for a write the
  // database then refused goes again, and the line is as the list found it.
  auto editsPutBackUnlessKept() {
    return UndoneUnlessKept([this, before = edits()]() noexcept { putBackUnwritten(before); });
  }

  // What the heir cell of `row` takes for `value`: the name held to the rule for names (none when
  // the cell would hold what it holds), and the refusal of the line rules, if any.
  struct HeirName {
    std::optional<QString> name;
    std::optional<std::string> refusal;
  };
  HeirName heirNameFor(int row, const QString& value) const;

  // The block a row stands in, or for a line of no block the one it would join.
  std::function<std::optional<std::int64_t>(const CaseLine& line)> blockOfLine;
  // A heir name typed into the cell of `row` was refused (told once the cell's editor has closed).
  std::function<void(const QString& refusal, int row, const QString& name)> cellRefused;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  struct Edits {
    int editing = -1;
    CaseLine line;  // the line in editing, with its edits
    CaseLine before;
    bool refused = false;
    std::string told;
  };
  Edits edits() const;
  // Puts back `before` unless the line edited since was written (nothing of it is then in hand).
  void putBackUnwritten(const Edits& before) noexcept;

  CaseLine& lineAt(int row);
  void emitRow(int row);

  data::Database& db_;
  std::vector<CaseLine> rows_;
  CaseLine newRow_;
  int editing_ = -1;
  bool refused_ = false;
  std::string told_;     // the refusal of the line in editing the user was told
  CaseLine beforeEdit_;  // the line as it was before its edits began
};

}  // namespace tarnafal::entry::successive
