// The console view: right to left at character columns, and a page of the size it was made for
// drawn whole.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "platform/console_view.hpp"
#include "support/console_pages.hpp"

using namespace tarnafal;
using namespace tarnafal::platform;

TEST(ConsoleView, CountsColumnsFromTheRightEdge) {
  Console console;
  ConsoleView view(console);
  console.print({Console::Zone{}, "( عــن )", Console::Tab{65}, 24});
  const QImage image = test_support::drawnConsole(view, view.pageSize(100, 5));
  // Column n starts (n - 1) cells from the right edge and its text runs leftwards: the text at
  // column 15 lies between the 14th and the 64th cell, the base at column 65 beyond the 64th.
  auto edge = [&](int cells) { return image.width() - static_cast<int>(std::lround(cells * view.cellWidth())); };
  const int line = view.lineHeight();
  EXPECT_EQ(test_support::inkIn(image, QRect(edge(14) + 1, 0, image.width(), line)), 0);
  EXPECT_GT(test_support::inkIn(image, QRect(edge(64) + 1, 0, edge(14) - edge(64), line)), 0);
  EXPECT_GT(test_support::inkIn(image, QRect(0, 0, edge(64) + 1, line)), 0);
  // Nothing below the one printed line.
  EXPECT_EQ(test_support::inkIn(image, QRect(0, line, image.width(), image.height())), 0);
}

TEST(ConsoleView, APageOfItsWidestAndLongestLinesIsDrawnWhole) {
  // Lines as a page of the solving window holds them: the tatweel rules that reach furthest left, a
  // heir line with its unit at column 80, two of the longest notes, and text on the last line of the
  // page.
  std::string rule = " ";
  for (int i = 0; i < 129; ++i) rule += "ـ";
  rule += "   ";
  Console console;
  const int columns = 138;
  // Every statement below stays on one line.
  const int lines = 52;
  for (int i = 0; i < lines; ++i) {
    switch (i % 5) {
      case 0:
        console.print({Console::Spc{5}, rule});
        break;
      case 1:
        console.print({Console::Spc{5}, 12, ":-  ", "عبد الرحمن", Console::Zone{}, Console::Tab{44}, "ابن ابن الابن",
                       Console::Tab{65}, 24, Console::Zone{}, Console::Tab{80}, "دينار اردني"});
        break;
      case 2:
        console.print(
            {Console::Zone{}, 3, "- ",
             "لاحظ انه بعد احتساب جميع الاخوة في تحديد حصة الجد ، يعاد حساب حصصهم وكأن الجد غير موجود معهم.  "});
        break;
      case 3:
        // The longest note: the paternal brothers and sisters counted against the grandfather, at
        // their longest several brothers and one sister.
        console.print({Console::Zone{}, 4, "- ",
                       "بعد احتساب (الاخوة لاب والاخت لاب ) في تحديد حصة الجد ، اخذت الاخوات الشقيقات الباقي وهو لا "
                       "يزيد على فرضهن ( الثلثين ) ، فلم يبق بعدهن شيء . "});
        break;
      default:
        console.print({Console::Spc{5},
                       " ( آباؤكم وابناؤكم لاتدرون ايهم اقرب لكم نفعا ، فريضةً من الله ، ان الله كان عليماً حكيما )  "});
    }
  }
  ASSERT_EQ(console.lineCount(), static_cast<std::size_t>(lines) + 1);  // and the empty line after the last
  ConsoleView view(console);
  const QSize page = view.pageSize(columns, lines);
  EXPECT_EQ(page.height(), lines * view.lineHeight());
  EXPECT_GE(page.width(), columns * view.cellWidth());
  const test_support::PageFit fit = test_support::fitOfPage(view, page);
  EXPECT_EQ(fit.inkLeftOfPage, 0) << "a line runs past the left edge";
  EXPECT_EQ(fit.inkBelowPage, 0) << "the last line is cut at the bottom";
  EXPECT_GT(fit.inkOnPage, 0);
  // Every line shows: the last line of the page has ink of its own.
  EXPECT_GT(
      test_support::inkIn(fit.drawn, QRect(0, (lines - 1) * view.lineHeight(), fit.drawn.width(), view.lineHeight())),
      0);
}
