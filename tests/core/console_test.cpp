#include <gtest/gtest.h>

#include "core/console.hpp"
#include "core/text.hpp"

using namespace tarnafal;
using Zone = Console::Zone;
using Tab = Console::Tab;
using Spc = Console::Spc;

TEST(Console, ZonesStartEvery14Columns) {
  Console c;
  c.print({Zone{}, Zone{}, Zone{}, "( عــن )", Tab{65}, 24});
  const auto& line = c.lines()[0];
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[0].column, 43);
  EXPECT_EQ(line[1].column, 65);
  EXPECT_EQ(line[1].text, " 24 ");
  // A zone step from inside a zone goes to the next zone, never stays.
  c.print({"abc", Zone{}, "x"});
  EXPECT_EQ(c.lines()[1][1].column, 15);
  c.print({blanks(14), Zone{}, "y"});
  EXPECT_EQ(c.lines()[2][1].column, 29);
}

TEST(Console, TabWrapsToTheNextLineWhenPastItsColumn) {
  Console c;
  std::string longName(50, 'n');
  c.print({Spc{5}, 1, ":-  ", longName, Zone{}, Tab{44}, "rel", Tab{65}, 3});
  // 5 blanks, " 1 " and ":-  " take columns 1..12; the name ends at 62; the zone goes to 71.
  ASSERT_EQ(c.lineCount(), 3u);  // the heir line, the wrapped line, and the new current line
  EXPECT_EQ(c.lines()[1][0].column, 44);
  EXPECT_EQ(c.lines()[1][0].text, "rel");
  EXPECT_EQ(c.lines()[1][1].column, 65);
  // A tab to the column it already stands at stays on the line.
  Console d;
  d.print({"12345", Tab{6}, "x"});
  EXPECT_EQ(d.lineText(0), "12345x");
}

TEST(Console, NumbersAndLineEnds) {
  EXPECT_EQ(Console::formatNumber(24), " 24 ");
  EXPECT_EQ(Console::formatNumber(-3), "-3 ");
  EXPECT_EQ(Console::formatNumber(16.666), " 16.666 ");
  EXPECT_EQ(Console::formatNumber(0), " 0 ");

  Console c;
  c.print({Spc{3}, 1, ":-", " توفى المدعو: ", Spc{2}, "زيد"});
  EXPECT_EQ(c.lineText(0), "    1 :- توفى المدعو:   زيد");
  c.print({});             // an empty line
  c.print({"a", Zone{}});  // a trailing zone keeps the line open
  c.print({"b"});
  EXPECT_EQ(c.lineText(1), "");
  EXPECT_EQ(c.lineText(2), "a             b");
  EXPECT_EQ(c.currentLine(), 3u);
  c.clear();
  EXPECT_EQ(c.lineCount(), 1u);
  EXPECT_EQ(c.currentColumn(), 1);
  EXPECT_EQ(c.lineText(0), "");
}

TEST(Console, PageBreakRunsTheHookBeforeClearing) {
  Console c;
  std::size_t linesSeenByHook = 0;
  c.setPageHook([&] { linesSeenByHook = c.lineCount(); });
  c.print({"one"});
  c.print({"two"});
  c.pageBreak();
  EXPECT_EQ(linesSeenByHook, 3u);  // the page was still there when the hook ran
  EXPECT_EQ(c.lineCount(), 1u);
}

// A name stored with a line break and invisible controls prints on one line and takes the columns
// it shows in, so what follows it stands where it would after the name as it shows.
TEST(Console, AStoredNamePrintsOnOneLineInTheColumnsItShowsIn) {
  Console c;
  c.print({"سعيد\r\nخالد\u200F", Tab{12}, "ابن"});
  ASSERT_EQ(c.lineCount(), 2u);
  EXPECT_EQ(c.lineText(0), "سعيد خالد  ابن");
  EXPECT_EQ(c.lines()[0][1].column, 12);
  EXPECT_EQ(c.currentColumn(), 1);
}
