#pragma once
// Documents beside the program, opened in the desktop's own viewer. The file is handed over as a
// file address, never through a shell command line, so no file name can be taken for a command.
#include <QString>
#include <filesystem>

namespace tarnafal::platform {

// The clear message for a document that is not in the program's folder; it tells the user that a
// copy of his own placed there under that name opens from the menu.
QString missingDocumentMessage(const QString& fileName);
// The clear message for a document that the desktop could not open.
QString documentNotOpenedMessage(const QString& fileName);

// Opens `fileName` of the folder `dir` with the desktop's viewer. A missing file or a desktop that
// cannot open it gets a message box; the caller goes on either way. True when it was handed over.
bool openDocument(const std::filesystem::path& dir, const QString& fileName);

}  // namespace tarnafal::platform
