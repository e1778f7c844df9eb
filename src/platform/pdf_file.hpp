#pragma once
// Saving a report as a PDF file, the same for every way of printing (the report viewer's save, a
// direct print on a machine without a printer): the save box, the file drawn whole in memory,
// written beside its target and checked whole before it takes the target's place, and the messages
// that name the file.
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace tarnafal::platform {

// The save box's filter: PDF files, named in Arabic.
QString pdfFilter();

// Asks where to save a PDF file (a save box with `title`, opening at `suggestedPath`): the chosen
// path, with ".pdf" added when it ends otherwise; nothing when the user cancels.
std::optional<QString> askPdfPath(const QString& title, const QString& suggestedPath);

// Writes the PDF file `path`: `draw` prints on a PDF printer and answers whether it printed. The
// document is drawn whole in the system's memory first, then written beside the target under a
// name of its own (within the system's limit on names) and checked whole (it opens as a PDF with
// every page drawn); only then does it take the place of a file that was there, in one step, and
// its folder is remembered for the next save box (rememberSavedFile). A `path` that is a link
// writes the file the link names, and stays a link. A read-only file, a folder under the name and
// a name longer than the system takes are refused before anything is drawn. Then a message names
// the saved file, or says why it could not be saved (naming the file, and the folder when it is
// missing, may not be written or is on a full disk, the file that could not be written whole, the
// read-only file, the folder, the name too long), and a file that was there stays as it was; true
// when saved. An exception that `draw` throws leaves nothing written and passes on.
bool writePdf(const QString& path, const std::function<bool(QPrinter&)>& draw);

// The message for a PDF saved at `path`.
QString pdfSavedMessage(const QString& path);
// The message for a PDF that could not be saved at `path`; `systemError` is the system's error
// number that stopped it (0: none known, the file and its folder are looked at instead; -1: the
// file written was not whole).
QString savingFailedMessage(const QString& path, int systemError = 0);

// Where a saved PDF's bytes are written: the system's files. Tests install a disk that fills up.
class PdfDisk {
 public:
  virtual ~PdfDisk() = default;
  // Writes the `size` bytes at `data` whole to the open file `fd` and onto the disk (write and
  // fsync): 0, or the system's error number that stopped it.
  virtual int write(int fd, const char* data, std::size_t size);

  static PdfDisk& instance();
  // Installs `disk` (nothing: the system's again); returns the one it replaces.
  static std::unique_ptr<PdfDisk> install(std::unique_ptr<PdfDisk> disk);
};

}  // namespace tarnafal::platform
