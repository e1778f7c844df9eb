/*
 * Runs the solver end to end on small inheritance cases and checks three records of the result:
 * the 1-based note arrays in SolverState, the rows that RecordingReportWriter receives under table
 * names such as PRINT_TEXT and NOTS_CHILED, and the segments drawn on Console. Each test picks a
 * school and a case through the fixture helpers. It then calls SOLVE_EACH_DECEASED, or RUN_RULES
 * followed by COMPOSE_NOTES, and compares texts exactly, spacing included, because wording and
 * blanks differ by school and run kind. Loops reuse one fixture state, so each iteration relies on
 * setHeirs or setCase replacing the previous heirs, and on clearing the recorded rows wherever row
 * counts are checked.
 */
#include <gtest/gtest.h>

#include "core/text.hpp"
#include "recording_writer.hpp"
#include "solve_fixture.hpp"
#include "solver/output/report_texts.hpp"
#include "solver/state/class_files.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;
using namespace tarnafal::solver::testing;
using tarnafal::testing::RecordingReportWriter;

namespace {

// Fixture that owns a fresh SolverState per test and connects it to a recording console and report
// writer, so nothing is written outside the process.
class PrintedSolution : public ::testing::Test {
 protected:
  // Wires the state before any solve. The class tables and rules must be loaded first, because
  // solving reads them. The Hanafi school is the default that tests override, and serial "7" later
  // shows up as "التسلسل/7" in the header and as serial_project in PRINT_TITLE.
  void SetUp() override {
    loadClassTables(s, TARNAFAL_ASSETS_DIR);
    s.RULES = shippedRules();
    s.CONSOLE = &console;
    s.REPORTS = &writer;
    s.METHAHIB_NO = kHanafi;
    s.CASE_SERIAL = "7";
  }

  // Solves and prints every deceased of the case in the state, as a solve run does.
  void solveAndPrint() { s.SOLVE_EACH_DECEASED(); }

  // Collects the printed note lines in the order they were recorded, reading the name_not_chiled
  // field of each NOTS_CHILED row; the base line comes last.
  std::vector<std::string> noteLines() const {
    std::vector<std::string> out;
    for (const auto& row : writer.of("NOTS_CHILED")) out.push_back(row.text("name_not_chiled"));
    return out;
  }

  // Holds raw pointers to console and writer after SetUp, so those two members must live as long
  // as any solve runs.
  SolverState s;
  Console console;
  RecordingReportWriter writer;
};

}  // namespace

// One deceased with a wife, a mother and a son. The base of 24 splits as 3 + 4 + 17: the wife's 3,
// the mother's 4, and the son's remainder 24 − 3 − 4 = 17.
TEST_F(PrintedSolution, OneDeceasedStoresItsLinesInPrintOrder) {
  setCase(s, {{"زيد", {{"هند", "زوجة"}, {"فاطمة", "ام"}, {"علي", "ابن"}}}});
  solveAndPrint();

  // The notes of the wife, the mother and the son.
  ASSERT_EQ(s.NOTES_COUNT, 3);
  // NOTES_TEXT and NOTES_CLASS are 1-based. Index 0 is never checked, and notes run from 1 to
  // NOTES_COUNT.
  EXPECT_EQ(s.NOTES_TEXT[1], " الثمن  . ");
  EXPECT_EQ(s.NOTES_CLASS[1], 5);
  EXPECT_EQ(s.NOTES_TEXT[2], " السدس . ");
  EXPECT_EQ(s.NOTES_CLASS[2], 2);
  EXPECT_EQ(s.NOTES_TEXT[3], " للعصبة ( الابن )الباقي . ");
  EXPECT_EQ(s.NOTES_CLASS[3], 0);

  const auto rows = writer.of("PRINT_TEXT");
  // The 20 PRINT_TEXT rows, in order: 5 header rows (0–4), the serial (5), the deceased (6), the
  // base row and its dashes (7–8), 3 heirs (9–11), dashes and total (12–13), the notes heading and
  // underline (14–15), 3 share notes (16–18), and the base line (19).
  ASSERT_EQ(rows.size(), 5u + 1 + 1 + 2 + 3 + 2 + 2 + 3 + 1);
  EXPECT_EQ(rows[0].text("print_text"), blanks(60) + s.FIXED_TEXT[22]);
  EXPECT_EQ(rows[1].text("print_text"), "   طرنفال   ");
  EXPECT_EQ(rows[2].text("print_text"), "   حسب قواعد الشريعة الاسلامية ");
  EXPECT_EQ(rows[3].text("print_text"), "   وفق المذهب الحنفي   ");
  EXPECT_EQ(rows[4].text("print_text"), s.FIXED_TEXT[21]);
  EXPECT_EQ(rows[5].text("ser"), "التسلسل/7");
  EXPECT_EQ(rows[6].text("ser"), "1");
  EXPECT_EQ(rows[6].text("deth_name"), "توفى المدعو");
  EXPECT_EQ(rows[6].text("unit"), "زيد");
  EXPECT_EQ(rows[7].text("kinds"), "( عــن )");
  EXPECT_EQ(rows[7].text("share"), "24");
  EXPECT_EQ(rows[8].text("kinds"), "-----------");
  EXPECT_EQ(rows[8].text("share"), "-----------");
  // Each tuple is one heir row: the serial padded to six characters, the name, the relation and
  // the share as text.
  const std::tuple<const char*, const char*, const char*, const char*> heirs[] = {
      {"     1", "هند", "زوجة", "3"}, {"     2", "فاطمة", "ام", "4"}, {"     3", "علي", "ابن", "17"}};
  for (int i = 0; i < 3; ++i) {
    const auto& row = rows[9 + i];
    EXPECT_EQ(row.text("case_ser"), std::get<0>(heirs[i]));
    EXPECT_EQ(row.text("print_text"), std::get<1>(heirs[i]));
    EXPECT_EQ(row.text("kinds"), std::get<2>(heirs[i]));
    EXPECT_EQ(row.text("share"), std::get<3>(heirs[i]));
    // Every heir row carries a unit field, even when the unit text is empty.
    EXPECT_TRUE(row.has("unit"));
  }
  EXPECT_EQ(rows[12].text("kinds"), "-----------");
  EXPECT_EQ(rows[13].text("kinds"), "المجموع ");
  EXPECT_EQ(rows[13].text("share"), "24");
  EXPECT_EQ(rows[14].text("print_text"), "الملاحظات ");
  EXPECT_EQ(rows[15].text("print_text"), "ــــــــ ");
  EXPECT_EQ(rows[16].text("case_ser"), "1");
  EXPECT_EQ(rows[16].text("print_text"), "للزوجة  الثمن  . ");
  EXPECT_EQ(rows[17].text("print_text"), "للام  السدس . ");
  EXPECT_EQ(rows[18].text("print_text"), " للعصبة ( الابن )الباقي . ");
  EXPECT_EQ(rows[19].text("case_ser"), "4");
  // The base line reuses case_ser "4", the number after the three share notes, and states the base
  // and the corrected count (both 24 here).
  EXPECT_EQ(rows[19].text("print_text"), "اصل المسألة ( 24  ) و تصح من  ( 24) سهماً");

  const auto title = writer.of("PRINT_TITLE");
  ASSERT_EQ(title.size(), 1u);
  // The title keeps its own spacing, which differs from the header row at index 3, so the two
  // strings are compared separately.
  EXPECT_EQ(title[0].text("Title"), " وفق المذهب الحنفي   ");
  EXPECT_EQ(title[0].text("serial_project"), "7");
  const auto deceased = writer.of("PRINT_TEXT2");
  ASSERT_EQ(deceased.size(), 1u);
  // The deceased row stores its first field as an integer, not as text, so it is read through
  // std::get<std::int64_t>.
  EXPECT_EQ(std::get<std::int64_t>(deceased[0].fields[0].second), 1);  // a number, compared with 1
  const auto children = writer.of("PRINT_TEXT2_CHILED");
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[2].text("Relation"), "ابن");
  // The fifth field of the son's PRINT_TEXT2_CHILED row holds his share as the integer 17,
  // matching the text "17" in the PRINT_TEXT row.
  EXPECT_EQ(std::get<std::int64_t>(children[2].fields[4].second), 17);
  EXPECT_EQ(noteLines(), (std::vector<std::string>{"للزوجة  الثمن  . ", "للام  السدس . ", " للعصبة ( الابن )الباقي . ",
                                                   "اصل المسألة ( 24  ) و تصح من  ( 24) سهماً"}));
  // No TAWHEED rows are written for this case with one deceased.
  EXPECT_TRUE(writer.of("TAWHEED").empty());

  // On the console: the heir line with the relation at column 44 and the share at column 65.
  bool found = false;
  // Finds the wife's console line by her name in the third segment, then checks where the relation
  // and share segments start.
  for (std::size_t i = 0; i < console.lineCount(); ++i) {
    const auto& segments = console.lines()[i];
    if (segments.size() >= 4 && segments[2].text == "هند") {
      found = true;
      EXPECT_EQ(segments[3].column, 44);
      EXPECT_EQ(segments[4].column, 65);
      EXPECT_EQ(segments[4].text, " 3 ");
    }
  }
  EXPECT_TRUE(found);
}

// Compares the full list of printed notes, base line included, for named cases, increase, return,
// exclusion, kindred and the treasury case. Order matters, so a note printed in the wrong place
// fails.
TEST_F(PrintedSolution, NotesOfTheNamedCasesAndTheBaseLineForms) {
  struct Case {
    const char* what;
    Whole school;
    std::vector<std::string> relations;
    // The last entry is always the base line; it shows "increased to" only for increase cases and
    // differs from the base when return or correction changes the count.
    std::vector<std::string> notes;  // the printed note lines, base line last
  };
  const Case cases[] = {
      {"الغراوين",
       kHanafi,
       {"زوج", "ام", "اب"},
       {" وتعرف هذه بإحدى مسألتي الغراوين .", "للزوج  النصف  . ",
        " يفرض للام فيها ثلث الباقي بعد فرض الزوج او الزوجة .", " للاب  الباقي .",
        "اصل المسألة ( 6  ) و تصح من  ( 6) سهماً"}},
      {"increase with an excluded class that is no residuary",
       kHanafi,
       {"زوج", "اخت", "اخت", "اخت لاب"},
       {"للزوج  النصف  . ", "للاخوات الشقيقات  الثلثان . ", "المسألة عولية  .", "الاخت لاب  ( محجوبة ).  ",
        "اصل المسألة ( 6  ) و تعول الى ( 7  ) و تصح من  ( 7) سهماً"}},
      {"increase with a residuary left nothing",
       kHanafi,
       {"زوج", "اخت", "اخت", "اخ لاب"},
       {"للزوج  النصف  . ", "للاخوات الشقيقات  الثلثان . ", "المسألة عولية  .",
        "تسقط العصبة  (الاخ لاب ) لاستغراق التركة بفروضها . ",
        "اصل المسألة ( 6  ) و تعول الى ( 7  ) و تصح من  ( 7) سهماً"}},
      {"return",
       kHanafi,
       {"ام", "بنت"},
       {"للام  السدس . ", "للبنت  النصف  . ", "المسألة ردية  ",
        "اصل المسألة ( 6  ) و ترد الى ( 4  ) و تصح من  ( 4) سهماً"}},
      {"return with a wife",
       kHanafi,
       {"زوجة", "ام"},
       {"للزوجة  الربع  . ", "للام  الثلث  . ", "المسألة ردية  ، باستثناء الزوجة او الزوجات فإنه لايرد عليهن .",
        "اصل المسألة ( 12  ) و تصح من  ( 4) سهماً"}},
      {"الاكدرية",
       kShafii,
       {"زوج", "ام", "جد", "اخت"},
       {" وتعرف هذه بالمسألة الاكدرية .", "للزوج  النصف  . ", "للام  الثلث  . ",
        " يأخذ الجد فرضه وهو السدس تاركاً مقاسمة الاخت لان المقاسمة تنقصه عن السدس،",
        " ثم يعود لمقاسمتها بعد ان تأخذ فرضها وهو النصف . ", "المسألة عولية  .",
        "اصل المسألة ( 6  ) و تعول الى ( 9  ) و تصح من  ( 27) سهماً"}},
      {"excluded heirs after the share notes",
       kHanafi,
       {"ابن", "اخ", "اخت", "اخت"},
       {"للعصبة ( الابن  ) جميع التركة لعدم وجود اصحاب فروض معه .", "الاخوات الشقيقات  محجوبات .   ",
        "الاخ الشقيق  ( محجوب ) .  ", "اصل المسألة ( 1  ) و تصح من  ( 1) سهماً"}},
      {"grandfather sharing with a brother",
       kShafii,
       {"جد", "اخ"},
       {"يقاسم الجد الاخوة ( والمقاسمة خير له من ثلث الكل ) .", " للعصبة ( الاخ الشقيق )الباقي . ",
        "اصل المسألة ( 2  ) و تصح من  ( 2) سهماً"}},
      {"kindred by sides",
       kHanafi,
       {"عمة", "خال"},
       {" يرث ذوو الارحام جميع التركة ، بواقع ثلثين لجهة الاب وثلث لجهة الام  .",
        "اصل المسألة ( 3  ) و تصح من  ( 3) سهماً"}},
      {"the treasury takes the whole estate",
       kHanafi,
       {},
       {"الباقي لبيت المال  .", "اصل المسألة ( 1  ) و تصح من  ( 1) سهماً"}},
  };
  // SCOPED_TRACE tags any failure with the case label, since all cases share one test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the recording so that writer.of sees only the rows of this iteration's solve.
    writer.rows.clear();
    s.METHAHIB_NO = c.school;
    setHeirs(s, c.relations);
    solveAndPrint();
    std::vector<std::string> printed;
    for (const auto& row : writer.of("NOTS_CHILED")) printed.push_back(row.text("name_not_chiled"));
    EXPECT_EQ(printed, c.notes);
    // On a mismatch, each printed line is reported separately, which makes blank differences
    // visible between the brackets.
    if (printed != c.notes) {
      for (const auto& line : printed) ADD_FAILURE() << "printed: [" << line << "]";
    }
  }
}

// Checks that each distinct outcome produces its note text somewhere in the composed notes.
// Position is not checked, only exact membership in NOTES_TEXT[1..NOTES_COUNT].
TEST_F(PrintedSolution, EveryOutcomeComposesItsNoteText) {
  // One case for each note text: the composed list must hold the text exactly, blanks included.
  struct Case {
    const char* what;
    Whole school;
    std::vector<std::string> relations;
    std::string note;
  };
  const Case cases[] = {
      {"gf 1: a third of the whole",
       kShafii,
       {"جد", "اخ", "اخ", "اخ"},
       "للجد ثلث الكل (وهو خير له من مقاسمة الاخوة ) ."},
      {"gf 2: a third of the remainder",
       kShafii,
       {"ام", "جد", "اخ", "اخ", "اخ"},
       "للجد ثلث الباقي (وهو خير له من مقاسمة الاخوة ) ."},
      {"gf 3: a sixth", kShafii, {"زوج", "ام", "جد", "اخ", "اخ"}, "للجد سدس الكل (وهو خير له من مقاسمة الاخوة ) ."},
      {"gf 3: a sixth beside a sister's half, Hanafi",
       kHanafi,
       {"زوج", "جد", "اخت", "اخ لاب"},
       "للجد سدس الكل (وهو خير له من مقاسمة الاخوة ) ."},
      {"gf 4: a sixth over a third of the remainder",
       kShafii,
       {"زوج", "ام", "جد", "اخ"},
       "للجد سدس الكل (وهو خير له من ثلث الباقي ومن مقاسمة الاخوة )  ."},
      {"gf 5: a third of the whole equals sharing",
       kShafii,
       {"جد", "اخ", "اخ"},
       "يستوي للجد ثلث الكل ومقاسمة الاخوة  ."},
      {"gf 6: a third of the remainder equals sharing",
       kShafii,
       {"زوجة", "ام", "جد", "اخ", "اخ"},
       "يستوي للجد ثلث الباقي ومقاسمة الاخوة  ."},
      {"gf 7: a sixth equals sharing",
       kHanafi,
       {"جد", "اخ", "اخ", "اخ", "اخ", "اخ"},
       "يستوي للجد سدس الكل ومقاسمة الاخوة  ."},
      {"gf 8: sharing over a third of the whole",
       kShafii,
       {"جد", "اخ"},
       "يقاسم الجد الاخوة ( والمقاسمة خير له من ثلث الكل ) ."},
      {"gf 9: sharing over a sixth and a third of the remainder",
       kShafii,
       {"زوج", "جد", "اخ"},
       "يقاسم الجد الاخوة ( والمقاسمة خير له من سدس الكل ومن ثلث الباقي ) ."},
      {"gf 10: sharing over a sixth", kHanafi, {"جد", "اخ"}, "يقاسم الجد الاخوة ( والمقاسمة خير له من السدس ) ."},
      {"paternal brothers counted against the gf",
       kShafii,
       {"جد", "اخ", "اخ لاب"},
       "لاحظ انه بعد احتساب جميع الاخوة في تحديد حصة الجد ، يعاد حساب حصصهم وكأن الجد غير موجود معهم.  "},
      {"one full sister takes the rest", kShafii, {"جد", "اخت"}, " للاخت الباقي .  "},
      {"one paternal sister takes the rest", kShafii, {"جد", "اخت لاب"}, " للاخت لاب الباقي .  "},
      {"full sisters take the rest", kShafii, {"جد", "اخت", "اخت", "اخت لاب"}, "للاخوات الشقيقات الباقي . "},
      {"المشركة, first", kHanafi, {"زوج", "ام", "اخ لام", "اخت لام", "اخ"}, " لاولاد الام الثلث ."},
      {"المشركة, second, one full brother",
       kShafii,
       {"زوج", "ام", "اخ لام", "اخت لام", "اخ"},
       "فيسقط الاخ الشقيق لاستغراق التركة بفروضها ، "},
      {"المشركة, second, two full brothers",
       kShafii,
       {"زوج", "ام", "اخ لام", "اخت لام", "اخ", "اخ"},
       "فيسقط الاخوة الاشقاء لاستغراق التركة بفروضها ، "},
      {"المشركة, third, one full brother",
       kHanafi,
       {"زوج", "ام", "اخ لام", "اخت لام", "اخ"},
       "ثم يشارك الاخوة لام نصيبهم ، باعتباره ينتسب الى الام كذلك .  "},
      {"المشركة, third, two full brothers",
       kHanafi,
       {"زوج", "ام", "اخ لام", "اخت لام", "اخ", "اخ"},
       "ثم يشاركون الاخوة لام نصيبهم ، باعتبارهم ينتسبون الى الام كذلك .  "},
      {"kind 4: the father's rest", kHanafi, {"اب", "بنت"}, "الباقي للاب جامعاً بين الفرض والتعصيب  ."},
      {"kind 5: the grandfather's rest", kShafii, {"اب اب", "بنت"}, "الباقي للجد جامعاً بين الفرض والتعصيب  ."},
      {"kind 9: one kinswoman beside a wife", kHanafi, {"زوجة", "بنت بنت"}, " لذي الرحم ( بنت البنت )الباقي . "},
      {"kind 9: kinswomen beside a wife",
       kHanafi,
       {"زوجة", "بنت بنت", "بنت بنت"},
       " لذوي الارحام ( بنات البنات )الباقي . "},
      {"kind 9: a kinsman beside a husband", kShafii, {"زوج", "ابن بنت"}, " لذي الرحم ( ابن البنت )الباقي . "},
      {"kind 10: a daughter's daughter alone", kHanafi, {"بنت بنت"}, " لذي الرحم ( بنت البنت )جميع التركة . "},
      {"kind 10: a maternal aunt alone", kHanafi, {"خالة"}, " لذي الرحم ( الخالة الشقيقة )جميع التركة . "},
      {"kind 10: a paternal aunt alone", kShafii, {"عمة"}, " لذي الرحم ( العمة الشقيقة )جميع التركة . "},
      {"kind 10: a brother's son's daughter alone",
       kHanafi,
       {"بنت ابن اخ"},
       " لذي الرحم ( بنت ابن الاخ الشقيق )جميع التركة . "},
      {"kind 10: two cousins' daughters",
       kHanafi,
       {"بنت عم لاب", "بنت عم لاب"},
       " لذوي الارحام ( بنات الاعمام لاب )جميع التركة . "},
      {"kind 10: two daughter's sons", kHanafi, {"ابن بنت", "ابن بنت"}, " لذوي الارحام ( ابناء البنات )جميع التركة . "},
      {"kind 10: men and women, each named",
       kHanafi,
       {"ابن بنت", "بنت بنت"},
       " لذوي الارحام ( ابن البنت وبنت البنت )جميع التركة . "},
      {"kind 10: several men and women",
       kHanafi,
       {"ابن بنت", "ابن بنت", "بنت بنت", "بنت بنت"},
       " لذوي الارحام ( اولاد البنات )جميع التركة . "},
      {"kind 10: men and women, the rule",
       kHanafi,
       {"ابن بنت", "بنت بنت"},
       " يرث ذوو الارحام بواقع ان للذكر ضعف نصيب الانثى . "},
      {"kind 11 without a spouse",
       kHanafi,
       {"عمة", "خال"},
       " يرث ذوو الارحام جميع التركة ، بواقع ثلثين لجهة الاب وثلث لجهة الام  ."},
      {"kind 11 beside a spouse",
       kHanafi,
       {"زوج", "عمة", "خال"},
       " يرث ذوو الارحام الباقي ، بواقع ثلثين لجهة الاب وثلث لجهة الام  ."},
      {"return beside the husband", kHanafi, {"زوج", "اخت لام"}, "المسألة ردية  ، باستثناء الزوج فإنه لايرد عليه ."},
      {"one excluded woman", kHanafi, {"ابن", "اخت"}, " ( محجوبة ).  "},
      {"several excluded men", kShafii, {"ابن", "اخ", "اخ"}, " محجوبون .   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.METHAHIB_NO = c.school;
    setHeirs(s, c.relations);
    solveAndPrint();
    // Copies the 1-based range, skipping index 0. With NOTES_COUNT 3, this takes NOTES_TEXT[1],
    // [2] and [3].
    std::vector<std::string> notes(s.NOTES_TEXT.begin() + 1, s.NOTES_TEXT.begin() + 1 + s.NOTES_COUNT);
    EXPECT_NE(std::find(notes.begin(), notes.end(), c.note), notes.end());
    if (std::find(notes.begin(), notes.end(), c.note) == notes.end()) {
      for (const auto& note : notes) ADD_FAILURE() << "composed: [" << note << "]";
    }
  }
}

// Solves the same grandfather, full brother and paternal brother case under both schools. The
// remark about counting every brother must appear exactly once for Shafi'i and never for Hanafi.
TEST_F(PrintedSolution, OnlyTheShafiiComparisonCountsThePaternalSiblings) {
  const std::string remark =
      "لاحظ انه بعد احتساب جميع الاخوة في تحديد حصة الجد ، يعاد حساب حصصهم وكأن الجد غير موجود معهم.  ";
  for (Whole school : {kShafii, kHanafi}) {
    s.METHAHIB_NO = school;
    setHeirs(s, {"جد", "اخ", "اخ لاب"});
    solveAndPrint();
    const auto last = s.NOTES_TEXT.begin() + 1 + s.NOTES_COUNT;
    // The count is taken over NOTES_TEXT[1..NOTES_COUNT] only, so stale entries past the count
    // from an earlier solve cannot affect it.
    EXPECT_EQ(std::count(s.NOTES_TEXT.begin() + 1, last, remark), school == kShafii ? 1 : 0) << "school " << school;
  }
}

// Checks that the base line in grandfather cases shows the problem's own base, increase and
// correction rather than figures from the sharing.
TEST_F(PrintedSolution, BaseLinesOfTheGrandfatherShowWholeBases) {
  struct Case {
    Whole school;
    std::vector<std::string> relations;
    std::string baseLine;
  };
  const Case cases[] = {
      // The sixth equals sharing: the base is the problem's own, not the heads of the sharing.
      {kHanafi, {"ام", "جد", "اخ", "اخ", "اخ", "اخ"}, "اصل المسألة ( 6  ) و تصح من  ( 6) سهماً"},
      // He keeps his sixth beside the sister's half: 6 increased to 8.
      {kHanafi, {"زوج", "ام", "جد", "اخت", "اخ لاب"}, "اصل المسألة ( 6  ) و تعول الى ( 8  ) و تصح من  ( 8) سهماً"},
      // الاكدرية beside a cousin left nothing is still 6 increased to 9, corrected to 27.
      {kShafii, {"زوج", "ام", "جد", "اخت", "ابن عم لاب"}, "اصل المسألة ( 6  ) و تعول الى ( 9  ) و تصح من  ( 27) سهماً"},
  };
  // Each case clears the recording, because the check reads the last NOTS_CHILED line, which must
  // belong to this solve.
  for (const Case& c : cases) {
    writer.rows.clear();
    s.METHAHIB_NO = c.school;
    setHeirs(s, c.relations);
    solveAndPrint();
    const auto lines = noteLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.baseLine);
  }
  // The notes of الاكدرية stay beside the cousin, whom the grandfather excludes: he is told
  // excluded, never that he fell for the used-up estate.
  const auto last = s.NOTES_TEXT.begin() + 1 + s.NOTES_COUNT;
  EXPECT_NE(std::find(s.NOTES_TEXT.begin() + 1, last, " ثم يعود لمقاسمتها بعد ان تأخذ فرضها وهو النصف . "), last);
  EXPECT_EQ(std::find(s.NOTES_TEXT.begin() + 1, last, "تسقط العصبة  (ابن العم لاب ) لاستغراق التركة بفروضها . "), last);
  const auto lines = noteLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ابن العم لاب  ( محجوب ) .  "), lines.end());
}

// Checks that the remark on uterine siblings appears, beside exactly one uterine-third note, when
// a uterine brother and a uterine sister both inherit, but not when both are brothers.
TEST_F(PrintedSolution, UterineSiblingsRemark) {
  setHeirs(s, {"ام", "اخ لام", "اخت لام", "عم"});
  solveAndPrint();
  auto lines = noteLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(texts::kUterineRemark)), lines.end());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "لاولاد الام  الثلث  . "), 1);

  // Clears the recording before the second solve so the remark from the first run cannot satisfy
  // the absence check.
  writer.rows.clear();
  setHeirs(s, {"ام", "اخ لام", "اخ لام", "عم"});
  solveAndPrint();
  lines = noteLines();
  EXPECT_EQ(std::find(lines.begin(), lines.end(), std::string(texts::kUterineRemark)), lines.end());
}

// The same name entered twice for one deceased is printed as one heir row. The relations are
// joined with " و ", and the second slot's share is set to zero.
TEST_F(PrintedSolution, APersonEnteredTwiceIsPrintedOnceWithBothRelations) {
  setCase(s, {{"هند", {{"زيد", "زوج"}, {"زيد", "ابن عم"}, {"عمرو", "ابن عم"}}}});
  solveAndPrint();
  const auto heirs = writer.of("PRINT_TEXT2_CHILED");
  ASSERT_EQ(heirs.size(), 2u);
  EXPECT_EQ(heirs[0].text("Relation"), "زوج و ابن عم");
  // With a base of 4, the husband's half is 2 and the remaining 2 splits 1 and 1 between the two
  // cousins; the joined person gets 2 + 1 = 3.
  EXPECT_EQ(heirs[0].text("share"), "3");  // a half and half the rest
  EXPECT_EQ(heirs[1].text("name_deth_chiled"), "عمرو");
  EXPECT_EQ(heirs[1].text("share"), "1");
  EXPECT_EQ(s.WARITH_SHARES[2], 0);
  EXPECT_EQ(s.TASHEEH, 4);
  EXPECT_EQ(s.LINE_NO, 3 + 3 + 3);  // the joined slot still counts its line
}

TEST_F(PrintedSolution, A29HeirCaseBreaksThePageBeforeTheNotesHeading) {
  std::vector<NamedHeir> heirs;
  for (int i = 1; i <= 28; ++i) heirs.push_back({"ابن" + std::to_string(i), "ابن"});
  heirs.push_back({"ابن1", "ابن"});  // listed twice: joined, still a counted line
  setCase(s, {{"زيد", heirs}});
  solveAndPrint();
  // Page two: an empty line, "تتمــة" at column 6, an empty line, then the notes heading.
  EXPECT_EQ(console.lineText(0), "");
  // Five blanks put the continuation word at column 6; the heading below is indented by fourteen
  // blanks.
  EXPECT_EQ(console.lineText(1), blanks(5) + "تتمــة");
  EXPECT_EQ(console.lineText(2), "");
  EXPECT_EQ(console.lineText(3), blanks(14) + "الملاحظات ");
  EXPECT_EQ(s.PAGE_NO, 2);
  // The stored rows are complete whatever the console shows.
  EXPECT_EQ(writer.of("PRINT_TEXT2_CHILED").size(), 28u);
}

TEST_F(PrintedSolution, ModelCaseNeverBreaksAPageAndClearsTheUnit) {
  s.RUN_KIND = RunKind::ModelCase;
  s.UNIT_TEXT = "%";
  std::vector<NamedHeir> heirs;
  for (int i = 1; i <= 29; ++i) heirs.push_back({"ابن" + std::to_string(i), "ابن"});
  setCase(s, {{"زيد", heirs}});
  solveAndPrint();
  EXPECT_NE(console.lineText(1), blanks(5) + "تتمــة");
  EXPECT_GT(s.LINE_NO, 30);
  for (const auto& row : writer.of("PRINT_TEXT")) {
    if (!row.text("print_text").empty() && row.has("unit")) {
      EXPECT_EQ(row.text("unit"), "");
    }
  }
}

// The same shares are worded with different blank padding in Single, Successive and ModelCase
// runs. Each case calls RUN_RULES and COMPOSE_NOTES directly for deceased 1, with no printing.
TEST_F(PrintedSolution, ShareNoteWordingsDifferByRun) {
  struct Case {
    RunKind kind;
    const char* wifeQuarter;
    const char* daughterHalf;
    const char* motherSixth;
  };
  const Case cases[] = {
      {RunKind::Single, " الربع  . ", " النصف  . ", " السدس . "},
      {RunKind::Successive, " الربع . ", " النصف   . ", " السدس  . "},
      {RunKind::ModelCase, " الربع  . ", " النصف   . ", " السدس  . "},
  };
  for (const Case& c : cases) {
    s.RUN_KIND = c.kind;
    setHeirs(s, {"زوجة", "ام"});
    // Selects the first deceased before calling the two steps directly, since there is no solve
    // loop here to set it.
    s.DETH_INDEX = 1;
    s.RUN_RULES();
    s.COMPOSE_NOTES();
    EXPECT_EQ(s.NOTES_TEXT[1], c.wifeQuarter);
    setHeirs(s, {"بنت", "ام", "عم"});
    s.RUN_RULES();
    s.COMPOSE_NOTES();
    // Notes follow class order, so the mother's sixth is at index 1 and the daughter's half at
    // index 2, whatever order the heirs were entered in.
    EXPECT_EQ(s.NOTES_TEXT[1], c.motherSixth);  // class order: the mother before the daughter
    EXPECT_EQ(s.NOTES_TEXT[2], c.daughterHalf);
  }
}

// Solves the same case under Hanafi and then Shafi'i without clearing the recording by hand. The
// writer is emptied once per solve, so only one title and one deceased row remain.
TEST_F(PrintedSolution, ASecondSolveReplacesEveryRow) {
  setHeirs(s, {"زوج", "ام", "جد", "اخت"});
  solveAndPrint();
  const std::size_t first = writer.rows.size();
  s.METHAHIB_NO = kShafii;
  solveAndPrint();
  EXPECT_EQ(writer.emptied, 2);
  EXPECT_EQ(writer.of("PRINT_TITLE").size(), 1u);
  EXPECT_EQ(writer.of("PRINT_TITLE")[0].text("Title"), " وفق المذهب الشافعي  ");
  // The total row count differs because the Shafi'i solution of this case has different notes.
  EXPECT_NE(writer.rows.size(), first);  // the Shafi'i solution has its own notes
  EXPECT_EQ(writer.of("PRINT_TEXT2").size(), 1u);
}

// A later deceased is matched against earlier heirs by the whole name. When his name only appears
// inside a longer heir name, he has received nothing, so he is counted as skipped and gets no heir
// rows, but still has a PRINT_TEXT2 row.
TEST_F(PrintedSolution, ALaterDeceasedIsFoundByHisExactName) {
  // "احمد" stands inside "احمد علي" but is not his name: he received nothing and is skipped.
  setCase(s, {{"زيد", {{"احمد علي", "ابن"}, {"فاطمة", "بنت"}}}, {"احمد", {{"سعيد", "ابن"}}}});
  solveAndPrint();
  EXPECT_EQ(s.SKIPPED_DETH_COUNT, 1);
  EXPECT_EQ(writer.of("PRINT_TEXT2").size(), 2u);
  EXPECT_EQ(writer.of("PRINT_TEXT2_CHILED").size(), 2u);  // none for the skipped problem

  writer.rows.clear();
  // The skip count is reset by hand before the second case so that it reflects only the next
  // solve.
  s.SKIPPED_DETH_COUNT = 0;
  setCase(s, {{"زيد", {{"احمد", "ابن"}, {"فاطمة", "بنت"}}}, {"احمد", {{"سعيد", "ابن"}}}});
  solveAndPrint();
  EXPECT_EQ(s.SKIPPED_DETH_COUNT, 0);
  // This time the later deceased is an heir of the first, so his own heir adds a third row to the
  // first deceased's two.
  EXPECT_EQ(writer.of("PRINT_TEXT2_CHILED").size(), 3u);
  const auto later = writer.of("PRINT_TEXT");
  EXPECT_NE(std::find_if(later.begin(), later.end(), [](const auto& r) { return r.text("deth_name") == "ثم توفــى"; }),
            later.end());
}

// A self-test run with a pending check prints only the table to the console. It stores no report
// rows and leaves LINE_NO at 0.
TEST_F(PrintedSolution, SelfTestPrintsTheTableOnlyAndStoresNothing) {
  s.RUN_KIND = RunKind::SelfTest;
  s.SELF_TEST_PENDING = true;
  setHeirs(s, {"زوجة", "ام", "ابن"});
  solveAndPrint();
  EXPECT_TRUE(writer.rows.empty());
  EXPECT_EQ(s.LINE_NO, 0);
  // The last printed line is the total.
  std::size_t last = console.currentLine() - 1;
  EXPECT_NE(console.lineText(last).find("المجموع "), std::string::npos);
}
