// Whole numbers read back from the case database are checked before they are converted: a value
// out of range in a stored record (written by another program, a damaged disk, a hand-edited bank)
// is reported as a damaged record naming the file and the field, and is never cast.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "data/database.hpp"
#include "entry/single/archive.hpp"
#include "entry/successive/case_lines.hpp"
#include "entry/successive/death_blocks.hpp"
#include "entry/successive/successive_archive.hpp"
#include "entry/successive/successive_fixture.hpp"
#include "results/results_texts.hpp"
#include "results/solution_lines.hpp"
#include "support/test_databases.hpp"
#include "training/answer_grid.hpp"
#include "training/problem_sets.hpp"

using namespace tarnafal;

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

struct Column {
  const char* field;                          // as the message names it
  const char* insert;                         // puts the bad value (the one parameter) into the table
  std::function<void(data::Database&)> read;  // what the program does that reads it
  bool numbersOnly = false;                   // it reads the numbers of the field and passes texts by
};

TEST_F(ReadBack, AnOutOfRangeNumberInAStoredRecordIsADamagedRecordNeverCast) {
  const Column columns[] = {
      {"DETH_GENERAL.case_no", "INSERT INTO DETH_GENERAL (case_no, case_name) VALUES (?, 'x')",
       [](data::Database& db) { entry::successive::nextSuccessiveCaseNumber(db); }, true},
      {"DETH_GENERAL.case_no", "INSERT INTO DETH_GENERAL (case_no, case_name) VALUES (?, 'x')",
       [](data::Database& db) { entry::successive::storedSuccessiveCaseList(db); }},
      {"WARITH_GENERAL.case_no", "INSERT INTO WARITH_GENERAL (case_no, deth_name, ar) VALUES (?, 'x', 1)",
       [](data::Database& db) { entry::nextCaseNumber(db); }, true},
      {"WARITH_GENERAL.case_no", "INSERT INTO WARITH_GENERAL (case_no, deth_name, ar) VALUES (?, 'x', 1)",
       [](data::Database& db) { entry::storedCaseList(db); }},
      {"WARITH.case_no", "INSERT INTO WARITH (case_no, warith_relation, warith_name) VALUES (?, 'ابن', 'x')",
       [](data::Database& db) { entry::caseInHandUnsaved(db); }},
      {"MUNASKA_TEMP.arrange", "INSERT INTO MUNASKA_TEMP (case_no, deth_name, arrange) VALUES (1, 'x', ?)",
       [](data::Database& db) { entry::successive::nextBlock(db); }},
      {"MUNASKA_TEMP.arrange", "INSERT INTO MUNASKA_TEMP (case_no, deth_name, arrange) VALUES (1, 'x', ?)",
       [](data::Database& db) { entry::successive::readCaseLines(db); }},
      {"MUNASKA_TEMP.case_no", "INSERT INTO MUNASKA_TEMP (case_no, warith_name, arrange) VALUES (?, 'x', 1)",
       [](data::Database& db) { entry::successive::readCaseLines(db); }},
      // A bank row written into the table past the seeding's checks: the answer the problem starts with.
      {"WARITH.no_check", "INSERT INTO WARITH_GENERAL_TEST (case_no, warith_relation, no_check) VALUES (7, 'ابن', ?)",
       [](data::Database& db) {
         training::loadProblem(db, 7);
         training::AnswerModel(db).reload();
       }},
      {"WARITH.no_check", "INSERT INTO WARITH_GENERAL_TEST (case_no, warith_relation, no_check) VALUES (7, 'ابن', ?)",
       [](data::Database& db) {
         training::loadProblem(db, 7);
         training::answerTotal(db);
       }},
  };
  for (const Column& column : columns) {
    for (const data::Value& bad : kOutOfRange) {
      if (column.numbersOnly && std::holds_alternative<std::string>(bad)) continue;
      const std::string what = std::string(column.field) + " = " + data::asText(bad);
      // Each case starts from the empty tables.
      for (const char* table : {"DETH_GENERAL", "WARITH_GENERAL", "WARITH", "MUNASKA_TEMP", "WARITH_GENERAL_TEST"}) {
        db().exec(std::string("DELETE FROM ") + table);
      }
      db().exec(column.insert, {bad});
      try {
        column.read(db());
        ADD_FAILURE() << what << ": read without a word";
      } catch (const data::DatabaseError& e) {
        EXPECT_EQ(e.kind(), data::DatabaseError::Kind::NotOurDatabase) << what;
        const std::string& message = e.userMessage();
        EXPECT_NE(message.find("سجل تالف"), std::string::npos) << what << ": " << message;
        EXPECT_NE(message.find(column.field), std::string::npos) << what << ": " << message;
        EXPECT_NE(message.find(file_.filename().string()), std::string::npos) << what << ": " << message;
      }
    }
  }
}

TEST_F(ReadBack, NumbersInRangeReadAsTheyStand) {
  // The edges of the range, and a whole number the engine keeps as a real.
  db().exec("INSERT INTO WARITH_GENERAL (case_no, deth_name, ar) VALUES (?, 'x', 1)",
            {std::int64_t{999'999'999'999'998}});
  EXPECT_EQ(entry::nextCaseNumber(db()), 999'999'999'999'999);
  db().exec("INSERT INTO MUNASKA_TEMP (case_no, deth_name, arrange) VALUES (?, 'x', ?)", {4.0, std::int64_t{-3}});
  const auto lines = entry::successive::readCaseLines(db());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].caseNo, 4);
  EXPECT_EQ(lines[0].block, -3);
  EXPECT_EQ(entry::successive::nextBlock(db()), -2);

  db().exec("INSERT INTO WARITH (warith_relation, no_check) VALUES ('ابن', ?), ('بنت', ?), ('ام', NULL)",
            {std::int64_t{data::kLargestStoredWhole}, std::int64_t{5}});
  EXPECT_EQ(training::answerTotal(db()), data::kLargestStoredWhole + 5);
}

// A text in a stored case's number field (a damaged record) is no case number: read by its
// leading number it gave a number a stored case has, and the new case joined that one. The next
// number follows the numbers alone, in both archives.
TEST_F(ReadBack, TheNextCaseNumberFollowsTheStoredNumbersAlone) {
  struct Archive {
    const char* insert;  // a stored case under the number (the one parameter)
    std::function<long long(data::Database&)> next;
  };
  const Archive archives[] = {
      {"INSERT INTO WARITH_GENERAL (case_no, deth_name, ar) VALUES (?, 'x', 1)", entry::nextCaseNumber},
      {"INSERT INTO DETH_GENERAL (case_no, case_name) VALUES (?, 'x')", entry::successive::nextSuccessiveCaseNumber},
  };
  struct Case {
    std::vector<data::Value> stored;
    long long next;
  };
  const std::string text = "2x";
  const Case cases[] = {
      {{std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, text}, 4},
      {{text}, 1},
      {{text, std::string("9 cases"), std::int64_t{5}}, 6},
      // Written as text, a whole number is kept as a number by the field.
      {{std::int64_t{1}, std::string("12"), text}, 13},
      {{std::int64_t{4}, 7.0, text}, 8},
  };
  for (const Archive& archive : archives) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(archive.insert) + ": " + std::to_string(c.next));
      for (const char* table : {"DETH_GENERAL", "WARITH_GENERAL"}) db().exec(std::string("DELETE FROM ") + table);
      for (const data::Value& number : c.stored) db().exec(archive.insert, {number});
      EXPECT_EQ(archive.next(db()), c.next);
    }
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
      EXPECT_NE(e.userMessage().find("سجل تالف"), std::string::npos) << e.userMessage();
      EXPECT_NE(e.userMessage().find(field), std::string::npos) << e.userMessage();
      EXPECT_NE(e.userMessage().find(file_.filename().string()), std::string::npos) << e.userMessage();
    }
  };
  const auto rows = [this](const std::string& sql) {
    std::vector<std::string> out;
    for (const data::Row& row : db().query(sql)) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += data::asText(row.at(i)) + "|";
      out.push_back(line);
    }
    return out;
  };

  // A single case: the case stored as 3, and a case in hand that the store would put under 3.
  db().exec(
      "INSERT INTO WARITH_GENERAL (case_no, deth_name, warith_relation, warith_name, ar) "
      "VALUES (3, 'زيد', 'ابن', 'عمرو', 1)");
  db().exec("INSERT INTO WARITH (warith_relation, warith_name, deth_name) VALUES ('بنت', 'هند', 'بكر')");
  const std::vector<std::string> archive = rows("SELECT * FROM WARITH_GENERAL ORDER BY rowid");
  const std::vector<std::string> inHand = rows("SELECT * FROM WARITH ORDER BY rowid");
  expectDamaged([this] { entry::storeCase(db(), {"بكر", "بكر", "المعد", ""}, 3); }, "WARITH_GENERAL.case_no");
  EXPECT_EQ(rows("SELECT * FROM WARITH_GENERAL ORDER BY rowid"), archive);
  EXPECT_EQ(rows("SELECT * FROM WARITH ORDER BY rowid"), inHand);

  // A case of successive deaths: heir lines left under number 1 without their deceased, the number
  // the first case takes.
  db().exec(
      "INSERT INTO WARITH_DUBLE_GENERAL (warith_name, warith_relation, case_no, arrange, ar) "
      "VALUES ('عمرو', 'ابن', 1, 1, 1)");
  test_support::writeBlocks(db(),
                            {{"زيد", {{"زوجة", "هند"}, {"ابن", "عمرو"}}}, {"عمرو", {{"ام", "هند"}, {"ابن", "بكر"}}}});
  ASSERT_EQ(entry::successive::nextSuccessiveCaseNumber(db()), 1);
  const std::vector<std::string> heirLines = rows("SELECT * FROM WARITH_DUBLE_GENERAL ORDER BY rowid");
  const std::vector<std::string> lines = rows("SELECT * FROM MUNASKA_TEMP ORDER BY rowid");
  expectDamaged(
      [this] {
        entry::successive::storeSuccessiveCase(db(), {"", "", "المعد", ""});
      },
      "WARITH_DUBLE_GENERAL.case_no");
  EXPECT_EQ(rows("SELECT * FROM WARITH_DUBLE_GENERAL ORDER BY rowid"), heirLines);
  EXPECT_TRUE(rows("SELECT * FROM DETH_GENERAL").empty());
  EXPECT_EQ(rows("SELECT * FROM MUNASKA_TEMP ORDER BY rowid"), lines);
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
