// The first-key map: which typed characters start a replacement and what each gives.
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <map>

#include "input/first_key_map.hpp"

namespace tarnafal::input {
namespace {

// Every admitted key with the Arabic text it must give (the unshifted key of the Arabic layout).
const std::map<char32_t, QString>& admitted() {
  static const std::map<char32_t, QString> table = [] {
    std::map<char32_t, QString> t;
    auto both = [&t](char lower, const char16_t* arabic) {
      t[static_cast<char32_t>(lower)] = QString::fromUtf16(arabic);
      t[static_cast<char32_t>(lower - 'a' + 'A')] = QString::fromUtf16(arabic);
    };
    both('a', u"\u0634");                      // ش
    both('s', u"\u0633");                      // س
    both('d', u"\u064A");                      // ي
    both('f', u"\u0628");                      // ب
    both('g', u"\u0644");                      // ل
    both('h', u"\u0627");                      // ا
    both('j', u"\u062A");                      // ت
    both('k', u"\u0646");                      // ن
    both('l', u"\u0645");                      // م
    both('z', u"\u0626");                      // ئ
    both('x', u"\u0621");                      // ء
    both('c', u"\u0624");                      // ؤ
    both('v', u"\u0631");                      // ر
    both('b', u"\u0644\u0627");                // لا
    both('n', u"\u0649");                      // ى
    both('m', u"\u0629");                      // ة
    both('q', u"\u0636");                      // ض
    both('w', u"\u0635");                      // ص
    both('e', u"\u062B");                      // ث
    both('r', u"\u0642");                      // ق
    both('t', u"\u0641");                      // ف
    both('y', u"\u063A");                      // غ
    both('u', u"\u0639");                      // ع
    both('i', u"\u0647");                      // ه
    both('o', u"\u062E");                      // خ
    both('p', u"\u062D");                      // ح
    t[U';'] = QString::fromUtf16(u"\u0643");   // ك
    t[U'\''] = QString::fromUtf16(u"\u0637");  // ط
    t[U','] = QString::fromUtf16(u"\u0648");   // و
    t[U'.'] = QString::fromUtf16(u"\u0632");   // ز
    t[U'/'] = QString::fromUtf16(u"\u0638");   // ظ
    t[U'['] = QString::fromUtf16(u"\u062C");   // ج
    t[U']'] = QString::fromUtf16(u"\u062F");   // د
    t[U'`'] = QString::fromUtf16(u"\u0630");   // ذ
    return t;
  }();
  return table;
}

TEST(FirstKeyMap, EveryAdmittedKeyGivesItsArabicText) {
  ASSERT_EQ(admitted().size(), 60u);
  for (const auto& [code, arabic] : admitted()) {
    SCOPED_TRACE(QString(QChar(static_cast<char16_t>(code))).toStdString());
    EXPECT_TRUE(isAdmittedKey(code));
    EXPECT_EQ(arabicTextForKey(code), arabic);
  }
}

TEST(FirstKeyMap, NoOtherCharacterIsAdmitted) {
  // Every character of the Basic Multilingual Plane but the sixty; this includes the Arabic block,
  // the digits, the blank, the double quote and the shifted punctuation twins.
  for (char32_t code = 0; code <= 0xFFFF; ++code) {
    if (admitted().count(code) == 0) {
      EXPECT_FALSE(isAdmittedKey(code)) << "code " << static_cast<std::uint32_t>(code);
    }
  }
  for (char32_t code : {U':', U'?', U'~', U'5', U' ', U'\u062D', U'"', U'<', U'>', U'{', U'}'}) {
    EXPECT_FALSE(isAdmittedKey(code)) << "code " << static_cast<std::uint32_t>(code);
  }
}

TEST(FirstKeyMap, ShiftedPunctuationTwinsShareTheirKeysRow) {
  // Not admitted, so they never fire, but a twin names the same text as its key.
  const std::pair<char32_t, char32_t> twins[] = {{U':', U';'}, {U'<', U','}, {U'>', U'.'}, {U'?', U'/'},
                                                 {U'{', U'['}, {U'}', U']'}, {U'~', U'`'}};
  for (const auto& [twin, key] : twins)
    EXPECT_EQ(arabicTextForKey(twin), admitted().at(key)) << "code " << static_cast<std::uint32_t>(twin);
  EXPECT_TRUE(arabicTextForKey(U'"').isEmpty());
  EXPECT_TRUE(arabicTextForKey(U'5').isEmpty());
  EXPECT_TRUE(arabicTextForKey(0).isEmpty());
}

}  // namespace
}  // namespace tarnafal::input
