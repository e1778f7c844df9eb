#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/settings.hpp"
#include "core/text.hpp"

using namespace tarnafal;

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1200abc", 1200}, {"abc", 0},
      {" 7", 7},         {"", 0},
      {"   ", 0},        {"12.5 دينار", 12.5},
      {"-3", -3},        {"1 200", 1200},
      {"  4 5x", 45},    {"دينار 5", 0},
      {"2e3", 2000},     {"12e", 12},
      {".5", 0.5},       {"10 ", 10},
      {"+8", 8},         {"1 2.5e1", 125},
      {"12 e2", 1200},   {"12d2", 1200},
      {"5e-1x", 0.5},    {"- 5", -5},
      {"1.2.3", 1.2},    {"1234567890123456", 1234567890123456.0},
      {"0001", 1},       {"1e400", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
  // Beyond every double: 0 for a box, an infinity for a reader that refuses it.
  EXPECT_TRUE(std::isinf(leadingNumberUnbounded("1e400")));
  EXPECT_TRUE(std::isinf(leadingNumberUnbounded("-1e400")));
  EXPECT_DOUBLE_EQ(leadingNumberUnbounded("1e30"), 1e30);
}

// A number from outside becomes a whole number only when it is one within range; 1e30 (which this
// machine would wrap into some other number) is refused like any other number out of range.
TEST(WholeNumbers, AreRangeCheckedBeforeTheyAreConverted) {
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  struct Case {
    double value;
    std::int64_t lowest, highest;
    std::optional<std::int64_t> rounded, truncated;
  };
  const Case cases[] = {
      {0, kLeast, kMost, 0, 0},
      {2.5, kLeast, kMost, 2, 2},
      {3.5, kLeast, kMost, 4, 3},
      {-2.7, kLeast, kMost, -3, -2},
      {1e30, kLeast, kMost, std::nullopt, std::nullopt},
      {-1e30, kLeast, kMost, std::nullopt, std::nullopt},
      {1e19, kLeast, kMost, std::nullopt, std::nullopt},
      {9223372036854775808.0, kLeast, kMost, std::nullopt, std::nullopt},  // 2^63: one beyond
      {-9223372036854775808.0, kLeast, kMost, kLeast, kLeast},             // -2^63: the least there is
      {9007199254740992.0, kLeast, kMost, 9007199254740992, 9007199254740992},
      {HUGE_VAL, kLeast, kMost, std::nullopt, std::nullopt},
      {-HUGE_VAL, kLeast, kMost, std::nullopt, std::nullopt},
      {std::nan(""), kLeast, kMost, std::nullopt, std::nullopt},
      {30, 1, 30, 30, 30},
      {31, 1, 30, std::nullopt, std::nullopt},
      {30.6, 1, 30, std::nullopt, 30},
      {0.4, 1, 30, std::nullopt, std::nullopt},
      {32767.4, -32768, 32767, 32767, 32767},
      {-32768.6, -32768, 32767, std::nullopt, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundedWhole(c.value, c.lowest, c.highest), c.rounded);
    EXPECT_EQ(truncatedWhole(c.value, c.lowest, c.highest), c.truncated);
  }
}

// The case-number and model-case boxes: a number beyond the whole numbers reads as 0, as a text
// without a number does, so the windows refuse it the same way.
TEST(WholeNumbers, ATypedBoxReadsOutOfRangeAsNoNumber) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"12", 12},
      {"12.9", 12},
      {"-4", -4},
      {" 3 4", 34},
      {"abc", 0},
      {"", 0},
      {"1e30", 0},
      {"-1e30", 0},
      {"1e19", 0},
      {"1e400", 0},
      {"9e18", 9000000000000000000},
      {"54321x", 54321},
      {"999", 999},
  };
  for (auto [text, number] : cases) EXPECT_EQ(typedWholeNumber(text), number) << '"' << text << '"';
}

TEST(Utf8, CountsCodePointsNotBytes) {
  EXPECT_EQ(utf8Length("ابن"), 3u);
  EXPECT_EQ(utf8Length("اخ لام"), 6u);
  EXPECT_EQ(utf8Length(""), 0u);
  EXPECT_EQ(utf8Left("ابن عم", 3), "ابن");
  EXPECT_EQ(utf8Left("اب", 5), "اب");
  EXPECT_TRUE(exactEqual("اخ لام", "اخ لام"));
  EXPECT_FALSE(exactEqual("اخ لام", "اخ  لام"));
  EXPECT_FALSE(exactEqual("اخ لام ", "اخ لام"));
}

// A path among Arabic words: isolated left to right, after each slash a left-to-right mark, a word
// joiner after every character a line may break after (the slash, a hyphen, a point, a dash, an
// Arabic question mark, a blank other than the plain one) but never between two letters, a blank held
// to the name it stands in, and nothing else of the path changed.
TEST(ShownPath, IsolatesThePathLeftToRightAndKeepsItsNamesInOrder) {
  struct Case {
    const char* path;
    const char* shown;
  };
  const Case cases[] = {
      {"/home/ali/report.pdf", "\u2066/\u200E\u2060home/\u200E\u2060ali/\u200E\u2060report.\u2060pdf\u2069"},
      {"/home/ali/تقارير/تقرير_المسألة.pdf",
       "\u2066/\u200E\u2060home/\u200E\u2060ali/\u200E\u2060تقارير/\u200E\u2060تقرير_\u2060المسألة.\u2060pdf\u2069"},
      {"/srv/تقرير 2.pdf", "\u2066/\u200E\u2060srv/\u200E\u2060تقرير\u00A02.\u2060pdf\u2069"},
      {"/opt/court-files/قضايا؟\u2013٢٠٢٤\u2002x",
       "\u2066/\u200E\u2060opt/\u200E\u2060court-\u2060files/\u200E\u2060قضايا؟\u2060\u2013\u2060٢٠٢٤\u2002\u2060x\u2069"},
      {"tarnafal", "\u2066tarnafal\u2069"},
      {".", "\u2066.\u2060\u2069"},
      {"", "\u2066\u2069"},
  };
  for (const Case& c : cases) EXPECT_EQ(shownPath(c.path), c.shown) << c.path;
}

namespace {
// A code point written as UTF-8.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}
}  // namespace

// A name is kept on one line and without what nobody sees: breaks and tabs become one blank with the
// blanks around them (none at either end), every other blank becomes a plain one, control characters
// and every character that draws nothing go (the joiners and the direction controls among them), and
// everything visible stays, the blanks the user typed among it.
TEST(CleanName, KeepsANameOnOneLineAndDropsWhatNobodySees) {
  struct Case {
    const char* what;
    std::string text, clean;
  };
  const std::string said = "سعيد", khalid = "خالد", omar = "عمر";
  const Case cases[] = {
      {"the clerk's paste", said + "\n" + khalid + "\t" + omar, said + " " + khalid + " " + omar},
      {"CR LF is one break", said + "\r\n" + khalid, said + " " + khalid},
      {"CR alone", said + "\r" + khalid, said + " " + khalid},
      {"several breaks are one", said + "\n\n\r\n\t" + khalid, said + " " + khalid},
      {"blanks around a break go with it", said + "  \n \t  " + khalid, said + " " + khalid},
      {"the other separators", said + "\u2028" + khalid + "\u2029" + omar + "\u0085" + said,
       said + " " + khalid + " " + omar + " " + said},
      {"vertical tab and form feed", said + "\v" + khalid + "\f" + omar, said + " " + khalid + " " + omar},
      {"breaks at either end go", "\n \t" + said + " \r\n", said},
      {"nothing but breaks", "\n\t\r\n", ""},
      {"typed blanks stay", "  " + said + "  " + khalid + " ", "  " + said + "  " + khalid + " "},
      {"NUL and other C0 controls", said + std::string(1, '\0') + "\x01\x1b" + khalid, said + khalid},
      {"DEL and C1 controls", said + "\x7f\u0080\u009f" + khalid, said + khalid},
      {"an override and its pop", "\u202E" + said + "\u202C", said},
      {"embeddings", "\u202A\u202B" + said + "\u202D", said},
      {"isolates", "\u2066" + said + "\u2067\u2068" + khalid + "\u2069", said + khalid},
      {"direction marks", "\u200E" + said + "\u200F" + "\u061C", said},
      {"a dropped mark inside a run of blanks", said + " \u200F\n " + khalid, said + " " + khalid},
      {"a dropped mark between two typed blanks", said + " \u200F " + khalid, said + "  " + khalid},
      {"the joiners go", said + "\u200C" + khalid + "\u200D", said + khalid},
      {"the clerk's name with a non-joiner after it", "هالة\u200C", "هالة"},
      {"zero-width blank, word joiner, byte order mark, soft hyphen",
       "\uFEFF" + said + "\u200B" + khalid + "\u2060\u00AD", said + khalid},
      {"invisible operators and the deprecated format controls", said + "\u2061\u2064\u2065\u206A\u206F" + khalid,
       said + khalid},
      {"variation selectors and the grapheme joiner", said + "\uFE00\uFE0F\U000E0100\u034F" + khalid, said + khalid},
      {"tags", said + "\U000E0001\U000E0041\U000E007F\U000E0FFF" + khalid, said + khalid},
      {"fillers", said + "\u115F\u1160\u3164\uFFA0" + khalid, said + khalid},
      {"Khmer and Mongolian invisibles", said + "\u17B4\u17B5\u180B\u180E\u180F" + khalid, said + khalid},
      {"annotation marks and the unassigned specials", said + "\uFFF9\uFFFA\uFFFB\uFFF0\uFFF8" + khalid, said + khalid},
      {"shorthand and musical format controls", said + "\U0001BCA0\U0001BCA3\U0001D173\U0001D17A" + khalid,
       said + khalid},
      {"a lone surrogate half, high or low (written as three bytes)", said + "\xED\xA0\x80" + khalid + "\xED\xBF\xBF",
       said + khalid},
      {"marks and Latin stay, a no-break space is a blank", "مُحَمَّد\u00A0José O'Neil", "مُحَمَّد José O'Neil"},
      {"every other blank is one plain blank",
       said + "\u202F" + khalid + "\u2009\u3000" + omar + "\u1680\u2000\u200A\u2007\u205F" + said,
       said + " " + khalid + "  " + omar + "     " + said},
      {"other blanks at either end stay blanks, as typed ones do", "\u00A0" + said + "\u202F", " " + said + " "},
      {"other blanks around a break go with it", said + "\u00A0\n\u3000" + khalid, said + " " + khalid},
      {"a dropped joiner between other blanks", said + "\u00A0\u200C\u202F" + khalid, said + "  " + khalid},
      {"a damaged text keeps its bytes", "\xD8" + said + "\xFF", "\xD8" + said + "\xFF"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cleanName(c.text), c.clean) << c.what;
    EXPECT_EQ(cleanName(c.clean), c.clean) << c.what << ": a clean name is its own cleaning";
  }
}

// The quick test for an unclean character agrees with the rule for every code point: a character
// it passes, the rule keeps; one it flags, the rule changes.
TEST(CleanName, TheQuickTestAgreesWithTheRuleForEveryCodePoint) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // halves of a pair, no code point of their own
    const std::string between = "ا" + utf8(c) + "ب";
    ASSERT_EQ(cleanName(between) != between, isUncleanInName(c)) << std::hex << static_cast<std::uint32_t>(c);
  }
}

// Exactly the characters that draw nothing go (the default-ignorable code points and the
// interlinear annotation marks), exactly the blanks other than the plain one become a plain blank,
// and every other character that is neither a control nor a line break stays as it is.
TEST(CleanName, DropsExactlyWhatDrawsNothingAndMakesEveryOtherBlankAPlainOne) {
  const std::pair<char32_t, char32_t> drawNothing[] = {
      {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
      {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  const char32_t otherBlanks[] = {0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005,
                                  0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x202F, 0x205F, 0x3000};
  const auto in = [](char32_t c, auto&& set) {
    for (const auto& item : set) {
      if constexpr (std::is_same_v<std::decay_t<decltype(item)>, char32_t>) {
        if (c == item) return true;
      } else if (c >= item.first && c <= item.second) {
        return true;
      }
    }
    return false;
  };
  int dropped = 0;
  int blanked = 0;
  for (char32_t c = 0x20; c <= 0x10FFFF; ++c) {
    if (c >= 0x7F && c <= 0x9F) continue;      // control characters
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // halves of a pair: the table above drops them alone
    if (c == 0x2028 || c == 0x2029) continue;  // line and paragraph separators: breaks
    const std::string clean = cleanName("ا" + utf8(c) + "ب");
    if (in(c, drawNothing)) {
      ASSERT_EQ(clean, "اب") << std::hex << static_cast<std::uint32_t>(c);
      ++dropped;
    } else if (in(c, otherBlanks)) {
      ASSERT_EQ(clean, "ا ب") << std::hex << static_cast<std::uint32_t>(c);
      ++blanked;
    } else {
      ASSERT_EQ(clean, "ا" + utf8(c) + "ب") << std::hex << static_cast<std::uint32_t>(c);
    }
  }
  EXPECT_EQ(dropped, 1 + 1 + 1 + 2 + 2 + 5 + 5 + 5 + 16 + 1 + 16 + 1 + 1 + 12 + 4 + 8 + 4096);
  EXPECT_EQ(blanked, 16);
}

// A typed number reads in any of the user's digits and comes out in the digits and with the point
// the number readers know; what is no number (letters, a second point, no digit, a damaged UTF-8
// sequence, a minus sign inside the number) reads as nothing.
TEST(TypedNumbers, ArabicAndPersianDigitsReadAsWesternOnes) {
  const struct {
    const char* typed;
    std::optional<std::string> western;
  } cases[] = {
      {"٠١٢٣٤٥٦٧٨٩", "0123456789"},
      {"۰۱۲۳۴۵۶۷۸۹", "0123456789"},
      {"١٢٠٠٫٥", "1200.5"},
      {"1٢3.4", "123.4"},
      {"١٬٥٠٠ ٠٠٠", "1500000"},
      {" 16 ", "16"},
      {"-5000", "-5000"},
      {"−٥", "-5"},
      {".5", ".5"},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"١٫٢٫٣", std::nullopt},
      {"5-00", std::nullopt},
      {"12ب", std::nullopt},
      {"\xD9", std::nullopt},
      {"1\xD9\x20", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(westernNumber(c.typed), c.western) << c.typed;
}

TEST(Numbers, StoringRoundsHalvesToEven) {
  const std::pair<double, std::int64_t> cases[] = {{2.5, 2},   {3.5, 4},    {0.5, 0},    {1.5, 2},
                                                   {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7.0, 7}};
  for (auto [value, stored] : cases) EXPECT_EQ(roundHalfEven(value), stored) << value;
}

TEST(Numbers, AmountsAreTruncatedToThreeDecimals) {
  struct Case {
    double share, total, base;
    double amount;  // floor(share × total × 1000 / base) / 1000, worked on the decimals as written
  };
  const Case cases[] = {
      {1, 100, 3, 33.333},
      {2, 100, 3, 66.666},
      // A wife, the mother and a son over 24: truncated each, their total falls short of 100.
      {3, 100, 24, 12.5},
      {4, 100, 24, 16.666},
      {17, 100, 24, 70.833},
      {8, 100, 24, 33.333},
      {4, 1000, 24, 166.666},
      // Estates typed with decimals: exact thousandths must not lose one to the binary fraction
      // just below them (900 thousandths, 225, 210).
      {3, 1.20, 4, 0.9},
      {3, 0.30, 4, 0.225},
      {3, 0.7, 10, 0.21},
      {7, 1500.75, 24, 437.718},  // 10505250 / 24 = 437718.75 thousandths
      // A sole heir takes the whole estate, to the last thousandth.
      {3, 4.35, 3, 4.35},
      // 7 × 123456789.12 × 1000 = 864197523840 = 5040 × 171467762 + 3360.
      {7, 123456789.12, 5040, 171467.762},
      // A conversion after a conversion: the amounts of the first are the shares of the second.
      {33.333, 1000, 100, 333.33},
      {1.005, 1000, 1000, 1.005},
      {0.9, 1000, 1.20, 750},
      {33.333, 1.20, 100, 0.399},  // 399.996 thousandths
      // Beyond 2^53 thousandths: the double nearest the truncated amount.
      {1, 1e17, 3, 33333333333333333.333},
      // Amounts are never negative; the floor of one still goes downwards.
      {-1, 100, 3, -33.334},
      {-3, 1.20, 4, -0.9},
      {0, 100, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(truncatedShare(c.share, c.total, c.base), c.amount) << c.share << " of " << c.base << " of " << c.total;
  }
  // Amounts no double holds, and no base, give no plausible amount.
  EXPECT_EQ(truncatedShare(1e300, 1e300, 1), HUGE_VAL);
  EXPECT_TRUE(std::isinf(truncatedShare(1, 100, 0)));
  EXPECT_TRUE(std::isnan(truncatedShare(0, 100, 0)));
}

// Up to the largest estate the entry accepts (10^12), every share truncated to thousandths is
// written to the last thousandth: the text equals the one worked out in whole thousandths.
TEST(Numbers, SharesOfTheLargestEstateAreWrittenToTheThousandth) {
  const std::int64_t total = 1000000000000;
  const std::pair<std::int64_t, std::int64_t> parts[] = {{1, 3}, {2, 3}, {5, 7}, {17, 24}, {1, 6720}, {6719, 6720}};
  for (const auto& [share, base] : parts) {
    // share × total × 1000 / base, floored, in whole thousandths (the product, at most 6719 × 10^15,
    // fits in 64 bits).
    const std::int64_t exact = share * total * 1000 / base;
    std::string text = std::to_string(exact / 1000);
    std::string fraction = std::to_string(1000 + exact % 1000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    EXPECT_EQ(
        numberText(truncatedShare(static_cast<double>(share), static_cast<double>(total), static_cast<double>(base))),
        text)
        << share << "/" << base;
  }
}

TEST(Numbers, TruncationAndWholeness) {
  EXPECT_DOUBLE_EQ(truncate3(2.71828), 2.718);
  EXPECT_TRUE(isWhole(6.0));
  EXPECT_FALSE(isWhole(6.5));
}

TEST(Settings, ReadsSectionKeysAndKeepsEmptyValues) {
  Settings s = Settings::parse("; comment\r\n[database]\r\npassword=tamra\r\n\r\n[companion]\nprogram=\n");
  EXPECT_EQ(s.value("database/password").value_or("?"), "tamra");
  ASSERT_TRUE(s.value("companion/program").has_value());
  EXPECT_EQ(*s.value("companion/program"), "");
  EXPECT_FALSE(s.value("database/user").has_value());
  EXPECT_EQ(s.valueOr("x/y", "fallback"), "fallback");
}

// Every number is written in plain digits with at most fifteen significant ones: never in exponent
// form, however large or small, and without the binary noise of a double.
TEST(Numbers, AreWrittenInPlainDigitsNeverInExponentForm) {
  const std::pair<double, const char*> cases[] = {
      {125.0, "125"},
      {33.333, "33.333"},
      {0.1 + 0.2, "0.3"},
      {-2.5, "-2.5"},
      {1234567.891, "1234567.891"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1000000000000000"},
      {1e20, "100000000000000000000"},
      {6.85416666666667e19, "68541666666666700000"},
      {123456789012.345, "123456789012.345"},
      {0.000001, "0.000001"},
      {1.5e-7, "0.00000015"},
      {-0.0005, "-0.0005"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(numberText(value), text);
  }
}

TEST(Settings, AByteOrderMarkBeforeTheFirstSectionIsNotPartOfIt) {
  // Saved by an editor that writes UTF-8 with a mark; with CRLF as well.
  for (const char* text :
       {"\xEF\xBB\xBF[database]\npassword=tamra\n", "\xEF\xBB\xBF[database]\r\npassword=tamra\r\n"}) {
    const Settings s = Settings::parse(text);
    EXPECT_EQ(s.value("database/password").value_or("?"), "tamra") << text;
  }
  // The mark only counts at the very start: a key whose name holds one elsewhere is not the password.
  EXPECT_FALSE(Settings::parse("[database]\n\xEF\xBB\xBFpassword=x\n").value("database/password").has_value());
}
