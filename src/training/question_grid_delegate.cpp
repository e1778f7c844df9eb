/*
 * Gives the answer column a non-editable combo box listing answers::kAll, and leaves every other
 * column and any other editor to the standard delegate. The combo opens on the cell's current
 * answer when that answer is in the list, and hands back a text only when an item is selected, so
 * QuestionGridModel::setData receives only texts from the list.
 */
#include "training/question_grid_delegate.hpp"

#include <QComboBox>

#include "platform/qt_text.hpp"
#include "training/question_grid.hpp"
#include "training/question_texts.hpp"

namespace tarnafal::training {

QWidget* AnswerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  if (index.column() != QuestionGridModel::kAnswerColumn)
    return QStyledItemDelegate::createEditor(parent, option, index);
  auto* list = new QComboBox(parent);
  list->setObjectName("Combo_answer");
  list->setEditable(false);
  for (const char* answer : answers::kAll) list->addItem(toQString(answer));
  return list;
}

void AnswerDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* list = qobject_cast<QComboBox*>(editor);
  if (!list) {
    QStyledItemDelegate::setEditorData(editor, index);
    return;
  }
  // An answer not yet given (or the blank of a cleared one) selects nothing.
  list->setCurrentIndex(list->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly));
}

void AnswerDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* list = qobject_cast<QComboBox*>(editor);
  if (!list) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  // With no item selected (an answer never given, or a blank one, that the student did not pick
  // from the list) no write is made and the cell keeps its text.
  if (list->currentIndex() < 0) return;
  model->setData(index, list->currentText(), Qt::EditRole);
}

}  // namespace tarnafal::training
