#include "platform/file_dialog.hpp"

#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QMimeDatabase>
#include <QPainter>
#include <QProxyStyle>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeView>
#include <QXmlStreamReader>
#include <climits>
#include <memory>

#include "platform/qt_text.hpp"

namespace tarnafal::platform {

namespace {

// The dialog's size, in pixels.
constexpr int kFileDialogWidth = 860;
constexpr int kFileDialogHeight = 520;
// Room beside the names of the places, in pixels, for the scroll bar that may come.
constexpr int kPlacesSpare = 20;

// The columns of Qt's file list.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// The user's own settings of the program, in the user's configuration folder: the program's
// settings.ini holds the database password and is never written by the program.
constexpr const char* kUserSettingsFile = "tarnafal/tarnafal.conf";
constexpr const char* kSaveFolderKey = "files/saveFolder";

// Nothing when the user has no configuration folder (no home).
std::unique_ptr<QSettings> userSettings() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return nullptr;
  return std::make_unique<QSettings>(QDir(folder).filePath(toQString(kUserSettingsFile)), QSettings::IniFormat);
}

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// The locale of the numbers and dates the dialog shows.
QLocale fileDialogLocale() { return QLocale(QLocale::Arabic); }

// The Arabic name the system's list of file types (shared-mime-info, which Qt reads too) gives a
// type; empty when it gives none. Looked up once a type.
QString arabicTypeName(const QMimeType& type) {
  static QHash<QString, QString> known;
  if (const auto it = known.constFind(type.name()); it != known.cend()) return *it;
  QString name;
  QFile file(QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                    QStringLiteral("mime/") + type.name() + QStringLiteral(".xml")));
  if (file.open(QIODevice::ReadOnly)) {
    QXmlStreamReader xml(&file);
    while (name.isEmpty() && !xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("comment") &&
          xml.attributes().value(QLatin1String("xml:lang")) == QLatin1String("ar")) {
        name = xml.readElementText();
      }
    }
  }
  known.insert(type.name(), name);
  return name;
}

// What kind of file or folder it is, in Arabic ("مستند PDF", "مجلّد").
QString fileTypeText(const QFileInfo& file) {
  const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
  if (const QString name = arabicTypeName(type); !name.isEmpty()) return name;
  if (file.isDir()) return QStringLiteral("مجلد");
  const QString ending = file.suffix().toUpper();
  return ending.isEmpty() ? QStringLiteral("ملف") : QStringLiteral("ملف ") + ending;
}

// The file list with its sizes, types and dates in Arabic; the names as they are.
class ArabicFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const QVariant own = QIdentityProxyModel::data(index, role);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() == kNameColumn) return own;
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
      case kSizeColumn:
        // Nothing for a folder, nor for a file whose size is not known yet.
        return own.toString().isEmpty() ? own : QVariant(fileSizeText(files->size(source)));
      case kTypeColumn:
        return fileTypeText(files->fileInfo(source));
      case kDateColumn:
        return own.toString().isEmpty()
                   ? own
                   : QVariant(fileDialogLocale().toString(files->lastModified(source), QLocale::ShortFormat));
      default:
        return own;
    }
  }
};

// Draws a combo box's text in the box's own direction; a painter takes the application's, right to
// left, whatever the box's.
class TextInItsOwnDirection : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element != CE_ComboBoxLabel) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    const Qt::LayoutDirection before = painter->layoutDirection();
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->setLayoutDirection(before);
  }
};

}  // namespace

QString saveFolder() {
  if (const std::unique_ptr<QSettings> settings = userSettings()) {
    const QString last = settings->value(toQString(kSaveFolderKey)).toString();
    if (isFolder(last)) return last;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return isFolder(documents) ? documents : QDir::homePath();
}

QString suggestedSavePath(const QString& fileName) { return QDir(saveFolder()).filePath(fileName); }

void rememberSavedFile(const QString& path) {
  if (const std::unique_ptr<QSettings> settings = userSettings()) {
    settings->setValue(toQString(kSaveFolderKey), QFileInfo(path).absolutePath());
  }
}

int longestFileName(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<int>(longest) : NAME_MAX;
}

bool isPathTooLong(const QString& path) {
  return QFile::encodeName(path).size() >= PATH_MAX ||
         QFile::encodeName(QFileInfo(path).fileName()).size() > longestFileName(path);
}

QString pathTooLongText() { return QStringLiteral("اسم الملف اطول مما يسمح به النظام"); }

QString fileSizeText(qint64 bytes) {
  // The units as Qt's Arabic catalogue words them for its file list, 1024 bytes to a kilobyte.
  struct Unit {
    qint64 bytes;
    const char* words;
    int decimals;
  };
  constexpr qint64 kKilo = 1024;
  static const Unit units[] = {{kKilo * kKilo * kKilo * kKilo, "%1 TB", 3},
                               {kKilo * kKilo * kKilo, "%1 GB", 2},
                               {kKilo * kKilo, "%1 MB", 1},
                               {kKilo, "%1 KB", 0}};
  const QLocale locale = fileDialogLocale();
  for (const Unit& unit : units) {
    if (bytes >= unit.bytes) {
      return QCoreApplication::translate("QFileSystemModel", unit.words)
          .arg(locale.toString(static_cast<double>(bytes) / static_cast<double>(unit.bytes), 'f', unit.decimals));
    }
  }
  return QCoreApplication::translate("QFileSystemModel", "%1 bytes").arg(locale.toString(bytes));
}

void layOutFileDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setProxyModel(new ArabicFileColumns(&dialog));
  dialog.resize(kFileDialogWidth, kFileDialogHeight);
  // The folder in hand is a path, read left to right.
  if (auto* folder = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
    folder->setLayoutDirection(Qt::LeftToRight);
    auto* style = new TextInItsOwnDirection;
    style->setParent(&dialog);  // deleted with the dialog, after the box the dialog made before it
    folder->setStyle(style);
  }
  // The places beside the list ("الحاسوب", the home folder) with their names whole.
  if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
    places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() + kPlacesSpare);
  }
  auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!files) return;
  QHeaderView* header = files->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
}

}  // namespace tarnafal::platform
