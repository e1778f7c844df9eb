// Window tests need a QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
