#include "platform/push_button.hpp"

#include <QPushButton>

namespace tarnafal::platform {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace tarnafal::platform
