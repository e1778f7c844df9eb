#pragma once
// Saving a report as a PDF file, the same for every way of printing (the report viewer's save, a
// direct print on a machine without a printer): the save box, the file written beside its target
// until it is complete, and the messages that name the file.
#include <QString>
#include <functional>
#include <optional>

class QPrinter;

namespace tarnafal::platform {

// The save box's filter: PDF files, named in Arabic.
QString pdfFilter();

// Asks where to save a PDF file (a save box with `title`, opening at `suggestedPath`): the chosen
// path, with ".pdf" added when it ends otherwise; nothing when the user cancels.
std::optional<QString> askPdfPath(const QString& title, const QString& suggestedPath);

// Writes the PDF file `path`: `draw` prints on a PDF printer and answers whether it printed. The
// file is written beside the target first, so that a file that was there stays until the new one is
// complete. Then a message names the saved file, or says why it could not be saved (naming the
// file, and the folder when it is missing or may not be written); true when saved. An exception
// that `draw` throws leaves nothing written and passes on.
bool writePdf(const QString& path, const std::function<bool(QPrinter&)>& draw);

// The message for a PDF saved at `path`.
QString pdfSavedMessage(const QString& path);
// The message for a PDF that could not be saved at `path`.
QString savingFailedMessage(const QString& path);

}  // namespace tarnafal::platform
