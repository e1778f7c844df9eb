#pragma once
// A table with a heading row, right to left, inserted into a document laid out by Qt's text layout
// (the formatted report and the program's documents).
#include <QColor>
#include <QStringList>
#include <QTextCursor>
#include <QTextTable>
#include <functional>
#include <optional>
#include <vector>

namespace tarnafal::platform {

struct TextTableStyle {
  qreal border = 1;
  std::optional<QColor> borderColour;  // nothing: the layout's own
  qreal cellPadding = 4;
  QColor headingShade;
  // The characters of a heading cell (true) or of a body cell (false).
  std::function<QTextCharFormat(bool heading)> chars;
  // The columns (true at their places; none when empty) whose heading is never broken over two
  // lines, as the layout breaks a word anywhere to keep a column to its share: where a share is
  // narrower than the heading, the column is widened to it, and the columns after it (to its left)
  // give up the room, the nearest first.
  std::vector<bool> wholeHeadings;
};

// Inserts the table at `cursor` and leaves the cursor at the document's end. `numeric` columns and
// the headings are centred, other cells are set to the right. The first column stands at the
// right: the layout places a table's columns from the left whatever the text direction, so the
// columns are put in mirror order.
inline void insertRightToLeftTable(QTextCursor& cursor, const QStringList& headings,
                                   const std::vector<QStringList>& rows, const std::vector<bool>& numeric,
                                   const std::vector<double>& widthsPercent, const TextTableStyle& style) {
  QTextTableFormat format;
  format.setLayoutDirection(Qt::RightToLeft);
  format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  format.setBorder(style.border);
  if (style.borderColour) format.setBorderBrush(*style.borderColour);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setBorderCollapse(true);
  format.setCellPadding(style.cellPadding);
  format.setCellSpacing(0);
  format.setHeaderRowCount(1);
  format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  QList<QTextLength> widths;
  for (auto w = widthsPercent.rbegin(); w != widthsPercent.rend(); ++w) {
    widths << QTextLength(QTextLength::PercentageLength, *w);
  }
  format.setColumnWidthConstraints(widths);
  const int columns = static_cast<int>(headings.size());
  QTextTable* table = cursor.insertTable(static_cast<int>(rows.size()) + 1, columns, format);
  auto fill = [&](int row, const QStringList& cells, bool heading) {
    for (int c = 0; c < columns; ++c) {
      QTextTableCell cell = table->cellAt(row, columns - 1 - c);
      if (heading) {
        QTextCharFormat shade = cell.format();
        shade.setBackground(style.headingShade);
        cell.setFormat(shade);
      }
      QTextCursor at = cell.firstCursorPosition();
      QTextBlockFormat block;
      block.setLayoutDirection(Qt::RightToLeft);
      block.setAlignment((heading || numeric[static_cast<std::size_t>(c)] ? Qt::AlignHCenter : Qt::AlignRight) |
                         Qt::AlignAbsolute);
      // The layout keeps a column at least as wide as its widest line that cannot break.
      block.setNonBreakableLines(heading && static_cast<std::size_t>(c) < style.wholeHeadings.size() &&
                                 style.wholeHeadings[static_cast<std::size_t>(c)]);
      at.setBlockFormat(block);
      at.insertText(c < cells.size() ? cells[c] : QString(), style.chars(heading));
    }
  };
  fill(0, headings, true);
  for (std::size_t r = 0; r < rows.size(); ++r) fill(static_cast<int>(r) + 1, rows[r], false);
  cursor.movePosition(QTextCursor::End);
}

}  // namespace tarnafal::platform
