#pragma once
// A Dialogs service for tests: each expected box is given in order with its text and the answer to
// give. A box that was not expected, or whose text differs, is recorded as a failure and answered
// with its declining answer, so the test fails instead of hanging on a box nobody closes.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "platform/dialogs.hpp"

namespace tarnafal::platform::testing {

class ScriptedDialogs : public Dialogs {
 public:
  struct Expected {
    QString text;
    BoxAnswer answer = BoxAnswer::Ok;
    std::optional<BoxIcon> icon;
    std::optional<BoxButtons> buttons;
    std::optional<BoxDefault> defaultButton;
    std::optional<QString> inputAnswer;  // for input boxes: the typed text, or nothing to cancel
    bool isInput = false;
    bool isSaveFile = false;
  };

  void expectMessage(const QString& text, BoxAnswer answer = BoxAnswer::Ok, std::optional<BoxIcon> icon = std::nullopt,
                     std::optional<BoxButtons> buttons = std::nullopt,
                     std::optional<BoxDefault> defaultButton = std::nullopt);
  void expectInput(const QString& prompt, std::optional<QString> answer);
  // A save-file box with this title, answered with the path (nothing: cancelled).
  void expectSaveFile(const QString& title, std::optional<QString> path);

  BoxAnswer message(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& title,
                    BoxDefault defaultButton) override;
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial,
                               const std::function<void(QLineEdit*)>& prepareLine = {}) override;
  std::optional<QString> saveFile(const QString& title, const QString& suggestedPath, const QString& filter,
                                  const QString& ending) override;

  // Everything that went wrong, plus every expected box that never came.
  QStringList problems() const;
  QStringList shown() const { return shown_; }

 private:
  std::deque<Expected> expected_;
  QStringList failures_;
  QStringList shown_;
};

}  // namespace tarnafal::platform::testing
