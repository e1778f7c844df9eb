#pragma once
// The fixed texts of the training windows, byte for byte (every blank counts), in one place so that
// the windows and the tests use the same spelling.

namespace tarnafal::training::texts {

// The training solving window.
inline constexpr const char* kForm2Caption = "تنفيذ المسائل الاختبارية";

// The test-problem window and its details panel.
inline constexpr const char* kForm5Caption = "مسائل اختبارية";
inline constexpr const char* kDetailsFrame = "تفاصيل المسألة -مفردة";
inline constexpr const char* kCheck = "تدقيق نتائج المسألة";
inline constexpr const char* kDeceasedHeading = " ..........  توفي المدعو";
inline constexpr const char* kTotal = "المجموع";
inline constexpr const char* kTotalOf = "(عن)";
inline constexpr const char* kRelationColumn = "الصلة";
inline constexpr const char* kNameColumn = "اسم الوارث";
inline constexpr const char* kKindsFrame = "اصناف الورثة في المسألة";
// A kind of heir held by more than one heir: the relation, this, then the count.
inline constexpr const char* kRepeated = " -التكرار: ";

// Levels and sets.
inline constexpr const char* kLevelsFrame = "مستويات الاسئلة";
inline constexpr const char* kLevelFirst = "المستوى الاول";
inline constexpr const char* kLevelSecond = "المستوى الثاني";
inline constexpr const char* kLevelThird = "المستوى الثالث";
inline constexpr const char* kDrawSet = "استدعاء مجموعة جديدة من الاسئلة";
inline constexpr const char* kProblemFirst = "السؤال الاول";
inline constexpr const char* kProblemSecond = "السؤال الثاني";
inline constexpr const char* kProblemThird = "السؤال الثالث";
inline constexpr const char* kProblemFourth = "السؤال الرابع";
inline constexpr const char* kProblemFifth = "السؤال الخامس";

// Window buttons.

// Messages.
inline constexpr const char* kIncomplete = "تفاصيل المسألة غير مكتملة";
inline constexpr const char* kReopenUnstored = "هناك مسألة غير مخزونة ... هل ترغب بأعادة عرضها لتهيئتها للخزن ؟";
inline constexpr const char* kAnswerNotWhole = "الحصة يجب ان تكون عددا صحيحا لا يقل عن صفر مثل 8 او ٨";
// Told when the answer being typed could not be written as a way out of the window was pressed; the
// database's own message follows on the next line. The answers written before are kept.
inline constexpr const char* kAnswerLostOnEnd = "تعذر حفظ الاجابة التي كنت تكتبها، فلن تبقى بعد انهاء البرنامج:\n";
inline constexpr const char* kAnswerLostOnMainMenu =
    "تعذر حفظ الاجابة التي كنت تكتبها، فلن تبقى بعد الانتقال الى القائمة الرئيسية:\n";

}  // namespace tarnafal::training::texts
