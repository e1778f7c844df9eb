#include "platform/pdf_file.hpp"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <memory>

#include "platform/dialogs.hpp"
#include "platform/line_printer.hpp"

namespace tarnafal::platform {

namespace {
constexpr QLatin1StringView kPdfEnding(".pdf");
}  // namespace

QString pdfFilter() { return QStringLiteral("ملفات PDF (*.pdf)"); }

std::optional<QString> askPdfPath(const QString& title, const QString& suggestedPath) {
  std::optional<QString> path = Dialogs::instance().saveFile(title, suggestedPath, pdfFilter());
  if (!path || path->isEmpty()) return std::nullopt;
  if (!path->endsWith(kPdfEnding, Qt::CaseInsensitive)) *path += kPdfEnding;
  return path;
}

QString pdfSavedMessage(const QString& path) { return QStringLiteral("تم حفظ التقرير في الملف ") + shownPath(path); }

QString savingFailedMessage(const QString& path) {
  QString message = QStringLiteral("تعذر حفظ التقرير في الملف ") + shownPath(path);
  const QFileInfo folder(QFileInfo(path).absolutePath());
  if (!folder.exists() || !folder.isDir()) {
    message += QStringLiteral("\nالمجلد ") + shownPath(folder.filePath()) + QStringLiteral(" غير موجود");
  } else if (!folder.isWritable()) {
    message += QStringLiteral("\nلا يسمح بالكتابة في المجلد ") + shownPath(folder.filePath());
  }
  return message;
}

bool writePdf(const QString& path, const std::function<bool(QPrinter&)>& draw) {
  const QString partial = path + QStringLiteral(".part");
  QFile::remove(partial);
  bool ok = false;
  try {
    // The printer is gone before the file is looked at: letting it go finishes the file.
    std::unique_ptr<QPrinter> printer = pdfPrinter(partial);
    ok = draw(*printer) && printer->printerState() != QPrinter::Error;
  } catch (...) {
    QFile::remove(partial);
    throw;
  }
  const QFileInfo written(partial);
  ok = ok && written.exists() && written.size() > 0;
  if (ok) {
    QFile::remove(path);
    ok = QFile::rename(partial, path);
  }
  if (!ok) {
    QFile::remove(partial);
    Dialogs::instance().message(savingFailedMessage(path), BoxIcon::Critical);
    return false;
  }
  Dialogs::instance().message(pdfSavedMessage(path), BoxIcon::Information);
  return true;
}

}  // namespace tarnafal::platform
