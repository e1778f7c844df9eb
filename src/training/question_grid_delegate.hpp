#pragma once
// How an answer is typed into the answer grid: the cell's editor is a list of the eleven answers, so
// the keyboard gives the same answers as the buttons and nothing else.
#include <QStyledItemDelegate>

namespace tarnafal::training {

class AnswerDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

}  // namespace tarnafal::training
