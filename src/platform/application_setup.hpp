#pragma once
// What the application needs before its first window, shared by the program and the window tests.
#include <QProxyStyle>
#include <QString>
#include <memory>

class QTranslator;

namespace tarnafal::platform {

// The program's style over the platform's own: every caption with an access key ("&خزن", "ت&عديل")
// is drawn whole, without the underline under its access key (Qt splits a caption at the
// underlined letter, which breaks the joining of the Arabic letters on either side); the Alt
// shortcuts stay as they are. The buttons of message boxes and of Qt's own dialogs carry their
// caption alone: drawn right to left beside an icon, the caption runs over the button's left edge.
class InterfaceStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

// Installs InterfaceStyle for the whole application, once.
void installInterfaceStyle();

// Qt's own dialogs (file, print, print preview, the buttons of message boxes) speak Arabic through
// Qt's Arabic catalogue qtbase_ar in `directory` (by default where Qt keeps its translations). The
// catalogue is installed on the application for as long as the returned translator lives; nothing
// when the catalogue is missing, and the dialogs then stay in Qt's own language.
std::unique_ptr<QTranslator> loadQtArabic(const QString& directory = QString());

// The whole interface as the program shows it: right to left, the program's name, its Arabic font,
// InterfaceStyle and Qt's Arabic catalogue (kept for as long as the returned translator lives).
std::unique_ptr<QTranslator> setUpInterface();

}  // namespace tarnafal::platform
