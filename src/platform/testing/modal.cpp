#include "platform/testing/modal.hpp"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

namespace tarnafal::platform::testing {

std::shared_ptr<ModalWatch> onNextModal(std::function<void(QWidget*)> action, int timeoutMs) {
  auto watch = std::make_shared<ModalWatch>();
  QPointer<QWidget> before = QApplication::activeModalWidget();
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  auto timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [=]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible()) {
      timer->stop();
      timer->deleteLater();
      watch->acted = true;
      watch->window = modal;
      action(modal);
      return;
    }
    if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
      watch->timedOut = true;
      while (QWidget* open = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(open)) {
          dialog->done(QDialog::Rejected);
        } else {
          open->close();
        }
        if (QApplication::activeModalWidget() == open) break;
      }
    }
  });
  timer->start();
  return watch;
}

}  // namespace tarnafal::platform::testing
