#pragma once
// The keyboard's input language. After the program has written an Arabic letter for a Latin first
// key, it moves the keyboard on to its next input language, so that the following keys come in
// Arabic. On X11 that is the next XKB layout group; elsewhere there is nothing to switch and the
// program relies on the letter it wrote itself.
#include <memory>

namespace tarnafal::platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Moves the keyboard to its next input language, wrapping after the last. Does nothing where
  // there is only one language or no way to switch; never fails.
  virtual void switchToNextLanguage() = 0;

  // The service in use: the system's keyboard unless a test installed its own.
  static Keyboard& instance();
  // Installs a service (tests); returns the previous one. nullptr restores the system's keyboard.
  static std::unique_ptr<Keyboard> install(std::unique_ptr<Keyboard> keyboard);
};

// Locks the next XKB group of the core keyboard when the program runs on X11; on Wayland, offscreen
// or any other platform it does nothing.
class SystemKeyboard : public Keyboard {
 public:
  void switchToNextLanguage() override;
};

}  // namespace tarnafal::platform
