#include "data/program_files.hpp"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tarnafal::data {

namespace {
std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw DatabaseError(DatabaseError::Kind::Missing, "no file " + path.string(),
                        "لم يعثر على الملف " + path.filename().string());
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}
}  // namespace

std::filesystem::path programDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

Settings programSettings(const std::filesystem::path& dir) { return Settings::load(dir / kSettingsFile); }

Database openCaseDatabase(const std::filesystem::path& dir) {
  std::string password = programSettings(dir).valueOr(kPasswordSetting, "");
  return Database::open(dir / kCaseDatabaseFile, password);
}

int createMissingDatabases(const std::filesystem::path& dir, const std::filesystem::path& assetsDir) {
  int created = 0;
  std::error_code ec;
  if (!std::filesystem::exists(dir / kCaseDatabaseFile, ec)) {
    std::string password = programSettings(dir).valueOr(kPasswordSetting, "");
    Database::create(dir / kCaseDatabaseFile, password, readWholeFile(assetsDir / kCaseSchemaFile));
    ++created;
  }
  if (!std::filesystem::exists(dir / kReportDatabaseFile, ec)) {
    Database::create(dir / kReportDatabaseFile, "", readWholeFile(assetsDir / kReportSchemaFile));
    ++created;
  }
  return created;
}

}  // namespace tarnafal::data
