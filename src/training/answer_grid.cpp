#include "training/answer_grid.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <utility>

#include "core/scoped_value.hpp"
#include "entry/common/case_as_shown.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/pending_refusal.hpp"
#include "platform/enter_key.hpp"
#include "platform/qt_text.hpp"
#include "training/problem_sets.hpp"
#include "training/training_texts.hpp"

namespace tarnafal::training {

namespace {
// The answer cells: Enter writes the answer at once and then goes on (CellButtonDelegate). An editor
// that loses the keyboard to another window (a box over the grid, another program) has not been
// left: it is neither written nor closed, and the keyboard comes back to it with the window. (Closed
// under a box, its grid would take the keyboard back instead, with an editor it no longer reaches.)
class AnswerCells : public entry::CellButtonDelegate {
 public:
  explicit AnswerCells(QObject* parent) : CellButtonDelegate(nullptr, {}, parent) {}

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override {
    if (event->type() == QEvent::FocusOut && !entry::focusMovedWithinWindow(event)) return false;
    return CellButtonDelegate::eventFilter(editor, event);
  }
};
}  // namespace

QString AnswerModel::Refusal::message() const {
  return error ? toQString(error->userMessage()) : toQString(texts::kAnswerNotWhole);
}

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
    refusal_ = Refusal{index.row(), value.toString(), std::nullopt};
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
  cells_ = new AnswerCells(this);
  setItemDelegate(cells_);
  refusal_ = new entry::PendingRefusal(this);
}

AnswerGridView::~AnswerGridView() {
  // An editor open as the grid goes hands its last events to the delegate, which must not call the
  // grid being destroyed.
  cells_->viewGoes();
}

void AnswerGridView::goToAnswer(int row) {
  if (!model() || row < 0 || row >= model()->rowCount()) return;
  setCurrentIndex(model()->index(row, AnswerModel::kAnswerColumn));
}

AnswerModel* AnswerGridView::answers() const { return qobject_cast<AnswerModel*>(model()); }

bool AnswerGridView::answersAsShown() { return entry::noCellRefused(this, *refusal_); }

std::optional<AnswerModel::Refusal> AnswerGridView::writeTypedAnswer() {
  {
    const ScopedFlag holding(holdRefusal_);
    cells_->finishOpenEditor();
  }
  return std::exchange(held_, std::nullopt);
}

bool AnswerGridView::refusedNow() const { return held_.has_value() || !refusal_->waiting().isEmpty(); }

void AnswerGridView::commitData(QWidget* editor) {
  QTableView::commitData(editor);
  AnswerModel* model = answers();
  if (model == nullptr) return;
  std::optional<AnswerModel::Refusal> refusal = model->takeRefusal();
  if (!refusal) return;
  if (holdRefusal_) {
    held_ = std::move(refusal);
    return;
  }
  // The editor is still closing, and the key or click that left it still going on: the refusal is
  // told once they are done, and the answer goes back into its cell for another try, unless the
  // heirs were read again meanwhile.
  const QPersistentModelIndex cell = model->index(refusal->row, AnswerModel::kAnswerColumn);
  const QString typed = refusal->typed;
  const auto typeItAgain = [this, cell, typed] {
    if (cell.isValid() && isVisible()) entry::editCellAgain(this, cell, typed);
  };
  refusal_->tellLater(refusal->message(), typeItAgain, typeItAgain);
}

void AnswerGridView::keyPressEvent(QKeyEvent* event) {
  if (platform::isEnter(event) && state() != EditingState) {
    // A refused answer is typed again in its own cell: Enter does not go on to the next heir.
    if (!refusedNow()) goToAnswer(currentIndex().row() + 1);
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
  // A refused answer is typed again in its own cell: Tab does not open the next heir's answer, which
  // would take what is typed next.
  if (refusedNow()) hint = QAbstractItemDelegate::NoHint;
  QTableView::closeEditor(editor, hint);
}

}  // namespace tarnafal::training
