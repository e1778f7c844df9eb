#pragma once
// The grid of a solution's report lines (PRINT_TEXT) that the results windows show: read only, no
// record selectors, the fields share, kinds, print_text, case_ser, unit, deth_name and ser in this
// order under empty headings, right to left: the first column at the right, the text at the right
// of its cell. Every column stands in the grid's width, so that the caption and number of each
// deceased at its left stay in sight beside a long name: the narrow columns keep their width and
// the widest ones (names, notes) share the rest, their texts wrapping in rows that grow to hold
// them, up to the height of the grid; a line set in by blanks keeps only as many of them as leave
// it on one line. A text the grid cannot show on one line has its whole text in its tooltip.
#include <QTableView>

class QStandardItemModel;

namespace tarnafal::data {
class Database;
}

namespace tarnafal::results {

class ReportLinesGrid : public QTableView {
  Q_OBJECT
 public:
  explicit ReportLinesGrid(QWidget* parent = nullptr);

  // Reads the lines again in stored order. Throws data::DatabaseError; the grid is empty then.
  void refresh(data::Database& db);
  // The font size given by the text of a font-size box: the number it begins with. A text that is
  // no font size (letters, 0, a huge number) leaves the grid as it is.
  void setFontSizeText(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Columns to the grid's width and the font, rows to their wrapped text, tooltips to what does
  // not show on one line.
  void fitToView();

  QStandardItemModel* model_ = nullptr;
};

}  // namespace tarnafal::results
