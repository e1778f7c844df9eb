#pragma once
// The estate amount as the user types it: Western digits, Arabic-Indic digits (the Arabic keyboard's
// own, also their Persian forms), the point or the Arabic decimal separator, and blanks or the Arabic
// thousands separator between the digits. The readers of the amount read Western digits only, so
// the amount is handed over in that form.
#include <optional>
#include <string>
#include <string_view>

namespace tarnafal::entry {

// The amount in Western digits with a point ("١٢٠٠٫٥" -> "1200.5"), or nothing when the text is
// not a number (letters, two separators, no digit at all).
std::optional<std::string> westernAmount(std::string_view typed);

}  // namespace tarnafal::entry
