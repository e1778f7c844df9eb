// The notes that tell a reader how the distant kindred divided the estate and who was excluded:
// case by case, in the schools named, every heir's share and every printed note line, the base line
// last. Each expectation was worked by hand from the rules of inheritance and the wordings of the
// class files, never taken from a solve.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "recording_writer.hpp"
#include "solve_fixture.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;
using namespace tarnafal::solver::testing;
using tarnafal::testing::RecordingReportWriter;

namespace {

const std::vector<Whole> kBothSchools = {kShafii, kHanafi};

// The closing notes of the distant kindred.
const std::string kSidesTakeAll = " يرث ذوو الارحام جميع التركة ، بواقع ثلثين لجهة الاب وثلث لجهة الام  .";
const std::string kSidesTakeRest = " يرث ذوو الارحام الباقي ، بواقع ثلثين لجهة الاب وثلث لجهة الام  .";
const std::string kManTwiceWoman = " يرث ذوو الارحام بواقع ان للذكر ضعف نصيب الانثى . ";
// Beside the sides' note: within each side.
const std::string kSideManTwiceWoman = " ويقتسم اهل كل جهة نصيبها بواقع ان للذكر ضعف نصيب الانثى . ";
// Alone they take the whole estate; beside a spouse, what the spouse leaves.
std::string kinTakeAll(const std::string& wording) { return " لذوي الارحام ( " + wording + " )جميع التركة . "; }
std::string oneKinTakesAll(const std::string& wording) { return " لذي الرحم ( " + wording + " )جميع التركة . "; }
std::string kinTakeRest(const std::string& wording) { return " لذوي الارحام ( " + wording + " )الباقي . "; }
std::string oneKinTakesRest(const std::string& wording) { return " لذي الرحم ( " + wording + " )الباقي . "; }

// A note line of an excluded heir: the heir's wording, then the note.
std::string excludedWoman(const std::string& wording) { return wording + "  ( محجوبة ).  "; }
std::string excludedMan(const std::string& wording) { return wording + "  ( محجوب ) .  "; }

// The share lines and closing notes of the other heirs.
const std::string kGrandfatherSixth = "للجد  السدس . ";
const std::string kGrandmotherSixth = "للجدة  السدس . ";
const std::string kGrandmothersSixth = "للجدات  السدس . ";
const std::string kMotherSixth = "للام  السدس . ";
const std::string kWifeQuarter = "للزوجة  الربع  . ";
const std::string kHusbandHalf = "للزوج  النصف  . ";
const std::string kSonTakesRest = " للعصبة ( الابن )الباقي . ";

std::string baseLine(int base, int corrected) {
  return "اصل المسألة ( " + std::to_string(base) + "  ) و تصح من  ( " + std::to_string(corrected) + ") سهماً";
}

struct NotedCase {
  const char* what;
  std::vector<Whole> schools;
  std::vector<std::string> relations;
  double base;                     // the corrected base after the reduction
  std::vector<double> shares;      // each heir's parts of it
  std::vector<std::string> notes;  // every printed note line, in print order, the base line last
};

// A solve as a run makes it, the notes printed: the state, and every printed note line.
struct NotedSolve {
  SolverState state;
  std::vector<std::string> notes;
};

NotedSolve solveWithNotes(Whole school, const std::vector<std::string>& relations) {
  NotedSolve out;
  SolverState& s = out.state;
  Console console;
  RecordingReportWriter writer;
  readyToPrint(s, console, writer, school);
  setHeirs(s, relations);
  s.SOLVE_EACH_DECEASED();
  s.CONSOLE = nullptr;
  s.REPORTS = nullptr;
  for (const auto& row : writer.of("NOTS_CHILED")) out.notes.push_back(row.text("name_not_chiled"));
  return out;
}

// Note lines one a line, as they read, for a failure's message.
std::string readable(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "  [" + line + "]\n";
  return out;
}

void expectNotedCase(const NotedCase& c) {
  for (Whole school : c.schools) {
    SCOPED_TRACE(std::string(c.what) + (school == kHanafi ? " (Hanafi)" : " (Shafi'i)"));
    const NotedSolve solve = solveWithNotes(school, c.relations);
    EXPECT_EQ(solve.state.TASHEEH, c.base);
    EXPECT_EQ(shares(solve.state), c.shares);
    EXPECT_EQ(solve.notes, c.notes) << "printed:\n" << readable(solve.notes) << "expected:\n" << readable(c.notes);
  }
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// Every group of the distant kindred: a man and a woman of one pair share as a man twice a woman,
// and that rule is told; kindred of the father's side beside kindred of the mother's side share two
// thirds and a third, and the sides are told, also when both are men (the fathers of the two
// grandmothers who inherit); a side shared by its men and women tells both rules.
TEST(KindredNotes, EachGroupTellsTheRuleThatDividedIt) {
  const std::vector<NotedCase> cases = {
      // Children of daughters and of son's daughters.
      {"a daughter's son and daughter",
       kBothSchools,
       {"ابن بنت", "بنت بنت"},
       3,
       {2, 1},
       {kinTakeAll("ابن البنت وبنت البنت"), kManTwiceWoman, baseLine(3, 3)}},
      {"a daughter's daughter's son and daughter's daughter's daughter",
       kBothSchools,
       {"ابن بنت بنت", "بنت بنت بنت"},
       3,
       {2, 1},
       {kinTakeAll("ابن ولد البنت وبنت ولد البنت"), kManTwiceWoman, baseLine(3, 3)}},
      {"a daughter's daughter before a son's daughter's son",
       kBothSchools,
       {"بنت بنت", "ابن بنت ابن"},
       1,
       {1, 0},
       {oneKinTakesAll("بنت البنت"), excludedMan("ابن بنت الابن"), baseLine(1, 1)}},
      // The grandparents of the kindred.
      {"the mother's father alone", kBothSchools, {"اب ام"}, 1, {1}, {oneKinTakesAll("اب الام"), baseLine(1, 1)}},
      {"the father's mother's father and the mother's mother's father: two men of two sides",
       kBothSchools,
       {"اب ام اب", "اب ام ام"},
       3,
       {2, 1},
       {kSidesTakeAll, baseLine(3, 3)}},
      {"the same two beside a wife: a quarter, then two thirds and a third of the rest",
       kBothSchools,
       {"زوجة", "اب ام اب", "اب ام ام"},
       4,
       {1, 2, 1},
       {kWifeQuarter, kSidesTakeRest, baseLine(4, 4)}},
      {"the mother's mother's father before the mother's father's father",
       kBothSchools,
       {"اب ام ام", "اب اب ام"},
       1,
       {1, 0},
       {oneKinTakesAll("اب ام الام"), excludedMan("اب اب الام"), baseLine(1, 1)}},
      {"the father's mother's father before the mother's father's mother",
       kBothSchools,
       {"اب ام اب", "ام اب ام"},
       1,
       {1, 0},
       {oneKinTakesAll("اب ام الاب"), excludedWoman("ام اب الام"), baseLine(1, 1)}},
      {"the father and the mother of the mother's father",
       kBothSchools,
       {"اب اب ام", "ام اب ام"},
       3,
       {2, 1},
       {kinTakeAll("اب اب الام وام اب الام"), kManTwiceWoman, baseLine(3, 3)}},
      // Children of brothers and sisters.
      {"a full sister's son and a full brother's daughter",
       kBothSchools,
       {"ابن اخت", "بنت اخ"},
       3,
       {2, 1},
       {kinTakeAll("ابن الاخت الشقيقة وبنت الاخ الشقيق او الاخت الشقيقة"), kManTwiceWoman, baseLine(3, 3)}},
      {"a full brother's daughter and a full sister's daughter: women alone share equally",
       kBothSchools,
       {"بنت اخ", "بنت اخت"},
       2,
       {1, 1},
       {kinTakeAll("بنات الاخوة والاخوات الاشقاء"), baseLine(2, 2)}},
      {"a uterine brother's son and a uterine sister's daughter",
       kBothSchools,
       {"ابن اخ لام", "بنت اخت لام"},
       3,
       {2, 1},
       {kinTakeAll("ابن الاخ او الاخت لام وبنت الاخ او الاخت لام"), kManTwiceWoman, baseLine(3, 3)}},
      // Aunts and uncles.
      {"a uterine paternal uncle and aunt: the father's side alone",
       kBothSchools,
       {"عم لام", "عمة لام"},
       3,
       {2, 1},
       {kinTakeAll("العم لام والعمة لام"), kManTwiceWoman, baseLine(3, 3)}},
      {"a uterine paternal uncle and a paternal half-maternal uncle",
       kBothSchools,
       {"عم لام", "خال لاب"},
       3,
       {2, 1},
       {kSidesTakeAll, baseLine(3, 3)}},
      {"a paternal aunt, a maternal uncle and aunt: the mother's third as a man twice a woman",
       kBothSchools,
       {"عمة", "خال", "خالة"},
       9,
       {6, 2, 1},
       {kSidesTakeAll, kSideManTwiceWoman, baseLine(3, 9)}},
      {"a wife beside a paternal aunt, a maternal uncle and aunt",
       kBothSchools,
       {"زوجة", "عمة", "خال", "خالة"},
       12,
       {3, 6, 2, 1},
       {kWifeQuarter, kSidesTakeRest, kSideManTwiceWoman, baseLine(4, 12)}},
      {"a husband beside a paternal aunt and a maternal uncle",
       kBothSchools,
       {"زوج", "عمة", "خال"},
       6,
       {3, 2, 1},
       {kHusbandHalf, kSidesTakeRest, baseLine(2, 6)}},
      // Their children.
      {"a full aunt's son and daughter: the father's side alone",
       kBothSchools,
       {"ابن عمة", "بنت عمة"},
       3,
       {2, 1},
       {kinTakeAll("ابن العمة الشقيقة وبنت العمة الشقيقة"), kManTwiceWoman, baseLine(3, 3)}},
      {"an uncle's daughter beside a maternal uncle's son and daughter",
       kBothSchools,
       {"بنت عم", "ابن خال", "بنت خال"},
       9,
       {6, 2, 1},
       {kSidesTakeAll, kSideManTwiceWoman, baseLine(3, 9)}},
      // The father's aunts and uncles.
      {"the father's full aunt and full maternal uncle",
       kBothSchools,
       {"عمة اب", "خال اب"},
       3,
       {2, 1},
       {kSidesTakeAll, baseLine(3, 3)}},
      {"the father's full aunt, his uterine maternal uncle and aunt",
       kBothSchools,
       {"عمة اب", "خال اب لام", "خالة اب لام"},
       9,
       {6, 2, 1},
       {kSidesTakeAll, kSideManTwiceWoman, baseLine(3, 9)}},
      {"the father's full maternal uncle and aunt: the mother's side alone",
       kBothSchools,
       {"خال اب", "خالة اب"},
       3,
       {2, 1},
       {kinTakeAll("خال الاب الشقيق وخالة الاب الشقيقة"), kManTwiceWoman, baseLine(3, 3)}},
  };
  for (const NotedCase& c : cases) expectNotedCase(c);
}

// An heir left with nothing because another excludes her is named in the notes, whichever rule
// excluded her: the grandmothers related through a paternal grandfather are excluded by him (the
// exclusion records), the others by the father, the mother or a nearer grandmother. No share moves.
TEST(ExcludedNotes, EveryExcludedHeirIsNamed) {
  const std::vector<NotedCase> cases = {
      {"the grandfather excludes his mother; the father's mother's mother takes the sixth",
       kBothSchools,
       {"جد", "ام اب اب", "ام ام اب", "ابن"},
       6,
       {1, 0, 1, 4},
       {kGrandfatherSixth, kGrandmotherSixth, kSonTakesRest, excludedWoman("ام اب الاب"), baseLine(6, 6)}},
      {"Hanafi: the grandfather's mother, excluded herself, excludes the farther mother's-line one",
       {kHanafi},
       {"جد", "ام اب اب", "ام ام ام ام", "ابن"},
       6,
       {1, 0, 0, 5},
       {kGrandfatherSixth, kSonTakesRest, excludedWoman("ام ام ام الام"), excludedWoman("ام اب الاب"), baseLine(6, 6)}},
      {"Shafi'i: the grandfather's mother, excluded, excludes nobody; the farther one takes the sixth",
       {kShafii},
       {"جد", "ام اب اب", "ام ام ام ام", "ابن"},
       6,
       {1, 0, 1, 4},
       {kGrandfatherSixth, kGrandmotherSixth, kSonTakesRest, excludedWoman("ام اب الاب"), baseLine(6, 6)}},
      {"the grandfather's mother excluded, the two other grandmothers of her generation share the sixth",
       kBothSchools,
       {"جد", "ام اب اب", "ام ام اب", "ام ام ام"},
       12,
       {10, 0, 1, 1},
       {kGrandmothersSixth, " للعصبة ( الجد )الباقي . ", excludedWoman("ام اب الاب"), baseLine(6, 12)}},
      {"the grandfather excludes his mother's mother",
       kBothSchools,
       {"اب اب", "ام ام اب اب", "ابن"},
       6,
       {1, 0, 5},
       {kGrandfatherSixth, kSonTakesRest, excludedWoman("ام ام اب الاب"), baseLine(6, 6)}},
      {"the grandfather's father excludes his mother",
       kBothSchools,
       {"اب اب اب", "ام اب اب اب", "ابن"},
       6,
       {1, 0, 5},
       {kGrandfatherSixth, kSonTakesRest, excludedWoman("ام اب اب الاب"), baseLine(6, 6)}},
      {"the grandfather excludes his father and his father's mother",
       kBothSchools,
       {"اب اب", "اب اب اب", "ام اب اب اب", "ابن"},
       6,
       {1, 0, 0, 5},
       {kGrandfatherSixth, kSonTakesRest, excludedWoman("ام اب اب الاب"), excludedMan("اب الجد"), baseLine(6, 6)}},
      {"Hanafi: the father excludes his mother, who excludes the mother's mother's mother",
       {kHanafi},
       {"اب", "ام اب", "ام ام ام"},
       1,
       {1, 0, 0},
       {"للعصبة ( الاب  ) جميع التركة لعدم وجود اصحاب فروض معه .", excludedWoman("ام ام الام"),
        excludedWoman("ام الاب"), baseLine(1, 1)}},
      {"Shafi'i: the father excludes his mother; the mother's mother's mother takes the sixth",
       {kShafii},
       {"اب", "ام اب", "ام ام ام"},
       6,
       {5, 0, 1},
       {kGrandmotherSixth, " للعصبة ( الاب )الباقي . ", excludedWoman("ام الاب"), baseLine(6, 6)}},
      {"the mother excludes both grandmothers",
       kBothSchools,
       {"ام", "ام ام", "ام اب", "ابن"},
       6,
       {1, 0, 0, 5},
       {kMotherSixth, kSonTakesRest, excludedWoman("ام الام"), excludedWoman("ام الاب"), baseLine(6, 6)}},
      {"the mother's mother excludes a farther grandmother of the father's side",
       kBothSchools,
       {"ام ام", "ام ام ام اب", "ابن"},
       6,
       {1, 0, 5},
       {kGrandmotherSixth, kSonTakesRest, excludedWoman("ام ام ام الاب"), baseLine(6, 6)}},
  };
  for (const NotedCase& c : cases) expectNotedCase(c);
}

// Any two distant kindred, one of each relation, in both schools. When both inherit, the notes
// tell why they share as they do: kindred of two sides take two thirds and a third, and the sides
// are told; otherwise they are of one pair, where two men or two women share equally and a man
// and a woman share as a man twice a woman, which is told only then.
TEST(KindredNotes, AnyTwoKindredWhoInheritAreToldTheirRule) {
  // The kindred classes: the daughters' children to the cousins, then the father's aunts and uncles.
  constexpr int kKindredFirst = 46;
  constexpr int kCousinsLast = 95;
  constexpr int kFathersKindredLast = 112;
  constexpr Whole kMasculine = 1;  // a class's gender in the gender file
  std::vector<std::string> kindred;
  for (int code = 1; code <= kLookupLast; ++code) {
    const RelationLookup r = lookupRelation(kClassNames[code]);
    const bool isKindred =
        r.kind == RelationLookup::Kind::Heir && ((r.code >= kKindredFirst && r.code <= kCousinsLast) ||
                                                 (r.code >= kFathersKindredFirst && r.code <= kFathersKindredLast));
    if (isKindred) kindred.emplace_back(kClassNames[code]);
  }
  ASSERT_EQ(kindred.size(), 67u);  // the kindred relations of the relation list, folded ones included
  int sharing = 0;
  for (Whole school : kBothSchools) {
    for (const std::string& a : kindred) {
      for (const std::string& b : kindred) {
        if (a == b) continue;
        SCOPED_TRACE(a + "، " + b + (school == kHanafi ? " (Hanafi)" : " (Shafi'i)"));
        const NotedSolve solve = solveWithNotes(school, {a, b});
        const SolverState& s = solve.state;
        const double shareA = s.WARITH_SHARES[1];
        const double shareB = s.WARITH_SHARES[2];
        const bool sides = hasLine(solve.notes, kSidesTakeAll);
        const bool twice = hasLine(solve.notes, kManTwiceWoman) || hasLine(solve.notes, kSideManTwiceWoman);
        if (shareA == 0 || shareB == 0) {
          EXPECT_FALSE(sides || twice) << "one heir takes all";
          continue;
        }
        ++sharing;
        if (sides) {
          EXPECT_TRUE(shareA == 2 * shareB || shareB == 2 * shareA) << shareA << " and " << shareB;
          EXPECT_FALSE(twice) << "a side of one heir has no man and woman to share it";
          continue;
        }
        const Whole genderA = s.CLASS_GENDER[s.WARITH_CLASSES[1]];
        const Whole genderB = s.CLASS_GENDER[s.WARITH_CLASSES[2]];
        if (genderA == genderB) {
          EXPECT_EQ(shareA, shareB) << "two of one sex share equally";
          EXPECT_FALSE(twice) << "two of one sex are told that a man takes twice a woman's share";
        } else {
          const bool aIsTheMan = genderA == kMasculine;
          EXPECT_EQ(aIsTheMan ? shareA : shareB, 2 * (aIsTheMan ? shareB : shareA)) << "a man twice a woman";
          EXPECT_TRUE(twice) << "a man and a woman share without being told the rule";
        }
      }
    }
  }
  EXPECT_GT(sharing, 0);
}

namespace {

std::string increasedBaseLine(int base, int increased, int corrected) {
  return "اصل المسألة ( " + std::to_string(base) + "  ) و تعول الى ( " + std::to_string(increased) +
         "  ) و تصح من  ( " + std::to_string(corrected) + ") سهماً";
}
std::string residuariesFall(const std::string& wording) {
  return "تسقط العصبة  (" + wording + " ) لاستغراق التركة بفروضها . ";
}
const std::string kIncrease = "المسألة عولية  .";
const std::string kDaughtersTwoThirds = "للبنات  الثلثان . ";
const std::string kFatherSixth = "للاب  السدس . ";
const std::string kWifeEighth = "للزوجة  الثمن  . ";
const std::string kHusbandQuarter = "للزوج  الربع  . ";
const std::string kMotherThird = "للام  الثلث  . ";
const std::string kSisterHalf = "للاخت  النصف  . ";
const std::string kGharrawayn = " وتعرف هذه بإحدى مسألتي الغراوين .";
const std::string kGharrawaynMother = " يفرض للام فيها ثلث الباقي بعد فرض الزوج او الزوجة .";
const std::string kGharrawaynFather = " للاب  الباقي .";
const std::string kMushtaraka = "وتعرف هذه بالمسألة المشركة او الحجرية .  ";
// The closing notes of المشركة: the full brothers (and sisters) fall, then share the uterine third;
// the verbs speak of one heir in the singular.
std::vector<std::string> mushtarakaClosing(const std::string& fullSiblings, bool one) {
  return {" لاولاد الام الثلث .", "فيسقط " + fullSiblings + " لاستغراق التركة بفروضها ، ",
          one ? "ثم يشارك الاخوة لام نصيبهم ، باعتباره ينتسب الى الام كذلك .  "
              : "ثم يشاركون الاخوة لام نصيبهم ، باعتبارهم ينتسبون الى الام كذلك .  "};
}

std::vector<std::string> joined(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

}  // namespace

// An heir left with nothing is excluded when an heir present excludes him (who excludes whom is
// the textbook's table: the father excludes the brothers, the uncles and the father's mother; the
// grandfather the nephews; a son's son the brothers; a full brother the paternal one, and so on);
// otherwise he is a residuary whom the fixed shares left nothing. Each is told once, by the true
// reason, whatever kind of case: an increase, الغراوين, الاكدرية, المشركة, an estate the fixed
// shares use up. The closing note of a falling residuary names nobody who is excluded, and is left
// out when nobody falls. No share moves; the bases and parts were worked by hand.
TEST(ExcludedNotes, EveryHeirLeftWithNothingIsToldTheTrueReason) {
  const std::vector<NotedCase> cases = {
      {"increase: the father excludes the brother, who does not fall",
       kBothSchools,
       {"زوجة", "بنت", "بنت", "اب", "ام", "اخ"},
       27,
       {3, 8, 8, 4, 4, 0},
       {kWifeEighth, kFatherSixth, kMotherSixth, kDaughtersTwoThirds, kIncrease, excludedMan("الاخ الشقيق"),
        increasedBaseLine(24, 27, 27)}},
      {"increase: the father excludes the uncle",
       kBothSchools,
       {"زوجة", "بنت", "بنت", "اب", "ام", "عم"},
       27,
       {3, 8, 8, 4, 4, 0},
       {kWifeEighth, kFatherSixth, kMotherSixth, kDaughtersTwoThirds, kIncrease, excludedMan("العم الشقيق"),
        increasedBaseLine(24, 27, 27)}},
      {"increase: the grandfather excludes the brother's son",
       kBothSchools,
       {"زوج", "بنت", "بنت", "جد", "ام", "ابن اخ"},
       15,
       {3, 4, 4, 2, 2, 0},
       {kHusbandQuarter, kMotherSixth, kGrandfatherSixth, kDaughtersTwoThirds, kIncrease,
        excludedMan("ابن الاخ الشقيق"), increasedBaseLine(12, 15, 15)}},
      {"Hanafi increase: the grandfather beside two sisters excludes the brother's son",
       {kHanafi},
       {"زوج", "اخت", "اخت", "جد", "ابن اخ"},
       8,
       {3, 2, 2, 1, 0},
       {kHusbandHalf, kGrandfatherSixth, "للاخوات الشقيقات  الثلثان . ", kIncrease, excludedMan("ابن الاخ الشقيق"),
        increasedBaseLine(6, 8, 8)}},
      {"increase: the son's son falls, the brother he excludes is excluded",
       kBothSchools,
       {"زوج", "بنت", "بنت", "ام", "ابن ابن", "اخ"},
       13,
       {3, 4, 4, 2, 0, 0},
       {kHusbandQuarter, kMotherSixth, kDaughtersTwoThirds, kIncrease, residuariesFall("ابن الابن"),
        excludedMan("الاخ الشقيق"), increasedBaseLine(12, 13, 13)}},
      {"increase: the two full sisters exclude the paternal sister",
       kBothSchools,
       {"زوج", "اخت", "اخت", "اخت لاب"},
       7,
       {3, 2, 2, 0},
       {kHusbandHalf, "للاخوات الشقيقات  الثلثان . ", kIncrease, excludedWoman("الاخت لاب"),
        increasedBaseLine(6, 7, 7)}},
      {"increase: the mother excludes her mother; the uterine brother keeps his sixth",
       kBothSchools,
       {"زوج", "اخت", "اخت", "ام", "اخ لام", "ام ام"},
       9,
       {3, 2, 2, 1, 1, 0},
       {kHusbandHalf, kMotherSixth, "للاخوات الشقيقات  الثلثان . ", "لولد الام  السدس . ", kIncrease,
        excludedWoman("ام الام"), increasedBaseLine(6, 9, 9)}},
      {"Shafi'i الاكدرية: the grandfather excludes the brother's son",
       {kShafii},
       {"زوج", "ام", "جد", "اخت", "ابن اخ"},
       27,
       {9, 6, 8, 4, 0},
       {" وتعرف هذه بالمسألة الاكدرية .", kHusbandHalf, kMotherThird,
        " يأخذ الجد فرضه وهو السدس تاركاً مقاسمة الاخت لان المقاسمة تنقصه عن السدس،",
        " ثم يعود لمقاسمتها بعد ان تأخذ فرضها وهو النصف . ", kIncrease, excludedMan("ابن الاخ الشقيق"),
        increasedBaseLine(6, 9, 27)}},
      {"الغراوين: the father excludes the brother",
       kBothSchools,
       {"زوج", "ام", "اب", "اخ"},
       6,
       {3, 1, 2, 0},
       {kGharrawayn, kHusbandHalf, kGharrawaynMother, kGharrawaynFather, excludedMan("الاخ الشقيق"), baseLine(6, 6)}},
      {"الغراوين: the father excludes his mother and the uncle",
       kBothSchools,
       {"زوجة", "ام", "اب", "ام اب", "عم"},
       4,
       {1, 1, 2, 0, 0},
       {kGharrawayn, kWifeQuarter, kGharrawaynMother, kGharrawaynFather, excludedWoman("ام الاب"),
        excludedMan("العم الشقيق"), baseLine(4, 4)}},
      {"the fixed shares use the estate up: the paternal brother falls, the uncle he excludes is excluded",
       kBothSchools,
       {"زوج", "اخت", "اخ لاب", "عم"},
       2,
       {1, 1, 0, 0},
       {kHusbandHalf, kSisterHalf, residuariesFall("الاخ لاب"), excludedMan("العم الشقيق"), baseLine(2, 2)}},
      {"the fixed shares use the estate up: the son's son falls, nobody excludes him",
       kBothSchools,
       {"بنت", "بنت", "اب", "ام", "ابن ابن"},
       6,
       {2, 2, 1, 1, 0},
       {kFatherSixth, kMotherSixth, kDaughtersTwoThirds, residuariesFall("ابن الابن"), baseLine(6, 6)}},
      {"the fixed shares use the estate up: the brother's son falls",
       kBothSchools,
       {"زوج", "اخت", "ابن اخ"},
       2,
       {1, 1, 0},
       {kHusbandHalf, kSisterHalf, residuariesFall("ابن الاخ الشقيق"), baseLine(2, 2)}},
      {"المشركة keeps its notes beside the paternal brother the full brother excludes",
       kBothSchools,
       {"زوج", "ام", "اخ لام", "اخ لام", "اخ", "اخ لاب"},
       18,
       {9, 3, 2, 2, 2, 0},
       joined({kMushtaraka, kHusbandHalf, kMotherSixth},
              joined(mushtarakaClosing("الاخ الشقيق", true), {excludedMan("الاخ لاب"), baseLine(6, 18)}))},
      {"المشركة beside an excluded uncle and an excluded grandmother",
       kBothSchools,
       {"زوج", "ام", "ام ام", "اخ لام", "اخ لام", "اخ", "عم"},
       18,
       {9, 3, 0, 2, 2, 2, 0},
       joined({kMushtaraka, kHusbandHalf, kMotherSixth},
              joined(mushtarakaClosing("الاخ الشقيق", true),
                     {excludedWoman("ام الام"), excludedMan("العم الشقيق"), baseLine(6, 18)}))},
      {"a sixth for the grandfather equal to sharing with the brother is told equal",
       kBothSchools,
       {"بنت", "بنت", "جد", "اخ"},
       6,
       {2, 2, 1, 1},
       {kDaughtersTwoThirds, "يستوي للجد سدس الكل ومقاسمة الاخوة  .", " للعصبة ( الاخ الشقيق )الباقي . ",
        baseLine(6, 6)}},
  };
  for (const NotedCase& c : cases) expectNotedCase(c);
}

// The note on residuaries who fall names every one of them: the women who fall beside the men of
// their level (each in their number, the mixed wording of the class files for several of each),
// and a son's daughter whom a lower son's son made a residuary (القريب المبارك), named beside him.
// In the Shafi'i school the paternal brothers and sisters are counted against the grandfather,
// whatever he then takes (sharing, a third of the remainder or of the whole, a sixth); where the
// full sisters took all he left, no more than their share, those left nothing are told so: neither
// that the fixed shares used the estate up (the full sisters took a rest, not their fixed share)
// nor, beside two full sisters, that they were excluded. A paternal brother whom a full sister
// beside a daughter excludes stays excluded. Bases and parts worked by hand; no share moves.
namespace {

std::string countedAgainstGrandfather(const std::string& paternal, bool oneFullSister) {
  return "بعد احتساب (" + paternal + " ) في تحديد حصة الجد ، اخذت " +
         (oneFullSister ? "الاخت الشقيقة الباقي وهو لا يزيد على فرضها ( النصف ) ، فلم يبق بعدها شيء . "
                        : "الاخوات الشقيقات الباقي وهو لا يزيد على فرضهن ( الثلثين ) ، فلم يبق بعدهن شيء . ");
}
const std::string kSiblingsRecounted =
    "لاحظ انه بعد احتساب جميع الاخوة في تحديد حصة الجد ، يعاد حساب حصصهم وكأن الجد غير موجود معهم.  ";
const std::string kSisterTakesRest = " للاخت الباقي .  ";
const std::string kSistersTakeRest = "للاخوات الشقيقات الباقي . ";
const std::string kBlessedRelative = " هذه المسألة من مسائل القريب المبارك .";

}  // namespace

TEST(FallNotes, EveryResiduaryWhoFellIsNamedWithTheTrueReason) {
  const std::vector<NotedCase> cases = {
      {"a paternal sister falls beside the paternal brother",
       kBothSchools,
       {"زوج", "اخت", "اخت لاب", "اخ لاب"},
       2,
       {1, 1, 0, 0},
       {kHusbandHalf, kSisterHalf, residuariesFall("الاخ لاب والاخت لاب"), baseLine(2, 2)}},
      {"two paternal sisters fall beside the paternal brother",
       kBothSchools,
       {"زوج", "اخت", "اخت لاب", "اخت لاب", "اخ لاب"},
       2,
       {1, 1, 0, 0, 0},
       {kHusbandHalf, kSisterHalf, residuariesFall("الاخ لاب والاخوات لاب"), baseLine(2, 2)}},
      {"two paternal brothers fall, no sister beside them",
       kBothSchools,
       {"زوج", "اخت", "اخ لاب", "اخ لاب"},
       2,
       {1, 1, 0, 0},
       {kHusbandHalf, kSisterHalf, residuariesFall("الاخوة لاب"), baseLine(2, 2)}},
      {"increase: the full brother and sister fall beside two daughters",
       kBothSchools,
       {"زوج", "بنت", "بنت", "ام", "اخ", "اخت"},
       13,
       {3, 4, 4, 2, 0, 0},
       {kHusbandQuarter, kMotherSixth, kDaughtersTwoThirds, kIncrease, residuariesFall("الاخ الشقيق والاخت الشقيقة"),
        increasedBaseLine(12, 13, 13)}},
      {"increase: two full sisters, residuaries beside the daughters, fall",
       kBothSchools,
       {"زوج", "بنت", "بنت", "ام", "اخت", "اخت"},
       13,
       {3, 4, 4, 2, 0, 0},
       {kHusbandQuarter, kMotherSixth, kDaughtersTwoThirds, kIncrease, residuariesFall("الاخوات الشقيقات"),
        increasedBaseLine(12, 13, 13)}},
      {"increase: the son's daughter falls beside the son's son",
       kBothSchools,
       {"زوج", "اب", "ام", "بنت", "ابن ابن", "بنت ابن"},
       13,
       {3, 2, 2, 6, 0, 0},
       {kHusbandQuarter, kFatherSixth, kMotherSixth, "للبنت  النصف  . ", kIncrease,
        residuariesFall("ابن الابن وبنت الابن"), increasedBaseLine(12, 13, 13)}},
      {"increase: the son's daughter made a residuary by the lower son's son falls with him",
       kBothSchools,
       {"زوجة", "بنت", "بنت", "اب", "ام", "بنت ابن", "ابن ابن ابن"},
       27,
       {3, 8, 8, 4, 4, 0, 0},
       {kWifeEighth, kFatherSixth, kMotherSixth, kDaughtersTwoThirds, kIncrease,
        residuariesFall("بنت الابن وابن ابن الابن"), increasedBaseLine(24, 27, 27)}},
      {"increase: two son's daughters fall with the lower level's man and woman",
       kBothSchools,
       {"زوجة", "بنت", "بنت", "اب", "ام", "بنت ابن", "بنت ابن", "بنت ابن ابن", "ابن ابن ابن"},
       27,
       {3, 8, 8, 4, 4, 0, 0, 0, 0},
       {kWifeEighth, kFatherSixth, kMotherSixth, kDaughtersTwoThirds, kIncrease,
        residuariesFall("بنات الابن وابن ابن الابن وبنت ابن الابن"), increasedBaseLine(24, 27, 27)}},
      {"Shafi'i: the grandfather shares; the full sister's half leaves the paternal sister nothing",
       {kShafii},
       {"جد", "اخت", "اخت لاب"},
       2,
       {1, 1, 0},
       {"يقاسم الجد الاخوة ( والمقاسمة خير له من ثلث الكل ) .", kSiblingsRecounted, kSisterTakesRest,
        countedAgainstGrandfather("الاخت لاب", true), baseLine(4, 2)}},
      {"Shafi'i: beside the husband the full sister takes the three tenths he leaves",
       {kShafii},
       {"زوج", "جد", "اخت", "اخ لاب"},
       10,
       {5, 2, 3, 0},
       {kHusbandHalf, "يقاسم الجد الاخوة ( والمقاسمة خير له من سدس الكل ومن ثلث الباقي ) .", kSiblingsRecounted,
        kSisterTakesRest, countedAgainstGrandfather("الاخ لاب", true), baseLine(2, 10)}},
      {"Shafi'i: beside the mother",
       {kShafii},
       {"ام", "جد", "اخت", "اخت لاب"},
       12,
       {2, 5, 5, 0},
       {kMotherSixth, "يقاسم الجد الاخوة ( والمقاسمة خير له من سدس الكل ومن ثلث الباقي ) .", kSiblingsRecounted,
        kSisterTakesRest, countedAgainstGrandfather("الاخت لاب", true), baseLine(6, 12)}},
      {"Shafi'i: two full sisters take what a third of the remainder leaves",
       {kShafii},
       {"ام", "جد", "اخت", "اخت", "اخ لاب"},
       18,
       {3, 5, 5, 5, 0},
       {kMotherSixth, "يستوي للجد ثلث الباقي ومقاسمة الاخوة  .", kSiblingsRecounted, kSistersTakeRest,
        countedAgainstGrandfather("الاخ لاب", false), baseLine(6, 18)}},
      {"Shafi'i: the paternal brother and sister counted against him fall together",
       {kShafii},
       {"زوج", "جد", "اخت", "اخ لاب", "اخت لاب"},
       6,
       {3, 1, 2, 0, 0},
       {kHusbandHalf, "يستوي للجد ثلث الباقي ومقاسمة الاخوة  .", kSiblingsRecounted, kSisterTakesRest,
        countedAgainstGrandfather("الاخ لاب والاخت لاب", true), baseLine(2, 6)}},
      {"Shafi'i: beside his sixth the full sister takes the sixth left, not her half",
       {kShafii},
       {"زوج", "ام", "جد", "اخت", "اخ لاب"},
       6,
       {3, 1, 1, 1, 0},
       {kHusbandHalf, kMotherSixth, "للجد سدس الكل (وهو خير له من ثلث الباقي ومن مقاسمة الاخوة )  .",
        kSiblingsRecounted, kSisterTakesRest, countedAgainstGrandfather("الاخ لاب", true), baseLine(6, 6)}},
      {"Shafi'i: beside his sixth two full sisters take the sixth left",
       {kShafii},
       {"زوج", "ام ام", "جد", "اخت", "اخت", "اخ لاب"},
       12,
       {6, 2, 2, 1, 1, 0},
       {kHusbandHalf, kGrandmotherSixth, "للجد سدس الكل (وهو خير له من مقاسمة الاخوة ) .", kSiblingsRecounted,
        kSistersTakeRest, countedAgainstGrandfather("الاخ لاب", false), baseLine(6, 12)}},
      {"Shafi'i: his sixth equal to sharing",
       {kShafii},
       {"زوج", "ام", "جد", "اخت", "اخت لاب"},
       6,
       {3, 1, 1, 1, 0},
       {kHusbandHalf, kMotherSixth, "يستوي للجد سدس الكل ومقاسمة الاخوة  .", kSiblingsRecounted, kSisterTakesRest,
        countedAgainstGrandfather("الاخت لاب", true), baseLine(6, 6)}},
      {"Shafi'i: two full sisters take three fifths: the paternal sister was counted, not excluded",
       {kShafii},
       {"جد", "اخت", "اخت", "اخت لاب"},
       10,
       {4, 3, 3, 0},
       {"يقاسم الجد الاخوة ( والمقاسمة خير له من ثلث الكل ) .", kSiblingsRecounted, kSistersTakeRest,
        countedAgainstGrandfather("الاخت لاب", false), baseLine(5, 10)}},
      {"Shafi'i: beside the wife two full sisters take half: two paternal sisters counted, not excluded",
       {kShafii},
       {"زوجة", "جد", "اخت", "اخت", "اخت لاب", "اخت لاب"},
       4,
       {1, 1, 1, 1, 0, 0},
       {kWifeQuarter, "يستوي للجد ثلث الباقي ومقاسمة الاخوة  .", kSiblingsRecounted, kSistersTakeRest,
        countedAgainstGrandfather("الاخوات لاب", false), baseLine(4, 4)}},
      {"Shafi'i: a third of the whole leaves two full sisters exactly their two thirds",
       {kShafii},
       {"جد", "اخت", "اخت", "اخ لاب", "اخت لاب"},
       3,
       {1, 1, 1, 0, 0},
       {"للجد ثلث الكل (وهو خير له من مقاسمة الاخوة ) .", kSiblingsRecounted, kSistersTakeRest,
        countedAgainstGrandfather("الاخ لاب والاخت لاب", false), baseLine(3, 3)}},
      {"Shafi'i: the full sister beside a daughter excludes the paternal brother",
       {kShafii},
       {"بنت", "جد", "اخت", "اخ لاب"},
       10,
       {5, 2, 3, 0},
       {"للبنت  النصف  . ", "يقاسم الجد الاخوة ( والمقاسمة خير له من سدس الكل ومن ثلث الباقي ) .", kSiblingsRecounted,
        kSisterTakesRest, excludedMan("الاخ لاب"), baseLine(2, 10)}},
  };
  for (const NotedCase& c : cases) expectNotedCase(c);
}

// A later deceased's problem names its fallen women beside the men too: a father leaves two
// daughters of one mother and a son and a daughter of another; one of the first two then dies
// leaving her husband, her full sister and her paternal brother and sister.
TEST(FallNotes, ALaterDeceasedNamesTheWomenWhoFellBesideTheMen) {
  for (Whole school : kBothSchools) {
    SCOPED_TRACE(school == kHanafi ? "Hanafi" : "Shafi'i");
    SolverState s;
    Console console;
    RecordingReportWriter writer;
    readyToPrint(s, console, writer, school);
    s.RUN_KIND = RunKind::Successive;
    setCase(s, {{"زيد", {{"فاطمة", "بنت"}, {"مريم", "بنت"}, {"سالم", "ابن"}, {"سلمى", "بنت"}}},
                {"فاطمة", {{"خالد", "زوج"}, {"مريم", "اخت"}, {"سالم", "اخ لاب"}, {"سلمى", "اخت لاب"}}}});
    s.SOLVE_EACH_DECEASED();
    s.CONSOLE = nullptr;
    s.REPORTS = nullptr;
    std::vector<std::string> later;
    for (const auto& row : writer.of("NOTS_CHILED")) {
      if (row.text("serial_deth") == "2") later.push_back(row.text("name_not_chiled"));
    }
    // Her husband's half and her sister's half use her estate up.
    const std::vector<std::string> expected = {kHusbandHalf, "للاخت  النصف   . ",
                                               residuariesFall("الاخ لاب والاخت لاب"), baseLine(2, 2)};
    EXPECT_EQ(later, expected) << "printed:\n" << readable(later);
  }
}

// Every note that names residuaries names the heirs who are there, as a reader counts them: a
// level's men and its women each in their number, one in the singular and several in the plural,
// both named where both are there (the mixed wording of the class files where there are several of
// each). The son's daughter whom a lower son's son makes a residuary is named beside him; a Hanafi
// grandfather who shares as a brother is named with the brothers and sisters who share the rest
// with him. A note tells of a rest only where one is left. المشركة with one full brother speaks of
// him in the singular, its verbs too. Bases and parts worked by hand; no share moves.
namespace {

std::string residueTo(const std::string& named) { return " للعصبة ( " + named + " )الباقي . "; }
std::string wholeTo(const std::string& named, bool one) {
  return "للعصبة ( " + named + "  ) جميع التركة لعدم وجود اصحاب فروض " + (one ? "معه ." : "معهم .");
}
// The rule of a man twice a woman, after the rest (two blanks) and after the whole estate (one).
const std::string kRestManTwiceWoman = " يرث  العصبة بواقع ان للذكر ضعف نصيب الانثى . ";
const std::string kWholeManTwiceWoman = " يرث العصبة بواقع ان للذكر ضعف نصيب الانثى . ";
// Closes the rest note of sisters who take the rest beside daughters.
const std::string kSistersWithDaughters = "( على قاعدة واجعلوا الاخوات مع البنات عصبة ). ";
const std::string kHanafiSharing = "يقاسم الجد الاخوة ( والمقاسمة خير له من السدس ) .";

}  // namespace

TEST(ResiduaryNotes, NameTheHeirsWhoAreThereInTheirNumber) {
  const std::vector<NotedCase> cases = {
      // A rest only where one is left: the fixed shares use the estate up beside the father, who
      // keeps his sixth alone; beside one daughter less, he takes his sixth and the sixth left.
      {"the father beside two daughters and the mother: no rest",
       kBothSchools,
       {"اب", "ام", "بنت", "بنت"},
       6,
       {1, 1, 2, 2},
       {kFatherSixth, kMotherSixth, kDaughtersTwoThirds, baseLine(6, 6)}},
      {"the father beside two daughters: his sixth and the rest",
       kBothSchools,
       {"اب", "بنت", "بنت"},
       3,
       {1, 1, 1},
       {kFatherSixth, kDaughtersTwoThirds, "الباقي للاب جامعاً بين الفرض والتعصيب  .", baseLine(6, 3)}},
      {"the grandfather in the father's place: no rest",
       kBothSchools,
       {"جد", "ام", "بنت", "بنت"},
       6,
       {1, 1, 2, 2},
       {kMotherSixth, kGrandfatherSixth, kDaughtersTwoThirds, baseLine(6, 6)}},
      // القريب المبارك: the son's daughters share the rest with the son's son's son.
      {"القريب المبارك with one son's daughter",
       kBothSchools,
       {"بنت", "بنت", "بنت ابن", "ابن ابن ابن"},
       9,
       {3, 3, 1, 2},
       {kBlessedRelative, kDaughtersTwoThirds, residueTo("بنت الابن وابن ابن الابن"), kRestManTwiceWoman,
        baseLine(3, 9)}},
      {"القريب المبارك with two son's daughters",
       kBothSchools,
       {"بنت", "بنت", "بنت ابن", "بنت ابن", "ابن ابن ابن"},
       12,
       {4, 4, 1, 1, 2},
       {kBlessedRelative, kDaughtersTwoThirds, residueTo("بنات الابن وابن ابن الابن"), kRestManTwiceWoman,
        baseLine(3, 12)}},
      {"القريب المبارك with a son's son's daughter beside him",
       kBothSchools,
       {"بنت", "بنت", "بنت ابن", "بنت ابن ابن", "ابن ابن ابن"},
       12,
       {4, 4, 1, 1, 2},
       {kBlessedRelative, kDaughtersTwoThirds, residueTo("بنت الابن وابن ابن الابن وبنت ابن الابن"), kRestManTwiceWoman,
        baseLine(3, 12)}},
      // The Hanafi grandfather who shares as a brother is named with those who share with him.
      {"Hanafi: the grandfather and a full sister share the daughter's rest",
       {kHanafi},
       {"جد", "بنت", "اخت"},
       6,
       {2, 3, 1},
       {"للبنت  النصف  . ", kHanafiSharing, residueTo("الجد والاخت الشقيقة"), kRestManTwiceWoman, baseLine(2, 6)}},
      {"Shafi'i: the full sister beside the daughter takes the rest the grandfather leaves",
       {kShafii},
       {"جد", "بنت", "اخت"},
       6,
       {2, 3, 1},
       {"للبنت  النصف  . ", "يقاسم الجد الاخوة ( والمقاسمة خير له من سدس الكل ومن ثلث الباقي ) .", kSisterTakesRest,
        baseLine(2, 6)}},
      {"Hanafi: the grandfather and one full brother share the estate",
       {kHanafi},
       {"جد", "اخ"},
       2,
       {1, 1},
       {kHanafiSharing, wholeTo("الجد والاخ الشقيق", false), baseLine(2, 2)}},
      {"Shafi'i: the grandfather shares with one full brother, who takes the rest",
       {kShafii},
       {"جد", "اخ"},
       2,
       {1, 1},
       {"يقاسم الجد الاخوة ( والمقاسمة خير له من ثلث الكل ) .", residueTo("الاخ الشقيق"), baseLine(2, 2)}},
      {"Hanafi: the grandfather and two full brothers",
       {kHanafi},
       {"جد", "اخ", "اخ"},
       3,
       {1, 1, 1},
       {kHanafiSharing, wholeTo("الجد والاخوة الاشقاء", false), baseLine(3, 3)}},
      {"Hanafi: the grandfather, a full brother and a full sister",
       {kHanafi},
       {"جد", "اخ", "اخت"},
       5,
       {2, 2, 1},
       {kHanafiSharing, wholeTo("الجد والاخ الشقيق والاخت الشقيقة", false), kWholeManTwiceWoman, baseLine(5, 5)}},
      {"Hanafi: the grandfather and a paternal brother share what the full sister leaves",
       {kHanafi},
       {"جد", "اخت", "اخ لاب"},
       4,
       {1, 2, 1},
       {kSisterHalf, kHanafiSharing, residueTo("الجد والاخ لاب"), baseLine(2, 4)}},
      // Sisters beside a daughter take the rest as its women alone, one or several.
      {"a full sister beside a daughter",
       kBothSchools,
       {"بنت", "اخت"},
       2,
       {1, 1},
       {"للبنت  النصف  . ", residueTo("الاخت الشقيقة") + kSistersWithDaughters, baseLine(2, 2)}},
      {"two full sisters beside a daughter",
       kBothSchools,
       {"بنت", "اخت", "اخت"},
       4,
       {2, 1, 1},
       {"للبنت  النصف  . ", residueTo("الاخوات الشقيقات") + kSistersWithDaughters, baseLine(2, 4)}},
      // Each level's men and women, one or several, taking the whole estate or the rest.
      {"a son and a daughter",
       kBothSchools,
       {"ابن", "بنت"},
       3,
       {2, 1},
       {wholeTo("الابن والبنت", false), kWholeManTwiceWoman, baseLine(3, 3)}},
      {"a son and two daughters",
       kBothSchools,
       {"ابن", "بنت", "بنت"},
       4,
       {2, 1, 1},
       {wholeTo("الابن والبنات", false), kWholeManTwiceWoman, baseLine(4, 4)}},
      {"two sons and a daughter",
       kBothSchools,
       {"ابن", "ابن", "بنت"},
       5,
       {2, 2, 1},
       {wholeTo("الابناء والبنت", false), kWholeManTwiceWoman, baseLine(5, 5)}},
      {"two sons and two daughters",
       kBothSchools,
       {"ابن", "ابن", "بنت", "بنت"},
       6,
       {2, 2, 1, 1},
       {wholeTo("الابناء والبنات", false), kWholeManTwiceWoman, baseLine(6, 6)}},
      {"one son alone", kBothSchools, {"ابن"}, 1, {1}, {wholeTo("الابن", true), baseLine(1, 1)}},
      {"a son's son and a son's daughter",
       kBothSchools,
       {"ابن ابن", "بنت ابن"},
       3,
       {2, 1},
       {wholeTo("ابن الابن وبنت الابن", false), kWholeManTwiceWoman, baseLine(3, 3)}},
      {"beside the husband, a son's son and a son's daughter",
       kBothSchools,
       {"زوج", "ابن ابن", "بنت ابن"},
       4,
       {1, 2, 1},
       {kHusbandQuarter, residueTo("ابن الابن وبنت الابن"), kRestManTwiceWoman, baseLine(4, 4)}},
      {"beside the wife, a son's son's son and a son's son's daughter",
       kBothSchools,
       {"زوجة", "ابن ابن ابن", "بنت ابن ابن"},
       24,
       {3, 14, 7},
       {kWifeEighth, residueTo("ابن ابن الابن وبنت ابن الابن"), kRestManTwiceWoman, baseLine(8, 24)}},
      {"beside the mother, a full brother and a full sister",
       kBothSchools,
       {"ام", "اخ", "اخت"},
       18,
       {3, 10, 5},
       {kMotherSixth, residueTo("الاخ الشقيق والاخت الشقيقة"), kRestManTwiceWoman, baseLine(6, 18)}},
      {"beside the mother, two full brothers and two full sisters",
       kBothSchools,
       {"ام", "اخ", "اخ", "اخت", "اخت"},
       36,
       {6, 10, 10, 5, 5},
       {kMotherSixth, residueTo("الاخوة والاخوات الاشقاء"), kRestManTwiceWoman, baseLine(6, 36)}},
      // The fall note at the paternal level beside those of the fall notes' own table.
      {"two paternal brothers and one paternal sister fall",
       kBothSchools,
       {"زوج", "اخت", "اخ لاب", "اخ لاب", "اخت لاب"},
       2,
       {1, 1, 0, 0, 0},
       {kHusbandHalf, kSisterHalf, residuariesFall("الاخوة لاب والاخت لاب"), baseLine(2, 2)}},
      {"two paternal brothers and two paternal sisters fall",
       kBothSchools,
       {"زوج", "اخت", "اخ لاب", "اخ لاب", "اخت لاب", "اخت لاب"},
       2,
       {1, 1, 0, 0, 0, 0},
       {kHusbandHalf, kSisterHalf, residuariesFall("الاخوة والاخوات لاب"), baseLine(2, 2)}},
      // The paternal brothers and sisters counted against the Shafi'i grandfather.
      {"Shafi'i: one paternal brother and two paternal sisters counted against him",
       {kShafii},
       {"جد", "اخت", "اخت", "اخ لاب", "اخت لاب", "اخت لاب"},
       3,
       {1, 1, 1, 0, 0, 0},
       {"للجد ثلث الكل (وهو خير له من مقاسمة الاخوة ) .", kSiblingsRecounted, kSistersTakeRest,
        countedAgainstGrandfather("الاخ لاب والاخوات لاب", false), baseLine(3, 3)}},
      {"Shafi'i: two paternal brothers and one paternal sister counted against him",
       {kShafii},
       {"جد", "اخت", "اخت", "اخ لاب", "اخ لاب", "اخت لاب"},
       3,
       {1, 1, 1, 0, 0, 0},
       {"للجد ثلث الكل (وهو خير له من مقاسمة الاخوة ) .", kSiblingsRecounted, kSistersTakeRest,
        countedAgainstGrandfather("الاخوة لاب والاخت لاب", false), baseLine(3, 3)}},
      // المشركة: the full brothers, and the full sisters beside them, in their number.
      {"المشركة with one full brother",
       kBothSchools,
       {"زوج", "ام", "اخ", "اخ لام", "اخ لام"},
       18,
       {9, 3, 2, 2, 2},
       joined({kMushtaraka, kHusbandHalf, kMotherSixth},
              joined(mushtarakaClosing("الاخ الشقيق", true), {baseLine(6, 18)}))},
      {"المشركة with two full brothers",
       kBothSchools,
       {"زوج", "ام", "اخ", "اخ", "اخ لام", "اخ لام"},
       12,
       {6, 2, 1, 1, 1, 1},
       joined({kMushtaraka, kHusbandHalf, kMotherSixth},
              joined(mushtarakaClosing("الاخوة الاشقاء", false), {baseLine(6, 12)}))},
      {"المشركة with a full brother and a full sister",
       kBothSchools,
       {"زوج", "ام", "اخ", "اخت", "اخ لام", "اخ لام"},
       12,
       {6, 2, 1, 1, 1, 1},
       joined({kMushtaraka, kHusbandHalf, kMotherSixth},
              joined(mushtarakaClosing("الاخ الشقيق والاخت الشقيقة", false), {baseLine(6, 12)}))},
  };
  for (const NotedCase& c : cases) expectNotedCase(c);
}

// A note tells only what happened. The Hanafi grandfather beside sisters who take their shares,
// with no brother and no descendant, takes what they leave as a residuary; he is given his sixth as
// a fixed share only where that rest falls short of it (then the base is increased). The Shafi'i
// remark that the brothers' and sisters' parts are worked again after all were counted against the
// grandfather stands only where full and paternal ones are both there. القريب المبارك is named only
// where the fixed shares leave him and the son's daughter a rest. Distant kindred alone take the
// whole estate, beside a spouse what the spouse leaves, named in their number. The printed base
// counts the Hanafi grandfather's sixth, with which the division starts, beside the sisters'
// shares. Bases and parts worked by hand; no share moves.
namespace {

const std::string kPaternalSisterHalf = "للاخت لاب  النصف  . ";
const std::string kPaternalSisterSixth = "للاخت لاب  السدس . ";
const std::string kFullSistersTwoThirds = "للاخوات الشقيقات  الثلثان . ";
const std::string kPaternalSistersTwoThirds = "للاخوات لاب  الثلثان . ";
const std::string kPaternalSisterTakesRest = " للاخت لاب الباقي .  ";
const std::string kPaternalSistersTakeRest = "للاخوات لاب الباقي . ";
const std::string kSharingOverThird = "يقاسم الجد الاخوة ( والمقاسمة خير له من ثلث الكل ) .";
const std::string kSharingOverSixthAndThird = "يقاسم الجد الاخوة ( والمقاسمة خير له من سدس الكل ومن ثلث الباقي ) .";

}  // namespace

TEST(ClosingNotes, TellOnlyWhatHappened) {
  const std::vector<NotedCase> cases = {
      // The grandfather beside sisters alone.
      {"Hanafi: a paternal sister's half, the grandfather the half left",
       {kHanafi},
       {"جد", "اخت لاب"},
       2,
       {1, 1},
       {kPaternalSisterHalf, residueTo("الجد"), baseLine(6, 2)}},
      {"Shafi'i: the grandfather shares with a paternal sister as a brother; no full sister, nothing worked again",
       {kShafii},
       {"جد", "اخت لاب"},
       3,
       {2, 1},
       {kSharingOverThird, kPaternalSisterTakesRest, baseLine(3, 3)}},
      {"Hanafi: beside the wife the grandfather takes the quarter the sister leaves",
       {kHanafi},
       {"زوجة", "جد", "اخت لاب"},
       4,
       {1, 1, 2},
       {kWifeQuarter, kPaternalSisterHalf, residueTo("الجد"), baseLine(12, 4)}},
      {"Shafi'i: beside the wife he shares what she leaves with the paternal sister",
       {kShafii},
       {"زوجة", "جد", "اخت لاب"},
       4,
       {1, 2, 1},
       {kWifeQuarter, kSharingOverSixthAndThird, kPaternalSisterTakesRest, baseLine(4, 4)}},
      {"Hanafi: two full sisters' two thirds, the grandfather the third left",
       {kHanafi},
       {"جد", "اخت", "اخت"},
       3,
       {1, 1, 1},
       {kFullSistersTwoThirds, residueTo("الجد"), baseLine(6, 3)}},
      {"Shafi'i: he shares with two full sisters, who take the rest",
       {kShafii},
       {"جد", "اخت", "اخت"},
       4,
       {2, 1, 1},
       {kSharingOverThird, kSistersTakeRest, baseLine(4, 4)}},
      {"Hanafi: two paternal sisters' two thirds, the grandfather the third left",
       {kHanafi},
       {"جد", "اخت لاب", "اخت لاب"},
       3,
       {1, 1, 1},
       {kPaternalSistersTwoThirds, residueTo("الجد"), baseLine(6, 3)}},
      {"Shafi'i: he shares with two paternal sisters, who take the rest; nothing worked again",
       {kShafii},
       {"جد", "اخت لاب", "اخت لاب"},
       4,
       {2, 1, 1},
       {kSharingOverThird, kPaternalSistersTakeRest, baseLine(4, 4)}},
      {"Hanafi: the full sister's half and the paternal sister's sixth, the grandfather the third left",
       {kHanafi},
       {"جد", "اخت", "اخت لاب"},
       6,
       {2, 3, 1},
       {kSisterHalf, kPaternalSisterSixth, residueTo("الجد"), baseLine(6, 6)}},
      {"Hanafi: the mother's third and the sister's half leave him a sixth, which he takes as the rest",
       {kHanafi},
       {"ام", "جد", "اخت"},
       6,
       {2, 1, 3},
       {kMotherThird, kSisterHalf, residueTo("الجد"), baseLine(6, 6)}},
      {"Hanafi: the husband and the sister use the estate up: his sixth, and the increase",
       {kHanafi},
       {"زوج", "جد", "اخت لاب"},
       7,
       {3, 1, 3},
       {kHusbandHalf, kGrandfatherSixth, kPaternalSisterHalf, kIncrease, increasedBaseLine(6, 7, 7)}},
      {"Shafi'i: beside the husband he shares the half left with the paternal sister",
       {kShafii},
       {"زوج", "جد", "اخت لاب"},
       6,
       {3, 2, 1},
       {kHusbandHalf, kSharingOverSixthAndThird, kPaternalSisterTakesRest, baseLine(2, 6)}},
      // The paternal siblings counted against the Shafi'i grandfather.
      {"Shafi'i: a paternal brother alone beside him: nothing worked again",
       {kShafii},
       {"جد", "اخ لاب"},
       2,
       {1, 1},
       {kSharingOverThird, residueTo("الاخ لاب"), baseLine(2, 2)}},
      {"Shafi'i: the full sister takes her half of what was counted for the paternal brother",
       {kShafii},
       {"جد", "اخت", "اخ لاب"},
       10,
       {4, 5, 1},
       {kSisterHalf, kSharingOverThird, kSiblingsRecounted, residueTo("الاخ لاب"), baseLine(5, 10)}},
      // القريب المبارك.
      {"increase: the son's daughter and the son's son's son fall; no blessed relative",
       kBothSchools,
       {"زوج", "اب", "ام", "بنت", "بنت", "بنت ابن", "ابن ابن ابن"},
       15,
       {3, 2, 2, 4, 4, 0, 0},
       {kHusbandQuarter, kFatherSixth, kMotherSixth, kDaughtersTwoThirds, kIncrease,
        residuariesFall("بنت الابن وابن ابن الابن"), increasedBaseLine(12, 15, 15)}},
      {"the fixed shares use the estate up exactly: no blessed relative",
       kBothSchools,
       {"اب", "ام", "بنت", "بنت", "بنت ابن", "ابن ابن ابن"},
       6,
       {1, 1, 2, 2, 0, 0},
       {kFatherSixth, kMotherSixth, kDaughtersTwoThirds, residuariesFall("بنت الابن وابن ابن الابن"), baseLine(6, 6)}},
      {"beside the wife the rest reaches them: the blessed relative",
       kBothSchools,
       {"زوجة", "بنت", "بنت", "بنت ابن", "ابن ابن ابن"},
       72,
       {9, 24, 24, 5, 10},
       {kBlessedRelative, kWifeEighth, kDaughtersTwoThirds, residueTo("بنت الابن وابن ابن الابن"), kRestManTwiceWoman,
        baseLine(24, 72)}},
      // Distant kindred, alone or beside a spouse, in their number.
      {"a daughter's son alone", kBothSchools, {"ابن بنت"}, 1, {1}, {oneKinTakesAll("ابن البنت"), baseLine(1, 1)}},
      {"a daughter's son beside the wife",
       kBothSchools,
       {"زوجة", "ابن بنت"},
       4,
       {1, 3},
       {kWifeQuarter, oneKinTakesRest("ابن البنت"), baseLine(4, 4)}},
      {"one maternal uncle and one maternal aunt",
       kBothSchools,
       {"خال", "خالة"},
       3,
       {2, 1},
       {kinTakeAll("الخال الشقيق والخالة الشقيقة"), kManTwiceWoman, baseLine(3, 3)}},
      {"one maternal uncle and one maternal aunt beside the husband",
       kBothSchools,
       {"زوج", "خال", "خالة"},
       6,
       {3, 2, 1},
       {kHusbandHalf, kinTakeRest("الخال الشقيق والخالة الشقيقة"), kManTwiceWoman, baseLine(2, 6)}},
      {"two maternal uncles and one maternal aunt",
       kBothSchools,
       {"خال", "خال", "خالة"},
       5,
       {2, 2, 1},
       {kinTakeAll("الاخوال الاشقاء والخالة الشقيقة"), kManTwiceWoman, baseLine(5, 5)}},
      {"two maternal uncles and two maternal aunts",
       kBothSchools,
       {"خال", "خال", "خالة", "خالة"},
       6,
       {2, 2, 1, 1},
       {kinTakeAll("الاخوال والخالات الاشقاء"), kManTwiceWoman, baseLine(6, 6)}},
      {"two maternal aunts beside the wife",
       kBothSchools,
       {"زوجة", "خالة", "خالة"},
       8,
       {2, 3, 3},
       {kWifeQuarter, kinTakeRest("الخالات الشقيقات"), baseLine(4, 8)}},
  };
  for (const NotedCase& c : cases) expectNotedCase(c);
}
