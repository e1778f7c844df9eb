#pragma once
// The fixed texts of the main window and of the tables it writes, byte for byte (every blank
// counts), in one place so that the window, the entry windows that read the tables and the tests
// use the same spelling.

namespace tarnafal::shell {

// Window and controls.
inline constexpr const char* kForm1Caption = "برنامج طرنفال";
inline constexpr const char* kTitle = " برنامج طرنفال ";
inline constexpr const char* kHeadingCases = "المسائل";
inline constexpr const char* kHeadingTraining = "البرنامج التعليمي";
inline constexpr const char* kHeadingDefinitions = "تعريفات";
inline constexpr const char* kSelfTestCaption = "تدقيق سلامة";
inline constexpr const char* kMinimiseCaption = "تصغير الشاشة";
inline constexpr const char* kEndCaption = "انهاء البرنامج";
inline constexpr const char* kVersionPrefix = "الاصدار ";
// The window of a start that brings an older case database up to date (%1: the file's name).
inline constexpr const char* kUpgradeText =
    "يجري تحديث قاعدة البيانات %1 لتعمل مع هذا الاصدار من البرنامج. لا تغلق البرنامج، فقد يستغرق ذلك بعض الوقت مع ارشيف كبير.";

// Entry labels.
inline constexpr const char* kNew1 = "جديدة مفردة";
inline constexpr const char* kMun = "جديدة مناسخة";
inline constexpr const char* kNamu = "نموذجية";
inline constexpr const char* kIqtibarya = "اسئلة اختبارية";
inline constexpr const char* kMasaeel = "مسائل اختبارية";
inline constexpr const char* kMnfaraeeth = "كتاب علم الفرائض";
inline constexpr const char* kRah = "كتاب متن الرحبية";
inline constexpr const char* kIaat = "آيات المواريث";
inline constexpr const char* kTare = "تعريف بالبرنامج";
inline constexpr const char* kMnuMueed = "التعريف بمعد البرنامج";
inline constexpr const char* kTy = "اصناف الورثة المبرمجة";
inline constexpr const char* kIj = "الاجتهادات الفقهية التي يعتمدها البرنامج";
inline constexpr const char* kHel = " المساعد";

// Values of the one-row tables RLAS_TABLE (source of the case) and TYPS_TABLE (kind of the case).
inline constexpr const char* kSourceNew = "جديدة";
inline constexpr const char* kSourceModel = "مخزونة نموذجية";
inline constexpr const char* kKindSingle = "مفردة";
inline constexpr const char* kKindSuccessive = "مناسخة";
// The row that LOAD_Dovrel_show_FORM gains at every start.
inline constexpr const char* kStartRow = "s";

// Asked before the test problems empty a case in hand that is not stored as it stands.
inline constexpr const char* kDiscardUnsavedCase =
    "المسألة الحالية غير مخزونة ، هل ترغب بحذفها والانتقال الى المسائل الاختبارية ؟";
// Asked before the test questions empty a case in hand that is not stored as it stands.
inline constexpr const char* kDiscardUnsavedCaseForQuestions =
    "المسألة الحالية غير مخزونة ، هل ترغب بحذفها والانتقال الى الاسئلة الاختبارية ؟";

}  // namespace tarnafal::shell
