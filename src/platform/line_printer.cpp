#include "platform/line_printer.hpp"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <cmath>

namespace tarnafal::platform {

namespace {
// Narrow margins: a report line of five print zones at 14 points needs nearly the whole width of A4.
constexpr double kPageMarginMm = 10;
}  // namespace

struct QtLinePrinter::Impl {
  explicit Impl(QPrinter& p, const QString& family) : printer(p), font(family) { font.setPointSizeF(12); }

  QPrinter& printer;
  QPainter painter;
  QFont font;
  QColor colour = Qt::black;
  bool rightToLeft = false;
  bool begun = false;
  bool ended = false;
  double y = 0;
  QSizeF area;

  void begin() {
    if (begun) return;
    if (ended) throw PrintError("printer: document already ended", QStringLiteral("انتهت الطباعة ولا يمكن الاضافة اليها"));
    if (!painter.begin(&printer)) {
      throw PrintError("printer: cannot begin the document",
                       QStringLiteral("تعذر البدء بالطباعة: الطابعة غير جاهزة او لا يمكن كتابة الملف"));
    }
    begun = true;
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
  if (points > 0) impl_->font.setPointSizeF(points);
}

void QtLinePrinter::setRightToLeft(bool on) { impl_->rightToLeft = on; }

void QtLinePrinter::setColour(PrintColour colour) {
  switch (colour) {
    case PrintColour::Black: impl_->colour = Qt::black; break;
    case PrintColour::Blue: impl_->colour = QColor(0, 0, 255); break;
    case PrintColour::Red: impl_->colour = QColor(255, 0, 0); break;
  }
}

void QtLinePrinter::printLine(const QStringList& items) {
  Impl& d = *impl_;
  d.begin();
  QPainter& painter = d.painter;
  painter.setPen(d.colour);
  painter.setFont(d.font);

  const QFontMetricsF metrics(d.font, &d.printer);
  const double zone = kPrintZoneColumns * metrics.averageCharWidth();
  const double lineHeight = metrics.lineSpacing();
  const double width = d.area.width();

  auto newPageIfFull = [&] {
    if (d.y > 0 && d.y + lineHeight > d.area.height()) {
      d.printer.newPage();
      ++page_;
      d.y = 0;
    }
  };
  auto nextLine = [&] {
    d.y += lineHeight;
    newPageIfFull();
  };

  newPageIfFull();
  double pos = 0;  // distance from the edge where lines start
  for (int i = 0; i < items.size(); ++i) {
    if (i > 0) pos = (std::floor(pos / zone + 1e-9) + 1) * zone;
    // Blanks that run past the edge print nothing: they do not start a line of their own.
    const bool atEdge = pos >= width - metrics.averageCharWidth();
    if (items[i].trimmed().isEmpty() && (atEdge || pos + metrics.horizontalAdvance(items[i]) > width)) continue;
    if (atEdge) {
      nextLine();
      pos = 0;
    }
    const double room = width - pos;

    QTextLayout layout(items[i], d.font, &d.printer);
    QTextOption option;
    option.setTextDirection(d.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(d.rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Blanks are part of the layout of a line (padding to a zone), also at the end.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(room);
      line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();

    const double left = d.rightToLeft ? 0 : pos;
    for (int k = 0; k < layout.lineCount(); ++k) {
      if (k > 0) nextLine();
      QTextLine line = layout.lineAt(k);
      line.draw(&painter, QPointF(left, d.y));
      if (k == layout.lineCount() - 1) pos += line.naturalTextWidth();
    }
  }
  d.y += lineHeight;
}

void QtLinePrinter::endDoc() {
  Impl& d = *impl_;
  d.begin();
  d.ended = true;
  const bool ok = d.painter.end();
  if (!ok || d.printer.printerState() == QPrinter::Error) {
    throw PrintError("printer: the document could not be finished", QStringLiteral("تعذر اكمال الطباعة"));
  }
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
  printer->setCreator(QStringLiteral("طرنفال"));
  return printer;
}

namespace {
std::unique_ptr<Printers>& slot() {
  static std::unique_ptr<Printers> current;
  return current;
}
}  // namespace

Printers& Printers::instance() {
  auto& current = slot();
  if (!current) current = std::make_unique<SystemPrinters>();
  return *current;
}

std::unique_ptr<Printers> Printers::install(std::unique_ptr<Printers> printers) {
  auto previous = std::move(slot());
  slot() = std::move(printers);
  return previous;
}

std::unique_ptr<QPrinter> SystemPrinters::defaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  printer->setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
  return printer;
}

}  // namespace tarnafal::platform
