#include "entry/common/cell_button_delegate.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "entry/common/name_limits.hpp"
#include "platform/enter_key.hpp"

namespace tarnafal::entry {

namespace {
constexpr int kButtonWidth = 18;
}

CellButtonDelegate::CellButtonDelegate(QObject* editorKeys, QList<int> buttonColumns, QObject* parent)
    : QStyledItemDelegate(parent), editorKeys_(editorKeys), buttonColumns_(std::move(buttonColumns)) {}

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

void CellButtonDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (openEditor_ == editor) openEditor_ = nullptr;
  QStyledItemDelegate::destroyEditor(editor, index);
}

bool CellButtonDelegate::finishOpenEditor() {
  // An editor being closed is hidden before it goes: it holds nothing to put in any more.
  if (openEditor_ == nullptr || !openEditor_->isVisible() || viewGoes_) return false;
  // The editor stays the open one until it has closed (a commit the database refused leaves it
  // open, for the next action to read).
  finishEditing(openEditor_);
  return true;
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

void CellButtonDelegate::finishEditing(QWidget* editor) {
  emit commitData(editor);
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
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
      QWidget* viewport = widget->parentWidget();
      QWidget* view = viewport != nullptr ? viewport->parentWidget() : nullptr;
      finishEditing(widget);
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
