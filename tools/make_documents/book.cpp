#include "book.hpp"

#include "platform/page_breaks.hpp"
#include "platform/text_table.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextList>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace tarnafal::documents {

namespace {

constexpr int kResolution = 300;  // dots per inch of the layout and the PDF
// The text layout counts a picture's size in pixels of 96 to the inch and scales it to the page's
// resolution itself.
constexpr double kLayoutDotsPerInch = 96;
constexpr double kMarginMm = 18;
constexpr double kFooterMm = 10;  // the band under the body with the page number
constexpr double kBodyPoints = 12;
constexpr double kNotePoints = 10.5;
const QColor kNoteColour(60, 60, 60);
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

// A verse: an object of its own in the text, with the verse as drawn and its text layer.
constexpr int kVerseObject = QTextFormat::UserObject + 1;
constexpr int kVerseDrawn = QTextFormat::UserProperty + 3;
constexpr int kVerseLayer = QTextFormat::UserProperty + 4;

// A document this long, title page included, is read at a glance: no contents page.
constexpr int kPagesWithoutContents = 3;

// The text of a laid-out document as its pages show it: every block (table cells included) with the
// marker of its list item, the verses' text layers in place of the verses, and the heading row of a
// table once more on each further page the table runs on to.
QString shownText(const QTextDocument& doc, double pageHeight) {
  QString text;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (const QTextList* list = block.textList()) text += list->itemText(block) + u' ';
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().isImageFormat()) continue;  // a picture: no text of its own
      if (fragment.charFormat().objectType() == kVerseObject) {
        text += fragment.charFormat().stringProperty(kVerseLayer);
        continue;
      }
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
      return platform::pageOfLine(doc, block, layout->lineAt(last ? layout->lineCount() - 1 : 0), pageHeight);
    };
    const int further = pageOfCell(table->rows() - 1, true) - pageOfCell(0, false);
    for (int column = 0; column < table->columns(); ++column) {
      const QString heading = table->cellAt(0, column).firstCursorPosition().block().text();
      for (int i = 0; i < further; ++i) text += heading + u'\n';
    }
  }
  return text;
}

// ---- Blanks a line does not break at -------------------------------------------------------------

// The blank after each word of a text split at single blanks, but the last word's.
std::vector<qsizetype> blanksAfterWords(const QStringList& words) {
  std::vector<qsizetype> blanks;
  qsizetype at = 0;
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    at += words[i].size();
    blanks.push_back(at++);
  }
  return blanks;
}

// The blanks of a paragraph inside an equation ("3 × 7 = 21.", "7200 ÷ 72 = 100"): between a
// number and a sign of reckoning, or two signs; so that an equation never breaks over two lines.
std::vector<qsizetype> equationJoins(const QString& text) {
  static const QStringList signs{QStringLiteral("×"), QStringLiteral("="), QStringLiteral("+"),
                                 QStringLiteral("-"), QStringLiteral("÷"), QStringLiteral("−")};
  auto isNumber = [](const QString& w) { return std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); }); };
  const QStringList words = text.split(u' ');
  const std::vector<qsizetype> blanks = blanksAfterWords(words);
  std::vector<qsizetype> joins;
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    const bool leftSign = signs.contains(words[i]);
    const bool rightSign = signs.contains(words[i + 1]);
    if ((leftSign && (rightSign || isNumber(words[i + 1]))) || (rightSign && isNumber(words[i]))) {
      joins.push_back(blanks[static_cast<std::size_t>(i)]);
    }
  }
  return joins;
}

// A number standing as a word of its own, in digits ("7200", "12.5"), with no bracket, stop or
// sign joined to it.
bool isBareNumber(const QString& word) {
  static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?$"));
  return number.match(word).hasMatch();
}

// The blanks between a number and the word after it, which names what it counts or measures
// ("7200 دينار", "100 حرف"): a line never ends with the number and leaves its unit to the next.
std::vector<qsizetype> unitJoins(const QString& text) {
  const QStringList words = text.split(u' ');
  const std::vector<qsizetype> blanks = blanksAfterWords(words);
  std::vector<qsizetype> joins;
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    if (isBareNumber(words[i]) && !words[i + 1].isEmpty() && words[i + 1].front().isLetter()) {
      joins.push_back(blanks[static_cast<std::size_t>(i)]);
    }
  }
  return joins;
}

// A number as a word of a paragraph: its digits ("7200", "12.5", "3/4") with what is written joined
// to them, a letter before ("و4"), its brackets ("(72)", "(24") and the comma or stop after it ("3،",
// "21.").
bool isNumberInProse(const QString& word) {
  static const QRegularExpression number(QStringLiteral("^[وفبلك]?[(«]*\\d+(?:[./]\\d+)*[)»]*[،,%…]*[.:;؛!؟]*$"));
  return number.match(word).hasMatch();
}

// Whether a word ends its sentence or clause with a stop ("21.", "12:", "الباقي؛").
bool endsWithStop(const QString& word) {
  static const QString stops = QStringLiteral(".:;؛!؟");
  return !word.isEmpty() && stops.contains(word.back());
}

// The blanks on both sides of each number of a paragraph: a line never parts a number from the word
// before it ("للجد 1 وللشقيق", "أصلها 2") nor from the word after it ("و4 للأعمام", "3، وللأم"), and
// a bracket or a second blank standing apart beside it ("( 72)", "( 24  )") goes with it. A line may
// still break at a stop: after "12:" in "فالأصل 12: للزوجة 3،", or before a number after "الباقي.".
std::vector<qsizetype> proseNumberJoins(const QString& text) {
  const QStringList words = text.split(u' ');
  const std::vector<qsizetype> blanks = blanksAfterWords(words);
  auto blankAfter = [&](qsizetype word) { return blanks[static_cast<std::size_t>(word)]; };
  auto standsApart = [](const QString& word, const QString& brackets) {
    return word.isEmpty() || (word.size() == 1 && brackets.contains(word.front()));
  };
  const qsizetype count = words.size();
  std::vector<qsizetype> joins;
  for (qsizetype i = 0; i < count; ++i) {
    if (!isNumberInProse(words[i])) continue;
    qsizetype first = i;
    while (first > 0 && standsApart(words[first - 1], QStringLiteral("(«"))) --first;
    qsizetype last = i;
    while (last + 1 < count && standsApart(words[last + 1], QStringLiteral(")»"))) ++last;
    qsizetype closing = last;  // the number's last word that is not a blank
    while (words[closing].isEmpty()) --closing;
    for (qsizetype k = first; k < last; ++k) joins.push_back(blankAfter(k));
    if (first > 0 && !endsWithStop(words[first - 1])) joins.push_back(blankAfter(first - 1));
    if (last + 1 < count && !endsWithStop(words[closing])) joins.push_back(blankAfter(last));
  }
  return joins;
}

// The blanks, hyphens and slashes of a text between each `open` and the `close` after it.
void quotedJoins(const QString& text, QChar open, QChar close, std::vector<qsizetype>& joins) {
  qsizetype from = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (from < 0) {
      if (text[i] == open) from = i;
      continue;
    }
    if (text[i] != close) continue;
    for (qsizetype k = from + 1; k < i; ++k) {
      if (text[k] == u' ' || text[k] == u'-' || text[k] == u'/') joins.push_back(k);
    }
    from = -1;
  }
}

// The places (in the block's text) where a line of a paragraph must not break: inside a caption
// quoted between double quotes (the menu entry " المساعد" begins with a blank, and a line may break
// after the hyphen of "رقم-عنوان"), inside a line of the program quoted between guillemets
// («اصل المسألة ( 24  ) و تصح من  ( 72) سهماً»), between a key and the caption after it (Alt+ق
// "القائمة الرئيسية"), inside an equation, on both sides of a number, and between the paragraph's
// last two words, so that none ends with a word alone on its last line ("32.").
std::vector<qsizetype> textJoins(const QString& text) {
  std::vector<qsizetype> joins = equationJoins(text);
  const std::vector<qsizetype> numbers = proseNumberJoins(text);
  joins.insert(joins.end(), numbers.begin(), numbers.end());
  quotedJoins(text, u'"', u'"', joins);
  quotedJoins(text, u'«', u'»', joins);
  static const QRegularExpression key(QStringLiteral("\\b(?:Alt|Ctrl|Shift)\\+\\S+( )\""));
  for (auto it = key.globalMatch(text); it.hasNext();) joins.push_back(it.next().capturedStart(1));
  QString trimmedEnd = text;
  while (!trimmedEnd.isEmpty() && trimmedEnd.back().isSpace()) trimmedEnd.chop(1);
  const qsizetype last = trimmedEnd.lastIndexOf(u' ');
  // Two words at least stay before the joined pair, so that the line can still break.
  if (last > 0 && trimmedEnd.left(last).trimmed().contains(u' ')) joins.push_back(last);
  return joins;
}

// A word of a number expression in a table cell: a number ("(3", "6)", "12") or what joins two.
bool isNumberWord(const QString& word) {
  static const QStringList joiners{QStringLiteral("×"), QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"),
                                   QStringLiteral("÷"), QStringLiteral("/"), QStringLiteral("و")};
  return joiners.contains(word) || std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// The blanks of a table cell's text inside one number expression ("(3 و 6)", "4 × 3 = 12"), or
// inside a short bracket that holds a number ("(من 4)"), between a number and its unit, and
// before a number that ends the cell ("السهام من 72"): a number never breaks over two lines of its
// cell, nor stands alone on the cell's last line.
std::vector<qsizetype> numberJoins(const QString& text) {
  constexpr qsizetype kShortBracket = 3;  // words
  auto hasDigit = [](const QString& w) { return std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); }); };
  std::vector<qsizetype> joins = unitJoins(text);
  const QStringList words = text.split(u' ');
  const std::vector<qsizetype> blanks = blanksAfterWords(words);
  if (words.size() > 1 && hasDigit(words.back())) joins.push_back(blanks.back());
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    const QString& left = words[i];
    const QString& right = words[i + 1];
    if (isNumberWord(left) && isNumberWord(right) && (hasDigit(left) || hasDigit(right))) {
      joins.push_back(blanks[static_cast<std::size_t>(i)]);
    }
  }
  for (qsizetype open = 0; open < words.size(); ++open) {
    if (!words[open].startsWith(u'(')) continue;
    qsizetype close = open;
    while (close < words.size() && !words[close].endsWith(u')')) ++close;
    if (close == words.size() || close - open + 1 > kShortBracket) continue;
    if (!std::any_of(words.begin() + open, words.begin() + close + 1, hasDigit)) continue;
    for (qsizetype i = open; i < close; ++i) joins.push_back(blanks[static_cast<std::size_t>(i)]);
  }
  return joins;
}

// Keeps a line from breaking at the places found: a blank becomes a no-break space, and a hyphen or
// a slash gets a word joiner after it, each in the character format of its place. From the end of
// a block back, so that a joiner put in does not move the places before it.
void keepWordsTogether(QTextDocument& doc) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    std::vector<qsizetype> joins = QTextCursor(block).currentTable() ? numberJoins(text) : textJoins(text);
    std::sort(joins.begin(), joins.end());
    joins.erase(std::unique(joins.begin(), joins.end()), joins.end());
    for (auto at = joins.rbegin(); at != joins.rend(); ++at) {
      const int position = block.position() + static_cast<int>(*at);
      QTextCursor place(block);
      place.setPosition(position);
      place.setPosition(position + 1, QTextCursor::KeepAnchor);
      const QTextCharFormat format = place.charFormat();
      if (text[*at] == u' ') {
        place.insertText(QString(QChar::Nbsp), format);
      } else {
        place.setPosition(position + 1);
        place.insertText(QString(QChar(0x2060)), format);
      }
    }
  }
}

// ---- Verses ---------------------------------------------------------------------------------

// The text layer's size; made smaller while it stands taller than the drawn verse, so that it
// never reaches the text around it.
constexpr double kVerseLayerPoints = 11;
constexpr double kLeastLayerPoints = 3;
constexpr double kLayerShrink = 0.9;

QFont fontOf(const char* family, double points) {
  QFont font(QString::fromUtf8(family));
  font.setPointSizeF(points);
  return font;
}

// A text laid out right to left in centred lines of `width`, each under the one before.
std::unique_ptr<QTextLayout> centredLines(const QString& text, const QFont& font, double width, QPaintDevice* device) {
  auto layout = std::make_unique<QTextLayout>(text, font, device);
  layout->setTextOption(rightToLeft(Qt::AlignHCenter));
  layout->beginLayout();
  double y = 0;
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout->endLayout();
  return layout;
}

struct VerseLayout {
  std::unique_ptr<QTextLayout> drawn;
  std::unique_ptr<QTextLayout> layer;
  QSizeF size;
};

VerseLayout layOutVerse(const QTextFormat& format, const QTextDocument& doc) {
  // The body's width; before the page is set, any width (the verse is laid out again then).
  const double width = doc.pageSize().width() > 0 ? doc.pageSize().width() : 1000;
  QPaintDevice* device = doc.documentLayout()->paintDevice();
  VerseLayout verse;
  verse.drawn = centredLines(format.stringProperty(kVerseDrawn), fontOf(kVerseFont, kVersePoints), width, device);
  verse.size = QSizeF(width, verse.drawn->boundingRect().height());
  for (double points = kVerseLayerPoints;; points *= kLayerShrink) {
    verse.layer = centredLines(format.stringProperty(kVerseLayer), fontOf(kTextFont, points), width, device);
    if (verse.layer->boundingRect().height() <= verse.size.height() || points < kLeastLayerPoints) break;
  }
  return verse;
}

// Draws a verse as an object of its own in the text: the verse font's outlines of its glyphs, which
// a PDF keeps as shapes with no text (the font's glyphs map back to no letters), and over them, in
// the body face and unseen, the text layer a reader finds and copies.
class VerseObject : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  using QObject::QObject;

  QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override {
    return layOutVerse(format, *doc).size;
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int, const QTextFormat& format) override {
    const VerseLayout verse = layOutVerse(format, *doc);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const QGlyphRun& run : verse.drawn->glyphRuns()) {
      const QRawFont font = run.rawFont();
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      QPainterPath outlines;
      // Marks touch or cross the letters under them: the outlines are filled where any covers.
      outlines.setFillRule(Qt::WindingFill);
      for (qsizetype i = 0; i < glyphs.size(); ++i) {
        outlines.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i] + rect.topLeft()));
      }
      painter->fillPath(outlines, Qt::black);
    }
    painter->setPen(QColor(0, 0, 0, 0));
    verse.layer->draw(painter, rect.topLeft());
    painter->restore();
  }
};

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
  body_->documentLayout()->registerHandler(kVerseObject, new VerseObject(body_.get()));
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

void Book::notes(const QStringList& lines) {
  ++noteGroups_;
  for (const QString& line : lines) {
    paragraph(line, kNotePoints, false, Qt::AlignRight, kNoteColour);
    cursor_.movePosition(QTextCursor::End);
    QTextBlockFormat format = cursor_.blockFormat();
    platform::markNoteGroup(format, noteGroups_);
    cursor_.setBlockFormat(format);
  }
}

void Book::verse(const QString& drawn, const QString& layer) {
  // Another font would draw what the verse font lacks, as text of its own: the verse would then
  // neither look as its font draws it nor read back as its layer alone.
  const auto check = centredLines(drawn, fontOf(kVerseFont, kVersePoints), 1000, nullptr);
  for (const QGlyphRun& run : check->glyphRuns()) {
    if (run.rawFont().familyName() != QString::fromUtf8(kVerseFont)) {
      throw DocumentError(QStringLiteral("the verse font does not draw all of \"%1\"; \"%2\" would draw part of it")
                              .arg(drawn, run.rawFont().familyName()));
    }
  }
  newBlock(blockFormat(Qt::AlignHCenter), charFormat(kBodyPoints, false, Qt::black, QString::fromUtf8(kTextFont)));
  QTextCharFormat object;
  object.setObjectType(kVerseObject);
  object.setProperty(kVerseDrawn, drawn);
  object.setProperty(kVerseLayer, layer);
  cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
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
  tables_.push_back({headings});
  tables_.back().insert(tables_.back().end(), rows.begin(), rows.end());
}

void Book::keepWithNext() {
  cursor_.movePosition(QTextCursor::End);
  QTextBlockFormat format = cursor_.blockFormat();
  platform::keepWithNext(format);
  cursor_.setBlockFormat(format);
}

void Book::introduceNext() {
  QTextBlock last = body_->lastBlock();
  while (last.isValid() && last.text().trimmed().isEmpty()) last = last.previous();
  if (!last.isValid() || last.textList() || last.blockFormat().headingLevel() > 0 || QTextCursor(last).currentTable()) {
    return;
  }
  QTextBlockFormat format = last.blockFormat();
  platform::keepWithNext(format);
  QTextCursor(last).setBlockFormat(format);
}

void Book::picture(const QImage& image, const QString& name, const QString& caption) {
  if (image.isNull()) throw DocumentError(QStringLiteral("the picture %1 is empty").arg(name));
  // A window's picture at about 110 dots an inch reads like the window on a screen; a wider or
  // taller one is drawn smaller, to the body's width and half its height, or two thirds of it for a
  // picture taller than wide (the solving console's printed lines, then read at about the size of
  // their own pixels).
  constexpr double kPictureDotsPerInch = 110;
  constexpr double kBodyWidthMm = 210 - 2 * kMarginMm;
  constexpr double kBodyHeightMm = 297 - 2 * kMarginMm - kFooterMm;
  const double maxHeightMm = image.height() > image.width() ? kBodyHeightMm * 2 / 3 : kBodyHeightMm / 2;
  double scale = kResolution / kPictureDotsPerInch;
  scale = std::min(scale, mmToPixels(kBodyWidthMm) / image.width());
  scale = std::min(scale, mmToPixels(maxHeightMm) / image.height());
  const QUrl url(QStringLiteral("picture:") + name);
  body_->addResource(QTextDocument::ImageResource, url, image);
  QTextBlockFormat block = blockFormat(Qt::AlignHCenter);
  block.setTopMargin(8);
  platform::keepWithNext(block);
  newBlock(block, charFormat(kBodyPoints, false, Qt::black, QString::fromUtf8(kTextFont)));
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
  keepWordsTogether(*body_);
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

#include "book.moc"
