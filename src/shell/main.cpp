// tarnafal: the program's entry point. The program runs over the folder that holds it
// (shell/program.hpp).
#include "data/program_files.hpp"
#include "platform/application.hpp"
#include "shell/program.hpp"

using namespace tarnafal;

int main(int argc, char** argv) {
  platform::Application app(argc, argv);
  return shell::runProgram(data::programDirectory());
}
