#include "training/answer_grid.hpp"

#include <QKeyEvent>

#include "platform/enter_key.hpp"
#include "platform/qt_text.hpp"
#include "training/problem_sets.hpp"
#include "training/training_texts.hpp"

namespace tarnafal::training {

AnswerModel::AnswerModel(data::Database& db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

void AnswerModel::reload() {
  beginResetModel();
  heirs_.clear();
  for (const data::Row& row : db_.query("SELECT ar, no_check, warith_relation, warith_name FROM WARITH ORDER BY ar")) {
    Heir heir;
    heir.ar = db_.whole(row.at(0), "WARITH.ar");
    heir.answer = db_.wholeOrNull(row.at(1), "WARITH.no_check", 0);
    heir.relation = toQString(data::asText(row.at(2)));
    heir.name = toQString(data::asText(row.at(3)));
    heirs_.push_back(std::move(heir));
  }
  endResetModel();
}

int AnswerModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(heirs_.size());
}

int AnswerModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant AnswerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Heir& heir = heirs_[static_cast<std::size_t>(index.row())];
  if (role == Qt::TextAlignmentRole && index.column() == kAnswerColumn) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case kAnswerColumn:
      return heir.answer ? QString::number(*heir.answer) : QString();
    case kRelationColumn:
      return heir.relation;
    case kNameColumn:
      return cleanName(heir.name);  // on one line, whatever the bank holds
    default:
      return {};
  }
}

QVariant AnswerModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case kAnswerColumn:
      return QString();  // the answer column has no caption
    case kRelationColumn:
      return toQString(texts::kRelationColumn);
    case kNameColumn:
      return toQString(texts::kNameColumn);
    default:
      return {};
  }
}

Qt::ItemFlags AnswerModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return index.column() == kAnswerColumn ? shown | Qt::ItemIsEditable : shown;
}

bool AnswerModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.column() != kAnswerColumn || index.row() >= rowCount()) {
    return false;
  }
  Heir& heir = heirs_[static_cast<std::size_t>(index.row())];
  const std::optional<std::int64_t> answer = wholeAnswer(toUtf8(value.toString()));
  if (!answer) {
    emit answerRefused();
    return false;
  }
  // The answer the heir has already is not written again (a window left with the cell open writes
  // nothing it does not have to).
  if (answer == heir.answer) return false;
  db_.exec("UPDATE WARITH SET no_check = ? WHERE ar = ?", {*answer, heir.ar});
  heir.answer = answer;
  emit dataChanged(index, index);
  emit answerWritten();
  return true;
}

AnswerGridView::AnswerGridView(QWidget* parent) : QTableView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  // Tab leaves the grid for the check button; in an answer being typed it goes to the next heir.
  setTabKeyNavigation(false);
}

void AnswerGridView::goToAnswer(int row) {
  if (!model() || row < 0 || row >= model()->rowCount()) return;
  setCurrentIndex(model()->index(row, AnswerModel::kAnswerColumn));
}

void AnswerGridView::commitOpenEditor() {
  if (state() != EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void AnswerGridView::keyPressEvent(QKeyEvent* event) {
  if (platform::isEnter(event) && state() != EditingState) {
    goToAnswer(currentIndex().row() + 1);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

QModelIndex AnswerGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (model() && current.isValid() && (action == MoveNext || action == MovePrevious)) {
    const int row = current.row() + (action == MoveNext ? 1 : -1);
    if (row < 0 || row >= model()->rowCount()) return current;
    return model()->index(row, AnswerModel::kAnswerColumn);
  }
  return QTableView::moveCursor(action, modifiers);
}

void AnswerGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const int row = currentIndex().row();
  QTableView::closeEditor(editor, hint);
  // Enter in an answer being typed writes it and goes on to the next heir.
  if (hint == QAbstractItemDelegate::SubmitModelCache) goToAnswer(row + 1);
}

}  // namespace tarnafal::training
