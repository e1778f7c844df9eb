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
// The minimise and end buttons take the window buttons' captions (platform/window_buttons.hpp).
inline constexpr const char* kVersionPrefix = "الاصدار ";
// The window of a start that brings an older case database up to date (%1: the file's name).
inline constexpr const char* kUpgradeText =
    "يجري تحديث قاعدة البيانات %1 لتعمل مع هذا الاصدار من البرنامج. لا تغلق البرنامج، فقد يستغرق ذلك بعض الوقت مع ارشيف كبير.";

// A second copy started on a program folder that a copy already runs from (%1: the folder).
inline constexpr const char* kAlreadyRunning =
    "البرنامج يعمل الآن من المجلد %1 في نسخة اخرى، ولا تعمل منه الا نسخة واحدة في وقت واحد: استعمل النسخة المفتوحة، او اغلقها ثم شغل البرنامج ثانية";

// Entry labels (each named by its label's objectName in main_window.cpp).
inline constexpr const char* kEntryNewSingle = "جديدة مفردة";
inline constexpr const char* kEntryNewSuccessive = "جديدة مناسخة";
inline constexpr const char* kEntryModelCase = "نموذجية";
inline constexpr const char* kEntryTestQuestions = "اسئلة اختبارية";
inline constexpr const char* kEntryTestProblems = "مسائل اختبارية";
inline constexpr const char* kEntryInheritanceBook = "كتاب علم الفرائض";
inline constexpr const char* kEntryRahbiyya = "كتاب متن الرحبية";
inline constexpr const char* kEntryInheritanceVerses = "آيات المواريث";
inline constexpr const char* kEntryAboutProgram = "تعريف بالبرنامج";
inline constexpr const char* kEntryAboutAuthor = "التعريف بمعد البرنامج";
inline constexpr const char* kEntryHeirKinds = "اصناف الورثة المبرمجة";
inline constexpr const char* kEntryRulings = "الاجتهادات الفقهية التي يعتمدها البرنامج";
inline constexpr const char* kEntryHelp = " المساعد";

// The values of the one-row tables RLAS_TABLE and TYPS_TABLE are core/mailboxes.hpp's menu_choices.
// The row that LOAD_Dovrel_show_FORM gains at every start.
inline constexpr const char* kStartRow = "s";

// Asked before the test problems empty a case in hand that is stored nowhere (a stored case with
// changes not stored yet: entry::texts::kTestProblemsFromChangedStoredCaseAfter).
inline constexpr const char* kDiscardUnsavedCase =
    "المسألة الحالية غير مخزونة ، هل ترغب بحذفها والانتقال الى المسائل الاختبارية ؟";
// Asked before the test questions empty a case in hand that is stored nowhere (a stored case with
// changes not stored yet: entry::texts::kTestQuestionsFromChangedStoredCaseAfter).
inline constexpr const char* kDiscardUnsavedCaseForQuestions =
    "المسألة الحالية غير مخزونة ، هل ترغب بحذفها والانتقال الى الاسئلة الاختبارية ؟";

}  // namespace tarnafal::shell
