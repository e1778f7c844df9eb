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

namespace tarnafal::entry {
class CellButtonDelegate;
class PendingRefusal;
}  // namespace tarnafal::entry

namespace tarnafal::training {

class AnswerModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // A typed answer refused: the heir's row, the answer as it was typed, and the database's error when
  // the database refused to write it (none: the text is no whole number of 0 or more).
  struct Refusal {
    int row = 0;
    QString typed;
    std::optional<data::DatabaseError> error;

    // What the user is told.
    QString message() const;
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
  // A refused answer (no whole number, or a write the database refuses) leaves setData as false,
  // never as an exception: setData is reached from inside Qt's own commit code, which an exception
  // leaves half done (the grid would commit no answer again). The refusal is kept for takeRefusal;
  // the heir keeps the answer he had.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // The refusal of the last setData, if it refused; taken once.
  std::optional<Refusal> takeRefusal();
  // The total of the heirs' answers as WARITH holds them: those read by the last reload and those
  // written since (training::answerTotal). Nothing is read for it.
  std::optional<std::int64_t> total() const;

 signals:
  // An answer was written to WARITH.
  void answerWritten();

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

// The grid's view: Enter, or Tab in an answer being typed, goes on to the next heir's answer. A
// refused answer keeps the user in its own cell: the refusal is told once the key or click that left
// the cell is done, and the cell's editor opens again on what was typed, the only editor open. An
// editor that loses the keyboard to another window (a box over the grid) stays open with its text,
// and has the keyboard again when the window does.
class AnswerGridView : public QTableView {
  Q_OBJECT
 public:
  explicit AnswerGridView(QWidget* parent = nullptr);
  ~AnswerGridView() override;

  // An action on the answers reads what the grid shows: the answer still being typed, if any, is
  // written as leaving its cell writes it. A refusal, whether waiting to be told or met now, is told
  // now and the user is back in the refused cell, its editor open on what was typed; false then, and
  // the action does not go on.
  bool answersAsShown();
  // A way out: the answer still being typed, if any, is written and its editor closed. A refusal is
  // not told here but handed back, for the way out to say in its own words that it was not kept.
  std::optional<AnswerModel::Refusal> writeTypedAnswer();
  // The answer cell of `row` becomes the current cell.
  void goToAnswer(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  AnswerModel* answers() const;
  // Whether the answer being written was refused, and is to be typed again where it was.
  bool refusedNow() const;

  entry::CellButtonDelegate* cells_ = nullptr;
  entry::PendingRefusal* refusal_ = nullptr;  // a refused answer waiting to be told
  // While a way out writes the answer being typed: its refusal is held for it, untold.
  bool holdRefusal_ = false;
  std::optional<AnswerModel::Refusal> held_;
};

}  // namespace tarnafal::training
