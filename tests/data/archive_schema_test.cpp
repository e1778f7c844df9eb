// The archive's indexes and the stored-case list kept by the database: made for new and older
// databases without touching the user's data, and the list always equal to the groups of the
// archive's heir rows, whatever writes the archive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/archive_schema.hpp"
#include "data/program_files.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using namespace tarnafal::data;
namespace fs = std::filesystem;

namespace {

// Fixture: each test gets its own database file, made from the case schema script alone, so that
// addArchiveStructures meets a database as an older version left it.
class ArchiveSchema : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep files from different runs and tests apart, and
    // remove clears a file left behind by a run that stopped early.
    file_ = fs::temp_directory_path() / ("tarnafal_archive_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb");
    fs::remove(file_);
    // A database as an older version made it: the schema script alone.
    db_.emplace(
        Database::create(file_, "pw", test_support::readTextFile(fs::path(TARNAFAL_ASSETS_DIR) / kCaseSchemaFile)));
  }
  void TearDown() override {
    // The Database is closed before its file is removed.
    db_.reset();
    fs::remove(file_);
  }
  Database& db() { return *db_; }

  // Seeds one case numbered `number` with `heirs` heir rows named "وارث 1" up to "وارث n", passing
  // the deceased's name as the title too; nullopt leaves the name empty.
  void store(std::int64_t number, const std::optional<std::string>& deceased, int heirs) {
    test_support::StoredSingleCase stored{.number = number, .deceased = deceased, .title = deceased};
    for (int i = 1; i <= heirs; ++i) stored.heirs.push_back({"ابن", "وارث " + std::to_string(i)});
    test_support::seedSingleCase(db(), stored);
  }
  // "name|number|heirs" lines: the list as kept, and as the archive's rows group.
  std::vector<std::string> lines(const std::string& sql) {
    std::vector<std::string> out;
    // A NULL name is written as "NULL", so it stays distinct from an empty name when lists are
    // compared.
    for (const Row& row : db().query(sql)) {
      out.push_back((isNull(row.at(0)) ? std::string("NULL") : asText(row.at(0))) + "|" + asText(row.at(1)) + "|" +
                    asText(row.at(2)));
    }
    return out;
  }
  std::vector<std::string> kept() {
    // Ordered by the same keys as grouped(), so the two lists compare line by line with EXPECT_EQ.
    return lines("SELECT deth_name, case_no, heirs FROM WARITH_GENERAL_LIST ORDER BY deth_name, case_no");
  }
  std::vector<std::string> grouped() {
    return lines(
        "SELECT deth_name, case_no, count(*) FROM WARITH_GENERAL GROUP BY deth_name, case_no "
        "ORDER BY deth_name, case_no");
  }
  // Lists the type and name of each schema object whose name starts with WARITH or DETH, sorted,
  // so two snapshots compare equal only if nothing was added or dropped.
  std::vector<std::string> objects() {
    std::vector<std::string> out;
    for (const Row& row : db().query("SELECT type || ' ' || name FROM sqlite_master WHERE name LIKE 'WARITH%' OR "
                                     "name LIKE 'DETH%' ORDER BY 1")) {
      out.push_back(asText(row.at(0)));
    }
    return out;
  }

  fs::path file_;
  std::optional<Database> db_;
};

}  // namespace

TEST_F(ArchiveSchema, AnOlderDatabaseGainsThemAndKeepsItsData) {
  store(1, std::string("زيد"), 3);
  store(2, std::string("عمرو"), 1);
  store(3, std::nullopt, 2);        // a case without a deceased's name still has its line
  store(3, std::string("زيد"), 1);  // one number under two names: two lines, as the groups are
  // Every heir row is taken before the call and compared field by field as text after it, which
  // shows the call leaves the archive's data as it was.
  const std::vector<Row> before = db().query("SELECT * FROM WARITH_GENERAL ORDER BY rowid");

  addArchiveStructures(db());
  // Case 3 gives two lines, NULL with 2 heirs and زيد with 1, so the list groups by name and
  // number, not by number alone; SQLite sorts NULL first.
  EXPECT_EQ(kept(), (std::vector<std::string>{"NULL|3|2", "زيد|1|3", "زيد|3|1", "عمرو|2|1"}));
  EXPECT_EQ(kept(), grouped());
  const std::vector<Row> after = db().query("SELECT * FROM WARITH_GENERAL ORDER BY rowid");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    for (std::size_t f = 0; f < after[i].size(); ++f) EXPECT_EQ(asText(after[i].at(f)), asText(before[i].at(f)));
  }
  const std::vector<std::string> made = objects();
  for (const char* name :
       {"index WARITH_GENERAL_case_no", "index WARITH_GENERAL_no_check", "index DETH_GENERAL_case_no",
        "index DETH_GENERAL_case_name", "index WARITH_DUBLE_GENERAL_case_no", "index WARITH_GENERAL_TEST_case_no",
        "table WARITH_GENERAL_LIST", "index WARITH_GENERAL_LIST_deth_name", "index WARITH_GENERAL_LIST_case_no",
        "trigger WARITH_GENERAL_LIST_insert", "trigger WARITH_GENERAL_LIST_delete",
        "trigger WARITH_GENERAL_LIST_update"}) {
    EXPECT_NE(std::find(made.begin(), made.end(), name), made.end()) << name;
  }

  // Made once: a database that has them all is only read (a read-only one opens as well).
  db().exec("PRAGMA query_only = 1");
  // With query_only set, any write throws, so passing shows that a second call on a complete
  // database only reads.
  EXPECT_NO_THROW(addArchiveStructures(db()));
  db().exec("PRAGMA query_only = 0");
  EXPECT_EQ(objects(), made);
}

TEST_F(ArchiveSchema, TheListFollowsEveryWriteOfTheArchive) {
  addArchiveStructures(db());
  struct Step {
    const char* what;
    std::function<void()> write;
  };
  // Each step is followed by the same check, and SCOPED_TRACE names the step that broke it.
  // Resetting no_check touches a field outside the list's key, so the list must stay as it is.
  const Step steps[] = {
      {"store three cases",
       [&] {
         store(1, std::string("زيد"), 3);
         store(2, std::string("عمرو"), 2);
         store(3, std::string("هند"), 1);
       }},
      {"a case stored again under its number", [&] { store(1, std::string("زيد"), 2); }},
      {"one heir deleted",
       [&] { db().exec("DELETE FROM WARITH_GENERAL WHERE case_no = 2 AND warith_name = 'وارث 1'"); }},
      {"the last heir of a case deleted", [&] { db().exec("DELETE FROM WARITH_GENERAL WHERE case_no = 3"); }},
      {"a deceased renamed", [&] { db().exec("UPDATE WARITH_GENERAL SET deth_name = 'بكر' WHERE case_no = 2"); }},
      {"part of a case renamed",
       [&] { db().exec("UPDATE WARITH_GENERAL SET deth_name = 'خالد' WHERE case_no = 1 AND ar = 1"); }},
      {"a case renumbered", [&] { db().exec("UPDATE WARITH_GENERAL SET case_no = 7 WHERE case_no = 1"); }},
      {"a name emptied to NULL", [&] { db().exec("UPDATE WARITH_GENERAL SET deth_name = NULL WHERE case_no = 2"); }},
      {"the answer field reset", [&] { db().exec("UPDATE WARITH_GENERAL SET no_check = 0 WHERE no_check IS NOT 0"); }},
      {"the archive emptied", [&] { db().exec("DELETE FROM WARITH_GENERAL"); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    EXPECT_EQ(kept(), grouped());
  }
  // Once the archive is emptied, the list has no line left: a group loses its line when its last
  // row goes.
  EXPECT_TRUE(kept().empty());
}

TEST_F(ArchiveSchema, AListThatLostATriggerIsMadeAgainFromTheArchive) {
  addArchiveStructures(db());
  store(1, std::string("زيد"), 2);
  // Without the insert trigger, case 2 enters the archive but gets no line, which leaves the list
  // out of step with it.
  db().exec("DROP TRIGGER WARITH_GENERAL_LIST_insert");
  store(2, std::string("عمرو"), 1);  // not in the list now
  ASSERT_NE(kept(), grouped());
  // A second call is expected to rebuild the list from the archive's rows. The store that follows
  // shows the insert trigger works again.
  addArchiveStructures(db());
  EXPECT_EQ(kept(), grouped());
  store(3, std::string("هند"), 1);
  EXPECT_EQ(kept(), grouped());
}
