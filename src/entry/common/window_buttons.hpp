#pragma once
// The row of window buttons along the top of the entry windows (the single-case and successive-deaths
// entry windows, the test-problem window): end the program, back to the main menu, minimise.
#include <QObject>
#include <filesystem>
#include <functional>

#include "data/database.hpp"
#include "platform/window_protocol.hpp"

class QBoxLayout;
class QPushButton;
class QWidget;

namespace tarnafal::entry {

namespace texts {
inline constexpr const char* kMinimise = "تصغير الشاشة";
inline constexpr const char* kMainMenu = "ال&قائمة الرئيسية";
inline constexpr const char* kEndProgram = "انهاء البرنامج";
}  // namespace texts

// The control names a window gives its three buttons.
struct WindowButtonNames {
  const char* minimise;
  const char* mainMenu;
  const char* endProgram;
};

// Where the buttons lead: the solving window minimised with the window and the small window that
// brings them back, the program folder whose settings name the main menu's program, and what the
// window does before it is left for the main menu or the end (may be empty).
struct WindowButtonTargets {
  QWidget* solving;
  platform::ReturnKind returnKind;
  data::Database& db;
  std::filesystem::path programDir;
  std::function<void()> beforeLeaving;
};

struct WindowButtons {
  QPushButton* minimise = nullptr;
  QPushButton* mainMenu = nullptr;
  QPushButton* endProgram = nullptr;

  // Puts a row at the top of `layout` with the buttons in the windows' order (end, main menu,
  // minimise) and room after them; the window adds what it shows beside them to the row.
  QBoxLayout* addRowTo(QBoxLayout* layout) const;
};

// Makes the three buttons on `window` and connects them: minimise takes the window, the solving
// window and the main window down and waits on the return window; the main menu hands over to the
// program the settings name; the end ends the program in order.
WindowButtons makeWindowButtons(platform::FixedWindow* window, const WindowButtonNames& names,
                                WindowButtonTargets targets);

}  // namespace tarnafal::entry
