/*
 * Finds the program folder, reads the case database's password from settings.ini, and makes, opens
 * and updates the case and report databases beside it. createMissingDatabases first writes
 * settings.ini with a freshly drawn password if neither it nor the case database exists, then
 * reads the password back through caseDatabasePassword and builds each missing database from its
 * schema script. Opening goes through openCaseDatabaseFile, which narrows permissions and opens
 * with that password, then bringCaseDatabaseUpToDate; openCaseDatabase runs the two in that order.
 * Every failure is a DatabaseError with an English text and an Arabic message for the user.
 */
#include "data/program_files.hpp"

#include "core/text.hpp"
#include "data/archive_schema.hpp"
#include "data/training_banks.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace tarnafal::data {

namespace {
// Reads in binary mode so the schema script reaches Database::create byte for byte; a file that
// cannot be opened is a Missing error naming it.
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
  // When the link to the running executable cannot be read, the current working folder is returned
  // instead.
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

Settings programSettings(const std::filesystem::path& dir) { return Settings::load(dir / kSettingsFile); }

std::string caseDatabasePassword(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kSettingsFile;
  const std::string setting = "password في القسم [database]";
  const std::optional<Settings> settings = Settings::read(file);
  // Existence is checked only to choose between the "unreadable" and "no file" messages; an error
  // from exists counts as absent.
  if (!settings) {
    std::error_code ec;
    const bool present = std::filesystem::exists(file, ec);
    throw DatabaseError(DatabaseError::Kind::Settings, (present ? "unreadable " : "no file ") + file.string(),
                        std::string(present ? "تعذرت قراءة ملف الاعدادات " : "لم يعثر على ملف الاعدادات ") +
                            kSettingsFile + " في المجلد " + shownPath(dir.string()) + "، وفيه كلمة سر قاعدة البيانات " +
                            kCaseDatabaseFile + " (الاعداد " + setting + ")");
  }
  // A missing setting and an empty one both come back empty and are refused alike, so no database
  // is opened or made without a password.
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
  // Nothing to do when no group or other bit is set; otherwise mode 0644, for example, loses its
  // 044 bits and becomes 0600.
  if ((status.permissions() & others) == fs::perms::none) return;
  // A file the program may not change (another account's) keeps its permissions; opening it
  // then says what is wrong.
  fs::permissions(file, others, fs::perm_options::remove, ec);
}

namespace {

// Bytes of the system's random source behind a new password: 256 bits, written as 64 hex digits.
constexpr std::size_t kPasswordBytes = 32;

std::string newPassword() {
  std::array<unsigned char, kPasswordBytes> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    // A call cut by a signal is retried, and a short read continues at the first unfilled byte.
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      throw DatabaseError(
          DatabaseError::Kind::Settings, std::string("no random source: ") + std::strerror(errno),
          std::string("تعذر اخذ كلمة سر لقاعدة البيانات ") + kCaseDatabaseFile + " من مصدر العشوائية في النظام");
    }
    got += static_cast<std::size_t>(n);
  }
  // Each byte gives two lowercase hex digits, high half first: 0xA7 gives 'a' (0xA7 >> 4 = 10)
  // then '7', so 32 bytes make 64 characters.
  constexpr char kHex[] = "0123456789abcdef";
  std::string password;
  for (const unsigned char b : bytes) {
    password += kHex[b >> 4];
    password += kHex[b & 0xF];
  }
  return password;
}

std::string newSettingsText(const std::string& password) {
  return std::string(
             "; Settings of the program, read at start.\n"
             "[database]\n"
             "; Password of the case database ") +
         kCaseDatabaseFile +
         ", drawn for this program folder when it was made.\n"
         "; The database opens with this password alone: keep this file with every backup of the database.\n"
         "; Changing the password makes the database unreadable.\n"
         "password=" +
         password +
         "\n"
         "\n"
         "[companion]\n"
         "; Program started by the main-menu buttons. Empty: start this program again at its main window.\n"
         "program=\n";
}

// Callers pass errno taken at the failing call, since close or unlink afterwards may change it.
[[noreturn]] void cannotWriteSettings(const std::filesystem::path& dir, int error) {
  throw DatabaseError(DatabaseError::Kind::Settings,
                      "cannot write " + (dir / kSettingsFile).string() + ": " + std::strerror(error),
                      std::string("تعذر انشاء ملف الاعدادات ") + kSettingsFile + " في المجلد " +
                          shownPath(dir.string()) + ": " + reasonOfSystemError(error));
}

// Loops because write may take only part of the text; the fsync makes the draft durable before
// link gives it its name.
bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

}  // namespace

bool makeMissingSettings(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Any error while checking counts as a file being there, so nothing is written in doubt; the
  // database check keeps a new password from being paired with a database it cannot open.
  if (fs::exists(dir / kSettingsFile, ec) || ec || fs::exists(dir / kCaseDatabaseFile, ec) || ec) return false;
  // Written whole under a name of its own (mkstemp: readable by its owner only), then given its name
  // by a link, which never replaces a file: a build stopped half way leaves no settings.ini without
  // its password, and one made meanwhile is kept.
  std::string draft = (dir / ".settings.ini.XXXXXX").string();
  const int fd = ::mkstemp(draft.data());
  if (fd < 0) cannotWriteSettings(dir, errno);
  const bool written = writeAll(fd, newSettingsText(newPassword()));
  // Taken before close, which could overwrite errno.
  const int writeError = errno;
  ::close(fd);
  if (!written) {
    ::unlink(draft.c_str());
    cannotWriteSettings(dir, writeError);
  }
  // EEXIST means a settings.ini appeared after the check; that file is kept and false is returned
  // without error. The draft name is removed either way.
  const int linked = ::link(draft.c_str(), (dir / kSettingsFile).c_str());
  const int linkError = errno;
  ::unlink(draft.c_str());
  if (linked != 0 && linkError != EEXIST) cannotWriteSettings(dir, linkError);
  return linked == 0;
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
  // Permissions are narrowed before the password is read, so an open settings.ini is closed even
  // when the open below fails.
  keepProgramFilesToOwner(dir);
  const std::string password = caseDatabasePassword(dir);
  std::optional<Database> db;
  try {
    db.emplace(Database::open(dir / kCaseDatabaseFile, password));
  } catch (const DatabaseError& e) {
    // Only a wrong password gets a message naming the settings file and setting; every other error
    // passes through unchanged.
    if (e.kind() != DatabaseError::Kind::WrongPassword) throw;
    throw DatabaseError(e.kind(), e.what(),
                        std::string("كلمة السر في ملف الاعدادات ") + kSettingsFile +
                            " (الاعداد password في القسم [database]) لا تفتح قاعدة البيانات " + kCaseDatabaseFile +
                            " في المجلد " + shownPath(dir.string()) + "، او ان الملف ليس قاعدة بيانات لهذا البرنامج");
  }
  return std::move(*db);
}

void bringCaseDatabaseUpToDate(Database& db, const std::filesystem::path& dir, const UpgradeProgress& progress) {
  // The banks are read from the program folder, and only tables still empty are filled.
  addArchiveStructures(db, progress);
  seedTrainingBanks(db, dir);
}

int createMissingDatabases(const std::filesystem::path& dir, const std::filesystem::path& assetsDir) {
  int created = 0;
  // Its result is unused: the password is read back from the file either way.
  makeMissingSettings(dir);
  // A case database that is there needs its password as much as a new one: a folder that cannot
  // open it (no settings.ini beside it, or no password in it) stops the build with the message the
  // program would give at its start.
  const std::string password = caseDatabasePassword(dir);
  std::error_code ec;
  if (!std::filesystem::exists(dir / kCaseDatabaseFile, ec)) {
    // The banks of a new case database come from assetsDir, not from the program folder.
    Database db = Database::create(dir / kCaseDatabaseFile, password, readWholeFile(assetsDir / kCaseSchemaFile));
    addArchiveStructures(db);
    seedTrainingBanks(db, assetsDir);
    ++created;
  }
  if (!std::filesystem::exists(dir / kReportDatabaseFile, ec)) {
    Database::create(dir / kReportDatabaseFile, "", readWholeFile(assetsDir / kReportSchemaFile));
    ++created;
  }
  // A settings.ini written by hand, or copied in, may be open to others.
  keepProgramFilesToOwner(dir);
  // Only database files are counted, from 0 to 2; a settings.ini just written is not.
  return created;
}

}  // namespace tarnafal::data
