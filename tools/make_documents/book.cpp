#include "book.hpp"

#include "platform/page_breaks.hpp"
#include "platform/text_table.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <set>

namespace tarnafal::documents {

namespace {

constexpr int kResolution = 300;  // dots per inch of the layout and the PDF
constexpr double kMarginMm = 18;
constexpr double kFooterMm = 10;  // the band under the body with the page number
constexpr double kBodyPoints = 12;
const QColor kChapterColour(140, 0, 0);
const QColor kSectionColour(0, 0, 130);

double mmToPixels(double mm) { return mm / 25.4 * kResolution; }
constexpr double kClipInsetMm = 2.5;  // under the height of the smallest line the documents set

QTextOption rightToLeft(Qt::Alignment alignment) {
  QTextOption option(alignment | Qt::AlignAbsolute);
  option.setTextDirection(Qt::RightToLeft);
  option.setWrapMode(QTextOption::WordWrap);
  return option;
}

std::unique_ptr<QTextDocument> newDocument() {
  auto doc = std::make_unique<QTextDocument>();
  QFont font(QString::fromUtf8(kTextFont));
  font.setPointSizeF(kBodyPoints);
  doc->setDefaultFont(font);
  doc->setDefaultTextOption(rightToLeft(Qt::AlignRight));
  doc->setDocumentMargin(0);
  return doc;
}

// Lays the document out on pages of `size` pixels of the PDF writer.
void layOut(QTextDocument& doc, QPdfWriter& writer, const QSizeF& size) {
  doc.documentLayout()->setPaintDevice(&writer);
  doc.setPageSize(size);
}

// Paints page `index` (from 0) of a laid-out document at the painter's origin.
void paintPage(QPainter& painter, QTextDocument& doc, int index, const QSizeF& size) {
  painter.save();
  const QRectF clip(0, index * size.height(), size.width(), size.height());
  painter.translate(0, -clip.top());
  painter.setClipRect(clip);
  QAbstractTextDocumentLayout::PaintContext context;
  // The layout draws every block whose box (margins and the line's descent included) touches its
  // clip, and the painter's clip only hides what falls outside the page: the first line of the next
  // page, or the last of the page before whose box reaches a little over the page's head, would be
  // written into this page too, invisible but still in its text. A clip a little inside the page
  // leaves them out; every line of the page itself reaches further into it.
  context.clip = clip.adjusted(0, mmToPixels(kClipInsetMm), 0, -1);
  context.palette.setColor(QPalette::Text, Qt::black);
  doc.documentLayout()->draw(&painter, context);
  painter.restore();
}

QString arabicNumber(int n) { return QString::number(n); }

// A document this long, title page included, is read at a glance: no contents page.
constexpr int kPagesWithoutContents = 3;

// Where a line of a laid-out block stands in the document.
double topOfLine(const QTextDocument& doc, const QTextBlock& block, const QTextLine& line) {
  return doc.documentLayout()->blockBoundingRect(block).top() - block.layout()->boundingRect().top() + line.y();
}

// The page (from 0) on which a line of a laid-out block stands.
int pageOfLine(const QTextDocument& doc, const QTextBlock& block, const QTextLine& line, double pageHeight) {
  return static_cast<int>(std::floor((topOfLine(doc, block, line) + line.height() / 2) / pageHeight));
}

// Whether the lines of a laid-out block stand on more than one page, or one of them over a page's
// foot.
bool crossesAPage(const QTextDocument& doc, const QTextBlock& block, double pageHeight) {
  const QTextLayout* layout = block.layout();
  if (!layout || layout->lineCount() == 0) return false;
  const double top = topOfLine(doc, block, layout->lineAt(0));
  const QTextLine last = layout->lineAt(layout->lineCount() - 1);
  const double bottom = topOfLine(doc, block, last) + last.height();
  return std::floor(top / pageHeight) != std::floor((bottom - 1) / pageHeight);
}

// Moves every paragraph that runs over the foot of a page to the head of the next, with the heading
// just before it (the layout may also leave a lone line over the foot, after a table). The text layout, asked to draw
// one page, also draws the line just above the page of a paragraph that runs on from the page before; hidden by the
// clip, that line would still be in the page's text, and a reader copying or searching the PDF would get it twice.
void keepParagraphsOnOnePage(QTextDocument& doc, double pageHeight) {
  std::set<int> moved;
  for (bool again = true; again;) {
    again = false;
    doc.pageCount();  // the layout is made lazily: all of it now
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
      if (!crossesAPage(doc, block, pageHeight)) continue;
      QTextBlock target = block;
      if (block.previous().isValid() && block.previous().blockFormat().headingLevel() > 0) target = block.previous();
      // Longer than a page, or where no break can be asked for (a table's cell): left as it is.
      if (!moved.insert(target.blockNumber()).second) continue;
      QTextBlockFormat format = target.blockFormat();
      format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
      QTextCursor(target).setBlockFormat(format);
      again = true;
      break;
    }
  }
}

// The text of a laid-out document as its pages show it: every block (table cells included) with the
// marker of its list item, leaving out the fragments set in the verse font, and the heading row of a
// table once more on each further page the table runs on to.
QString shownText(const QTextDocument& doc, double pageHeight) {
  QString text;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (const QTextList* list = block.textList()) text += list->itemText(block) + u' ';
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().isImageFormat()) continue;  // a picture: no text of its own
      if (fragment.charFormat().fontFamilies().toStringList().contains(QString::fromUtf8(kVerseFont))) continue;
      text += fragment.text();
    }
    text += u'\n';
  }
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    const auto* table = qobject_cast<const QTextTable*>(frame);
    if (!table || table->format().headerRowCount() < 1 || table->rows() <= 1) continue;
    auto pageOfCell = [&](int row, bool last) {
      const QTextTableCell cell = table->cellAt(row, 0);
      const QTextBlock block = last ? cell.lastCursorPosition().block() : cell.firstCursorPosition().block();
      const QTextLayout* layout = block.layout();
      return pageOfLine(doc, block, layout->lineAt(last ? layout->lineCount() - 1 : 0), pageHeight);
    };
    const int further = pageOfCell(table->rows() - 1, true) - pageOfCell(0, false);
    for (int column = 0; column < table->columns(); ++column) {
      const QString heading = table->cellAt(0, column).firstCursorPosition().block().text();
      for (int i = 0; i < further; ++i) text += heading + u'\n';
    }
  }
  return text;
}

}  // namespace

void requireFonts() {
  const QStringList families = QFontDatabase::families();
  for (const char* family : {kTextFont, kVerseFont, kLatinFont}) {
    if (!families.contains(QString::fromUtf8(family))) {
      throw DocumentError(QStringLiteral("the font \"%1\" is not installed (Debian packages fonts-noto-core and "
                                         "fonts-hosny-amiri; scripts/setup.sh installs them)")
                              .arg(QString::fromUtf8(family)));
    }
  }
}

Book::Book(const QString& title, const QString& programLine, const QString& versionLine)
    : title_(title), programLine_(programLine), versionLine_(versionLine), body_(newDocument()), cursor_(body_.get()) {
  body_->setMetaInformation(QTextDocument::DocumentTitle, title);
}

Book::~Book() = default;

QTextCharFormat Book::charFormat(double points, bool bold, const QColor& colour, const QString& family) const {
  QTextCharFormat chars;
  chars.setFontFamilies({family});
  chars.setFontPointSize(points);
  chars.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  chars.setForeground(colour);
  return chars;
}

QTextBlockFormat Book::blockFormat(Qt::Alignment alignment) const {
  QTextBlockFormat block;
  block.setLayoutDirection(Qt::RightToLeft);
  block.setAlignment(alignment | Qt::AlignAbsolute);
  block.setBottomMargin(4);
  return block;
}

void Book::newBlock(const QTextBlockFormat& block, const QTextCharFormat& chars) {
  cursor_.movePosition(QTextCursor::End);
  if (empty_) {
    cursor_.setBlockFormat(block);
    cursor_.setBlockCharFormat(chars);
    empty_ = false;
  } else {
    cursor_.insertBlock(block, chars);
  }
}

void Book::markdown(const QString& text) {
  if (text.trimmed().isEmpty()) return;
  newBlock(blockFormat(Qt::AlignRight), charFormat(kBodyPoints, false, Qt::black, QString::fromUtf8(kTextFont)));
  cursor_.insertMarkdown(text, QTextDocument::MarkdownDialectGitHub);
  cursor_.movePosition(QTextCursor::End);
}

void Book::paragraph(const QString& text, double points, bool bold, Qt::Alignment alignment, const QColor& colour,
                     const QString& family) {
  const QTextCharFormat chars = charFormat(points, bold, colour, family);
  newBlock(blockFormat(alignment), chars);
  cursor_.insertText(text, chars);
}

void Book::latinParagraph(const QString& text, double points) {
  QTextBlockFormat block;
  block.setLayoutDirection(Qt::LeftToRight);
  block.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  block.setBottomMargin(4);
  const QTextCharFormat chars = charFormat(points, false, QColor(60, 60, 60), QString::fromUtf8(kLatinFont));
  newBlock(block, chars);
  cursor_.insertText(text, chars);
}

void Book::heading(int level, const QString& text) {
  QTextBlockFormat block = blockFormat(Qt::AlignRight);
  block.setHeadingLevel(level);
  newBlock(block, charFormat(kBodyPoints, true, Qt::black, QString::fromUtf8(kTextFont)));
  cursor_.insertText(text);
}

void Book::table(const QStringList& headings, const std::vector<QStringList>& rows, const std::vector<bool>& numeric,
                 const std::vector<double>& widthsPercent) {
  const int columns = static_cast<int>(headings.size());
  if (numeric.size() != static_cast<std::size_t>(columns) ||
      widthsPercent.size() != static_cast<std::size_t>(columns)) {
    throw DocumentError(QStringLiteral("a table's columns do not match its headings"));
  }
  newBlock(blockFormat(Qt::AlignRight), charFormat(4, false, Qt::black, QString::fromUtf8(kTextFont)));
  platform::TextTableStyle style;
  style.border = 2.5;
  style.borderColour = QColor(120, 120, 120);
  style.cellPadding = 6;
  style.headingShade = QColor(228, 228, 228);
  style.chars = [this](bool heading) {
    return charFormat(kBodyPoints - 1, heading, Qt::black, QString::fromUtf8(kTextFont));
  };
  platform::insertRightToLeftTable(cursor_, headings, rows, numeric, widthsPercent, style);
}

void Book::keepWithNext() {
  cursor_.movePosition(QTextCursor::End);
  QTextBlockFormat format = cursor_.blockFormat();
  platform::keepWithNext(format);
  cursor_.setBlockFormat(format);
}

void Book::picture(const QImage& image, const QString& name, const QString& caption) {
  if (image.isNull()) throw DocumentError(QStringLiteral("the picture %1 is empty").arg(name));
  // A window's picture at about 110 dots an inch reads like the window on a screen; a wider or
  // taller one is drawn smaller, to the body's width and half its height.
  constexpr double kPictureDotsPerInch = 110;
  constexpr double kBodyWidthMm = 210 - 2 * kMarginMm;
  constexpr double kMaxHeightMm = (297 - 2 * kMarginMm - kFooterMm) / 2;
  double scale = kResolution / kPictureDotsPerInch;
  scale = std::min(scale, mmToPixels(kBodyWidthMm) / image.width());
  scale = std::min(scale, mmToPixels(kMaxHeightMm) / image.height());
  const QUrl url(QStringLiteral("picture:") + name);
  body_->addResource(QTextDocument::ImageResource, url, image);
  QTextBlockFormat block = blockFormat(Qt::AlignHCenter);
  block.setTopMargin(8);
  platform::keepWithNext(block);
  newBlock(block, charFormat(kBodyPoints, false, Qt::black, QString::fromUtf8(kTextFont)));
  // The text layout counts a picture's size in pixels of 96 to the inch and scales it to the page's
  // resolution itself.
  constexpr double kLayoutDotsPerInch = 96;
  QTextImageFormat format;
  format.setName(url.toString());
  format.setWidth(image.width() * scale * kLayoutDotsPerInch / kResolution);
  format.setHeight(image.height() * scale * kLayoutDotsPerInch / kResolution);
  cursor_.insertImage(format);
  QTextBlockFormat under = blockFormat(Qt::AlignHCenter);
  under.setBottomMargin(10);
  newBlock(under, charFormat(kBodyPoints - 1, false, QColor(0, 60, 110), QString::fromUtf8(kTextFont)));
  cursor_.insertText(caption, charFormat(kBodyPoints - 1, false, QColor(0, 60, 110), QString::fromUtf8(kTextFont)));
}

void Book::pageBreak() {
  QTextBlockFormat block = blockFormat(Qt::AlignRight);
  block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  newBlock(block, charFormat(kBodyPoints, false, Qt::black, QString::fromUtf8(kTextFont)));
}

std::vector<QTextBlock> Book::finishBody() {
  std::vector<QTextBlock> chapters;
  QTextCursor edit(body_.get());
  edit.beginEditBlock();
  for (QTextBlock block = body_->begin(); block.isValid(); block = block.next()) {
    QTextCursor at(block);
    QTextBlockFormat format = block.blockFormat();
    if (format.layoutDirection() != Qt::LeftToRight) format.setLayoutDirection(Qt::RightToLeft);
    const int level = format.headingLevel();
    if (level >= 1 && level <= 4) {
      const double sizes[] = {0, 20, 17, 14, 12.5};
      QTextCharFormat chars;
      chars.setFontFamilies({QString::fromUtf8(kTextFont)});
      chars.setFontPointSize(sizes[level]);
      chars.setFontWeight(QFont::Bold);
      chars.setForeground(level <= 2 ? kChapterColour : level == 3 ? kSectionColour : QColor(Qt::black));
      format.setTopMargin(level <= 2 ? 18 : 10);
      format.setBottomMargin(6);
      // A heading never stands alone at the foot of a page.
      format.setNonBreakableLines(true);
      at.setBlockFormat(format);
      at.movePosition(QTextCursor::StartOfBlock);
      at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      at.mergeCharFormat(chars);
      if (level == 2) chapters.push_back(block);
    } else {
      at.setBlockFormat(format);
    }
  }
  edit.endEditBlock();
  return chapters;
}

int Book::writePdf(const QString& path) {
  const std::vector<QTextBlock> chapters = finishBody();

  QPdfWriter writer(path);
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
  writer.setTitle(title_);
  writer.setCreator(programLine_ + QStringLiteral(" ") + versionLine_);
  const QRect paintRect = writer.pageLayout().paintRectPixels(kResolution);
  const QSizeF bodySize(paintRect.width(), paintRect.height() - mmToPixels(kFooterMm));

  layOut(*body_, writer, bodySize);

  // Nothing stands badly at the foot of a page.
  platform::keepTogetherOnPages(*body_, bodySize.height());
  keepParagraphsOnOnePage(*body_, bodySize.height());
  // Moving paragraphs on may leave a heading alone at a foot again.
  platform::keepTogetherOnPages(*body_, bodySize.height());
  const int bodyPages = body_->pageCount();

  // The contents list names the page of each chapter; its own length moves the chapters, so it is
  // made again until the number of its pages no longer changes. A document of two or three pages
  // is read at a glance and has none.
  std::unique_ptr<QTextDocument> contents;
  int contentsPages = 0;
  if (chapters.size() >= 2 && 1 + bodyPages > kPagesWithoutContents) {
    QFont lineFont(QString::fromUtf8(kTextFont));
    lineFont.setPointSizeF(13);
    const QFontMetricsF metrics(lineFont, &writer);
    for (int pass = 0; pass < 4; ++pass) {
      contents = newDocument();
      layOut(*contents, writer, bodySize);
      QTextCursor c(contents.get());
      QTextBlockFormat head;
      head.setLayoutDirection(Qt::RightToLeft);
      head.setAlignment(Qt::AlignHCenter | Qt::AlignAbsolute);
      head.setBottomMargin(12);
      QTextCharFormat headChars;
      headChars.setFontPointSize(18);
      headChars.setFontWeight(QFont::Bold);
      headChars.setForeground(kChapterColour);
      c.setBlockFormat(head);
      c.insertText(QStringLiteral("المحتويات"), headChars);
      for (const QTextBlock& chapter : chapters) {
        const int page = 2 + contentsPages + platform::pageOfBlock(*body_, chapter, bodySize.height());
        QTextBlockFormat line;
        line.setLayoutDirection(Qt::RightToLeft);
        line.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        line.setBottomMargin(4);
        QTextCharFormat lineChars;
        lineChars.setFont(lineFont);
        c.insertBlock(line, lineChars);
        // The title at the right, the page number at the left edge, and a leader of dots filling
        // the line between them.
        const QString title = chapter.text();
        const QString number = arabicNumber(page);
        // The font's metrics give a first count of dots; the laid-out line then says how much room
        // is left, which more dots fill.
        const double room = bodySize.width() - metrics.horizontalAdvance(title) - metrics.horizontalAdvance(number) -
                            2 * metrics.horizontalAdvance(u' ') - metrics.horizontalAdvance(u'.');
        int dots = std::max(3, static_cast<int>(std::floor(room / metrics.horizontalAdvance(u'.'))) - 2);
        auto setLine = [&] {
          c.movePosition(QTextCursor::StartOfBlock);
          c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
          // The right-to-left mark keeps a title that ends in Latin letters from taking the leader
          // and the number into its own left-to-right run.
          c.insertText(title + QChar(0x200F) + QStringLiteral(" ") + QString(dots, u'.') + QStringLiteral(" ") + number,
                       lineChars);
          contents->pageCount();
          const QTextLayout* layout = c.block().layout();
          return layout->lineCount() == 1 ? layout->lineAt(0).naturalTextWidth() : -1.0;
        };
        double width = setLine();
        for (int step = 0; step < 40 && width >= 0 && width < bodySize.width(); ++step) {
          const double before = width;
          ++dots;
          width = setLine();
          if (width < 0 || width > bodySize.width()) {
            --dots;
            width = setLine();
            break;
          }
          const double perDot = width - before;
          if (perDot <= 0) break;
          const int more = static_cast<int>(std::floor((bodySize.width() - width) / perDot));
          if (more <= 0) break;
          dots += more - 1;
          width = setLine();
        }
        while (width < 0 && dots > 3) {
          --dots;
          width = setLine();
        }
      }
      const int pages = contents->pageCount();
      if (pages == contentsPages) break;
      contentsPages = pages;
    }
  }
  const int total = 1 + contentsPages + bodyPages;

  written_.clear();
  QPainter painter;
  if (!painter.begin(&writer)) throw DocumentError(QStringLiteral("cannot write the file %1").arg(path));
  painter.setRenderHint(QPainter::TextAntialiasing);

  // The title page: the program, the document's title and the version, a third of the way down.
  {
    std::unique_ptr<QTextDocument> titlePage = newDocument();
    layOut(*titlePage, writer, QSizeF(paintRect.width(), paintRect.height()));
    QTextCursor c(titlePage.get());
    auto line = [&](const QString& text, double points, const QColor& colour, double space, bool first = false) {
      QTextBlockFormat block;
      block.setLayoutDirection(Qt::RightToLeft);
      block.setAlignment(Qt::AlignHCenter | Qt::AlignAbsolute);
      block.setTopMargin(space);
      QTextCharFormat chars;
      chars.setFontPointSize(points);
      chars.setFontWeight(QFont::Bold);
      chars.setForeground(colour);
      if (first) {
        c.setBlockFormat(block);
      } else {
        c.insertBlock(block);
      }
      c.insertText(text, chars);
    };
    line(programLine_, 30, QColor(0, 60, 140), 0, true);
    line(title_, 24, kChapterColour, 40);
    line(versionLine_, 14, Qt::black, 40);
    painter.save();
    painter.translate(0, (paintRect.height() - titlePage->size().height()) / 3);
    paintPage(painter, *titlePage, 0, QSizeF(paintRect.width(), paintRect.height()));
    painter.restore();
    written_ += shownText(*titlePage, paintRect.height());
  }

  QFont footerFont(QString::fromUtf8(kTextFont));
  footerFont.setPointSizeF(9);
  int pageNo = 1;
  auto footer = [&] {
    painter.save();
    painter.setFont(footerFont);
    painter.setPen(QPen(QColor(90, 90, 90), mmToPixels(0.2)));
    const double top = bodySize.height() + mmToPixels(2);
    painter.drawLine(QPointF(0, top), QPointF(bodySize.width(), top));
    const QRectF band(0, top + mmToPixels(1), bodySize.width(), mmToPixels(kFooterMm - 3));
    const QString pageLine = QStringLiteral("صفحة %1 من %2").arg(arabicNumber(pageNo), arabicNumber(total));
    painter.drawText(band, title_, rightToLeft(Qt::AlignRight | Qt::AlignVCenter));
    painter.drawText(band, pageLine, rightToLeft(Qt::AlignLeft | Qt::AlignVCenter));
    painter.restore();
    written_ += title_ + u'\n' + pageLine + u'\n';
  };
  auto pages = [&](QTextDocument& doc, int count) {
    for (int i = 0; i < count; ++i) {
      if (!writer.newPage()) throw DocumentError(QStringLiteral("cannot add a page to %1").arg(path));
      ++pageNo;
      paintPage(painter, doc, i, bodySize);
      footer();
    }
  };
  if (contents) {
    pages(*contents, contentsPages);
    written_ += shownText(*contents, bodySize.height());
  }
  pages(*body_, bodyPages);
  written_ += shownText(*body_, bodySize.height());
  if (!painter.end()) throw DocumentError(QStringLiteral("cannot finish the file %1").arg(path));
  return total;
}

}  // namespace tarnafal::documents
