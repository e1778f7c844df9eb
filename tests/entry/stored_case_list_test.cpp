// The stored-case list and its filters read the list the database keeps of the archive; every
// filter gives exactly the lines that grouping the archive's heir rows gives, in the list's order,
// after any storing, rewriting and deleting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "entry/common/report_names.hpp"
#include "entry/single/archive.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using namespace tarnafal::entry;
namespace fs = std::filesystem;

namespace {

class StoredCaseList : public test_support::CaseDatabaseTest {
 protected:
  void store(long long number, const std::string& deceased, int heirs) {
    db().exec("DELETE FROM WARITH");
    for (int i = 0; i < heirs; ++i) {
      db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', ?)", {"وارث " + std::to_string(i)});
    }
    storeCase(db(), {deceased, deceased, "المعد", entry::kNoAddressee}, number);
  }
  static std::vector<std::string> shown(const StoredCaseListing& list) {
    EXPECT_TRUE(list.damaged.empty());
    std::vector<std::string> out;
    for (const StoredCaseLine& line : list.lines) out.push_back(line.deceased + "|" + std::to_string(line.number));
    return out;
  }
  // The lines as the archive's rows group under the list's own statements (HAVING on the groups).
  std::vector<std::string> grouped(const std::string& having, const data::Database::Params& params) {
    std::vector<std::string> out;
    for (const data::Row& row :
         db().query("SELECT case_no, deth_name FROM WARITH_GENERAL GROUP BY case_no, deth_name " + having +
                        " ORDER BY deth_name, case_no",
                    params)) {
      out.push_back(data::asText(row.at(1)) + "|" + data::asText(row.at(0)));
    }
    return out;
  }
};

}  // namespace

TEST_F(StoredCaseList, EveryFilterGivesTheArchivesGroupsInTheListsOrder) {
  store(1, "عبد الله", 3);
  store(2, "عبد الرحمن", 2);
  store(3, "زيد", 1);
  store(10, "عبد الله", 4);
  store(12, "علي", 2);
  store(100, "عمرو", 1);
  store(21, "عبد", 1);
  rewriteCase(db(), {"زيد بن علي", "زيد", "المعد", entry::kNoAddressee}, 3);  // a renamed deceased moves in the list
  deleteCase(db(), 12);                                                       // a deleted case leaves it

  struct Case {
    ListFilter filter;
    std::string text;
    std::string having;  // the same filter on the groups of the archive
    data::Database::Params params;
  };
  using P = data::Database::Params;
  const Case cases[] = {
      {ListFilter::Whole, "", "", {}},
      {ListFilter::ExactNumber, "10", "HAVING case_no = ?", {std::int64_t{10}}},
      {ListFilter::ExactNumber, "12", "HAVING case_no = ?", {std::int64_t{12}}},
      {ListFilter::ExactNumber, "abc", "HAVING 0", {}},
      {ListFilter::ExactNumber, "1e30", "HAVING 0", {}},  // out of range: no number, no case
      {ListFilter::NumberPrefix, "1", "HAVING substr(CAST(case_no AS TEXT), 1, ?) = ?",
       P{std::int64_t{1}, std::string("1")}},
      {ListFilter::NumberPrefix, "10", "HAVING substr(CAST(case_no AS TEXT), 1, ?) = ?",
       P{std::int64_t{2}, std::string("10")}},
      // A text that is no case number lists no case, not those of the number it begins with.
      {ListFilter::NumberPrefix, "1x", "HAVING 0", {}},
      {ListFilter::ExactNumber, "10.5", "HAVING 0", {}},
      // The digits of an Arabic keyboard, and their Persian forms.
      {ListFilter::ExactNumber, "١٠", "HAVING case_no = ?", {std::int64_t{10}}},
      {ListFilter::NumberPrefix, "۱", "HAVING substr(CAST(case_no AS TEXT), 1, ?) = ?",
       P{std::int64_t{1}, std::string("1")}},
      {ListFilter::NumberPrefix, "1e30", "HAVING 0", {}},
      {ListFilter::ExactNumber, "1 0", "HAVING 0", {}},
      {ListFilter::NamePrefix, "عبد", "HAVING substr(deth_name, 1, ?) = ?", P{std::int64_t{3}, std::string("عبد")}},
      {ListFilter::NamePrefix, "عبد ال", "HAVING substr(deth_name, 1, ?) = ?",
       P{std::int64_t{6}, std::string("عبد ال")}},
      {ListFilter::NamePrefix, "ع", "HAVING substr(deth_name, 1, ?) = ?", P{std::int64_t{1}, std::string("ع")}},
      {ListFilter::NamePrefix, "زيد بن علي", "HAVING substr(deth_name, 1, ?) = ?",
       P{std::int64_t{10}, std::string("زيد بن علي")}},
      {ListFilter::NamePrefix, "سعيد", "HAVING substr(deth_name, 1, ?) = ?", P{std::int64_t{4}, std::string("سعيد")}},
      {ListFilter::NamePrefix, "", "HAVING substr(deth_name, 1, ?) = ?", P{std::int64_t{0}, std::string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + c.having);
    EXPECT_EQ(shown(storedCaseList(db(), c.filter, c.text)), grouped(c.having, c.params));
  }
  EXPECT_EQ(
      shown(storedCaseList(db(), ListFilter::Whole)),
      (std::vector<std::string>{"زيد بن علي|3", "عبد|21", "عبد الرحمن|2", "عبد الله|1", "عبد الله|10", "عمرو|100"}));
}
