#include "data/database.hpp"

#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

#include "core/numbers.hpp"
#include "core/text.hpp"

namespace tarnafal::data {

namespace {

constexpr int kBusyTimeoutMs = 5000;

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql, const char** tail = nullptr) {
    code_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, tail);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int code() const { return code_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

int bindAll(sqlite3_stmt* stmt, const Database::Params& params) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    int index = static_cast<int>(i + 1);
    int rc = std::visit(
        [&](const auto& v) -> int {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            return sqlite3_bind_null(stmt, index);
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return sqlite3_bind_int64(stmt, index, v);
          } else if constexpr (std::is_same_v<T, double>) {
            return sqlite3_bind_double(stmt, index, v);
          } else {
            return sqlite3_bind_text(stmt, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
          }
        },
        params[i]);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

Value columnValue(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, i);
    case SQLITE_NULL:
      return std::monostate{};
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      int bytes = sqlite3_column_bytes(stmt, i);
      return std::string(text ? text : "", static_cast<std::size_t>(bytes));
    }
  }
}

// The folder a file is in, as a message shows it.
std::string folderOf(const std::filesystem::path& file) {
  return shownPath(file.parent_path().empty() ? std::string(".") : file.parent_path().string());
}

// "قاعدة البيانات KOLVEN_TEST.mdb في المجلد /..." : the file by its name and the folder it is in.
std::string whereIs(const std::filesystem::path& file) {
  return "قاعدة البيانات " + file.filename().string() + " في المجلد " + folderOf(file);
}

// "الملف KOLVEN_TEST.mdb في المجلد /... ليس قاعدة بيانات لهذا البرنامج، او انه تالف": every damage
// of a file begins so.
std::string damagedFile(const std::filesystem::path& file) {
  return "الملف " + file.filename().string() + " في المجلد " + folderOf(file) +
         " ليس قاعدة بيانات لهذا البرنامج، او انه تالف";
}

std::string missingMessage(const std::filesystem::path& file) { return "لم يعثر على " + whereIs(file); }

std::string existsMessage(const std::filesystem::path& file) {
  return "الملف " + file.filename().string() + " موجود في المجلد " + folderOf(file) + " ولن يستبدل";
}

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// Why the system refuses the program a new file in `folder`, as an error number; 0 when it does not.
int refusalToWriteIn(const std::filesystem::path& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// The engine's words for a field a statement names that its table lacks.
constexpr std::string_view kNoColumn = "no such column: ";

// The failures the Arabic words say whole, given the kind the code alone would give: the system's
// error number, where there is one, tells a full disk, a file or folder that may not be written,
// and a file that is gone from one the engine could not read or write.
std::optional<EngineFailure> failureOfSystemError(int error, const std::filesystem::path& file) {
  using Kind = DatabaseError::Kind;
  if (isDiskFull(error)) {
    return EngineFailure{Kind::DiskFull, "لا مكان في القرص الذي فيه المجلد " + folderOf(file) +
                                             ": امتلأ القرص ولم تحفظ التغييرات في قاعدة البيانات " +
                                             file.filename().string()};
  }
  if (isNotWritable(error)) {
    return EngineFailure{Kind::ReadOnly,
                         "لا يسمح النظام للبرنامج بالكتابة في " + whereIs(file) + ": الملف او المجلد للقراءة فقط"};
  }
  if (isGone(error)) {
    return EngineFailure{Kind::Missing,
                         missingMessage(file) + ": نقلت او حذفت بعد ان فتحها البرنامج، ولم تحفظ التغييرات"};
  }
  return std::nullopt;
}

// A table a statement names after FROM, JOIN, INTO or UPDATE: the schema it is written with (empty:
// none), its name, the other name the statement gives it (FROM WARITH w), and whether the statement
// names it to write into it (INTO).
struct NamedTable {
  std::string schema;
  std::string name;
  std::string alias;
  bool into = false;
};

// The words that may follow a table's name where it has no other name.
bool isKeyword(std::string_view word) {
  static constexpr std::string_view kKeywords[] = {
      "WHERE",   "ORDER", "GROUP",   "JOIN",   "LEFT",      "INNER",  "CROSS",     "NATURAL", "ON",
      "USING",   "SET",   "VALUES",  "LIMIT",  "UNION",     "EXCEPT", "INTERSECT", "HAVING",  "WINDOW",
      "INDEXED", "NOT",   "DEFAULT", "SELECT", "RETURNING", "OUTER",  "FULL",      "RIGHT",   "AS"};
  return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                     [word](std::string_view keyword) { return sameName(word, keyword); });
}

std::vector<NamedTable> namedTables(std::string_view sql) {
  const auto separator = [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '(' || c == ')' || c == ',' || c == ';';
  };
  std::vector<std::string> words;
  for (std::size_t at = 0; at < sql.size();) {
    if (separator(sql[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < sql.size() && !separator(sql[end])) ++end;
    words.emplace_back(sql.substr(at, end - at));
    at = end;
  }
  std::vector<NamedTable> tables;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (!sameName(words[i], "FROM") && !sameName(words[i], "JOIN") && !sameName(words[i], "INTO") &&
        !sameName(words[i], "UPDATE")) {
      continue;
    }
    std::string name = words[i + 1];
    if (sameName(name, "SELECT")) continue;  // a select in brackets: its own FROM names its table
    name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
    NamedTable table;
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
      table.schema = name.substr(0, dot);
      name = name.substr(dot + 1);
    }
    table.name = name;
    table.into = sameName(words[i], "INTO");
    if (!table.into && i + 2 < words.size()) {
      std::size_t at = i + 2;
      if (sameName(words[at], "AS") && at + 1 < words.size()) ++at;
      if (!isKeyword(words[at])) table.alias = words[at];
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

// The one table a statement names, without its schema; empty when it names none, or more than one.
std::string soleTable(std::string_view sql) {
  std::string table;
  for (const NamedTable& named : namedTables(sql)) {
    if (!table.empty() && !sameName(table, named.name)) return {};
    table = named.name;
  }
  return table;
}

bool tableHasField(sqlite3* db, const NamedTable& table, const std::string& field) {
  return sqlite3_table_column_metadata(db, table.schema.empty() ? nullptr : table.schema.c_str(), table.name.c_str(),
                                       field.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The table that lacks the field `written` (as the statement writes it: "field", or "table.field")
// which the engine did not find: the table the statement writes before the field, or else the
// first of the tables it reads or changes that has no such field. A statement that copies rows from
// one table into another names two, and the field is missing from the one it reads.
std::string tableLackingField(sqlite3* db, std::string_view sql, std::string_view written) {
  const std::vector<NamedTable> tables = namedTables(sql);
  std::string field(written);
  if (const std::size_t dot = field.rfind('.'); dot != std::string::npos) {
    const std::string qualifier = field.substr(0, dot);
    field = field.substr(dot + 1);
    for (const NamedTable& table : tables) {
      if (sameName(table.name, qualifier) || sameName(table.alias, qualifier)) return table.name;
    }
  }
  // Those read or changed first, then those written into.
  for (const bool into : {false, true}) {
    for (const NamedTable& table : tables) {
      if (table.into == into && !tableHasField(db, table, field)) return table.name;
    }
  }
  return soleTable(sql);
}

}  // namespace

std::string missingPartMessage(const std::filesystem::path& file, std::string_view table, std::string_view field) {
  if (field.empty()) return damagedFile(file) + ": لا يوجد فيه الجدول " + std::string(table);
  if (table.empty()) return damagedFile(file) + ": لا يوجد فيه الحقل " + std::string(field);
  return damagedFile(file) + ": لا يوجد في الجدول " + std::string(table) + " الحقل " + std::string(field);
}

EngineFailure describeEngineFailure(const EngineRefusal& refusal, const std::filesystem::path& file, bool opening) {
  using Kind = DatabaseError::Kind;
  const std::string where = whereIs(file);
  const std::string folder = folderOf(file);
  const std::string_view text = refusal.text;
  switch (refusal.code & 0xFF) {  // the primary code; the extended codes only refine it
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Kind::Locked, where + " مقفلة ببرنامج آخر او بنسخة اخرى من هذا البرنامج: اغلقه ثم حاول ثانية"};
    case SQLITE_READONLY:
      // The engine refuses to write a file that was moved or deleted while it was open, as if it
      // could not be written.
      if (refusal.code == SQLITE_READONLY_DBMOVED) return *failureOfSystemError(ENOENT, file);
      return {Kind::ReadOnly, "لا يمكن الكتابة في " + where + ": الملف او المجلد للقراءة فقط"};
    case SQLITE_CANTOPEN:
      if (opening) {
        if (isGone(refusal.systemError)) return {Kind::Missing, missingMessage(file)};
        return {Kind::Missing, "تعذر فتح " + where + ": لا يسمح النظام للبرنامج بفتح الملف"};
      }
      if (auto failure = failureOfSystemError(refusal.systemError, file); failure && failure->kind != Kind::ReadOnly) {
        return *failure;
      }
      // An open database whose journal, the file the engine writes beside it so that a change is
      // saved whole or not at all, cannot be made: told as the folder's refusal, with its reason.
      return {isNotWritable(refusal.systemError) ? Kind::ReadOnly : Kind::Statement,
              "تعذر انشاء ملف مؤقت في المجلد " + folder + "، وبه يحفظ البرنامج التغييرات في قاعدة البيانات " +
                  file.filename().string() + ": " + reasonOfSystemError(refusal.systemError)};
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return {Kind::ReadOnly, "لا يسمح النظام للبرنامج بالوصول الى " + where};
    case SQLITE_FULL:
      return *failureOfSystemError(ENOSPC, file);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return {Kind::NotOurDatabase, damagedFile(file)};
    case SQLITE_IOERR:
      if (auto failure = failureOfSystemError(refusal.systemError, file)) return *failure;
      return {Kind::Statement, "تعذرت القراءة او الكتابة في " + where + ": خطأ في القرص"};
    default:
      break;
  }
  // A table or field the program relies on is not there: the file is some other database, or a
  // damaged one.
  constexpr std::string_view kNoTable = "no such table: ";
  constexpr std::string_view kNoColumnNamed = " has no column named ";
  if (startsWith(text, kNoTable)) {
    std::string_view table = text.substr(kNoTable.size());
    if (const std::size_t dot = table.find('.'); dot != std::string_view::npos) table = table.substr(dot + 1);
    return {Kind::NotOurDatabase, missingPartMessage(file, table, {})};
  }
  if (startsWith(text, kNoColumn)) {
    // A field written with its table ("WARITH.case_name") is that table's.
    std::string_view field = text.substr(kNoColumn.size());
    std::string_view table = refusal.table;
    if (const std::size_t dot = field.rfind('.'); dot != std::string_view::npos) {
      if (table.empty()) table = field.substr(0, dot);
      field = field.substr(dot + 1);
    }
    return {Kind::NotOurDatabase, missingPartMessage(file, table, field)};
  }
  if (const std::size_t named = text.find(kNoColumnNamed);
      startsWith(text, "table ") && named != std::string_view::npos) {
    return {Kind::NotOurDatabase,
            missingPartMessage(file, text.substr(6, named - 6), text.substr(named + kNoColumnNamed.size()))};
  }
  // A refusal the program does not foresee: the engine's own words are all that says what it was.
  std::string message = "حدث خطأ في " + where;
  if (!text.empty()) message += "\n" + shownLeftToRight(text);
  return {Kind::Statement, message};
}

bool isDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }
bool isNotWritable(int error) { return error == EACCES || error == EPERM || error == EROFS; }
bool isGone(int error) { return error == ENOENT || error == ENOTDIR; }

std::string reasonOfSystemError(int error) {
  if (error == 0) return "خطأ في القرص";  // the system gave no reason
  if (isGone(error)) return "المجلد غير موجود";
  if (isNotWritable(error)) return "لا يسمح النظام للبرنامج بالكتابة في المجلد";
  if (isDiskFull(error)) return "امتلأ القرص";
  // The program opens no file through a link where another program could put one (the lock file):
  // the system then answers as it answers a loop of links.
  if (error == ELOOP) return kLinkInPlaceOfFile;
  if (error == EISDIR) return "في مكان الملف مجلد، لا ملف";
  if (error == EIO) return "تعذرت القراءة من القرص او الكتابة عليه";
  // A reason the program has no words of its own for: the system's, beside the program's.
  return "خطأ في القرص\n" + shownLeftToRight(std::strerror(error));
}

bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

std::string asText(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return numberText(*d);
  return {};
}

double asNumber(const Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) return leadingNumber(*s);
  return 0.0;
}

Row::Row(Names names, std::vector<Value> values) : names_(std::move(names)), values_(std::move(values)) {}

const Value& Row::operator[](std::string_view name) const {
  for (std::size_t i = 0; i < names_->names.size(); ++i) {
    if (sameName(names_->names[i], name)) return values_[i];
  }
  throw DatabaseError(DatabaseError::Kind::NotOurDatabase,
                      "no field " + std::string(name) + " in " + names_->table + " [" + names_->file.string() + "]",
                      missingPartMessage(names_->file, names_->table, name));
}

DatabaseError::DatabaseError(Kind kind, std::string detail, std::string userMessage)
    : std::runtime_error(std::move(detail)), kind_(kind), userMessage_(std::move(userMessage)) {}

Database::Database(sqlite3* handle, std::filesystem::path path) : db_(handle), path_(std::move(path)) {}

Database::Database(Database&& other) noexcept
    : db_(other.db_),
      path_(std::move(other.path_)),
      attachedReport_(std::move(other.attachedReport_)),
      ticker_(std::move(other.ticker_)) {
  other.db_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    sqlite3_close_v2(db_);
    db_ = other.db_;
    path_ = std::move(other.path_);
    attachedReport_ = std::move(other.attachedReport_);
    ticker_ = std::move(other.ticker_);
    other.db_ = nullptr;
  }
  return *this;
}

Database::~Database() { sqlite3_close_v2(db_); }

namespace {
[[noreturn]] void failOpening(sqlite3* handle, int code, const std::filesystem::path& path, bool keyed) {
  const std::string detail = handle ? sqlite3_errmsg(handle) : "out of memory";
  const int systemError = handle ? sqlite3_system_errno(handle) : 0;
  sqlite3_close_v2(handle);
  EngineFailure failure = describeEngineFailure({code, detail, systemError, {}}, path, true);
  // With a key, a file the key does not open reads as "not a database": the password is the
  // likelier cause, the message names both.
  if (keyed && failure.kind == DatabaseError::Kind::NotOurDatabase) {
    failure = {DatabaseError::Kind::WrongPassword,
               "تعذر فتح " + whereIs(path) + ": كلمة السر لا تفتحها، او ان الملف ليس قاعدة بيانات لهذا البرنامج"};
  }
  throw DatabaseError(failure.kind, detail + " [" + path.string() + "]", failure.message);
}

sqlite3* openHandle(const std::filesystem::path& path, const std::string& password, int flags) {
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) failOpening(handle, rc, path, !password.empty());
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, kBusyTimeoutMs);
  if (!password.empty()) {
    sqlite3_key(handle, password.data(), static_cast<int>(password.size()));
  }
  // The key is only checked when the file is first read: a wrong key reads as "not a database".
  rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) failOpening(handle, rc, path, !password.empty());
  return handle;
}
}  // namespace

Database Database::open(const std::filesystem::path& path, const std::string& password) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw DatabaseError(DatabaseError::Kind::Missing, "no file " + path.string(), missingMessage(path));
  }
  return Database(openHandle(path, password, SQLITE_OPEN_READWRITE), path);
}

Database Database::create(const std::filesystem::path& path, const std::string& password,
                          const std::string& schemaSql) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    throw DatabaseError(DatabaseError::Kind::Statement, "refusing to overwrite " + path.string(), existsMessage(path));
  }
  // The file is made readable by its owner only before anything is written in it (the engine's
  // journals take the file's permissions): it holds the users' cases. A file that cannot be made
  // so is not made at all; one that another program made meanwhile is not this one's to fill.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    throw DatabaseError(
        error == EEXIST     ? DatabaseError::Kind::Statement
        : isDiskFull(error) ? DatabaseError::Kind::DiskFull
        : isGone(error)     ? DatabaseError::Kind::Missing
                            : DatabaseError::Kind::ReadOnly,
        "cannot create " + path.string() + ": " + std::strerror(error),
        error == EEXIST ? existsMessage(path) : "تعذر انشاء " + whereIs(path) + ": " + reasonOfSystemError(error));
  }
  ::close(fd);
  Database db(openHandle(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path);
  Transaction tx(db);
  db.execScript(schemaSql);
  tx.commit();
  return db;
}

void Database::fail(std::string_view sql, int code, std::string engineText) const {
  if (engineText.empty()) engineText = sqlite3_errmsg(db_);
  // A statement that names the attached report database (or attaches it) is about that file.
  const bool aboutReport =
      !attachedReport_.empty() && (sql.find("report.") != std::string_view::npos ||
                                   startsWith(engineText, "no such table: report.") || startsWith(sql, "ATTACH"));
  const std::filesystem::path& file = aboutReport ? attachedReport_ : path_;
  int systemError = sqlite3_system_errno(db_);
  // A file moved or deleted while it was open: whatever the engine made of it, the file is gone.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) {
    systemError = ENOENT;
  } else if ((code & 0xFF) == SQLITE_CANTOPEN) {
    // The file is there, and what the engine could not open is its journal beside it. Refused the
    // journal, the engine tries to open it read-only, finds none, and keeps that retry's error
    // number (no such file), which would tell the database as gone: the folder says why instead.
    const int refusal = refusalToWriteIn(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
    if (refusal != 0 || isGone(systemError)) systemError = refusal;
  }
  // A field the engine did not find is told with the table that lacks it.
  const std::string table = startsWith(engineText, kNoColumn)
                                ? tableLackingField(db_, sql, std::string_view(engineText).substr(kNoColumn.size()))
                                : soleTable(sql);
  const EngineFailure failure = describeEngineFailure({code, engineText, systemError, table}, file);
  throw DatabaseError(failure.kind, engineText + " [" + std::string(sql) + "]", failure.message);
}

Row::Names Database::fieldsOf(sqlite3_stmt* stmt) const {
  auto fields = std::make_shared<Row::Fields>();
  const int count = sqlite3_column_count(stmt);
  bool oneTable = count > 0;
  bool report = count > 0 && !attachedReport_.empty();
  for (int i = 0; i < count; ++i) {
    fields->names.emplace_back(sqlite3_column_name(stmt, i));
    // An expression has no table; fields of two tables have no one table.
    const char* table = sqlite3_column_table_name(stmt, i);
    const char* schema = sqlite3_column_database_name(stmt, i);
    if (table == nullptr || (i > 0 && !sameName(table, fields->table))) oneTable = false;
    if (table != nullptr && fields->table.empty()) fields->table = table;
    if (schema == nullptr || std::string_view(schema) != "report") report = false;
  }
  // Fields that come from no one table (an expression among them) are the fields of the one table
  // the statement reads, where it reads one.
  if (!oneTable) {
    const char* sql = sqlite3_sql(stmt);
    fields->table = sql ? soleTable(sql) : std::string();
  }
  fields->file = report ? attachedReport_ : path_;
  return fields;
}

int Database::exec(std::string_view sql, const Params& params) {
  Statement stmt(db_, sql);
  if (stmt.code() != SQLITE_OK) fail(sql, stmt.code());
  if (int rc = bindAll(stmt.get(), params); rc != SQLITE_OK) fail(sql, rc);
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail(sql, rc);
  return sqlite3_changes(db_);
}

void Database::execScript(const std::string& sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string detail = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    fail(sql, rc, std::move(detail));
  }
}

std::vector<Row> Database::query(std::string_view sql, const Params& params) {
  Statement stmt(db_, sql);
  if (stmt.code() != SQLITE_OK) fail(sql, stmt.code());
  if (int rc = bindAll(stmt.get(), params); rc != SQLITE_OK) fail(sql, rc);
  int count = sqlite3_column_count(stmt.get());
  const Row::Names names = fieldsOf(stmt.get());
  std::vector<Row> rows;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    std::vector<Value> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) values.push_back(columnValue(stmt.get(), i));
    rows.emplace_back(names, std::move(values));
  }
  if (rc != SQLITE_DONE) fail(sql, rc);
  return rows;
}

void Database::forEach(std::string_view sql, const Params& params, const std::function<void(const Row&)>& take) {
  Statement stmt(db_, sql);
  if (stmt.code() != SQLITE_OK) fail(sql, stmt.code());
  if (int rc = bindAll(stmt.get(), params); rc != SQLITE_OK) fail(sql, rc);
  const int count = sqlite3_column_count(stmt.get());
  Row row(fieldsOf(stmt.get()), std::vector<Value>(static_cast<std::size_t>(count)));
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    for (int i = 0; i < count; ++i) row.values_[static_cast<std::size_t>(i)] = columnValue(stmt.get(), i);
    take(row);
  }
  if (rc != SQLITE_DONE) fail(sql, rc);
}

std::optional<Row> Database::first(std::string_view sql, const Params& params) {
  // Only the first row is read: the rows after it may be many, or long.
  Statement stmt(db_, sql);
  if (stmt.code() != SQLITE_OK) fail(sql, stmt.code());
  if (int rc = bindAll(stmt.get(), params); rc != SQLITE_OK) fail(sql, rc);
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) fail(sql, rc);
  const int count = sqlite3_column_count(stmt.get());
  std::vector<Value> values;
  values.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values.push_back(columnValue(stmt.get(), i));
  return Row(fieldsOf(stmt.get()), std::move(values));
}

Value Database::scalar(std::string_view sql, const Params& params) {
  auto row = first(sql, params);
  if (!row || row->size() == 0) return std::monostate{};
  return row->at(0);
}

namespace {
// A value as a damaged record is told by it: a long text by its head, which is enough to find it by,
// a text in quotes, NULL by the engine's word for it.
std::string valueHead(const Value& v) {
  if (isNull(v)) return "NULL";
  std::string shown = asText(v);
  if (shown.size() > 40) {
    std::size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown = shown.substr(0, cut) + "...";
  }
  if (std::holds_alternative<std::string>(v)) return "\"" + shown + "\"";
  return shown;
}

// The same among a message's Arabic words: a text in its own direction, a number (which may have a
// sign) or NULL as a left-to-right run.
std::string shownValue(const Value& v) {
  const std::string head = valueHead(v);
  return std::holds_alternative<std::string>(v) ? shownInItsOwnDirection(head) : shownLeftToRight(head);
}

std::string notWholeBetween(std::int64_t lowest, std::int64_t highest) {
  return "وليست عددا صحيحا بين " + shownLeftToRight(std::to_string(lowest)) + " و " +
         shownLeftToRight(std::to_string(highest));
}
}  // namespace

std::int64_t Database::whole(const Value& v, std::string_view field, std::int64_t lowest, std::int64_t highest) const {
  std::optional<std::int64_t> checked;
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    if (*i >= lowest && *i <= highest) checked = *i;
  } else {
    const double number = asNumber(v);
    // A fraction is no whole number either: casting would drop it without a word.
    if (const std::optional<std::int64_t> w = truncatedWhole(number, lowest, highest);
        w && static_cast<double>(*w) == number) {
      checked = w;
    }
  }
  if (checked) return *checked;
  throw damagedRecord(field, v, notWholeBetween(lowest, highest));
}

std::int64_t Database::numericWhole(const Value& v, std::string_view field, std::int64_t lowest,
                                    std::int64_t highest) const {
  if (isNull(v) || std::holds_alternative<std::string>(v)) {
    throw damagedRecord(field, v, notWholeBetween(lowest, highest));
  }
  return whole(v, field, lowest, highest);
}

DatabaseError Database::damagedRecord(std::string_view field, const Value& value, const std::string& wrong) const {
  return DatabaseError(DatabaseError::Kind::NotOurDatabase,
                       path_.string() + ": damaged record: " + std::string(field) + " = " + valueHead(value),
                       "في " + whereIs(path_) + " سجل تالف: الحقل " + std::string(field) + " فيه القيمة " +
                           shownValue(value) + "، " + wrong);
}

std::int64_t Database::rowid(const Value& v, std::string_view field) const {
  return whole(v, field, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

std::optional<std::int64_t> Database::wholeOrNull(const Value& v, std::string_view field, std::int64_t lowest,
                                                  std::int64_t highest) const {
  if (isNull(v)) return std::nullopt;
  return whole(v, field, lowest, highest);
}

void Database::setTicker(std::function<void()> tick) {
  if (!tick) {
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    ticker_.reset();
    return;
  }
  ticker_ = std::make_unique<std::function<void()>>(std::move(tick));
  constexpr int kStepsBetweenTicks = 20000;
  sqlite3_progress_handler(
      db_, kStepsBetweenTicks,
      [](void* tick) {
        (*static_cast<std::function<void()>*>(tick))();
        return 0;  // never interrupts the statement
      },
      ticker_.get());
}

std::int64_t Database::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

bool Database::hasTable(const std::string& name, const std::string& schema) {
  std::string sql = "SELECT 1 FROM " + std::string(schema == "report" ? "report" : "main") +
                    ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE";
  return !query(sql, {name}).empty();
}

std::vector<std::string> Database::columns(const std::string& table, const std::string& schema) {
  // PRAGMA takes no bound parameters (and the engine under SQLCipher here predates the
  // table-valued pragma functions), so the names are checked to be plain identifiers first.
  auto plain = [](const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  };
  if (!plain(table) || !plain(schema)) {
    throw DatabaseError(DatabaseError::Kind::Statement, "not a table name: " + table,
                        "حدث خطأ في " + whereIs(path_) + "\n" + shownLeftToRight("not a table name: " + table));
  }
  std::vector<std::string> out;
  for (const Row& row : query("PRAGMA " + schema + ".table_info(" + table + ")")) out.push_back(row.text("name"));
  return out;
}

Database::Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
  if (!done_) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit() {
  db_.exec("COMMIT");
  done_ = true;
}

Database::ReportAttachment::ReportAttachment(Database& db, const std::filesystem::path& reportFile) : db_(db) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(reportFile, ec)) {
    throw DatabaseError(DatabaseError::Kind::Missing, "no file " + reportFile.string(), missingMessage(reportFile));
  }
  db_.attachedReport_ = reportFile;
  try {
    // The report database is a plain file: the empty key keeps it unencrypted.
    db_.exec("ATTACH DATABASE ? AS report KEY ''", {reportFile.string()});
  } catch (...) {
    db_.attachedReport_.clear();
    throw;
  }
}

Database::ReportAttachment::~ReportAttachment() {
  sqlite3_exec(db_.db_, "DETACH DATABASE report", nullptr, nullptr, nullptr);
  db_.attachedReport_.clear();
}

}  // namespace tarnafal::data
