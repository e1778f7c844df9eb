#pragma once
// The case database and the report database: a small RAII wrapper over SQLCipher's C API.
// Every value from outside goes in as a bound parameter; rows come back as values.
// One connection serves the whole program (single user, one thread).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/report_writer.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace tarnafal::data {

// A field's value: NULL, a whole number, a real or a text (NULL and empty text stay distinct).
using Value = FieldValue;

bool isNull(const Value& v);
// The value as text: numbers as decimal text without blanks, NULL as empty.
std::string asText(const Value& v);
// The value as a number: texts by their leading number, NULL as 0.
double asNumber(const Value& v);

// The whole numbers the program stores (case numbers, places in a list, blocks, answers) have at
// most 15 digits: exact as doubles, and one more than the highest still fits.
inline constexpr std::int64_t kLargestStoredWhole = 999'999'999'999'999;

class DatabaseError : public std::runtime_error {
 public:
  enum class Kind {
    Missing,         // no such file, or the system does not let the program open it
    WrongPassword,   // the password does not open the file (or it is no database at all)
    Locked,          // another program (or copy of this one) holds the file
    ReadOnly,        // the file, or the folder it needs for its journal, cannot be written
    DiskFull,        // no room left on the disk that holds the file
    NotOurDatabase,  // not a database of this program: a table it needs is missing, or the file is damaged
    Settings,        // settings.ini is missing, or does not give the case database's password
    Statement,       // any other refusal of the engine
  };
  DatabaseError(Kind kind, std::string detail, std::string userMessage);
  Kind kind() const { return kind_; }
  // A clear message for the user, in Arabic: what happened and to which file or folder, then, on
  // a line of its own, the engine's own text where there is one. Never holds a password.
  const std::string& userMessage() const { return userMessage_; }

 private:
  Kind kind_;
  std::string userMessage_;
};

class Row {
 public:
  // What the rows of one result share: the names of their fields, and, for the message about a
  // field that is not there, the file they were read from and the one table their fields come from
  // (empty when they come from none, or from several).
  struct Fields {
    std::vector<std::string> names;
    std::filesystem::path file;
    std::string table;
  };
  using Names = std::shared_ptr<const Fields>;
  Row(Names names, std::vector<Value> values);
  std::size_t size() const { return values_.size(); }
  const Value& at(std::size_t i) const { return values_.at(i); }
  // By field name, compared without regard to letter case (field names are written in either case).
  // A field the row does not have is a table of the file that lacks it: a database this program
  // did not make, or a damaged one (DatabaseError, NotOurDatabase, naming the file, the table and
  // the field).
  const Value& operator[](std::string_view name) const;
  std::string text(std::string_view name) const { return asText((*this)[name]); }
  double number(std::string_view name) const { return asNumber((*this)[name]); }
  const std::vector<std::string>& names() const { return names_->names; }

 private:
  friend class Database;
  Names names_;
  std::vector<Value> values_;
};

// A refusal of the engine: its result code (the extended codes too), its own words, the system's
// error number behind it where the engine kept one (0: none), and the one table the statement
// names (empty: none, or several).
struct EngineRefusal {
  int code = 0;
  std::string_view text;
  int systemError = 0;
  std::string_view table;
};

// What the user is told when the engine refuses while working on `file`: the kind, and a message
// that says in Arabic what happened to which file (missing or moved away, not writable, damaged or
// not this program's, the disk full, held by another program), naming the file and its folder.
// The engine's own words follow on a line of their own, isolated left to right, only where the
// Arabic cannot say what happened (a refusal the program does not foresee). `opening` is true
// while the file is being opened, when a file that cannot be opened is not a folder without room
// for a journal.
struct EngineFailure {
  DatabaseError::Kind kind;
  std::string message;
};
EngineFailure describeEngineFailure(const EngineRefusal& refusal, const std::filesystem::path& file,
                                    bool opening = false);

// The message of a table of `file` that lacks the field `field` (`table` empty: the table is not
// known), or, with `field` empty, of a file that lacks the table `table`: a damaged database, or one
// this program did not make.
std::string missingPartMessage(const std::filesystem::path& file, std::string_view table, std::string_view field);

// What the system's error number `error` says of a file or its folder: the disk is full (or the
// user's share of it); the file or folder may not be written; the file or a folder of its path is
// not there.
bool isDiskFull(int error);
bool isNotWritable(int error);
bool isGone(int error);

// What the system's error number `error` says went wrong as a file was made in its folder, in
// Arabic: the folder is not there, may not be written, the disk is full, a link or a folder stands
// where the file should be, the disk could not be read or written; any other error in the system's
// own words on a line of their own; no error number (0) as a fault of the disk, all that is known
// then.
std::string reasonOfSystemError(int error);
// The reason given where a link stands in the place of a file the program opens only as itself.
inline constexpr const char* kLinkInPlaceOfFile =
    "في مكان الملف رابط الى مكان آخر، والبرنامج لا يفتح هذا الملف عبر رابط";

class Database {
 public:
  using Params = std::vector<Value>;

  // Opens an existing database file with its password (empty password: a plain file).
  static Database open(const std::filesystem::path& path, const std::string& password);
  // Creates a new database file with the password and runs the schema script in it.
  // Refuses (Statement error) when the file already exists: user data is never overwritten.
  static Database create(const std::filesystem::path& path, const std::string& password, const std::string& schemaSql);

  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Runs one statement; returns the number of rows it changed.
  int exec(std::string_view sql, const Params& params = {});
  // Runs a script of several statements without parameters (schema files).
  void execScript(const std::string& sql);
  std::vector<Row> query(std::string_view sql, const Params& params = {});
  // Runs a query and hands each row to `take` as it is read, without keeping the rows (one Row is
  // filled again for every row): for results of many rows that the caller turns into its own.
  void forEach(std::string_view sql, const Params& params, const std::function<void(const Row&)>& take);
  // The first row, or nothing for an empty result (a one-row mode table that is not set).
  std::optional<Row> first(std::string_view sql, const Params& params = {});
  // The first field of the first row, or NULL.
  Value scalar(std::string_view sql, const Params& params = {});
  std::int64_t lastInsertRowid() const;
  // A whole number read back from this database, checked before it is converted: a value that is
  // not a whole number within lowest..highest (texts by their leading number, NULL as 0) is a
  // damaged record, and throws DatabaseError (NotOurDatabase) naming the file, `field` and the value.
  std::int64_t whole(const Value& v, std::string_view field, std::int64_t lowest = -kLargestStoredWhole,
                     std::int64_t highest = kLargestStoredWhole) const;
  // The damaged-record error of `field` in this database, which holds `value`: NotOurDatabase, naming
  // the file, the field and the value (a text in quotes, a number with its sign in its order), with
  // `wrong` saying what is wrong with it.
  DatabaseError damagedRecord(std::string_view field, const Value& value, const std::string& wrong) const;
  // A rowid read back, as whole() reads it: any whole number of 64 bits is one (the engine gives
  // rowids beyond the stored numbers' 15 digits), and it is never taken through a double, which
  // would round a rowid beyond 2^53 onto its neighbour.
  std::int64_t rowid(const Value& v, std::string_view field) const;
  // As whole(), for a field that only a number fills (a case's number): a text, which whole() reads
  // by its leading number, and NULL are no whole number either, and are damaged records too.
  std::int64_t numericWhole(const Value& v, std::string_view field, std::int64_t lowest = -kLargestStoredWhole,
                            std::int64_t highest = kLargestStoredWhole) const;
  // As whole(), with NULL as no number.
  std::optional<std::int64_t> wholeOrNull(const Value& v, std::string_view field,
                                          std::int64_t lowest = -kLargestStoredWhole,
                                          std::int64_t highest = kLargestStoredWhole) const;
  bool hasTable(const std::string& name, const std::string& schema = "main");
  std::vector<std::string> columns(const std::string& table, const std::string& schema = "main");

  const std::filesystem::path& path() const { return path_; }

  // While set, `tick` is called every few thousand steps of the engine during a statement, so that
  // a long one (an index over a large archive) can keep a window painted. An empty one stops it.
  void setTicker(std::function<void()> tick);

  // A transaction: commit() makes it stick, leaving the scope without commit rolls it back.
  class Transaction {
   public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

   private:
    Database& db_;
    bool done_ = false;
  };

  // The report database attached as schema "report" for statements that name it; detached when
  // this goes out of scope. Attach before the transaction begins and let it go after the commit.
  class ReportAttachment {
   public:
    ReportAttachment(Database& db, const std::filesystem::path& reportFile);
    ReportAttachment(const ReportAttachment&) = delete;
    ReportAttachment& operator=(const ReportAttachment&) = delete;
    ~ReportAttachment();

   private:
    Database& db_;
  };

 private:
  Database(sqlite3* handle, std::filesystem::path path);
  // Throws the DatabaseError of the engine's refusal `code` of `sql` (the engine's own words: its
  // last message, unless given).
  [[noreturn]] void fail(std::string_view sql, int code, std::string engineText = {}) const;
  // The field names of a statement's rows, and where they come from.
  Row::Names fieldsOf(sqlite3_stmt* stmt) const;

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  // The report database while it is attached: a failing statement that names it is about that file.
  std::filesystem::path attachedReport_;
  // Held apart from the object, which may move while the engine holds a pointer to the ticker.
  std::unique_ptr<std::function<void()>> ticker_;
};

}  // namespace tarnafal::data
