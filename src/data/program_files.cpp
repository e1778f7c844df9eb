#include "data/program_files.hpp"

#include "core/text.hpp"
#include "data/archive_schema.hpp"
#include "data/training_banks.hpp"

#include <unistd.h>

#include <fstream>
#include <optional>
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

std::string caseDatabasePassword(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kSettingsFile;
  const std::string setting = "password في القسم [database]";
  const std::optional<Settings> settings = Settings::read(file);
  if (!settings) {
    std::error_code ec;
    const bool present = std::filesystem::exists(file, ec);
    throw DatabaseError(DatabaseError::Kind::Settings, (present ? "unreadable " : "no file ") + file.string(),
                        std::string(present ? "تعذرت قراءة ملف الاعدادات " : "لم يعثر على ملف الاعدادات ") +
                            kSettingsFile + " في المجلد " + shownPath(dir.string()) + "، وفيه كلمة سر قاعدة البيانات " +
                            kCaseDatabaseFile + " (الاعداد " + setting + ")");
  }
  std::string password = settings->valueOr(kPasswordSetting, "");
  if (password.empty()) {
    throw DatabaseError(DatabaseError::Kind::Settings, "no database/password in " + file.string(),
                        std::string("لا توجد كلمة سر لقاعدة البيانات ") + kCaseDatabaseFile + " في ملف الاعدادات " +
                            kSettingsFile + " في المجلد " + shownPath(dir.string()) + ": اكتبها في الاعداد " + setting +
                            "؛ لا تفتح قاعدة البيانات ولا تنشأ بلا كلمة سر");
  }
  return password;
}

void keepToOwner(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec || !fs::is_regular_file(status)) return;
  const fs::perms others = fs::perms::group_all | fs::perms::others_all;
  if ((status.permissions() & others) == fs::perms::none) return;
  // A file the program may not change (another account's) keeps its permissions; opening it
  // then says what is wrong.
  fs::permissions(file, others, fs::perm_options::remove, ec);
}

namespace {
void keepProgramFilesToOwner(const std::filesystem::path& dir) {
  for (const char* file : {kSettingsFile, kCaseDatabaseFile, kReportDatabaseFile}) keepToOwner(dir / file);
}
}  // namespace

Database openCaseDatabase(const std::filesystem::path& dir, const UpgradeProgress& progress) {
  Database db = openCaseDatabaseFile(dir);
  bringCaseDatabaseUpToDate(db, dir, progress);
  return db;
}

Database openCaseDatabaseFile(const std::filesystem::path& dir) {
  keepProgramFilesToOwner(dir);
  const std::string password = caseDatabasePassword(dir);
  std::optional<Database> db;
  try {
    db.emplace(Database::open(dir / kCaseDatabaseFile, password));
  } catch (const DatabaseError& e) {
    if (e.kind() != DatabaseError::Kind::WrongPassword) throw;
    throw DatabaseError(e.kind(), e.what(),
                        std::string("كلمة السر في ملف الاعدادات ") + kSettingsFile +
                            " (الاعداد password في القسم [database]) لا تفتح قاعدة البيانات " + kCaseDatabaseFile +
                            " في المجلد " + shownPath(dir.string()) + "، او ان الملف ليس قاعدة بيانات لهذا البرنامج");
  }
  return std::move(*db);
}

void bringCaseDatabaseUpToDate(Database& db, const std::filesystem::path& dir, const UpgradeProgress& progress) {
  addArchiveStructures(db, progress);
  seedTrainingBanks(db, dir);
}

int createMissingDatabases(const std::filesystem::path& dir, const std::filesystem::path& assetsDir) {
  int created = 0;
  std::error_code ec;
  if (!std::filesystem::exists(dir / kCaseDatabaseFile, ec)) {
    const std::string password = caseDatabasePassword(dir);
    Database db = Database::create(dir / kCaseDatabaseFile, password, readWholeFile(assetsDir / kCaseSchemaFile));
    addArchiveStructures(db);
    seedTrainingBanks(db, assetsDir);
    ++created;
  }
  if (!std::filesystem::exists(dir / kReportDatabaseFile, ec)) {
    Database::create(dir / kReportDatabaseFile, "", readWholeFile(assetsDir / kReportSchemaFile));
    ++created;
  }
  // settings.ini is copied in by the build with the permissions of its source.
  keepProgramFilesToOwner(dir);
  return created;
}

}  // namespace tarnafal::data
