#pragma once
// The verses as the verse font draws them: the package's code points for the open tanween mapped to
// the font's own, the end-of-verse sign, and the check that the font itself draws every code point
// of a verse with the mark it encodes.
#include <QString>

namespace tarnafal::documents {

// The package writes the open tanween (the doubled mark drawn staggered, which tells the reader that
// the nunation merges into or hides before the next letter) with the code points of the font it was
// typed for: U+0657 the open fathatan, U+065E the open dammatan, U+0656 the open kasratan. Unicode
// gives those code points other marks (an inverted damma, a fatha with two dots, a subscript alef),
// and the verse font draws them so; it has the open tanween under their own code points
// U+08F0..U+08F2.
QString withFontMarks(QString text);

// The end-of-verse sign with the verse number in Arabic-Indic digits, which the verse font draws as
// one ornament around the number.
QString endOfVerse(int id);

// Throws DocumentError naming `what` and the code points when the text holds a code point that the
// verse font does not draw (another font would draw it in its place, or nothing would), or one
// that it draws as a mark other than the one the package meant (the package's open tanween left
// unmapped): either way the reader would read a mark that is not in the text.
void requireVerseFontDraws(const QString& text, const QString& what);

// A verse as a reader types its words, for finding them: the package's text without its vowel
// and recitation marks, spelled as ordinary writing spells it. The alef wasla is an alef; the small
// alef written over a letter is a full alef (not over an alef maksura, and not in the few words
// ordinary writing spells without it: "ذلك", "أولئك", "هذا" ...); a hamza carried by a kashida
// is a hamza, and a hamza before an alef is an alef madda ("ءاباؤكم" is "آباؤكم"); the silent alef
// written after a final waw stays after a verb's plural ("كانوا") but not after a hamza on the waw
// or a noun's waw ("امرؤ", "أولو الأرحام"). So "يُوصِيكُمُ" is found as "يوصيكم", "أَوۡلَٰدِكُمۡ" as
// "أولادكم" and "ٱمۡرُؤٌاْ" as "امرؤ".
QString plainSpelling(const QString& text);

}  // namespace tarnafal::documents
