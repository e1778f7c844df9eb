// Random heir sets, solved in both schools, for one deceased and for chains of successive deaths.
// Whatever the heirs, every solve must hold to what any correct division holds to:
//  - every heir's part of the reduced base is whole and not negative, the parts add up to the base
//    and share no divisor with it (for successive deaths: the merged table too, where no deceased
//    keeps a part);
//  - a grandfather who inherits keeps at least his sixth, lowered only by an increase as every
//    fixed share is;
//  - every note reads as a sentence: no empty note, no empty brackets, and a note about a class
//    prints under that class's wording; every note that names residuaries (who fall, who take the
//    rest or the whole estate, المشركة's full brothers) names the heirs who are there, each class by
//    its wording for as many as were entered, all who share a rest and only those, in the words
//    that fit their number, and the distant kindred so too, the whole estate where they are alone;
//    a rest is told only where one is left; no grandfather without a descendant is told he combines
//    a fixed share and the rest; the Shafi'i remark that the siblings' parts are worked again only
//    where full and paternal ones both stand beside the grandfather; القريب المبارك only where he
//    and the son's daughter take a share; an heir left with
//    nothing is named once, excluded when an heir entered excludes him (the textbook's table,
//    written out here on its own), else among those who fell: the Shafi'i paternal brothers and
//    sisters beside a grandfather and full sisters as counted against him and left nothing by the
//    full sisters, everyone else as left nothing by the fixed shares.
// The heir sets come from one fixed seed, so a failure found here is found again on every run; the
// first few failures of each kind are cut down to the fewest heirs that still fail and printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/report_writer.hpp"
#include "solve_fixture.hpp"
#include "solver/output/report_texts.hpp"
#include "solver/state/class_files.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;
using namespace tarnafal::solver::testing;

namespace {

constexpr std::uint64_t kSeed = 0x5EED'0F'FA'2A'1D'00ULL;
constexpr int kSingleCasesPerSchool = 120000;
constexpr int kChainCasesPerSchool = 15000;
constexpr int kExamplesPerKind = 2;

// ---- The relations, as the intake knows them ------------------------------------------------

int storedCode(const std::string& relation) {
  const RelationLookup r = lookupRelation(relation);
  return r.kind == RelationLookup::Kind::Heir ? r.code : 0;
}

// Every relation text the intake takes as an heir, sorted by how a case names them.
struct RelationPools {
  std::vector<std::string> principal;  // parents, spouses, children, brothers and sisters
  std::vector<std::string> grandmothers;
  std::vector<std::string> grandfathers;  // "جد" and the paternal grandfathers by generation
  std::vector<std::string> residuaries;   // nephews, uncles, cousins, the emancipator
  std::vector<std::string> kindred;       // distant kindred
};

const RelationPools& pools() {
  static const RelationPools p = [] {
    RelationPools out;
    for (int code = 1; code <= kLookupLast; ++code) {
      const std::string name(kClassNames[code]);
      const int stored = storedCode(name);
      if (stored == 0) continue;
      if (stored >= 96 && stored <= 98) {
        out.grandfathers.push_back(name);
      } else if (stored <= 17) {
        out.principal.push_back(name);
      } else if (stored <= 26) {
        out.grandmothers.push_back(name);
      } else if (stored <= 45) {
        out.residuaries.push_back(name);
      } else {
        out.kindred.push_back(name);
      }
    }
    return out;
  }();
  return p;
}

const std::vector<std::string> kSiblings = {"اخ", "اخت", "اخ لاب", "اخت لاب"};
const std::vector<std::string> kBesideGrandfather = {"ام", "ام ام", "ام اب", "بنت", "بنت ابن", "اخ لام", "اخت لام"};
const std::vector<std::string> kFixedShares = {"ام",      "بنت",    "بنت ابن", "بنت ابن ابن", "اخت",      "اخت لاب",
                                               "اخت لام", "اخ لام", "ام ام",   "ام اب",       "ام ام ام", "ام ام اب"};
const std::vector<std::string> kBesideKindred = {"ام", "اخت لام", "اخ لام", "ام ام", "ام اب", "بنت"};

// ---- Drawing heir sets ------------------------------------------------------------------------

class Draw {
 public:
  explicit Draw(std::mt19937_64& rng) : rng_(rng) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T>
  const T& pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
  }
  // Most relations are named once or twice; now and then a large family.
  int count() {
    const int r = below(100);
    if (r < 55) return 1;
    if (r < 75) return 2;
    if (r < 85) return 3;
    return between(4, 10);
  }
  std::mt19937_64& rng() { return rng_; }

 private:
  std::mt19937_64& rng_;
};

// The heirs of one deceased as the intake would accept them: one father, mother and husband, one
// paternal grandfather of each generation, never husband and wife together, four wives at most,
// fifty heirs at most.
class HeirList {
 public:
  HeirList(Draw& draw, int& nameCounter, std::string prefix)
      : draw_(draw), nameCounter_(nameCounter), prefix_(std::move(prefix)) {}

  bool accepts(int code) const {
    if (code == 0 || static_cast<int>(heirs_.size()) >= kMaxHeirsPerDeceased) return false;
    const bool single = code == kFather || code == kMother || code == kHusband || (code >= 96 && code <= 98);
    if (single && countOf(code) > 0) return false;
    if (code == kHusband && countOf(kWife) > 0) return false;
    if (code == kWife && (countOf(kHusband) > 0 || countOf(kWife) >= 4)) return false;
    return true;
  }

  void add(const std::string& relation, int count) {
    const int code = storedCode(relation);
    for (int i = 0; i < count && accepts(code); ++i) {
      heirs_.push_back({prefix_ + std::to_string(++nameCounter_), relation});
      codes_.push_back(code);
    }
  }

  void addSpouse() {
    if (draw_.chance(50)) {
      add("زوج", 1);
    } else {
      add("زوجة", draw_.chance(80) ? 1 : draw_.between(2, 4));
    }
  }

  bool empty() const { return heirs_.empty(); }
  std::vector<NamedHeir>& heirs() { return heirs_; }

 private:
  int countOf(int code) const { return static_cast<int>(std::count(codes_.begin(), codes_.end(), code)); }

  Draw& draw_;
  int& nameCounter_;
  std::string prefix_;
  std::vector<NamedHeir> heirs_;
  std::vector<int> codes_;
};

// A realistic mix: mostly one to six relations, the principal heirs most often, and families
// shaped to reach the grandfather with brothers and sisters, the increase, the return, the
// distant kindred and the treasury.
std::vector<NamedHeir> drawHeirs(Draw& d, int& nameCounter, const std::string& prefix) {
  const RelationPools& p = pools();
  HeirList list(d, nameCounter, prefix);
  const int shape = d.below(100);
  if (shape < 5) {
    // Any relations and any counts the intake takes, large families included.
    static const std::vector<std::string> all = [&p] {
      std::vector<std::string> out;
      for (const auto* from : {&p.principal, &p.grandmothers, &p.grandfathers, &p.residuaries, &p.kindred}) {
        out.insert(out.end(), from->begin(), from->end());
      }
      return out;
    }();
    const int n = d.between(1, 10);
    for (int i = 0; i < n; ++i) list.add(d.pick(all), d.between(1, 10));
  } else if (shape < 40) {
    // Any relations at all.
    static const int kWeights[] = {12, 22, 22, 18, 12, 8, 3, 1, 1, 1};
    std::discrete_distribution<int> distinct(std::begin(kWeights), std::end(kWeights));
    const int n = distinct(d.rng()) + 1;
    for (int i = 0; i < n; ++i) {
      const int pool = d.below(100);
      const std::vector<std::string>& from = pool < 60   ? p.principal
                                             : pool < 68 ? p.grandmothers
                                             : pool < 75 ? p.grandfathers
                                             : pool < 85 ? p.residuaries
                                                         : p.kindred;
      list.add(d.pick(from), d.count());
    }
  } else if (shape < 65) {
    // The grandfather with brothers and sisters, and fixed shares beside them.
    const int g = d.below(100);
    list.add(g < 60 ? "جد" : g < 85 ? "اب اب" : d.pick(std::vector<std::string>{"اب اب اب", "اب اب اب اب"}), 1);
    if (d.chance(10)) list.add(d.pick(std::vector<std::string>{"اب اب اب", "اب اب اب اب"}), 1);
    const int siblings = d.between(1, 3);
    for (int i = 0; i < siblings; ++i) list.add(d.pick(kSiblings), d.chance(70) ? d.between(1, 2) : d.between(3, 8));
    if (d.chance(45)) list.addSpouse();
    const int others = d.between(0, 2);
    for (int i = 0; i < others; ++i) list.add(d.pick(kBesideGrandfather), d.chance(80) ? 1 : d.between(2, 3));
    if (d.chance(5)) list.add("اب", 1);
    if (d.chance(5)) list.add(d.pick(p.residuaries), d.count());
  } else if (shape < 80) {
    // Fixed shares only: the increase and the return.
    if (d.chance(60)) list.addSpouse();
    const int n = d.between(1, 5);
    for (int i = 0; i < n; ++i) list.add(d.pick(kFixedShares), d.chance(70) ? 1 : d.between(2, 5));
    if (d.chance(15)) list.add(d.chance(50) ? "جد" : "اب", 1);
  } else if (shape < 95) {
    // Distant kindred, a spouse beside them, and the treasury when nobody else is there.
    if (d.chance(50)) list.addSpouse();
    if (d.chance(35)) list.add(d.pick(kBesideKindred), d.chance(80) ? 1 : 2);
    const int n = d.chance(30) ? 0 : d.between(1, 4);
    for (int i = 0; i < n; ++i) list.add(d.pick(p.kindred), d.count());
    if (d.chance(10)) list.add(d.pick(p.grandmothers), 1);
  } else {
    // The farther residuaries.
    const int n = d.between(1, 2);
    for (int i = 0; i < n; ++i) list.add(d.pick(p.residuaries), d.count());
    const int fixed = d.between(0, 3);
    for (int i = 0; i < fixed; ++i) list.add(d.pick(kFixedShares), 1);
    if (d.chance(30)) list.addSpouse();
  }
  if (list.empty()) list.add(d.pick(p.principal), 1);
  std::vector<NamedHeir> heirs = std::move(list.heirs());
  std::shuffle(heirs.begin(), heirs.end(), d.rng());
  // Now and then one person is entered under two relations (a husband who is also a cousin):
  // the intake takes it when the relations differ, and the solve joins the two parts.
  if (heirs.size() >= 2 && d.chance(3)) {
    const std::size_t a = static_cast<std::size_t>(d.below(static_cast<int>(heirs.size())));
    const std::size_t b = static_cast<std::size_t>(d.below(static_cast<int>(heirs.size())));
    if (a != b && storedCode(heirs[a].relation) != storedCode(heirs[b].relation)) heirs[b].name = heirs[a].name;
  }
  return heirs;
}

// A chain of two or three deaths: each later deceased is a named heir of an earlier one, and his
// own heirs are partly people already named in the case (who then inherit twice).
std::vector<Deceased> drawChain(Draw& d, int deaths) {
  int counter = 0;
  std::vector<Deceased> chain;
  chain.push_back({"المتوفى", drawHeirs(d, counter, "p")});
  std::set<std::string> dead = {chain[0].name};
  for (int k = 1; k < deaths; ++k) {
    std::vector<std::string> living;
    for (const Deceased& earlier : chain) {
      for (const NamedHeir& h : earlier.heirs) {
        if (!dead.count(h.name) && std::find(living.begin(), living.end(), h.name) == living.end()) {
          living.push_back(h.name);
        }
      }
    }
    if (living.empty()) break;
    const std::string next = d.pick(living);
    dead.insert(next);
    std::vector<NamedHeir> heirs = drawHeirs(d, counter, "p");
    std::set<std::string> used;
    for (NamedHeir& h : heirs) used.insert(h.name);
    for (NamedHeir& h : heirs) {
      if (!d.chance(30)) continue;
      const std::string& other = d.pick(living);
      if (dead.count(other) || used.count(other)) continue;
      // Both entries of a person listed twice under this deceased keep his name.
      if (std::count_if(heirs.begin(), heirs.end(), [&](const NamedHeir& x) { return x.name == h.name; }) > 1) continue;
      used.insert(other);
      h.name = other;
    }
    chain.push_back({next, std::move(heirs)});
  }
  return chain;
}

// ---- Watching what the solve prints -----------------------------------------------------------

// Keeps the note lines of the problem being printed and nothing else, so that printing costs the
// property run little.
class NoteLines : public ReportWriter {
 public:
  void emptyAll() override {}
  void emptyTable(std::string_view) override {}
  void addRow(std::string_view table, const ReportFields& fields) override {
    if (table != texts::kNotesChild) return;
    for (const auto& [name, value] : fields) {
      if (name != "name_not_chiled") continue;
      if (auto* text = std::get_if<std::string>(&value)) lines.push_back(*text);
    }
  }
  void setAll(std::string_view, std::string_view, const FieldValue&) override {}
  void commit() override {}

  std::vector<std::string> lines;
};

// ---- The checks -------------------------------------------------------------------------------

struct Failure {
  std::string kind;    // what went wrong, the same for every case that fails the same way
  std::string detail;  // what this case shows
};

std::string schoolName(Whole school) { return school == kHanafi ? "Hanafi" : "Shafi'i"; }

std::string number(double v) { return numberText(v); }

bool hasText(const std::string& s) { return s.find_first_not_of(" \t") != std::string::npos; }

// An opening bracket followed, after blanks only, by a closing one: a wording that was never filled.
bool hasEmptyBrackets(const std::string& s) {
  for (std::size_t open = s.find('('); open != std::string::npos; open = s.find('(', open + 1)) {
    const std::size_t next = s.find_first_not_of(' ', open + 1);
    if (next != std::string::npos && s[next] == ')') return true;
  }
  return false;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The grandfather as the rules leave him: his units, the base, and the base before any increase.
struct GrandfatherSeen {
  bool inherits = false;
  double units = 0;
  double base = 0;
  double baseBeforeIncrease = 0;
};

GrandfatherSeen seeGrandfather(const SolverState& s) {
  GrandfatherSeen g;
  if (s.CLASS_COUNT[kGrandfather] != 1) return g;
  g.inherits = true;
  // His units stand with the nearest paternal grandfather present, the one whose slot takes them.
  for (int code = 96; code <= 98; ++code) {
    if (s.CLASS_COUNT[code] >= 1) {
      g.units = static_cast<double>(s.CLASS_UNITS[code]);
      break;
    }
  }
  g.base = s.TASHEEH;
  // An increase adds its excess to the base and keeps the excess as a fraction of the base before.
  g.baseBeforeIncrease = s.CASE_NOTE_NO == 3 && s.AWL_BASE > 0 ? s.TASHEEH / (1 + s.AWL_BASE) : s.TASHEEH;
  return g;
}

// `table` names the merged table in the kinds of its failures; a problem's own failures are the same
// kind whichever deceased's problem shows them.
void checkShares(const SolverState& s, Whole first, Whole last, double base, const std::string& table,
                 std::vector<Failure>& out) {
  double sum = 0;
  for (Whole i = first; i <= last; ++i) {
    const double share = s.WARITH_SHARES[i];
    sum += share;
    if (share != std::floor(share)) {
      out.push_back({table + "a share is not whole", s.WARITH_NAMES[i] + " (" + s.WARITH_RELATIONS[i] + ") has " +
                                                         number(share) + " of " + number(base)});
    }
    if (share < 0) {
      out.push_back({table + "a share is negative", s.WARITH_NAMES[i] + " (" + s.WARITH_RELATIONS[i] + ") has " +
                                                        number(share) + " of " + number(base)});
    }
  }
  if (base < 1 || base != std::floor(base)) {
    out.push_back({table + "the base is not a whole number above 0", "base " + number(base)});
  }
  if (sum != base) {
    out.push_back(
        {table + "the shares do not add up to the base", "shares add up to " + number(sum) + ", base " + number(base)});
  }
  // The base is reduced: no number above 1 divides it and every share.
  if (base >= 1 && base == std::floor(base) && base < 9007199254740992.0) {
    auto divisor = static_cast<std::int64_t>(base);
    for (Whole i = first; i <= last && divisor > 1; ++i) {
      const double share = s.WARITH_SHARES[i];
      if (share > 0 && share == std::floor(share)) divisor = std::gcd(divisor, static_cast<std::int64_t>(share));
    }
    if (divisor > 1) {
      out.push_back({table + "the base is not reduced",
                     "base " + number(base) + " and every share divide by " + std::to_string(divisor)});
    }
  }
}

void checkGrandfather(const GrandfatherSeen& g, std::vector<Failure>& out) {
  if (!g.inherits) return;
  // units / base >= 1/6 of base-before-increase / base, i.e. units * 6 >= the base before it.
  if (g.units * 6 < g.baseBeforeIncrease * (1 - 1e-12)) {
    out.push_back(
        {"the grandfather gets less than his sixth",
         number(g.units) + " of " + number(g.base) +
             (g.base != g.baseBeforeIncrease ? " (base before the increase " + number(g.baseBeforeIncrease) + ")"
                                             : "")});
  }
}

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Classes whose heirs can be residuaries at all: the father and grandfather, the sons and
// brothers with their sisters, sisters beside daughters, and the residuary classes. A note on
// residuaries who fall must name heirs of such a class who received nothing; a spouse, a mother,
// a grandmother, a child of the mother or a distant relative is never a fallen residuary.
bool canBeResiduary(Whole c) {
  return c == kFather || c == kGrandfather || (c >= 7 && c <= 11) || (c >= 13 && c <= 17) || (c >= 27 && c <= 45) ||
         (c >= 96 && c <= 98);
}

// The notes that name residuaries, by how they open: the fixed shares used the estate up and they
// fell; (Shafi'i) the paternal brothers and sisters were counted against a sharing grandfather and
// the full sisters then took all he left; they take the rest; they take the whole estate; (المشركة)
// the full brothers fall, then share the uterine third.
enum class Naming { kNone, kFall, kCounted, kRest, kWhole, kMushtaraka, kKindred };
const std::string kFall = "تسقط العصبة";
const std::string kCountedAgainstGrandfather = "بعد احتساب (";
const std::string kRestOpening = " للعصبة ( ";
const std::string kWholeOpening = "للعصبة ( ";
const std::string kMushtarakaOpening = "فيسقط ";
const std::string kMushtarakaNamesEnd = " لاستغراق";
// The distant kindred who take the rest or the whole estate: one of them, or several.
const std::string kOneKinOpening = " لذي الرحم ( ";
const std::string kKindredOpening = " لذوي الارحام ( ";
Naming namingOf(const std::string& text) {
  if (text.rfind(kFall, 0) == 0) return Naming::kFall;
  if (text.rfind(kCountedAgainstGrandfather, 0) == 0) return Naming::kCounted;
  if (text.rfind(kRestOpening, 0) == 0) return Naming::kRest;
  if (text.rfind(kWholeOpening, 0) == 0) return Naming::kWhole;
  if (text.rfind(kMushtarakaOpening, 0) == 0) return Naming::kMushtaraka;
  if (text.rfind(kOneKinOpening, 0) == 0 || text.rfind(kKindredOpening, 0) == 0) return Naming::kKindred;
  return Naming::kNone;
}
bool isFallNote(const std::string& text) { return namingOf(text) == Naming::kFall; }
bool isCountedNote(const std::string& text) { return namingOf(text) == Naming::kCounted; }

// What such a note names: the words between its brackets, or for المشركة between its verb and the
// reason that follows.
std::string namesIn(const std::string& text) {
  if (namingOf(text) == Naming::kMushtaraka) {
    const std::size_t end = text.find(kMushtarakaNamesEnd);
    if (end == std::string::npos) return {};
    return trimmed(text.substr(kMushtarakaOpening.size(), end - kMushtarakaOpening.size()));
  }
  const std::size_t open = text.find('(');
  const std::size_t close = text.find(')', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos) return {};
  return trimmed(text.substr(open + 1, close - open - 1));
}

// One heir group a note names: its classes and how it is worded.
struct NamedGroup {
  enum Wording { kOne, kSeveral, kMenAndWomen } wording;
  std::vector<Whole> classes;
};

bool isKindredClass(Whole c) { return (c >= 46 && c <= 95) || (c >= 100 && c <= 112); }

// Whether a group is worded for as many heirs as `count` gives its classes: one in the singular,
// several in the plural, the mixed wording for several men and several women.
template <typename Count>
bool inTheirNumber(const NamedGroup& g, Count count) {
  switch (g.wording) {
    case NamedGroup::kOne:
      return count(g.classes.front()) == 1;
    case NamedGroup::kSeveral:
      return count(g.classes.front()) >= 2;
    case NamedGroup::kMenAndWomen:
      return count(g.classes.front()) >= 2 && count(g.classes.back()) >= 2;
  }
  return false;
}

// The groups a note names: wordings of residuary classes (of distant kindred, in a note on them)
// joined by " و", a pair's mixed wording naming its men and its women (a level's among the
// residuaries; among the kindred a man's class followed by its woman's). Empty when anything else
// stands there, so that a wording the class files do not hold is never taken for a name. Where the
// class files give two groups one wording (the parents of the mother's father), the reading that
// fits the numbers in `entered` is taken, the one naming more classes first.
std::vector<NamedGroup> groupsNamed(const SolverState& s, const std::string& text,
                                    const std::map<Whole, int>& entered = {}) {
  const std::string named = namesIn(text);
  const bool kindred = namingOf(text) == Naming::kKindred;
  struct Candidate {
    std::string wording;
    NamedGroup group;
  };
  std::vector<Candidate> candidates;
  for (Whole c = 1; c <= kRuleClasses; ++c) {
    if (kindred ? !isKindredClass(c) : !canBeResiduary(c)) continue;
    candidates.push_back({trimmed(s.CLASS_TEXT_AGN[c]), {NamedGroup::kOne, {c}}});
    candidates.push_back({trimmed(s.CLASS_TEXT_AG[c]), {NamedGroup::kSeveral, {c}}});
    if (!kindred && c >= 13 && c <= 17)
      candidates.push_back({trimmed(s.CLASS_TEXT_AGG[c]), {NamedGroup::kMenAndWomen, {c, c - 6}}});
    if (kindred && s.CLASS_GENDER[c] == 1 && isKindredClass(c + 1) && s.CLASS_GENDER[c + 1] == 2)
      candidates.push_back({trimmed(s.CLASS_TEXT_AGG[c]), {NamedGroup::kMenAndWomen, {c, c + 1}}});
  }
  // The longest wording first, so that a short one never takes the start of a longer one.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.wording.size() > b.wording.size(); });
  static const std::string kAnd = " و";
  std::vector<NamedGroup> groups;
  std::size_t at = 0;
  auto count = [&](Whole c) { return entered.count(c) > 0 ? entered.at(c) : 0; };
  auto enteredScore = [&](const NamedGroup& g) {
    int score = inTheirNumber(g, count) ? 100 : 0;
    for (Whole c : g.classes) score += count(c) > 0 ? 1 : 0;
    return score;
  };
  while (at < named.size()) {
    const Candidate* found = nullptr;
    for (const Candidate& c : candidates) {
      if (found != nullptr && c.wording.size() < found->wording.size()) break;
      if (c.wording.empty() || named.compare(at, c.wording.size(), c.wording) != 0) continue;
      const std::size_t after = at + c.wording.size();
      if (after != named.size() && named.compare(after, kAnd.size(), kAnd) != 0) continue;
      if (found == nullptr || enteredScore(c.group) > enteredScore(found->group)) found = &c;
    }
    if (found == nullptr) return {};
    groups.push_back(found->group);
    at += found->wording.size();
    if (at < named.size()) at += kAnd.size();
  }
  return groups;
}

// The heirs of one problem by class: how many were entered, as the heirs' own lines give them
// (the paternal grandfathers stand as the one grandfather who inherits), and the units each heir
// of the class took (a person listed under two classes takes both on one line, so the lines
// cannot tell them apart).
struct ClassesEntered {
  std::map<Whole, int> count;
  const SolverState* s = nullptr;
  int operator()(Whole c) const {
    const auto at = count.find(c);
    return at == count.end() ? 0 : at->second;
  }
  double tookOf(Whole c) const {
    if (c == kGrandfather) {
      // His units stand with the nearest paternal grandfather present.
      for (Whole code = 96; code <= 98; ++code) {
        if (s->CLASS_COUNT[code] >= 1) return static_cast<double>(s->CLASS_UNITS[code]);
      }
      return 0;
    }
    return c >= 1 && c <= kRuleClasses ? static_cast<double>(s->CLASS_UNITS[c]) : 0;
  }
};

ClassesEntered classesEntered(const SolverState& s, Whole first, Whole last) {
  ClassesEntered e;
  e.s = &s;
  for (Whole i = first; i <= last; ++i) {
    if (s.isTreasurySlot(i)) continue;
    const Whole c = s.WARITH_CLASSES[i];
    if (c >= 96 && c <= 98) {
      e.count[kGrandfather] = 1;
    } else {
      e.count[c] += 1;
    }
  }
  return e;
}

bool isMenClass(Whole c) { return c == kFather || c == kGrandfather || (c >= 13 && c <= 17) || (c >= 27 && c <= 45); }
bool isSiblingClass(Whole c) { return c == 10 || c == 11 || c == 16 || c == 17; }

const std::string kRestManTwiceWoman = " يرث  العصبة بواقع ان للذكر ضعف نصيب الانثى . ";
const std::string kWholeManTwiceWoman = " يرث العصبة بواقع ان للذكر ضعف نصيب الانثى . ";
const std::string kSistersWithDaughters = "( على قاعدة واجعلوا الاخوات مع البنات عصبة )";
const std::string kGrandfatherShares = "يقاسم الجد الاخوة";

const std::string kKindredManTwiceWoman = " يرث ذوو الارحام بواقع ان للذكر ضعف نصيب الانثى . ";

// Whether the problem's notes hold this line.
bool told(const SolverState& s, const std::string& line) {
  const auto end = s.NOTES_TEXT.begin() + 1 + s.NOTES_COUNT;
  return std::find(s.NOTES_TEXT.begin() + 1, end, line) != end;
}

// A note on the distant kindred who inherit names every one of them who took a share (one pair
// takes it), speaks of one relative only for one, gives them the whole estate where no spouse took
// a share and the rest beside one, and tells the rule of a man twice a woman where it names both.
template <typename IsNamed>
void checkKindredNamed(const SolverState& s, const ClassesEntered& e, const std::string& text, int persons,
                       bool menAndWomen, IsNamed isNamed, std::vector<Failure>& out) {
  const std::string note = "note \"" + text + "\"";
  for (const auto& [c, count] : e.count) {
    if (isKindredClass(c) && count > 0 && e.tookOf(c) > 0 && !isNamed(c)) {
      out.push_back({"a kindred note leaves out a relative who took a share (class " + std::to_string(c) + ")", note});
    }
  }
  if ((text.rfind(kOneKinOpening, 0) == 0) != (persons == 1)) {
    out.push_back({"a kindred note speaks of another number of relatives", note});
  }
  const bool spouse = e.tookOf(kHusband) > 0 || e.tookOf(kWife) > 0;
  if ((text.find(")جميع التركة") != std::string::npos) == spouse) {
    out.push_back(
        {spouse ? "the kindred beside a spouse are given the whole estate" : "the kindred alone are given a rest",
         note});
  }
  if (told(s, kKindredManTwiceWoman) != menAndWomen) {
    out.push_back({menAndWomen ? "kindred men and women share without being told the rule"
                               : "the kindred's rule of a man twice a woman is told where no man and woman share",
                   note});
  }
}

// Every note that names residuaries names the heirs who are there, as a reader counts them: each
// group in the class files' wording for as many as were entered (one in the singular, several in
// the plural, the mixed wording only for several men and several women), every class once, entered,
// and left nothing where they fell or took a share where they take the rest. A rest note names
// everyone who shares the rest: the women of the men's level and the men of the women's, the son's
// daughters beside a lower man who made them residuaries, and in the Hanafi school the grandfather
// who shares as a brother (and him only then); it says a man takes twice a woman's share where it
// names both, and speaks of the whole estate of one heir alone only for one. المشركة's verbs speak of
// one full brother in the singular. The father's and the grandfather's rest is told only where he
// took more than his sixth. The note on the siblings counted against the grandfather speaks only of
// the paternal brothers and sisters, in the Shafi'i school, beside a grandfather and full sisters.
void checkResiduariesNamed(const SolverState& s, Whole first, Whole last, std::vector<Failure>& out) {
  const ClassesEntered e = classesEntered(s, first, last);
  bool grandfatherShares = false;
  for (Whole n = 1; n <= s.NOTES_COUNT; ++n) grandfatherShares |= s.NOTES_TEXT[n].rfind(kGrandfatherShares, 0) == 0;
  for (Whole n = 1; n <= s.NOTES_COUNT; ++n) {
    const std::string& text = s.NOTES_TEXT[n];
    const std::string note = "note \"" + text + "\"";
    if (text == "الباقي للاب جامعاً بين الفرض والتعصيب  ." && 6 * e.tookOf(kFather) <= s.TASHEEH) {
      out.push_back({"the father's rest is told where none is left", note});
    }
    if (text == "الباقي للجد جامعاً بين الفرض والتعصيب  ." && 6 * e.tookOf(kGrandfather) <= s.TASHEEH) {
      out.push_back({"the grandfather's rest is told where none is left", note});
    }
    const Naming kind = namingOf(text);
    if (kind == Naming::kNone) continue;
    const bool fell = kind == Naming::kFall || kind == Naming::kCounted;
    const std::vector<NamedGroup> groups = groupsNamed(s, text, e.count);
    if (groups.empty()) {
      out.push_back({"a note that names residuaries names nobody by the wordings of the classes", note});
      continue;
    }
    std::map<Whole, int> named;
    for (const NamedGroup& g : groups) {
      const Whole c = g.classes.front();
      if (!inTheirNumber(g, e)) {
        out.push_back({"a note words a class for another number of heirs (class " + std::to_string(c) + ")", note});
      }
      for (Whole k : g.classes) {
        named[k] += 1;
        const std::string which = " (class " + std::to_string(k) + ")";
        if (e(k) == 0) out.push_back({"a note names a class that is not entered" + which, note});
        if (fell && e.tookOf(k) != 0) out.push_back({"a fall note names a class that took a share" + which, note});
        if (!fell && e.tookOf(k) == 0) {
          out.push_back({"a note gives the rest to a class that took nothing" + which, note});
        }
        if (kind == Naming::kCounted && k != 11 && k != 17) {
          out.push_back({"the note on siblings counted against the grandfather names others", note});
        }
      }
    }
    int persons = 0;
    bool men = false;
    bool women = false;
    for (const auto& [c, times] : named) {
      if (times > 1) out.push_back({"a note names a class twice (class " + std::to_string(c) + ")", note});
      persons += e(c);
      (isMenClass(c) || (isKindredClass(c) && s.CLASS_GENDER[c] == 1) ? men : women) = true;
    }
    auto isNamed = [&](Whole c) { return named.count(c) > 0; };
    if (kind == Naming::kCounted && (s.METHAHIB_NO == kHanafi || e(kGrandfather) == 0 || e.tookOf(10) == 0)) {
      out.push_back(
          {"siblings are told counted against a grandfather where no sharing grandfather and full sister "
           "stand",
           note});
    }
    if (kind == Naming::kMushtaraka) {
      const bool manyVerb = n < s.NOTES_COUNT && s.NOTES_TEXT[n + 1].rfind("ثم يشاركون ", 0) == 0;
      if (manyVerb != (persons > 1)) out.push_back({"المشركة's verbs speak of another number of heirs", note});
      if (e(16) > 0 && !isNamed(16)) out.push_back({"المشركة does not name the full brothers", note});
      if (e(10) > 0 && !isNamed(10)) out.push_back({"المشركة does not name the full sisters beside them", note});
    }
    if (kind == Naming::kKindred) {
      checkKindredNamed(s, e, text, persons, men && women, isNamed, out);
      continue;
    }
    if (kind != Naming::kRest && kind != Naming::kWhole) continue;
    // Each level's men and women share its rest: neither is named without the other.
    for (Whole m = 13; m <= 17; ++m) {
      const Whole w = m - 6;
      if (isNamed(m) && !isNamed(w) && e(w) > 0 && e.tookOf(w) > 0) {
        out.push_back({"a rest note names the men of a level and not its women who share it", note});
      }
      if (isNamed(w) && !isNamed(m) && e(m) > 0 && e.tookOf(m) > 0) {
        out.push_back({"a rest note names the women of a level and not its men who share it", note});
      }
    }
    // Two daughters leave the son's daughters no fixed share: one who took a share beside the son's
    // son's son shares his rest.
    if ((isNamed(15) || isNamed(9)) && e.tookOf(8) > 0 && e(7) >= 2 && !isNamed(8)) {
      out.push_back({"a rest note leaves out the son's daughter a lower man made a residuary", note});
    }
    const bool siblingsNamed =
        std::any_of(named.begin(), named.end(), [](const auto& c) { return isSiblingClass(c.first); });
    if (s.METHAHIB_NO == kHanafi && siblingsNamed && grandfatherShares != isNamed(kGrandfather)) {
      out.push_back({grandfatherShares ? "a rest note leaves out the Hanafi grandfather who shares as a brother"
                                       : "a rest note names a grandfather who does not share as a brother",
                     note});
    }
    if (isNamed(kGrandfather) && siblingsNamed) {
      // He takes as each of the brothers named, or as twice each of the sisters.
      const double his = e.tookOf(kGrandfather);
      bool asBrother = false;
      for (const auto& [c, times] : named) {
        if (isSiblingClass(c)) asBrother |= his == (c == 10 || c == 11 ? 2 : 1) * e.tookOf(c);
      }
      if (!asBrother) out.push_back({"a grandfather named with the siblings does not take as a brother", note});
    }
    const bool twice = told(s, kRestManTwiceWoman) || told(s, kWholeManTwiceWoman);
    if (twice != (men && women)) {
      out.push_back({men && women ? "men and women share a rest without being told the rule"
                                  : "the rule of a man twice a woman is told where no man and woman share",
                     note});
    }
    if ((text.find(kSistersWithDaughters) != std::string::npos) != !men) {
      out.push_back(
          {"the sisters beside daughters are told so where a man shares the rest, or not where none does", note});
    }
    if (kind == Naming::kWhole && (text.find("معه .") != std::string::npos) != (persons == 1)) {
      out.push_back({"the whole estate note speaks of another number of heirs", note});
    }
  }
}

const std::string kGrandfatherCombines = "الباقي للجد جامعاً بين الفرض والتعصيب  .";
const std::string kSiblingsWorkedAgain =
    "لاحظ انه بعد احتساب جميع الاخوة في تحديد حصة الجد ، يعاد حساب حصصهم وكأن الجد غير موجود معهم.  ";
const std::string kBlessedRelative = " هذه المسألة من مسائل القريب المبارك .";

// The notes that tell how a case went are printed where it went so: a grandfather combines a fixed
// sixth with the rest only beside a descendant (without one he is a residuary, or beside sisters
// takes what their shares leave, or his sixth alone where that rest falls short of it); the
// Shafi'i remark that the siblings' parts are worked again stands exactly where full and paternal
// ones both stand beside a grandfather weighed against them; القريب المبارك is named exactly where
// two daughters left the son's daughter no share and the son's son's son below her took a rest
// with her.
void checkToldWhereItHappened(const SolverState& s, Whole first, Whole last, std::vector<Failure>& out) {
  const ClassesEntered e = classesEntered(s, first, last);
  const bool descendant = e(7) + e(8) + e(9) + e(13) + e(14) + e(15) > 0;
  if (!descendant && told(s, kGrandfatherCombines)) {
    out.push_back({"a grandfather without a descendant is told he combines a share and the rest", ""});
  }
  const bool weighed = s.JAD_CASE_NO != 0 && s.SPECIAL_CASE_NO != 2;
  const bool fullAndPaternal = e(10) + e(16) > 0 && e(11) + e(17) > 0;
  if (told(s, kSiblingsWorkedAgain) != (s.METHAHIB_NO != kHanafi && weighed && fullAndPaternal)) {
    out.push_back({fullAndPaternal
                       ? "full and paternal siblings beside the Shafi'i grandfather are not told worked again"
                       : "siblings are told worked again where not full and paternal ones both stand",
                   ""});
  }
  const bool blessed = e(7) >= 2 && e(8) > 0 && e(13) + e(14) == 0 && e.tookOf(15) > 0;
  if (told(s, kBlessedRelative) != blessed) {
    out.push_back({blessed ? "the son's son's son who took a rest with the son's daughter is not named blessed"
                           : "القريب المبارك is named where he and the son's daughter took nothing",
                   ""});
  }
  if (blessed && e.tookOf(8) == 0) out.push_back({"the blessed relative's son's daughter took nothing", ""});
}

// Who excludes whom, row by row as the textbook's table of exclusion gives it: an heir of a class
// in `heirs` is excluded when an heir of a class in `by` is entered, or when `also` holds.
struct Entered {
  std::map<Whole, int> count;
  bool shafii = false;
  int operator()(Whole c) const {
    const auto at = count.find(c);
    return at == count.end() ? 0 : at->second;
  }
  bool any(std::initializer_list<Whole> cs) const {
    return std::any_of(cs.begin(), cs.end(), [&](Whole c) { return (*this)(c) > 0; });
  }
};
struct ExclusionRow {
  std::vector<Whole> heirs;
  std::vector<Whole> by;
  bool (*also)(const Entered&);
};

bool femaleDescendant(const Entered& e) { return e.any({7, 8, 9}); }
// The Shafi'i school counts the paternal brothers and sisters against the grandfather: beside him
// two full sisters do not exclude the paternal sister, who keeps what they leave beyond their share.
bool countedAgainstGrandfather(const Entered& e) { return e.shafii && e.any({96, 97, 98}); }
// Where the full sisters, with no full brother and no female descendant, stand beside such a
// grandfather, they take what he leaves up to their share: the paternal brothers and sisters
// counted against him and left nothing were left it by the full sisters.
bool paternalCountedBesideFullSisters(const Entered& e) {
  return countedAgainstGrandfather(e) && e(10) > 0 && !e.any({1, 13, 14, 15, 16}) && !femaleDescendant(e);
}
bool never(const Entered&) { return false; }

const std::vector<ExclusionRow>& exclusionTable() {
  static const std::vector<ExclusionRow> rows = [] {
    std::vector<ExclusionRow> t = {
        // The son's son by the son; the son's son's son by both above him.
        {{14}, {13}, never},
        {{15}, {13, 14}, never},
        // The son's daughter by the son, and by two daughters unless a son's son (or one below)
        // makes her a residuary; a level lower the same, two thirds filled by the women above.
        {{8},
         {13},
         [](const Entered& e) {
           return e(7) >= 2 && !e.any({14, 15});
         }},
        {{9}, {13, 14}, [](const Entered& e) { return e(7) + e(8) >= 2 && !e.any({15}); }},
        // The grandfather by the father and by a nearer grandfather.
        {{96}, {1}, never},
        {{97}, {1, 96}, never},
        {{98}, {1, 96, 97}, never},
        // The full brother and sister by the son, the son's son however low, and the father.
        {{10, 16}, {13, 14, 15, 1}, never},
        // The paternal brother by those and the full brother, and by a full sister who is a
        // residuary beside daughters; the paternal sister too, and by two full sisters unless a
        // paternal brother makes her a residuary.
        {{17}, {13, 14, 15, 1, 16}, [](const Entered& e) { return e(10) > 0 && femaleDescendant(e); }},
        {{11},
         {13, 14, 15, 1, 16},
         [](const Entered& e) {
           return (e(10) > 0 && femaleDescendant(e)) || (e(10) >= 2 && e(17) == 0 && !countedAgainstGrandfather(e));
         }},
        // The mother's children by any descendant who inherits, the father and the grandfather.
        {{12}, {7, 8, 9, 13, 14, 15, 1, 96, 97, 98}, never},
    };
    // The farther residuaries: by every nearer residuary, the sisters beside daughters included.
    for (Whole c = 27; c <= 45; ++c) {
      ExclusionRow row{{c}, {13, 14, 15, 1, 96, 97, 98, 16, 17}, [](const Entered& e) {
                         return e.any({10, 11}) && femaleDescendant(e);
                       }};
      for (Whole nearer = 27; nearer < c; ++nearer) row.by.push_back(nearer);
      t.push_back(row);
    }
    return t;
  }();
  return rows;
}

// Whether an heir entered excludes the heirs of class c. A grandmother is never a residuary, and a
// distant relative inherits beside no heir but a spouse: either left with nothing was excluded.
bool excludedByTable(const Entered& e, Whole c) {
  if (c >= 18 && c <= 26) return true;
  if ((c >= 46 && c <= 95) || (c >= 100 && c <= 112)) return true;
  for (const ExclusionRow& row : exclusionTable()) {
    if (std::find(row.heirs.begin(), row.heirs.end(), c) == row.heirs.end()) continue;
    return std::any_of(row.by.begin(), row.by.end(), [&](Whole k) { return e(k) > 0; }) || row.also(e);
  }
  return false;
}

// Every heir entered who is left with nothing is named once, by the true reason, in every kind of
// case: excluded under his class when an heir entered excludes him (by the table above), else as
// a residuary who fell because the fixed shares used the estate up; never both, never neither.
void checkLeftOutAreNamed(const SolverState& s, Whole first, Whole last, std::vector<Failure>& out) {
  Entered entered;
  entered.shafii = s.METHAHIB_NO != kHanafi;
  for (Whole i = first; i <= last; ++i) {
    if (!s.isTreasurySlot(i)) entered.count[s.WARITH_CLASSES[i]] += 1;
  }
  // How many times the fall notes name each class.
  std::map<Whole, int> fallen;
  std::set<Whole> counted;  // named by the note on the siblings counted against the grandfather
  int fallNotes = 0;
  for (Whole n = 1; n <= s.NOTES_COUNT; ++n) {
    const std::string& text = s.NOTES_TEXT[n];
    if (!isFallNote(text) && !isCountedNote(text)) continue;
    fallNotes += isFallNote(text) ? 1 : 0;
    for (const NamedGroup& g : groupsNamed(s, text)) {
      for (Whole c : g.classes) {
        fallen[c] += 1;
        if (isCountedNote(text)) counted.insert(c);
      }
    }
  }
  if (fallNotes > 1) out.push_back({"residuaries are told to fall in two notes", ""});
  for (const auto& [c, times] : fallen) {
    if (times > 1) out.push_back({"a class is told to fall twice (class " + std::to_string(c) + ")", ""});
  }
  std::set<Whole> seen;
  for (Whole i = first; i <= last; ++i) {
    // A person listed twice keeps his share in his first slot; the treasury is nobody's heir.
    if (s.WARITH_SHARES[i] != 0 || s.WARITH_NAMES[i].empty() || s.isTreasurySlot(i)) continue;
    const Whole c = s.WARITH_CLASSES[i];
    if (c < 1 || c > kRuleClasses || s.CLASS_UNITS[c] != 0 || !seen.insert(c).second) continue;
    int excludedNotes = 0;
    for (Whole n = 1; n <= s.NOTES_COUNT; ++n) {
      excludedNotes += s.NOTES_CLASS[n] == c && s.NOTES_TEXT[n].find("محجوب") != std::string::npos ? 1 : 0;
    }
    const bool toldFalling = fallen.count(c) > 0;
    const std::string who = " (class " + std::to_string(c) + " " + std::string(kClassNames[c]) + ")";
    const std::string heir = s.WARITH_NAMES[i] + " (" + s.WARITH_RELATIONS[i] + ")";
    if (excludedByTable(entered, c)) {
      if (toldFalling) out.push_back({"an excluded heir is told to fall for the used-up estate" + who, heir});
      if (excludedNotes != 1) out.push_back({"an excluded heir is not told excluded once" + who, heir});
    } else {
      if (excludedNotes != 0) out.push_back({"an heir nobody excludes is told excluded" + who, heir});
      if (!toldFalling) out.push_back({"a residuary left with nothing is not told to fall" + who, heir});
      const bool countedBesideFullSisters = (c == 11 || c == 17) && paternalCountedBesideFullSisters(entered);
      if (countedBesideFullSisters && counted.count(c) == 0) {
        out.push_back(
            {"a paternal sibling the full sisters left nothing beside the grandfather is not told so" + who, heir});
      }
      if (!countedBesideFullSisters && counted.count(c) > 0) {
        out.push_back(
            {"an heir is told counted against the grandfather where no full sister took the rest" + who, heir});
      }
    }
  }
}

void checkNotes(const SolverState& s, bool printed, const std::vector<std::string>& lines, std::vector<Failure>& out) {
  for (Whole n = 1; n <= s.NOTES_COUNT; ++n) {
    const std::string& text = s.NOTES_TEXT[n];
    const std::string tied = s.NOTES_CLASS[n] != 0 ? " (note of class " + std::to_string(s.NOTES_CLASS[n]) + ")" : "";
    if (!hasText(text))
      out.push_back({"a note has no wording" + tied, "note " + std::to_string(n) + " is \"" + text + "\""});
    if (hasEmptyBrackets(text)) out.push_back({"a note has empty brackets: " + text, "note \"" + text + "\""});
  }
  if (!printed) return;
  // Every printed line of the notes reads as a sentence too, the label printed before it included.
  for (const std::string& line : lines) {
    if (!hasText(line)) out.push_back({"a printed note line is empty", ""});
  }
  // The base line closes the notes: the base, its increase or return and the corrected base are
  // whole numbers of parts.
  if (!lines.empty()) {
    const std::string& base = lines.back();
    for (std::size_t i = 1; i + 1 < base.size(); ++i) {
      if (base[i] == '.' && std::isdigit(static_cast<unsigned char>(base[i - 1])) &&
          std::isdigit(static_cast<unsigned char>(base[i + 1]))) {
        out.push_back({"a printed base is not whole", "\"" + base + "\""});
        break;
      }
    }
  }
  // A note about a class prints after that class's wording: find, for each such note, a printed
  // line of the same wording with a label before it. The longest wordings are matched first, so
  // a short wording never takes the line of a longer one that ends the same way; the lines of the
  // general notes are set aside first.
  std::vector<bool> used(lines.size(), false);
  for (Whole n = 1; n <= s.NOTES_COUNT; ++n) {
    if (s.NOTES_CLASS[n] != 0) continue;
    for (std::size_t l = 0; l < lines.size(); ++l) {
      if (!used[l] && lines[l] == s.NOTES_TEXT[n]) {
        used[l] = true;
        break;
      }
    }
  }
  std::vector<Whole> tied;
  for (Whole n = 1; n <= s.NOTES_COUNT; ++n) {
    if (s.NOTES_CLASS[n] != 0 && hasText(s.NOTES_TEXT[n])) tied.push_back(n);
  }
  std::stable_sort(tied.begin(), tied.end(),
                   [&](Whole a, Whole b) { return s.NOTES_TEXT[a].size() > s.NOTES_TEXT[b].size(); });
  for (Whole n : tied) {
    const std::string& text = s.NOTES_TEXT[n];
    const Whole c = s.NOTES_CLASS[n];
    bool found = false;
    std::string unlabelled;
    for (std::size_t l = 0; l < lines.size() && !found; ++l) {
      if (used[l] || !endsWith(lines[l], text)) continue;
      const std::string label = lines[l].substr(0, lines[l].size() - text.size());
      if (hasText(label) && label.find(kPlaceholderName) == std::string::npos) {
        used[l] = true;
        found = true;
      } else if (unlabelled.empty()) {
        unlabelled = lines[l];
      }
    }
    if (found) continue;
    const std::string name = c >= 1 && c <= kClassCodes ? std::string(kClassNames[c]) : "?";
    if (!unlabelled.empty()) {
      out.push_back({"a class note prints without the class's wording (class " + std::to_string(c) + " " + name + ")",
                     "printed \"" + unlabelled + "\""});
    } else {
      out.push_back(
          {"a class note is never printed (class " + std::to_string(c) + " " + name + ")", "note \"" + text + "\""});
    }
  }
}

// ---- Solving a case ---------------------------------------------------------------------------

const SolverState& loadedState() {
  static const SolverState loaded = [] {
    SolverState s;
    loadClassTables(s, TARNAFAL_ASSETS_DIR);
    s.RULES = shippedRules();
    return s;
  }();
  return loaded;
}

// The paths of the rules a problem went through, to show that the draws reach them all.
enum Path : unsigned {
  kGrandfatherWithSiblings = 1u << 0,
  kIncrease = 1u << 1,
  kReturn = 1u << 2,
  kKindred = 1u << 3,
  kTreasury = 1u << 4,
};
constexpr unsigned kAllPaths = 31;

const char* pathName(unsigned path) {
  switch (path) {
    case kGrandfatherWithSiblings:
      return "the grandfather with brothers and sisters";
    case kIncrease:
      return "an increase";
    case kReturn:
      return "a return";
    case kKindred:
      return "distant kindred";
    case kTreasury:
      return "the treasury";
    default:
      return "?";
  }
}

unsigned pathsOf(const SolverState& s) {
  unsigned paths = 0;
  if (s.JAD_CASE_NO != 0 || s.SPECIAL_CASE_NO == 2) paths |= kGrandfatherWithSiblings;
  if (s.CASE_NOTE_NO == 3) paths |= kIncrease;
  if (s.CASE_NOTE_NO == 2) paths |= kReturn;
  if (s.CASE_NOTE_NO == 9 || s.CASE_NOTE_NO == 10 || s.CASE_NOTE_NO == 11) paths |= kKindred;
  if (s.CASE_NOTE_NO == 7) paths |= kTreasury;
  return paths;
}

struct Outcome {
  std::vector<Failure> failures;
  bool tooLarge = false;  // refused because the base outgrew what can be held exactly
  unsigned paths = 0;
};

const std::string kTooLarge = "المسألة تحتاج الى اساس اكبر مما يمكن حسابه بدقة ، لا يمكن حلها";

// Solves the case as a solve run does, problem by problem, and checks each problem and, for
// successive deaths, the merged table.
Outcome solveAndCheck(SolverState& s, NoteLines& notes, Whole school, const std::vector<Deceased>& chain) {
  Outcome outcome;
  s.CONSOLE = nullptr;
  s.REPORTS = &notes;
  s.RUN_KIND = chain.size() > 1 ? RunKind::Successive : RunKind::Single;
  s.SELF_TEST_PENDING = false;
  s.METHAHIB_NO = school;
  s.SHOW_MODE = 2;
  s.MENU_CHOICE = 0;
  s.SKIPPED_DETH_COUNT = 0;
  setCase(s, chain);
  try {
    for (s.DETH_INDEX = 1; s.DETH_INDEX <= s.DETH_COUNT; ++s.DETH_INDEX) {
      const Whole k = s.DETH_INDEX;
      std::vector<Failure> found;
      s.RUN_RULES();
      const GrandfatherSeen g = seeGrandfather(s);
      outcome.paths |= pathsOf(s);
      s.COMPOSE_NOTES();
      notes.lines.clear();
      const bool printed = s.PRINT_PROBLEM();
      checkShares(s, s.DETH_LAST_SLOT.at(k - 1) + 1, s.DETH_LAST_SLOT.at(k), s.TASHEEH, "", found);
      checkGrandfather(g, found);
      checkNotes(s, printed, notes.lines, found);
      checkResiduariesNamed(s, s.DETH_LAST_SLOT.at(k - 1) + 1, s.DETH_LAST_SLOT.at(k), found);
      checkToldWhereItHappened(s, s.DETH_LAST_SLOT.at(k - 1) + 1, s.DETH_LAST_SLOT.at(k), found);
      if (printed) checkLeftOutAreNamed(s, s.DETH_LAST_SLOT.at(k - 1) + 1, s.DETH_LAST_SLOT.at(k), found);
      s.END_PROBLEM();
      for (Failure& f : found) {
        if (chain.size() > 1) f.detail = "problem " + std::to_string(k) + ": " + f.detail;
        outcome.failures.push_back(std::move(f));
      }
    }
    if (chain.size() > 1) {
      s.DETH_INDEX = s.DETH_COUNT;
      s.TASHEEH = s.DETH_TASHEEH.at(1);
      if (!s.MERGE_NEEDED()) {
        outcome.failures.push_back({"successive deaths are not merged", ""});
        return outcome;
      }
      s.MERGE_SUCCESSIVE_DEATHS();
      checkShares(s, 1, s.WARITH_COUNT, s.TASHEEH, "merged table: ", outcome.failures);
      // What each later deceased received has passed to his own heirs.
      for (Whole i = 1; i <= s.WARITH_COUNT; ++i) {
        for (Whole e = 2; e <= s.DETH_COUNT; ++e) {
          if (s.WARITH_SHARES[i] != 0 && s.WARITH_NAMES[i] == s.DETH_NAMES.at(e)) {
            outcome.failures.push_back({"merged table: a later deceased keeps a share",
                                        s.WARITH_NAMES[i] + " has " + number(s.WARITH_SHARES[i])});
          }
        }
      }
    }
  } catch (const SolveRefused& refused) {
    if (refused.what() == kTooLarge) {
      outcome.tooLarge = true;
    } else {
      outcome.failures.push_back({std::string("the solve is refused: ") + refused.what(), ""});
    }
  } catch (const std::exception& e) {
    outcome.failures.push_back({std::string("the solve throws: ") + e.what(), ""});
  }
  return outcome;
}

bool failsWith(Whole school, const std::vector<Deceased>& chain, const std::string& kind) {
  SolverState s = loadedState();
  NoteLines notes;
  for (const Failure& f : solveAndCheck(s, notes, school, chain).failures) {
    if (f.kind == kind) return true;
  }
  return false;
}

// The fewest heirs that still fail the same way, on a fresh state: a later deceased's problem alone
// when it fails by itself, later deceased dropped, then heirs one by one (never the heir who is a
// later deceased).
std::vector<Deceased> minimised(Whole school, std::vector<Deceased> chain, const std::string& kind) {
  if (!failsWith(school, chain, kind)) return {};
  for (std::size_t k = 1; k < chain.size(); ++k) {
    const std::vector<Deceased> alone = {{"المتوفى", chain[k].heirs}};
    if (failsWith(school, alone, kind)) {
      chain = alone;
      break;
    }
  }
  for (bool shrunk = true; shrunk;) {
    shrunk = false;
    while (chain.size() > 1) {
      std::vector<Deceased> shorter(chain.begin(), chain.end() - 1);
      if (!failsWith(school, shorter, kind)) break;
      chain = std::move(shorter);
      shrunk = true;
    }
    for (std::size_t k = 0; k < chain.size(); ++k) {
      for (std::size_t i = 0; i < chain[k].heirs.size() && chain[k].heirs.size() > 1;) {
        const std::string& name = chain[k].heirs[i].name;
        const bool isLater =
            std::any_of(chain.begin() + 1, chain.end(), [&](const Deceased& d) { return d.name == name; });
        if (isLater) {
          ++i;
          continue;
        }
        std::vector<Deceased> fewer = chain;
        fewer[k].heirs.erase(fewer[k].heirs.begin() + static_cast<std::ptrdiff_t>(i));
        if (failsWith(school, fewer, kind)) {
          chain = std::move(fewer);
          shrunk = true;
        } else {
          ++i;
        }
      }
    }
  }
  return chain;
}

std::string describe(Whole school, const std::vector<Deceased>& chain) {
  std::ostringstream out;
  out << schoolName(school);
  const std::vector<NamedHeir>& first = chain[0].heirs;
  const bool listedTwice = std::any_of(first.begin(), first.end(), [&](const NamedHeir& h) {
    return std::count_if(first.begin(), first.end(), [&](const NamedHeir& x) { return x.name == h.name; }) > 1;
  });
  if (chain.size() == 1 && !listedTwice) {
    out << ", one deceased: ";
    for (std::size_t i = 0; i < first.size(); ++i) out << (i ? "، " : "") << first[i].relation;
    return out.str();
  }
  out << ", successive deaths:";
  for (std::size_t k = 0; k < chain.size(); ++k) {
    out << "\n    " << (k + 1) << ") " << chain[k].name << " leaves: ";
    for (std::size_t i = 0; i < chain[k].heirs.size(); ++i) {
      out << (i ? "، " : "") << chain[k].heirs[i].name << " " << chain[k].heirs[i].relation;
    }
  }
  return out.str();
}

// ---- Counting the failures --------------------------------------------------------------------

class Tally {
 public:
  void record(Whole school, const std::vector<Deceased>& chain, const Outcome& outcome) {
    ++cases_;
    if (outcome.tooLarge) ++tooLarge_;
    std::set<std::string> kinds;
    for (const Failure& f : outcome.failures) {
      if (!kinds.insert(f.kind).second) continue;
      Kind& k = kinds_[f.kind];
      ++k.cases;
      if (static_cast<int>(k.examples.size()) < kExamplesPerKind) k.examples.push_back({school, chain, f.detail});
    }
    if (!outcome.failures.empty()) ++failedCases_;
  }

  int cases() const { return cases_; }
  int failedCases() const { return failedCases_; }
  int tooLarge() const { return tooLarge_; }

  // Each kind of failure with how many cases show it, and its first cases cut down.
  std::string report() const {
    std::ostringstream out;
    for (const auto& [kind, k] : kinds_) {
      out << "\n== " << kind << ": " << k.cases << " of " << cases_ << " cases\n";
      for (const Example& e : k.examples) {
        out << "  found:     " << describe(e.school, e.chain) << "\n             " << e.detail << "\n";
        const std::vector<Deceased> least = minimised(e.school, e.chain, kind);
        if (least.empty()) {
          out << "  (does not fail again on a fresh state: it depends on the solve before it)\n";
        } else {
          out << "  fewest:    " << describe(e.school, least) << "\n";
        }
      }
    }
    return out.str();
  }

 private:
  struct Example {
    Whole school;
    std::vector<Deceased> chain;
    std::string detail;
  };
  struct Kind {
    int cases = 0;
    std::vector<Example> examples;
  };
  std::map<std::string, Kind> kinds_;
  int cases_ = 0;
  int failedCases_ = 0;
  int tooLarge_ = 0;
};

}  // namespace

TEST(SolverProperties, RandomHeirSetsDivideWholeAndWordEveryNote) {
  // The relations the draws name by text must be ones the intake takes.
  for (const auto* list : {&kSiblings, &kBesideGrandfather, &kFixedShares, &kBesideKindred}) {
    for (const std::string& r : *list) ASSERT_NE(storedCode(r), 0) << r;
  }
  ASSERT_FALSE(pools().kindred.empty());
  ASSERT_FALSE(pools().grandfathers.empty());

  std::mt19937_64 rng(kSeed);
  Draw draw(rng);
  SolverState state = loadedState();
  NoteLines notes;
  Tally tally;
  std::map<unsigned, int> reached;
  for (Whole school : {kShafii, kHanafi}) {
    for (int n = 0; n < kSingleCasesPerSchool; ++n) {
      int counter = 0;
      const std::vector<Deceased> one = {{"المتوفى", drawHeirs(draw, counter, "h")}};
      const Outcome outcome = solveAndCheck(state, notes, school, one);
      for (unsigned path = 1; path <= kAllPaths; path <<= 1) reached[path] += (outcome.paths & path) ? 1 : 0;
      tally.record(school, one, outcome);
    }
    for (int n = 0; n < kChainCasesPerSchool; ++n) {
      const std::vector<Deceased> chain = drawChain(draw, draw.chance(70) ? 2 : 3);
      tally.record(school, chain, solveAndCheck(state, notes, school, chain));
    }
  }
  // The draws must reach the paths they are meant for, or the properties say little.
  for (const auto& [path, cases] : reached) EXPECT_GT(cases, kSingleCasesPerSchool / 100) << pathName(path);
  EXPECT_LT(tally.tooLarge(), tally.cases() / 100) << "too many cases refused for their size";
  EXPECT_EQ(tally.failedCases(), 0) << tally.failedCases() << " of " << tally.cases() << " cases fail ("
                                    << tally.tooLarge() << " refused for their size):" << tally.report();
}
