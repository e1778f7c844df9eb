#pragma once
// The program's plain push button: named as its window's control, and never the dialog's default
// button, so that Enter goes to the field the user is in rather than pressing a button on its own.
#include <QString>

class QPushButton;
class QWidget;

namespace tarnafal::platform {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption);

}  // namespace tarnafal::platform
