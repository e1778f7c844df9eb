#pragma once
// The answer grid of the test-problem window: the heirs of the problem in WARITH, in their order,
// with the student's answer beside each. Only the answer can be changed (a whole number of 0 or
// more, written to WARITH at once); the relation and the name are the problem being marked, and no
// heir can be added or removed.
#include <QAbstractTableModel>
#include <QTableView>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/database.hpp"

namespace tarnafal::training {

class AnswerModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kAnswerColumn = 0;
  static constexpr int kRelationColumn = 1;
  static constexpr int kNameColumn = 2;
  static constexpr int kColumns = 3;

  explicit AnswerModel(data::Database& db, QObject* parent = nullptr);

  // Reads the heirs of WARITH again.
  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // An answer was written to WARITH.
  void answerWritten();
  // A typed answer was refused (not a whole number of 0 or more); the cell keeps its answer.
  void answerRefused();

 private:
  struct Heir {
    std::int64_t ar = 0;
    std::optional<std::int64_t> answer;
    QString relation;
    QString name;
  };

  data::Database& db_;
  std::vector<Heir> heirs_;
};

// The grid's view: Enter, or Tab in an answer being typed, goes on to the next heir's answer.
class AnswerGridView : public QTableView {
  Q_OBJECT
 public:
  explicit AnswerGridView(QWidget* parent = nullptr);

  // Writes the answer still being typed, if any, and closes its editor.
  void commitOpenEditor();
  // The answer cell of `row` becomes the current cell.
  void goToAnswer(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace tarnafal::training
