/*
 * Draws report lines on a QPrinter through a painter that is begun lazily, on the first printed
 * line or on endDoc, while a private Impl holds the font, colour, direction, column widths and the
 * height used so far on the page. fitColumns measures items with the same printer-bound text
 * layout that printLine draws with, so the widths match what appears on paper. printLine lays each
 * item out within its span, starts a new page when the row would overflow, then draws it. endDoc
 * ends the painter once, and any later line throws. The file also sets printers up for A4 PDF
 * output and keeps a replaceable service for the system's default printer.
 */
#include "platform/line_printer.hpp"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/column_widths.hpp"

namespace tarnafal::platform {

namespace {
// Narrow margins: a report line of five columns at 14 points needs nearly the whole width of A4.
constexpr double kPageMarginMm = 10;
}  // namespace

struct QtLinePrinter::Impl {
  // The font stays at 12 points until setFontSize sets a positive size.
  explicit Impl(QPrinter& p, const QString& family) : printer(p), font(family) { font.setPointSizeF(12); }

  QPrinter& printer;
  QPainter painter;
  QFont font;
  QColor colour = Qt::black;
  bool rightToLeft = false;
  bool begun = false;
  bool ended = false;
  // Device pixels down from the top of the page's paint rect; it goes back to 0 on each new page.
  double y = 0;
  QSizeF area;
  std::vector<double> columns;  // widths, from the edge where lines start
  double gap = 0;               // between two columns

  // The width of a text on one line as the printer lays it out, rounded up to the device's pixel.
  double naturalWidth(const QString& text) {
    QTextLayout layout(text, font, &printer);
    QTextOption option;
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // So wide a line never wraps, so the natural width is that of the whole text.
      line.setLineWidth(1e7);  // one line, however long
      widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // Rounded up plus one pixel: a measured 83.2 gives 85.
    return std::ceil(widest) + 1;
  }

  double pageWidth() const { return printer.pageLayout().paintRectPixels(printer.resolution()).width(); }

  void begin() {
    if (begun) return;
    // Once the document has ended, a further line cannot begin it again: it throws, carrying a
    // message for the user.
    if (ended)
      throw PrintError("printer: document already ended", QStringLiteral("انتهت الطباعة ولا يمكن الاضافة اليها"));
    if (!painter.begin(&printer)) {
      throw PrintError("printer: cannot begin the document",
                       QStringLiteral("تعذر البدء بالطباعة: الطابعة غير جاهزة او لا يمكن كتابة الملف"));
    }
    begun = true;
    // The printable size is read only here, so later changes to the page layout do not reach this
    // document.
    area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  }
};

QtLinePrinter::QtLinePrinter(QPrinter& printer, const QString& fontFamily)
    : impl_(std::make_unique<Impl>(printer, fontFamily)) {}

QtLinePrinter::~QtLinePrinter() {
  // A document left unfinished (an error on the way) is still closed, so the device is released.
  if (impl_->begun && !impl_->ended) impl_->painter.end();
}

void QtLinePrinter::setFontSize(double points) {
  // Zero or negative sizes are ignored and the previous size stays.
  if (points > 0) impl_->font.setPointSizeF(points);
}

void QtLinePrinter::setRightToLeft(bool on) { impl_->rightToLeft = on; }

void QtLinePrinter::setColour(PrintColour colour) {
  switch (colour) {
    case PrintColour::Black:
      impl_->colour = Qt::black;
      break;
    case PrintColour::Blue:
      impl_->colour = QColor(0, 0, 255);
      break;
    case PrintColour::Red:
      impl_->colour = QColor(255, 0, 0);
      break;
  }
}

void QtLinePrinter::fitColumns(const std::vector<QStringList>& lines) {
  Impl& d = *impl_;
  const QFontMetricsF metrics(d.font, &d.printer);
  std::vector<double> natural;
  for (const QStringList& line : lines) {
    if (natural.size() < static_cast<std::size_t>(line.size()))
      natural.resize(static_cast<std::size_t>(line.size()), 0);
    // An item followed only by blank items runs over their columns: it sets no column's width.
    qsizetype spills = line.size() - 1;
    while (spills >= 0 && line[spills].trimmed().isEmpty()) --spills;
    for (qsizetype i = 0; i < line.size(); ++i) {
      // For {"Total", "", ""} spills is 0, so "Total" sets no width, and the blanks measure only
      // the one-pixel minimum; a last item that is also the line's last still counts.
      if (i == spills && i + 1 < line.size()) continue;
      double& width = natural[static_cast<std::size_t>(i)];
      width = std::max(width, d.naturalWidth(line[i].trimmed()));
    }
  }
  d.gap = 2 * metrics.averageCharWidth();
  // The room for the columns is the page width less the gaps between them, four gaps for five
  // columns.
  d.columns = fittedWidths(natural, d.pageWidth() - d.gap * std::max<double>(0, double(natural.size()) - 1),
                           metrics.averageCharWidth());
}

void QtLinePrinter::printLine(const QStringList& given) {
  Impl& d = *impl_;
  d.begin();
  QPainter& painter = d.painter;
  painter.setPen(d.colour);
  painter.setFont(d.font);
  const QFontMetricsF metrics(d.font, &d.printer);
  const double lineHeight = metrics.lineSpacing();
  const double width = d.area.width();

  // Without columns the line is one column the width of the paper.
  QStringList items = given;
  // Here the items become a single item, two blanks apart.
  if (d.columns.empty()) items = QStringList{given.join(QStringLiteral("  "))};
  const std::size_t columnCount = std::max<std::size_t>(d.columns.size(), 1);
  // Items beyond the last column share it.
  while (static_cast<std::size_t>(items.size()) > columnCount) {
    const QString last = items.takeLast();
    // With 3 columns and items a..e, the third item becomes "c  d  e".
    items.back() += QStringLiteral("  ") + last;
  }

  struct Placed {
    std::unique_ptr<QTextLayout> layout;
    double left;
  };
  std::vector<Placed> placed;
  int rowLines = 1;
  double x = 0;  // distance from the edge where lines start to the start of column i
  for (qsizetype i = 0; i < items.size(); ++i) {
    const double columnStart = x;
    const std::size_t column = static_cast<std::size_t>(i);
    // x moves on even for blank items, so later items keep their own column's place.
    if (!d.columns.empty()) x += d.columns[column] + d.gap;
    const QString text = items[i].trimmed();
    if (text.isEmpty()) continue;
    // The item runs over the columns of the blank items after it; the last one to the far edge.
    qsizetype last = i;
    while (last + 1 < items.size() && items[last + 1].trimmed().isEmpty()) ++last;
    // An item followed only by blanks runs to the far edge; with no columns there is one item and
    // it takes the whole width.
    double span = width - columnStart;
    if (last + 1 < items.size()) {
      span = -d.gap;
      // With columns 100 and 50, gap 10 and one blank after the item: -10 + 110 + 60 = 160.
      for (qsizetype k = i; k <= last; ++k) span += d.columns[static_cast<std::size_t>(k)] + d.gap;
    }
    // Never narrower than one average character, so the layout still has room for a line.
    span = std::max(span, metrics.averageCharWidth());

    auto layout = std::make_unique<QTextLayout>(text, d.font, &d.printer);
    QTextOption option;
    option.setTextDirection(d.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // AlignAbsolute makes right mean the paper's right side whatever the text direction.
    option.setAlignment((d.rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    for (double y = 0;; y += lineHeight) {
      QTextLine line = layout->createLine();
      if (!line.isValid()) break;
      line.setLineWidth(span);
      line.setPosition(QPointF(0, y));
    }
    layout->endLayout();
    rowLines = std::max(rowLines, layout->lineCount());
    // Right to left, columns are counted from the right edge, so the left side is width -
    // columnStart - span.
    placed.push_back({std::move(layout), d.rightToLeft ? width - columnStart - span : columnStart});
  }

  // A line of the report is never parted over two pages.
  const double rowHeight = rowLines * lineHeight;
  // The y > 0 test lets a row taller than a page print at the head of a page instead of breaking
  // page after page.
  if (d.y > 0 && d.y + rowHeight > d.area.height()) {
    d.printer.newPage();
    ++page_;
    d.y = 0;
  }
  // Every item of the row is drawn from the same top.
  for (const Placed& p : placed) p.layout->draw(&painter, QPointF(p.left, d.y));
  d.y += rowHeight;
}

void QtLinePrinter::endDoc() {
  Impl& d = *impl_;
  // An endDoc with no lines still begins the painter, so an empty document is made; ended is set
  // first so the destructor does not end the painter again.
  d.begin();
  d.ended = true;
  const bool ok = d.painter.end();
  if (!ok || d.printer.printerState() == QPrinter::Error) {
    throw PrintError("printer: the document could not be finished", QStringLiteral("تعذر اكمال الطباعة"));
  }
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
  // High resolution, A4 and 10 mm margins, as set below.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  setUpPdfPrinter(*printer, path);
  return printer;
}

void setUpPdfPrinter(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                         QPageLayout::Millimeter);
  printer.setCreator(QStringLiteral("طرنفال"));
}

namespace {
std::unique_ptr<Printers>& slot() {
  static std::unique_ptr<Printers> current;
  return current;
}
}  // namespace

Printers& Printers::instance() {
  auto& current = slot();
  // When nothing is installed, including after install(nullptr), the system's printers are made
  // here.
  if (!current) current = std::make_unique<SystemPrinters>();
  return *current;
}

std::unique_ptr<Printers> Printers::install(std::unique_ptr<Printers> printers) {
  // The previous service goes back to the caller, who then owns it.
  auto previous = std::move(slot());
  slot() = std::move(printers);
  return previous;
}

std::unique_ptr<QPrinter> SystemPrinters::defaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  // A system without a default printer gives nullptr.
  if (info.isNull()) return nullptr;
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  // The same narrow margins as the PDF printer, so reports fit the page the same way.
  printer->setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                          QPageLayout::Millimeter);
  return printer;
}

}  // namespace tarnafal::platform
