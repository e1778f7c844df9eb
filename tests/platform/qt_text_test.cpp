// The one conversion between Qt's strings and the program's UTF-8, and the rule for names on Qt's
// side: half of a surrogate pair pasted alone stands for no character and goes (Qt alone would
// write it as "?"), a whole pair is one character the rule judges as such.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "platform/qt_text.hpp"

using namespace tarnafal;

namespace {
QString withHalf(const char* before, char16_t half, const char* after) {
  return QString::fromUtf8(before) + QChar(half) + QString::fromUtf8(after);
}
}  // namespace

TEST(QtText, ALoneSurrogateHalfIsLeftOutNeverWrittenAsAQuestionMark) {
  struct Case {
    const char* what;
    QString text;
    std::string utf8;
  };
  const Case cases[] = {
      {"a high half inside", withHalf("هالة", 0xD83D, "علي"), "هالةعلي"},
      {"a low half inside", withHalf("هالة", 0xDE00, "علي"), "هالةعلي"},
      {"a high half at the end", withHalf("هالة", 0xD83D, ""), "هالة"},
      {"a low half at the start", withHalf("", 0xDC00, "هالة"), "هالة"},
      {"two low halves", withHalf("", 0xDE00, "") + QChar(0xDE01), ""},
      {"a high half before a whole pair", withHalf("هالة", 0xD83D, "\U0001F600"), "هالة\U0001F600"},
      {"a whole pair stays", QString::fromUtf8("ب\U0001F600ت"), "ب\U0001F600ت"},
      {"a question mark typed stays", QString::fromUtf8("من؟ ?"), "من؟ ?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUtf8(c.text), c.utf8) << c.what;
    EXPECT_EQ(cleanName(c.text), QString::fromUtf8(c.utf8)) << c.what;
  }
}

// The rule on Qt's strings is the rule on UTF-8, a character beyond the first 65536 (written as a
// pair) included: a tag or a variation selector of the supplement draws nothing and goes.
TEST(QtText, TheRuleForNamesJudgesAPairAsTheCharacterItWrites) {
  const char* names[] = {
      "هالة\U000E0041",      "\U000E0001هالة\U000E007F",
      "هالة\U000E0100",      "هالة\U0001D173",
      "هالة\U0001BCA0",      "هالة\u200C",
      "هالة\u00A0علي",       "هالة\n\tعلي",
      "هالة \U0001F600 علي", "هالة",
  };
  for (const char* name : names) {
    EXPECT_EQ(toUtf8(cleanName(QString::fromUtf8(name))), cleanName(std::string_view(name))) << name;
  }
  EXPECT_EQ(cleanName(QString::fromUtf8("هالة\U000E0041")), QString::fromUtf8("هالة"));
}
