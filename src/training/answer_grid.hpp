#pragma once
// The answer grid of the test-problem window: the heirs of the problem in WARITH, in their order,
// with the student's answer beside each. Only the answer can be changed (a whole number of 0 or
// more, written to WARITH at once); the relation and the name are the problem being marked, and no
// heir can be added or removed.
#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/database.hpp"

namespace tarnafal::training {

class AnswerModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // An answer the database refused to write: the heir's row, the answer as it was typed, and why.
  struct Refusal {
    int row = 0;
    QString typed;
    data::DatabaseError error;
  };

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
  // A write the database refuses leaves setData as false, never as an exception: setData is reached
  // from inside Qt's own commit code, which an exception leaves half done (the grid would commit no
  // answer again). The refusal is kept for takeRefusal; the heir keeps the answer he had.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // The refusal of the last setData, if the database refused it; taken once.
  std::optional<Refusal> takeRefusal();
  // The total of the heirs' answers as WARITH holds them: those read by the last reload and those
  // written since (training::answerTotal). Nothing is read for it.
  std::optional<std::int64_t> total() const;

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
  std::optional<Refusal> refusal_;
};

// The grid's view: Enter, or Tab in an answer being typed, goes on to the next heir's answer.
class AnswerGridView : public QTableView {
  Q_OBJECT
 public:
  explicit AnswerGridView(QWidget* parent = nullptr);

  // Writes the answer still being typed, if any, and closes its editor. An answer the database
  // refuses stays being typed, and the refusal is thrown for the caller to tell with what it means.
  void commitOpenEditor();
  // The answer cell of `row` becomes the current cell.
  void goToAnswer(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  AnswerModel* answers() const;
  void tellRefusalAndTypeItAgain();

  // An answer refused as its cell was left (Enter, Tab, an arrow, a click elsewhere), with its cell:
  // told, and typed again in its cell, once the key or click that left it has been dealt with.
  std::optional<AnswerModel::Refusal> refused_;
  QPersistentModelIndex refusedCell_;
  // The editor that lost the focus to a box of the program's: it stays open with its answer.
  QPointer<QWidget> underBox_;
};

}  // namespace tarnafal::training
