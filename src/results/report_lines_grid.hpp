#pragma once
// The grid of a solution's report lines (PRINT_TEXT) that the results windows show: read only, no
// record selectors, the fields share, kinds, print_text, case_ser, unit, deth_name and ser in this
// order under empty headings, right to left: the first column at the right, the text at the right
// of its cell, every cell sized to the chosen font so that no text is cut.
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

 private:
  // Columns as wide as their text up to a limit, rows as high as their wrapped text.
  void fitToFont();

  QStandardItemModel* model_ = nullptr;
};

}  // namespace tarnafal::results
