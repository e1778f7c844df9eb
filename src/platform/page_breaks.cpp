#include "platform/page_breaks.hpp"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>

namespace tarnafal::platform {

namespace {

// A block that goes to the next page with what follows it (a caption over a table).
constexpr int kKeepWithNext = QTextFormat::UserProperty + 1;

// Enough for any document: each pass moves one thing on.
constexpr int kMostPasses = 200;

bool leadsOn(const QTextBlock& block) {
  return block.blockFormat().headingLevel() > 0 || block.blockFormat().boolProperty(kKeepWithNext);
}

// The page (from 0) on which a point of the laid-out document stands.
int pageOf(double y, double pageHeight) { return static_cast<int>(std::floor(y / pageHeight)); }

// The top of a block's first line: the layout moves a line that would cross the foot of a page to
// the next page, while the block itself may start at the foot. The layout counts in fixed-point
// steps, so a moved line may stand a fraction of a pixel above its page: one pixel is added.
double firstLineTop(const QTextDocument& doc, const QTextBlock& block) {
  const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
  const QTextLayout* layout = block.layout();
  return rect.top() + (layout && layout->lineCount() > 0 ? layout->lineAt(0).y() : 0) + 1;
}

int pageOfRow(const QTextDocument& doc, QTextTable* table, int row, double pageHeight) {
  return pageOfBlock(doc, table->cellAt(row, 0).firstCursorPosition().block(), pageHeight);
}

// Finds the first thing at the foot of a page that should go to the next page with what follows,
// moves it there and says so: a heading whose next text or table starts on the next page, and a
// table whose first page holds no more than its heading row and one row.
bool keepTogether(QTextDocument& doc, double pageHeight) {
  doc.pageCount();  // lays the document out
  // The first of the headings and captions that stand one after another above the text they lead to.
  QTextBlock heading;
  auto moveHeading = [&](int pageOfNext) {
    if (!heading.isValid() || pageOfBlock(doc, heading, pageHeight) == pageOfNext) return false;
    QTextBlockFormat format = heading.blockFormat();
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) return false;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(heading).setBlockFormat(format);
    return true;
  };
  for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
      const int first = pageOfRow(doc, table, 0, pageHeight);
      if (moveHeading(first)) return true;
      const QTextBlock lead = heading;
      heading = QTextBlock();
      // A table that fits on a page is not split at all; a longer one not after its first row.
      const bool fits = doc.documentLayout()->frameBoundingRect(table).height() < pageHeight * 0.9;
      const int last = table->rows() - 1;
      for (int row = 1; row <= last && (fits || row <= 2); ++row) {
        if (pageOfRow(doc, table, row, pageHeight) == first) continue;
        // The table moves with its caption or heading, or else with the block it stands under.
        const QTextBlock before = lead.isValid() ? lead : table->firstCursorPosition().block().previous();
        if (!before.isValid()) break;
        QTextBlockFormat format = before.blockFormat();
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) break;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(before).setBlockFormat(format);
        return true;
      }
      continue;
    }
    const QTextBlock block = it.currentBlock();
    if (!block.isValid() || block.text().trimmed().isEmpty()) continue;
    if (leadsOn(block)) {
      if (!heading.isValid()) {
        heading = block;
      } else if (moveHeading(pageOfBlock(doc, block, pageHeight))) {
        return true;
      }
      continue;
    }
    if (moveHeading(pageOfBlock(doc, block, pageHeight))) return true;
    heading = QTextBlock();
  }
  return false;
}

}  // namespace

void keepWithNext(QTextBlockFormat& format) { format.setProperty(kKeepWithNext, true); }

int pageOfBlock(const QTextDocument& doc, const QTextBlock& block, double pageHeight) {
  return pageOf(firstLineTop(doc, block), pageHeight);
}

void keepTogetherOnPages(QTextDocument& doc, double pageHeight) {
  for (int pass = 0; pass < kMostPasses && keepTogether(doc, pageHeight); ++pass) {
  }
}

}  // namespace tarnafal::platform
