#include "platform/report_viewer.hpp"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dialogs.hpp"
#include "platform/file_dialog.hpp"
#include "platform/page_breaks.hpp"
#include "platform/pdf_file.hpp"
#include "platform/press_guard.hpp"
#include "platform/push_button.hpp"

namespace tarnafal::platform {

ReportViewer::ReportViewer(std::unique_ptr<QTextDocument> document, const QString& title, const QString& pdfFileName,
                           QWidget* parent)
    : QDialog(parent), document_(std::move(document)), pdfFileName_(pdfFileName) {
  setObjectName("ReportViewer");
  setWindowTitle(title);
  setLayoutDirection(Qt::RightToLeft);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setModal(true);
  resize(900, 700);
  PressGuard::guard(this);

  view_ = new QTextBrowser(this);
  view_->setObjectName("ReportView");
  view_->setLayoutDirection(Qt::RightToLeft);
  view_->setDocument(document_.get());
  view_->setReadOnly(true);

  auto* previewButton = makeButton(this, "Command_preview", QStringLiteral("معاينة قبل الطباعة"));
  auto* printButton = makeButton(this, "Command_print", QStringLiteral("طباعة"));
  auto* pdfButton = makeButton(this, "Command_pdf", QStringLiteral("حفظ كملف PDF"));
  auto* closeButton = makeButton(this, "Command_close", QStringLiteral("اغلاق"));
  connect(previewButton, &QPushButton::clicked, this, &ReportViewer::preview);
  connect(printButton, &QPushButton::clicked, this, &ReportViewer::print);
  connect(pdfButton, &QPushButton::clicked, this, &ReportViewer::askAndSavePdf);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(previewButton);
  buttons->addWidget(printButton);
  buttons->addWidget(pdfButton);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
}

ReportViewer::~ReportViewer() {
  // The view lets go of the document before the document goes.
  view_->setDocument(nullptr);
}

namespace {

// The dots to the inch of the document's own measures, as QTextDocument::print takes them: the
// screen's, rounded.
int documentDpi(Qt::Orientation orientation) {
  if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return 96;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    return qRound(orientation == Qt::Horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY());
  }
  return 100;
}

// A copy of the report to print on `printer`, with a page break before whatever would stand badly
// at the foot of a page (a heading above its table). QTextDocument::print lays a copy of a document
// that has no pages of its own out on the printer's pages, within margins of 2 cm, and numbers them;
// the copy is laid out the same way here to find the feet of its pages, and handed back as it was,
// without pages of its own, so that print lays it out once more, the breaks included.
std::unique_ptr<QTextDocument> keptTogetherForPrinting(const QTextDocument& document, QPrinter& printer) {
  // As print does first: a printer without margins gets some.
  const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
  if (margins.isNull()) printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
  std::unique_ptr<QTextDocument> copy(document.clone());
  copy->documentLayout()->setPaintDevice(&printer);
  constexpr double kMarginInches = 2 / 2.54;
  QTextFrameFormat frame = copy->rootFrame()->frameFormat();
  frame.setLeftMargin(static_cast<int>(kMarginInches * documentDpi(Qt::Horizontal)));
  frame.setRightMargin(static_cast<int>(kMarginInches * documentDpi(Qt::Horizontal)));
  frame.setTopMargin(static_cast<int>(kMarginInches * documentDpi(Qt::Vertical)));
  frame.setBottomMargin(static_cast<int>(kMarginInches * documentDpi(Qt::Vertical)));
  copy->rootFrame()->setFrameFormat(frame);
  copy->setPageSize(QSizeF(printer.width(), printer.height()));
  keepTogetherOnPages(*copy, printer.height());
  copy->rootFrame()->setFrameFormat(document.rootFrame()->frameFormat());
  copy->setPageSize(document.pageSize());
  return copy;
}

}  // namespace

void ReportViewer::printOn(QPrinter* printer) {
  printer->setDocName(windowTitle());
  // The print preview records each page as a picture, and a picture keeps the text of a line but
  // not its direction: played back left to right, a line's brackets, dots and dashes would stand at
  // its other ends. The preview shows the pages of the report's own PDF instead, as images.
  if (printer->paintEngine() != nullptr && printer->paintEngine()->type() == QPaintEngine::Picture) {
    previewFromPdf(printer);
    return;
  }
  keptTogetherForPrinting(*document_, *printer)->print(printer);
}

void ReportViewer::previewFromPdf(QPrinter* preview) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("preview.pdf"));
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(path);
  pdf.setPageLayout(preview->pageLayout());
  printOn(&pdf);
  QPdfDocument pages;
  if (!folder.isValid() || pages.load(path) != QPdfDocument::Error::None) return;
  // Drawn at the preview's own resolution, up to what a screen shows of an A4 page at full zoom.
  constexpr int kMostDotsPerInch = 200;
  const QRect paper = preview->paperRect(QPrinter::DevicePixel).toRect();
  const double dpi = std::min(preview->resolution(), kMostDotsPerInch);
  QPainter painter(preview);
  const QPointF origin = -preview->pageRect(QPrinter::DevicePixel).topLeft();
  for (int page = 0; page < pages.pageCount(); ++page) {
    if (page > 0) preview->newPage();
    const QSizeF inches = pages.pagePointSize(page) / 72.0;
    const QImage image = pages.render(page, (inches * dpi).toSize());
    painter.drawImage(QRectF(origin, paper.size()), image);
  }
}

void ReportViewer::preview() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setLayoutDirection(Qt::RightToLeft);
  dialog.setWindowTitle(QStringLiteral("معاينة قبل الطباعة"));
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { printOn(p); });
  PressGuard::guard(&dialog);
  dialog.exec();
}

void ReportViewer::print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer, this);
  dialog.setLayoutDirection(Qt::RightToLeft);
  dialog.setWindowTitle(QStringLiteral("طباعة التقرير"));
  PressGuard::guard(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  printOn(&printer);
  if (printer.printerState() == QPrinter::Error) {
    Dialogs::instance().message(QStringLiteral("تعذرت طباعة التقرير"), BoxIcon::Critical);
  }
}

void ReportViewer::askAndSavePdf() {
  if (const std::optional<QString> path =
          askPdfPath(QStringLiteral("حفظ التقرير كملف PDF"), suggestedSavePath(pdfFileName_))) {
    saveAsPdf(*path);
  }
}

bool ReportViewer::saveAsPdf(const QString& path) {
  return writePdf(path, [this](QPrinter& printer) {
    printOn(&printer);
    return true;
  });
}

}  // namespace tarnafal::platform
