/*
 * Checks the inheritance solver against expected results and checks its reader of rule files.
 * Tables of worked and textbook cases go to expectRuleCase, one school at a time, and each row
 * gives the expected base and each slot's parts of it. Each CommonCase row is expanded into one
 * RuleCase for every school it lists. Other tests drive SolverState stage by stage through
 * PROBLEM_SETUP, DESCENDANTS, RUN_RULES, BASE_CONVERSION and MAKE_ROOM, and read the members each
 * stage hands on. The RuleFiles fixture writes valid AF, AH and AV files, then spoils one at a
 * time to check the DataFileError that each fault raises.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>

#include "core/item_reader.hpp"
#include "solve_fixture.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;
using namespace tarnafal::solver::testing;

namespace {

// Each heir's parts of the final base, for the worked cases of the rules and for the faults mended
// in them. Relations are listed in slot order.
const std::vector<RuleCase>& ruleCases() {
  // Built once, on the first call, and returned by reference. Shares are in slot order and add up
  // to the base: the first row gives 10 + 5 + 5 + 4 = 24, and a 0 marks an heir who gets nothing.
  // When the treasury takes part it holds the slot after the listed relations, so shares is one
  // longer, as for the husband alone ({1, 1}) or no heir at all ({1}). asl, where a row gives it,
  // is the base before an increase or return, as in 6 increased to 8. Members a row omits keep
  // RuleCase's defaults.
  static const std::vector<RuleCase> cases = {
      // Descendants, parents, spouses.
      {.what = "son, two daughters, mother",
       .school = kHanafi,
       .relations = {"ابن", "بنت", "بنت", "ام"},
       .base = 24,
       .shares = {10, 5, 5, 4},
       .jad = 0,
       .caseNote = 1},
      {.what = "increase: two daughters, husband, father, mother; the son's son gets nothing",
       .school = kHanafi,
       .relations = {"بنت", "بنت", "زوج", "اب", "ام", "ابن ابن"},
       .base = 15,
       .shares = {4, 4, 3, 2, 2, 0},
       .jad = 0,
       .caseNote = 3,
       .asl = 12},
      {.what = "three sons",
       .school = kHanafi,
       .relations = {"ابن", "ابن", "ابن"},
       .base = 3,
       .shares = {1, 1, 1},
       .jad = 0,
       .caseNote = 6,
       .asl = 3},
      {.what = "five sons: the base becomes 120",
       .school = kShafii,
       .relations = {"ابن", "ابن", "ابن", "ابن", "ابن"},
       .base = 5,
       .shares = {1, 1, 1, 1, 1}},
      {.what = "two sons and a daughter",
       .school = kHanafi,
       .relations = {"ابن", "ابن", "بنت"},
       .base = 5,
       .shares = {2, 2, 1},
       .jad = 0,
       .caseNote = 6,
       .asl = 5},
      {.what = "father and one daughter",
       .school = kHanafi,
       .relations = {"اب", "بنت"},
       .base = 2,
       .shares = {1, 1},
       .jad = 0,
       .caseNote = 4},
      {.what = "father and mother: the father is the residuary",
       .school = kHanafi,
       .relations = {"اب", "ام"},
       .base = 3,
       .shares = {2, 1},
       .jad = 0,
       .caseNote = 1,
       .special = 0,
       .asl = 3},
      {.what = "father alone",
       .school = kShafii,
       .relations = {"اب"},
       .base = 1,
       .shares = {1},
       .jad = 0,
       .caseNote = 6,
       .special = 0,
       .asl = 1},
      {.what = "الغراوين with the husband",
       .school = kHanafi,
       .relations = {"زوج", "ام", "اب"},
       .base = 6,
       .shares = {3, 1, 2},
       .jad = 0,
       .caseNote = 1,
       .special = 1},
      {.what = "الغراوين with a wife",
       .school = kShafii,
       .relations = {"زوجة", "ام", "اب"},
       .base = 4,
       .shares = {1, 1, 2},
       .jad = 0,
       .caseNote = 1,
       .special = 1},
      {.what = "a daughter and two son's daughters, returned",
       .school = kHanafi,
       .relations = {"بنت", "بنت ابن", "بنت ابن"},
       .base = 8,
       .shares = {6, 1, 1},
       .jad = 0,
       .caseNote = 2},
      {.what = "القريب المبارك",
       .school = kHanafi,
       .relations = {"بنت", "بنت", "بنت ابن", "ابن ابن ابن"},
       .base = 9,
       .shares = {3, 3, 1, 2}},
      {.what = "grandfather beside a daughter takes a sixth and the rest",
       .school = kShafii,
       .relations = {"اب اب", "بنت"},
       .base = 2,
       .shares = {1, 1},
       .jad = 0,
       .caseNote = 5},
      // The grandfather with brothers and sisters, Shafi'i school.
      {.what = "grandfather, full brother",
       .school = kShafii,
       .relations = {"جد", "اخ"},
       .base = 2,
       .shares = {1, 1},
       .jad = 8},
      {.what = "grandfather, two full brothers",
       .school = kShafii,
       .relations = {"جد", "اخ", "اخ"},
       .base = 3,
       .shares = {1, 1, 1},
       .jad = 5},
      {.what = "grandfather, three full brothers",
       .school = kShafii,
       .relations = {"جد", "اخ", "اخ", "اخ"},
       .base = 9,
       .shares = {3, 2, 2, 2},
       .jad = 1},
      {.what = "husband, grandfather, full brother",
       .school = kShafii,
       .relations = {"زوج", "جد", "اخ"},
       .base = 4,
       .shares = {2, 1, 1},
       .jad = 9},
      {.what = "wife, mother, grandfather, two full brothers",
       .school = kShafii,
       .relations = {"زوجة", "ام", "جد", "اخ", "اخ"},
       .base = 36,
       .shares = {9, 6, 7, 7, 7},
       .jad = 6},
      {.what = "wife, grandfather, full brother, two full sisters",
       .school = kShafii,
       .relations = {"زوجة", "جد", "اخ", "اخت", "اخت"},
       .base = 8,
       .shares = {2, 2, 2, 1, 1},
       .jad = 6},
      {.what = "grandfather, full sister",
       .school = kShafii,
       .relations = {"جد", "اخت"},
       .base = 3,
       .shares = {2, 1},
       .jad = 8},
      {.what = "grandfather, full sister, paternal brother",
       .school = kShafii,
       .relations = {"جد", "اخت", "اخ لاب"},
       .base = 10,
       .shares = {4, 5, 1},
       .jad = 8},
      {.what = "grandfather, full sister, paternal sister",
       .school = kShafii,
       .relations = {"جد", "اخت", "اخت لاب"},
       .base = 2,
       .shares = {1, 1, 0},
       .jad = 8},
      {.what = "husband, mother, grandfather, full brother",
       .school = kShafii,
       .relations = {"زوج", "ام", "جد", "اخ"},
       .base = 6,
       .shares = {3, 2, 1, 0},
       .jad = 4},
      {.what = "mother, grandfather, three full brothers",
       .school = kShafii,
       .relations = {"ام", "جد", "اخ", "اخ", "اخ"},
       .base = 54,
       .shares = {9, 15, 10, 10, 10},
       .jad = 2},
      {.what = "husband, mother, two daughters, grandfather, full brother",
       .school = kShafii,
       .relations = {"زوج", "ام", "بنت", "بنت", "جد", "اخ"},
       .base = 15,
       .shares = {3, 2, 4, 4, 2, 0},
       .jad = 3,
       .caseNote = 3},
      // Siblings, named cases, residuaries.
      {.what = "المشركة, Hanafi",
       .school = kHanafi,
       .relations = {"زوج", "ام", "اخ لام", "اخت لام", "اخ"},
       .base = 18,
       .shares = {9, 3, 2, 2, 2},
       .jad = 0,
       .caseNote = 8},
      {.what = "المشركة, Shafi'i",
       .school = kShafii,
       .relations = {"زوج", "ام", "اخ لام", "اخت لام", "اخ"},
       .base = 18,
       .shares = {9, 3, 2, 2, 2},
       .jad = 0,
       .caseNote = 8},
      {.what = "الاكدرية",
       .school = kShafii,
       .relations = {"زوج", "ام", "جد", "اخت"},
       .base = 27,
       .shares = {9, 6, 8, 4},
       .caseNote = 3,
       .special = 2},
      {.what = "الاكدرية with a paternal sister",
       .school = kShafii,
       .relations = {"زوج", "ام", "جد", "اخت لاب"},
       .base = 27,
       .shares = {9, 6, 8, 4},
       .caseNote = 3,
       .special = 2},
      {.what = "the same heirs as الاكدرية, Hanafi",
       .school = kHanafi,
       .relations = {"زوج", "ام", "جد", "اخت"},
       .base = 9,
       .shares = {3, 2, 1, 3},
       .jad = 0,
       .caseNote = 3},
      {.what = "daughter and full sister", .school = kShafii, .relations = {"بنت", "اخت"}, .base = 2, .shares = {1, 1}},
      {.what = "full sister and paternal sister, returned",
       .school = kShafii,
       .relations = {"اخت", "اخت لاب"},
       .base = 4,
       .shares = {3, 1},
       .jad = 0,
       .caseNote = 2},
      {.what = "grandfather and two full sisters, Hanafi: he takes their rest as a residuary",
       .school = kHanafi,
       .relations = {"جد", "اخت", "اخت"},
       .base = 3,
       .shares = {1, 1, 1},
       .jad = 0,
       .caseNote = 1},
      {.what = "grandfather and full brother, Hanafi",
       .school = kHanafi,
       .relations = {"جد", "اخ"},
       .base = 2,
       .shares = {1, 1},
       .jad = 10},
      {.what = "grandfather and five full brothers, Hanafi",
       .school = kHanafi,
       .relations = {"جد", "اخ", "اخ", "اخ", "اخ", "اخ"},
       .base = 6,
       .shares = {1, 1, 1, 1, 1, 1},
       .jad = 7},
      {.what = "wife and two full brother's sons",
       .school = kShafii,
       .relations = {"زوجة", "ابن اخ", "ابن اخ"},
       .base = 8,
       .shares = {2, 3, 3},
       .jad = 0,
       .caseNote = 1},
      {.what = "a paternal uncle beside a full brother's son",
       .school = kHanafi,
       .relations = {"عم", "ابن اخ"},
       .base = 1,
       .shares = {0, 1},
       .jad = 0,
       .caseNote = 6},
      // Faults mended in the Hanafi grandfather's alignment.
      {.what = "four wives, grandfather, full sister, Hanafi",
       .school = kHanafi,
       .relations = {"زوجة", "زوجة", "زوجة", "زوجة", "جد", "اخت"},
       .base = 16,
       .shares = {1, 1, 1, 1, 4, 8}},
      {.what = "four wives, grandfather, full brother, Hanafi",
       .school = kHanafi,
       .relations = {"زوجة", "زوجة", "زوجة", "زوجة", "جد", "اخ"},
       .base = 16,
       .shares = {1, 1, 1, 1, 6, 6},
       .jad = 10},
      // The Hanafi grandfather weighs sharing against what the full sisters' share leaves: never
      // below his sixth, which an increase lowers like any fixed share.
      {.what = "Hanafi: husband, gf, full sister, paternal brother",
       .school = kHanafi,
       .relations = {"زوج", "جد", "اخت", "اخ لاب"},
       .base = 7,
       .shares = {3, 1, 3, 0},
       .jad = 3,
       .caseNote = 3},
      {.what = "Hanafi: wife, gf, two full sisters, paternal brother",
       .school = kHanafi,
       .relations = {"زوجة", "جد", "اخت", "اخت", "اخ لاب"},
       .base = 13,
       .shares = {3, 2, 4, 4, 0},
       .jad = 3,
       .caseNote = 3},
      {.what = "Hanafi: husband, gf, two full sisters, paternal brother",
       .school = kHanafi,
       .relations = {"زوج", "جد", "اخت", "اخت", "اخ لاب"},
       .base = 8,
       .shares = {3, 1, 2, 2, 0},
       .jad = 3,
       .caseNote = 3},
      {.what = "Hanafi: mother, gf, full sister, paternal brother, paternal sister",
       .school = kHanafi,
       .relations = {"ام", "جد", "اخت", "اخ لاب", "اخت لاب"},
       .base = 18,
       .shares = {3, 3, 9, 2, 1},
       .jad = 3,
       .caseNote = 1},
      {.what = "Hanafi: husband, mother, gf, full sister, paternal brother: the base 6 increased to 8",
       .school = kHanafi,
       .relations = {"زوج", "ام", "جد", "اخت", "اخ لاب"},
       .base = 8,
       .shares = {3, 1, 1, 3, 0},
       .jad = 3,
       .caseNote = 3,
       .asl = 6},
      {.what = "Hanafi: mother, gf, four full brothers: the sixth equals sharing, base 6",
       .school = kHanafi,
       .relations = {"ام", "جد", "اخ", "اخ", "اخ", "اخ"},
       .base = 6,
       .shares = {1, 1, 1, 1, 1, 1},
       .jad = 7,
       .caseNote = 1,
       .asl = 6},
      // The sisters' rest beside the Shafi'i grandfather divides without rounding.
      {.what = "mother, grandfather, seven full sisters",
       .school = kShafii,
       .relations = {"ام", "جد", "اخت", "اخت", "اخت", "اخت", "اخت", "اخت", "اخت"},
       .base = 126,
       .shares = {21, 35, 10, 10, 10, 10, 10, 10, 10},
       .jad = 2},
      // Sisters beside the Shafi'i grandfather take the rest up to their share, never an increase.
      {.what = "husband, mother, grandfather, full sister, paternal sister",
       .school = kShafii,
       .relations = {"زوج", "ام", "جد", "اخت", "اخت لاب"},
       .base = 6,
       .shares = {3, 1, 1, 1, 0},
       .jad = 7},
      {.what = "husband, mother, grandfather, two full sisters",
       .school = kShafii,
       .relations = {"زوج", "ام", "جد", "اخت", "اخت"},
       .base = 12,
       .shares = {6, 2, 2, 1, 1},
       .jad = 7},
      {.what = "grandfather, full sister, two paternal sisters",
       .school = kShafii,
       .relations = {"جد", "اخت", "اخت لاب", "اخت لاب"},
       .base = 20,
       .shares = {8, 10, 1, 1},
       .jad = 8},
      // Grandmothers.
      {.what = "a grandfather excludes his mother in the Shafi'i school too",
       .school = kShafii,
       .relations = {"اب اب", "ام اب اب"},
       .base = 1,
       .shares = {1, 0}},
      {.what = "Shafi'i: the mother's mother's mother inherits beside the father",
       .school = kShafii,
       .relations = {"اب", "ام اب", "ام ام ام"},
       .base = 6,
       .shares = {5, 0, 1}},
      {.what = "Hanafi: the father's mother, excluded by him, still excludes a farther grandmother",
       .school = kHanafi,
       .relations = {"اب", "ام اب", "ام ام ام"},
       .base = 1,
       .shares = {1, 0, 0}},
      {.what = "mother's mother and father's mother share the sixth",
       .school = kHanafi,
       .relations = {"ام ام", "ام اب", "ابن"},
       .base = 12,
       .shares = {1, 1, 10}},
      {.what = "Shafi'i: the father's mother excludes no mother's-line grandmother, however far",
       .school = kShafii,
       .relations = {"ام اب", "ام ام ام ام", "ابن"},
       .base = 12,
       .shares = {1, 1, 10}},
      {.what = "Hanafi: the grandfather's mother, excluded by him, still excludes a farther grandmother",
       .school = kHanafi,
       .relations = {"جد", "ام اب اب", "ام ام ام ام", "ابن"},
       .base = 6,
       .shares = {1, 0, 0, 5}},
      // Increase and return.
      {.what = "husband and two full sisters: increase",
       .school = kHanafi,
       .relations = {"زوج", "اخت", "اخت"},
       .base = 7,
       .shares = {3, 2, 2},
       .jad = 0,
       .caseNote = 3,
       .special = 0,
       .asl = 6},
      {.what = "mother and a daughter: return",
       .school = kHanafi,
       .relations = {"ام", "بنت"},
       .base = 4,
       .shares = {1, 3},
       .jad = 0,
       .caseNote = 2,
       .special = 0,
       .asl = 6},
      {.what = "wife and mother: return with a spouse",
       .school = kHanafi,
       .relations = {"زوجة", "ام"},
       .base = 4,
       .shares = {1, 3},
       .jad = 0,
       .caseNote = 2,
       .special = 0,
       .asl = 12},
      {.what = "two wives and mother",
       .school = kHanafi,
       .relations = {"زوجة", "زوجة", "ام"},
       .base = 8,
       .shares = {1, 1, 6},
       .jad = 0,
       .caseNote = 2},
      // Distant kindred and the treasury.
      {.what = "husband alone: the treasury takes the rest",
       .school = kHanafi,
       .relations = {"زوج"},
       .base = 2,
       .shares = {1, 1},
       .jad = 0,
       .caseNote = 7,
       .special = 0,
       .asl = 2},
      {.what = "no heir at all: the treasury takes everything",
       .school = kHanafi,
       .relations = {},
       .base = 1,
       .shares = {1},
       .jad = 0,
       .caseNote = 7,
       .special = 0,
       .asl = 1},
      {.what = "a single distant kinsman",
       .school = kHanafi,
       .relations = {"ابن بنت"},
       .base = 1,
       .shares = {1},
       .jad = 0,
       .caseNote = 10},
      {.what = "a distant kinsman beside a husband",
       .school = kHanafi,
       .relations = {"زوج", "ابن بنت"},
       .base = 2,
       .shares = {1, 1},
       .jad = 0,
       .caseNote = 9},
      {.what = "kindred by sides: father's-side woman, mother's-side man",
       .school = kHanafi,
       .relations = {"عمة", "خال"},
       .base = 3,
       .shares = {2, 1},
       .jad = 0,
       .caseNote = 11},
      {.what = "kindred by sides beside a wife",
       .school = kHanafi,
       .relations = {"زوجة", "عمة", "خال"},
       .base = 4,
       .shares = {1, 2, 1},
       .jad = 0,
       .caseNote = 11},
      {.what = "a lone cousin's daughter",
       .school = kHanafi,
       .relations = {"بنت عم"},
       .base = 1,
       .shares = {1},
       .jad = 0,
       .caseNote = 10},
      {.what = "a lone uterine maternal aunt of the father",
       .school = kHanafi,
       .relations = {"خالة اب لام"},
       .base = 1,
       .shares = {1},
       .jad = 0,
       .caseNote = 10},
      {.what = "the father's uterine maternal uncle and aunt",
       .school = kHanafi,
       .relations = {"خال اب لام", "خالة اب لام"},
       .base = 3,
       .shares = {2, 1},
       .jad = 0,
       .caseNote = 10},
      {.what = "a group by pairs: the second pair inherits",
       .school = kHanafi,
       .relations = {"ابن بنت ابن", "بنت بنت ابن", "بنت بنت ابن"},
       .base = 4,
       .shares = {2, 1, 1},
       .jad = 0,
       .caseNote = 10},
  };
  return cases;
}

}  // namespace

// Each worked row runs only in the school it names. Rows with the same heirs in both schools are
// listed separately because their results differ: الاكدرية gives base 27 in the Shafi'i school but
// 9 in the Hanafi.
TEST(Rules, WorkedCasesGiveTheirSharesInBothSchools) {
  for (const RuleCase& c : ruleCases()) expectRuleCase(c);
}

TEST(Rules, HandOverValuesOfTheStages) {
  // Son, two daughters, mother: 20 units left for 4 heads.
  SolverState s = solved(kHanafi, {"ابن", "بنت", "بنت", "ام"});
  // The mother's sixth is 4 of 24, which leaves 20. The son counts as two heads beside the two
  // daughters, so 4 heads take 5 units each with nothing over. That gives REMAINDER 0 and the
  // parts 10, 5, 5 and 4 of 24.
  EXPECT_EQ(s.ASABA_MIXED, 1);
  EXPECT_EQ(s.ASABA_HEADS, 4);
  EXPECT_EQ(s.ASABA_CLASS, 13);
  EXPECT_EQ(s.REMAINDER, 0);

  // Husband and two full sisters: the increase keeps every class's units.
  SolverState awl = solved(kHanafi, {"زوج", "اخت", "اخت"});
  // Before BASE_CONVERSION, AWL_BASE holds the overshoot as a fraction of 24, here 4/24. The call
  // then stores the whole increased base in the same member: 7, with AWL_SCALE 4, since (24 + 4) /
  // 4 = 7. So what AWL_BASE means depends on whether BASE_CONVERSION has run yet.
  EXPECT_EQ(awl.CLASS_UNITS[4], 12);
  EXPECT_EQ(awl.CLASS_UNITS[10], 8);
  EXPECT_DOUBLE_EQ(awl.AWL_BASE, 4.0 / 24);
  awl.BASE_CONVERSION();
  EXPECT_EQ(awl.AWL_SCALE, 4);
  EXPECT_EQ(awl.AWL_BASE, 7);

  // Mother and a daughter: the return reduces 24 to 16 before the shares are reduced.
  SolverState radd;
  // The state is built step by step: the shipped rules and the school are set before setHeirs.
  // Then only RUN_RULES runs, so the return can be read before BASE_CONVERSION.
  radd.RULES = shippedRules();
  radd.METHAHIB_NO = kHanafi;
  setHeirs(radd, {"ام", "بنت"});
  radd.RUN_RULES();
  // Trace: the daughter's half is 12 of 24 and the mother's sixth is 4, together 16. The other 8
  // are returned, which gives RADD_BASE -8/24 and the corrected total 16. BASE_CONVERSION then
  // leaves RADD_BASE at 4, and the parts 4 and 12 of 16 reduce to 1 and 3 of 4.
  EXPECT_EQ(radd.TASHEEH, 16);
  EXPECT_EQ(radd.RADD_SUM, 16);
  EXPECT_DOUBLE_EQ(radd.RADD_BASE, -8.0 / 24);
  EXPECT_EQ(radd.CLASS_WORK[10], 0);
  radd.BASE_CONVERSION();
  EXPECT_EQ(radd.RADD_BASE, 4);

  // Wife and mother: the spouse problem of 4, the wife 8 and the mother 24 units of 32.
  SolverState spouse;
  spouse.RULES = shippedRules();
  spouse.METHAHIB_NO = kHanafi;
  setHeirs(spouse, {"زوجة", "ام"});
  spouse.RUN_RULES();
  // With a spouse, the spouse's part comes first: the wife's quarter is 1 of 4, and the other 3 go
  // to the mother by her share and the return. Scaled to 32 units this gives 8 and 24, which is 1
  // : 3 as in the worked case.
  EXPECT_EQ(spouse.TASHEEH, 32);
  EXPECT_EQ(spouse.CLASS_UNITS[5], 8);
  EXPECT_EQ(spouse.CLASS_UNITS[2], 24);
  EXPECT_EQ(spouse.CLASS_WORK[10], 1);

  // Kindred by sides: 144 = 24 x 3 x 2, the woman 96 and the man 48; beside a wife DK_TEMP is 36.
  SolverState sides;
  sides.RULES = shippedRules();
  sides.METHAHIB_NO = kHanafi;
  setHeirs(sides, {"زوجة", "عمة", "خال"});
  sides.RUN_RULES();
  // Beside the wife, the 144 units split 36 + 72 + 36, which is 1 : 2 : 1 of the worked base 4.
  // The father's-side woman still gets twice the mother's-side man, as she does alone with 96 and
  // 48.
  EXPECT_EQ(sides.TASHEEH, 144);
  EXPECT_EQ(sides.DK_TEMP, 36);
  EXPECT_EQ(sides.CLASS_UNITS[5], 36);
  EXPECT_EQ(sides.CLASS_UNITS[69], 72);
  EXPECT_EQ(sides.CLASS_UNITS[74], 36);
}

TEST(Rules, GrandmothersAreCountedByGenerationAndSchool) {
  struct Case {
    Whole school;
    std::vector<std::string> relations;
    Whole count;
  };
  // count is what PROBLEM_SETUP leaves in CLASS_COUNT[6]. A mother leaves 0. The father removes
  // his own mother, leaving 1 of the 2 in either school. Beside the father's mother, the mother's
  // mother's mother is counted in the Shafi'i school (2) but not in the Hanafi (1).
  const Case cases[] = {
      {kHanafi, {"ام", "ام ام"}, 0},
      {kHanafi, {"ام ام", "ام اب", "اب"}, 1},
      {kShafii, {"ام ام", "ام اب", "اب"}, 1},
      {kHanafi, {"ام ام", "ام اب"}, 2},
      {kShafii, {"ام ام", "ام اب"}, 2},
      {kShafii, {"ام اب", "ام ام ام"}, 2},
      {kShafii, {"ام اب", "ام ام ام ام"}, 2},
      {kShafii, {"ام ام اب", "ام ام ام ام"}, 2},
      {kHanafi, {"ام اب", "ام ام ام ام"}, 1},
      {kHanafi, {"اب اب", "ام اب اب", "ام ام ام ام"}, 0},
      {kHanafi, {"ام اب", "ام ام ام"}, 1},
      {kHanafi, {"ام ام ام"}, 1},
      {kShafii, {"ام ام ام"}, 1},
      {kShafii, {"ام ام ام ام"}, 1},
  };
  for (const Case& c : cases) {
    SolverState s;
    s.RULES = shippedRules();
    s.METHAHIB_NO = c.school;
    setHeirs(s, c.relations);
    // PROBLEM_SETUP alone fills CLASS_COUNT; no later stage runs in this test.
    s.PROBLEM_SETUP();
    // The failure message gives the heir count and the school, not the relations.
    EXPECT_EQ(s.CLASS_COUNT[6], c.count) << c.relations.size() << " heirs, school " << c.school;
  }
}

TEST(Rules, FemaleFixedSharesOfDescendants) {
  struct Case {
    std::vector<std::string> relations;
    double denom7, denom8, state;
  };
  // FARD_DENOM holds a fixed share as its reciprocal, and 0 means no share. One daughter's half is
  // 2 and two daughters' two thirds are 1.5. A daughter beside son's daughters gives 2 and 6, the
  // half and the sixth, and CLASS_WORK[1] is 1.5 because 1/2 + 1/6 = 2/3. Two daughters leave the
  // son's daughter no share, so the second value is 0.
  const Case cases[] = {
      {{"بنت", "اخ"}, 2, 0, 2},
      {{"بنت", "بنت", "اخ"}, 1.5, 0, 1.5},
      {{"بنت", "بنت ابن", "بنت ابن", "اخ"}, 2, 6, 1.5},
      {{"بنت", "بنت", "بنت ابن", "اخ"}, 1.5, 0, 1.5},
  };
  for (const Case& c : cases) {
    SolverState s;
    s.RULES = shippedRules();
    s.METHAHIB_NO = kHanafi;
    setHeirs(s, c.relations);
    s.PROBLEM_SETUP();
    // DESCENDANTS runs right after PROBLEM_SETUP, with no other stage in between.
    s.DESCENDANTS();
    EXPECT_EQ(s.FARD_DENOM[7], c.denom7);
    EXPECT_EQ(s.FARD_DENOM[8], c.denom8);
    EXPECT_EQ(s.CLASS_WORK[1], c.state);
  }
  // Residue with nobody to take it changes nothing.
  SolverState s;
  // The state is set by hand, with no rules and no heirs, so the residue of 5 has no residuary to
  // take it. ASABA_SHARE has to leave both the note and the remainder as they were.
  s.MALE_CLASS = 13;
  s.FEMALE_CLASS = 7;
  s.CASE_NOTE_NO = 4;
  s.REMAINDER = 5;
  s.ASABA_SHARE();
  EXPECT_EQ(s.CASE_NOTE_NO, 4);
  EXPECT_EQ(s.REMAINDER, 5);
}

TEST(Rules, NamedCaseNotesAreGathered) {
  SolverState blessed = solved(kHanafi, {"بنت", "بنت", "بنت ابن", "ابن ابن ابن"});
  // ASSERT stops the test before NOTES_TEXT[1] is read when no note was gathered. Notes are
  // numbered from 1, and the texts are compared exactly, spaces included.
  ASSERT_EQ(blessed.NOTES_COUNT, 1);
  EXPECT_EQ(blessed.NOTES_TEXT[1], " هذه المسألة من مسائل القريب المبارك .");
  SolverState akdariyya = solved(kShafii, {"زوج", "ام", "جد", "اخت"});
  ASSERT_EQ(akdariyya.NOTES_COUNT, 1);
  EXPECT_EQ(akdariyya.NOTES_TEXT[1], " وتعرف هذه بالمسألة الاكدرية .");
  SolverState mushtaraka = solved(kHanafi, {"زوج", "ام", "اخ لام", "اخت لام", "اخ"});
  // The last gathered note, found through NOTES_COUNT, is checked rather than the first, since
  // other notes can come before it in this case.
  EXPECT_EQ(mushtaraka.NOTES_TEXT[mushtaraka.NOTES_COUNT], "وتعرف هذه بالمسألة المشركة او الحجرية .  ");
  SolverState gharrawayn = solved(kHanafi, {"زوج", "ام", "اب"});
  EXPECT_EQ(gharrawayn.NOTES_TEXT[1], " وتعرف هذه بإحدى مسألتي الغراوين .");
}

TEST(Rules, SelfTestSolvingReturnsTheGrandfathersRest) {
  // Without the grandfather's rest after the sisters' shares the remainder is returned.
  SolverState s = solved(kHanafi, {"جد", "اخت", "اخت"}, /*selfTest=*/true);
  EXPECT_EQ(s.TASHEEH, 5);
  EXPECT_EQ(shares(s), (std::vector<double>{1, 2, 2}));
  EXPECT_EQ(s.NOTES_COUNT, 0);
}

TEST(Treasury, ASecondSolveUsesTheSameSlot) {
  // The husband's half leaves a rest that goes to a treasury slot appended after him. It is slot
  // 2, with an empty relation and class 112, and it holds 12 units, half of 24.
  SolverState s = solved(kHanafi, {"زوج"});
  ASSERT_EQ(s.WARITH_COUNT, 2);
  EXPECT_EQ(s.WARITH_NAMES[2], "الخزينة العامة");
  EXPECT_TRUE(s.WARITH_RELATIONS[2].empty());
  EXPECT_EQ(s.WARITH_CLASSES[2], 112);
  EXPECT_EQ(s.CLASS_UNITS[112], 12);
  // END_PROBLEM followed by a second solve must reuse slot 2 instead of appending a third slot.
  // The deceased's last slot stays 2, and the parts are again 1 and 1.
  s.END_PROBLEM();
  solveOnce(s);
  EXPECT_EQ(s.WARITH_COUNT, 2);
  EXPECT_EQ(s.DETH_LAST_SLOT[1], 2);
  EXPECT_EQ(shares(s), (std::vector<double>{1, 1}));
  EXPECT_EQ(s.CASE_NOTE_NO, 7);
}

TEST(Treasury, MakeRoomMovesLaterDeceasedAndRefusesFullSlots) {
  SolverState s;
  // Deceased and slots are numbered from 1, so element 0 of DETH_LAST_SLOT is only a placeholder.
  // The three deceased end at slots 4, 7 and 9.
  s.DETH_COUNT = 3;
  s.redimDeceased(3);
  s.DETH_LAST_SLOT = {0, 4, 7, 9};
  s.WARITH_COUNT = 9;
  for (int i = 1; i <= 9; ++i) s.WARITH_NAMES[i] = "n" + std::to_string(i);
  s.DETH_INDEX = 1;
  s.INSERT_COUNT = 1;
  // One slot is inserted after the first deceased's block, at slot 5. Every later name moves up
  // one (n5 to 6, n9 to 10), and each deceased's last slot goes up by one, its own included: 4, 7,
  // 9 become 5, 8, 10.
  s.MAKE_ROOM();
  EXPECT_EQ(s.INSERT_LAST, 5);
  EXPECT_EQ(s.DETH_LAST_SLOT, (std::vector<Whole>{0, 5, 8, 10}));
  EXPECT_EQ(s.WARITH_COUNT, 10);
  EXPECT_EQ(s.WARITH_NAMES[6], "n5");
  EXPECT_EQ(s.WARITH_NAMES[10], "n9");

  SolverState full;
  full.DETH_COUNT = 1;
  full.redimDeceased(1);
  // When the only deceased already ends at kMaxHeirSlots, there is no room to insert. MAKE_ROOM
  // throws SolveRefused and leaves WARITH_COUNT unchanged.
  full.DETH_LAST_SLOT[1] = kMaxHeirSlots;
  full.WARITH_COUNT = kMaxHeirSlots;
  full.DETH_INDEX = 1;
  full.INSERT_COUNT = 1;
  EXPECT_THROW(full.MAKE_ROOM(), SolveRefused);
  EXPECT_EQ(full.WARITH_COUNT, kMaxHeirSlots);
}

namespace {
class RuleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is named after the process id so that test processes running at the same time
    // do not share it. It is removed first, in case an earlier run left it behind.
    dir_ = std::filesystem::temp_directory_path() / ("tarnafal_rule_files_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Valid copies of the three rule files, with CRLF line ends. The tests below spoil one of them
    // at a time.
    write("AF", "23,96\r\n25,96\r\n26,96\r\n26,97\r\n");
    write("AH", "18,21,19,22,23,20,24,25,26\r\n");
    write("AV", "46,50,0\r\n100,104,6\r\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Opened in binary mode so the \r\n endings are written as given and not translated.
  void write(const char* name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
  std::filesystem::path dir_;
};
}  // namespace

TEST_F(RuleFiles, ShippedFilesReadAsTheRulesExpect) {
  const RuleTables& rules = shippedRules();
  // The shipped AF and AH match the fixture's copies entry for entry. The shipped AV holds 8
  // groups while the fixture's has 2, but both end with the group 100,104,6. readRuleFiles has to
  // accept the fixture's shorter AV too.
  EXPECT_EQ(rules.EXCLUSION_PAIRS[0], (std::pair<int, int>{23, 96}));
  EXPECT_EQ(rules.EXCLUSION_PAIRS[3], (std::pair<int, int>{26, 97}));
  EXPECT_EQ(rules.GRANDMOTHER_ORDER, (std::vector<int>{18, 21, 19, 22, 23, 20, 24, 25, 26}));
  ASSERT_EQ(rules.KINDRED_GROUPS.size(), 8u);
  EXPECT_EQ(rules.KINDRED_GROUPS.back().first, 100);
  EXPECT_EQ(rules.KINDRED_GROUPS.back().sideOffset, 6);
  EXPECT_NO_THROW(readRuleFiles(dir_));
}

TEST_F(RuleFiles, MissingShortOrMalformedFilesAreRefused) {
  struct Case {
    const char* file;
    const char* content;  // nullptr: the file is missing
    DataFileError::Kind kind;
  };
  // A missing file, too few rows, a value that does not parse, and a parsed value the rules cannot
  // use each give their own kind. 1e19 is too large for a valid code, and -1e30 or 1e400 are
  // refused as values rather than read. A treasury group has to close AV.
  const Case cases[] = {
      {"AF", nullptr, DataFileError::Kind::Missing},
      {"AF", "23,96\r\n25,96\r\n26,96\r\n", DataFileError::Kind::Short},
      {"AF", "23,96\r\n25,960\r\n26,96\r\n26,97\r\n", DataFileError::Kind::BadValue},
      {"AF", "23,96\r\n25,1e19\r\n26,96\r\n26,97\r\n", DataFileError::Kind::BadValue},  // never a wrapped code
      {"AF", "23,96\r\n25,96\r\n12,96\r\n26,97\r\n", DataFileError::Kind::BadValue},    // excludes no grandmother
      {"AH", "18,21,19,22,-1e30,20,24,25,26\r\n", DataFileError::Kind::BadValue},
      {"AV", "46,50,0\r\n100,104,1e400\r\n", DataFileError::Kind::BadValue},
      {"AH", "18,21,19,22\r\n", DataFileError::Kind::Short},
      {"AH", "18,x\r\n", DataFileError::Kind::NotANumber},
      {"AV", nullptr, DataFileError::Kind::Missing},
      {"AV", "46,50,0\r\n", DataFileError::Kind::Short},                  // no closing group for the treasury
      {"AV", "46,49,0\r\n100,104,6\r\n", DataFileError::Kind::BadValue},  // an odd span
      {"AV", "100,110,6\r\n", DataFileError::Kind::BadValue},             // codes past 112
      {"AV", "46,50\r\n", DataFileError::Kind::Short},
  };
  for (const Case& c : cases) {
    // SetUp is called again for each case: it removes the directory and rewrites all three valid
    // files. So each case spoils only its own file, on top of a clean set.
    SetUp();
    if (c.content) {
      write(c.file, c.content);
    } else {
      std::filesystem::remove(dir_ / c.file);
    }
    try {
      readRuleFiles(dir_);
      // Reaching this line means the bad file was read without an error. The failure is recorded
      // and the loop goes on to the next case.
      ADD_FAILURE() << c.file << " accepted: " << (c.content ? c.content : "(missing)");
    } catch (const DataFileError& e) {
      // The error has to name the spoiled file and report the expected kind.
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.kind(), c.kind) << (c.content ? c.content : "(missing)");
    }
  }
}

namespace {

// Textbook cases of the common ground: descendants, parents, spouses, uterine and other siblings
// without a grandfather, residuaries, increase, return, grandmothers and the base correction. Each
// row runs in every school listed; shares are each slot's parts of the reduced corrected base.
struct CommonCase {
  const char* what;
  // The schools this row is run in; kBoth for most rows, a single school where the schools differ.
  std::vector<Whole> schools;
  std::vector<std::string> relations;
  double base;
  // Each slot's parts of the reduced, corrected base, in the same order as the relations.
  std::vector<double> shares;
};

// Rows that share a result run in the Shafi'i school first, then in the Hanafi.
const std::vector<Whole> kBoth = {kShafii, kHanafi};

const std::vector<CommonCase>& commonCases() {
  // Built once, on the first call. Where the base is corrected, each group's parts must divide
  // evenly among its heads. With a husband and five full sisters, the sisters' 4 of 7 does not
  // divide by 5, so the base becomes 35: the husband gets 3 × 5 = 15 and each sister 4. Rows
  // listed for one school only are the ones where the schools differ, as with the father's mother
  // beside the mother's mother's mother (6 against 12).
  static const std::vector<CommonCase> cases = {
      // Descendants.
      {"a daughter alone takes her half and the return", kBoth, {"بنت"}, 1, {1}},
      {"three daughters alone share everything", kBoth, {"بنت", "بنت", "بنت"}, 3, {1, 1, 1}},
      {"son and daughter", kBoth, {"ابن", "بنت"}, 3, {2, 1}},
      {"husband, son, daughter", kBoth, {"زوج", "ابن", "بنت"}, 4, {1, 2, 1}},
      {"wife and son", kBoth, {"زوجة", "ابن"}, 8, {1, 7}},
      {"a son excludes the son's son", kBoth, {"ابن", "ابن ابن"}, 1, {1, 0}},
      {"daughter and son's son", kBoth, {"بنت", "ابن ابن"}, 2, {1, 1}},
      {"daughter, son's daughter, paternal uncle", kBoth, {"بنت", "بنت ابن", "عم"}, 6, {3, 1, 2}},
      {"two daughters, son's daughter, son's son: he lifts his sister; the uncle is excluded",
       kBoth,
       {"بنت", "بنت", "بنت ابن", "ابن ابن", "عم"},
       9,
       {3, 3, 1, 2, 0}},
      {"daughter, son's daughter with her sixth, son's son's son takes the rest",
       kBoth,
       {"بنت", "بنت ابن", "ابن ابن ابن"},
       6,
       {3, 1, 2}},
      {"son's daughter, son's son's daughter, father", kBoth, {"بنت ابن", "بنت ابن ابن", "اب"}, 6, {3, 1, 2}},
      {"son's daughter with the third level's son and daughters",
       kBoth,
       {"بنت ابن", "بنت ابن ابن", "بنت ابن ابن", "ابن ابن ابن"},
       8,
       {4, 1, 1, 2}},
      {"القريب المبارك with a son's son's daughter beside him",
       kBoth,
       {"بنت", "بنت", "بنت ابن", "ابن ابن ابن", "بنت ابن ابن"},
       12,
       {4, 4, 1, 2, 1}},
      // Parents.
      {"father, mother, son", kBoth, {"اب", "ام", "ابن"}, 6, {1, 1, 4}},
      {"father, mother, daughter", kBoth, {"اب", "ام", "بنت"}, 6, {2, 1, 3}},
      {"two brothers excluded by the father still bring the mother to a sixth",
       kBoth,
       {"ام", "اب", "اخ", "اخ"},
       6,
       {1, 5, 0, 0}},
      {"husband, father, mother, uterine brother: الغراوين, the father excludes him",
       kBoth,
       {"زوج", "اب", "ام", "اخ لام"},
       6,
       {3, 2, 1, 0}},
      {"wife, mother, father, two full brothers", kBoth, {"زوجة", "ام", "اب", "اخ", "اخ"}, 12, {3, 2, 7, 0, 0}},
      {"mother and a full brother", kBoth, {"ام", "اخ"}, 3, {1, 2}},
      {"mother, full brother, uterine sister", kBoth, {"ام", "اخ", "اخت لام"}, 6, {1, 4, 1}},
      {"mother and paternal uncle", kBoth, {"ام", "عم"}, 3, {1, 2}},
      // Siblings without a grandfather.
      {"wife, full brother, full sister, uterine brother", kBoth, {"زوجة", "اخ", "اخت", "اخ لام"}, 36, {9, 14, 7, 6}},
      {"wife, two full brothers, three full sisters",
       kBoth,
       {"زوجة", "اخ", "اخ", "اخت", "اخت", "اخت"},
       28,
       {7, 6, 6, 3, 3, 3}},
      {"full brother excludes the paternal brother", kBoth, {"اخ", "اخ لاب"}, 1, {1, 0}},
      {"full sister and paternal brother", kBoth, {"اخت", "اخ لاب"}, 2, {1, 1}},
      {"two full sisters, paternal brother and sister", kBoth, {"اخت", "اخت", "اخ لاب", "اخت لاب"}, 9, {3, 3, 2, 1}},
      {"two full sisters exclude the paternal sister", kBoth, {"اخت", "اخت", "اخت لاب"}, 2, {1, 1, 0}},
      {"the full sister with a daughter excludes the paternal brother", kBoth, {"بنت", "اخت", "اخ لاب"}, 2, {1, 1, 0}},
      {"the paternal sister with a daughter excludes the brother's son",
       kBoth,
       {"بنت", "اخت لاب", "ابن اخ"},
       2,
       {1, 1, 0}},
      {"full sister, paternal sister, uterine sister, mother",
       kBoth,
       {"اخت", "اخت لاب", "اخت لام", "ام"},
       6,
       {3, 1, 1, 1}},
      {"a daughter excludes the uterine brother", kBoth, {"بنت", "اخ لام", "عم"}, 2, {1, 0, 1}},
      // المشركة and its neighbours.
      {"المشركة with two full brothers and a full sister",
       kBoth,
       {"زوج", "ام", "اخ لام", "اخ لام", "اخ", "اخ", "اخت"},
       30,
       {15, 5, 2, 2, 2, 2, 2}},
      {"المشركة with a grandmother in the mother's place",
       kBoth,
       {"زوج", "ام ام", "اخ لام", "اخ لام", "اخ"},
       18,
       {9, 3, 2, 2, 2}},
      {"a paternal brother is not joined with the uterine siblings",
       kBoth,
       {"زوج", "ام", "اخ لام", "اخ لام", "اخ لاب"},
       6,
       {3, 1, 1, 1, 0}},
      {"a full sister takes her half: increase to 9",
       kBoth,
       {"زوج", "ام", "اخ لام", "اخ لام", "اخت"},
       9,
       {3, 1, 1, 1, 3}},
      // Residuaries.
      {"full brother's son before paternal brother's son", kBoth, {"ابن اخ", "ابن اخ لاب"}, 1, {1, 0}},
      {"paternal brother's son before full brother's grandson", kBoth, {"ابن اخ لاب", "ابن ابن اخ"}, 1, {1, 0}},
      {"brother's grandson before the uncle", kBoth, {"عم", "ابن ابن اخ لاب"}, 1, {0, 1}},
      {"paternal uncle before the full uncle's son", kBoth, {"عم لاب", "ابن عم"}, 1, {1, 0}},
      {"cousin's son before the father's uncle", kBoth, {"عم اب", "ابن ابن عم لاب"}, 1, {0, 1}},
      {"husband and cousin", kBoth, {"زوج", "ابن عم"}, 2, {1, 1}},
      {"daughter and the emancipator", kBoth, {"بنت", "المعتق"}, 2, {1, 1}},
      {"a kinsman excludes the emancipator", kBoth, {"ابن عم اب لاب", "المعتق"}, 1, {1, 0}},
      // Increase.
      {"husband, two full sisters, mother: 6 to 8", kBoth, {"زوج", "اخت", "اخت", "ام"}, 8, {3, 2, 2, 1}},
      {"husband, full sister, mother: 6 to 8", kBoth, {"زوج", "اخت", "ام"}, 8, {3, 3, 2}},
      {"husband, full sister, paternal sister: 6 to 7", kBoth, {"زوج", "اخت", "اخت لاب"}, 7, {3, 3, 1}},
      {"husband, two full sisters, mother, uterine brother: 6 to 9",
       kBoth,
       {"زوج", "اخت", "اخت", "ام", "اخ لام"},
       9,
       {3, 2, 2, 1, 1}},
      {"husband, two full sisters, mother, two uterine siblings: 6 to 10",
       kBoth,
       {"زوج", "اخت", "اخت", "ام", "اخ لام", "اخت لام"},
       10,
       {3, 2, 2, 1, 1, 1}},
      {"husband, daughter, son's daughter, mother: 12 to 13", kBoth, {"زوج", "بنت", "بنت ابن", "ام"}, 13, {3, 6, 2, 2}},
      {"wife, two full sisters, mother: 12 to 13", kBoth, {"زوجة", "اخت", "اخت", "ام"}, 13, {3, 4, 4, 2}},
      {"wife, two full sisters, mother, uterine brother: 12 to 15",
       kBoth,
       {"زوجة", "اخت", "اخت", "ام", "اخ لام"},
       15,
       {3, 4, 4, 2, 2}},
      {"wife, two full sisters, mother, two uterine siblings: 12 to 17",
       kBoth,
       {"زوجة", "اخت", "اخت", "ام", "اخ لام", "اخ لام"},
       17,
       {3, 4, 4, 2, 2, 2}},
      {"المنبرية: 24 to 27", kBoth, {"زوجة", "بنت", "بنت", "اب", "ام"}, 27, {3, 8, 8, 4, 4}},
      // Return.
      {"mother and two uterine siblings", kBoth, {"ام", "اخ لام", "اخت لام"}, 3, {1, 1, 1}},
      {"daughter, son's daughter, mother", kBoth, {"بنت", "بنت ابن", "ام"}, 5, {3, 1, 1}},
      {"grandmother and daughter", kBoth, {"ام ام", "بنت"}, 4, {1, 3}},
      {"husband and mother", kBoth, {"زوج", "ام"}, 2, {1, 1}},
      {"husband and daughter", kBoth, {"زوج", "بنت"}, 4, {1, 3}},
      {"husband, grandmother, uterine sister", kBoth, {"زوج", "ام ام", "اخت لام"}, 4, {2, 1, 1}},
      {"wife, mother, two uterine brothers", kBoth, {"زوجة", "ام", "اخ لام", "اخ لام"}, 4, {1, 1, 1, 1}},
      {"wife, two daughters, mother", kBoth, {"زوجة", "بنت", "بنت", "ام"}, 40, {5, 14, 14, 7}},
      // Grandmothers.
      {"the mother excludes the father's mother", kBoth, {"ام", "ام اب", "ابن"}, 6, {1, 0, 5}},
      {"the father excludes his mother", kBoth, {"اب", "ام اب", "ابن"}, 6, {1, 0, 5}},
      {"the father does not exclude the mother's mother", kBoth, {"اب", "ام ام", "ابن"}, 6, {1, 1, 4}},
      {"the grandfather does not exclude the father's mother", kBoth, {"اب اب", "ام اب", "ابن"}, 6, {1, 1, 4}},
      {"two grandmothers of generation 2 exclude one of generation 3",
       kBoth,
       {"ام ام", "ام اب", "ام ام ام", "ابن"},
       12,
       {1, 1, 0, 10}},
      {"the mother's mother excludes a farther father's-side grandmother",
       kBoth,
       {"ام ام", "ام ام اب", "ابن"},
       6,
       {1, 0, 5}},
      {"Hanafi: the nearer father's mother excludes the mother's mother's mother",
       {kHanafi},
       {"ام اب", "ام ام ام", "ابن"},
       6,
       {1, 0, 5}},
      {"Shafi'i: the father's mother and the mother's mother's mother share",
       {kShafii},
       {"ام اب", "ام ام ام", "ابن"},
       12,
       {1, 1, 10}},
      {"three grandmothers of generation 3 share the sixth",
       kBoth,
       {"ام ام ام", "ام ام اب", "ام اب اب", "ابن"},
       18,
       {1, 1, 1, 15}},
      {"the grandfather excludes his own mother, not the others of her generation",
       kBoth,
       {"اب اب", "ام ام ام", "ام ام اب", "ام اب اب", "ابن"},
       12,
       {2, 1, 1, 0, 8}},
      // The base corrected for several groups at once.
      {"three wives, four grandmothers, six paternal uncles",
       kBoth,
       {"زوجة", "زوجة", "زوجة", "ام ام ام ام", "ام ام ام اب", "ام ام اب اب", "ام اب اب اب", "عم", "عم", "عم", "عم",
        "عم", "عم"},
       72,
       {6, 6, 6, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7}},
      {"four wives, three daughters, six paternal uncles",
       kBoth,
       {"زوجة", "زوجة", "زوجة", "زوجة", "بنت", "بنت", "بنت", "عم", "عم", "عم", "عم", "عم", "عم"},
       288,
       {9, 9, 9, 9, 64, 64, 64, 10, 10, 10, 10, 10, 10}},
      // More of the same kinds, with the base corrected.
      {"husband, daughter, mother: return with a spouse", kBoth, {"زوج", "بنت", "ام"}, 16, {4, 9, 3}},
      {"wife, daughter, son's daughter, mother: return with a spouse",
       kBoth,
       {"زوجة", "بنت", "بنت ابن", "ام"},
       40,
       {5, 21, 7, 7}},
      {"two wives and a daughter", kBoth, {"زوجة", "زوجة", "بنت"}, 16, {1, 1, 14}},
      {"wife, two grandmothers, uterine sister: return with a spouse",
       kBoth,
       {"زوجة", "ام ام", "ام اب", "اخت لام"},
       16,
       {4, 3, 3, 6}},
      {"two grandmothers alone", kBoth, {"ام ام", "ام اب"}, 2, {1, 1}},
      {"three uterine siblings alone", kBoth, {"اخ لام", "اخت لام", "اخ لام"}, 3, {1, 1, 1}},
      {"husband, two full sisters, two grandmothers: increase to 8",
       kBoth,
       {"زوج", "اخت", "اخت", "ام ام", "ام اب"},
       16,
       {6, 4, 4, 1, 1}},
      {"husband and five full sisters: 7 corrected to 35",
       kBoth,
       {"زوج", "اخت", "اخت", "اخت", "اخت", "اخت"},
       35,
       {15, 4, 4, 4, 4, 4}},
      {"المنبرية with two wives", kBoth, {"زوجة", "زوجة", "بنت", "بنت", "اب", "ام"}, 54, {3, 3, 16, 16, 8, 8}},
      {"husband, daughter, son's daughter, father, mother: 12 to 15",
       kBoth,
       {"زوج", "بنت", "بنت ابن", "اب", "ام"},
       15,
       {3, 6, 2, 2, 2}},
      {"two daughters and three full sisters", kBoth, {"بنت", "بنت", "اخت", "اخت", "اخت"}, 9, {3, 3, 1, 1, 1}},
      {"daughter, two full sisters, paternal brother", kBoth, {"بنت", "اخت", "اخت", "اخ لاب"}, 4, {2, 1, 1, 0}},
      {"daughter, son's daughter, mother, full brother", kBoth, {"بنت", "بنت ابن", "ام", "اخ"}, 6, {3, 1, 1, 1}},
      {"daughter, full sister, paternal sister", kBoth, {"بنت", "اخت", "اخت لاب"}, 2, {1, 1, 0}},
      {"daughter, son's daughter, son's son's daughter", kBoth, {"بنت", "بنت ابن", "بنت ابن ابن"}, 4, {3, 1, 0}},
      {"daughter and son's son's daughter", kBoth, {"بنت", "بنت ابن ابن"}, 4, {3, 1}},
      {"son's son with his sister excludes the lower level",
       kBoth,
       {"ابن ابن", "ابن ابن ابن", "بنت ابن", "بنت ابن ابن"},
       3,
       {2, 0, 1, 0}},
      {"husband, father, daughter", kBoth, {"زوج", "اب", "بنت"}, 4, {1, 1, 2}},
      {"husband, mother, father, one full sister: الغراوين", kBoth, {"زوج", "ام", "اب", "اخت"}, 6, {3, 1, 2, 0}},
      {"husband, mother, grandfather: the mother takes a third of the whole",
       kBoth,
       {"زوج", "ام", "اب اب"},
       6,
       {3, 2, 1}},
      {"two wives, three grandmothers, five daughters, seven full brothers",
       kBoth,
       {"زوجة", "زوجة", "ام ام ام", "ام ام اب", "ام اب اب", "بنت", "بنت", "بنت", "بنت", "بنت", "اخ", "اخ", "اخ", "اخ",
        "اخ", "اخ", "اخ"},
       5040,
       {315, 315, 280, 280, 280, 672, 672, 672, 672, 672, 30, 30, 30, 30, 30, 30, 30}},
      {"husband and three daughters", kBoth, {"زوج", "بنت", "بنت", "بنت"}, 4, {1, 1, 1, 1}},
      {"wife and three grandmothers: return with a spouse",
       kBoth,
       {"زوجة", "ام ام ام", "ام ام اب", "ام اب اب"},
       4,
       {1, 1, 1, 1}},
      {"four wives, three uterine siblings, mother: return with a spouse",
       kBoth,
       {"زوجة", "زوجة", "زوجة", "زوجة", "اخ لام", "اخ لام", "اخت لام", "ام"},
       48,
       {3, 3, 3, 3, 8, 8, 8, 12}},
      {"husband, two full sisters, paternal brother: increase to 7",
       kBoth,
       {"زوج", "اخت", "اخت", "اخ لاب"},
       7,
       {3, 2, 2, 0}},
      {"husband, full sister, paternal brother: nothing left for him", kBoth, {"زوج", "اخت", "اخ لاب"}, 2, {1, 1, 0}},
      {"husband, mother, two uterine, full and paternal sisters: 6 to 10",
       kBoth,
       {"زوج", "ام", "اخ لام", "اخ لام", "اخت", "اخت لاب"},
       10,
       {3, 1, 1, 1, 3, 1}},
      {"wife, full and paternal sisters, two uterine, mother: 12 to 17",
       kBoth,
       {"زوجة", "اخت", "اخت لاب", "اخ لام", "اخ لام", "ام"},
       17,
       {3, 6, 2, 2, 2, 2}},
      {"two full sisters and a brother's son", kBoth, {"اخت", "اخت", "ابن اخ"}, 3, {1, 1, 1}},
      {"Shafi'i: a nearer father's-side grandmother leaves the farther mother's line its part",
       {kShafii},
       {"ام ام اب", "ام ام ام ام", "ابن"},
       12,
       {1, 1, 10}},
      {"Hanafi: the nearer father's-side grandmother excludes the farther mother's line",
       {kHanafi},
       {"ام ام اب", "ام ام ام ام", "ابن"},
       6,
       {1, 0, 5}},
      {"Shafi'i: beside the father the farther mother's line inherits",
       {kShafii},
       {"اب", "ام ام اب", "ام ام ام ام", "ابن"},
       6,
       {1, 0, 1, 4}},
      {"Hanafi: beside the father his excluded mother's mother still excludes",
       {kHanafi},
       {"اب", "ام ام اب", "ام ام ام ام", "ابن"},
       6,
       {1, 0, 0, 5}},
  };
  return cases;
}

}  // namespace

// Each row becomes one RuleCase for every school it lists. Only what, school, relations, base and
// shares are filled in, so the other RuleCase members keep their defaults.
TEST(Rules, TextbookCasesOfTheCommonGround) {
  for (const CommonCase& c : commonCases()) {
    for (Whole school : c.schools)
      expectRuleCase({.what = c.what, .school = school, .relations = c.relations, .base = c.base, .shares = c.shares});
  }
}
