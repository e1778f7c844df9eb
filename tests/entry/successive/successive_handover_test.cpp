// The run of the successive-deaths window: the case in hand is checked in order, and only a case the
// solver can read whole reaches DETH and WARITH_DUBLE with its header and the report names.
#include <gtest/gtest.h>

#include "entry/common/report_names.hpp"
#include "entry/successive/successive_handover.hpp"
#include "entry/successive/successive_texts.hpp"
#include "successive_fixture.hpp"

using namespace tarnafal;
using namespace tarnafal::entry::successive;
using tarnafal::test_support::DeathBlock;
using tarnafal::test_support::writeBlocks;

namespace {

class SuccessiveRun : public test_support::SuccessiveCaseTest {};

// A wife and a son; the son dies leaving his mother and his own son.
const std::vector<DeathBlock> kTwoDeceased = {{"زيد", {{"زوجة", "هند"}, {"ابن", "عمرو"}}},
                                              {"عمرو", {{"ام", "هند"}, {"ابن", "بكر"}}}};

}  // namespace

TEST_F(SuccessiveRun, ATwoDeceasedCaseWithAPreparerAndNoAddresseeIsHandedOver) {
  writeBlocks(db(), kTwoDeceased);
  db().exec("INSERT INTO REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES ('تركة')");
  db().exec("INSERT INTO ADRESS_ENTRY_NAME_REPORT (ADRESS_ENTRY_NAME) VALUES ('جهة سابقة')");

  const RunOutcome outcome = handOverCase(db(), {"", "", "المعد", ""});
  ASSERT_TRUE(outcome.accepted()) << *outcome.refusal;

  EXPECT_EQ(texts("SELECT deth_name, arrange, deth_status, case_name, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME, "
                  "arrange_general IS NULL FROM DETH ORDER BY rowid"),
            (std::vector<std::string>{"زيد|1|||المعد||1", "عمرو|2|ثم توفي||المعد||1"}));
  EXPECT_EQ(texts("SELECT WARITH_name, arrange, WARITH_relation FROM WARITH_DUBLE ORDER BY rowid"),
            (std::vector<std::string>{"هند|1|زوجة", "عمرو|1|ابن", "هند|2|ام", "بكر|2|ابن"}));
  EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = '-'"), 1);
  EXPECT_EQ(texts("SELECT * FROM DATA_ENTRY_NAME_REPORT"), (std::vector<std::string>{"المعد"}));
  EXPECT_TRUE(texts("SELECT * FROM ADRESS_ENTRY_NAME_REPORT").empty());
  EXPECT_TRUE(texts("SELECT * FROM REPORT_DESTRIBUTER").empty());
  // Every line of the case in hand carries the header; the lines themselves are as they were.
  EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE DATA_ENTRY_NAME = 'المعد' AND ADRESS_ENTRY_NAME = ''"), 6);

  // A second run with the none value: the list keeps one "-", the report still names no addressee.
  ASSERT_TRUE(handOverCase(db(), {"", "", "المعد", entry::kNoAddressee}).accepted());
  EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = '-'"), 1);
  EXPECT_TRUE(texts("SELECT * FROM ADRESS_ENTRY_NAME_REPORT").empty());
}

TEST_F(SuccessiveRun, TheHeaderOfAStoredCaseReachesEveryDeceasedAndTheReport) {
  writeBlocks(db(), kTwoDeceased);
  ASSERT_TRUE(handOverCase(db(), {"7", "زيد", "م'عد", "محكمة 'الاحوال'"}).accepted());
  EXPECT_EQ(texts("SELECT DISTINCT case_name, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME FROM DETH"),
            (std::vector<std::string>{"زيد|م'عد|محكمة 'الاحوال'"}));
  EXPECT_EQ(texts("SELECT * FROM ADRESS_ENTRY_NAME_REPORT"), (std::vector<std::string>{"محكمة 'الاحوال'"}));
  EXPECT_EQ(texts("SELECT * FROM DATA_ENTRY_NAME_REPORT"), (std::vector<std::string>{"م'عد"}));
  EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME"), 0);  // an addressee was given: no "-"
}

// Each refusal: the first failing check's message, nothing written beyond the rebuilt tables and the
// "-" of the addressee list.
TEST_F(SuccessiveRun, RefusalsInTheirOrder) {
  using test_support::chainOf;
  struct Case {
    const char* what;
    std::vector<DeathBlock> blocks;
    const char* extraLines;  // SQL run after the blocks are written, or nullptr
    std::string preparer;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {"an empty case", {}, nullptr, "المعد", texts::kIncompleteCase},
      {"an empty case and no preparer: the case comes first", {}, nullptr, "", texts::kIncompleteCase},
      {"no preparer", kTwoDeceased, nullptr, "", texts::kNoPreparer},
      {"an heir line outside every block", kTwoDeceased,
       "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name) VALUES ('بنت', 'سعاد')", "المعد",
       texts::kIncompleteCase},
      {"heirs of a block that has no deceased line", kTwoDeceased,
       "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('بنت', 'سعاد', 3)", "المعد",
       texts::kIncompleteCase},
      {"an orphan line and no preparer: the case comes first", kTwoDeceased,
       "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name) VALUES ('بنت', 'سعاد')", "", texts::kIncompleteCase},
      {"a relation without a name", kTwoDeceased,
       "INSERT INTO MUNASKA_TEMP (warith_relation, arrange) VALUES ('بنت', 1)", "المعد", texts::kIncompleteCase},
      {"a name without a relation", kTwoDeceased, "INSERT INTO MUNASKA_TEMP (warith_name, arrange) VALUES ('سعاد', 1)",
       "المعد", texts::kIncompleteCase},
      {"a second deceased line in one block", kTwoDeceased,
       "INSERT INTO MUNASKA_TEMP (deth_name, deth_status, arrange) VALUES ('بكر', 'ثم توفي', 2)", "المعد",
       texts::kIncompleteCase},
      {"a single deceased", {kTwoDeceased[0]}, nullptr, "المعد", texts::kDeceasedCount},
      {"30 deceased", chainOf(30), nullptr, "المعد", nullptr},
      {"31 deceased", chainOf(31), nullptr, "المعد", texts::kDeceasedCount},
      {"a deceased without heirs", {kTwoDeceased[0], {"عمرو", {}}}, nullptr, "المعد", texts::kDeceasedWithoutHeirs},
      {"a later deceased who is nobody's heir",
       {kTwoDeceased[0], {"خالد", {{"ابن", "بكر"}}}},
       nullptr,
       "المعد",
       texts::kDeceasedNotAnHeir},
      // Q dies second but is named only among the heirs of S, who dies after him.
      {"a later deceased who is an heir only of a deceased who died after him",
       {{"A", {{"ابن", "S"}}}, {"Q", {{"ابن", "R"}}}, {"S", {{"ابن", "Q"}}}},
       nullptr,
       "المعد",
       texts::kDeceasedNotAnHeir},
      {"a later deceased who is an heir of the deceased just before him",
       {{"A", {{"ابن", "S"}}}, {"S", {{"ابن", "Q"}}}, {"Q", {{"ابن", "R"}}}},
       nullptr,
       "المعد",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"MUNASKA_TEMP", "DETH", "WARITH_DUBLE", "ADRESS_ENTRY_NAME", "DATA_ENTRY_NAME_REPORT"}) {
      db().exec(std::string("DELETE FROM ") + table);
    }
    db().exec("INSERT INTO DATA_ENTRY_NAME_REPORT (DATA_ENTRY_NAME) VALUES ('سابق')");
    writeBlocks(db(), c.blocks);
    if (c.extraLines) db().exec(c.extraLines);

    const RunOutcome outcome = handOverCase(db(), {"", "", c.preparer, ""});
    if (c.refusal) {
      ASSERT_FALSE(outcome.accepted());
      EXPECT_EQ(*outcome.refusal, c.refusal);
      EXPECT_EQ(texts("SELECT * FROM DATA_ENTRY_NAME_REPORT"), (std::vector<std::string>{"سابق"}));
      EXPECT_EQ(count("SELECT count(*) FROM DETH WHERE DATA_ENTRY_NAME IS NOT NULL"), 0);
    } else {
      EXPECT_TRUE(outcome.accepted()) << *outcome.refusal;
      EXPECT_EQ(count("SELECT count(*) FROM DETH"), static_cast<long long>(c.blocks.size()));
    }
    // The rebuilt tables and the none value stay after a refusal as after a hand-over.
    EXPECT_EQ(count("SELECT count(*) FROM DETH"), count("SELECT count(*) FROM MUNASKA_TEMP WHERE deth_name <> ''"));
    EXPECT_EQ(count("SELECT count(*) FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = '-'"), 1);
  }
}

// The archive asks for the preparer before anything else; the rest of the checks keep their order.
TEST_F(SuccessiveRun, TheArchiveAsksForThePreparerFirst) {
  writeBlocks(db(), {kTwoDeceased[0]});
  db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name) VALUES ('بنت', 'سعاد')");
  rebuildSolverTables(db());
  EXPECT_EQ(checkCase(db(), "", CheckOrder::Archive), std::optional<std::string>(texts::kNoPreparer));
  EXPECT_EQ(checkCase(db(), "", CheckOrder::Run), std::optional<std::string>(texts::kIncompleteCase));
  EXPECT_EQ(checkCase(db(), "المعد", CheckOrder::Archive), std::optional<std::string>(texts::kIncompleteCase));
}
