#pragma once
// How the heirs grid draws and edits its cells: every relation cell carries a small drop-down button
// that opens the relation list, so a mouse user has a way to it as well as F5 and typing.
#include <QPointer>
#include <QStyledItemDelegate>

namespace tarnafal::entry {

class HeirsGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // `editorKeys` (may be null) sees the events of every cell editor first, before the delegate's own
  // handling of Tab, Enter and Esc; it takes an event by returning true from its eventFilter.
  explicit HeirsGridDelegate(QObject* editorKeys, QObject* parent = nullptr);

  // Where the button of a relation cell lies: at the cell's end (the left end right to left).
  static QRect buttonRect(const QRect& cell, Qt::LayoutDirection direction);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 signals:
  void relationButtonClicked(const QModelIndex& index);

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  QPointer<QObject> editorKeys_;
};

}  // namespace tarnafal::entry
