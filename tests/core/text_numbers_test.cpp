#include <gtest/gtest.h>

#include "core/numbers.hpp"
#include "core/settings.hpp"
#include "core/text.hpp"

using namespace tarnafal;

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1200abc", 1200}, {"abc", 0},     {" 7", 7},       {"", 0},          {"   ", 0},
      {"12.5 دينار", 12.5}, {"-3", -3},    {"1 200", 1200}, {"  4 5x", 45},    {"دينار 5", 0},
      {"2e3", 2000},     {"12e", 12},    {".5", 0.5},     {"10 ", 10},      {"+8", 8},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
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

TEST(Numbers, StoringRoundsHalvesToEven) {
  const std::pair<double, std::int64_t> cases[] = {
      {2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7.0, 7}};
  for (auto [value, stored] : cases) EXPECT_EQ(roundHalfEven(value), stored) << value;
}

TEST(Numbers, AmountsAreTruncatedToThreeDecimals) {
  EXPECT_DOUBLE_EQ(truncatedShare(1, 100, 3), 33.333);
  EXPECT_DOUBLE_EQ(truncatedShare(2, 100, 3), 66.666);
  // A wife, the mother and a son over 24: truncated each, their total falls short of 100.
  EXPECT_DOUBLE_EQ(truncatedShare(3, 100, 24), 12.5);
  EXPECT_DOUBLE_EQ(truncatedShare(4, 100, 24), 16.666);
  EXPECT_DOUBLE_EQ(truncatedShare(17, 100, 24), 70.833);
  EXPECT_DOUBLE_EQ(truncatedShare(4, 1000, 24), 166.666);
  EXPECT_DOUBLE_EQ(truncate3(2.71828), 2.718);
  EXPECT_TRUE(isWhole(6.0));
  EXPECT_FALSE(isWhole(6.5));
}

TEST(Settings, ReadsSectionKeysAndKeepsEmptyValues) {
  Settings s = Settings::parse("; comment\r\n[database]\r\npassword=lornsep\r\n\r\n[companion]\nprogram=\n");
  EXPECT_EQ(s.value("database/password").value_or("?"), "lornsep");
  ASSERT_TRUE(s.value("companion/program").has_value());
  EXPECT_EQ(*s.value("companion/program"), "");
  EXPECT_FALSE(s.value("database/user").has_value());
  EXPECT_EQ(s.valueOr("x/y", "fallback"), "fallback");
}
