#include "platform/application_setup.hpp"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarnafal::platform {

int InterfaceStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
  if (hint == SH_UnderlineShortcut || hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void installInterfaceStyle() {
  // Once: a second call would wrap the proxy in another proxy.
  if (dynamic_cast<InterfaceStyle*>(QApplication::style())) return;
  // The application takes the style over; the proxy wraps the platform's own style.
  QApplication::setStyle(new InterfaceStyle);
}

namespace {
// Qt's Arabic catalogue, with the few words it renders in a way users take for a fault: "Cancel"
// is there the bare imperative "ألغِ", which reads as a word cut short on a button.
class QtArabic : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
    if (sourceText && (qstrcmp(sourceText, "Cancel") == 0 || qstrcmp(sourceText, "&Cancel") == 0)) {
      return QStringLiteral("الغاء");
    }
    return QTranslator::translate(context, sourceText, disambiguation, n);
  }
};
}  // namespace

std::unique_ptr<QTranslator> loadQtArabic(const QString& directory) {
  const QString dir = directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : directory;
  std::unique_ptr<QTranslator> translator = std::make_unique<QtArabic>();
  if (!translator->load(QStringLiteral("qtbase_ar"), dir)) return nullptr;
  if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
  return translator;
}

std::unique_ptr<QTranslator> setUpInterface() {
  QApplication::setLayoutDirection(Qt::RightToLeft);
  QApplication::setApplicationName(QStringLiteral("tarnafal"));
  QFont font(QStringLiteral("Noto Sans Arabic"));
  font.setPointSize(11);
  QApplication::setFont(font);
  // The font is looked up and loaded now (the system's font list is read at the first use of any
  // font): the start opens the case database on another thread meanwhile, and the first window
  // finds the font ready.
  static_cast<void>(QFontMetrics(font).height());
  installInterfaceStyle();
  return loadQtArabic();
}

}  // namespace tarnafal::platform
