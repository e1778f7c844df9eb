#pragma once
// The first-key map: for each key of the Latin layout, the Arabic text that the same key gives,
// unshifted, on the standard Arabic (101) layout. A key and its shifted twin give the same text.
#include <QString>
#include <array>
#include <string_view>

namespace tarnafal::input {

struct FirstKeyRow {
  char16_t key;
  char16_t twin;  // 0: the key has no twin
  std::u16string_view arabic;
};

// The rows in the order they are tested.
inline constexpr std::array<FirstKeyRow, 34> kFirstKeyMap{{
    {u'a', u'A', u"\u0634"},       {u's', u'S', u"\u0633"}, {u'd', u'D', u"\u064A"},
    {u'f', u'F', u"\u0628"},       {u'g', u'G', u"\u0644"}, {u'h', u'H', u"\u0627"},
    {u'j', u'J', u"\u062A"},       {u'k', u'K', u"\u0646"}, {u'l', u'L', u"\u0645"},
    {u';', u':', u"\u0643"},       {u'\'', 0, u"\u0637"},   {u'z', u'Z', u"\u0626"},
    {u'x', u'X', u"\u0621"},       {u'c', u'C', u"\u0624"}, {u'v', u'V', u"\u0631"},
    {u'b', u'B', u"\u0644\u0627"},  // lam-alef: two characters on one key
    {u'n', u'N', u"\u0649"},       {u'm', u'M', u"\u0629"}, {u',', u'<', u"\u0648"},
    {u'.', u'>', u"\u0632"},       {u'/', u'?', u"\u0638"}, {u'q', u'Q', u"\u0636"},
    {u'w', u'W', u"\u0635"},       {u'e', u'E', u"\u062B"}, {u'r', u'R', u"\u0642"},
    {u't', u'T', u"\u0641"},       {u'y', u'Y', u"\u063A"}, {u'u', u'U', u"\u0639"},
    {u'i', u'I', u"\u0647"},       {u'o', u'O', u"\u062E"}, {u'p', u'P', u"\u062D"},
    {u'[', u'{', u"\u062C"},       {u']', u'}', u"\u062F"}, {u'`', u'~', u"\u0630"},
}};

// Whether a typed character starts a replacement: the letters of both cases and the eight unshifted
// punctuation keys ` [ ] ' ; / . , — sixty codes. The shifted punctuation twins are not admitted.
bool isAdmittedKey(char32_t code);

// The Arabic text of the first row whose key or twin is `c`; empty when no row has it.
QString arabicTextForKey(char32_t code);

}  // namespace tarnafal::input
