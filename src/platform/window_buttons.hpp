#pragma once
// The three window buttons of the large windows (the entry windows, the test-problem window, the
// results and checking windows): end the program in order, back to the main menu, minimise.
#include <QObject>
#include <filesystem>
#include <functional>

#include "data/database.hpp"
#include "platform/window_protocol.hpp"

class QBoxLayout;
class QPushButton;
class QWidget;

namespace tarnafal::platform {

namespace texts {
inline constexpr const char* kMinimise = "تصغير الشاشة";
inline constexpr const char* kMainMenu = "ال&قائمة الرئيسية";
inline constexpr const char* kEndProgram = "انهاء البرنامج";
// Told when the case in hand could not be kept as a window was left; the database's own message
// follows on the next line.
inline constexpr const char* kCaseLostOnEnd =
    "تعذر حفظ المسألة التي على الشاشة، فما لم يحفظ منها من قبل لن يبقى بعد انهاء البرنامج:\n";
inline constexpr const char* kCaseLostOnMainMenu =
    "تعذر حفظ المسألة التي على الشاشة، فما لم يحفظ منها من قبل لن يبقى بعد الانتقال الى القائمة الرئيسية:\n";
}  // namespace texts

// The control names a window gives its three buttons.
struct WindowButtonNames {
  const char* minimise;
  const char* mainMenu;
  const char* endProgram;
};

// Where a window is left for by its buttons.
enum class Leaving { ToMainMenu, ToEndOfProgram };

// What is told when the work a window keeps as it is left could not be kept: a text for the end and
// one for the main menu, each followed by the database's own message on the next line.
struct LostWorkTexts {
  const char* onEnd = texts::kCaseLostOnEnd;
  const char* onMainMenu = texts::kCaseLostOnMainMenu;
};

// Where the buttons lead: the solving window minimised with the window and the small window that
// brings them back, the program folder whose settings name the main menu's program, and whether
// the window may be left for the main menu or the end: it keeps what it can and asks before what it
// cannot keep goes; false keeps the window (may be empty: always left). A database error it throws
// as it keeps its work is told, in the words of `lost` (by default the case on the screen), and the
// window is left all the same.
struct WindowButtonTargets {
  QWidget* solving;
  ReturnKind returnKind;
  data::Database& db;
  std::filesystem::path programDir;
  std::function<bool(Leaving)> mayLeave;
  LostWorkTexts lost = {};
};

struct WindowButtons {
  QPushButton* minimise = nullptr;
  QPushButton* mainMenu = nullptr;
  QPushButton* endProgram = nullptr;

  // Puts a row at the top of `layout` with the buttons in the entry windows' order (end, main
  // menu, minimise) and room after them; the window adds what it shows beside them to the row.
  QBoxLayout* addRowTo(QBoxLayout* layout) const;
};

// Connects a window's three buttons: minimise takes the window, the solving window and the main
// window down and waits on the return window; the main menu hands over to the program the settings
// name; the end ends the program in order.
void connectWindowButtons(FixedWindow* window, const WindowButtons& buttons, WindowButtonTargets targets);

// Makes the three buttons on `window`, named as `names` says, and connects them.
WindowButtons makeWindowButtons(FixedWindow* window, const WindowButtonNames& names, WindowButtonTargets targets);

}  // namespace tarnafal::platform
