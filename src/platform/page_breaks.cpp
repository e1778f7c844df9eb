#include "platform/page_breaks.hpp"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace tarnafal::platform {

namespace {

// A block that goes to the next page with what follows it (a caption over a table).
constexpr int kKeepWithNext = QTextFormat::UserProperty + 1;
// The notes under a worked example's table: every note of one table carries the same number.
constexpr int kNoteGroup = QTextFormat::UserProperty + 2;
// A block whose page break was taken back, as it left a page empty: it is not asked for again, so
// that two mends never undo each other for ever.
constexpr int kBreakTakenBack = QTextFormat::UserProperty + 6;

// A block that holds a picture (an image of its own in the text).
bool holdsPicture(const QTextBlock& block) {
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    if (it.fragment().charFormat().isImageFormat()) return true;
  }
  return false;
}

bool isBlank(const QTextBlock& block) {
  return block.text().trimmed().isEmpty() && !QTextCursor(block).currentTable() && !holdsPicture(block);
}

// A paragraph that ends with ":" introduces what follows it when that is a table, a list or a
// picture (or a caption over one of them): it goes on to the next page with it, as a heading does.
bool introduces(const QTextBlock& block) {
  if (block.textList() || QTextCursor(block).currentTable()) return false;
  QString text = block.text();
  // The blanks and joiners a line is kept from breaking at stand as no-break spaces and format
  // characters.
  while (!text.isEmpty() && (text.back().isSpace() || text.back().category() == QChar::Other_Format)) text.chop(1);
  if (!text.endsWith(u':')) return false;
  QTextBlock next = block.next();
  while (next.isValid() && isBlank(next)) next = next.next();
  if (!next.isValid()) return false;
  const QTextBlockFormat format = next.blockFormat();
  return QTextCursor(next).currentTable() || next.textList() || holdsPicture(next) ||
         (format.boolProperty(kKeepWithNext) && format.headingLevel() == 0);
}

bool leadsOn(const QTextBlock& block) {
  return block.blockFormat().headingLevel() > 0 || block.blockFormat().boolProperty(kKeepWithNext) || introduces(block);
}

// How a page may end inside a table or under one.
constexpr int kLeastRowsOnAPage = 3;          // body rows of a split table on its first and on its last page
constexpr std::size_t kLeastNotesAtFoot = 3;  // notes left at the foot of a page when the rest go on
constexpr std::size_t kLeastNotesAtHead = 3;  // notes carried over to the head of the next page
constexpr int kLeastLinesUnderHeading = 2;    // lines under a heading at the foot of its page

// Whether pages of this height can be counted: a printer that reports no page height (0) has none.
bool hasPages(double pageHeight) { return std::isfinite(pageHeight) && pageHeight > 0; }

// The page (from 0) on which a point of the layout stands; page 0 when there are no pages to count.
int pageAt(double y, double pageHeight) {
  if (!hasPages(pageHeight) || !std::isfinite(y)) return 0;
  constexpr double kLastPage = std::numeric_limits<int>::max() / 2;
  return static_cast<int>(std::clamp(std::floor(y / pageHeight), 0.0, kLastPage));
}

// Where a line of a laid-out block stands in the document. The block's box starts where the block
// does; a first line that would cross the foot of a page the layout sets lower, at the head of the
// next, within the block's own layout, so the line's place is counted from the box's top.
double topOfLine(const QTextDocument& doc, const QTextBlock& block, const QTextLine& line) {
  return doc.documentLayout()->blockBoundingRect(block).top() + line.y();
}

// The pages (from 0) of the top of the first line and of the foot of the last line of a laid-out
// block; a block without lines stands on page -1.
std::pair<int, int> pagesOf(const QTextDocument& doc, const QTextBlock& block, double pageHeight) {
  const QTextLayout* layout = block.layout();
  if (!layout || layout->lineCount() == 0) return {-1, -1};
  // The layout counts in fixed-point steps, so a line moved to a page may stand a fraction of a
  // pixel above it: one pixel is added to the top, and taken from the foot.
  const double top = topOfLine(doc, block, layout->lineAt(0)) + 1;
  const QTextLine last = layout->lineAt(layout->lineCount() - 1);
  const double bottom = topOfLine(doc, block, last) + last.height() - 1;
  return {pageAt(top, pageHeight), pageAt(bottom, pageHeight)};
}

int firstPageOf(const QTextDocument& doc, const QTextBlock& block, double pageHeight) {
  return pagesOf(doc, block, pageHeight).first;
}

// The pages on which a row of a table starts and ends, over all its cells.
std::pair<int, int> pagesOfRow(const QTextDocument& doc, QTextTable* table, int row, double pageHeight) {
  int first = std::numeric_limits<int>::max();
  int last = -1;
  for (int column = 0; column < table->columns(); ++column) {
    const QTextTableCell cell = table->cellAt(row, column);
    for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
      const auto [top, foot] = pagesOf(doc, b, pageHeight);
      if (top >= 0) {
        first = std::min(first, top);
        last = std::max(last, foot);
      }
      if (b == cell.lastCursorPosition().block()) break;
    }
  }
  return {first, last};
}

// Lays a document out page by page so that nothing stands badly at the foot of a page, by asking
// for page breaks and by parting long tables between rows. The faults are mended from the top of
// the document down, one at a time, the document laid out again after each: a mend moves only what
// follows it, so a place already settled is never unsettled again (a mend that moves a group of
// notes takes back the breaks asked for inside the group before, and a break taken back, as it left
// a page empty, is not asked for again). A fault that cannot be mended (a paragraph longer than a
// page) is left as it is.
class PageSettler {
 public:
  PageSettler(QTextDocument& doc, double pageHeight) : doc_(doc), pageHeight_(pageHeight) {}

  void settle() {
    for (int pass = 0; pass < 2000 && mendFirstFault(); ++pass) {
    }
  }

 private:
  bool mendFirstFault() {
    doc_.pageCount();  // the layout is made lazily: all of it now
    // The headings and captions that stand one after another above the text they lead to.
    QTextBlock lead;
    // A heading whose text under it has one line so far: what comes next stands on its page too.
    QTextBlock shortUnder;
    // The page of the last line of what stands before. A break asked for may find the foot of a table
    // (its border under the last row) reaching a little over the foot of its page: the page after
    // is then left empty, and the break, not needed there, is taken back.
    int lastPage = -1;
    // The table just above whose foot reaches over the foot of the page of its last row. The layout
    // then sets the line under it across that foot, and a break before the line would leave the
    // next page empty: the table goes on to the next page with what follows it.
    QTextTable* overhanging = nullptr;
    for (QTextFrame::iterator it = doc_.rootFrame()->begin(); !it.atEnd(); ++it) {
      if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
        const int first = pagesOfRow(doc_, table, 0, pageHeight_).first;
        if (first > lastPage + 1 && (table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
          QTextTableFormat format = table->format();
          format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
          table->setFormat(format);
          return true;
        }
        if (keepsUnder(shortUnder, first)) return true;
        // A table moved on takes along a heading standing with one line above it.
        const QTextBlock heading = std::exchange(shortUnder, QTextBlock());
        if (mendTable(table, lead.isValid() ? lead : heading)) return true;
        lead = QTextBlock();
        lastPage = pagesOfRow(doc_, table, table->rows() - 1, pageHeight_).second;
        overhanging =
            doc_.documentLayout()->frameBoundingRect(table).bottom() > (lastPage + 1) * pageHeight_ ? table : nullptr;
        continue;
      }
      const QTextBlock block = it.currentBlock();
      if (!block.isValid() || block.text().trimmed().isEmpty()) continue;
      const int page = firstPageOf(doc_, block, pageHeight_);
      if (page > lastPage + 1 && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
        format.setProperty(kBreakTakenBack, true);
        QTextCursor(block).setBlockFormat(format);
        return true;
      }
      QTextTable* const tableAbove = std::exchange(overhanging, nullptr);
      if (keepsUnder(shortUnder, page)) return true;
      // What moves on to the next page moves with the heading standing with one line above it.
      const QTextBlock heading = std::exchange(shortUnder, QTextBlock());
      lastPage = pagesOf(doc_, block, pageHeight_).second;
      if (leadsOn(block)) {
        if (!lead.isValid()) {
          lead = heading.isValid() ? heading : block;
        } else if (page != firstPageOf(doc_, lead, pageHeight_) && breakBefore(lead)) {
          return true;
        }
        continue;
      }
      if (lead.isValid() && page != firstPageOf(doc_, lead, pageHeight_) && breakBefore(lead)) return true;
      // A paragraph runs over the foot of a page: to the head of the next, with what leads to it.
      // (The text layout, asked to draw one page, also draws the line above the page of a
      // paragraph that runs on from the page before; hidden by the clip, that line would still be
      // in the page's text, and a reader copying or searching the PDF would get it twice.)
      const auto [top, foot] = pagesOf(doc_, block, pageHeight_);
      if (top != foot && tableAbove && breakBefore(leadOf(tableAbove))) return true;
      if (top != foot && breakBefore(lead.isValid() ? lead : heading.isValid() ? heading : block)) return true;
      if (lead.isValid() && lead.blockFormat().headingLevel() > 0 &&
          block.layout()->lineCount() < kLeastLinesUnderHeading) {
        shortUnder = lead;
      }
      lead = QTextBlock();
      if (const int group = block.blockFormat().intProperty(kNoteGroup);
          group > 0 && block.next().blockFormat().intProperty(kNoteGroup) != group && mendNotes(block)) {
        return true;
      }
    }
    return false;
  }

  // A heading never stands at the foot of a page with a single line under it: when what follows
  // that line (first on `page`) goes on to another page, the heading and its line go on too.
  bool keepsUnder(const QTextBlock& heading, int page) {
    return heading.isValid() && page != firstPageOf(doc_, heading, pageHeight_) && breakBefore(heading);
  }

  // A table that fits on a page stays whole on one page: when it does not fit at the foot of its
  // page it goes on to the next with what leads to it, or alone when the two do not fit on one page
  // (what leads to it then ends the page before, unless it is a paragraph that introduces the
  // table with ":"). A longer one, or one whose introduction does not let it go alone, goes on
  // over the page between two rows, never inside a row, with at least three rows on its first page
  // and on its last. The layout itself would part a table inside a row, so the table is made two:
  // the rows that go on become a table of their own, under a copy of the heading row, at the head
  // of the next page.
  bool mendTable(QTextTable* table, const QTextBlock& lead) {
    const QTextBlock under = table->firstCursorPosition().block().previous();
    const double height = naturalHeight(table);
    const bool fits = height <= pageHeight_;
    const bool alone = fits && lead.isValid() && heightFrom(lead, under) + height > pageHeight_ &&
                       mayEndAPage(nonEmptyBefore(table->firstCursorPosition().block()));
    const int first = pagesOfRow(doc_, table, 0, pageHeight_).first;
    // The layout moves the whole table on when its first rows do not fit: its lead goes with it.
    if (lead.isValid() && !alone && first != firstPageOf(doc_, lead, pageHeight_) && breakBefore(lead)) return true;
    const int rows = table->rows();
    if (first == pagesOfRow(doc_, table, rows - 1, pageHeight_).second) return false;
    // What goes on with the table when it moves: its caption or heading, or else the block it
    // stands under.
    const QTextBlock before = lead.isValid() && !alone ? lead : under;
    const bool parts =
        rows > 1 + 2 * kLeastRowsOnAPage && pagesOfRow(doc_, table, kLeastRowsOnAPage, pageHeight_).second == first;
    if ((fits || !parts) && before.isValid() && breakBefore(before)) return true;
    if (!parts) return false;
    int part = kLeastRowsOnAPage + 1;
    while (part < rows && pagesOfRow(doc_, table, part, pageHeight_).second == first) ++part;
    splitTable(table, std::min(part, rows - kLeastRowsOnAPage));
    return true;
  }

  // Whether the paragraph a table stands under may end a page before it when the two do not fit on
  // one: an example's statement, not a heading or a caption (a single line), nor a paragraph that
  // introduces the table with ":".
  static bool mayEndAPage(const QTextBlock& above) {
    return above.isValid() && above.blockFormat().headingLevel() == 0 && !introduces(above) &&
           !QTextCursor(above).currentTable() && above.layout() &&
           above.layout()->lineCount() >= kLeastLinesUnderHeading;
  }

  // The height of a table on one page. The layout sets a row that does not fit at the foot of a
  // page at the head of the next, under its heading row again, and counts the room so left in the
  // table's height: that room is taken out, the space between two rows on one page left in.
  double naturalHeight(QTextTable* table) const {
    auto edges = [&](int row) {
      double top = std::numeric_limits<double>::max();
      double bottom = std::numeric_limits<double>::lowest();
      for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        top = std::min(top, doc_.documentLayout()->blockBoundingRect(cell.firstCursorPosition().block()).top());
        bottom = std::max(bottom, doc_.documentLayout()->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
      }
      return std::pair{top, bottom};
    };
    double spacing = 0;  // between two rows on one page
    double room = 0;     // between two rows on two pages, less that spacing
    int breaks = 0;
    for (int row = 1; row < table->rows(); ++row) {
      const double between = edges(row).first - edges(row - 1).second;
      if (pagesOfRow(doc_, table, row, pageHeight_).first > pagesOfRow(doc_, table, row - 1, pageHeight_).second) {
        room += between;
        ++breaks;
      } else {
        spacing = between;
      }
    }
    return doc_.documentLayout()->frameBoundingRect(table).height() - room + breaks * spacing;
  }

  // The height of the blocks from `from` down to `to`, both counted.
  double heightFrom(QTextBlock from, const QTextBlock& to) const {
    double height = 0;
    for (; from.isValid(); from = from.next()) {
      height += doc_.documentLayout()->blockBoundingRect(from).height();
      if (from == to) break;
    }
    return height;
  }

  // The rows of `table` from `row` on become a table of their own at the head of the next page,
  // under a copy of the heading row.
  void splitTable(QTextTable* table, int row) {
    QTextTableFormat format = table->format();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // A block of its own after the table, in which the new table is put (the layout hides an
    // empty block before a table).
    QTextCursor at(doc_.rootFrame()->lastCursorPosition());
    at.setPosition(table->lastPosition() + 1);
    at.insertBlock();
    at.movePosition(QTextCursor::PreviousBlock);
    QTextBlockFormat empty;
    empty.setLayoutDirection(Qt::RightToLeft);
    at.setBlockFormat(empty);
    const int rows = table->rows();
    QTextTable* rest = at.insertTable(1 + rows - row, table->columns(), format);
    copyRow(table, 0, rest, 0);
    for (int r = row; r < rows; ++r) copyRow(table, r, rest, 1 + r - row);
    table->removeRows(row, rows - row);
    // The table's foot (its border under the last row) may reach a little over the page's foot:
    // the rest then starts on the next page already, and a break would leave that page empty.
    doc_.pageCount();
    const double foot = doc_.documentLayout()->frameBoundingRect(table).bottom();
    const int lastPage = pagesOfRow(doc_, table, table->rows() - 1, pageHeight_).second;
    if (foot > (lastPage + 1) * pageHeight_) {
      format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
      rest->setFormat(format);
    }
  }

  static void copyRow(QTextTable* from, int fromRow, QTextTable* to, int toRow) {
    for (int column = 0; column < from->columns(); ++column) {
      const QTextTableCell source = from->cellAt(fromRow, column);
      QTextTableCell target = to->cellAt(toRow, column);
      target.setFormat(source.format());
      QTextCursor write = target.firstCursorPosition();
      bool firstBlock = true;
      for (QTextBlock b = source.firstCursorPosition().block(); b.isValid(); b = b.next()) {
        if (!firstBlock) write.insertBlock();
        firstBlock = false;
        write.setBlockFormat(b.blockFormat());
        write.setBlockCharFormat(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) write.insertText(it.fragment().text(), it.fragment().charFormat());
        if (b == source.lastCursorPosition().block()) break;
      }
    }
  }

  // The notes under a table, `lastNote` their last. Split over two pages, at least three stay at the
  // foot and at least three go on; a group too short for that goes on whole. A page never starts
  // with fewer than three notes of a table left on the page before: such a group goes on with its
  // table (unless a heading of its own above it goes with it and heads the page).
  bool mendNotes(const QTextBlock& lastNote) {
    const int group = lastNote.blockFormat().intProperty(kNoteGroup);
    std::vector<QTextBlock> notes;
    for (QTextBlock b = lastNote; b.isValid() && b.blockFormat().intProperty(kNoteGroup) == group; b = b.previous()) {
      notes.insert(notes.begin(), b);
    }
    const int firstPage = firstPageOf(doc_, notes.front(), pageHeight_);
    std::size_t atFoot = 0;
    while (atFoot < notes.size() && firstPageOf(doc_, notes[atFoot], pageHeight_) == firstPage) ++atFoot;
    const std::size_t atHead = notes.size() - atFoot;
    const QTextBlock above = nonEmptyBefore(notes.front());
    // A heading over the notes goes on with them and heads the page.
    const bool underHeading = above.isValid() && leadsOn(above);
    QTextTable* table = underHeading ? nullptr : tableOf(above);
    if (atHead == 0) {
      // Whole on one page: fewer than three at the head of a page, their table left on the page
      // before, take the table along.
      if (notes.size() >= kLeastNotesAtHead || !table ||
          pagesOfRow(doc_, table, table->rows() - 1, pageHeight_).second >= firstPage) {
        return false;
      }
      return breakBefore(leadOf(table)) && notesInLine(notes, 0);
    }
    if (atFoot >= kLeastNotesAtFoot && atHead >= kLeastNotesAtHead) return false;
    if (atFoot >= kLeastNotesAtFoot && notes.size() - kLeastNotesAtHead >= kLeastNotesAtFoot) {
      const std::size_t from = notes.size() - kLeastNotesAtHead;
      return breakBefore(notes[from]) && notesInLine(notes, from + 1);
    }
    // All go on together: with the heading over them, or a short group with its table.
    if (underHeading) return breakBefore(firstOfLeads(above)) && notesInLine(notes, 0);
    if (notes.size() < kLeastNotesAtHead && table && breakBefore(leadOf(table))) return notesInLine(notes, 0);
    return breakBefore(notes.front()) && notesInLine(notes, 1);
  }

  // A note of the group asked to head a page before, from `from` on, goes back in line.
  static bool notesInLine(const std::vector<QTextBlock>& notes, std::size_t from) {
    for (std::size_t i = from; i < notes.size(); ++i) {
      QTextBlockFormat format = notes[i].blockFormat();
      if (!(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) continue;
      format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
      QTextCursor(notes[i]).setBlockFormat(format);
    }
    return true;
  }

  // The block before `block`, passing over empty ones (the layout's own between a table and text).
  static QTextBlock nonEmptyBefore(const QTextBlock& block) {
    QTextBlock b = block.previous();
    while (b.isValid() && b.text().trimmed().isEmpty() && !QTextCursor(b).currentTable()) b = b.previous();
    return b;
  }

  // The table a block stands in, or none.
  static QTextTable* tableOf(const QTextBlock& block) {
    return block.isValid() ? QTextCursor(block).currentTable() : nullptr;
  }

  // The first of the headings and captions that stand one after another down to `lead`.
  static QTextBlock firstOfLeads(QTextBlock lead) {
    for (QTextBlock b = nonEmptyBefore(lead); b.isValid() && leadsOn(b); b = nonEmptyBefore(b)) lead = b;
    return lead;
  }

  // Where a table starts when it goes on to the next page: its caption or heading, or else the
  // block it stands under.
  static QTextBlock leadOf(QTextTable* table) {
    const QTextBlock under = table->firstCursorPosition().block().previous();
    const QTextBlock above = nonEmptyBefore(table->firstCursorPosition().block());
    return above.isValid() && leadsOn(above) ? firstOfLeads(above) : under;
  }

  // The next content starts on a new page at `block`; false when it already does, and the fault
  // stays.
  bool breakBefore(const QTextBlock& block) {
    QTextBlockFormat format = block.blockFormat();
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) return false;
    if (format.boolProperty(kBreakTakenBack)) return false;
    // A block that heads its page already would leave an empty page behind it.
    const double top = doc_.documentLayout()->blockBoundingRect(block).top();
    if (top - std::floor((top + 1) / pageHeight_) * pageHeight_ < 2) return false;
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
    return true;
  }

  QTextDocument& doc_;
  const double pageHeight_;
};

}  // namespace

void keepWithNext(QTextBlockFormat& format) { format.setProperty(kKeepWithNext, true); }

void markNoteGroup(QTextBlockFormat& format, int group) { format.setProperty(kNoteGroup, group); }

int pageOfBlock(const QTextDocument& doc, const QTextBlock& block, double pageHeight) {
  return firstPageOf(doc, block, pageHeight);
}

int pageOfLine(const QTextDocument& doc, const QTextBlock& block, const QTextLine& line, double pageHeight) {
  return pageAt(topOfLine(doc, block, line) + line.height() / 2, pageHeight);
}

void keepTogetherOnPages(QTextDocument& doc, double pageHeight) {
  // Without a page height there are no pages, and nothing stands at the foot of one.
  if (!hasPages(pageHeight)) return;
  PageSettler(doc, pageHeight).settle();
}

}  // namespace tarnafal::platform
