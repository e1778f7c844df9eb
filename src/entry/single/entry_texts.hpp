#pragma once
// The single-case entry window's own texts, byte for byte: captions, tooltips and messages.
// Messages shared with the other entry windows (the relation rules, the preparer and addressee
// boxes, the estate and model-case steps, the window and archive buttons) are kept with those helpers.
#include "entry/common/archive_controls.hpp"
#include "platform/window_buttons.hpp"

namespace tarnafal::entry {

// The preparer written for model cases and batches.
inline constexpr const char* kDefaultPreparer = "المستخدم";

namespace texts {

// Window and captions.
inline constexpr const char* kWindowTitle = "مسألة مفردة";
inline constexpr const char* kDetailsFrame = "تفاصيل المسألة -مفردة";

// Tooltips.
inline constexpr const char* kDeceasedTip =
    "مفتاح يمين للانتقال الى حقل رقم المسألة - مفتاح اسفل للانتقال الى لست اسماء المتوفين";
inline constexpr const char* kHeirsGridTip = " F5 لاظهار قائمة اصناف الورثة اضغط  ";

// Refusals, questions and reports of the details step.
inline constexpr const char* kIncompleteCase = "تفاصيل المسألة غير مكتملة";
inline constexpr const char* kEnterDeceased = "ادخل اسم المتوفي";
inline constexpr const char* kEnterPreparer = "ادخل اسم المعد";
inline constexpr const char* kAlreadyStored = "مسألة مخزونة ";
// The grids' own question before a row goes.
inline constexpr const char* kDeleteHeirRow = "هل ترغب بحذف الوارث ؟";
inline constexpr const char* kDeleteCase = " هل ترغب بحذف المسألة ؟";
// Each followed by the case's number.
inline constexpr const char* kStoredUnder = "  تم خزن المسالة تحت رقم التسلسل    ";
inline constexpr const char* kRewritten = "  تم تعديل المسالة  رقم     ";
inline constexpr const char* kDeleted = "  تم حذف المسالة  رقم     ";

}  // namespace texts
}  // namespace tarnafal::entry
