#include "platform/pdf_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QPrinter>
#include <algorithm>
#include <cerrno>
#include <climits>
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

// A save that failed with no error the system told of: the file written was not whole.
constexpr int kNotWhole = -1;
// The links followed from a name before it counts as a loop (the system's own limit).
constexpr int kMostLinks = 40;
// What the name of the file written beside the target adds to it: mkstemp's ".XXXXXX".
constexpr char kPartialEnding[] = ".XXXXXX";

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
// when it could not be drawn, with `error` the system's error number, kNotWhole when the document
// did not come out whole (a limit on the size of files cut it short), or 0 when `draw` gave up.
// What `draw` throws passes on.
std::optional<DrawnPdf> drawInMemory(const std::function<bool(QPrinter&)>& draw, int& error) {
  error = 0;
  OpenFile memory(::memfd_create("tarnafal-pdf", MFD_CLOEXEC));
  if (memory.fd() < 0) {
    error = errno;
    return std::nullopt;
  }
  const QString at = procPath(memory.fd());
  DrawnPdf pdf;
  {
    // The printer is gone before the file is read: letting it go finishes the file.
    CountingPdfPrinter printer(at);
    if (!draw(printer) || printer.printerState() == QPrinter::Error) return std::nullopt;
    pdf.pages = printer.pages;
  }
  error = kNotWhole;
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
  error = 0;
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

// The folder part of a path, with its last slash ("" for a name alone).
QByteArray folderPart(const QByteArray& path) { return path.left(path.lastIndexOf('/') + 1); }

// The file `path` names: through its links to the file at their end (a link's relative target read
// from the link's folder), so that a save writes the user's file and leaves the link a link; `path`
// itself when it is no link. Nothing, with `error`, when the links run in a loop or too long.
std::optional<QByteArray> linkedFile(const QByteArray& path, int& error) {
  QByteArray at = path;
  for (int link = 0; link <= kMostLinks; ++link) {
    struct stat status {};
    if (::lstat(at.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return at;
    QByteArray to(PATH_MAX, '\0');
    const ssize_t size = ::readlink(at.constData(), to.data(), static_cast<std::size_t>(to.size()));
    if (size < 0 || size >= to.size()) {
      error = size < 0 ? errno : ENAMETOOLONG;
      return std::nullopt;
    }
    to.truncate(size);
    at = to.startsWith('/') ? to : folderPart(at) + to;
  }
  error = ELOOP;
  return std::nullopt;
}

// Whether the file at `target` is one the user keeps from being written: no one may write it, or
// the system lets this user not. A rename would replace it all the same, so the save refuses it.
bool isReadOnlyFile(const QByteArray& target) {
  struct stat status {};
  if (::stat(target.constData(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(target.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

// What keeps the report from `target` before anything is drawn: the system's error number a write
// there would meet (a name too long, a folder under the name), EACCES for a read-only file; 0 when
// nothing does.
int refusalAt(const QByteArray& target) {
  if (isPathTooLong(QFile::decodeName(target))) return ENAMETOOLONG;
  struct stat status {};
  if (::stat(target.constData(), &status) == 0 && S_ISDIR(status.st_mode)) return EISDIR;
  if (isReadOnlyFile(target)) return EACCES;
  return 0;
}

// The name of the file written beside `target` before it takes its place: the target's name with
// mkstemp's ending, the name cut (between characters) so that the whole stays within what the
// folder takes.
QByteArray partialName(const QByteArray& target) {
  const QByteArray folder = folderPart(target);
  QByteArray name = target.mid(folder.size());
  qsizetype keep = std::max<qsizetype>(
      0, longestFileName(QFile::decodeName(target)) - static_cast<qsizetype>(std::strlen(kPartialEnding)));
  if (name.size() > keep) {
    // Not inside a character of UTF-8: its continuing bytes are 10xxxxxx.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.truncate(keep);
  }
  return folder + name + kPartialEnding;
}

// Puts the drawn document at `target` (no link): written beside it under a name of its own,
// checked whole, then renamed over it, which replaces a file that is there in one step. 0 when it
// stands there; otherwise the system's error number (kNotWhole: none, the written file was not
// whole), and a file that was at `target` is untouched.
int placeWhole(const QByteArray& target, const DrawnPdf& pdf) {
  QByteArray partial = partialName(target);
  OpenFile file(::mkstemp(partial.data()));
  if (file.fd() < 0) return errno;
  int error = PdfDisk::instance().write(file.fd(), pdf.bytes.constData(), static_cast<std::size_t>(pdf.bytes.size()));
  if (const int closing = file.close(); error == 0) error = closing;
  if (error == 0 && !holdsWhole(QFile::decodeName(partial), pdf)) error = kNotWhole;
  if (error == 0 && ::rename(partial.constData(), target.constData()) != 0) error = errno;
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
  // The folder looked at is the one the file was to be written in, at the end of a link.
  int linkError = 0;
  const std::optional<QByteArray> linked = linkedFile(QFile::encodeName(path), linkError);
  if (!linked) systemError = linkError;
  const QByteArray target = linked.value_or(QFile::encodeName(path));
  const QFileInfo folder(QFileInfo(QFile::decodeName(target)).absolutePath());
  const QString where = shownPath(folder.filePath());
  if (systemError == ENAMETOOLONG || isPathTooLong(QFile::decodeName(target))) {
    message += QStringLiteral("\n") + pathTooLongText();
  } else if (systemError == ELOOP) {
    message += QStringLiteral("\nالملف رابط لا ينتهي الى ملف");
  } else if (!folder.exists() || !folder.isDir() || data::isGone(systemError)) {
    message += QStringLiteral("\nالمجلد ") + where + QStringLiteral(" غير موجود");
  } else if (systemError == EISDIR || QFileInfo(QFile::decodeName(target)).isDir()) {
    message += QStringLiteral("\nالاسم اسم مجلد وليس اسم ملف");
  } else if (data::isDiskFull(systemError)) {
    message += QStringLiteral("\nامتلأ القرص الذي فيه المجلد ") + where;
  } else if (systemError == kNotWhole || systemError == EFBIG) {
    message += QStringLiteral("\nلم يكتب الملف كاملا في المجلد ") + where;
  } else if (isReadOnlyFile(target)) {
    message += QStringLiteral("\nالملف للقراءة فقط فلا يكتب فوقه، احفظ التقرير باسم اخر");
  } else if (!folder.isWritable() || data::isNotWritable(systemError)) {
    message += QStringLiteral("\nلا يسمح بالكتابة في المجلد ") + where;
  } else if (systemError != 0) {
    message += QStringLiteral("\nتعذرت الكتابة في القرص الذي فيه المجلد ") + where + QStringLiteral("\n") +
               shownLeftToRight(toQString(std::strerror(systemError)));
  }
  return message;
}

bool writePdf(const QString& path, const std::function<bool(QPrinter&)>& draw) {
  // A link is left a link: the file it names takes the report.
  int error = 0;
  const std::optional<QByteArray> target = linkedFile(QFile::encodeName(path), error);
  if (target) error = refusalAt(*target);
  std::optional<DrawnPdf> pdf;
  if (error == 0) pdf = drawInMemory(draw, error);
  if (pdf) error = placeWhole(*target, *pdf);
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
