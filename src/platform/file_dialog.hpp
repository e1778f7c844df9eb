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

// A file's size as the dialog shows it ("٥ ك.بايت"): in the units of Qt's Arabic catalogue, the
// number as the Arabic locale writes it.
QString fileSizeText(qint64 bytes);

}  // namespace tarnafal::platform
