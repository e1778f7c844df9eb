#include "results/report_lines_grid.hpp"

#include <QHeaderView>
#include <QStandardItemModel>
#include <iterator>
#include <string>

#include "core/text.hpp"
#include "data/database.hpp"
#include "platform/qt_text.hpp"
#include "results/results_texts.hpp"

namespace tarnafal::results {

namespace {
constexpr const char* kGridFields[] = {"share", "kinds", "print_text", "case_ser", "unit", "deth_name", "ser"};
constexpr int kGridColumns = static_cast<int>(std::size(kGridFields));
// The widest a column grows, in average characters of the grid's font.
constexpr int kWidestColumnChars = 48;
}  // namespace

ReportLinesGrid::ReportLinesGrid(QWidget* parent) : QTableView(parent) {
  model_ = new QStandardItemModel(0, kGridColumns, this);
  model_->setHorizontalHeaderLabels(QStringList(kGridColumns, QString()));
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);  // no record selectors
  horizontalHeader()->setVisible(true);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // A line too long for its column wraps inside its cell, which grows to hold it.
  setWordWrap(true);
  setTextElideMode(Qt::ElideNone);
  setLayoutDirection(Qt::RightToLeft);
}

void ReportLinesGrid::fitToFont() {
  resizeColumnsToContents();
  // The long lines of a report (the separator, the notes) would make their column wider than the
  // window: such a column keeps a width that leaves room for the others, and its lines wrap.
  const int widest = QFontMetrics(font()).averageCharWidth() * kWidestColumnChars;
  for (int c = 0; c < model_->columnCount(); ++c) {
    if (columnWidth(c) > widest) setColumnWidth(c, widest);
  }
  resizeRowsToContents();
}

void ReportLinesGrid::refresh(data::Database& db) {
  model_->removeRows(0, model_->rowCount());
  std::string fields;
  for (const char* field : kGridFields) fields += std::string(fields.empty() ? "" : ", ") + field;
  const auto rows = db.query("SELECT " + fields + " FROM PRINT_TEXT ORDER BY rowid");
  model_->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      // A name stored before the rule for names shows on one line.
      auto* item = new QStandardItem(toQString(cleanName(data::asText(rows[r].at(static_cast<std::size_t>(c))))));
      item->setEditable(false);
      // Right in a right-to-left grid means the right edge only with AlignAbsolute.
      item->setTextAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
      model_->setItem(static_cast<int>(r), c, item);
    }
  }
  fitToFont();
}

void ReportLinesGrid::setFontSizeText(const QString& text) {
  const double size = leadingNumber(text.toStdString());
  if (!(size >= 1 && size <= 72)) return;
  QFont font(QString::fromUtf8(kWindowFont));
  font.setPointSizeF(size);
  setFont(font);
  horizontalHeader()->setFont(font);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
  fitToFont();
}

}  // namespace tarnafal::results
