#pragma once
// A keyboard for tests: counts the switches of the input language and switches nothing, so that no
// test changes the layout of the machine it runs on.
#include "platform/keyboard.hpp"

namespace tarnafal::platform::testing {

class RecordingKeyboard : public Keyboard {
 public:
  void switchToNextLanguage() override { ++switches; }
  int switches = 0;
};

}  // namespace tarnafal::platform::testing
