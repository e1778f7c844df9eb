#include "entry/successive/case_lines_model.hpp"

#include "entry/common/line_identity.hpp"
#include "entry/common/long_names.hpp"
#include "entry/common/name_limits.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry::successive {

namespace {
QString numberText(const std::optional<std::int64_t>& n) { return n ? QString::number(*n) : QString(); }
}  // namespace

CaseLinesModel::CaseLinesModel(data::Database& db, QObject* parent) : QAbstractTableModel(parent), db_(db) { reload(); }

void CaseLinesModel::reload() {
  // Read whole before the grid is emptied: a read the database refuses leaves the lines shown, and
  // the line in editing, as they were.
  std::vector<CaseLine> rows = readCaseLines(db_);
  beginResetModel();
  rows_ = std::move(rows);
  newRow_ = CaseLine{};
  editing_ = -1;
  endResetModel();
}

const CaseLine& CaseLinesModel::line(int row) const {
  return isNewRow(row) || row < 0 || row > storedLines() ? newRow_ : rows_[static_cast<std::size_t>(row)];
}

CaseLine& CaseLinesModel::lineAt(int row) { return isNewRow(row) ? newRow_ : rows_.at(static_cast<std::size_t>(row)); }

QString CaseLinesModel::cell(int row, int column) const {
  if (row < 0 || row > storedLines()) return {};
  const CaseLine& l = line(row);
  switch (column) {
    case kCaseNoColumn:
      return l.ar ? numberText(l.caseNo) : QString();
    case kRelationColumn:
      return toQString(l.relation);
    case kHeirColumn:
      return toQString(l.heir);
    case kDeceasedColumn:
      return toQString(l.deceased);
    case kStatusColumn:
      return toQString(l.status);
    case kBlockColumn:
      return numberText(l.block);
    case kLineColumn:
      return numberText(l.ar);
    default:
      return {};
  }
}

void CaseLinesModel::emitRow(int row) { emit dataChanged(index(row, 0), index(row, kCaseLinesColumnCount - 1)); }

void CaseLinesModel::setCellUnchecked(int row, int column, const QString& value) {
  if (row < 0 || row > storedLines()) return;
  if (editing_ != row) {
    // One line is edited at a time; the window writes the line in hand before it edits another.
    if (editing_ >= 0) cancelEdit();
    editing_ = row;
    beforeEdit_ = lineAt(row);
  }
  refused_ = false;
  told_.clear();
  CaseLine& l = lineAt(row);
  const std::string text = toUtf8(value);
  if (column == kRelationColumn) l.relation = text;
  if (column == kHeirColumn) l.heir = text;
  if (column == kDeceasedColumn) l.deceased = text;
  emitRow(row);
}

std::optional<std::string> CaseLinesModel::writeEditedLine(const LineContext& context) {
  if (editing_ < 0) return std::nullopt;
  const int row = editing_;
  CaseLine& l = lineAt(row);
  if (isNewRow(row) && l.relation.empty() && l.heir.empty() && l.deceased.empty()) {
    editing_ = -1;  // an emptied new line holds nothing to write
    return std::nullopt;
  }
  LineWrite write = writeLine(db_, l, context);
  refused_ = write.refusal.has_value();
  if (write.refusal) return write.refusal;
  editing_ = -1;
  if (isNewRow(row)) {
    beginInsertRows({}, row, row);
    rows_.push_back(write.written);
    newRow_ = CaseLine{};
    endInsertRows();
  } else {
    l = write.written;
    emitRow(row);
  }
  return std::nullopt;
}

void CaseLinesModel::cancelEdit() {
  if (editing_ < 0) return;
  const int row = editing_;
  editing_ = -1;
  lineAt(row) = beforeEdit_;
  emitRow(row);
}

CaseLinesModel::Edits CaseLinesModel::edits() const {
  return {editing_, editing_ >= 0 ? line(editing_) : CaseLine{}, beforeEdit_, refused_, told_};
}

void CaseLinesModel::putBackUnwritten(const Edits& before) noexcept {
  if (editing_ < 0) return;
  if (editing_ != before.editing) {
    lineAt(editing_) = beforeEdit_;
    emitRow(editing_);
  }
  editing_ = before.editing;
  beforeEdit_ = before.before;
  refused_ = before.refused;
  told_ = before.told;
  if (editing_ >= 0) {
    lineAt(editing_) = before.line;
    emitRow(editing_);
  }
}

int CaseLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : storedLines() + 1; }

int CaseLinesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCaseLinesColumnCount;
}

QVariant CaseLinesModel::data(const QModelIndex& index, int role) const {
  if (index.isValid() && role == kLineIdentityRole) {
    return lineIdentity(isNewRow(index.row()), line(index.row()).ar);
  }
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  // A name stored before the rule for names shows on one line, and a name of any length at once; its
  // editor opens on it as stored, so a cell left as it was keeps the bytes that tie its person to the
  // case's other lines.
  return role == Qt::DisplayRole ? cleanName(shownInCell(cell(index.row(), index.column())))
                                 : cell(index.row(), index.column());
}

QVariant CaseLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return isNewRow(section) ? QStringLiteral("*") : QString::number(section + 1);
  const LinesColumn* column = caseLinesColumn(section);
  return column ? toQString(column->caption) : QVariant();
}

Qt::ItemFlags CaseLinesModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == kHeirColumn) f |= Qt::ItemIsEditable;
  return f;
}

CaseLinesModel::HeirName CaseLinesModel::heirNameFor(int row, const QString& value) const {
  // Blanks around a name would make another person of it.
  const std::optional<QString> set = nameSetInCell(cell(row, kHeirColumn), value.trimmed(), limits::kPersonName);
  if (!set) return {};
  const CaseLine& l = line(row);
  const std::optional<std::int64_t> block = blockOfLine ? blockOfLine(l) : l.block;
  return {set, checkHeirName(db_, l, toUtf8(*set), block)};
}

bool CaseLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.column() != kHeirColumn) return false;
  if (editing_ >= 0 && editing_ != index.row()) return false;  // the window writes the line in hand first
  const HeirName taken = heirNameFor(index.row(), value.toString());
  if (!taken.name) return false;
  if (taken.refusal) {
    if (cellRefused) cellRefused(toQString(*taken.refusal), index.row(), *taken.name);
    return false;
  }
  setCellUnchecked(index.row(), kHeirColumn, *taken.name);
  return true;
}

}  // namespace tarnafal::entry::successive
