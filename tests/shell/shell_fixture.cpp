/*
 * Builds the ShellTest fixture's world: SetUp makes a fresh temporary folder holding copies of the
 * asset files and a new case database, and installs a scripted dialogs object through which boxes
 * go. TearDown turns every problem the script collected into a test failure, then uninstalls the
 * dialogs and main window and drops the database before deleting the folder. restart reopens the
 * same database file, and the query helpers read whichever database is current.
 */
#include "shell_fixture.hpp"

#include <unistd.h>
#include <fstream>
#include <sstream>

#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/window_protocol.hpp"
#include "support/test_databases.hpp"

namespace fs = std::filesystem;

namespace tarnafal::testing {

namespace {
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

void ShellTest::SetUp() {
  platform::ProgramEnd::resetForTests();
  // The process id and test name in the folder name keep parallel runs and separate tests apart;
  // remove_all first clears a folder left by an earlier run with the same name.
  dir_ = fs::temp_directory_path() / ("tarnafal_shell_" + std::to_string(::getpid()) + "_" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  for (const char* f : {"AF", "AH", "AV", "STORG", "STOR"}) fs::copy_file(fs::path(TARNAFAL_ASSETS_DIR) / f, dir_ / f);
  // As the program makes one, so that the windows the main window opens find every table.
  db_.emplace(test_support::freshCaseDatabase(dir_ / "KOLVEN_TEST.mdb"));
  script_ = new platform::testing::ScriptedDialogs;
  platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(script_));
}

void ShellTest::TearDown() {
  // The script's problems are read before install(nullptr) replaces the dialogs that own it.
  for (const QString& problem : script_->problems()) ADD_FAILURE() << problem.toStdString();
  platform::Dialogs::install(nullptr);
  platform::WindowProtocol::setMainWindow(nullptr);
  // Dropped before remove_all so the database file is no longer held when its folder goes.
  db_.reset();
  fs::remove_all(dir_);
}

std::unique_ptr<shell::Form1> ShellTest::newForm1() { return std::make_unique<shell::Form1>(*db_, dir_); }

void ShellTest::restart() {
  // The old connection goes before the file is opened afresh.
  db_.reset();
  db_.emplace(data::Database::open(dir_ / "KOLVEN_TEST.mdb", "pw"));
  platform::ProgramEnd::resetForTests();
}

void ShellTest::breakExpectedShares() {
  std::string stor = readAll(dir_ / "STOR");
  // For a last line "..., 12\r\n", the text up to its last ", " is kept and ", 99\r\n" appended,
  // so that share becomes 99; anything after it is dropped.
  const std::size_t lastComma = stor.rfind(", ");
  ASSERT_NE(lastComma, std::string::npos);
  writeFile("STOR", stor.substr(0, lastComma) + ", 99\r\n");
}

void ShellTest::writeFile(const std::string& name, const std::string& text) {
  std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << text;
}

long long ShellTest::count(const std::string& table) {
  return static_cast<long long>(data::asNumber(db_->scalar("SELECT count(*) FROM " + table)));
}

std::vector<std::string> ShellTest::values(const std::string& table, const std::string& column) {
  std::vector<std::string> out;
  for (const data::Row& row : db_->query("SELECT " + column + " FROM " + table + " ORDER BY rowid")) {
    out.push_back(data::isNull(row.at(0)) ? "<null>" : data::asText(row.at(0)));
  }
  return out;
}

}  // namespace tarnafal::testing
