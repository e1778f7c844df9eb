// A copy of the program for the tests of several copies on one folder: the program as main() runs
// it, over the folder that holds this executable, with what a user would see told on its standard
// output and its ends driven from its standard input, so that a test follows real processes
// without a screen and without waiting on the clock.
//
// Told, one line each: "pid <n>" as it starts, "box <text>" for every message box (answered with
// its declining answer; line breaks as "\n"), "shown <objectName>" for every window that shows,
// "ended <code>" as it ends. Read, one line each: "menu" hands over as a main-menu button does;
// the end of the input ends the copy at once. A copy the main-menu hand-over starts has the same
// input and output, so the test reads it on.
#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include <unistd.h>

#include "data/program_files.hpp"
#include "platform/application.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "shell/program.hpp"

using namespace tarnafal;

namespace {

void tell(const QString& line) {
  const std::string bytes = toUtf8(line) + "\n";
  // One write per line: the lines of two copies on one pipe never interleave.
  [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
}

class ToldDialogs : public platform::Dialogs {
 public:
  platform::BoxAnswer message(const QString& text, platform::BoxIcon, platform::BoxButtons buttons, const QString&,
                              platform::BoxDefault) override {
    tell(QStringLiteral("box ") + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    return platform::decliningAnswer(buttons);
  }
  std::optional<QString> input(const QString& prompt, const QString&, const QString&,
                               const std::function<void(QLineEdit*)>&) override {
    tell(QStringLiteral("input ") + prompt);
    return std::nullopt;
  }
  std::optional<QString> saveFile(const QString& title, const QString&, const QString&, const QString&) override {
    tell(QStringLiteral("save ") + title);
    return std::nullopt;
  }
};

class ShownWindows : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
        tell(QStringLiteral("shown ") + widget->objectName());
      }
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  platform::Application app(argc, argv);
  tell(QStringLiteral("pid %1").arg(::getpid()));
  platform::Dialogs::install(std::make_unique<ToldDialogs>());
  ShownWindows shown;
  app.installEventFilter(&shown);

  const std::filesystem::path programDir = data::programDirectory();
  QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
  std::string pending;
  QObject::connect(&commands, &QSocketNotifier::activated, &app, [&] {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      commands.setEnabled(false);
      platform::ProgramEnd::endAtOnce(0);
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      if (pending.substr(0, end) == "menu") {
        // As the main-menu buttons do (platform/window_buttons.cpp).
        platform::ProgramEnd::toMainMenu(toQString(data::programSettings(programDir).valueOr("companion/program", "")));
      }
    }
  });

  const int code = shell::runProgram(programDir);
  tell(QStringLiteral("ended %1").arg(code));
  return code;
}
