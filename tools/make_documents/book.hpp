#pragma once
// One document of the program folder as a book: a title page, a table of contents when it has
// chapters, and the body, laid out right to left by Qt's text layout and written by its PDF writer
// on numbered A4 pages.
//
// Fonts: all text is set in the face whose text copies right out of a PDF (platform/pdf_font.hpp);
// the verse font sets the verses alone, drawn from that font's own outlines (verse_font.hpp) over a
// text layer in the body face.
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/pdf_font.hpp"

namespace tarnafal::documents {

inline constexpr const char* kTextFont = platform::kPdfTextFont;
// Amiri Quran draws every mark of the verses where it belongs. (Debian 12's SIL Scheherazade, 2.100,
// joins "أَوۡلَٰدِكُمۡ" without the gap that Amiri Quran's wide forms of dal before kaf and meem
// leave there, but as Qt lays it out it runs the hamza, damma and sukun of "ٱلۡأُنثَيَيۡنِ" into one
// blot.)
inline constexpr const char* kVerseFont = "Amiri Quran";
inline constexpr double kVersePoints = 17;
// Latin lines on their own (names, versions, licences): the Arabic font's full stop does not come
// back out of the PDF as text.
inline constexpr const char* kLatinFont = "Noto Sans";

// The title page's version line: the documents' own spelling (the main window's label keeps its own
// caption).
inline constexpr const char* kVersionPrefix = "الإصدار ";

// Why a document could not be made; the build stops with this text.
class DocumentError : public std::runtime_error {
 public:
  explicit DocumentError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Throws DocumentError when a font family the documents need is not installed.
void requireFonts();

class Book {
 public:
  // `programLine` and `versionLine` go on the title page under the title.
  Book(const QString& title, const QString& programLine, const QString& versionLine);
  ~Book();

  const QString& title() const { return title_; }

  // Markdown (headings, paragraphs, lists, emphasis); "##" headings are the chapters.
  void markdown(const QString& text);
  // A paragraph of plain text.
  void paragraph(const QString& text, double points = 12, bool bold = false, Qt::Alignment alignment = Qt::AlignRight,
                 const QColor& colour = Qt::black, const QString& family = QString::fromUtf8(kTextFont));
  // The notes under a worked example's table, one paragraph each, kept together at a page's foot
  // as a reader reads them: never only one or two of them left at the foot, or carried over.
  void notes(const QStringList& lines);
  // A verse: `drawn` set in the verse font, centred, and drawn from that font's own outlines, so that
  // its glyphs carry no text of their own; `layer` the words a reader finds and copies it by, set
  // in the body face under the drawn verse, unseen. Throws DocumentError when the verse font does
  // not draw the whole verse.
  void verse(const QString& drawn, const QString& layer);
  // A paragraph of Latin text (names, versions, licences), left to right.
  void latinParagraph(const QString& text, double points = 10);
  // A heading of the given level (2 is a chapter, in the table of contents).
  void heading(int level, const QString& text);
  // A table with a heading row; its first column stands at the right. `numeric` columns are centred.
  // A row never goes on over a page. A table that fits on a page is moved on whole when it does not
  // fit at the foot of one; a longer one goes on over the page with at least three rows on each
  // side, the heading row repeated.
  void table(const QStringList& headings, const std::vector<QStringList>& rows, const std::vector<bool>& numeric,
             const std::vector<double>& widthsPercent);
  // A picture centred on the page, as large as the page's width and a good part of its height let
  // it be without drawing it larger than its own pixels at about 110 dots an inch, with its caption
  // under it; the two stay on one page.
  void picture(const QImage& image, const QString& name, const QString& caption);
  // The next content starts on a new page.
  void pageBreak();
  // The block just added (a caption over a table) goes to the next page with what follows it, as a
  // heading does, rather than stand alone at the foot of a page.
  void keepWithNext();
  // The paragraph the text just added ends with (an example's statement, the words over a table or
  // a hand solution) goes to the next page with what follows it, as far as a page holds both; a
  // heading or a list item it ends with is left as it is.
  void introduceNext();

  // Every table of the book in the order it stands, each its heading row and then its rows.
  const std::vector<std::vector<QStringList>>& tables() const { return tables_; }

  // Lays the book out and writes it; returns the number of pages written. Throws DocumentError.
  int writePdf(const QString& path);
  // The text the last writePdf set on its pages (title page, contents, body with its list markers,
  // the verses' text layers, the page footers): what reading the PDF's text must give, word for
  // word.
  const QString& writtenText() const { return written_; }

 private:
  QTextCharFormat charFormat(double points, bool bold, const QColor& colour, const QString& family) const;
  QTextBlockFormat blockFormat(Qt::Alignment alignment) const;
  void newBlock(const QTextBlockFormat& block, const QTextCharFormat& chars);
  // Every block right to left, the headings in their sizes; returns the chapters' blocks.
  std::vector<QTextBlock> finishBody();

  QString title_;
  QString programLine_;
  QString versionLine_;
  std::unique_ptr<QTextDocument> body_;
  QTextCursor cursor_;
  bool empty_ = true;
  QString written_;
  int noteGroups_ = 0;
  std::vector<std::vector<QStringList>> tables_;
};

}  // namespace tarnafal::documents
