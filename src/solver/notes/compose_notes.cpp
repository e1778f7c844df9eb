// The explanatory notes of a problem: shares of the spouses and the other fixed-share classes, the
// grandfather with the brothers and sisters, the excluded heirs and the closing note.
#include "solver/state/solver_state.hpp"

namespace tarnafal::solver {

namespace {

std::string spouseShareText(double denom, RunKind kind) {
  if (denom == 2) return " النصف  . ";
  if (denom == 4) return kind == RunKind::Successive ? " الربع . " : " الربع  . ";
  if (denom == 8) return " الثمن  . ";
  return {};
}

std::string shareText(double denom, RunKind kind) {
  const bool spaced = kind == RunKind::Successive || kind == RunKind::ModelCase;
  if (denom == 2) return spaced ? " النصف   . " : " النصف  . ";
  if (denom == 3) return " الثلث  . ";
  if (denom == 6) return spaced ? " السدس  . " : " السدس . ";
  if (denom == 1.5) return " الثلثان . ";
  return {};
}

const char* grandfatherText(Whole outcome) {
  switch (outcome) {
    case JadCase::ThirdOfWhole:
      return "للجد ثلث الكل (وهو خير له من مقاسمة الاخوة ) .";
    case JadCase::ThirdOfRemainder:
      return "للجد ثلث الباقي (وهو خير له من مقاسمة الاخوة ) .";
    case JadCase::SixthOfWhole:
      return "للجد سدس الكل (وهو خير له من مقاسمة الاخوة ) .";
    case JadCase::SixthBeforeThirdOfRemainder:
      return "للجد سدس الكل (وهو خير له من ثلث الباقي ومن مقاسمة الاخوة )  .";
    case JadCase::ThirdOfWholeEqualsSharing:
      return "يستوي للجد ثلث الكل ومقاسمة الاخوة  .";
    case JadCase::ThirdOfRemainderEqualsSharing:
      return "يستوي للجد ثلث الباقي ومقاسمة الاخوة  .";
    case JadCase::SixthEqualsSharing:
      return "يستوي للجد سدس الكل ومقاسمة الاخوة  .";
    case JadCase::SharingBeforeThirdOfWhole:
      return "يقاسم الجد الاخوة ( والمقاسمة خير له من ثلث الكل ) .";
    case JadCase::SharingBeforeSixthAndThird:
      return "يقاسم الجد الاخوة ( والمقاسمة خير له من سدس الكل ومن ثلث الباقي ) .";
    case JadCase::SharingBeforeSixth:
      return "يقاسم الجد الاخوة ( والمقاسمة خير له من السدس ) .";
    default:
      return "";
  }
}

// The heirs counted in class `c`, or none for a code outside the rule classes (no residuary).
Whole presentCount(const SolverState& s, Whole c) { return c >= 1 && c <= kRuleClasses ? s.CLASS_COUNT[c] : 0; }

// The distant kindred's men and women of one pair share as a man twice a woman.
constexpr const char* kKindredManTwiceWoman = " يرث ذوو الارحام بواقع ان للذكر ضعف نصيب الانثى . ";
// Beside the sides' two thirds and third: the rule holds within a side, not between the sides.
constexpr const char* kKindredSideManTwiceWoman = " ويقتسم اهل كل جهة نصيبها بواقع ان للذكر ضعف نصيب الانثى . ";

// The sisters named by SISTER_REST_NO.
int sisterRestClass(Whole restNo) { return restNo == SisterRest::FullSisters ? kFullSisters : kPaternalSisters; }

// The heirs a note speaks of, named level by level in the class files' wordings, as a reader
// counts them: a level's men and its women each in their number, one in the singular and several
// in the plural, both named where both are there (the mixed wording where there are several of
// each); the levels joined by " و". Every note that names residuaries names them here.
class NamedHeirs {
 public:
  explicit NamedHeirs(const SolverState& s) : s_(s) {}

  // `menCount` heirs of class `men` and `womenCount` of class `women` (either count may be 0).
  void add(int men, Whole menCount, int women, Whole womenCount) {
    std::string level;
    if (menCount > 1 && womenCount > 1) {
      level = s_.CLASS_TEXT_AGG[men];
    } else {
      level = inNumber(men, menCount);
      const std::string womenNamed = inNumber(women, womenCount);
      if (!level.empty() && !womenNamed.empty()) level += " و";
      level += womenNamed;
    }
    if (level.empty()) return;
    wording_ += wording_.empty() ? level : " و" + level;
    men_ += menCount;
    women_ += womenCount;
  }

  const std::string& wording() const { return wording_; }
  bool empty() const { return wording_.empty(); }
  // One heir named, in the singular: the note's other words speak of him (or her) alone.
  bool one() const { return men_ + women_ == 1; }
  bool menAndWomen() const { return men_ > 0 && women_ > 0; }
  bool womenOnly() const { return men_ == 0 && women_ > 0; }

 private:
  std::string inNumber(int c, Whole count) const {
    if (count <= 0) return {};
    return count > 1 ? s_.CLASS_TEXT_AG[c] : s_.CLASS_TEXT_AGN[c];
  }

  const SolverState& s_;
  std::string wording_;
  Whole men_ = 0;
  Whole women_ = 0;
};

// The heirs of class `c` as entered; the grandfather, whom no entry holds under his own class,
// counts once however many paternal grandfathers stand for him.
Whole enteredHeirs(const SolverState& s, Whole c) {
  if (c < 1 || c > kRuleClasses) return 0;
  return c == kGrandfather ? s.CLASS_COUNT[c] : s.ENTERED_COUNT[c];
}

// The residuaries who took the rest, or the whole estate: the men of ASABA_CLASS and the women
// who share it with them, as entered (the rules count under the men's class a Hanafi grandfather
// who shares as a brother, and under the lower women the son's daughters of القريب المبارك).
NamedHeirs restTakers(const SolverState& s) {
  NamedHeirs named(s);
  const Whole a = s.ASABA_CLASS;
  const Whole f = s.ASABA_MIXED == 1 ? s.ASABA_FEMALE_CLASS : 0;
  if (s.METHAHIB_NO == School::Hanafi && s.JAD_CASE_NO == JadCase::SharingBeforeSixth) {
    named.add(kGrandfather, 1, 0, 0);
  }
  // The son's daughters whom two daughters left without a share, residuaries beside a lower man.
  if (s.CLASS_WORK[work::kBlessedRelative] == 1 && f > 1)
    named.add(0, 0, static_cast<int>(f) - 1, enteredHeirs(s, f - 1));
  named.add(static_cast<int>(a), enteredHeirs(s, a), static_cast<int>(f), enteredHeirs(s, f));
  return named;
}

// The residuaries of one level who fell: `men` the men's class, `women` theirs (0 for none).
void addFallenLevel(NamedHeirs& named, const SolverState& s, int men, int women) {
  auto fell = [&](int c) { return c != 0 && s.fellAsResiduaries(c) ? s.ENTERED_COUNT[c] : Whole{0}; };
  named.add(men, fell(men), women, fell(women));
}

}  // namespace

bool SolverState::fellAsResiduaries(int c) const {
  return ENTERED_COUNT[c] > 0 && CLASS_UNITS[c] == 0 && !excludedByAnHeirPresent(c);
}

bool SolverState::fullSistersTookWhatTheGrandfatherLeft() const {
  // Only the Shafi'i school counts the paternal brothers and sisters against him; the full sisters
  // then take all he left when it is no more than their share.
  return METHAHIB_NO != School::Hanafi && SISTER_REST_NO == SisterRest::FullSisters;
}

void SolverState::COMPOSE_NOTES() {
  // Whether the rules found the residuaries left nothing once the fixed shares were given.
  const bool residueUsedUp = SPECIAL_CASE_NO == SpecialCase::ResiduariesFall;
  noteSpouseShares();
  // الغراوين tells the mother's and the father's parts in its own two notes.
  const bool gharrawayn = noteFixedShares();
  if (!gharrawayn) noteGrandfatherWithSiblings();
  const bool leftOut = noteExcludedHeirs();
  if (!gharrawayn) {
    // An increase that left someone present with nothing is marked so; الاكدرية keeps its mark, by
    // which its base line reads 9.
    if (leftOut && CASE_NOTE_NO == CaseNote::Increase && SPECIAL_CASE_NO != SpecialCase::Akdariyya) {
      SPECIAL_CASE_NO = SpecialCase::ResiduariesFall;
    }
    // Residuaries who fell took no rest: no closing note gives them one. المشركة closes with its
    // own notes, by which the full brothers share the uterine third.
    const bool closes = CASE_NOTE_NO != CaseNote::None && (!residueUsedUp || CASE_NOTE_NO == CaseNote::Mushtaraka);
    if (closes) {
      if (SPECIAL_CASE_NO == SpecialCase::Akdariyya) noteAkdariyya();
      noteClosing();
    }
  }
  noteResiduariesFall();
}

void SolverState::noteSpouseShares() {
  for (int c : {kHusband, kWife}) {
    if (CLASS_COUNT[c] == 0 || FARD_DENOM[c] == 0) continue;
    ADD_NOTE(spouseShareText(FARD_DENOM[c], RUN_KIND), c);
  }
}

bool SolverState::noteFixedShares() {
  // The other fixed shares, each under its class; الغراوين ends the list with its own two notes.
  for (int c = 1; c <= kFixedShareClasses; ++c) {
    if (c == kHusband || c == kWife) continue;
    if (CLASS_COUNT[c] == 0 || FARD_DENOM[c] == 0) continue;
    if (SPECIAL_CASE_NO == SpecialCase::Gharrawayn) {
      ADD_NOTE(" يفرض للام فيها ثلث الباقي بعد فرض الزوج او الزوجة .");
      ADD_NOTE(" للاب  الباقي .");
      return true;
    }
    // The grandfather weighed against brothers and sisters has a note of his own; beside sisters
    // who took their shares he took the rest as a residuary, which the closing note tells.
    if (c == kGrandfather && (SPECIAL_CASE_NO == SpecialCase::Akdariyya || JAD_CASE_NO > JadCase::NotWeighed ||
                              ASABA_CLASS == kGrandfather)) {
      continue;
    }
    ADD_NOTE(shareText(FARD_DENOM[c], RUN_KIND), c);
  }
  return false;
}

void SolverState::noteGrandfatherWithSiblings() {
  if (JAD_CASE_NO == JadCase::NotWeighed || SPECIAL_CASE_NO == SpecialCase::Akdariyya) return;
  ADD_NOTE(grandfatherText(JAD_CASE_NO));
  // Only the Shafi'i comparison counts the paternal brothers and sisters against him, and only
  // beside full ones is anything worked again: the full take what was counted for the paternal.
  const Whole full = CLASS_COUNT[kFullBrothers] + CLASS_COUNT[kFullSisters];
  if (METHAHIB_NO != School::Hanafi && full > 0 && CLASS_WORK[work::kSiblings] > static_cast<double>(full)) {
    ADD_NOTE("لاحظ انه بعد احتساب جميع الاخوة في تحديد حصة الجد ، يعاد حساب حصصهم وكأن الجد غير موجود معهم.  ");
  }
  // The sisters who took what he and the fixed shares left.
  if (SISTER_REST_NO != SisterRest::None) {
    const int sisters = sisterRestClass(SISTER_REST_NO);
    if (CLASS_COUNT[sisters] > 1) {
      ADD_NOTE(TEXT_AGL[sisters] + " الباقي . ");
    } else {
      ADD_NOTE(" لل" + CLASS_NAMES[sisters] + " الباقي .  ");
    }
  }
}

bool SolverState::noteExcludedHeirs() {
  bool leftOut = false;
  for (int c = kGrandfather; c <= kRuleClasses; ++c) {
    if (CLASS_COUNT[c] == 0 || CLASS_UNITS[c] > 0) continue;
    leftOut = true;
    // A residuary whom nobody excludes fell because the fixed shares used the estate up: the note
    // on those who fall names him, not an exclusion.
    if (!excludedByAnHeirPresent(c)) continue;
    std::string text;
    if (CLASS_GENDER[c] == 2) {
      text = CLASS_COUNT[c] == 1 ? " ( محجوبة ).  " : " محجوبات .   ";
    } else if (CLASS_GENDER[c] != 0) {
      text = CLASS_COUNT[c] == 1 ? " ( محجوب ) .  " : " محجوبون .   ";
    }
    ADD_NOTE(text, c);
  }
  return leftOut;
}

void SolverState::noteAkdariyya() {
  ADD_NOTE(" يأخذ الجد فرضه وهو السدس تاركاً مقاسمة الاخت لان المقاسمة تنقصه عن السدس،");
  ADD_NOTE(" ثم يعود لمقاسمتها بعد ان تأخذ فرضها وهو النصف . ");
}

void SolverState::noteClosing() {
  switch (CASE_NOTE_NO) {
    case CaseNote::ResidueToResiduaries:
      noteResidueToResiduaries();
      break;
    case CaseNote::Return:
      noteReturn();
      break;
    case CaseNote::Increase:
      ADD_NOTE("المسألة عولية  .");
      break;
    case CaseNote::ResidueToFather:
      ADD_NOTE("الباقي للاب جامعاً بين الفرض والتعصيب  .");
      break;
    case CaseNote::ResidueToGrandfather:
      ADD_NOTE("الباقي للجد جامعاً بين الفرض والتعصيب  .");
      break;
    case CaseNote::WholeToResiduaries:
      noteWholeToResiduaries();
      break;
    case CaseNote::Treasury:
      ADD_NOTE("الباقي لبيت المال  .");
      break;
    case CaseNote::Mushtaraka:
      noteMushtaraka();
      break;
    case CaseNote::KindredAfterSpouse:
    case CaseNote::KindredTakeAll:
      noteKindredRest();
      break;
    case CaseNote::KindredBySides:
      noteKindredBySides();
      break;
    default:
      break;
  }
}

void SolverState::noteResidueToResiduaries() {
  const NamedHeirs named = restTakers(*this);
  if (named.womenOnly()) {
    ADD_NOTE(" للعصبة ( " + named.wording() + " )الباقي . ( على قاعدة واجعلوا الاخوات مع البنات عصبة ). ");
    return;
  }
  ADD_NOTE(" للعصبة ( " + named.wording() + " )الباقي . ");
  if (named.menAndWomen()) ADD_NOTE(" يرث  العصبة بواقع ان للذكر ضعف نصيب الانثى . ");
}

void SolverState::noteReturn() {
  if (CLASS_WORK[work::kSpouseOutOfReturn] == 0) {
    ADD_NOTE("المسألة ردية  ");
  } else if (presentCount(*this, kHusband) > 0) {
    ADD_NOTE("المسألة ردية  ، باستثناء الزوج فإنه لايرد عليه .");
  } else {
    ADD_NOTE("المسألة ردية  ، باستثناء الزوجة او الزوجات فإنه لايرد عليهن .");
  }
}

void SolverState::noteWholeToResiduaries() {
  const NamedHeirs named = restTakers(*this);
  ADD_NOTE("للعصبة ( " + named.wording() + "  ) جميع التركة لعدم وجود اصحاب فروض " +
           (named.one() ? "معه ." : "معهم ."));
  if (named.menAndWomen()) ADD_NOTE(" يرث العصبة بواقع ان للذكر ضعف نصيب الانثى . ");
}

void SolverState::noteMushtaraka() {
  // The full brothers, and the full sisters beside them, fall and then share the uterine third.
  NamedHeirs named(*this);
  named.add(kFullBrothers, ENTERED_COUNT[kFullBrothers], kFullSisters, ENTERED_COUNT[kFullSisters]);
  ADD_NOTE(" لاولاد الام الثلث .");
  ADD_NOTE("فيسقط " + named.wording() + " لاستغراق التركة بفروضها ، ");
  ADD_NOTE(named.one() ? "ثم يشارك الاخوة لام نصيبهم ، باعتباره ينتسب الى الام كذلك .  "
                       : "ثم يشاركون الاخوة لام نصيبهم ، باعتبارهم ينتسبون الى الام كذلك .  ");
}

void SolverState::noteKindredRest() {
  // The relatives of the pair who inherit, named as the residuaries are (the man's class may be
  // one no relation takes); alone they take the whole estate, beside a spouse what the spouse
  // leaves.
  NamedHeirs named(*this);
  const auto a = static_cast<int>(ASABA_CLASS);
  const auto f = static_cast<int>(ASABA_FEMALE_CLASS);
  named.add(a, presentCount(*this, a), f, presentCount(*this, f));
  const char* what = CASE_NOTE_NO == CaseNote::KindredTakeAll ? "جميع التركة" : "الباقي";
  ADD_NOTE((named.one() ? " لذي الرحم ( " : " لذوي الارحام ( ") + named.wording() + " )" + what + " . ");
  if (named.menAndWomen()) ADD_NOTE(kKindredManTwiceWoman);
}

void SolverState::noteKindredBySides() {
  if (presentCount(*this, kHusband) + presentCount(*this, kWife) == 0) {
    ADD_NOTE(" يرث ذوو الارحام جميع التركة ، بواقع ثلثين لجهة الاب وثلث لجهة الام  .");
    ASL = 3;  // the two sides' two-thirds and third
  } else {
    ADD_NOTE(" يرث ذوو الارحام الباقي ، بواقع ثلثين لجهة الاب وثلث لجهة الام  .");
  }
  // Within a side, its men and women share its part as a man twice a woman.
  if (DK_MEN_AND_WOMEN == 1) ADD_NOTE(kKindredSideManTwiceWoman);
}

void SolverState::noteResiduariesFall() {
  // The residuaries whom the fixed shares left nothing, all named in one note, nearest level
  // first: each level's men with the women who fell beside them, and the women of a nearer level
  // whom a lower man made residuaries and who fell with him. Nobody an heir present excludes is
  // among them.
  const bool counted = fullSistersTookWhatTheGrandfatherLeft();
  NamedHeirs named(*this);
  for (int men : {kSons, kSonsSons, kSonsSonsSons, kFullBrothers, kPaternalBrothers}) {
    // The paternal brothers and sisters counted against the grandfather have a note of their own.
    if (counted && men == kPaternalBrothers) continue;
    addFallenLevel(named, *this, men, womenOf(men));
  }
  for (int c = kResiduariesFirst; c <= kResiduariesLast; ++c) addFallenLevel(named, *this, c, 0);
  if (!named.empty()) ADD_NOTE("تسقط العصبة  (" + named.wording() + " ) لاستغراق التركة بفروضها . ");
  if (counted) noteCountedSiblingsFall();
}

void SolverState::noteCountedSiblingsFall() {
  // المعادة: the paternal brothers and sisters were counted in the grandfather's share, then the
  // full sisters took all he left, which was no more than their share.
  NamedHeirs paternal(*this);
  addFallenLevel(paternal, *this, kPaternalBrothers, kPaternalSisters);
  if (paternal.empty()) return;
  NamedHeirs sisters(*this);
  sisters.add(0, 0, kFullSisters, ENTERED_COUNT[kFullSisters]);
  const bool one = sisters.one();
  ADD_NOTE("بعد احتساب (" + paternal.wording() + " ) في تحديد حصة الجد ، اخذت " + sisters.wording() +
           " الباقي وهو لا يزيد على " +
           (one ? "فرضها ( النصف ) ، فلم يبق بعدها شيء . " : "فرضهن ( الثلثين ) ، فلم يبق بعدهن شيء . "));
}

}  // namespace tarnafal::solver
