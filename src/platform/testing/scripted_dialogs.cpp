#include "platform/testing/scripted_dialogs.hpp"

namespace tarnafal::platform::testing {

void ScriptedDialogs::expectMessage(const QString& text, BoxAnswer answer, std::optional<BoxIcon> icon,
                                    std::optional<BoxButtons> buttons, std::optional<BoxDefault> defaultButton) {
  Expected e;
  e.text = text;
  e.answer = answer;
  e.icon = icon;
  e.buttons = buttons;
  e.defaultButton = defaultButton;
  expected_.push_back(std::move(e));
}

void ScriptedDialogs::expectInput(const QString& prompt, std::optional<QString> answer) {
  Expected e;
  e.text = prompt;
  e.inputAnswer = std::move(answer);
  e.isInput = true;
  expected_.push_back(std::move(e));
}

void ScriptedDialogs::expectSaveFile(const QString& title, std::optional<QString> path) {
  Expected e;
  e.text = title;
  e.inputAnswer = std::move(path);
  e.isSaveFile = true;
  expected_.push_back(std::move(e));
}

BoxAnswer ScriptedDialogs::message(const QString& text, BoxIcon icon, BoxButtons buttons, const QString&,
                                   BoxDefault defaultButton) {
  shown_ << text;
  if (expected_.empty() || expected_.front().isInput || expected_.front().isSaveFile) {
    failures_ << QStringLiteral("unexpected message box: ") + text;
    return decliningAnswer(buttons);
  }
  Expected e = expected_.front();
  expected_.pop_front();
  if (e.text != text) {
    failures_ << QStringLiteral("message box text [%1], expected [%2]").arg(text, e.text);
    return decliningAnswer(buttons);
  }
  if (e.icon && *e.icon != icon) failures_ << QStringLiteral("message box icon differs: ") + text;
  if (e.buttons && *e.buttons != buttons) failures_ << QStringLiteral("message box buttons differ: ") + text;
  if (e.defaultButton && *e.defaultButton != defaultButton) {
    failures_ << QStringLiteral("message box default button differs: ") + text;
  }
  return e.answer;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString&, const QString&,
                                              const std::function<void(QLineEdit*)>&) {
  shown_ << prompt;
  if (expected_.empty() || !expected_.front().isInput) {
    failures_ << QStringLiteral("unexpected input box: ") + prompt;
    return std::nullopt;
  }
  Expected e = expected_.front();
  expected_.pop_front();
  if (e.text != prompt) {
    failures_ << QStringLiteral("input box prompt [%1], expected [%2]").arg(prompt, e.text);
    return std::nullopt;
  }
  return e.inputAnswer;
}

std::optional<QString> ScriptedDialogs::saveFile(const QString& title, const QString&, const QString&, const QString&) {
  shown_ << title;
  if (expected_.empty() || !expected_.front().isSaveFile) {
    failures_ << QStringLiteral("unexpected save-file box: ") + title;
    return std::nullopt;
  }
  Expected e = expected_.front();
  expected_.pop_front();
  if (e.text != title) {
    failures_ << QStringLiteral("save-file box title [%1], expected [%2]").arg(title, e.text);
    return std::nullopt;
  }
  return e.inputAnswer;
}

QStringList ScriptedDialogs::problems() const {
  QStringList all = failures_;
  for (const Expected& e : expected_) all << QStringLiteral("expected box never shown: ") + e.text;
  return all;
}

}  // namespace tarnafal::platform::testing
