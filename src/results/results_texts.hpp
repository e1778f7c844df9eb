#pragma once
// The fixed texts of the results window, the report hand-over, direct printing and the report:
// captions, mode values, marker texts the readers look for, and the messages. Kept byte for byte,
// but for two captions whose misspelling was mended: "البدء" (written "البدأ") and "توحيد" (written
// "توحية").
#include <string_view>

#include "platform/pdf_font.hpp"
#include "solver/output/report_texts.hpp"

namespace tarnafal::results {

namespace captions {
inline constexpr const char* kWindow = "تنفيذ المسائل";
inline constexpr const char* kFontSizeLabel = "حجم الخط";
inline constexpr const char* kShowCase = "اظ&هار المسألة";
inline constexpr const char* kPercent = "&طرنفال بالنسبة المئوية";
inline constexpr const char* kShare = "قسمة ت&ركة معينة";
inline constexpr const char* kStoredCase = "&مسألة نموذجية";
inline constexpr const char* kOtherSchool = "ال&حل وفق المذهب الآخر";
inline constexpr const char* kStartNew = "البدء بم&سألة جديدة";
inline constexpr const char* kReturnToCase = "عودة الى بيانات المسألة";
inline constexpr const char* kPrint = "طباعة";
inline constexpr const char* kPrintOptions = "خيارات الطباعة";
inline constexpr const char* kDirect = "مباشر";
inline constexpr const char* kFormattedReport = "تقرير منسق";
inline constexpr const char* kUnifiedOptions = "خيارات طباعة المسائل المناسخة";
inline constexpr const char* kAll = "الكل";
inline constexpr const char* kUnifiedOnly = "توحيد القسامات فقط";
inline constexpr const char* kFontSizes[] = {"8.25", "10", "12", "14"};
// The captions of the three window buttons are platform/window_buttons.hpp's.
}  // namespace captions

// REPORT_DESTRIBUTER: the report mode.
namespace modes {
inline constexpr std::string_view kEstate = "تركة";
inline constexpr std::string_view kPercent = "مئوية";
inline constexpr std::string_view kNoUnified = "بدون توحيد";
inline constexpr std::string_view kUnifiedOnly = "توحيد فقط";
inline constexpr std::string_view kFull = "كامل";
}  // namespace modes

// REPORT_NAME of the report database.
inline constexpr std::string_view kReportNamePercent = "PERCENT";
inline constexpr std::string_view kReportNameEstate = "TARIKA";

// PRINT_TEXT2.and_text: the words that open a deceased's part of the report.
inline constexpr std::string_view kFirstDeceasedWords = "توفي المدعو";
inline constexpr std::string_view kLaterDeceasedWords = "ثم توفي المدعو";
inline constexpr std::string_view kPercentSign = solver::texts::kPercentUnit;

// The title line of the solution and the program's name put in front of it.
inline constexpr std::string_view kTitleLineMarker = "حسب قواعد الشريعة الاسلامية";
inline constexpr std::string_view kProgramName = "طرنفال";

// Markers that direct printing lays out by.
namespace layout {
inline constexpr std::string_view kOpeningLine = "بسم الله الرحمن الرحيم";
inline constexpr std::string_view kEstateHeading = "قسمة تركة معينة";
inline constexpr std::string_view kPercentHeading = "طرنفال بالنسب المئوية ";
// The solver writes these; direct printing finds its lines by them.
using solver::texts::kBaseLabel;
using solver::texts::kDash11;
using solver::texts::kFirstDeceased;
using solver::texts::kLaterDeceased;
using solver::texts::kTotalLabel;
using solver::texts::kUnifiedHeading;
using solver::texts::kUnifiedTotalLabel;
inline constexpr std::string_view kPageCount = " عدد الاوراق ";
inline constexpr int kLongRuleTatweels = 68;
inline constexpr int kUnifiedDashes = 22;
inline constexpr int kOpeningLineKeeps = 35;
inline constexpr int kLongRuleKeeps = 70;
inline constexpr double kFontSize = 14;
}  // namespace layout

// Font of printed reports and of their PDFs: the one face whose text copies right out of a PDF.
inline constexpr const char* kReportFont = platform::kPdfTextFont;
// Font of the window's grid and controls.
inline constexpr const char* kWindowFont = "Noto Sans Arabic";

namespace messages {
inline constexpr const char* kHandOverFailed = "تعذر نقل التقرير الى قاعدة بيانات التقارير ";
inline constexpr const char* kNothingChanged = "لم يتغير شيء، يمكنك المتابعة";
inline constexpr const char* kActionFailed = "تعذر تنفيذ الطلب، لم يتغير شيء";
inline constexpr const char* kNoPrinter = "لا توجد طابعة معرفة على هذا الجهاز. هل تريد حفظ التقرير في ملف PDF؟";
inline constexpr const char* kSavePdfTitle = "حفظ التقرير كملف PDF";
inline constexpr const char* kPrintFailed = "تعذرت الطباعة";
inline constexpr const char* kReportFailed = "تعذر عرض التقرير المنسق";
inline constexpr const char* kLoadFailed = "تعذر تحميل نتائج المسألة";
}  // namespace messages

}  // namespace tarnafal::results
