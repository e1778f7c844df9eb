#include "platform/pdf_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QPrinter>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/text.hpp"
#include "data/database.hpp"
#include "platform/dialogs.hpp"
#include "platform/file_dialog.hpp"
#include "platform/line_printer.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::platform {

namespace {

constexpr QLatin1StringView kPdfEnding(".pdf");

// A document drawn whole in memory: its bytes and its pages.
struct DrawnPdf {
  QByteArray bytes;
  int pages = 0;
};

// A file descriptor closed when it goes.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }
  // Closes it now: 0, or the system's error number (a disk may report a failed write only here).
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

QString procPath(int fd) { return QStringLiteral("/proc/self/fd/%1").arg(fd); }

// A PDF printer that counts the pages drawn on it: what the finished file must hold, whatever the
// writer made of a write it could not finish.
class CountingPdfPrinter : public QPrinter {
 public:
  explicit CountingPdfPrinter(const QString& path) : QPrinter(QPrinter::HighResolution) {
    setUpPdfPrinter(*this, path);
  }
  bool newPage() override {
    ++pages;
    return QPrinter::newPage();
  }
  int pages = 1;
};

// Whether `bytes` end as a whole PDF file does, with its end-of-file marker.
bool endsWhole(const QByteArray& bytes) { return bytes.trimmed().endsWith("%%EOF"); }

// Draws the document into a file of the system's memory, which no full disk can cut short: nothing
// when it could not be drawn. What `draw` throws passes on.
std::optional<DrawnPdf> drawInMemory(const std::function<bool(QPrinter&)>& draw) {
  OpenFile memory(::memfd_create("tarnafal-pdf", MFD_CLOEXEC));
  if (memory.fd() < 0) return std::nullopt;
  const QString at = procPath(memory.fd());
  DrawnPdf pdf;
  {
    // The printer is gone before the file is read: letting it go finishes the file.
    CountingPdfPrinter printer(at);
    if (!draw(printer) || printer.printerState() == QPrinter::Error) return std::nullopt;
    pdf.pages = printer.pages;
  }
  const off_t size = ::lseek(memory.fd(), 0, SEEK_END);
  if (size <= 0) return std::nullopt;
  pdf.bytes.resize(static_cast<qsizetype>(size));
  if (::pread(memory.fd(), pdf.bytes.data(), static_cast<std::size_t>(size), 0) != size) return std::nullopt;
  // The writer does not tell of a write that failed: the document must end whole and hold every
  // page drawn.
  QPdfDocument document;
  if (!endsWhole(pdf.bytes) || document.load(at) != QPdfDocument::Error::None || document.pageCount() != pdf.pages) {
    return std::nullopt;
  }
  return pdf;
}

// Whether the file at `path` is the drawn document whole: its bytes read back, and a PDF that opens
// with all its pages, each of which can be drawn.
bool holdsWhole(const QString& path, const DrawnPdf& pdf) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.readAll() != pdf.bytes) return false;
  file.close();
  QPdfDocument document;
  if (document.load(path) != QPdfDocument::Error::None || document.pageCount() != pdf.pages) return false;
  for (int page = 0; page < pdf.pages; ++page) {
    if (document.render(page, QSize(40, 56)).isNull()) return false;
  }
  return true;
}

// Puts the drawn document at `path`: written beside it under a name of its own, checked whole, then
// renamed over it, which replaces a file that is there in one step. 0 when it stands there;
// otherwise the system's error number (-1: none, the written file was not whole), and a file that
// was at `path` is untouched.
int placeWhole(const QString& path, const DrawnPdf& pdf) {
  QByteArray partial = QFile::encodeName(path) + ".XXXXXX";
  OpenFile file(::mkstemp(partial.data()));
  if (file.fd() < 0) return errno;
  int error = PdfDisk::instance().write(file.fd(), pdf.bytes.constData(), static_cast<std::size_t>(pdf.bytes.size()));
  if (const int closing = file.close(); error == 0) error = closing;
  if (error == 0 && !holdsWhole(QFile::decodeName(partial), pdf)) error = -1;
  if (error == 0 && ::rename(partial.constData(), QFile::encodeName(path).constData()) != 0) error = errno;
  if (error != 0) ::unlink(partial.constData());
  return error;
}

std::unique_ptr<PdfDisk>& diskSlot() {
  static std::unique_ptr<PdfDisk> current;
  return current;
}

}  // namespace

QString pdfFilter() { return QStringLiteral("ملفات PDF (*.pdf)"); }

std::optional<QString> askPdfPath(const QString& title, const QString& suggestedPath) {
  const std::optional<QString> path = Dialogs::instance().saveFile(title, suggestedPath, pdfFilter(), kPdfEnding);
  if (!path || path->isEmpty()) return std::nullopt;
  // The real box has given the name its ending already; a box that does not gets it here.
  return withEnding(*path, kPdfEnding);
}

QString pdfSavedMessage(const QString& path) { return QStringLiteral("تم حفظ التقرير في الملف ") + shownPath(path); }

QString savingFailedMessage(const QString& path, int systemError) {
  QString message = QStringLiteral("تعذر حفظ التقرير في الملف ") + shownPath(path);
  const QFileInfo folder(QFileInfo(path).absolutePath());
  const QString where = shownPath(folder.filePath());
  if (!folder.exists() || !folder.isDir() || data::isGone(systemError)) {
    message += QStringLiteral("\nالمجلد ") + where + QStringLiteral(" غير موجود");
  } else if (data::isDiskFull(systemError)) {
    message += QStringLiteral("\nامتلأ القرص الذي فيه المجلد ") + where;
  } else if (!folder.isWritable() || data::isNotWritable(systemError)) {
    message += QStringLiteral("\nلا يسمح بالكتابة في المجلد ") + where;
  } else if (systemError == -1) {
    message += QStringLiteral("\nلم يكتب الملف كاملا في المجلد ") + where;
  } else if (systemError != 0) {
    message += QStringLiteral("\nتعذرت الكتابة في القرص الذي فيه المجلد ") + where + QStringLiteral("\n") +
               toQString(shownLeftToRight(std::strerror(systemError)));
  }
  return message;
}

bool writePdf(const QString& path, const std::function<bool(QPrinter&)>& draw) {
  const std::optional<DrawnPdf> pdf = drawInMemory(draw);
  const int error = pdf ? placeWhole(path, *pdf) : 0;
  if (!pdf || error != 0) {
    Dialogs::instance().message(savingFailedMessage(path, error), BoxIcon::Critical);
    return false;
  }
  // The next save box, either way of saving, opens where this file was saved.
  rememberSavedFile(path);
  Dialogs::instance().message(pdfSavedMessage(path), BoxIcon::Information);
  return true;
}

int PdfDisk::write(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

PdfDisk& PdfDisk::instance() {
  auto& current = diskSlot();
  if (!current) current = std::make_unique<PdfDisk>();
  return *current;
}

std::unique_ptr<PdfDisk> PdfDisk::install(std::unique_ptr<PdfDisk> disk) {
  auto previous = std::move(diskSlot());
  diskSlot() = std::move(disk);
  return previous;
}

}  // namespace tarnafal::platform
