// The page settler over a document of its own, on pages of a height a printer may report: one of
// no height (0, or a value that is no height at all) has no pages, so nothing is moved or parted
// and everything stands on page 0.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cmath>
#include <limits>

#include "platform/page_breaks.hpp"

using namespace tarnafal;

namespace {

// A heading over a long table and the notes under it, between paragraphs.
void fill(QTextDocument& doc) {
  QTextCursor cursor(&doc);
  for (int i = 0; i < 20; ++i) cursor.insertText(QStringLiteral("فقرة تسبق الجدول\n"));
  QTextBlockFormat heading;
  heading.setHeadingLevel(2);
  cursor.insertBlock(heading);
  cursor.insertText(QStringLiteral("عنوان"));
  cursor.insertBlock(QTextBlockFormat());
  QTextTableFormat tableFormat;
  tableFormat.setHeaderRowCount(1);
  QTextTable* table = cursor.insertTable(60, 2, tableFormat);
  for (int row = 0; row < table->rows(); ++row)
    table->cellAt(row, 0).firstCursorPosition().insertText(QString::number(row));
  cursor.movePosition(QTextCursor::End);
  for (int n = 1; n <= 5; ++n) {
    QTextBlockFormat note;
    platform::markNoteGroup(note, 1);
    cursor.insertBlock(note);
    cursor.insertText(QStringLiteral("ملاحظة %1").arg(n));
  }
}

}  // namespace

TEST(PageBreaks, PagesOfNoHeightLeaveTheDocumentAsItIs) {
  for (const double height :
       {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(height);
    QTextDocument doc;
    fill(doc);
    doc.setPageSize(QSizeF(600, 800));
    const int blocks = doc.blockCount();
    platform::keepTogetherOnPages(doc, height);
    EXPECT_EQ(doc.blockCount(), blocks);  // no table parted
    doc.pageCount();                      // every block laid out
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
      EXPECT_FALSE(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) << b.text().toStdString();
      ASSERT_GT(b.layout()->lineCount(), 0);
      EXPECT_EQ(platform::pageOfBlock(doc, b, height), 0);
      for (int i = 0; i < b.layout()->lineCount(); ++i) {
        EXPECT_EQ(platform::pageOfLine(doc, b, b.layout()->lineAt(i), height), 0);
      }
    }
  }
  // The same document on pages of a height is settled: its long table is parted between rows.
  QTextDocument doc;
  fill(doc);
  doc.setPageSize(QSizeF(600, 800));
  const int blocks = doc.blockCount();
  platform::keepTogetherOnPages(doc, 800);
  EXPECT_GT(doc.blockCount(), blocks);
}
