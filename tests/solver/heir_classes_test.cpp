#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "solver/state/heir_classes.hpp"
#include "solver/state/solver_state.hpp"

using namespace tarnafal::solver;
using Kind = RelationLookup::Kind;

TEST(RelationLookup, ExactTextsGiveTheirStoredClass) {
  struct Case {
    const char* relation;
    Kind kind;
    int code;
  };
  const Case cases[] = {
      {"اب", Kind::Heir, 1},
      {"اب اب ام", Kind::Heir, 56},
      {"اخ لام", Kind::Heir, 12},  // uterine brothers and sisters are one class
      {"اخت لام", Kind::Heir, 12},
      {"ابن خالة", Kind::Heir, 90},
      {"بنت خالة لام", Kind::Heir, 95},
      {"بنت اخت", Kind::Heir, 59},
      {"بنت اخت لاب", Kind::Heir, 61},
      {"ابن اخت لام", Kind::Heir, 62},
      {"بنت اخت لام", Kind::Heir, 63},
      {"ابن بنت بنت", Kind::Heir, 50},
      {"بنت بنت بنت", Kind::Heir, 51},
      {"ابن عمة لام", Kind::Heir, 88},
      {"جد", Kind::Heir, 96},  // the grandfather is stored as the father's father
      {"اب اب", Kind::Heir, 96},
      {"اب اب اب اب", Kind::Heir, 98},
      {"المعتق", Kind::Heir, 41},
      {"خالة اب لام", Kind::Heir, 112},
      {"*", Kind::Delete, 99},
      {"بيت المال", Kind::Refused, 0},  // never matched
      {"*******", Kind::Refused, 0},    // the placeholder of unused codes
      {"اخ  لام", Kind::Refused, 0},    // a blank more
      {"اخ لام ", Kind::Refused, 0},
      {" اب", Kind::Refused, 0},
      {"معتق", Kind::Refused, 0},
      {"", Kind::Refused, 0},
  };
  for (const Case& c : cases) {
    RelationLookup r = lookupRelation(c.relation);
    EXPECT_EQ(r.kind, c.kind) << '"' << c.relation << '"';
    EXPECT_EQ(r.code, c.code) << '"' << c.relation << '"';
  }
}

TEST(RelationLookup, EveryRealNameMatchesItsOwnCodeAndFoldsOnlyWhereItShould) {
  int placeholders = 0;
  for (int code = 1; code <= kLookupLast; ++code) {
    if (kClassNames[code] == kPlaceholderName) {
      ++placeholders;
      continue;
    }
    EXPECT_EQ(matchClassName(kClassNames[code]), code) << code;  // no earlier duplicate shadows it
    int stored = storedClassCode(code);
    if (code == 3 || code >= 113) {
      EXPECT_NE(stored, code) << code;
      EXPECT_NE(kClassNames[stored], kPlaceholderName) << code;
      EXPECT_LE(stored, kRuleClasses) << code;
    } else {
      EXPECT_EQ(stored, code) << code;
    }
  }
  EXPECT_EQ(placeholders, 11);
  EXPECT_EQ(kClassNames[128], "بيت المال");
  EXPECT_EQ(matchClassName("بيت المال"), 0);
}

// The lookup finds a name by its length and some of its bytes before it compares the text: a text
// that differs from a class name in any one byte, or is one byte shorter or longer, is matched only
// where it is itself a class name, as a plain search of the names in code order matches it.
TEST(RelationLookup, TextsNextToEveryNameMatchAsAPlainSearchWould) {
  auto plainSearch = [](const std::string& text) {
    for (int code = 1; code <= kLookupLast; ++code) {
      if (kClassNames[code] != kPlaceholderName && kClassNames[code] == text) return code;
    }
    return 0;
  };
  int texts = 0;
  int matched = 0;
  for (int code = 0; code <= kClassCodes; ++code) {
    const std::string name(kClassNames[code]);
    std::vector<std::string> near{name, name + " ", name + "\xD8", "\xD8" + name};
    if (!name.empty()) near.push_back(name.substr(0, name.size() - 1));
    for (std::size_t i = 0; i < name.size(); ++i) {
      for (const char by : {'\x01', '\x20', '\x80'}) {
        std::string changed = name;
        changed[i] = static_cast<char>(changed[i] ^ by);
        near.push_back(changed);
      }
    }
    for (const std::string& text : near) {
      const int expected = plainSearch(text);
      ++texts;
      matched += expected != 0;
      EXPECT_EQ(matchClassName(text), expected) << '"' << text << "\" beside code " << code;
      const RelationLookup lookup = lookupRelation(text);
      if (expected == 0) {
        EXPECT_EQ(lookup.kind, Kind::Refused) << '"' << text << '"';
      } else {
        EXPECT_EQ(lookup.kind, expected == kDeleteMarker ? Kind::Delete : Kind::Heir) << '"' << text << '"';
        EXPECT_EQ(lookup.code, expected == kDeleteMarker ? kDeleteMarker : storedClassCode(expected))
            << '"' << text << '"';
      }
    }
  }
  EXPECT_GT(texts, 5000);
  EXPECT_GE(matched, 116);  // at least every real name under its own code
}

TEST(FixedTexts, BlanksAndRulesAreExact) {
  const auto& t = fixedTexts();
  EXPECT_EQ(t[4], " طرنفال بالنسب المئوية   ");
  EXPECT_EQ(t[17], " طرنفال   ");
  EXPECT_EQ(t[19], " وفق المذهب الشافعي  ");
  EXPECT_EQ(t[20], " وفق المذهب الحنفي   ");
  EXPECT_EQ(t[22], std::string(15, ' ') + "بسم الله الرحمن الرحيم" + std::string(4, ' '));
  EXPECT_EQ(t[26], std::string(17, ' ') + "صدق الله العظيم" + std::string(21, ' '));
  // The rule: one blank, 129 tatweels, three blanks; entry 27 is the same line.
  std::string tatweels;
  for (int i = 0; i < 129; ++i) tatweels += "ـ";
  EXPECT_EQ(t[21], " " + tatweels + "   ");
  EXPECT_EQ(t[27], t[21]);
  for (int i : {23, 25, 28, 30}) EXPECT_EQ(t[i], "     ") << i;
  // The credit line: one blank before, four after, and text between.
  ASSERT_GT(t[29].size(), 6u);
  EXPECT_EQ(t[29].substr(0, 2).find_first_not_of(' '), 1u);
  EXPECT_EQ(t[29].substr(t[29].size() - 4), "    ");
  EXPECT_NE(t[29][t[29].size() - 5], ' ');

  SolverState s;
  s.setClassNamesAndFixedTexts();
  s.METHAHIB_NO = 1;
  EXPECT_EQ(s.FIXED_TEXT[18 + s.METHAHIB_NO], " وفق المذهب الشافعي  ");
  EXPECT_EQ(s.CLASS_NAMES[96], "اب اب");
  EXPECT_TRUE(s.CLASS_NAMES[0].empty());
}

// The intake's rules for an heir beside the heirs already taken for the same deceased; a new case's
// intake and the reading of a model case both answer with this one function.
TEST(IntakeRefusal, OneOfEachSingleHeirNotBothSpousesAtMostFourWives) {
  using R = IntakeRefusal;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::int64_t>> taken;
    std::string name;
    std::int64_t code;
    R refusal;
  };
  const Case cases[] = {
      {"the first heir", {}, "a", kFather, R::None},
      {"a second father", {{"a", kFather}}, "b", kFather, R::Duplicate},
      {"a second mother", {{"a", kMother}, {"c", 13}}, "b", kMother, R::Duplicate},
      {"a second husband", {{"a", kHusband}}, "b", kHusband, R::Duplicate},
      {"two grandfathers of one generation", {{"a", 96}}, "b", 96, R::Duplicate},
      {"two great-great-grandfathers", {{"a", 98}}, "b", 98, R::Duplicate},
      {"grandfathers of two generations", {{"a", 96}}, "b", 97, R::None},
      {"two sons", {{"a", 13}}, "b", 13, R::None},
      {"one son twice", {{"a", 13}}, "a", 13, R::Duplicate},
      {"one person under two classes", {{"a", kHusband}}, "a", 33, R::None},
      {"a husband beside a wife", {{"a", kWife}}, "b", kHusband, R::BothSpouses},
      {"a wife beside a husband", {{"c", 13}, {"a", kHusband}}, "b", kWife, R::BothSpouses},
      {"a fourth wife", {{"a", kWife}, {"b", kWife}, {"c", kWife}}, "d", kWife, R::None},
      {"a fifth wife", {{"a", kWife}, {"b", kWife}, {"c", kWife}, {"d", kWife}}, "e", kWife, R::FifthWife},
      // The first earlier heir that refuses decides: the fourth wife again is a duplicate.
      {"a fourth wife twice", {{"a", kWife}, {"b", kWife}, {"c", kWife}, {"d", kWife}}, "d", kWife, R::Duplicate},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    std::vector<std::int64_t> classes;
    for (const auto& [name, code] : c.taken) {
      names.push_back(name);
      classes.push_back(code);
    }
    EXPECT_EQ(intakeRefusal(names, classes, c.name, c.code), c.refusal) << c.what;
  }
}
