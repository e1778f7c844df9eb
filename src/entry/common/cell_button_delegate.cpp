#include "entry/common/cell_button_delegate.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QStyle>
#include <QStyleOptionButton>

#include "data/database.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/common/pending_refusal.hpp"
#include "platform/enter_key.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

namespace {
constexpr int kButtonWidth = 18;

// The view a cell editor works in: the editor stands in the view's viewport.
QAbstractItemView* viewOf(const QWidget* editor) {
  QWidget* viewport = editor->parentWidget();
  return viewport != nullptr ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
}
}  // namespace

CellButtonDelegate::CellButtonDelegate(QObject* editorKeys, QList<int> buttonColumns, QObject* parent)
    : QStyledItemDelegate(parent),
      editorKeys_(editorKeys),
      buttonColumns_(std::move(buttonColumns)),
      databaseRefusal_(new PendingRefusal(this)) {}

QRect CellButtonDelegate::buttonRect(const QRect& cell, Qt::LayoutDirection direction) {
  const int width = std::min(kButtonWidth, cell.width());
  const int left = direction == Qt::RightToLeft ? cell.left() : cell.right() - width + 1;
  return QRect(left, cell.top(), width, cell.height());
}

void CellButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!buttonColumns_.contains(index.column())) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QRect button = buttonRect(option.rect, option.direction);
  QStyleOptionViewItem text(option);
  if (option.direction == Qt::RightToLeft) {
    text.rect.setLeft(button.right() + 1);
  } else {
    text.rect.setRight(button.left() - 1);
  }
  QStyledItemDelegate::paint(painter, text, index);

  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  QStyleOptionButton face;
  face.rect = button.adjusted(1, 1, -1, -1);
  face.state = QStyle::State_Enabled | QStyle::State_Raised;
  face.direction = option.direction;
  style->drawControl(QStyle::CE_PushButtonBevel, &face, painter, option.widget);
  QStyleOption arrow;
  arrow.rect = face.rect.adjusted(3, 3, -3, -3);
  arrow.state = QStyle::State_Enabled;
  arrow.palette = option.palette;
  style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

QWidget* CellButtonDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (const auto limit = nameLimits_.constFind(index.column()); limit != nameLimits_.constEnd()) {
    holdName(qobject_cast<QLineEdit*>(editor), *limit);
  }
  openEditor_ = editor;
  return editor;
}

void CellButtonDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  try {
    QStyledItemDelegate::setModelData(editor, model, index);
  } catch (const data::DatabaseError& e) {
    // No exception may leave the view's commit: the view would take every later commit of this
    // editor for the one still going on and skip it, and the editor would close without its text.
    // The text is kept here instead, and the editor opens on it again once the refusal is told.
    commitRefused_ = true;
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    const QString typed = line != nullptr ? line->text() : index.data(Qt::EditRole).toString();
    const QPointer<QAbstractItemView> view = viewOf(editor);
    const QPersistentModelIndex cell(index);
    const auto editAgain = [this, view, cell, typed] {
      if (!viewGoes_ && view != nullptr && cell.isValid()) editCellAgain(view, cell, typed);
    };
    databaseRefusal_->tellLater(toQString(e.userMessage()), editAgain, editAgain);
  }
}

void CellButtonDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (openEditor_ == editor) openEditor_ = nullptr;
  QStyledItemDelegate::destroyEditor(editor, index);
}

bool CellButtonDelegate::finishOpenEditor() {
  // An editor being closed is hidden before it goes: it holds nothing to put in any more.
  if (openEditor_ != nullptr && openEditor_->isVisible() && !viewGoes_) finishEditing(openEditor_);
  return !databaseRefusal_->tellNow();
}

bool CellButtonDelegate::leavesLine(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

bool CellButtonDelegate::finishEditing(QWidget* editor) {
  commitRefused_ = false;
  emit commitData(editor);
  const bool taken = !commitRefused_;
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  return taken;
}

bool CellButtonDelegate::eventFilter(QObject* editor, QEvent* event) {
  // An editor destroyed with its view still sends its last events (losing the focus as it goes).
  if (viewGoes_) return false;
  if (editorKeys_ && editorKeys_->eventFilter(editor, event)) return true;
  if (event->type() == QEvent::KeyPress && editor->isWidgetType()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (platform::isEnter(key)) {
      // Enter puts the text into its cell now and hands the key on to the grid. Left to the base
      // delegate, the commit would come later, queued, after the grid had already moved on with
      // the same Enter and closed the editor: the text would go to a view the editor no longer
      // belongs to.
      auto* widget = static_cast<QWidget*>(editor);
      QWidget* view = viewOf(widget);
      // A text the database refused stays the cell's: the grid does not move on from it.
      if (!finishEditing(widget)) return true;
      if (view != nullptr) {
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(view, &again);
      }
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(editor, event);
}

bool CellButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
  const QEvent::Type type = event->type();
  if (buttonColumns_.contains(index.column()) &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton &&
        buttonRect(option.rect, option.direction).contains(mouse->position().toPoint())) {
      if (type == QEvent::MouseButtonRelease) emit buttonClicked(index);
      return true;
    }
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace tarnafal::entry
