#pragma once
// Qt's file dialog as the program shows it: Qt's own dialog (the same on every desktop), large
// enough for its Arabic column captions, the name column taking the room the others leave, and
// Arabic throughout. Qt's Arabic catalogue gives its captions, buttons and size units; the sizes and
// dates Qt itself writes in the desktop's language (English on most machines), so the dialog shows
// them as the Arabic locale writes them, and the type of each file by the Arabic name the system's
// list of file types gives it.
#include <QString>

class QFileDialog;

namespace tarnafal::platform {

// Lays the dialog out as the program shows it; before it is shown.
void layOutFileDialog(QFileDialog& dialog);

// The folder a save box opens in: the folder of the file the user last saved, kept in the user's
// own configuration (not in the program's settings), so that it holds from one run to the next;
// the first time, or when that folder is gone, the user's documents folder, or the home folder
// when there is none.
QString saveFolder();
// Where a save box proposes to write `fileName`: in saveFolder().
QString suggestedSavePath(const QString& fileName);
// Remembers the folder of `path`, a file the user has just saved, for the next save box.
void rememberSavedFile(const QString& path);

// The longest file name, in bytes, that the folder of `path` takes (the system's limit, 255 bytes
// on most disks).
int longestFileName(const QString& path);
// Whether the system refuses `path` as too long: its file name, or the path whole.
bool isPathTooLong(const QString& path);
// What a message says of such a path, in Arabic.
QString pathTooLongText();

// A file's size as the dialog shows it ("٥ ك.بايت"): in the units of Qt's Arabic catalogue, the
// number as the Arabic locale writes it.
QString fileSizeText(qint64 bytes);

}  // namespace tarnafal::platform
