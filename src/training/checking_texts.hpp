#pragma once
// The fixed texts of the checking window: captions, the marks and the messages. Kept byte for byte,
// blanks included.
namespace tarnafal::training::checking {

namespace captions {
inline constexpr const char* kWindow = "تدقيق نتائج المسألة";
inline constexpr const char* kRetry = "محاولة اخرى لحل السؤال";
inline constexpr const char* kShowCase = "اظ&هار نتيجة المسألة";
inline constexpr const char* kContinue = "اكمال بقية الاسئلة";
inline constexpr const char* kFinalMark = "النتيجة النهائية";
inline constexpr const char* kStartNew = "البدء بمجموعة جديدة من الاسئلة";
inline constexpr const char* kOk = "موافق";
inline constexpr const char* kCheck = "تدقيق سؤال";
inline constexpr const char* kWrongShares = "خطأ في الحصص التالية";
inline constexpr const char* kFontSizeLabel = "حجم الخط";
inline constexpr const char* kFontSizes[] = {"8.25", "10", "12", "14"};
// The captions of the three window buttons are platform/window_buttons.hpp's.
}  // namespace captions

namespace marks {
inline constexpr const char* kWrong = "خطأ... النتيجة 0 من 20";
inline constexpr const char* kRight = "صح... النتيجة 20 من 20";
inline constexpr const char* kTriesOver = " انتهت المحاولات الثلاث للاجابة  ";
// The final mark: kFinalHead + the mark in plain digits + kFinalTail.
inline constexpr const char* kFinalHead = " النتيجة النهائية ";
inline constexpr const char* kFinalTail = " من مئة ";
// Each problem passed counts this much; the mark shows green from kPassMark on.
inline constexpr int kPerProblem = 20;
inline constexpr int kPassMark = 50;
// A problem is answered at most this many times: the first answer and two retries.
inline constexpr int kRetries = 2;
}  // namespace marks

namespace messages {
inline constexpr const char* kSetNotFinished = "اكمل بقية اسئلة الوجبة للحصول على النتيجة النهائية";
inline constexpr const char* kCheckFailed = "تعذر تدقيق نتائج المسألة";
inline constexpr const char* kActionFailed = "تعذر تنفيذ الطلب، لم يتغير شيء";
}  // namespace messages

}  // namespace tarnafal::training::checking
