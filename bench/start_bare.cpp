// A bare Qt program that shows one label and ends: what any start of a Qt window costs here, the
// measure BM_ProgramStart sets the program's start beside.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("طرنفال"));
  label.show();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
