#pragma once
// Text helpers shared by the solver, the data layer and the windows. Texts are UTF-8;
// column positions and lengths count code points, and comparison is byte for byte.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnafal {

// Number of code points in a UTF-8 text (a stray continuation byte counts as nothing,
// a stray lead byte as one character, so a damaged text never throws).
std::size_t utf8Length(std::string_view text);

// The system compares relations, names and markers exactly: blanks count, nothing is folded.
inline bool exactEqual(std::string_view a, std::string_view b) { return a == b; }

// The number a text begins with: leading blanks are skipped, blanks between the digits are
// skipped too, an optional sign, digits, a decimal point and an exponent are read; a text
// that does not begin with a number reads as 0 ("1200abc" -> 1200, "abc" -> 0, " 7" -> 7).
// Used for choice codes, amounts and the number items of the data files.
double leadingNumber(std::string_view text);
// As leadingNumber, except that a number beyond the range of doubles ("1e400") reads as an
// infinity rather than 0, so that a reader which refuses numbers out of range can tell it from 0.
double leadingNumberUnbounded(std::string_view text);

// The whole number a box holds as the windows read a case or model-case number: the text's leading
// number truncated towards 0. A number beyond the range of whole numbers ("1e30") reads as 0, as a
// text without a number does, so it is refused the same way.
std::int64_t typedWholeNumber(std::string_view text);

// A number as the user types it, in the Western digits and with the point the number readers know:
// Western digits, Arabic-Indic digits (the Arabic keyboard's own, also their Persian forms), the
// point or the Arabic decimal separator, and blanks or the Arabic thousands separator between the
// digits ("١٢٠٠٫٥" -> "1200.5"). Nothing when the text is not a number (letters, two separators, no
// digit at all). A minus sign before the number is kept ("-5000" -> "-5000"); whoever reads the
// number decides whether a negative one is allowed.
std::optional<std::string> westernNumber(std::string_view typed);

// The first `count` code points of a text (the whole text when it is shorter).
std::string utf8Left(std::string_view text, std::size_t count);

// A file or folder path as a message shows it among Arabic words: whole and in its own order, left to
// right. The path is a left-to-right run as shownLeftToRight makes one, so that the words around it
// neither move its slashes to its other end nor mix with its names; a left-to-right mark after each
// slash keeps two Arabic names side by side in the path's order, each read as Arabic is. A word
// joiner after each slash and after every other character a line may break after (a hyphen, a point,
// a question mark, a dash: never between two letters, whose joined forms it would part), and a
// no-break space for each blank, keep a message box from breaking the path into lines, where the
// part on each line would be drawn in an order of its own and the slashes would stray to the other
// end of their names; a line break in a name (LF, CR, CR LF, VT, FF, NEL, the line and paragraph
// separators) is shown as the sign "↵".
std::string shownPath(std::string_view path);

// A name as the program keeps it (a person, a case's title, a preparer, an addressee, a currency):
// on one line and without the characters nobody sees, so that two names that look the same are the
// same text and so one person. A line break (LF, CR, CR LF, VT, FF, NEL, the line and paragraph
// separators) or a tab becomes one blank together with the blanks around it, and such a run at the
// start or the end of the text goes; every other blank (no-break, narrow, thin, figure, ideographic
// and the other spaces) becomes one plain blank. Every other control character (U+0000-U+001F,
// U+007F-U+009F) goes, and so does every character that draws nothing: the default-ignorable ones
// (the soft hyphen, the zero-width blank, the joiners ZWNJ and ZWJ, the direction marks, embeddings,
// overrides and isolates, the word joiner, the byte order mark, the variation selectors, the fillers,
// the tags) and the interlinear annotation marks U+FFF9-U+FFFB. The joiners go too: at most they
// change how two letters join, and a name told from another by them alone would be another person to
// the solver while the two look alike or nearly so to the user. Half of a UTF-16 surrogate pair come
// alone (written as three bytes) goes as well. Everything else stays as it stands: every visible
// character, the blanks the user typed, the bytes of a damaged text. A clean name is its own
// cleaning.
std::string cleanName(std::string_view text);
// Whether cleanName changes a code point (a line break or tab, a control character, a character that
// draws nothing, a blank other than the plain one, a lone surrogate half): a text without one is
// clean as it stands.
bool isUncleanInName(char32_t code);
// A text that reads left to right as a message shows it among Arabic words or on a line of its own
// under them: a path (through shownPath), the database engine's own words, and a number that may have
// a sign. It is isolated as a left-to-right run (LRI ... PDI): the message keeps its direction and the
// text its own order, so that a minus sign stands to the left of its digits, where a bare number
// after Arabic words would have it drawn to their right ("5-"). Every such text of every message
// takes this one form, which the message boxes draw in order.
std::string shownLeftToRight(std::string_view text);
// A text that may read either way (a value found in a damaged record, which a user or another program
// wrote) as a message shows it among Arabic words: isolated as a run that takes the direction of its
// first letter (FSI ... PDI), so that an Arabic text reads right to left and a text without letters
// ("-7") or in a left-to-right script reads left to right, its sign to the left of its digits.
std::string shownInItsOwnDirection(std::string_view text);

// `count` blanks.
inline std::string blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace tarnafal
