#pragma once
// The program as main() runs it, in the application main() has made.
#include <filesystem>

namespace tarnafal::shell {

// Runs the program over the program folder `programDir`: claims the folder against a second copy,
// opens its case database, starts up, shows the main window and runs until the program ends; then,
// when a main-menu button handed over, starts the program it handed over to, once this copy has
// closed the database and let go of the folder. Returns the program's exit code.
int runProgram(const std::filesystem::path& programDir);

}  // namespace tarnafal::shell
