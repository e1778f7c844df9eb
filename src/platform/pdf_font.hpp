#pragma once
// The font of the Arabic text in every PDF the program writes (saved reports, direct printing to a
// file, the documents).
//
// Qt's PDF writer maps a glyph back to its text only through the font's character map. Noto Sans
// Arabic lists its ligatures there (lam-alef, "الله") as the Arabic presentation forms, so the text
// of a page copies and searches as what was written once NFKC turns those forms back into letters.
// A face whose ligatures and contextual forms are not in its character map (Noto Naskh Arabic,
// Amiri) gives text that silently loses those words: "لا يطبق" comes back as "يطبق".
namespace tarnafal::platform {

inline constexpr const char* kPdfTextFont = "Noto Sans Arabic";

}  // namespace tarnafal::platform
