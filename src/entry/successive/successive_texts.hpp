#pragma once
// The successive-deaths entry's own texts, byte for byte (blanks included): the refusals of the run
// and of the archive, the archive's notices and question, and the marker of a later deceased. (The
// addressee that stands for none is the single-case entry's, entry::kNoAddressee.)
namespace tarnafal::entry::successive::texts {

// Refusals (critical icon, no title).
inline constexpr const char* kIncompleteCase = "تفاصيل المسألة غير مكتملة";
inline constexpr const char* kNoPreparer = "ادخل اسم المعد";
inline constexpr const char* kDeceasedCount = "عدد المتوفين غير مناسب .. يجب ان يتراوح من 2 الى 30";
inline constexpr const char* kDeceasedWithoutHeirs = "هناك احد المتوفين ليس له ورثة";
inline constexpr const char* kLaterDeceasedNoHeir = "هناك احد الورثة المتوفين ليس من الورثة ";
inline constexpr const char* kAlreadyStored = "مسألة مخزونة ";

// Notices (OK only, no icon, no title), each followed by the case's number.
inline constexpr const char* kStoredUnder = "  تم خزن المسالة تحت رقم التسلسل    ";
inline constexpr const char* kRewritten = "  تم تعديل المسالة  رقم     ";
inline constexpr const char* kDeleted = "  تم حذف المسالة  رقم     ";

// Asked before a stored case is deleted (Yes/No, no icon, no title).
inline constexpr const char* kAskDelete = " هل ترغب بحذف المسألة ؟";

// The status of every deceased after the first.
inline constexpr const char* kThenDied = "ثم توفي";

}  // namespace tarnafal::entry::successive::texts
