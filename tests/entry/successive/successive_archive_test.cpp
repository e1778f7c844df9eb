// The archive of successive-deaths cases: numbering, storing once, refusals that store nothing,
// rewriting and deleting the case in hand's number, and loading a stored case back as it was stored.
#include <gtest/gtest.h>

#include "core/text.hpp"
#include "entry/common/stored_case_numbers.hpp"
#include "entry/successive/successive_archive.hpp"
#include "entry/successive/successive_texts.hpp"
#include "successive_fixture.hpp"
#include "support/stored_cases.hpp"

using namespace tarnafal;
using namespace tarnafal::entry;
using namespace tarnafal::entry::successive;
using tarnafal::test_support::DeathBlock;
using tarnafal::test_support::writeBlocks;
using Result = ArchiveOutcome::Result;

namespace {

const std::vector<DeathBlock> kTwoDeceased = {{"زيد", {{"زوجة", "هند"}, {"ابن", "عمرو"}}},
                                              {"عمرو", {{"ام", "هند"}, {"ابن", "بكر"}}}};

class SuccessiveArchive : public test_support::SuccessiveCaseTest {
 protected:
  // The new case of the window: the case in hand emptied.
  void newCase() {
    for (const char* table : {"DETH", "WARITH_DUBLE", "MUNASKA_TEMP", "CHECK_NAME"}) {
      db().exec(std::string("DELETE FROM ") + table);
    }
  }
  // Stores `blocks` as a new case and returns the header the window then shows.
  SuccessiveHeader storeNew(const std::vector<DeathBlock>& blocks,
                            const SuccessiveHeader& header = {"", "", "المعد", ""}) {
    newCase();
    writeBlocks(db(), blocks);
    const ArchiveOutcome out = storeSuccessiveCase(db(), header);
    EXPECT_EQ(out.result, Result::Done) << out.message;
    return out.header;
  }
  // The lines of the case in hand as the grid shows them.
  std::vector<std::string> lines() {
    return texts(
        "SELECT arrange, deth_name, deth_status, warith_relation, warith_name, case_no, DATA_ENTRY_NAME, "
        "ADRESS_ENTRY_NAME FROM MUNASKA_TEMP ORDER BY arrange, ar");
  }
  std::vector<std::string> stored(long long number) {
    std::vector<std::string> out = texts(
        "SELECT case_name, deth_name, arrange, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME FROM DETH_GENERAL "
        "WHERE case_no = ? ORDER BY arrange",
        {std::int64_t(number)});
    for (const std::string& heir : texts("SELECT arrange, warith_relation, warith_name FROM WARITH_DUBLE_GENERAL "
                                         "WHERE case_no = ? ORDER BY rowid",
                                         {std::int64_t(number)})) {
      out.push_back(heir);
    }
    return out;
  }
};

}  // namespace

TEST_F(SuccessiveArchive, NumbersFollowTheHighestStoredCase) {
  EXPECT_EQ(nextSuccessiveCaseNumber(db()).number, 1);
  EXPECT_EQ(storeNew(kTwoDeceased).number, "1");
  db().exec("DELETE FROM DETH_GENERAL");
  for (long long n : {1, 2, 5}) {
    test_support::seedSuccessiveCase(db(), {.number = n, .title = "x", .deaths = {{"x"}}});
  }
  const SuccessiveHeader header = storeNew(kTwoDeceased);
  EXPECT_EQ(header.number, "6");
  EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE case_no <> 6"), 0);
}

TEST_F(SuccessiveArchive, StoringTwiceKeepsOneCopy) {
  newCase();
  writeBlocks(db(), kTwoDeceased);
  const ArchiveOutcome first = storeSuccessiveCase(db(), {"", "", "المعد", ""});
  ASSERT_EQ(first.result, Result::Done);
  EXPECT_EQ(first.message, std::string(texts::kStoredUnder) + tarnafal::shownLeftToRight("1"));
  EXPECT_EQ(first.header.number, "1");
  EXPECT_EQ(first.header.title, "زيد");  // the title defaults to the first deceased
  EXPECT_EQ(stored(1), (std::vector<std::string>{"زيد|زيد|1|المعد|", "زيد|عمرو|2|المعد|", "1|زوجة|هند", "1|ابن|عمرو",
                                                 "2|ام|هند", "2|ابن|بكر"}));
  EXPECT_EQ(texts("SELECT arrange_general FROM DETH ORDER BY arrange"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = '-'"), 1);

  const ArchiveOutcome second = storeSuccessiveCase(db(), first.header);
  EXPECT_EQ(second.result, Result::Refused);
  EXPECT_EQ(second.message, texts::kAlreadyStored);
  EXPECT_EQ(count("SELECT count(DISTINCT case_no) FROM DETH_GENERAL"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE_GENERAL"), 4);

  // After a restart the number comes back from the lines with an empty title: still stored.
  EXPECT_EQ(storeSuccessiveCase(db(), {"1", "", "المعد", ""}).message, texts::kAlreadyStored);
  EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL"), 2);
}

TEST_F(SuccessiveArchive, ACaseThatFailsACheckStoresNothing) {
  struct Case {
    const char* what;
    std::vector<DeathBlock> blocks;
    const char* orphan;  // an heir line outside every block, or nullptr
    std::string preparer;
    const char* refusal;
  };
  const Case cases[] = {
      {"31 deceased", test_support::chainOf(31), nullptr, "المعد", texts::kDeceasedCount},
      {"a single deceased", {kTwoDeceased[0]}, nullptr, "المعد", texts::kDeceasedCount},
      {"the second deceased is nobody's heir",
       {kTwoDeceased[0], {"خالد", {{"ابن", "بكر"}}}},
       nullptr,
       "المعد",
       texts::kDeceasedNotAnHeir},
      {"a deceased without heirs", {kTwoDeceased[0], {"عمرو", {}}}, nullptr, "المعد", texts::kDeceasedWithoutHeirs},
      {"an heir line outside every block", kTwoDeceased, "بنت", "المعد", texts::kIncompleteCase},
      {"no preparer, though later checks fail too", {kTwoDeceased[0]}, "بنت", "", texts::kNoPreparer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newCase();
    writeBlocks(db(), c.blocks);
    if (c.orphan)
      db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name) VALUES (?, 'سعاد')", {std::string(c.orphan)});
    const ArchiveOutcome out = storeSuccessiveCase(db(), {"", "", c.preparer, ""});
    EXPECT_EQ(out.result, Result::Refused);
    EXPECT_EQ(out.message, c.refusal);
    EXPECT_EQ(out.header.number, "");
    EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE_GENERAL"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE case_no <> 0"), 0);
  }
  // Thirty deceased are stored.
  EXPECT_EQ(storeNew(test_support::chainOf(30)).number, "1");
  EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL WHERE case_no = 1"), 30);
}

// A stored case comes back line for line: names with quotes, the deceased line first in each block,
// the statuses, heirs added to an earlier block after a later one was opened, the header.
TEST_F(SuccessiveArchive, ARoundTripGivesTheSameLines) {
  newCase();
  writeBlocks(db(), {{"عبد الله 'الكبير'", {{"زوجة", "هند"}, {"ابن", "O'Neil"}}},
                     {"O'Neil", {{"ام", "هند"}, {"بنت", "سعاد"}}},
                     {"سعاد", {{"زوج", "خالد"}, {"ام", "هند"}}}});
  // Heirs given to the first block after the later blocks were opened (their lines come last).
  db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('بنت', 'ليلى', 1)");
  db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'زيد', 1)");
  const SuccessiveHeader header{"", "", "م'عد", "محكمة 'الاحوال'"};
  // Leaving the preparer or the addressee box writes both names into every line.
  db().exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?", {header.preparer, header.addressee});
  const ArchiveOutcome out = storeSuccessiveCase(db(), header);
  ASSERT_EQ(out.result, Result::Done) << out.message;
  const std::vector<std::string> before = lines();

  newCase();
  db().exec("DELETE FROM DATA_ENTRY_NAME");
  db().exec("DELETE FROM ADRESS_ENTRY_NAME");
  const std::optional<SuccessiveHeader> loaded = LOAD_STORED_CASE(db(), 1);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->number, "1");
  EXPECT_EQ(loaded->title, "عبد الله 'الكبير'");
  EXPECT_EQ(loaded->preparer, "م'عد");
  EXPECT_EQ(loaded->addressee, "محكمة 'الاحوال'");
  EXPECT_EQ(lines(), before);
  EXPECT_EQ(lines().front(), "1|عبد الله 'الكبير'||||1|م'عد|محكمة 'الاحوال'");
  EXPECT_EQ(texts("SELECT arrange, warith_name FROM MUNASKA_TEMP WHERE arrange = 1 AND warith_name <> '' ORDER BY ar"),
            (std::vector<std::string>{"1|هند", "1|O'Neil", "1|ليلى", "1|زيد"}));
  // Each block opens with its deceased line.
  EXPECT_EQ(texts("SELECT deth_name, deth_status FROM MUNASKA_TEMP WHERE ar IN "
                  "(SELECT min(ar) FROM MUNASKA_TEMP GROUP BY arrange) ORDER BY arrange"),
            (std::vector<std::string>{"عبد الله 'الكبير'|", "O'Neil|ثم توفي", "سعاد|ثم توفي"}));
  // The solver's tables as a run would leave them, with the stored block numbers and header.
  EXPECT_EQ(texts("SELECT deth_name, arrange, arrange_general, deth_status, case_name, DATA_ENTRY_NAME, "
                  "ADRESS_ENTRY_NAME FROM DETH ORDER BY arrange"),
            (std::vector<std::string>{"عبد الله 'الكبير'|1|1||عبد الله 'الكبير'|م'عد|محكمة 'الاحوال'",
                                      "O'Neil|2|2|ثم توفي|عبد الله 'الكبير'|م'عد|محكمة 'الاحوال'",
                                      "سعاد|3|3|ثم توفي|عبد الله 'الكبير'|م'عد|محكمة 'الاحوال'"}));
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE WHERE arrange_general = arrange AND ar = 0"), 8);
  // The stored names are back in their pick lists.
  EXPECT_EQ(texts("SELECT * FROM DATA_ENTRY_NAME"), (std::vector<std::string>{"م'عد"}));
  EXPECT_EQ(texts("SELECT * FROM ADRESS_ENTRY_NAME"), (std::vector<std::string>{"محكمة 'الاحوال'"}));
}

// The case in hand as a run left it, its number and header read from its own lines: unsaved until
// it is stored as it stands, and again once a line or its preparer changes.
TEST_F(SuccessiveArchive, TheCaseARunLeftIsUnsavedUntilItIsStoredAsItStands) {
  newCase();
  EXPECT_FALSE(successiveCaseInHandUnsaved(db())) << "no lines";
  writeBlocks(db(), kTwoDeceased);
  db().exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = 'المعد'");
  EXPECT_TRUE(successiveCaseInHandUnsaved(db())) << "never stored";
  storeNew(kTwoDeceased);
  const struct {
    const char* what;
    const char* change;
    bool unsaved;
  } cases[] = {
      {"as stored", "", false},
      {"a heir renamed", "UPDATE MUNASKA_TEMP SET warith_name = 'بكر2' WHERE warith_name = 'بكر'", true},
      {"another preparer", "UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = 'غيره'", true},
      {"a line more",
       "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange, case_no, DATA_ENTRY_NAME) "
       "VALUES ('بنت', 'ليلى', 2, 1, 'المعد')",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(LOAD_STORED_CASE(db(), 1).has_value());
    if (*c.change != '\0') db().exec(c.change);
    EXPECT_EQ(successiveCaseInHandUnsaved(db()), c.unsaved);
  }
}

TEST_F(SuccessiveArchive, AnUnknownNumberKeepsTheCaseInHand) {
  storeNew(kTwoDeceased);
  newCase();
  writeBlocks(db(), {{"لم يخزن", {{"ابن", "علي"}}}});
  const std::vector<std::string> before = lines();
  for (long long number : {0, 2, 99}) {
    EXPECT_FALSE(LOAD_STORED_CASE(db(), number).has_value()) << number;
    EXPECT_EQ(lines(), before) << number;
  }
}

TEST_F(SuccessiveArchive, ARewriteAfterALoadReplacesEveryRowOfItsNumber) {
  storeNew({{"A", {{"زوجة", "W"}, {"ابن", "S"}, {"بنت", "D"}}}, {"S", {{"ام", "W"}, {"اخت", "D"}}}});
  const SuccessiveHeader other = storeNew(kTwoDeceased);
  const std::vector<std::string> otherStored = stored(2);
  ASSERT_EQ(other.number, "2");

  const std::optional<SuccessiveHeader> loaded = LOAD_STORED_CASE(db(), 1);
  ASSERT_TRUE(loaded.has_value());
  // One heir goes, the first deceased is renamed, the preparer changes.
  db().exec("DELETE FROM MUNASKA_TEMP WHERE warith_name = 'D' AND arrange = 1");
  db().exec("DELETE FROM MUNASKA_TEMP WHERE warith_name = 'D' AND arrange = 2");
  db().exec("UPDATE MUNASKA_TEMP SET deth_name = 'A2' WHERE deth_name = 'A'");
  SuccessiveHeader inHand = *loaded;
  inHand.preparer = "معد آخر";

  const ArchiveOutcome out = rewriteSuccessiveCase(db(), inHand);
  ASSERT_EQ(out.result, Result::Done) << out.message;
  EXPECT_EQ(out.message, std::string(texts::kRewritten) + tarnafal::shownLeftToRight("1"));
  EXPECT_EQ(out.header.title, "A2");
  EXPECT_EQ(stored(1),
            (std::vector<std::string>{"A2|A2|1|معد آخر|", "A2|S|2|معد آخر|", "1|زوجة|W", "1|ابن|S", "2|ام|W"}));
  EXPECT_EQ(stored(2), otherStored);
  EXPECT_EQ(texts("SELECT arrange_general FROM DETH ORDER BY arrange"), (std::vector<std::string>{"1", "2"}));
}

// A case in hand is rewritten only when it knows both its title and its number, as it does once it
// was stored or recalled. After a restart the window knows the number from the lines but not the
// title: the rewrite then ends without a word and the archive keeps its rows, as it does for a case
// never stored, a number no stored case has, and a case that fails a check.
TEST_F(SuccessiveArchive, ARewriteNeedsTheTitleAndTheNumberAndSaysWhyWhenItLacksThem) {
  storeNew(kTwoDeceased);
  db().exec("UPDATE MUNASKA_TEMP SET warith_name = 'بكر بن عمرو' WHERE warith_name = 'بكر'");
  const std::vector<std::string> kept = stored(1);
  // Each press that rewrites nothing says why: a case in hand opened again with its stored number is
  // to be recalled by that number first; one of no stored number is recalled or stored as new.
  const std::string recallFirst = std::string(tarnafal::entry::kRewriteNeedsRecallBefore) +
                                  tarnafal::shownLeftToRight("1") + tarnafal::entry::kRewriteNeedsRecallAfter;
  const struct {
    const char* what;
    SuccessiveHeader inHand;
    std::string why;
  } nothing[] = {
      {"no title (after a restart)", {"1", "", "المعد", ""}, recallFirst},
      {"no number", {"", "زيد", "المعد", ""}, tarnafal::entry::kNothingToRewrite},
      {"neither", {"", "", "المعد", ""}, tarnafal::entry::kNothingToRewrite},
      {"a number no case has", {"3", "زيد", "المعد", ""}, tarnafal::entry::kNothingToRewrite},
  };
  for (const auto& [what, inHand, why] : nothing) {
    const ArchiveOutcome out = rewriteSuccessiveCase(db(), inHand);
    EXPECT_EQ(out.result, Result::Refused) << what;
    EXPECT_EQ(out.message, why) << what;
    EXPECT_EQ(stored(1), kept) << what;
    EXPECT_EQ(count("SELECT count(*) FROM DETH_GENERAL WHERE case_no <> 1"), 0) << what;
  }

  const ArchiveOutcome out = rewriteSuccessiveCase(db(), {"1", "زيد", "المعد", ""});
  ASSERT_EQ(out.result, Result::Done) << out.message;
  EXPECT_EQ(out.message, std::string(texts::kRewritten) + tarnafal::shownLeftToRight("1"));
  EXPECT_EQ(out.header.title, "زيد");
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE_GENERAL WHERE case_no = 1 AND warith_name = 'بكر بن عمرو'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM WARITH_DUBLE_GENERAL"), 4);

  const std::vector<std::string> rewritten = stored(1);
  db().exec("DELETE FROM MUNASKA_TEMP WHERE arrange = 2 AND warith_name <> ''");
  const ArchiveOutcome refused = rewriteSuccessiveCase(db(), {"1", "زيد", "المعد", ""});
  EXPECT_EQ(refused.result, Result::Refused);
  EXPECT_EQ(refused.message, texts::kDeceasedWithoutHeirs);
  EXPECT_EQ(stored(1), rewritten);
}

TEST_F(SuccessiveArchive, DeletingRemovesTheStoredCaseAndTheCaseInHand) {
  storeNew(kTwoDeceased);
  const std::vector<std::string> otherStored = [&] {
    storeNew({{"A", {{"ابن", "S"}}}, {"S", {{"ابن", "T"}}}});
    return stored(2);
  }();
  const std::optional<SuccessiveHeader> loaded = LOAD_STORED_CASE(db(), 1);
  ASSERT_TRUE(loaded.has_value());
  db().exec("INSERT INTO CHECK_NAME (warith_name) VALUES ('هند')");

  // No number: nothing to delete.
  EXPECT_EQ(deleteSuccessiveCase(db(), {"", "", "المعد", ""}).result, Result::Nothing);
  EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP"), 6);

  const ArchiveOutcome out = deleteSuccessiveCase(db(), *loaded);
  ASSERT_EQ(out.result, Result::Done);
  EXPECT_EQ(out.message, std::string(texts::kDeleted) + tarnafal::shownLeftToRight("1"));
  EXPECT_EQ(out.header.number, "");
  EXPECT_EQ(out.header.title, "");
  EXPECT_EQ(out.header.preparer, "المعد");  // the header boxes keep their names
  EXPECT_TRUE(stored(1).empty());
  EXPECT_EQ(stored(2), otherStored);
  for (const char* table : {"DETH", "WARITH_DUBLE", "MUNASKA_TEMP", "CHECK_NAME"}) {
    EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table), 0) << table;
  }
  // The number is free again for the next case.
  EXPECT_EQ(nextSuccessiveCaseNumber(db()).number, 3);
}

TEST_F(SuccessiveArchive, TheStoredListNarrowsByNumberAndByTheStartOfTheTitle) {
  // Cases 1 to 12, titled by their first deceased; case 3 renamed on a rewrite, case 4 deleted.
  const char* titles[] = {"عبد الله", "عبد الرحمن", "زيد", "عمرو",     "علي", "حسن",
                          "عبد",      "خالد",       "سعد", "عبد الله", "بكر", "هشام"};
  for (const char* title : titles) storeNew({{title, {{"ابن", "S"}}}, {"S", {{"ابن", "T"}}}});
  LOAD_STORED_CASE(db(), 3);
  db().exec("UPDATE MUNASKA_TEMP SET deth_name = 'زيد بن علي' WHERE deth_name = 'زيد'");
  rewriteSuccessiveCase(db(), {"3", "زيد", "المعد", ""});
  deleteSuccessiveCase(db(), {"4", "عمرو", "المعد", ""});

  const auto shown = [&](ListFilter filter, const std::string& text) {
    std::vector<std::string> out;
    for (const StoredCaseLine& line : storedSuccessiveCaseList(db(), filter, text).lines) {
      out.push_back(line.deceased + "|" + std::to_string(line.number));
    }
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(shown(ListFilter::Whole, ""), (V{"بكر|11", "حسن|6", "خالد|8", "زيد بن علي|3", "سعد|9", "عبد|7",
                                             "عبد الرحمن|2", "عبد الله|1", "عبد الله|10", "علي|5", "هشام|12"}));
  EXPECT_EQ(shown(ListFilter::NumberPrefix, "1"), (V{"بكر|11", "عبد الله|1", "عبد الله|10", "هشام|12"}));
  EXPECT_EQ(shown(ListFilter::NumberPrefix, "12"), (V{"هشام|12"}));
  EXPECT_EQ(shown(ListFilter::NumberPrefix, "4"), V{});
  EXPECT_EQ(shown(ListFilter::ExactNumber, "1"), (V{"عبد الله|1"}));
  EXPECT_EQ(shown(ListFilter::ExactNumber, "abc"), V{});
  EXPECT_EQ(shown(ListFilter::NamePrefix, "عبد"), (V{"عبد|7", "عبد الرحمن|2", "عبد الله|1", "عبد الله|10"}));
  EXPECT_EQ(shown(ListFilter::NamePrefix, "عبد ال"), (V{"عبد الرحمن|2", "عبد الله|1", "عبد الله|10"}));
  EXPECT_EQ(shown(ListFilter::NamePrefix, "زيد"), (V{"زيد بن علي|3"}));
  EXPECT_EQ(shown(ListFilter::NamePrefix, "بن"), V{});  // a start, not a part inside the title
  EXPECT_EQ(shown(ListFilter::NamePrefix, "O'"), V{});
}
