#include "platform/report_viewer.hpp"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/dialogs.hpp"
#include "platform/pdf_file.hpp"
#include "platform/press_guard.hpp"
#include "platform/push_button.hpp"

namespace tarnafal::platform {

ReportViewer::ReportViewer(std::unique_ptr<QTextDocument> document, const QString& title,
                           const QString& suggestedPdfPath, QWidget* parent)
    : QDialog(parent), document_(std::move(document)), suggestedPdfPath_(suggestedPdfPath) {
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

void ReportViewer::printOn(QPrinter* printer) {
  printer->setDocName(windowTitle());
  document_->print(printer);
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
  if (const std::optional<QString> path = askPdfPath(QStringLiteral("حفظ التقرير كملف PDF"), suggestedPdfPath_)) {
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
