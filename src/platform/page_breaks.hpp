#pragma once
// The pages of a document laid out by Qt's text layout (the formatted report, the program's
// documents): nothing stands badly at the foot of a page. A heading, or a block marked to go with
// what follows it, is never the last thing on its page; a table that fits on a page is not split,
// and a longer one not after its first row.
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>

namespace tarnafal::platform {

// Marks a block (a caption over a table, the line that introduces a table) to go to the next page
// with what follows it, as a heading does, rather than stand alone at the foot of a page.
void keepWithNext(QTextBlockFormat& format);

// The page (from 0) on which the first line of a block of a laid-out document stands, on pages of
// `pageHeight` of the layout's units.
int pageOfBlock(const QTextDocument& doc, const QTextBlock& block, double pageHeight);

// Moves to the head of the next page whatever stands badly at the foot of a page of the laid-out
// document (a page break before it), again and again, since moving one thing moves what follows.
void keepTogetherOnPages(QTextDocument& doc, double pageHeight);

}  // namespace tarnafal::platform
