#pragma once
// A home folder of the test's own: HOME and XDG_CONFIG_HOME point into a temporary folder while it
// lives, so that what the program keeps for its user (the folder of the last saved report) and
// where it looks for the user's folders stay away from the real account; the values before come
// back after.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace tarnafal::test_support {

class TemporaryHome {
 public:
  TemporaryHome()
      : home_(root_.filePath(QStringLiteral("home"))),
        oldHome_(current("HOME")),
        oldConfig_(current("XDG_CONFIG_HOME")) {
    QDir().mkpath(home_);
    qputenv("HOME", QFile::encodeName(home_));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config()));
  }
  ~TemporaryHome() {
    restore("XDG_CONFIG_HOME", oldConfig_);
    restore("HOME", oldHome_);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  bool isValid() const { return root_.isValid(); }
  const QString& home() const { return home_; }
  QString config() const { return QDir(home_).filePath(QStringLiteral(".config")); }
  // A folder in the home, made when it is not there.
  QString folder(const QString& name) const {
    const QString path = QDir(home_).filePath(name);
    QDir().mkpath(path);
    return path;
  }

 private:
  static std::optional<QByteArray> current(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
    return qgetenv(name);
  }
  static void restore(const char* name, const std::optional<QByteArray>& value) {
    if (value) {
      qputenv(name, *value);
    } else {
      qunsetenv(name);
    }
  }

  QTemporaryDir root_;
  QString home_;
  std::optional<QByteArray> oldHome_;
  std::optional<QByteArray> oldConfig_;
};

}  // namespace tarnafal::test_support
