#pragma once
// The fixed texts of the test-question window, byte for byte (every blank counts): captions, the
// answer texts the buttons write and the bank's right answers are compared with, and the messages.
#include <array>
#include <string_view>

namespace tarnafal::training {

namespace question_captions {
inline constexpr const char* kWindow = "اسئلة اختبارية";
inline constexpr const char* kDraw = "اضافة سؤال";
inline constexpr const char* kCheck = "تدقيق الاجابة";
inline constexpr const char* kAnswerColumn = "الحصة";
inline constexpr const char* kHeirColumn = "الوارث";
inline constexpr const char* kCategories = "خيارات كل وارث";
inline constexpr const char* kFixedShare = "1.صاحب فرض";
inline constexpr const char* kResiduary = "2.عصبة (الباقي بعد الفروض )";
inline constexpr const char* kExcluded = "3.حجب(حرمان)";
inline constexpr const char* kResiduaryFrame = "2.عصبة (الباقي)";
inline constexpr const char* kAcknowledge = "موافق";
// The captions of the three window buttons are platform/window_buttons.hpp's.
}  // namespace question_captions

// The eleven answers: the only texts a right answer in the bank can be.
namespace answers {
inline constexpr const char* kHalf = "النصف";
inline constexpr const char* kQuarter = "الربع";
inline constexpr const char* kEighth = "الثمن";
inline constexpr const char* kTwoThirds = "الثلثان";
inline constexpr const char* kThird = "الثلث";
inline constexpr const char* kSixth = "السدس";
inline constexpr const char* kThirdOfRest = "ثلث الباقي";
inline constexpr const char* kBySelf = "عصبة بالنفس";
inline constexpr const char* kWithBrother = "عصبة بالغير";
inline constexpr const char* kWithOthers = "عصبة مع الغير";
inline constexpr const char* kExcluded = "حجب";

inline constexpr std::array<const char*, 11> kAll = {
    kEighth, kQuarter, kHalf, kSixth, kThird, kTwoThirds, kThirdOfRest, kBySelf, kWithBrother, kWithOthers, kExcluded};
}  // namespace answers

namespace question_messages {
inline constexpr const char* kNoAnswer = "لا توجد اجابة";
// "حصة الوارث " + heir + " فارغة ".
inline constexpr const char* kEmptyHead = "حصة الوارث ";
inline constexpr const char* kEmptyTail = " فارغة ";
inline constexpr const char* kWrong = "اجابة خاطئة";
inline constexpr const char* kRight = "اجابة صحيحة";
inline constexpr const char* kRightAnswersAre = " الاجابة الصحيحة هي ";
}  // namespace question_messages

// Whether `text` is exactly one of the eleven answers.
inline bool isAnswerText(std::string_view text) {
  for (const char* answer : answers::kAll) {
    if (text == answer) return true;
  }
  return false;
}

}  // namespace tarnafal::training
