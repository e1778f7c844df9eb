#include "platform/dialogs.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <utility>

#include "core/text.hpp"
#include "platform/file_dialog.hpp"
#include "platform/press_guard.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::platform {

namespace {
std::unique_ptr<Dialogs>& slot() {
  static std::unique_ptr<Dialogs> current;
  return current;
}

// How many of the program's boxes are on the screen (a box may open over another).
int boxesOnScreen = 0;

// A box on the screen while it lives: it stands around the box's own event loop.
class OnScreen {
 public:
  OnScreen() { ++boxesOnScreen; }
  ~OnScreen() { --boxesOnScreen; }
  OnScreen(const OnScreen&) = delete;
  OnScreen& operator=(const OnScreen&) = delete;
};
}  // namespace

bool boxOnScreen() { return boxesOnScreen > 0; }

QString shownPath(const QString& path) { return toQString(tarnafal::shownPath(toUtf8(path))); }
QString shownLeftToRight(const QString& text) { return toQString(tarnafal::shownLeftToRight(toUtf8(text))); }

BoxAnswer decliningAnswer(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::Ok:
      return BoxAnswer::Ok;
    case BoxButtons::YesNo:
    case BoxButtons::YesNoCancel:
      return BoxAnswer::No;
    case BoxButtons::OkCancel:
    case BoxButtons::RetryCancel:
      return BoxAnswer::Cancel;
  }
  return BoxAnswer::Cancel;
}

Dialogs& Dialogs::instance() {
  auto& current = slot();
  if (!current) current = std::make_unique<QtDialogs>();
  return *current;
}

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs) {
  auto previous = std::move(slot());
  slot() = std::move(dialogs);
  return previous;
}

namespace {
QMessageBox::StandardButton standardButton(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::Ok:
      return QMessageBox::Ok;
    case BoxAnswer::Cancel:
      return QMessageBox::Cancel;
    case BoxAnswer::Yes:
      return QMessageBox::Yes;
    case BoxAnswer::No:
      return QMessageBox::No;
    case BoxAnswer::Retry:
      return QMessageBox::Retry;
  }
  return QMessageBox::Cancel;
}
}  // namespace

BoxAnswer QtDialogs::message(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& title,
                             BoxDefault defaultButton) {
  // While the program is ending no box is shown: each answers with its declining answer.
  if (ProgramEnd::isEnding()) return decliningAnswer(buttons);

  QMessageBox box(QApplication::activeWindow());
  box.setLayoutDirection(Qt::RightToLeft);
  box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
  box.setText(text);
  switch (icon) {
    case BoxIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case BoxIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case BoxIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case BoxIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case BoxIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
  }
  QMessageBox::StandardButtons standard;
  switch (buttons) {
    case BoxButtons::Ok:
      standard = QMessageBox::Ok;
      break;
    case BoxButtons::OkCancel:
      standard = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case BoxButtons::YesNo:
      standard = QMessageBox::Yes | QMessageBox::No;
      break;
    case BoxButtons::YesNoCancel:
      standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
    case BoxButtons::RetryCancel:
      standard = QMessageBox::Retry | QMessageBox::Cancel;
      break;
  }
  box.setStandardButtons(standard);
  // The interface is Arabic whatever the desktop's language is.
  const std::pair<QMessageBox::StandardButton, const char*> captions[] = {{QMessageBox::Ok, "موافق"},
                                                                          {QMessageBox::Cancel, "الغاء"},
                                                                          {QMessageBox::Yes, "نعم"},
                                                                          {QMessageBox::No, "لا"},
                                                                          {QMessageBox::Retry, "اعادة المحاولة"}};
  for (const auto& [which, caption] : captions) {
    if (QAbstractButton* b = box.button(which)) b->setText(toQString(caption));
  }
  if (defaultButton == BoxDefault::Declining) {
    box.setDefaultButton(standardButton(decliningAnswer(buttons)));
    box.setEscapeButton(standardButton(decliningAnswer(buttons)));
  }
  PressGuard::guard(&box);
  if (defaultButton == BoxDefault::FirstOnceRead) PressGuard::ignoreKeysTypedAhead(&box);
  int result = 0;
  {
    const OnScreen shown;
    result = box.exec();
  }
  if (ProgramEnd::isEnding()) return decliningAnswer(buttons);
  switch (result) {
    case QMessageBox::Ok:
      return BoxAnswer::Ok;
    case QMessageBox::Yes:
      return BoxAnswer::Yes;
    case QMessageBox::No:
      return BoxAnswer::No;
    case QMessageBox::Retry:
      return BoxAnswer::Retry;
    default:
      return decliningAnswer(buttons);
  }
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& initial,
                                        const std::function<void(QLineEdit*)>& prepareLine) {
  if (ProgramEnd::isEnding()) return std::nullopt;
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setLayoutDirection(Qt::RightToLeft);
  dialog.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(initial);
  if (prepareLine) {
    if (auto* line = dialog.findChild<QLineEdit*>()) prepareLine(line);
  }
  dialog.setOkButtonText(QStringLiteral("موافق"));
  dialog.setCancelButtonText(QStringLiteral("الغاء"));
  PressGuard::guard(&dialog);
  const OnScreen shown;
  if (dialog.exec() != QDialog::Accepted || ProgramEnd::isEnding()) return std::nullopt;
  return dialog.textValue();
}

namespace {

// Qt's save box, giving the chosen name its ending before it closes: the question about a file
// already there then asks about the file that will be written (r.pdf for "r" typed), not about the
// name as typed, which nothing writes. The question is the program's own, Arabic with or without
// Qt's catalogue; so is the word on a name longer than the system takes, which Qt's box refuses
// in silence (or, when only its ending makes it too long, lets pass).
class SaveBox : public QFileDialog {
 public:
  SaveBox(const QString& title, const QString& suggestedPath, const QString& filter, QString ending)
      : QFileDialog(QApplication::activeWindow(), title, suggestedPath, filter), ending_(std::move(ending)) {
    setOption(QFileDialog::DontConfirmOverwrite, true);
  }

  // The file the box names: its chosen path with the ending; empty when it names none.
  QString chosenFile() const {
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() || chosen.front().isEmpty() ? QString() : withEnding(chosen.front(), ending_);
  }

  void accept() override {
    const QStringList chosen = selectedFiles();
    // A folder typed or picked is one Qt opens, not a file to write.
    if (chosen.size() == 1 && !QFileInfo(chosen.front()).isDir()) {
      const QFileInfo file(withEnding(chosen.front(), ending_));
      // Qt's box would stay as it is without a word.
      if (isPathTooLong(file.filePath())) {
        Dialogs::instance().message(pathTooLongText(), BoxIcon::Critical, BoxButtons::Ok, windowTitle());
        return;
      }
      // A folder under the name with its ending is refused by the save, which says so.
      if (file.exists() && !file.isDir() &&
          Dialogs::instance().message(replaceQuestion(file.filePath()), BoxIcon::Question, BoxButtons::YesNo,
                                      windowTitle(), BoxDefault::Declining) != BoxAnswer::Yes) {
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  QString ending_;
};

}  // namespace

std::optional<QString> QtDialogs::saveFile(const QString& title, const QString& suggestedPath, const QString& filter,
                                           const QString& ending) {
  if (ProgramEnd::isEnding()) return std::nullopt;
  SaveBox dialog(title.isEmpty() ? QStringLiteral(" ") : title, suggestedPath, filter, ending);
  dialog.setLayoutDirection(Qt::RightToLeft);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("حفظ"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("الغاء"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("اسم الملف"));
  layOutFileDialog(dialog);
  PressGuard::guard(&dialog);
  const OnScreen shown;
  if (dialog.exec() != QDialog::Accepted || ProgramEnd::isEnding()) return std::nullopt;
  const QString chosen = dialog.chosenFile();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

QString withEnding(const QString& path, const QString& ending) {
  return path.endsWith(ending, Qt::CaseInsensitive) ? path : path + ending;
}

QString replaceQuestion(const QString& path) {
  return QStringLiteral("الملف ") + shownPath(QFileInfo(path).fileName()) +
         QStringLiteral(" موجود من قبل\nهل تريد استبداله ؟");
}

}  // namespace tarnafal::platform
