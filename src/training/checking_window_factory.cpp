#include "training/checking_window_factory.hpp"

#include "platform/dialogs.hpp"
#include "training/training_texts.hpp"
#include "training/training_window.hpp"

namespace tarnafal::training {

std::unique_ptr<QDialog> makeCheckingWindow(Form2&) {
  // The checking window is not part of this build yet.
  platform::Dialogs::instance().message(QString::fromUtf8(texts::kNotInstalled), platform::BoxIcon::Information);
  return nullptr;
}

}  // namespace tarnafal::training
