#pragma once
// Access keys are drawn without their underline (the Arabic letters on either side of it would not
// join), so each button with one names its key in its tooltip instead: "Alt+ق" for "ال&قائمة الرئيسية".
#include <QString>

class QAbstractButton;
class QWidget;

namespace tarnafal::platform {

// The words a tooltip uses for a caption's access key ("مفتاح الاختصار Alt+ق"), empty for a caption
// without one.
QString accessKeyHint(const QString& caption);

// Adds the hint of its access key to the tooltip of every button of `window`, after the button's own
// tooltip; a button whose tooltip names its key already is left as it is.
void nameAccessKeysInToolTips(QWidget* window);

}  // namespace tarnafal::platform
