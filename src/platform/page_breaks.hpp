#pragma once
// The pages of a document laid out by Qt's text layout (the formatted report, the program's
// documents): nothing stands badly at the foot of a page. A heading, a block marked to go with what
// follows it, or a paragraph that ends with ":" over a table, a list or a picture, is never the last
// thing on its page, nor a heading with a single line under it; a paragraph never runs over a page;
// a table that fits on a page is not split, a longer one only between rows, at least three on each
// page, under its heading row again; the notes under a table are not left one or two at a page's
// foot or head, and never head a page fewer than three while their table stands on the page before.
// Pages of no height (a printer that reports none) have nothing to settle: all is on page 0.
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextLine>

namespace tarnafal::platform {

// Marks a block (a caption over a table, the line that introduces a table) to go to the next page
// with what follows it, as a heading does, rather than stand alone at the foot of a page.
void keepWithNext(QTextBlockFormat& format);
// Marks a block as one of the notes under a table; the notes of one table share `group` (above 0).
void markNoteGroup(QTextBlockFormat& format, int group);

// The page (from 0) on which the first line of a block of a laid-out document stands, on pages of
// `pageHeight` of the layout's units; -1 for a block without lines.
int pageOfBlock(const QTextDocument& doc, const QTextBlock& block, double pageHeight);
// The page (from 0) on which a line of a laid-out block stands.
int pageOfLine(const QTextDocument& doc, const QTextBlock& block, const QTextLine& line, double pageHeight);

// Mends what stands badly at the foot of a page of the laid-out document, from the top of the
// document down, laying it out again after each mend (page breaks asked for, long tables parted).
void keepTogetherOnPages(QTextDocument& doc, double pageHeight);

}  // namespace tarnafal::platform
