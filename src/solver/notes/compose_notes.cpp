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
    case 1: return "للجد ثلث الكل (وهو خير له من مقاسمة الاخوة ) .";
    case 2: return "للجد ثلث الباقي (وهو خير له من مقاسمة الاخوة ) .";
    case 3: return "للجد سدس الكل (وهو خير له من مقاسمة الاخوة ) .";
    case 4: return "للجد سدس الكل (وهو خير له من ثلث الباقي ومن مقاسمة الاخوة )  .";
    case 5: return "يستوي للجد ثلث الكل ومقاسمة الاخوة  .";
    case 6: return "يستوي للجد ثلث الباقي ومقاسمة الاخوة  .";
    case 7: return "يستوي للجد سدس الكل ومقاسمة الاخوة  .";
    case 8: return "يقاسم الجد الاخوة ( والمقاسمة خير له من ثلث الكل ) .";
    case 9: return "يقاسم الجد الاخوة ( والمقاسمة خير له من سدس الكل ومن ثلث الباقي ) .";
    case 10: return "يقاسم الجد الاخوة ( والمقاسمة خير له من السدس ) .";
    default: return "";
  }
}

}  // namespace

Whole SolverState::fallenResiduaryClass() const {
  // Nearest first: the male descendants, the brothers with their sisters, sisters who would be
  // residuaries beside daughters, then the residuary classes in their order.
  static constexpr int kOrder[] = {13, 14, 15, 16, 10, 17, 11};
  auto leftOut = [&](int c) { return CLASS_COUNT[c] > 0 && CLASS_UNITS[c] == 0; };
  for (int c : kOrder) {
    if (!leftOut(c)) continue;
    if ((c == 10 || c == 11) && (FARD_DENOM[c] != 0 || CLASS_WORK[1] == 0)) continue;
    return c;
  }
  for (int c = 27; c <= 45; ++c) {
    if (leftOut(c)) return c;
  }
  return 0;
}

void SolverState::COMPOSE_NOTES() {
  auto count = [&](Whole c) { return c >= 1 && c <= kRuleClasses ? CLASS_COUNT[c] : 0; };

  // Closing note (Algorithm 6) and residuaries who fall (Algorithm 7).
  auto akdariyyaNotes = [&] {
    ADD_NOTE(" يأخذ الجد فرضه وهو السدس تاركاً مقاسمة الاخت لان المقاسمة تنقصه عن السدس،");
    ADD_NOTE(" ثم يعود لمقاسمتها بعد ان تأخذ فرضها وهو النصف . ");
  };
  // `increaseLeftOut`: an increase left a present class with nothing.
  auto residuariesFall = [&](bool increaseLeftOut = false) {
    const bool fall = SPECIAL_CASE_NO == 3 || increaseLeftOut || (CASE_NOTE_NO == 3 && CLASS_WORK[11] > 0);
    if (!fall || CASE_NOTE_NO == 8) return;
    Whole c = ASABA_CLASS;
    bool several = false;
    if (c != 0 && count(c) == 0 && count(ASABA_FEMALE_CLASS) > 0) {
      // Sisters beside daughters: the women themselves are the residuaries.
      c = ASABA_FEMALE_CLASS;
      several = count(c) > 1;
    } else if (c != 0) {
      several = count(c) > 1 || ASABA_MIXED == 1;
    } else {
      // An increase records no residuary: the note names the nearest residuary present who was left
      // nothing, and is left out when there is none (an excluded heir is no residuary).
      c = fallenResiduaryClass();
      if (c == 0) return;
      several = count(c) > 1 || (c >= 13 && c <= 17 && count(c - 6) > 0);
    }
    const std::string& wording = several ? CLASS_TEXT_AG[c] : CLASS_TEXT_AGN[c];
    ADD_NOTE("تسقط العصبة  (" + wording + " ) لاستغراق التركة بفروضها . ");
  };
  auto closingNote = [&] {
    const Whole a = ASABA_CLASS;
    const Whole f = ASABA_FEMALE_CLASS;
    switch (CASE_NOTE_NO) {
      case 1:
        if (count(a) == 0 && ASABA_MIXED == 1) {
          const std::string& wording = count(f) > 1 ? CLASS_TEXT_AG[f] : CLASS_TEXT_AGN[f];
          ADD_NOTE(" للعصبة ( " + wording + " )الباقي . ( على قاعدة واجعلوا الاخوات مع البنات عصبة ). ");
        } else if (count(a) == 1 && ASABA_MIXED == 0) {
          ADD_NOTE(" للعصبة ( " + CLASS_TEXT_AGN[a] + " )الباقي . ");
        } else if (count(a) > 1 && ASABA_MIXED == 0) {
          ADD_NOTE(" للعصبة ( " + CLASS_TEXT_AG[a] + " )الباقي . ");
        } else {
          ADD_NOTE(" للعصبة ( " + CLASS_TEXT_AGG[a] + " )الباقي . ");
          ADD_NOTE(" يرث  العصبة بواقع ان للذكر ضعف نصيب الانثى . ");
        }
        break;
      case 2:
        if (CLASS_WORK[10] == 0) {
          ADD_NOTE("المسألة ردية  ");
        } else if (count(kHusband) > 0) {
          ADD_NOTE("المسألة ردية  ، باستثناء الزوج فإنه لايرد عليه .");
        } else {
          ADD_NOTE("المسألة ردية  ، باستثناء الزوجة او الزوجات فإنه لايرد عليهن .");
        }
        break;
      case 3: ADD_NOTE("المسألة عولية  ."); break;
      case 4: ADD_NOTE("الباقي للاب جامعاً بين الفرض والتعصيب  ."); break;
      case 5: ADD_NOTE("الباقي للجد جامعاً بين الفرض والتعصيب  ."); break;
      case 6:
        if (count(a) == 1 && ASABA_MIXED == 0) {
          ADD_NOTE("للعصبة ( " + CLASS_TEXT_AGN[a] + "  ) جميع التركة لعدم وجود اصحاب فروض معه .");
        } else if (count(a) > 1 && ASABA_MIXED == 0) {
          ADD_NOTE("للعصبة ( " + CLASS_TEXT_AG[a] + "  ) جميع التركة لعدم وجود اصحاب فروض معهم .");
        } else {
          ADD_NOTE("للعصبة ( " + CLASS_TEXT_AGG[a] + "  ) جميع التركة لعدم وجود اصحاب فروض معهم .");
          ADD_NOTE(" يرث العصبة بواقع ان للذكر ضعف نصيب الانثى . ");
        }
        break;
      case 7: ADD_NOTE("الباقي لبيت المال  ."); break;
      case 8:
        ADD_NOTE(" لاولاد الام الثلث .");
        ADD_NOTE("فيسقط الاخوة الاشقاء لاستغراق التركة بفروضها ، ");
        ADD_NOTE("ثم يشاركون الاخوة لام نصيبهم ، باعتبارهم ينتسبون الى الام كذلك .  ");
        break;
      case 9:
      case 10:
        // The note names the relatives who inherit: the women of the pair in their own wording when
        // no man of it is present (the man's class may be one no relation takes).
        if (count(a) == 1 && ASABA_MIXED == 0) {
          ADD_NOTE(" لذي الرحم ( " + CLASS_TEXT_AGN[a] + " )الباقي . ");
        } else if (count(a) == 0 && count(f) == 1) {
          ADD_NOTE(" لذي الرحم ( " + CLASS_TEXT_AGN[f] + " )الباقي . ");
        } else if (count(a) > 1 && ASABA_MIXED == 0) {
          ADD_NOTE(" لذوي الارحام ( " + CLASS_TEXT_AG[a] + " )الباقي . ");
        } else if (count(a) == 0 && count(f) > 1) {
          ADD_NOTE(" لذوي الارحام ( " + CLASS_TEXT_AG[f] + " )الباقي . ");
        } else {
          ADD_NOTE(" لذوي الارحام ( " + CLASS_TEXT_AGG[a] + " )الباقي . ");
          ADD_NOTE(" يرث ذوو الارحام بواقع ان للذكر ضعف نصيب الانثى . ");
        }
        break;
      case 11:
        if (count(kHusband) + count(kWife) == 0) {
          ADD_NOTE(" يرث ذوو الارحام جميع التركة ، بواقع ثلثين لجهة الاب وثلث لجهة الام  .");
          ASL = 3;
        } else {
          ADD_NOTE(" يرث ذوو الارحام الباقي ، بواقع ثلثين لجهة الاب وثلث لجهة الام  .");
        }
        break;
      default:
        break;
    }
  };

  // Algorithm 2: the spouses.
  for (int c : {kHusband, kWife}) {
    if (CLASS_COUNT[c] == 0 || FARD_DENOM[c] == 0) continue;
    ADD_NOTE(spouseShareText(FARD_DENOM[c], RUN_KIND), c);
  }
  // Algorithm 3: the other fixed shares; الغراوين ends the list with its own two notes.
  for (int c = 1; c <= kFixedShareClasses; ++c) {
    if (c == kHusband || c == kWife) continue;
    if (CLASS_COUNT[c] == 0 || FARD_DENOM[c] == 0) continue;
    if (SPECIAL_CASE_NO == 1) {
      ADD_NOTE(" يفرض للام فيها ثلث الباقي بعد فرض الزوج او الزوجة .");
      ADD_NOTE(" للاب  الباقي .");
      residuariesFall();
      return;
    }
    if (c == kGrandfather && (SPECIAL_CASE_NO == 2 || JAD_CASE_NO > 0)) continue;
    ADD_NOTE(shareText(FARD_DENOM[c], RUN_KIND), c);
  }
  // Algorithm 4: the grandfather with the brothers and sisters.
  if (JAD_CASE_NO != 0 && SPECIAL_CASE_NO != 2) {
    ADD_NOTE(grandfatherText(JAD_CASE_NO));
    // Only the Shafi'i comparison counts the paternal brothers and sisters against him.
    if (METHAHIB_NO != 2 &&
        (CLASS_WORK[11] > static_cast<double>(CLASS_COUNT[16]) || CLASS_WORK[9] > static_cast<double>(CLASS_COUNT[10]) ||
         CLASS_WORK[4] > static_cast<double>(CLASS_COUNT[10] + CLASS_COUNT[16]))) {
      ADD_NOTE("لاحظ انه بعد احتساب جميع الاخوة في تحديد حصة الجد ، يعاد حساب حصصهم وكأن الجد غير موجود معهم.  ");
    }
    if (SISTER_REST_NO != 0) {
      const Whole s = SISTER_REST_NO + 9;
      if (CLASS_COUNT[s] > 1) {
        ADD_NOTE(TEXT_AGL[s] + " الباقي .. ");
      } else {
        ADD_NOTE(" لل" + CLASS_NAMES[s] + " الباقي .  ");
      }
    }
  }
  // Algorithm 5: the excluded heirs.
  for (int c = 3; c <= kRuleClasses; ++c) {
    if (CLASS_COUNT[c] == 0 || CLASS_UNITS[c] > 0) continue;
    if (SPECIAL_CASE_NO == 3) {
      residuariesFall();
      return;
    }
    if (CASE_NOTE_NO == 3) {
      // An increase left someone present with nothing. الاكدرية keeps its mark: its notes still
      // explain the grandfather's share and its base line still reads 9.
      if (SPECIAL_CASE_NO == 2) {
        akdariyyaNotes();
      } else {
        SPECIAL_CASE_NO = 3;
      }
      closingNote();
      residuariesFall(true);
      return;
    }
    std::string text;
    if (CLASS_GENDER[c] == 2) {
      text = CLASS_COUNT[c] == 1 ? " ( محجوبة ).  " : " محجوبات .   ";
    } else if (CLASS_GENDER[c] != 0) {
      text = CLASS_COUNT[c] == 1 ? " ( محجوب ) .  " : " محجوبون .   ";
    }
    ADD_NOTE(text, c);
  }
  if (CASE_NOTE_NO == 0) {
    residuariesFall();
    return;
  }
  if (SPECIAL_CASE_NO == 2) akdariyyaNotes();
  closingNote();
  residuariesFall();
}

}  // namespace tarnafal::solver
