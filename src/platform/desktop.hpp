#pragma once
// Documents beside the program, opened in the program's own viewer (no desktop viewer, no shell
// command line is needed).
#include <QString>
#include <filesystem>

namespace tarnafal::platform {

// The clear message for a document that is not in the program's folder; it tells the user that a
// copy of his own placed there under that name opens from the menu.
QString missingDocumentMessage(const QString& fileName);
// The clear message for a document that is not a PDF the viewer can read.
QString documentNotOpenedMessage(const QString& fileName);

// Opens `fileName` of the folder `dir` in the program's viewer, beside the calling window, named
// `title` (else the document's own title). A missing file or one that is no readable PDF gets a
// message box; the caller goes on either way. True when the viewer shows it.
bool openDocument(const std::filesystem::path& dir, const QString& fileName, const QString& title = QString());

}  // namespace tarnafal::platform
