#pragma once
// The real boxes for the kinds of box a test tries as the user meets them (where the save box opens,
// the default button of a question, the rule for names in an input box), in front of the test's
// script, which answers every other box: a box the test did not mean to meet still fails it on its
// text instead of waiting for a hand nobody lends.
//
//   test_support::RealBoxes real({.saveFile = true});  // while it lives
//
// It stands in front of the service in use when it is made (the test's script), and puts that
// back when it goes; so it goes before the test takes its script away.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/dialogs.hpp"

class QLineEdit;

namespace tarnafal::test_support {

class RealBoxes {
 public:
  // Which boxes are the real ones.
  struct Which {
    std::function<bool(const QString& text)> message = {};  // the message boxes whose text it accepts
    bool input = false;                                     // every input box
    bool saveFile = false;                                  // every save-file box
  };

  explicit RealBoxes(Which which) {
    auto front = std::make_unique<InFront>(std::move(which), platform::Dialogs::install(nullptr));
    front_ = front.get();
    platform::Dialogs::install(std::move(front));
  }
  ~RealBoxes() { platform::Dialogs::install(front_->takeScript()); }
  RealBoxes(const RealBoxes&) = delete;
  RealBoxes& operator=(const RealBoxes&) = delete;

 private:
  class InFront : public platform::Dialogs {
   public:
    InFront(Which which, std::unique_ptr<platform::Dialogs> script)
        : which_(std::move(which)), script_(std::move(script)) {}
    std::unique_ptr<platform::Dialogs> takeScript() { return std::move(script_); }

    platform::BoxAnswer message(const QString& text, platform::BoxIcon icon, platform::BoxButtons buttons,
                                const QString& title, platform::BoxDefault defaultButton) override {
      return (which_.message && which_.message(text) ? real_ : *script_)
          .message(text, icon, buttons, title, defaultButton);
    }
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial,
                                 const std::function<void(QLineEdit*)>& prepareLine) override {
      return (which_.input ? real_ : *script_).input(prompt, title, initial, prepareLine);
    }
    std::optional<QString> saveFile(const QString& title, const QString& suggestedPath, const QString& filter,
                                    const QString& ending) override {
      return (which_.saveFile ? real_ : *script_).saveFile(title, suggestedPath, filter, ending);
    }

   private:
    Which which_;
    std::unique_ptr<platform::Dialogs> script_;
    platform::QtDialogs real_;
  };

  InFront* front_ = nullptr;
};

}  // namespace tarnafal::test_support
