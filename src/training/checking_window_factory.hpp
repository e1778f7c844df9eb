#pragma once
// The checking window that the training run shows after each solved test problem.
#include <QDialog>
#include <memory>

namespace tarnafal::training {

class Form2;

// The checking window over `training`; nothing when this build has none (the run then stops,
// after the window's absence has been told).
std::unique_ptr<QDialog> makeCheckingWindow(Form2& training);

}  // namespace tarnafal::training
