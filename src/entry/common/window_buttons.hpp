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
// Asked before typed work that the window cannot keep goes with it (Yes/No; "لا" stays).
inline constexpr const char* kLeaveUnsavedForMainMenu =
    "المسألة الحالية غير مخزونة ، هل ترغب بحذفها والانتقال الى القائمة الرئيسية ؟";
inline constexpr const char* kLeaveUnsavedForEnd = "المسألة الحالية غير مخزونة ، هل ترغب بحذفها وانهاء البرنامج ؟";
}  // namespace texts

// The control names a window gives its three buttons.
struct WindowButtonNames {
  const char* minimise;
  const char* mainMenu;
  const char* endProgram;
};

// Where a window is left for by its buttons.
enum class Leaving { ToMainMenu, ToEndOfProgram };

// Where the buttons lead: the solving window minimised with the window and the small window that
// brings them back, the program folder whose settings name the main menu's program, and whether
// the window may be left for the main menu or the end: it keeps what it can and asks before what it
// cannot keep goes; false keeps the window (may be empty: always left).
struct WindowButtonTargets {
  QWidget* solving;
  platform::ReturnKind returnKind;
  data::Database& db;
  std::filesystem::path programDir;
  std::function<bool(Leaving)> mayLeave;
};

struct WindowButtons {
  QPushButton* minimise = nullptr;
  QPushButton* mainMenu = nullptr;
  QPushButton* endProgram = nullptr;

  // Puts a row at the top of `layout` with the buttons in the windows' order (end, main menu,
  // minimise) and room after them; the window adds what it shows beside them to the row.
  QBoxLayout* addRowTo(QBoxLayout* layout) const;
};

// Asks before typed work that cannot be kept goes as the window is left for `where`; only "نعم" agrees.
bool userAgreesToLeave(Leaving where);

// Makes the three buttons on `window` and connects them: minimise takes the window, the solving
// window and the main window down and waits on the return window; the main menu hands over to the
// program the settings name; the end ends the program in order.
WindowButtons makeWindowButtons(platform::FixedWindow* window, const WindowButtonNames& names,
                                WindowButtonTargets targets);

}  // namespace tarnafal::entry
