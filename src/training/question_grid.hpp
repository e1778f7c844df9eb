#pragma once
// The answer grid's data: the heirs of the question in hand (QUESTUNS_TEMP) in display order, each
// with the student's answer. An answer is written to the table as soon as it is given, so a check
// always reads every answer, the last heir's too. The heir column is read only, and the answer
// column takes only the eleven answer texts: a text no button writes could never be right.
#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <vector>

namespace tarnafal::data {
class Database;
}

namespace tarnafal::training {

class QuestionGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kAnswerColumn = 0;  // user_unser, "الحصة"
  static constexpr int kHeirColumn = 1;    // questun, "الوارث"

  explicit QuestionGridModel(data::Database& db, QObject* parent = nullptr);

  // Reads QUESTUNS_TEMP again, in display order.
  void reload();
  // Writes `answer` as the answer of `row`. False, writing nothing, when the row has no heir or the
  // text is not one of the eleven answers.
  bool setAnswer(int row, const QString& answer);
  QString heir(int row) const;
  QString answer(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  struct Row {
    std::int64_t rowid = 0;
    QString heir;
    QString answer;
  };
  data::Database& db_;
  std::vector<Row> rows_;
};

}  // namespace tarnafal::training
