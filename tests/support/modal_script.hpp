#pragma once
// A run of windows played in order, as a user meets them: each step names the window it waits for
// and what the user does on it. The script watches the window in front (the active modal window,
// or, when asked, the active window too) and acts on the first one its next step waits for; a
// window it does not wait for (a step that confirms itself and goes) is left to itself. A step
// whose window does not come within the time given for each step is missing: unless the script is
// told otherwise the test fails and the program ends at once, so that every window unwinds and the
// test never hangs.
//
// One window alone, whatever it is, is platform::testing::onNextModal; a run of windows, this.
//
//   test_support::ModalScript script;
//   script.then("details", test_support::atStep<entry::Form12>(entry::Form12::Step::Details), [&](QWidget* w) {...});
//   script.then("results", test_support::isA<results::Form14>(), [&](QWidget* w) {...});
//   script.start(10000);
//   ... the click that starts the run ...
//   EXPECT_EQ(script.acted(), (std::vector<std::string>{"details", "results"}));
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/program_end.hpp"

namespace tarnafal::test_support {

// Whether a window is the one a step waits for.
using WindowTest = std::function<bool(QWidget*)>;

// A window of the class.
template <class Window>
WindowTest isA() {
  return [](QWidget* w) { return qobject_cast<Window*>(w) != nullptr; };
}

// A window of the class showing the step.
template <class Window>
WindowTest atStep(typename Window::Step step) {
  return [step](QWidget* w) {
    auto* window = qobject_cast<Window*>(w);
    return window && window->step() == step;
  };
}

class ModalScript {
 public:
  struct Options {
    // A window that is not modal (the report viewer) is met too, when it is the active window.
    bool activeWindowsToo = false;
    // What is done when the window of the step named never comes; empty: the test fails and the
    // program ends at once.
    std::function<void(const std::string& what)> missing = {};
    // Done after the last step has acted (the run that holds the click that started it goes on).
    std::function<void()> finished = {};
  };

  ModalScript() = default;
  explicit ModalScript(Options options) : options_(std::move(options)) {}
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  void then(std::string what, WindowTest is, std::function<void(QWidget*)> act) {
    steps_.push_back({std::move(what), std::move(is), std::move(act)});
  }

  // Watches for the windows from now on, each step's window coming within `timeoutMs` of the step
  // before: the run that the next click starts may hold that click until it ends.
  void start(int timeoutMs) {
    timeoutMs_ = timeoutMs;
    clock_.start();
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }

  // Waits up to `timeoutMs` until every step has acted; whether they all have.
  bool finish(int timeoutMs) {
    return QTest::qWaitFor([this] { return done(); }, timeoutMs);
  }

  bool done() const { return steps_.empty(); }
  // What was done, by the steps' names in order.
  const std::vector<std::string>& acted() const { return acted_; }
  // The step waited for now (empty when done).
  std::string next() const { return steps_.empty() ? std::string() : steps_.front().what; }

 private:
  struct Step {
    std::string what;
    WindowTest is;
    std::function<void(QWidget*)> act;
  };

  void poll() {
    if (busy_ || steps_.empty()) return;
    QWidget* front = QApplication::activeModalWidget();
    if (!front && options_.activeWindowsToo) front = QApplication::activeWindow();
    if (front && front != last_ && front->isVisible() && steps_.front().is(front)) {
      Step step = std::move(steps_.front());
      steps_.pop_front();
      last_ = front;
      acted_.push_back(step.what);
      busy_ = true;
      step.act(front);
      busy_ = false;
      clock_.restart();
      if (steps_.empty() && options_.finished) options_.finished();
      return;
    }
    if (clock_.elapsed() > timeoutMs_) {
      const std::string what = steps_.front().what;
      steps_.clear();
      timer_.stop();
      if (options_.missing) {
        options_.missing(what);
      } else {
        ADD_FAILURE() << "never came: " << what;
        platform::ProgramEnd::endAtOnce(1);
      }
    }
  }

  Options options_;
  std::deque<Step> steps_;
  std::vector<std::string> acted_;
  QPointer<QWidget> last_;
  QTimer timer_;
  QElapsedTimer clock_;
  int timeoutMs_ = 0;
  bool busy_ = false;
};

}  // namespace tarnafal::test_support
