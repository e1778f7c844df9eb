// Whole numbers read back from the case database are checked before they are converted: a value
// out of range in a stored record (written by another program, a damaged disk, a hand-edited bank)
// is reported as a damaged record naming the file and the field, and is never cast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/database.hpp"
#include "entry/common/stored_case_numbers.hpp"
#include "entry/single/archive.hpp"
#include "entry/single/case_table.hpp"
#include "entry/successive/case_lines.hpp"
#include "entry/successive/death_blocks.hpp"
#include "entry/successive/successive_archive.hpp"
#include "entry/successive/successive_fixture.hpp"
#include "results/results_texts.hpp"
#include "results/solution_lines.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"
#include "training/answer_grid.hpp"
#include "training/problem_sets.hpp"

using namespace tarnafal;
namespace fs = std::filesystem;

namespace {

class ReadBack : public test_support::CaseDatabaseTest {};

// Values no stored whole number may hold, as the engine hands them back: a real far out of range,
// the ends of the 64-bit range, a fraction, a number of sixteen digits, and a text the column
// could not take as a number.
const data::Value kOutOfRange[] = {
    data::Value(1e300),
    data::Value(std::numeric_limits<std::int64_t>::max()),
    data::Value(std::numeric_limits<std::int64_t>::min()),
    data::Value(-1e300),
    data::Value(2.5),
    data::Value(std::int64_t{1'000'000'000'000'000}),
    data::Value(std::string("99999999999999999999999x")),
};

// Whether `message` tells a damaged record: its words, the field `field` and the file `file`.
::testing::AssertionResult tellsADamagedRecord(const std::string& message, const std::string& field,
                                               const std::filesystem::path& file) {
  for (const std::string& part : {std::string("سجل تالف"), field, file.filename().string()}) {
    if (message.find(part) == std::string::npos) {
      return ::testing::AssertionFailure() << "no \"" << part << "\" in: " << message;
    }
  }
  return ::testing::AssertionSuccess();
}

// Puts a value into a table: the one parameter of `sql`.
using Put = std::function<void(data::Database&, const data::Value&)>;
Put inserting(const char* sql) {
  return [sql](data::Database& db, const data::Value& value) { db.exec(sql, {value}); };
}

// A stored case of each archive under the number given.
void storedSingleCase(data::Database& db, const data::Value& number) {
  test_support::seedSingleCase(db, {.number = number, .deceased = "x", .heirs = {test_support::StoredHeir{}}});
}
void storedSuccessiveCase(data::Database& db, const data::Value& number) {
  test_support::seedSuccessiveCase(db, {.number = number, .title = "x", .deaths = {test_support::StoredDeath{}}});
}

struct Column {
  const char* field;                          // as the message names it
  Put put;                                    // puts the bad value into the table
  std::function<void(data::Database&)> read;  // what the program does that reads it
};

// (A damaged case number of an archive, or of the successive case in hand, is read past and told:
// the tests below.)
TEST_F(ReadBack, AnOutOfRangeNumberInAStoredRecordIsADamagedRecordNeverCast) {
  const Column columns[] = {
      {"WARITH.case_no", inserting("INSERT INTO WARITH (case_no, warith_relation, warith_name) VALUES (?, 'ابن', 'x')"),
       [](data::Database& db) { entry::caseInHandUnsaved(db); }},
      {"MUNASKA_TEMP.arrange", inserting("INSERT INTO MUNASKA_TEMP (case_no, deth_name, arrange) VALUES (1, 'x', ?)"),
       [](data::Database& db) { entry::successive::nextBlock(db); }},
      {"MUNASKA_TEMP.arrange", inserting("INSERT INTO MUNASKA_TEMP (case_no, deth_name, arrange) VALUES (1, 'x', ?)"),
       [](data::Database& db) { entry::successive::readCaseLines(db); }},
      // A bank row written into the table past the seeding's checks: the answer the problem starts with,
      // as the answer grid reads it, whose answers the totals add.
      {"WARITH.no_check",
       inserting("INSERT INTO WARITH_GENERAL_TEST (case_no, warith_relation, no_check) VALUES (7, 'ابن', ?)"),
       [](data::Database& db) {
         training::loadProblem(db, 7);
         training::AnswerModel answers(db);
         answers.reload();
         (void)answers.total();
       }},
  };
  for (const Column& column : columns) {
    for (const data::Value& bad : kOutOfRange) {
      const std::string what = std::string(column.field) + " = " + data::asText(bad);
      // Each case starts from the empty tables.
      for (const char* table : {"DETH_GENERAL", "WARITH_GENERAL", "WARITH", "MUNASKA_TEMP", "WARITH_GENERAL_TEST"}) {
        db().exec(std::string("DELETE FROM ") + table);
      }
      column.put(db(), bad);
      try {
        column.read(db());
        ADD_FAILURE() << what << ": read without a word";
      } catch (const data::DatabaseError& e) {
        EXPECT_EQ(e.kind(), data::DatabaseError::Kind::NotOurDatabase) << what;
        EXPECT_TRUE(tellsADamagedRecord(e.userMessage(), column.field, file_)) << what;
      }
    }
  }
}

// A stored-case list reads past a damaged record: the cases it can read stand in their order, and
// the damaged one is left out with a message that names the file, the field and the value. One
// damaged row does not keep the window that shows the list shut.
TEST_F(ReadBack, AStoredCaseListLeavesADamagedNumberOutAndListsTheRest) {
  struct Archive {
    const char* field;
    std::function<void(data::Database&, const data::Value&, const std::string&)> store;  // a case (number, name)
    std::function<entry::StoredCaseListing(data::Database&, entry::ListFilter, const std::string&)> list;
  };
  const Archive archives[] = {
      {"WARITH_GENERAL.case_no",
       [](data::Database& db, const data::Value& number, const std::string& name) {
         test_support::seedSingleCase(db, {.number = number, .deceased = name, .heirs = {test_support::StoredHeir{}}});
       },
       entry::storedCaseList},
      {"DETH_GENERAL.case_no",
       [](data::Database& db, const data::Value& number, const std::string& name) {
         test_support::seedSuccessiveCase(db,
                                          {.number = number, .title = name, .deaths = {test_support::StoredDeath{}}});
       },
       entry::successive::storedSuccessiveCaseList},
  };
  for (const Archive& archive : archives) {
    for (const data::Value& bad : kOutOfRange) {
      const std::string what = std::string(archive.field) + " = " + data::asText(bad);
      SCOPED_TRACE(what);
      for (const char* table : {"DETH_GENERAL", "WARITH_GENERAL", "WARITH_GENERAL_LIST"}) {
        db().exec(std::string("DELETE FROM ") + table);
      }
      archive.store(db(), std::int64_t{7}, "زيد");
      archive.store(db(), bad, "زيد");
      archive.store(db(), std::int64_t{2}, "عمرو");
      for (const auto& [filter, text] : std::vector<std::pair<entry::ListFilter, std::string>>{
               {entry::ListFilter::Whole, ""}, {entry::ListFilter::NamePrefix, "ز"}}) {
        const entry::StoredCaseListing list = archive.list(db(), filter, text);
        std::vector<long long> numbers;
        for (const entry::StoredCaseLine& line : list.lines) numbers.push_back(line.number);
        const std::vector<long long> readable =
            filter == entry::ListFilter::Whole ? std::vector<long long>{7, 2} : std::vector<long long>{7};
        EXPECT_EQ(numbers, readable);
        ASSERT_EQ(list.damaged.size(), 1u);
        const std::string& message = list.damaged.front();
        EXPECT_TRUE(tellsADamagedRecord(message, archive.field, file_));
        EXPECT_NE(message.find(entry::kLeftOutOfList), std::string::npos) << message;
      }
    }
  }
}

// Whole rows are read by their fields' names: a field the table lacks (a database another program
// made, or a damaged one) is a damaged database, told with the file, the table and the field, and
// the reader writes nothing. (It was an exception nothing caught, which ended the program.) A
// statement that copies rows from one table into another names the table it reads them from.
TEST_F(ReadBack, AFieldItsTableLacksIsADamagedDatabaseAndNothingIsWritten) {
  test_support::seedSingleCase(db(), {.number = 3, .deceased = "زيد", .title = "زيد", .heirs = {{"ابن", "علي"}}});
  db().exec(
      "INSERT INTO WARITH_GENERAL_TEST (case_no, deth_name, case_name, warith_relation, warith_name, ar) "
      "VALUES (7, 'عمرو', 'عمرو', 'بنت', 'هند', 1)");
  db().exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (7)");
  test_support::seedSuccessiveCase(db(), {.number = 5, .title = "عمر", .deaths = {{"عمر", {{"ابن", "خالد"}}}}});
  struct Reader {
    const char* table;
    const char* field;
    std::function<void(data::Database&)> read;
  };
  const Reader readers[] = {
      {"WARITH", "case_name", [](data::Database& db) { entry::case_table::firstRow(db); }},
      {"WARITH", "ADRESS_ENTRY_NAME", [](data::Database& db) { entry::case_table::firstRow(db); }},
      {"WARITH_GENERAL", "case_name", [](data::Database& db) { entry::recallCase(db, 3); }},
      {"WARITH_GENERAL", "warith_name", [](data::Database& db) { entry::recallCase(db, 3); }},
      {"WARITH_GENERAL_TEST", "case_name", [](data::Database& db) { training::loadProblem(db, 7); }},
      {"WARITH_GENERAL_TEST", "no_check", [](data::Database& db) { training::loadProblem(db, 7); }},
      // Copied from one table into another: the message named the field alone.
      {"WARITH", "warith_name",
       [](data::Database& db) {
         entry::storeCase(db, {"بكر", "بكر", "المعد", ""}, 9);
       }},
      {"WARITH_DUBLE_GENERAL", "warith_name", [](data::Database& db) { entry::successive::LOAD_STORED_CASE(db, 5); }},
  };
  const auto everything = [this] {
    std::vector<std::string> out;
    for (const char* table :
         {"WARITH", "WARITH_GENERAL", "WARITH_GENERAL_TEST", "TEST_CASE_NO_WAJBA_MAIN", "DATA_ENTRY_NAME",
          "ADRESS_ENTRY_NAME", "DETH_GENERAL", "WARITH_DUBLE_GENERAL", "MUNASKA_TEMP", "DETH", "WARITH_DUBLE"}) {
      for (const std::string& line : test_support::rowsAsText(db(), std::string("SELECT * FROM ") + table)) {
        out.push_back(table + ("|" + line));
      }
    }
    return out;
  };
  for (const Reader& reader : readers) {
    const std::string what = std::string(reader.table) + "." + reader.field;
    SCOPED_TRACE(what);
    db_.reset();
    fs::copy_file(file_, file_.string() + ".whole", fs::copy_options::overwrite_existing);
    db_.emplace(data::Database::open(file_, "pw"));
    db().exec("DELETE FROM WARITH");
    db().exec("INSERT INTO WARITH (warith_relation, warith_name, deth_name) VALUES ('ام', 'سلمى', 'بكر')");
    test_support::withoutColumn(db(), reader.table, reader.field);
    const std::vector<std::string> before = everything();
    try {
      reader.read(db());
      ADD_FAILURE() << what << ": read without a word";
    } catch (const data::DatabaseError& e) {
      EXPECT_EQ(e.kind(), data::DatabaseError::Kind::NotOurDatabase);
      EXPECT_EQ(e.userMessage(), data::missingPartMessage(file_, reader.table, reader.field));
    }
    EXPECT_EQ(everything(), before);
    db_.reset();
    fs::rename(file_.string() + ".whole", file_);
    db_.emplace(data::Database::open(file_, "pw"));
  }
}

TEST_F(ReadBack, NumbersInRangeReadAsTheyStand) {
  // The edges of the range, and a whole number the engine keeps as a real.
  storedSingleCase(db(), std::int64_t{999'999'999'999'998});
  EXPECT_EQ(entry::nextCaseNumber(db()).number, 999'999'999'999'999);
  db().exec("INSERT INTO MUNASKA_TEMP (case_no, deth_name, arrange) VALUES (?, 'x', ?)", {4.0, std::int64_t{-3}});
  const auto lines = entry::successive::readCaseLines(db());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].caseNo, 4);
  EXPECT_EQ(lines[0].block, -3);
  EXPECT_EQ(entry::successive::nextBlock(db()), -2);

  db().exec("INSERT INTO WARITH (warith_relation, no_check) VALUES ('ابن', ?), ('بنت', ?), ('ام', NULL)",
            {std::int64_t{data::kLargestStoredWhole}, std::int64_t{5}});
  training::AnswerModel answers(db());
  answers.reload();
  EXPECT_EQ(answers.total(), data::kLargestStoredWhole + 5);
}

// A text in a stored case's number field (a damaged record) is no case number: read by its
// leading number it gave a number a stored case has, and the new case joined that one. The next
// number follows the numbers alone, in both archives, and each text is named as damaged.
TEST_F(ReadBack, TheNextCaseNumberFollowsTheStoredNumbersAlone) {
  struct Archive {
    const char* what;
    Put store;  // a stored case under the number
    std::function<entry::NextCaseNumber(data::Database&)> next;
  };
  const Archive archives[] = {
      {"single cases", storedSingleCase, entry::nextCaseNumber},
      {"successive deaths", storedSuccessiveCase, entry::successive::nextSuccessiveCaseNumber},
  };
  struct Case {
    std::vector<data::Value> stored;
    long long next;
    std::size_t damaged;  // the texts the field keeps as texts
  };
  const std::string text = "2x";
  const Case cases[] = {
      {{std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, text}, 4, 1},
      {{text}, 1, 1},
      {{text, std::string("9 cases"), std::int64_t{5}}, 6, 2},
      // Written as text, a whole number is kept as a number by the field.
      {{std::int64_t{1}, std::string("12"), text}, 13, 1},
      {{std::int64_t{4}, 7.0, text}, 8, 1},
  };
  for (const Archive& archive : archives) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(archive.what) + ": " + std::to_string(c.next));
      for (const char* table : {"DETH_GENERAL", "WARITH_GENERAL"}) db().exec(std::string("DELETE FROM ") + table);
      for (const data::Value& number : c.stored) archive.store(db(), number);
      const entry::NextCaseNumber next = archive.next(db());
      EXPECT_EQ(next.number, c.next);
      EXPECT_EQ(next.damaged.size(), c.damaged);
    }
  }
}

// One damaged number never locks its archive: the next case takes the number after the ones that
// can be read, and is stored; the damaged record is named as the stored-case list names it, word
// for word (so that it is told once, whichever meets it first), and stays as it was. A text or NULL
// in the number field is damaged like a number out of range: read by its leading number, or as 0,
// it was some case's number, or none. (A damaged number was the highest, the read of it refused, and
// so did every later store.)
TEST_F(ReadBack, ADamagedStoredNumberNeverLocksItsArchive) {
  struct Archive {
    const char* field;
    Put store;  // a stored case under the number
    std::function<entry::NextCaseNumber(data::Database&)> next;
    std::function<entry::StoredCaseListing(data::Database&)> list;
    // Stores a case in hand as the window does; the number the store took, and what it told.
    std::function<std::pair<std::string, std::vector<std::string>>(data::Database&)> storeInHand;
  };
  const Archive archives[] = {
      {"WARITH_GENERAL.case_no", storedSingleCase, entry::nextCaseNumber,
       [](data::Database& db) { return entry::storedCaseList(db); },
       [](data::Database& db) {
         db.exec("DELETE FROM WARITH");
         db.exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'سعد')");
         const entry::NextCaseNumber next = entry::nextCaseNumber(db);
         if (!next.number) return std::make_pair(std::string(), next.damaged);
         entry::storeCase(db, {"بكر", "بكر", "المعد", ""}, *next.number);
         return std::make_pair(std::to_string(*next.number), next.damaged);
       }},
      {"DETH_GENERAL.case_no", storedSuccessiveCase, entry::successive::nextSuccessiveCaseNumber,
       [](data::Database& db) { return entry::successive::storedSuccessiveCaseList(db); },
       [](data::Database& db) {
         db.exec("DELETE FROM MUNASKA_TEMP");
         test_support::writeBlocks(db, {{"بكر", {{"ابن", "خالد"}}}, {"خالد", {{"ابن", "سعد"}}}});
         const auto stored = entry::successive::storeSuccessiveCase(db, {"", "", "المعد", ""});
         EXPECT_EQ(stored.result, entry::successive::ArchiveOutcome::Result::Done) << stored.message;
         return std::make_pair(stored.header.number, stored.damaged);
       }},
  };
  std::vector<data::Value> damagedValues(std::begin(kOutOfRange), std::end(kOutOfRange));
  // A text that begins with digits would read as 12, above the numbers stored.
  for (const data::Value& value : {data::Value(std::string("abc")), data::Value(std::string("12x")), data::Value()}) {
    damagedValues.push_back(value);
  }
  const auto rows = [this](const std::string& sql) { return test_support::rowsAsText(db(), sql); };
  for (const Archive& archive : archives) {
    for (const data::Value& bad : damagedValues) {
      const std::string what = std::string(archive.field) + " = " + (data::isNull(bad) ? "NULL" : data::asText(bad));
      SCOPED_TRACE(what);
      for (const char* table : {"DETH_GENERAL", "WARITH_DUBLE_GENERAL", "WARITH_GENERAL", "WARITH"}) {
        db().exec(std::string("DELETE FROM ") + table);
      }
      archive.store(db(), std::int64_t{2});
      archive.store(db(), bad);
      archive.store(db(), std::int64_t{1});
      const std::vector<std::string> listed = archive.list(db()).damaged;
      ASSERT_EQ(listed.size(), 1u);
      EXPECT_TRUE(tellsADamagedRecord(listed.front(), archive.field, file_));

      const entry::NextCaseNumber next = archive.next(db());
      EXPECT_EQ(next.number, 3);
      EXPECT_EQ(next.damaged, listed);
      const std::string table = std::string(archive.field).substr(0, std::string(archive.field).find('.'));
      const std::string damagedRows = "SELECT * FROM " + table + " WHERE case_no IS NOT 1 AND case_no IS NOT 2";
      const std::vector<std::string> damagedBefore = rows(damagedRows);
      const auto [number, told] = archive.storeInHand(db());
      EXPECT_EQ(number, "3");
      EXPECT_EQ(told, listed);
      // The new case is in the list, the damaged one stays as it was.
      EXPECT_EQ(rows(damagedRows + " AND case_no IS NOT 3"), damagedBefore);
      const entry::StoredCaseListing after = archive.list(db());
      std::vector<long long> numbers;
      for (const entry::StoredCaseLine& line : after.lines) numbers.push_back(line.number);
      std::sort(numbers.begin(), numbers.end());
      EXPECT_EQ(numbers, (std::vector<long long>{1, 2, 3}));
      EXPECT_EQ(archive.next(db()).number, 4);
    }
    // A fraction below the highest number stands in no one's way (the list tells it).
    SCOPED_TRACE(std::string(archive.field) + " = 2.5 below 7");
    for (const char* table : {"DETH_GENERAL", "WARITH_DUBLE_GENERAL", "WARITH_GENERAL", "WARITH"}) {
      db().exec(std::string("DELETE FROM ") + table);
    }
    for (const data::Value& number : {data::Value(std::int64_t{7}), data::Value(2.5), data::Value(std::int64_t{3})}) {
      archive.store(db(), number);
    }
    EXPECT_EQ(archive.next(db()).number, 8);
    EXPECT_EQ(archive.storeInHand(db()).first, "8");
    EXPECT_EQ(archive.list(db()).damaged.size(), 1u);
  }
}

// A new case is never stored under a number rows of the archive have already: it would join them
// (recalled, both cases would show as one). The store is refused as a damaged record and leaves the
// archive and the case in hand as they were.
TEST_F(ReadBack, AStoreUnderANumberTheArchiveHasIsRefusedAsADamagedRecord) {
  const auto expectDamaged = [this](const std::function<void()>& store, const char* field) {
    try {
      store();
      ADD_FAILURE() << "stored under a number that is taken";
    } catch (const data::DatabaseError& e) {
      EXPECT_EQ(e.kind(), data::DatabaseError::Kind::NotOurDatabase);
      EXPECT_TRUE(tellsADamagedRecord(e.userMessage(), field, file_));
    }
  };
  const auto rows = [this](const std::string& sql) { return test_support::rowsAsText(db(), sql); };

  // A single case: the case stored as 3, and a case in hand that the store would put under 3.
  test_support::seedSingleCase(db(), {.number = 3, .deceased = "زيد", .heirs = {{"ابن", "عمرو"}}});
  db().exec("INSERT INTO WARITH (warith_relation, warith_name, deth_name) VALUES ('بنت', 'هند', 'بكر')");
  const std::vector<std::string> archive = rows("SELECT * FROM WARITH_GENERAL ORDER BY rowid");
  const std::vector<std::string> inHand = rows("SELECT * FROM WARITH ORDER BY rowid");
  expectDamaged([this] { entry::storeCase(db(), {"بكر", "بكر", "المعد", ""}, 3); }, "WARITH_GENERAL.case_no");
  EXPECT_EQ(rows("SELECT * FROM WARITH_GENERAL ORDER BY rowid"), archive);
  EXPECT_EQ(rows("SELECT * FROM WARITH ORDER BY rowid"), inHand);
}

// Heir lines left in the archive of successive deaths under a number without their deceased keep
// that number taken: the next case is stored above them, and they stay as they were. (Counted by
// the deceased alone, the next number was theirs, and every later store was refused.)
TEST_F(ReadBack, HeirLinesWithoutTheirDeceasedKeepTheirNumberTaken) {
  const auto rows = [this](const std::string& sql) { return test_support::rowsAsText(db(), sql); };
  db().exec(
      "INSERT INTO WARITH_DUBLE_GENERAL (warith_name, warith_relation, case_no, arrange, ar) "
      "VALUES ('عمرو', 'ابن', 1, 1, 1)");
  const std::vector<std::string> stray = rows("SELECT * FROM WARITH_DUBLE_GENERAL ORDER BY rowid");
  EXPECT_EQ(entry::successive::nextSuccessiveCaseNumber(db()).number, 2);
  for (const long long number : {2, 3}) {
    SCOPED_TRACE(number);
    db().exec("DELETE FROM MUNASKA_TEMP");
    test_support::writeBlocks(db(),
                              {{"زيد", {{"زوجة", "هند"}, {"ابن", "عمرو"}}}, {"عمرو", {{"ام", "هند"}, {"ابن", "بكر"}}}});
    const auto stored = entry::successive::storeSuccessiveCase(db(), {"", "", "المعد", ""});
    ASSERT_EQ(stored.result, entry::successive::ArchiveOutcome::Result::Done) << stored.message;
    EXPECT_EQ(stored.header.number, std::to_string(number));
    EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM DETH_GENERAL WHERE case_no = ?",
                                         {static_cast<std::int64_t>(number)})),
              2);
  }
  EXPECT_EQ(rows("SELECT * FROM WARITH_DUBLE_GENERAL WHERE case_no = 1 ORDER BY rowid"), stray);
}

// The next case number never passes the largest a stored number may be: a case stored under it
// would be a record the program itself refuses to read, and the entry windows would no longer open.
// When the archive's highest number is that largest, the store is refused with a message before
// anything is written; one below it, the case takes the largest and reads back.
TEST_F(ReadBack, NoCaseIsStoredPastTheLargestNumber) {
  const auto count = [this](const char* table) {
    return data::asNumber(db().scalar(std::string("SELECT count(*) FROM ") + table));
  };
  struct Top {
    const char* what;
    Put store;  // the archive's highest number
    bool successive;
  };
  const Top tops[] = {
      {"a single case",
       [](data::Database& db, const data::Value& number) {
         test_support::seedSingleCase(db, {.number = number, .deceased = "زيد", .heirs = {{"ابن", "عمرو"}}});
       },
       false},
      {"a case of successive deaths",
       [](data::Database& db, const data::Value& number) {
         test_support::seedSuccessiveCase(db, {.number = number, .title = "زيد", .deaths = {{"زيد"}}});
       },
       true},
      {"heir lines of successive deaths without their deceased",
       inserting("INSERT INTO WARITH_DUBLE_GENERAL (warith_name, warith_relation, case_no, arrange, ar) "
                 "VALUES ('عمرو', 'ابن', ?, 1, 1)"),
       true},
  };
  for (const Top& top : tops) {
    SCOPED_TRACE(top.what);
    for (const char* table : {"WARITH_GENERAL", "DETH_GENERAL", "WARITH_DUBLE_GENERAL", "MUNASKA_TEMP", "WARITH"}) {
      db().exec(std::string("DELETE FROM ") + table);
    }
    top.store(db(), std::int64_t{data::kLargestStoredWhole});
    const double archived = count("WARITH_GENERAL") + count("DETH_GENERAL") + count("WARITH_DUBLE_GENERAL");
    if (top.successive) {
      EXPECT_EQ(entry::successive::nextSuccessiveCaseNumber(db()).number, std::nullopt);
      test_support::writeBlocks(db(), {{"بكر", {{"ابن", "خالد"}}}, {"خالد", {{"ابن", "سعد"}}}});
      const auto refused = entry::successive::storeSuccessiveCase(db(), {"", "", "المعد", ""});
      EXPECT_EQ(refused.result, entry::successive::ArchiveOutcome::Result::Refused);
      EXPECT_EQ(refused.message, entry::kNoCaseNumberLeft);
      EXPECT_EQ(data::asNumber(db().scalar("SELECT count(*) FROM MUNASKA_TEMP WHERE case_no <> 0")), 0);
    } else {
      EXPECT_EQ(entry::nextCaseNumber(db()).number, std::nullopt);
    }
    EXPECT_EQ(count("WARITH_GENERAL") + count("DETH_GENERAL") + count("WARITH_DUBLE_GENERAL"), archived);

    // One below the largest: the next case takes the largest, and its list reads it back.
    db().exec(std::string("UPDATE ") + (top.successive ? "DETH_GENERAL" : "WARITH_GENERAL") + " SET case_no = ?",
              {std::int64_t{data::kLargestStoredWhole - 1}});
    db().exec("UPDATE WARITH_DUBLE_GENERAL SET case_no = ?", {std::int64_t{data::kLargestStoredWhole - 1}});
    if (top.successive) {
      db().exec("DELETE FROM MUNASKA_TEMP");
      test_support::writeBlocks(db(), {{"بكر", {{"ابن", "خالد"}}}, {"خالد", {{"ابن", "سعد"}}}});
      const auto stored = entry::successive::storeSuccessiveCase(db(), {"", "", "المعد", ""});
      ASSERT_EQ(stored.result, entry::successive::ArchiveOutcome::Result::Done) << stored.message;
      const auto list = entry::successive::storedSuccessiveCaseList(db());
      EXPECT_TRUE(list.damaged.empty());
      ASSERT_FALSE(list.lines.empty());
      EXPECT_EQ(list.lines.front().number, data::kLargestStoredWhole);
    } else {
      ASSERT_EQ(entry::nextCaseNumber(db()).number, data::kLargestStoredWhole);
    }
  }
}

// The edits of a fresh solution's lines act on the row they read: its rowid is never taken through
// a double, which holds every other whole number past 2^53 and rounds the top of the 64-bit range
// past it.
TEST_F(ReadBack, TheFreshSolutionLinesAreEditedOnTheRowsRead) {
  const std::string title = std::string(results::kTitleLineMarker) + " 1";
  for (const std::int64_t second : {(std::int64_t{1} << 53) + 1, std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(second);
    db().exec("DELETE FROM PRINT_TEXT");
    db().exec("INSERT INTO PRINT_TEXT (rowid, print_text) VALUES (?, 'first'), (?, ?)", {second - 1, second, title});
    const auto lines = [this] {
      std::vector<std::pair<std::int64_t, std::string>> out;
      for (const data::Row& row : db().query("SELECT rowid, print_text FROM PRINT_TEXT ORDER BY rowid")) {
        out.emplace_back(std::get<std::int64_t>(row.at(0)), data::asText(row.at(1)));
      }
      return out;
    };
    results::mergeTitleLine(db());
    EXPECT_EQ(lines(), (std::vector<std::pair<std::int64_t, std::string>>{
                           {second - 1, "first"}, {second, std::string(results::kProgramName) + title}}));
    results::deleteSecondLine(db());
    EXPECT_EQ(lines(), (std::vector<std::pair<std::int64_t, std::string>>{{second - 1, "first"}}));
  }
}

}  // namespace
