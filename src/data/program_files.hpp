#pragma once
// The files beside the program: the two databases, settings.ini, the data files.
#include <filesystem>
#include <string>

#include "core/settings.hpp"
#include "data/archive_schema.hpp"
#include "data/database.hpp"

namespace tarnafal::data {

inline constexpr const char* kCaseDatabaseFile = "KOLVEN_TEST.mdb";
inline constexpr const char* kReportDatabaseFile = "KOLVEN_TEST_REPORT.mdb";
inline constexpr const char* kSettingsFile = "settings.ini";
inline constexpr const char* kCaseSchemaFile = "schema.sql";
inline constexpr const char* kReportSchemaFile = "report_schema.sql";
inline constexpr const char* kPasswordSetting = "database/password";

// The folder that holds the running executable.
std::filesystem::path programDirectory();

// The settings of the program folder.
Settings programSettings(const std::filesystem::path& dir);

// The password of the case database: the setting database/password of the folder's settings.ini.
// The case database is never made or opened without one (it would be a plain file anyone can
// read): a missing settings.ini, or one without the setting or with it empty, is a Settings error
// whose message names the file and the setting (and never shows a password).
std::string caseDatabasePassword(const std::filesystem::path& dir);

// Makes the file readable and writable by its owner only, when it is there and open to anyone
// else: settings.ini (the password in clear) and the two databases (the cases). Files of an older
// version, or copied with wider permissions, are narrowed as the program or the build meets them.
void keepToOwner(const std::filesystem::path& file);

// Opens the case database of the folder with the password of its settings.ini, and gives a
// database made by an older version the archive's indexes and stored-case list it lacks
// (data/archive_schema.hpp), and the training banks when its bank tables are empty
// (data/training_banks.hpp). The settings and both databases are kept readable by their owner
// only (keepToOwner).
// `progress` follows the bringing up to date of an older database (not called for one that is).
Database openCaseDatabase(const std::filesystem::path& dir, const UpgradeProgress& progress = {});
// The two halves of openCaseDatabase. The first keeps the files to their owner and opens the case
// database with the password of settings.ini: most of its time is the derivation of the key from
// the password, and it touches nothing of the interface, so the program runs it on a thread of its
// own while the interface is set up. The second brings the opened database up to date.
Database openCaseDatabaseFile(const std::filesystem::path& dir);
void bringCaseDatabaseUpToDate(Database& db, const std::filesystem::path& dir, const UpgradeProgress& progress = {});

// Writes settings.ini into `dir` when the folder has neither settings.ini nor a case database: the
// program's settings with a password of the folder's own for the case database, drawn from the
// system's random source, readable by its owner only. An existing settings.ini is never touched,
// and none is made beside an existing case database, which opens with its own password alone.
// Returns whether it wrote one; a folder it cannot write in is a Settings error.
bool makeMissingSettings(const std::filesystem::path& dir);

// Creates the case database (encrypted with the settings' password, with the archive's indexes and
// stored-case list) and the plain report database in `dir` from the schema scripts in `assetsDir`,
// each only when its file does not exist yet, and first settings.ini when it is missing
// (makeMissingSettings): a database that is already there holds the user's data and is left alone.
// The settings and both databases are kept readable by their owner only (keepToOwner).
// Without the case database's password (a case database that is there with no settings.ini beside
// it, or a settings.ini without the password) nothing is made: a Settings error, as the program
// gives at its start. Returns how many files were created.
int createMissingDatabases(const std::filesystem::path& dir, const std::filesystem::path& assetsDir);

}  // namespace tarnafal::data
