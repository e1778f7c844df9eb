#include "platform/access_keys.hpp"

#include <QAbstractButton>
#include <QKeySequence>
#include <QWidget>

namespace tarnafal::platform {

QString accessKeyHint(const QString& caption) {
  const QKeySequence key = QKeySequence::mnemonic(caption);
  if (key.isEmpty()) return {};
  return QStringLiteral("مفتاح الاختصار ") + key.toString(QKeySequence::NativeText);
}

void nameAccessKeysInToolTips(QWidget* window) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    const QString hint = accessKeyHint(button->text());
    if (hint.isEmpty() || button->toolTip().contains(hint)) continue;
    const QString own = button->toolTip();
    button->setToolTip(own.isEmpty() ? hint : own + QStringLiteral("\n") + hint);
  }
}

}  // namespace tarnafal::platform
