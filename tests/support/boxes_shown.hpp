#pragma once
// Waiting for the message boxes a test's script expects: a box the window shows once the events in
// hand are done (a cut paste is told after its edit) comes before the test goes on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "platform/testing/scripted_dialogs.hpp"

namespace tarnafal::test_support {

// Waits, the posted events delivered, until every box `script` expects has been shown; fails naming
// what never came or went wrong.
inline void expectEveryBoxShown(const platform::testing::ScriptedDialogs& script) {
  EXPECT_TRUE(QTest::qWaitFor([&] {
    QCoreApplication::sendPostedEvents();
    return script.problems().isEmpty();
  })) << script.problems().join(u'\n').toStdString();
}

}  // namespace tarnafal::test_support
