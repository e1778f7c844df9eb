#pragma once
// The successive-deaths entry window's own texts, byte for byte: captions, tooltips and messages.
// Messages shared with the single-case window (the relation rules, the preparer and addressee
// boxes) are kept with those helpers.
namespace tarnafal::entry::successive::texts {

// Window and captions.
inline constexpr const char* kWindowTitle = "مسألة  مناسخة";
inline constexpr const char* kGridTip = "F5 لاظهار النوافذ المساعدة ";
inline constexpr const char* kHelpTitle = "ملاحظة مهمة جداً";
inline constexpr const char* kAddHeirs = "اضافة ورثة";
inline constexpr const char* kAddHeirsTip = "بعد اضافة الورثة الى المتوفي اضغط على الامر ترتيب المسألة";
inline constexpr const char* kCaseTitleLabel = "عنوان المسألة";
inline constexpr const char* kRebuild = "نقل";
inline constexpr const char* kSort = "ترتيب المسألة";
inline constexpr const char* kRenameHeir = "تعديل اسم وارث-متوفي ما عد المتوفي الاول";
inline constexpr const char* kRenameFirstDeceased = "تعديل اسم المتوفي الاول";
inline constexpr const char* kHelper = "المساعد";
inline constexpr const char* kTitleSearchTip =
    "مفتاح يمين للانتقال الى حقل رقم المسألة - مفتاح اسفل للانتقال الى لست اسماء المتوفين";
inline constexpr const char* kHelpDocument = "munasaka_helper.pdf";

// The captions of the case grid's columns stand with the rest of each column in kCaseLinesColumns
// (case_lines_columns.hpp).

// The run and the archive.
// Refusals (critical icon, no title).
inline constexpr const char* kIncompleteCase = "تفاصيل المسألة غير مكتملة";
inline constexpr const char* kNoPreparer = "ادخل اسم المعد";
inline constexpr const char* kDeceasedCount = "عدد المتوفين غير مناسب .. يجب ان يتراوح من 2 الى 30";
inline constexpr const char* kDeceasedWithoutHeirs = "هناك احد المتوفين ليس له ورثة";
inline constexpr const char* kAlreadyStored = "مسألة مخزونة ";

// Notices (OK only, no icon, no title), each followed by the case's number.
inline constexpr const char* kStoredUnder = "  تم خزن المسالة تحت رقم التسلسل    ";
inline constexpr const char* kRewritten = "  تم تعديل المسالة  رقم     ";
inline constexpr const char* kDeleted = "  تم حذف المسالة  رقم     ";

// Asked before a stored case is deleted (Yes/No, no icon, no title).
inline constexpr const char* kAskDelete = " هل ترغب بحذف المسألة ؟";

// The status of every deceased after the first.
inline constexpr const char* kThenDied = "ثم توفي";

// Refusals of a line and of a cell of the case grid.
inline constexpr const char* kHeirTwiceInBlock = "لا يمكن اضافة الوارث لانه متكرر لنفس المتوفي ";
inline constexpr const char* kHeirIsDeceased = "لا يمكن اضافة الوارث لانه متوفي ";
inline constexpr const char* kHeirIsFirstDeceased = "الوارث له نفس اسم المتوفي الاول ";
inline constexpr const char* kChooseDeceasedFirst = "حدد اسم المتوفي قبل اضافة او تعديل اسم وارث ";
inline constexpr const char* kBlockZero = "خطأ";
inline constexpr const char* kHeirAndDeceasedOnOneLine = "اسم وارث واسم متوفي لنفس القيد";
inline constexpr const char* kHeirWithoutRelation = "اسم وارث بدون صلة";
inline constexpr const char* kDeceasedWithRelation = "اسم متوفي له صلة";
inline constexpr const char* kRelationWithoutHeir = "صلة بدون وارث";
inline constexpr const char* kDeceasedNotAnHeir = "هناك احد الورثة المتوفين ليس من الورثة ";
inline constexpr const char* kDeceasedHasHeirs = "لا يمكن حذف المتوفي لان له ورثة ";
inline constexpr const char* kHeirHasDied = "لا يمكن حذف الوارث لانه متوفي ";
// The grid's own question before a line goes.
inline constexpr const char* kDeleteLine = "هل ترغب بحذف السطر ؟";
// Asked when a line the rules refuse is left for another control or action (Yes/No; "لا" goes back
// to the line).
inline constexpr const char* kDropUnwrittenLine = "لا يمكن حفظ السطر الحالي ، هل ترغب بحذفه ؟";
// The same for a written line whose edit the rules refuse: "نعم" gives the line back as it was.
inline constexpr const char* kUndoLineEdit = "لا يمكن حفظ تعديل السطر الحالي ، هل ترغب بالتراجع عنه ؟";

// Death blocks and pick lists.
inline constexpr const char* kNotAmongHeirs = "اسم المتوفي غير موجود ضمن اسماء الورثة";
inline constexpr const char* kChooseDeceased = "حدد اسم المتوفي";
// Told when the deceased list is asked for on a line of a death block (the deceased's own line or an
// heir's), where nothing chosen could be entered.
inline constexpr const char* kDeceasedOnNewLineOnly =
    "لا يختار المتوفي الا في سطر جديد ، فهذا السطر تابع لمتوفي سبق اختياره";

// Renames.
inline constexpr const char* kAskHeirName = "ادخل اسم الوارث المطلوب تعديله";
inline constexpr const char* kAskFirstDeceasedName = "ادخل اسم المتوفي الاول المطلوب تعديله";
inline constexpr const char* kHeirNameTaken = "الوارث مكرر في اسماء الورثة ";
inline constexpr const char* kHeirNameIsDeceased = "الوارث مكرر في اسماء المتوفين ";
inline constexpr const char* kDeceasedNameTaken = "المتوفي مكرر في اسماء الورثة ";
inline constexpr const char* kDeceasedNameIsDeceased = "المتوفي مكرر في اسماء المتوفين ";

// The note shown beside the relation list, as nine parts in reading order; each part has its
// colour (none: the window's text colour).
enum class NoteColour { Plain, Green, Red };
struct NotePart {
  const char* text;
  NoteColour colour;
  int line;  // 0-based line of the note
};
inline constexpr NotePart kHelpNote[] = {
    {"عند تحديد صلة كل وارث بالمتوفي", NoteColour::Plain, 0},
    {"فيجب مراعاة ان تكون النسبة للمتوفي ", NoteColour::Green, 0},
    {" حصراً", NoteColour::Green, 1},
    {"، فلا ننسب وارث الى وارث آخر . فأن توفي شخص عن زوجـــــة", NoteColour::Plain, 1},
    {"واولاد فلا يصح ان نقول عن ام واولاد على اعتبار انها ام الاولاد،  ولكن", NoteColour::Plain, 2},
    {"نقول زوجة.", NoteColour::Plain, 3},
    {"اي ان النسبة لا تكون الا للميت.", NoteColour::Green, 3},
    {"وبخلاف ذلك يتحمل المستخدم", NoteColour::Red, 3},
    {"المسؤولية الادبية  والشرعية على خطأ النتائج.", NoteColour::Red, 4},
};

}  // namespace tarnafal::entry::successive::texts
