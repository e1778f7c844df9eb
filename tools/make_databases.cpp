// make_databases PROGRAM_DIR ASSETS_DIR: creates KOLVEN_TEST.mdb (encrypted with the password of
// PROGRAM_DIR/settings.ini) and KOLVEN_TEST_REPORT.mdb from the schema scripts, only when missing;
// a folder with neither settings.ini nor KOLVEN_TEST.mdb first gets a settings.ini with a password
// of its own. A folder whose case database has no password beside it (no settings.ini, or none in
// it) stops the build with a message that says so.
#include <iostream>

#include "data/program_files.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_databases PROGRAM_DIR ASSETS_DIR\n";
    return 2;
  }
  try {
    int created = tarnafal::data::createMissingDatabases(argv[1], argv[2]);
    if (created > 0) std::cout << "created " << created << " database file(s) in " << argv[1] << "\n";
    return 0;
  } catch (const tarnafal::data::DatabaseError& e) {
    std::cerr << "make_databases: " << e.userMessage() << "\n(" << e.what() << ")\n";
    return 1;
  }
}
