/*
 * Checks the solver against divisions worked out by hand, in two tables. In the first, each
 * single-death case goes through expectRuleCase. In the second, each successive-deaths case is
 * solved and merged on a fresh SolverState. The first table is built once and handed out by
 * reference, while the second is built inside its own test. For successive deaths, mergedOwners
 * loads the class tables and rules, solves every deceased, seeds the running base from the first
 * deceased's own base, merges only when the state asks for it, and then reads back each non-zero
 * share by slot.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "recording_writer.hpp"
#include "solve_fixture.hpp"
#include "solver/state/class_files.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;
using namespace tarnafal::solver::testing;
using tarnafal::testing::RecordingReportWriter;

namespace {

// Each expected division was worked out by hand from the rules, heir by heir.
const std::vector<RuleCase>& shareCases() {
  // Each entry gives a description, a school, the heirs in order, a whole number, one number per
  // heir in the same order, and one or two further values read by expectRuleCase. In every entry
  // the per-heir numbers add up to the fourth value. In the first entry (grandfather, full
  // brother, paternal brother) that is 1 + 2 + 0 = 3: the paternal brother is counted against the
  // grandfather and then left nothing. The two entries for a wife or wives alone list one number
  // more than there are heirs, {1, 3} and {1, 1, 6}, which still add up to 4 and 8.
  static const std::vector<RuleCase> cases = {
      // Grandfather with brothers and sisters, Shafi'i: paternal siblings counted against him beside
      // full ones, then left out of the rest.
      {"gf, full brother, paternal brother: a third, the full brother the rest",
       kShafii,
       {"جد", "اخ", "اخ لاب"},
       3,
       {1, 2, 0},
       5},
      {"gf, full brother, two paternal sisters", kShafii, {"جد", "اخ", "اخت لاب", "اخت لاب"}, 3, {1, 2, 0, 0}, 5},
      {"gf, full brother, full sister, paternal brother: a third",
       kShafii,
       {"جد", "اخ", "اخت", "اخ لاب"},
       9,
       {3, 4, 2, 0},
       1},
      {"gf, two full sisters, paternal brother: the sisters' two thirds use the rest",
       kShafii,
       {"جد", "اخت", "اخت", "اخ لاب"},
       3,
       {1, 1, 1, 0},
       5},
      {"gf, full sister, two paternal brothers: the sister's half, the brothers the rest",
       kShafii,
       {"جد", "اخت", "اخ لاب", "اخ لاب"},
       12,
       {4, 6, 1, 1},
       1},
      {"gf, two full sisters, paternal sister: sharing, the full sisters take the rest",
       kShafii,
       {"جد", "اخت", "اخت", "اخت لاب"},
       10,
       {4, 3, 3, 0},
       8},
      {"mother, gf, full sister, paternal brother: the paternal brother is left nothing",
       kShafii,
       {"ام", "جد", "اخت", "اخ لاب"},
       6,
       {1, 2, 3, 0},
       9},
      {"wife, gf, full sister, paternal brother: the sister takes less than her half",
       kShafii,
       {"زوجة", "جد", "اخت", "اخ لاب"},
       20,
       {5, 6, 9, 0},
       9},
      {"mother, gf, full sister, paternal sister", kShafii, {"ام", "جد", "اخت", "اخت لاب"}, 12, {2, 5, 5, 0}, 9},
      {"wife, gf, full sister, paternal sister", kShafii, {"زوجة", "جد", "اخت", "اخت لاب"}, 8, {2, 3, 3, 0}, 9},
      {"gf, full sister, three paternal sisters: a third, the half, the rest",
       kShafii,
       {"جد", "اخت", "اخت لاب", "اخت لاب", "اخت لاب"},
       18,
       {6, 9, 1, 1, 1},
       5},
      {"mother, gf, full brother, two paternal brothers: a third of the remainder",
       kShafii,
       {"ام", "جد", "اخ", "اخ لاب", "اخ لاب"},
       18,
       {3, 5, 10, 0, 0},
       2},
      {"husband, mother, gf, two full brothers: the sixth",
       kShafii,
       {"زوج", "ام", "جد", "اخ", "اخ"},
       12,
       {6, 2, 2, 1, 1},
       3},
      {"daughter, gf, full brother: sharing", kShafii, {"بنت", "جد", "اخ"}, 4, {2, 1, 1}, 9},
      {"daughter, gf, full sister", kShafii, {"بنت", "جد", "اخت"}, 6, {3, 2, 1}, 9},
      {"two daughters, gf, full sister", kShafii, {"بنت", "بنت", "جد", "اخت"}, 9, {3, 3, 2, 1}, 9},
      {"daughter, gf, full sister, paternal sister", kShafii, {"بنت", "جد", "اخت", "اخت لاب"}, 4, {2, 1, 1, 0}, 9},
      {"wife, mother, gf, full sister: no الاكدرية without the husband",
       kShafii,
       {"زوجة", "ام", "جد", "اخت"},
       36,
       {9, 12, 10, 5},
       9},
      {"mother, gf, uterine brother, full brother: the uterine brother excluded, still lowers the mother",
       kShafii,
       {"ام", "جد", "اخ لام", "اخ"},
       12,
       {2, 5, 0, 5},
       9},
      {"husband, gf, full sister", kShafii, {"زوج", "جد", "اخت"}, 6, {3, 2, 1}, 9},
      // Grandfather with brothers and sisters, Hanafi: sharing against a sixth, with the siblings of
      // the class handled.
      {"Hanafi: gf, three full brothers: sharing", kHanafi, {"جد", "اخ", "اخ", "اخ"}, 4, {1, 1, 1, 1}, 10},
      {"Hanafi: gf, six full brothers: the sixth",
       kHanafi,
       {"جد", "اخ", "اخ", "اخ", "اخ", "اخ", "اخ"},
       36,
       {6, 5, 5, 5, 5, 5, 5},
       3},
      {"Hanafi: gf, full brother, paternal brother", kHanafi, {"جد", "اخ", "اخ لاب"}, 2, {1, 1, 0}, 10},
      {"Hanafi: gf, full sister, paternal brother", kHanafi, {"جد", "اخت", "اخ لاب"}, 4, {1, 2, 1}, 10},
      {"Hanafi: wife, mother, gf, two full brothers",
       kHanafi,
       {"زوجة", "ام", "جد", "اخ", "اخ"},
       36,
       {9, 6, 7, 7, 7},
       10},
      {"Hanafi: husband, mother, gf, full brother: the brother gets nothing",
       kHanafi,
       {"زوج", "ام", "جد", "اخ"},
       6,
       {3, 2, 1, 0},
       3},
      {"Hanafi: daughter, gf, full brother", kHanafi, {"بنت", "جد", "اخ"}, 4, {2, 1, 1}, 10},
      {"Hanafi: daughter, gf, full sister", kHanafi, {"بنت", "جد", "اخت"}, 6, {3, 2, 1}, 10},
      {"Hanafi: two daughters, gf, full sister", kHanafi, {"بنت", "بنت", "جد", "اخت"}, 9, {3, 3, 2, 1}, 10},
      {"Hanafi: daughter, gf, full sister, paternal sister",
       kHanafi,
       {"بنت", "جد", "اخت", "اخت لاب"},
       6,
       {3, 2, 1, 0},
       10},
      {"Hanafi: gf, two full sisters, paternal sister: gf a sixth and the rest",
       kHanafi,
       {"جد", "اخت", "اخت", "اخت لاب"},
       3,
       {1, 1, 1, 0},
       0,
       5},
      {"Hanafi: gf, full sister, paternal sister: half, completing sixth, gf the rest",
       kHanafi,
       {"جد", "اخت", "اخت لاب"},
       6,
       {2, 3, 1},
       0,
       5},
      {"Hanafi: husband, gf, full sister: increase", kHanafi, {"زوج", "جد", "اخت"}, 7, {3, 1, 3}, 0, 3},
      {"grandmother, gf, two full brothers, full sister: a third of the remainder",
       kShafii,
       {"ام ام", "جد", "اخ", "اخ", "اخت"},
       18,
       {3, 5, 4, 4, 2},
       2},
      {"husband, two daughters, gf, full brother: the sixth and an increase",
       kShafii,
       {"زوج", "بنت", "بنت", "جد", "اخ"},
       13,
       {3, 4, 4, 2, 0},
       4},
      {"wife, gf, three full sisters: sharing, the sisters take the rest",
       kShafii,
       {"زوجة", "جد", "اخت", "اخت", "اخت"},
       20,
       {5, 6, 3, 3, 3},
       9},
      {"wife, gf, two full sisters, paternal sister",
       kShafii,
       {"زوجة", "جد", "اخت", "اخت", "اخت لاب"},
       40,
       {10, 12, 9, 9, 0},
       9},
      {"daughter, gf, two paternal sisters: the paternal sisters take the rest",
       kShafii,
       {"بنت", "جد", "اخت لاب", "اخت لاب"},
       8,
       {4, 2, 1, 1},
       9},
      {"two grandfathers of different generations count as one, the nearer takes",
       kShafii,
       {"اب اب", "اب اب اب", "اخ"},
       2,
       {1, 0, 1},
       8},
      {"Hanafi: gf, two paternal brothers", kHanafi, {"جد", "اخ لاب", "اخ لاب"}, 3, {1, 1, 1}, 10},
      {"Hanafi: mother, gf, full sister, paternal brother: after the sister's half sharing equals the sixth",
       kHanafi,
       {"ام", "جد", "اخت", "اخ لاب"},
       6,
       {1, 1, 3, 1},
       7},
      {"Hanafi: husband, gf, full brother", kHanafi, {"زوج", "جد", "اخ"}, 4, {2, 1, 1}, 10},
      {"Hanafi: father's mother, gf, two full brothers, full sister",
       kHanafi,
       {"ام اب", "جد", "اخ", "اخ", "اخت"},
       42,
       {7, 10, 10, 10, 5},
       10},
      {"a daughter's son and two daughter's daughters",
       kHanafi,
       {"ابن بنت", "بنت بنت", "بنت بنت"},
       4,
       {2, 1, 1},
       0,
       10},
      {"mother's mother beside a maternal uncle takes all by return", kShafii, {"ام ام", "خال"}, 1, {1, 0}, 0, 2},
      {"husband, mother, gf, full sister, uterine brother: no الاكدرية, the mother a sixth",
       kShafii,
       {"زوج", "ام", "جد", "اخت", "اخ لام"},
       18,
       {9, 3, 4, 2, 0},
       9},
      {"husband, mother, gf, full sister, paternal brother: no الاكدرية",
       kShafii,
       {"زوج", "ام", "جد", "اخت", "اخ لاب"},
       6,
       {3, 1, 1, 1, 0},
       4},
      {"husband, gf, two full sisters", kShafii, {"زوج", "جد", "اخت", "اخت"}, 8, {4, 2, 1, 1}, 9},
      {"mother, gf, full sister (الخرقاء)", kShafii, {"ام", "جد", "اخت"}, 9, {3, 4, 2}, 9},
      {"mother, gf, full sister, paternal brother, paternal sister (54)",
       kShafii,
       {"ام", "جد", "اخت", "اخ لاب", "اخت لاب"},
       54,
       {9, 15, 27, 2, 1},
       6},
      {"mother, gf, full sister, two paternal brothers, paternal sister (90)",
       kShafii,
       {"ام", "جد", "اخت", "اخ لاب", "اخ لاب", "اخت لاب"},
       90,
       {15, 25, 45, 2, 2, 1},
       2},
      {"mother, gf, two full sisters, paternal brother, paternal sister",
       kShafii,
       {"ام", "جد", "اخت", "اخت", "اخ لاب", "اخت لاب"},
       18,
       {3, 5, 5, 5, 0, 0},
       2},
      {"Hanafi: husband, gf, two full sisters: increase", kHanafi, {"زوج", "جد", "اخت", "اخت"}, 8, {3, 1, 2, 2}, 0, 3},
      {"uterine paternal uncle and paternal half-maternal uncle by sides",
       kHanafi,
       {"عم لام", "خال لاب"},
       3,
       {2, 1},
       0,
       11},
      {"uterine uncle's son and uterine maternal uncle's daughter by sides",
       kShafii,
       {"ابن عم لام", "بنت خال لام"},
       3,
       {2, 1},
       0,
       11},
      {"father's paternal aunt, father's uterine maternal uncle and aunt",
       kHanafi,
       {"عمة اب", "خال اب لام", "خالة اب لام"},
       9,
       {6, 2, 1},
       0,
       11},
      // Distant kindred: groups by pairs, groups by sides, a spouse beside them.
      {"daughter's daughter before a son's daughter's son", kHanafi, {"بنت بنت", "ابن بنت ابن"}, 1, {1, 0}, 0, 10},
      {"sister's son and brother's daughter: a man twice a woman", kShafii, {"ابن اخت", "بنت اخ"}, 3, {2, 1}, 0, 10},
      {"paternal sister's son before a uterine brother's daughter",
       kHanafi,
       {"بنت اخ لام", "ابن اخت لاب"},
       1,
       {0, 1},
       0,
       10},
      {"brother's son's daughter alone", kShafii, {"بنت ابن اخ"}, 1, {1}, 0, 10},
      {"a daughter's son before a paternal aunt", kHanafi, {"ابن بنت", "عمة"}, 1, {1, 0}, 0, 10},
      {"mother's father before a sister's son", kShafii, {"اب ام", "ابن اخت"}, 1, {1, 0}, 0, 10},
      {"aunt, maternal uncle and aunt by sides", kHanafi, {"عمة", "خال", "خالة"}, 9, {6, 2, 1}, 0, 11},
      {"two paternal aunts, three maternal aunts by sides",
       kShafii,
       {"عمة", "عمة", "خالة", "خالة", "خالة"},
       9,
       {3, 3, 1, 1, 1},
       0,
       11},
      {"husband, paternal aunt, maternal uncle", kHanafi, {"زوج", "عمة", "خال"}, 6, {3, 2, 1}, 0, 11},
      {"wife, two paternal aunts, maternal uncle", kShafii, {"زوجة", "عمة", "عمة", "خال"}, 4, {1, 1, 1, 1}, 0, 11},
      {"paternal half-aunt and uterine maternal aunt by sides", kHanafi, {"عمة لاب", "خالة لام"}, 3, {2, 1}, 0, 11},
      {"uncle's daughter and maternal uncle's son by sides", kHanafi, {"بنت عم", "ابن خال"}, 3, {2, 1}, 0, 11},
      {"paternal aunt's son and daughter: one side only", kHanafi, {"ابن عمة", "بنت عمة"}, 3, {2, 1}, 0, 10},
      {"father's paternal aunt and father's maternal uncle by sides", kHanafi, {"عمة اب", "خال اب"}, 3, {2, 1}, 0, 11},
      {"father's uterine maternal uncle alone", kHanafi, {"خال اب لام"}, 1, {1}, 0, 10},
      {"wife and a daughter's daughter", kHanafi, {"زوجة", "بنت بنت"}, 4, {1, 3}, 0, 9},
      {"wife and a uterine paternal uncle", kShafii, {"زوجة", "عم لام"}, 4, {1, 3}, 0, 9},
      // Return before the kindred and the treasury.
      {"mother and a daughter's daughter: the mother takes all by return", kHanafi, {"ام", "بنت بنت"}, 1, {1, 0}, 0, 2},
      {"husband, mother, maternal uncle: return to the mother beside the husband",
       kShafii,
       {"زوج", "ام", "خال"},
       2,
       {1, 1, 0},
       0,
       2},
      {"husband and a uterine sister: return beside the husband", kHanafi, {"زوج", "اخت لام"}, 2, {1, 1}, 0, 2},
      {"wife alone: the treasury", kShafii, {"زوجة"}, 4, {1, 3}, 0, 7},
      {"two wives alone: the treasury", kHanafi, {"زوجة", "زوجة"}, 8, {1, 1, 6}, 0, 7},
  };
  // A function-local static is built on the first call only, and every later call returns the same
  // vector by reference.
  return cases;
}

}  // namespace

// All entries run in table order within this single test, so a new entry in shareCases is picked
// up here with no other change.
TEST(WorkedCases, SharesWorkedByHand) {
  for (const RuleCase& c : shareCases()) expectRuleCase(c);
}

namespace {

// One successive-deaths problem, with the deceased listed first to last, each as a name followed
// by its heirs as name and relation pairs. In the tables below, a name reused across entries makes
// an heir of one problem the deceased of a later one, as "S" is in the first case.
struct SuccessiveCase {
  const char* what;
  Whole school;
  std::vector<Deceased> deceased;
  // The expected base after merging; the owners' shares are also checked to add up to it.
  double base;
  std::vector<std::pair<std::string, double>> owners;  // every non-zero share after the merge, in slot order
};

// Solves one successive-deaths case on a fresh state, returns its owners and writes the final base
// through `base`.
std::vector<std::pair<std::string, double>> mergedOwners(Whole school, const std::vector<Deceased>& deceased,
                                                         double& base) {
  // The console and writer live in this call's frame and the state keeps pointers to them, so the
  // state must not be kept past this call.
  SolverState s;
  Console console;
  RecordingReportWriter writer;
  // Class tables are read from the assets directory before anything is solved, and the rules come
  // from shippedRules.
  loadClassTables(s, TARNAFAL_ASSETS_DIR);
  s.RULES = shippedRules();
  s.CONSOLE = &console;
  s.REPORTS = &writer;
  // The school is set per case, because the same heirs divide differently under kShafii and
  // kHanafi, as the grandfather entries in shareCases show.
  s.METHAHIB_NO = school;
  s.SHOW_MODE = 2;
  setCase(s, deceased);
  s.SOLVE_EACH_DECEASED();
  // The running base starts at the first deceased's own base. DETH_TASHEEH is read at index 1, and
  // at() throws if that entry is missing. When MERGE_NEEDED is false, this first base is what gets
  // returned.
  s.TASHEEH = s.DETH_TASHEEH.at(1);
  if (s.MERGE_NEEDED()) s.MERGE_SUCCESSIVE_DEATHS();
  base = s.TASHEEH;
  std::vector<std::pair<std::string, double>> out;
  // Heir slots run from 1 to WARITH_COUNT inclusive, and slot 0 is never read. Zero shares are
  // dropped, so the son S of the first case, who dies next, does not appear among its expected
  // owners.
  for (Whole i = 1; i <= s.WARITH_COUNT; ++i) {
    if (s.WARITH_SHARES[i] != 0) out.push_back({s.WARITH_NAMES[i], s.WARITH_SHARES[i]});
  }
  return out;
}

}  // namespace

// Each case is checked three ways: the merged base, the owners with their shares in slot order,
// and the sum of those shares. In the first case, 43 for the widow W and 77 for the daughter D
// make the base of 120.
TEST(WorkedCases, SuccessiveDeathsWorkedByHand) {
  const std::vector<SuccessiveCase> cases = {
      {"the son dies leaving his mother and full sister: their return joins the first problem",
       kHanafi,
       {{"A", {{"W", "زوجة"}, {"S", "ابن"}, {"D", "بنت"}}}, {"S", {{"W", "ام"}, {"D", "اخت"}}}},
       120,
       {{"W", 43}, {"D", 77}}},
      {"three deceased: the son's widow dies after him",
       kHanafi,
       {{"A", {{"H", "زوج"}, {"S", "ابن"}, {"D", "بنت"}}},
        {"S", {{"X", "زوجة"}, {"H", "اب"}, {"D", "اخت"}}},
        {"X", {{"Y", "ابن"}}}},
       8,
       {{"H", 5}, {"D", 2}, {"Y", 1}}},
      {"three deceased: the last is heir of both earlier ones",
       kShafii,
       {{"A", {{"M", "زوجة"}, {"S", "ابن"}, {"T", "ابن"}}},
        {"S", {{"M", "ام"}, {"T", "اخ"}}},
        {"T", {{"M", "ام"}, {"Z", "ابن"}}}},
       288,
       {{"M", 113}, {"Z", 175}}},
      {"the later deceased's widow beside the treasury",
       kHanafi,
       {{"A", {{"S", "ابن"}, {"D", "بنت"}}}, {"S", {{"W", "زوجة"}}}},
       6,
       {{"D", 2}, {"W", 1}, {"الخزينة العامة", 3}}},
      {"the treasury of the first problem stays when the husband dies next",
       kShafii,
       {{"A", {{"H", "زوج"}}}, {"H", {{"Y", "ابن"}}}},
       2,
       {{"الخزينة العامة", 1}, {"Y", 1}}},
      {"three deceased: the treasury of the first problem, then husband and son die",
       kHanafi,
       {{"A", {{"H", "زوج"}}}, {"H", {{"W", "زوجة"}, {"Y", "ابن"}}}, {"Y", {{"Z", "ابن"}}}},
       16,
       {{"الخزينة العامة", 8}, {"W", 1}, {"Z", 7}}},
      {"three deceased: the treasury in the middle problem",
       kShafii,
       {{"A", {{"S", "ابن"}, {"D", "بنت"}}}, {"S", {{"X", "زوجة"}}}, {"X", {{"Q", "ابن"}}}},
       6,
       {{"D", 2}, {"الخزينة العامة", 3}, {"Q", 1}}},
      {"a later deceased excluded in the first problem passes nothing on",
       kHanafi,
       {{"A", {{"S", "ابن"}, {"B", "اخ"}}}, {"B", {{"Z", "ابن"}}}},
       1,
       {{"S", 1}}},
      {"grandfather with a brother in the later problem, Shafi'i",
       kShafii,
       {{"A", {{"S", "ابن"}, {"S2", "ابن"}}}, {"S", {{"G", "اب اب"}, {"S2", "اخ"}, {"M", "ام"}}}},
       6,
       {{"S2", 4}, {"G", 1}, {"M", 1}}},
  };
  for (const SuccessiveCase& c : cases) {
    // Labels every failure below with the case's text, since all cases share one test.
    SCOPED_TRACE(c.what);
    // Stays zero until mergedOwners writes the final base into it.
    double base = 0;
    auto owners = mergedOwners(c.school, c.deceased, base);
    // Exact equality on doubles: every expected base and share here is a whole number, so the
    // computed values must match exactly rather than within a tolerance.
    EXPECT_EQ(base, c.base);
    // Order counts as well as content because owners come out in slot order, so the entry named
    // for the treasury must sit where its slot falls, as between D and Q in the middle-treasury
    // case.
    EXPECT_EQ(owners, c.owners);
    double sum = 0;
    for (const auto& o : owners) sum += o.second;
    // This check does not depend on the expected values, e.g. 4 + 1 + 1 = 6 for the Shafi'i
    // grandfather case.
    EXPECT_EQ(sum, base) << "the merged shares do not add up to the base";
  }
}
