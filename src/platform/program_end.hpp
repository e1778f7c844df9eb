#pragma once
// The ways out of the program. Ending from deep inside nested modal windows: the orderly end empties
// the in-use tables and asks the application to exit, which makes every nested exec() return; each
// caller checks isEnding() after a modal show and unwinds (a new exec() returns at once then).
#include <QString>

namespace tarnafal::data {
class Database;
}

namespace tarnafal::platform {

class ProgramEnd {
 public:
  // Whether a database that refuses the end's writes is told: not when the user was told already
  // that it refused to keep the case in hand.
  enum class Failure { Tell, AlreadyTold };
  // End button: empties CHECK_FILE and LOAD_Dovrel_show_FORM (so the next start runs the
  // self-test again), then ends the program, also when the database refuses.
  static void endInOrder(data::Database& db, Failure failure = Failure::Tell);
  // Ends without touching any table (the test-question window's end button, a failed self-test).
  static void endAtOnce(int exitCode = 0);
  // Main-menu button: hands over to the companion program (setting companion/program; empty: this
  // program again) and ends this one; no table is emptied. The program handed over to starts at
  // startHandedOver, once this copy has closed its database and let go of its folder: started
  // before, a copy of this program would find the folder still held and be refused.
  static void toMainMenu(const QString& companionProgram);
  // Starts the program a main-menu button handed over to, when one did (its message when it
  // cannot be started); the program's last step.
  static void startHandedOver();

  static bool isEnding();
  static int exitCode();
  // Tests that end the program more than once in one process start afresh with this.
  static void resetForTests();

 private:
  static void requestExit(int code);
};

}  // namespace tarnafal::platform
