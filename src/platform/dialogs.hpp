#pragma once
// Every message box and input box of the program goes through this one service, so that tests
// can script the answers and an unexpected box fails a test instead of hanging it.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

namespace tarnafal::platform {

enum class BoxIcon { None, Critical, Question, Exclamation, Information };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No, Retry };
// Which button Enter presses. A question before a destructive action (deleting a stored case)
// gives its declining answer ("لا"), so that an Enter or a click meant for the window that stood
// there before cannot destroy anything.
// A notice that comes of itself while the user types (a name cut as it was pasted) takes none of the
// keys pressed in the moment after it appears: they were typed for the box or cell the user was in,
// and would answer it unread. Then Enter presses its first button.
enum class BoxDefault { First, Declining, FirstOnceRead };

// The declining answer of a set of buttons: what a box answers while the program is ending.
BoxAnswer decliningAnswer(BoxButtons buttons);

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual BoxAnswer message(const QString& text, BoxIcon icon = BoxIcon::None, BoxButtons buttons = BoxButtons::Ok,
                            const QString& title = QString(), BoxDefault defaultButton = BoxDefault::First) = 0;
  // An input box: the typed text, or nothing when the user cancels. `prepareLine`, when given, is
  // handed the box's edit line before the box shows (a name's box holds the rule for names there).
  virtual std::optional<QString> input(const QString& prompt, const QString& title = QString(),
                                       const QString& initial = QString(),
                                       const std::function<void(QLineEdit*)>& prepareLine = {}) = 0;
  // A save-file box: the chosen path, or nothing when the user cancels. `filter` as Qt writes it
  // ("PDF (*.pdf)"); `ending` (".pdf") is given to a name that ends otherwise (withEnding) before
  // the box closes, so that the question about a file already there is about the file that will
  // be written, whatever the user typed.
  virtual std::optional<QString> saveFile(const QString& title, const QString& suggestedPath, const QString& filter,
                                          const QString& ending) = 0;

  // The service in use: the real boxes unless a test installed its own.
  static Dialogs& instance();
  // Installs a service (tests); returns the previous one. Passing nullptr restores the real boxes.
  static std::unique_ptr<Dialogs> install(std::unique_ptr<Dialogs> dialogs);
};

// The real boxes, right to left, over the active window. Like every window of the program they
// ignore the mouse for a moment after they appear (PressGuard).
class QtDialogs : public Dialogs {
 public:
  BoxAnswer message(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& title,
                    BoxDefault defaultButton) override;
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial,
                               const std::function<void(QLineEdit*)>& prepareLine = {}) override;
  std::optional<QString> saveFile(const QString& title, const QString& suggestedPath, const QString& filter,
                                  const QString& ending) override;
};

// Whether one of the program's own boxes (a message, a question, an input or a save box) is on the
// screen. The control that had the focus loses it to such a box, over its own window, without the
// user leaving it: the box gives the focus back as it closes.
bool boxOnScreen();

// `path` with `ending` (".pdf") added when it ends otherwise, in whatever case ("r" -> "r.pdf",
// "r.txt" -> "r.txt.pdf", "r.PDF" as it is).
QString withEnding(const QString& path, const QString& ending);

// The question a save box asks before a file already at `path` is replaced.
QString replaceQuestion(const QString& path);

// A file or folder path as a message shows it among its Arabic words (tarnafal::shownPath).
QString shownPath(const QString& path);
// A text that reads left to right, a number that may have a sign among them, as a message shows it
// among its Arabic words (tarnafal::shownLeftToRight).
QString shownLeftToRight(const QString& text);

}  // namespace tarnafal::platform
