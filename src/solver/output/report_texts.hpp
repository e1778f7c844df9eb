#pragma once
// Marker texts of the printed solution and its report rows. The readers (results window, direct
// printing, checking window) look for these exact texts, so writer and reader share them here.
#include <string_view>

namespace tarnafal::solver::texts {

inline constexpr std::string_view kSerialPrefix = "التسلسل/";
inline constexpr std::string_view kFirstDeceased = "توفى المدعو";
inline constexpr std::string_view kFirstDeceasedPrinted = " توفى المدعو: ";
inline constexpr std::string_view kLaterDeceased = "ثم توفــى";
inline constexpr std::string_view kLaterDeceasedPrinted = " ثم توفــى :-";
inline constexpr std::string_view kBaseLabel = "( عــن )";
inline constexpr std::string_view kDash11 = "-----------";
inline constexpr std::string_view kDash5 = "-----";
inline constexpr std::string_view kTotalLabel = "المجموع ";
inline constexpr std::string_view kNotesHeading = "الملاحظات ";
inline constexpr std::string_view kNotesUnderline = "ــــــــ ";
inline constexpr std::string_view kContinued = "تتمــة";
inline constexpr std::string_view kUnifiedHeading = "توحيد القسامات ";
inline constexpr std::string_view kUnifiedTotalLabel = "المجموع";
inline constexpr std::string_view kUterineRemark = " لاحظ  ( ان اولاد الام يرثون بالتساوي لافرق بين ذكورهم واناثهم ).";
inline constexpr std::string_view kUterineBrother = "اخ لام";
inline constexpr std::string_view kJoinedRelations = " و ";
inline constexpr std::string_view kPercentUnit = "%";

// Base line of a problem.
inline constexpr std::string_view kBaseOpen = "اصل المسألة ( ";
inline constexpr std::string_view kBaseIncrease = "  ) و تعول الى ( ";
inline constexpr std::string_view kBaseReturn = "  ) و ترد الى ( ";
inline constexpr std::string_view kBaseCorrected = "  ) و تصح من  ( ";
inline constexpr std::string_view kBaseClose = ") سهماً";

// Report tables and their fields.
inline constexpr std::string_view kPrintText = "PRINT_TEXT";
inline constexpr std::string_view kPrintTitle = "PRINT_TITLE";
inline constexpr std::string_view kPrintText2 = "PRINT_TEXT2";
inline constexpr std::string_view kPrintText2Child = "PRINT_TEXT2_CHILED";
inline constexpr std::string_view kNotesChild = "NOTS_CHILED";
inline constexpr std::string_view kTawheed = "TAWHEED";
inline constexpr std::string_view kTawheedChild = "TAWHEED_CHILED";

}  // namespace tarnafal::solver::texts
