// Window tests need a QApplication for the whole run: the program's own, so that a database failure
// under a window reaches the user as it does in the program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/application.hpp"
#include "platform/application_setup.hpp"

namespace {

QtMessageHandler qtsOwnHandler = nullptr;

// An item view handed an editor that is not its own (already closed, or another view's) drops
// what the editor holds, or commits it into the wrong cell; Qt only warns. Every window test fails
// on it.
void failOnForeignEditor(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("called with an editor that does not belong to this view"))) {
    ADD_FAILURE() << message.toStdString();
  }
  if (qtsOwnHandler != nullptr) qtsOwnHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The usual mask of a desktop account, which lets others read new files: what the tests see of
  // new files is then the program's own doing.
  ::umask(S_IWGRP | S_IWOTH);
  // What the windows keep for their user (the folder of the last saved report) goes to a
  // configuration folder of the run's own, never to the account's.
  QTemporaryDir userConfig;
  if (!userConfig.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
  tarnafal::platform::Application app(argc, argv);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  // The windows under test draw their captions as the program does.
  tarnafal::platform::installInterfaceStyle();
  qtsOwnHandler = qInstallMessageHandler(failOnForeignEditor);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
