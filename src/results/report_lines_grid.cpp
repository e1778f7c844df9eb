#include "results/report_lines_grid.hpp"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "data/database.hpp"
#include "platform/column_widths.hpp"
#include "platform/qt_text.hpp"
#include "results/results_texts.hpp"

namespace tarnafal::results {

namespace {
constexpr const char* kGridFields[] = {"share", "kinds", "print_text", "case_ser", "unit", "deth_name", "ser"};
constexpr int kGridColumns = static_cast<int>(std::size(kGridFields));
// The widest a column grows, in average characters of the grid's font.
constexpr int kWidestColumnChars = 48;
constexpr QChar kTatweel(0x0640);

// A line drawn with tatweels or hyphens (the report's rules), not text.
bool isRule(const QString& text) {
  const QString drawn = text.trimmed();
  return !drawn.isEmpty() &&
         std::all_of(drawn.begin(), drawn.end(), [](QChar c) { return c == kTatweel || c == QLatin1Char('-'); });
}

// The width of a text on one line, the overhang of its glyphs included.
int oneLineWidth(const QFontMetrics& metrics, const QString& text) {
  return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()) + 1;
}

// The whole text of a cell as its tooltip: set as rich text, so that a long one wraps instead of
// running off the screen, right to left, its blanks kept.
QString wholeTextTip(const QString& text) {
  return QStringLiteral("<p dir=\"rtl\" style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}

// The text of a line as the solver stored it; the grid may show a rule shorter.
constexpr int kStoredTextRole = Qt::UserRole + 1;
QString storedText(const QStandardItem& item) { return item.data(kStoredTextRole).toString(); }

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
  // A line too long for its column wraps inside its cell, which grows to hold it. What a cell
  // still cannot show (a run of letters wider than its column, the lines beyond a row's height)
  // ends in an ellipsis, the whole text in the cell's tooltip.
  setWordWrap(true);
  setTextElideMode(Qt::ElideRight);
  setLayoutDirection(Qt::RightToLeft);
}

void ReportLinesGrid::fitToView() {
  const QFontMetrics metrics(font());
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  // The headings are empty: a column may be as narrow as its text.
  horizontalHeader()->setMinimumSectionSize(metrics.averageCharWidth());

  // Each column as wide as its text, up to a limit: the notes would otherwise make their column
  // wider than the window.
  const int widest = metrics.averageCharWidth() * kWidestColumnChars;
  std::vector<double> natural(kGridColumns, metrics.averageCharWidth());
  for (int r = 0; r < model_->rowCount(); ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      const int needed = oneLineWidth(metrics, storedText(*model_->item(r, c))) + 2 * margin;
      natural[c] = std::max<double>(natural[c], std::min(needed, widest));
    }
  }
  // The room beside the vertical scroll bar, kept for it whether it shows or not, so that its
  // coming does not push the columns at the left out of sight. A grid not laid out yet has no
  // room to keep to.
  std::vector<double> widths = natural;
  if (testAttribute(Qt::WA_Resized)) {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const double room = std::max(0, width() - 2 * frameWidth() - scrollBar);
    widths = platform::fittedWidths(natural, room, 0);
  }
  for (int c = 0; c < kGridColumns; ++c) setColumnWidth(c, static_cast<int>(std::floor(widths[c])));

  for (int r = 0; r < model_->rowCount(); ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      QStandardItem* item = model_->item(r, c);
      const QString text = storedText(*item);
      const int room = columnWidth(c) - 2 * margin;
      const bool onOneLine = oneLineWidth(metrics, text) <= room;
      // A rule in a column narrower than it is drawn as wide as the column: cut, it leaves out
      // no text.
      QString shown = text;
      if (!onOneLine && isRule(text)) {
        shown = text.trimmed();
        while (!shown.isEmpty() && oneLineWidth(metrics, shown) > room) shown.chop(1);
      }
      // A line set in from the right by blanks (the opening line) keeps as many of them as leave
      // its text on one line: wrapped, its first line would be blanks alone.
      bool indentNarrowed = false;
      if (!onOneLine && !isRule(text) && text.startsWith(QLatin1Char(' '))) {
        const QString words = text.trimmed();
        if (oneLineWidth(metrics, words) <= room) {
          const int blanks = static_cast<int>(text.indexOf(words));
          const int spare = room - oneLineWidth(metrics, words);
          const int kept = std::min(blanks, spare / std::max(1, metrics.horizontalAdvance(QLatin1Char(' '))));
          shown = QString(kept, QLatin1Char(' ')) + text.mid(blanks);
          while (shown.startsWith(QLatin1Char(' ')) && oneLineWidth(metrics, shown) > room) shown.remove(0, 1);
          indentNarrowed = true;
        }
      }
      if (item->text() != shown) item->setText(shown);
      const QString tip = onOneLine || isRule(text) || indentNarrowed ? QString() : wholeTextTip(text);
      if (item->toolTip() != tip) item->setToolTip(tip);
    }
  }

  resizeRowsToContents();
  // A row no taller than the grid shows at once; what does not fit ends in an ellipsis.
  const int tallest = std::max(metrics.height(), height() - 2 * frameWidth() - horizontalHeader()->height());
  for (int r = 0; r < model_->rowCount(); ++r) {
    if (rowHeight(r) > tallest) setRowHeight(r, tallest);
  }
}

void ReportLinesGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  if (event->size() != event->oldSize()) fitToView();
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
      const QString text = toQString(cleanName(data::asText(rows[r].at(static_cast<std::size_t>(c)))));
      auto* item = new QStandardItem(text);
      item->setData(text, kStoredTextRole);
      item->setEditable(false);
      // Right in a right-to-left grid means the right edge only with AlignAbsolute.
      item->setTextAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
      model_->setItem(static_cast<int>(r), c, item);
    }
  }
  fitToView();
}

void ReportLinesGrid::setFontSizeText(const QString& text) {
  const double size = leadingNumber(toUtf8(text));
  if (!(size >= 1 && size <= 72)) return;
  QFont font(toQString(kWindowFont));
  font.setPointSizeF(size);
  setFont(font);
  horizontalHeader()->setFont(font);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
  fitToView();
}

}  // namespace tarnafal::results
