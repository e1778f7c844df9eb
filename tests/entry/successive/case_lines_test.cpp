// The rules of the successive case in hand, worked on MUNASKA_TEMP directly: the line guards, an
// heir once per death block, the relation limits of each block, the delete guards, opening death
// blocks, and renames. Every expected refusal and state is the rule's own wording worked out by hand
// for the small case each test builds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "entry/common/relation_rules.hpp"
#include "entry/common/report_names.hpp"
#include "entry/successive/case_lines.hpp"
#include "entry/successive/death_blocks.hpp"
#include "entry/successive/renames.hpp"
#include "entry/successive/successive_table.hpp"
#include "entry/successive/successive_texts.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
using namespace tarnafal::entry;
using namespace tarnafal::entry::successive;
namespace fs = std::filesystem;
namespace st = tarnafal::entry::successive::texts;
namespace et = tarnafal::entry::texts;

namespace {

using Refusal = std::optional<std::string>;
// relation, heir, deceased, status, block (0: none)
using Row = std::tuple<std::string, std::string, std::string, std::string, long long>;

class CaseLines : public test_support::CaseDatabaseTest {
 protected:
  // A line as the table holds it, written without the rules (the case a test starts from).
  std::int64_t put(const std::string& relation, const std::string& heir, const std::string& deceased,
                   std::optional<std::int64_t> block, const std::string& status = "") {
    db().exec(
        "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, deth_name, deth_status, arrange) VALUES (?, ?, ?, ?, ?)",
        {relation, heir, deceased, status, block ? data::Value(*block) : data::Value()});
    return db().lastInsertRowid();
  }
  // The case of most tests: A died leaving his son B and his daughter C; then B died leaving his
  // sister C and his son D.
  void twoBlocks() {
    put("", "", "A", 1);
    put("ابن", "B", "", 1);
    put("بنت", "C", "", 1);
    put("", "", "B", 2, st::kThenDied);
    put("اخت", "C", "", 2);
    put("ابن", "D", "", 2);
  }
  std::vector<Row> rows() {
    std::vector<Row> out;
    for (const CaseLine& l : readCaseLines(db())) {
      out.emplace_back(l.relation, l.heir, l.deceased, l.status, l.block ? *l.block : 0);
    }
    return out;
  }
  static CaseLine heirLine(const std::string& relation, const std::string& heir,
                           std::optional<std::int64_t> block = {}) {
    CaseLine l;
    l.relation = relation;
    l.heir = heir;
    l.block = block;
    return l;
  }
  static CaseLine deceasedLine(const std::string& name) {
    CaseLine l;
    l.deceased = name;
    return l;
  }
};

TEST_F(CaseLines, EveryLineRuleRefusesInItsOrderAndWritesNothing) {
  struct Case {
    const char* what;
    CaseLine line;
    LineContext context;
    Refusal refusal;
  };
  CaseLine bothNames = heirLine("ابن", "E", 1);
  bothNames.deceased = "F";
  CaseLine deceasedWithRelation = deceasedLine("C");
  deceasedWithRelation.relation = "ابن";
  const Case cases[] = {
      {"the first deceased as an heir, before the missing relation",
       heirLine("", "A", 2),
       {true, 2},
       st::kHeirIsFirstDeceased},
      {"a line without heir name outside add-heirs mode",
       heirLine("ابن", ""),
       {false, std::nullopt},
       st::kChooseDeceasedFirst},
      {"block number 0", heirLine("ابن", "E", 0), {true, 1}, st::kBlockZero},
      {"an heir and a deceased on one line", bothNames, {true, 1}, st::kHeirAndDeceasedOnOneLine},
      {"an heir without relation", heirLine("", "E", 1), {true, 1}, st::kHeirWithoutRelation},
      {"a deceased with a relation", deceasedWithRelation, {true, 3}, st::kDeceasedWithRelation},
      {"a relation without heir", heirLine("ابن", "", 1), {true, 1}, st::kRelationWithoutHeir},
      {"a later deceased who is nobody's heir", deceasedLine("Z"), {true, 3}, st::kDeceasedNotAnHeir},
      {"the same heir twice in the block the line joins", heirLine("ابن", "D"), {true, 2}, st::kHeirTwiceInBlock},
      {"a person with a death block of his own as a new heir", heirLine("ابن", "B"), {true, 2}, st::kHeirIsDeceased},
      {"a mother in the block the line joins", heirLine("ام", "M"), {true, 2}, std::nullopt},
  };
  for (const Case& c : cases) {
    db().exec("DELETE FROM MUNASKA_TEMP");
    twoBlocks();
    const std::vector<Row> before = rows();
    const LineWrite write = writeLine(db(), c.line, c.context);
    EXPECT_EQ(write.refusal, c.refusal) << c.what;
    if (c.refusal) {
      EXPECT_EQ(rows(), before) << c.what;
    }
  }
  // The mother of the last case stands in block 2: a second one there is refused, in block 1 not.
  EXPECT_EQ(writeLine(db(), heirLine("ام", "N"), {true, 2}).refusal, std::string(" للوارث اكثر من ام"));
  EXPECT_EQ(writeLine(db(), heirLine("ام", "N"), {true, 1}).refusal, std::nullopt);
}

TEST_F(CaseLines, AnHeirStandsOnceInHisBlockAndMayInheritFromAnotherDeceased) {
  twoBlocks();
  const CaseLine fresh;
  EXPECT_EQ(checkHeirName(db(), fresh, "C", 1), std::string(st::kHeirTwiceInBlock));
  EXPECT_EQ(checkHeirName(db(), fresh, "C", 2), std::string(st::kHeirTwiceInBlock));
  EXPECT_EQ(checkHeirName(db(), fresh, "D", 1), std::nullopt) << "D inherits from A too";
  EXPECT_EQ(checkHeirName(db(), fresh, "C", std::nullopt), std::nullopt) << "a line of no block";
  EXPECT_EQ(checkHeirName(db(), fresh, "A", 2), std::string(st::kHeirIsFirstDeceased));

  // A stored line keeps its own name without counting itself; another name of its block is refused.
  CaseLine storedD;
  for (const CaseLine& l : readCaseLines(db())) {
    if (l.heir == "D") storedD = l;
  }
  EXPECT_EQ(checkHeirName(db(), storedD, "D", 2), std::nullopt);
  EXPECT_EQ(checkHeirName(db(), storedD, "C", 2), std::string(st::kHeirTwiceInBlock));
  EXPECT_EQ(checkHeirName(db(), storedD, "E", 2), std::nullopt);

  // B has his own death block: he is never named again in the grid, not even with a free name.
  CaseLine storedB;
  for (const CaseLine& l : readCaseLines(db())) {
    if (l.heir == "B") storedB = l;
  }
  EXPECT_EQ(checkHeirName(db(), storedB, "E", 1), std::string(st::kHeirIsDeceased));
  EXPECT_EQ(checkHeirName(db(), fresh, "B", std::nullopt), std::string(st::kHeirIsDeceased));
}

TEST_F(CaseLines, RelationLimitsCountWithinEachBlockLeavingTheChangedLineOut) {
  struct Case {
    const char* what;
    std::vector<std::tuple<std::string, long long>> stored;  // relation, block
    std::string relation;
    std::optional<std::int64_t> block;
    Refusal refusal;
  };
  using S = std::vector<std::tuple<std::string, long long>>;
  const S fourWives = {{"زوجة", 1}, {"زوجة", 1}, {"زوجة", 1}, {"زوجة", 1}};
  const Case cases[] = {
      {"a fourth wife", {{"زوجة", 1}, {"زوجة", 1}, {"زوجة", 1}}, "زوجة", 1, std::nullopt},
      {"a fifth wife", fourWives, "زوجة", 1, et::kFourWives},
      {"four wives of another deceased", fourWives, "زوجة", 2, std::nullopt},
      {"a second mother", {{"ام", 1}}, "ام", 1, " للوارث اكثر من ام"},
      {"the mother of another deceased", {{"ام", 1}}, "ام", 2, std::nullopt},
      {"a second father's father", {{"اب اب", 2}}, "اب اب", 2, " للوارث اكثر من اب اب"},
      {"a husband beside a wife", {{"زوجة", 1}}, "زوج", 1, et::kSpouses},
      {"a wife beside a husband", {{"زوج", 2}}, "زوجة", 2, et::kSpouses},
      {"a wife in block 1 and a husband in block 2", {{"زوجة", 1}}, "زوج", 2, std::nullopt},
      {"a second husband: the single rule first", {{"زوج", 1}}, "زوج", 1, " للوارث اكثر من زوج"},
      {"a line of no block counts among nobody", {{"ام", 1}}, "ام", std::nullopt, std::nullopt},
      {"not a relation", {}, "عم الجد", 1, et::kUnknownRelationList},
  };
  for (const Case& c : cases) {
    db().exec("DELETE FROM MUNASKA_TEMP");
    for (const auto& [relation, block] : c.stored) put(relation, "x", "", block);
    EXPECT_EQ(
        checkRelation(db(), c.relation, RelationCheck::RelationList, RelationScope::deathBlock(c.block, std::nullopt)),
        c.refusal)
        << c.what;
  }

  // Choosing again the relation a stored line has, or turning the only husband into a wife, does
  // not count the line against itself.
  db().exec("DELETE FROM MUNASKA_TEMP");
  const std::int64_t father = put("اب", "F", "", 1);
  const std::int64_t husband = put("زوج", "H", "", 1);
  EXPECT_EQ(checkRelation(db(), "اب", RelationCheck::RelationList, RelationScope::deathBlock(1, father)), std::nullopt);
  EXPECT_EQ(checkRelation(db(), "اب", RelationCheck::RelationList, RelationScope::deathBlock(1, husband)),
            std::string(" للوارث اكثر من اب"));
  EXPECT_EQ(checkRelation(db(), "زوجة", RelationCheck::RelationList, RelationScope::deathBlock(1, husband)),
            std::nullopt);

  // The single case counts all of WARITH the same way.
  db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('زوج', 'H')");
  const std::int64_t single = db().lastInsertRowid();
  EXPECT_EQ(checkRelation(db(), "زوج", RelationCheck::RelationList, RelationScope::singleCase(single)), std::nullopt);
  EXPECT_EQ(checkRelation(db(), "زوجة", RelationCheck::RelationCell, RelationScope::singleCase(single)), std::nullopt);
  EXPECT_EQ(checkRelation(db(), "زوجة", RelationCheck::RelationCell, RelationScope::singleCase()),
            std::string(et::kSpouses));
}

TEST_F(CaseLines, DeleteGuards) {
  twoBlocks();
  const std::int64_t emptyBlock = put("", "", "C", 3, st::kThenDied);
  std::map<std::string, CaseLine> byName;
  for (const CaseLine& l : readCaseLines(db()))
    byName[l.heir + "|" + l.deceased + "|" + std::to_string(l.block.value_or(0))] = l;
  EXPECT_EQ(checkDelete(db(), byName["|A|1"]), std::string(st::kDeceasedHasHeirs));
  EXPECT_EQ(checkDelete(db(), byName["B||1"]), std::string(st::kHeirHasDied));
  EXPECT_EQ(checkDelete(db(), byName["C||1"]), std::string(st::kHeirHasDied)) << "C died in block 3";
  EXPECT_EQ(checkDelete(db(), byName["D||2"]), std::nullopt);
  EXPECT_EQ(checkDelete(db(), byName["|C|3"]), std::nullopt) << "a deceased whose block has no heirs";
  deleteLine(db(), emptyBlock);
  EXPECT_EQ(checkDelete(db(), byName["C||1"]), std::nullopt);
  deleteLine(db(), *byName["D||2"].ar);
  deleteLine(db(), *byName["C||2"].ar);
  EXPECT_EQ(checkDelete(db(), byName["|B|2"]), std::nullopt) << "the last heir of block 2 went";
}

// Three deceased entered as the window enters them: a first deceased of any name, his heirs, then
// each next deceased chosen among the heirs who have not died, in a block of his own.
TEST_F(CaseLines, DeathBlocksOpenOneAfterAnotherWithTheirStatuses) {
  EXPECT_EQ(checkDeceasedName(db(), "A"), std::nullopt) << "an empty case takes any name";
  EXPECT_EQ(nextBlock(db()), 1);
  EXPECT_EQ(writeLine(db(), deceasedLine("A"), {true, 1}).refusal, std::nullopt);
  for (auto [relation, name] : {std::pair{"ابن", "B"}, {"بنت", "C"}, {"زوجة", "W"}}) {
    EXPECT_EQ(writeLine(db(), heirLine(relation, name), {true, 1}).refusal, std::nullopt) << name;
  }
  EXPECT_EQ(deceasedCandidates(db()), (std::vector<std::string>{"B", "C", "W"}));
  EXPECT_EQ(checkDeceasedName(db(), "Z"), std::string(st::kNotAmongHeirs));
  EXPECT_EQ(checkDeceasedName(db(), "A"), std::string(st::kNotAmongHeirs)) << "A has died already";

  EXPECT_EQ(nextBlock(db()), 2);
  EXPECT_EQ(writeLine(db(), deceasedLine("B"), {true, 2}).refusal, std::nullopt);
  EXPECT_EQ(checkDeceasedName(db(), "B"), std::string(st::kNotAmongHeirs)) << "nobody dies twice";
  // C and W inherit from B as well: the heir-name list of block 2 offers them, B not.
  EXPECT_EQ(heirNameCandidates(db(), 2), (std::vector<std::string>{"C", "W"}));
  EXPECT_EQ(writeLine(db(), heirLine("ام", "W"), {true, 2}).refusal, std::nullopt);
  EXPECT_EQ(writeLine(db(), heirLine("اخت", "C"), {true, 2}).refusal, std::nullopt);
  EXPECT_EQ(heirNameCandidates(db(), 2), std::vector<std::string>{});

  EXPECT_EQ(nextBlock(db()), 3);
  EXPECT_EQ(writeLine(db(), deceasedLine("C"), {true, 3}).refusal, std::nullopt);
  EXPECT_EQ(writeLine(db(), heirLine("ام", "W"), {true, 3}).refusal, std::nullopt);
  EXPECT_EQ(deceasedOfBlock(db(), 3), "C");
  EXPECT_EQ(deceasedOfBlock(db(), std::nullopt), "");
  EXPECT_EQ(firstDeceased(db()), std::string("A"));
  EXPECT_EQ(rows(), (std::vector<Row>{{"", "", "A", "", 1},
                                      {"ابن", "B", "", "", 1},
                                      {"بنت", "C", "", "", 1},
                                      {"زوجة", "W", "", "", 1},
                                      {"", "", "B", "ثم توفي", 2},
                                      {"ام", "W", "", "", 2},
                                      {"اخت", "C", "", "", 2},
                                      {"", "", "C", "ثم توفي", 3},
                                      {"ام", "W", "", "", 3}}));
  EXPECT_EQ(deceasedCandidates(db()), std::vector<std::string>{"W"});
}

TEST_F(CaseLines, ANewLineCarriesTheCasesNumberAndHeader) {
  put("", "", "A", 1);
  db().exec("UPDATE MUNASKA_TEMP SET case_no = 7, DATA_ENTRY_NAME = 'المعد', ADRESS_ENTRY_NAME = '-'");
  const LineWrite write = writeLine(db(), heirLine("ابن", "B"), {true, 1});
  ASSERT_EQ(write.refusal, std::nullopt);
  EXPECT_EQ(write.written.caseNo, 7);
  const auto row = db().first("SELECT case_no, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME FROM MUNASKA_TEMP WHERE ar = ?",
                              {*write.written.ar});
  EXPECT_EQ(data::asText(row->at(0)), "7");
  EXPECT_EQ(data::asText(row->at(1)), "المعد");
  EXPECT_EQ(data::asText(row->at(2)), kNoAddressee);
}

// The header the lines carry, read once for the window, a new line and the unsaved check: a case
// never stored has no number, a preparer or addressee the lines leave NULL is none (and a new line
// leaves it NULL as well, where an empty one stays empty), and a case of no lines has no header.
TEST_F(CaseLines, TheHeaderIsReadAsTheLinesCarryIt) {
  EXPECT_FALSE(table::headerOfLines(db()).has_value());
  put("", "", "A", 1);
  const auto fields = [this](std::int64_t ar) {
    const auto row = db().first(
        "SELECT case_no, typeof(DATA_ENTRY_NAME), DATA_ENTRY_NAME, typeof(ADRESS_ENTRY_NAME), ADRESS_ENTRY_NAME "
        "FROM MUNASKA_TEMP WHERE ar = ?",
        {ar});
    std::string joined;
    for (std::size_t i = 0; i < row->size(); ++i) joined += (i ? "|" : "") + data::asText(row->at(i));
    return joined;
  };
  struct Case {
    const char* what;
    const char* update;  // the header the lines carry
    std::optional<std::int64_t> number;
    std::optional<std::string> preparer, addressee;
    const char* newLine;  // the header a line written now carries
  };
  const Case cases[] = {
      {"never stored, no names", "", std::nullopt, std::nullopt, std::nullopt, "0|null||null|"},
      {"stored, an empty preparer",
       "UPDATE MUNASKA_TEMP SET case_no = 7, DATA_ENTRY_NAME = '', ADRESS_ENTRY_NAME = '-'", 7, "", "-",
       "7|text||text|-"},
      {"named", "UPDATE MUNASKA_TEMP SET case_no = 0, DATA_ENTRY_NAME = 'المعد', ADRESS_ENTRY_NAME = 'محكمة'",
       std::nullopt, "المعد", "محكمة", "0|text|المعد|text|محكمة"},
  };
  int heirs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.update != '\0') db().exec(c.update);
    const std::optional<table::LinesHeader> header = table::headerOfLines(db());
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->caseNumber, c.number);
    EXPECT_EQ(header->preparer, c.preparer);
    EXPECT_EQ(header->addressee, c.addressee);
    const LineWrite write = writeLine(db(), heirLine("ابن", "B" + std::to_string(++heirs)), {true, 1});
    ASSERT_EQ(write.refusal, std::nullopt);
    EXPECT_EQ(write.written.caseNo, c.number.value_or(0));
    EXPECT_EQ(fields(*write.written.ar), c.newLine);
  }
}

// The header comes from the first line in the lines' order, by block and then as written: the
// window's opening reads it so. A line written late into a lower block, with a header of its own,
// gives the header.
TEST_F(CaseLines, TheHeaderIsReadFromTheFirstLineByBlock) {
  put("", "", "B", 2, st::kThenDied);
  put("", "", "A", 1);
  put("ابن", "B", "", 1);
  db().exec(
      "UPDATE MUNASKA_TEMP SET case_no = 4, DATA_ENTRY_NAME = 'الاول', ADRESS_ENTRY_NAME = 'محكمة' WHERE arrange = 2");
  db().exec(
      "UPDATE MUNASKA_TEMP SET case_no = 9, DATA_ENTRY_NAME = 'الثاني', ADRESS_ENTRY_NAME = '-' WHERE arrange = 1");
  const std::optional<table::LinesHeader> header = table::headerOfLines(db());
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->caseNumber, 9);
  EXPECT_EQ(header->preparer, "الثاني");
  EXPECT_EQ(header->addressee, "-");
}

// A case number of the case in hand that no stored case may have is a damaged record, not a case
// never stored, and it locks nothing: it is no number of the header, the header tells it (naming the
// file, the field and the value), and the rest of the header and every line are read as they stand.
// (The read of the header refused, and the successive-deaths window could not open.)
TEST_F(CaseLines, ADamagedCaseNumberInHandIsToldAndTheLinesStand) {
  twoBlocks();
  const std::vector<Row> lines = rows();
  const data::Value damaged[] = {
      data::Value(std::numeric_limits<std::int64_t>::max()),
      data::Value(1e300),
      data::Value(2.5),
      data::Value(std::int64_t{-1'000'000'000'000'000}),
      data::Value(std::string("abc")),
      // Read by its leading number, some stored case's.
      data::Value(std::string("12x")),
  };
  for (const data::Value& bad : damaged) {
    SCOPED_TRACE(data::asText(bad));
    db().exec("UPDATE MUNASKA_TEMP SET case_no = ?, DATA_ENTRY_NAME = 'المعد'", {bad});
    const std::optional<table::LinesHeader> header = table::headerOfLines(db());
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->caseNumber, std::nullopt);
    EXPECT_EQ(header->preparer, "المعد");
    ASSERT_TRUE(header->damagedNumber.has_value());
    const std::string& told = *header->damagedNumber;
    for (const std::string& part : {std::string("سجل تالف"), std::string("MUNASKA_TEMP.case_no"),
                                    file_.filename().string(), std::string(table::kNumberLeftOutOfBox)}) {
      EXPECT_NE(told.find(part), std::string::npos) << told;
    }
    EXPECT_EQ(rows(), lines);
    for (const CaseLine& line : readCaseLines(db())) EXPECT_EQ(line.caseNo, std::nullopt);
    // A line written now carries no damaged number: it is a line of a case never stored.
    const LineWrite write = writeLine(db(), heirLine("بنت", "E"), {true, 2});
    ASSERT_EQ(write.refusal, std::nullopt);
    EXPECT_EQ(write.written.caseNo, 0);
    db().exec("DELETE FROM MUNASKA_TEMP WHERE warith_name = 'E'");
  }
  // A whole number, also one the engine keeps as a real, is the header's number and tells nothing.
  for (const data::Value& good : {data::Value(std::int64_t{12}), data::Value(12.0)}) {
    db().exec("UPDATE MUNASKA_TEMP SET case_no = ?", {good});
    const std::optional<table::LinesHeader> header = table::headerOfLines(db());
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->caseNumber, 12);
    EXPECT_EQ(header->damagedNumber, std::nullopt);
  }
}

TEST_F(CaseLines, AnHeirRenamedReachesEveryBlockAndHisOwnAsWholeNames) {
  twoBlocks();
  put("ابن", "C D", "", 1);  // another person whose name begins with C
  const RenameResult renamed = renameHeir(db(), "C", "K");
  EXPECT_TRUE(renamed.renamed);
  EXPECT_EQ(renamed.refusal, std::nullopt);
  EXPECT_TRUE(renameHeir(db(), "B", "Q").renamed);
  EXPECT_EQ(rows(), (std::vector<Row>{{"", "", "A", "", 1},
                                      {"ابن", "Q", "", "", 1},
                                      {"بنت", "K", "", "", 1},
                                      {"ابن", "C D", "", "", 1},
                                      {"", "", "Q", "ثم توفي", 2},
                                      {"اخت", "K", "", "", 2},
                                      {"ابن", "D", "", "", 2}}));

  struct Case {
    const char* what;
    const char* from;
    const char* to;
    Refusal refusal;
  };
  put("", "", "L", 3, st::kThenDied);  // a deceased named nowhere as heir: the last rule's case
  const Case refusals[] = {
      {"the first deceased's name", "D", "A", st::kHeirIsFirstDeceased},
      {"another heir's name", "D", "K", st::kHeirNameTaken},
      {"the name kept as it stands", "D", "D", st::kHeirNameTaken},
      {"a deceased's name", "D", "L", st::kHeirNameIsDeceased},
  };
  const std::vector<Row> before = rows();
  for (const Case& c : refusals) {
    const RenameResult r = renameHeir(db(), c.from, c.to);
    EXPECT_FALSE(r.renamed) << c.what;
    EXPECT_EQ(r.refusal, c.refusal) << c.what;
  }
  EXPECT_EQ(rows(), before);
  EXPECT_FALSE(renameHeir(db(), "", "X").renamed) << "a deceased line has no heir name to rename";
}

TEST_F(CaseLines, TheFirstDeceasedRenamedKeepsEveryOtherLine) {
  twoBlocks();
  EXPECT_EQ(renameFirstDeceased(db(), "A", "C").refusal, std::string(st::kDeceasedNameTaken));
  EXPECT_EQ(renameFirstDeceased(db(), "A", "B").refusal, std::string(st::kDeceasedNameTaken));
  EXPECT_EQ(renameFirstDeceased(db(), "A", "A").refusal, std::string(st::kDeceasedNameIsDeceased));
  EXPECT_TRUE(renameFirstDeceased(db(), "A", "عبد الله").renamed);
  EXPECT_EQ(firstDeceased(db()), std::string("عبد الله"));
  EXPECT_EQ(std::get<2>(rows().front()), "عبد الله");
  EXPECT_EQ(std::get<2>(rows()[3]), "B");
}

TEST_F(CaseLines, ANameWithAQuoteIsAnotherName) {
  EXPECT_EQ(writeLine(db(), deceasedLine("O'Neil"), {true, 1}).refusal, std::nullopt);
  EXPECT_EQ(writeLine(db(), heirLine("ابن", "D'Arcy"), {true, 1}).refusal, std::nullopt);
  EXPECT_EQ(writeLine(db(), heirLine("بنت", "D'Arcy"), {true, 1}).refusal, std::string(st::kHeirTwiceInBlock));
  EXPECT_EQ(checkDeceasedName(db(), "D'Arcy"), std::nullopt);
  EXPECT_EQ(writeLine(db(), deceasedLine("D'Arcy"), {true, 2}).refusal, std::nullopt);
  EXPECT_TRUE(renameHeir(db(), "D'Arcy", "Dara'").renamed);
  EXPECT_EQ(deceasedOfBlock(db(), 2), "Dara'");
  EXPECT_TRUE(renameFirstDeceased(db(), "O'Neil", "'").renamed);
  EXPECT_EQ(firstDeceased(db()), std::string("'"));
}

}  // namespace
