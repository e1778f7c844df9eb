#include "training/answer_grid.hpp"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <utility>

#include "platform/dialogs.hpp"
#include "platform/enter_key.hpp"
#include "platform/program_end.hpp"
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
  try {
    db_.exec("UPDATE WARITH SET no_check = ? WHERE ar = ?", {*answer, heir.ar});
  } catch (const data::DatabaseError& e) {
    refusal_ = Refusal{index.row(), value.toString(), e};
    return false;
  }
  heir.answer = answer;
  emit dataChanged(index, index);
  emit answerWritten();
  return true;
}

std::optional<AnswerModel::Refusal> AnswerModel::takeRefusal() { return std::exchange(refusal_, std::nullopt); }

std::optional<std::int64_t> AnswerModel::total() const {
  std::vector<std::optional<std::int64_t>> answers;
  answers.reserve(heirs_.size());
  for (const Heir& heir : heirs_) answers.push_back(heir.answer);
  return answerTotal(answers);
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

AnswerModel* AnswerGridView::answers() const { return qobject_cast<AnswerModel*>(model()); }

void AnswerGridView::commitOpenEditor() {
  if (state() != EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    // Written here rather than as the cell is left, where a refusal is told by the cell.
    QTableView::commitData(editor);
    if (AnswerModel* model = answers()) {
      if (std::optional<AnswerModel::Refusal> refusal = model->takeRefusal()) throw refusal->error;
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void AnswerGridView::commitData(QWidget* editor) {
  // A box of the program's over the window is no leaving of the cell: the action that showed it has
  // written the answer or tells why it could not, and the box gives the focus back to the cell.
  if (platform::boxOnScreen()) {
    underBox_ = editor;
    return;
  }
  QTableView::commitData(editor);
  AnswerModel* model = answers();
  if (model == nullptr) return;
  std::optional<AnswerModel::Refusal> refusal = model->takeRefusal();
  if (!refusal || refused_) return;
  refusedCell_ = model->index(refusal->row, AnswerModel::kAnswerColumn);
  refused_ = std::move(refusal);
  // The editor is still closing, and the key or click that left it still going on.
  QTimer::singleShot(0, this, &AnswerGridView::tellRefusalAndTypeItAgain);
}

void AnswerGridView::tellRefusalAndTypeItAgain() {
  if (!refused_) return;
  const AnswerModel::Refusal refusal = *std::exchange(refused_, std::nullopt);
  // A way out that met the refusal has told it already.
  if (platform::ProgramEnd::isEnding()) return;
  platform::Dialogs::instance().message(toQString(refusal.error.userMessage()), platform::BoxIcon::Critical);
  // The answer goes back into its cell for another try, unless the heirs were read again meanwhile.
  if (!refusedCell_.isValid() || !isVisible()) return;
  const QModelIndex cell = refusedCell_;
  setCurrentIndex(cell);
  edit(cell);
  if (auto* line = qobject_cast<QLineEdit*>(indexWidget(cell))) {
    line->setText(refusal.typed);
    line->setFocus();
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
  if (editor == underBox_) {
    underBox_ = nullptr;
    return;
  }
  // A refused answer is typed again where it was: Enter and Tab do not go on to the next heir.
  if (refused_) hint = QAbstractItemDelegate::NoHint;
  const int row = currentIndex().row();
  QTableView::closeEditor(editor, hint);
  // Enter in an answer being typed writes it and goes on to the next heir.
  if (hint == QAbstractItemDelegate::SubmitModelCache) goToAnswer(row + 1);
}

}  // namespace tarnafal::training
