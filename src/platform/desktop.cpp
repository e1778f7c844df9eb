#include "platform/desktop.hpp"

#include <QApplication>
#include <system_error>

#include "platform/dialogs.hpp"
#include "platform/document_viewer.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::platform {

QString missingDocumentMessage(const QString& fileName) {
  // Some documents are not shipped with the program (matin.pdf): the user may put a copy of his own
  // in the folder, under the same name, and the menu entry opens it.
  return QStringLiteral("المستند ") + fileName +
         QStringLiteral(
             " غير موجود في مجلد البرنامج. يمكنك وضع نسختك منه في مجلد البرنامج بهذا الاسم نفسه، "
             "فيفتحه هذا المدخل");
}

QString documentNotOpenedMessage(const QString& fileName) {
  return QStringLiteral("تعذر فتح المستند ") + fileName + QStringLiteral(" : الملف تالف او ليس ملف PDF");
}

bool openDocument(const std::filesystem::path& dir, const QString& fileName, const QString& title) {
  const std::filesystem::path file = dir / toUtf8(fileName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Dialogs::instance().message(missingDocumentMessage(fileName), BoxIcon::Exclamation);
    return false;
  }
  auto* viewer = new DocumentViewer(QApplication::activeWindow());
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  if (!viewer->load(toQString(file.string()), title)) {
    delete viewer;
    Dialogs::instance().message(documentNotOpenedMessage(fileName), BoxIcon::Exclamation);
    return false;
  }
  // Beside the window it was opened from, which goes on working.
  viewer->setModal(false);
  viewer->show();
  return true;
}

}  // namespace tarnafal::platform
