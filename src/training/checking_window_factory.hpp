#pragma once
// The checking window that the training run shows after each solved test problem.
#include <QDialog>
#include <memory>

namespace tarnafal::training {

class Form2;

// The checking window Form7 over the training solving window `training`: its mailboxes, the writer
// the solution was written with, and its program folder.
std::unique_ptr<QDialog> makeCheckingWindow(Form2& training);

}  // namespace tarnafal::training
