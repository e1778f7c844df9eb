#include "platform/keyboard.hpp"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace tarnafal::platform {

namespace {
std::unique_ptr<Keyboard>& slot() {
  static std::unique_ptr<Keyboard> current;
  return current;
}

// The number of layout groups of the core keyboard; 0 when the server does not say.
int groupCount(Display* display) {
  XkbDescPtr keyboard = XkbAllocKeyboard();
  if (keyboard == nullptr) return 0;
  int groups = 0;
  if (XkbGetControls(display, XkbGroupsWrapMask, keyboard) == Success && keyboard->ctrls != nullptr) {
    groups = keyboard->ctrls->num_groups;
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return groups;
}
}  // namespace

Keyboard& Keyboard::instance() {
  auto& current = slot();
  if (!current) current = std::make_unique<SystemKeyboard>();
  return *current;
}

std::unique_ptr<Keyboard> Keyboard::install(std::unique_ptr<Keyboard> keyboard) {
  auto previous = std::move(slot());
  slot() = std::move(keyboard);
  return previous;
}

void SystemKeyboard::switchToNextLanguage() {
  // Only the xcb platform has an X display; offscreen, Wayland and the rest answer nullptr.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return;

  int major = XkbMajorVersion;
  int minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, nullptr, nullptr, nullptr, &major, &minor)) return;

  const int groups = groupCount(display);
  if (groups < 2) return;
  XkbStateRec state;
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return;
  XkbLockGroup(display, XkbUseCoreKbd, (state.locked_group + 1) % groups);
  // The lock must reach the server before the next key is typed, not whenever Qt next flushes.
  XFlush(display);
}

}  // namespace tarnafal::platform
