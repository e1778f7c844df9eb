/*
 * Builds the checking window from the training solving window's database, mailboxes, report writer
 * and program folder.
 */
#include "training/checking_window_factory.hpp"

#include "training/checking_window.hpp"
#include "training/training_window.hpp"

namespace tarnafal::training {

std::unique_ptr<QDialog> makeCheckingWindow(Form2& training) {
  // The training window itself is also the window minimised and restored with the checker.
  return std::make_unique<Form7>(training.database(), training.mailboxes(), training.reports(), &training,
                                 training.programDir());
}

}  // namespace tarnafal::training
