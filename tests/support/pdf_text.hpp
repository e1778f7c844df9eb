#pragma once
// Reads a PDF as a user's viewer copies or searches its text: poppler-utils' pdftotext and pdfinfo.
//
// The extracted Arabic comes out as presentation forms (the lam-alef and "الله" ligatures among
// them), so texts are compared after NFKC, letter for letter. Beside that, `comparable` drops what
// the extraction cannot keep in the writer's order:
//  - the direction marks pdftotext wraps right-to-left runs in, and the vowel marks (a mark and its
//    letter may come out in either order);
//  - blanks and punctuation, whose place moves around numbers in right-to-left lines.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace tarnafal::testing {

// The output of a poppler tool, or a failure naming what went wrong.
inline ::testing::AssertionResult runPdfTool(const QString& tool, const QStringList& args, QString& out) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForStarted(10000)) {
    return ::testing::AssertionFailure() << tool.toStdString()
                                         << " cannot be started: install poppler-utils (scripts/setup.sh does)";
  }
  p.waitForFinished(60000);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    return ::testing::AssertionFailure() << tool.toStdString() << " " << args.join(' ').toStdString()
                                         << " failed: " << QString::fromUtf8(p.readAllStandardError()).toStdString();
  }
  out = QString::fromUtf8(p.readAllStandardOutput());
  return ::testing::AssertionSuccess();
}

inline QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The text of pages first..last (from 1; 0 for all).
inline ::testing::AssertionResult pdfText(const std::filesystem::path& pdf, QString& text, int first = 0,
                                          int last = 0) {
  QStringList args;
  if (first > 0) args << "-f" << QString::number(first) << "-l" << QString::number(last > 0 ? last : first);
  args << pathText(pdf) << "-";
  return runPdfTool("pdftotext", args, text);
}

inline ::testing::AssertionResult pdfPageCount(const std::filesystem::path& pdf, int& pages) {
  QString info;
  if (auto ok = runPdfTool("pdfinfo", {pathText(pdf)}, info); !ok) return ok;
  const QRegularExpressionMatch m =
      QRegularExpression(R"(^Pages:\s+(\d+)\s*$)", QRegularExpression::MultilineOption).match(info);
  if (!m.hasMatch()) return ::testing::AssertionFailure() << "pdfinfo names no page count for " << pdf.string();
  pages = m.captured(1).toInt();
  return ::testing::AssertionSuccess();
}

// NFKC, without direction and vowel marks; blanks kept, collapsed.
inline QString normalizedText(const QString& text) {
  // A vowel mark the font draws with a glyph of its own comes out as the mark's isolated
  // presentation form (U+FE70..U+FE7F, or U+FC5E..U+FC63 for shadda with a vowel), which NFKC turns
  // into a blank and the mark: the blank would split the word. The marks are dropped anyway.
  QString bare;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0xFE70 && u <= 0xFE7F) || (u >= 0xFC5E && u <= 0xFC63)) continue;
    bare += c;
  }
  const QString kc = bare.normalized(QString::NormalizationForm_KC);
  QString out;
  for (const QChar c : kc) {
    const QChar::Category category = c.category();
    if (category == QChar::Other_Format || category == QChar::Mark_NonSpacing) continue;
    out += c;
  }
  return out.simplified();
}

// The words of a text: its runs of letters and digits after normalizing, in order. A number and an
// Arabic or a Latin word are three words even where no blank parts them: pdftotext finds blanks by
// the gaps between letters, and drops the one between a number and a word beside it.
inline QStringList wordsOf(const QString& text) {
  enum class Kind { Digit, Arabic, Other };
  auto kindOf = [](QChar c) {
    if (c.isDigit()) return Kind::Digit;
    if (c.script() == QChar::Script_Arabic) return Kind::Arabic;
    return Kind::Other;
  };
  QStringList words;
  QString word;
  Kind kind = Kind::Other;
  for (const QChar c : normalizedText(text)) {
    if (c.isLetterOrNumber()) {
      if (!word.isEmpty() && kindOf(c) != kind) {
        words << word;
        word.clear();
      }
      word += c;
      kind = kindOf(c);
    } else if (!word.isEmpty()) {
      words << word;
      word.clear();
    }
  }
  if (!word.isEmpty()) words << word;
  return words;
}

// Whether the extracted text holds each word of `expected` exactly as often as `expected` does:
// nothing lost, nothing read twice. With `allowOthers` the extracted text may hold other text too
// (set in a face whose text layer is not meant to be read back), and only lost words are told.
//
// A word written with a vowel mark anywhere is left out on both sides: pdftotext places the mark, and the
// letter under it, where their glyphs stand rather than where they are written ("مشروحًا" can come
// back as "مشرو" and "حا"), so such a word and its broken pieces are not compared.
inline ::testing::AssertionResult sameWords(const QString& extracted, const QString& expected, bool allowOthers) {
  static const QRegularExpression markedWord(QStringLiteral("\\S*\\p{Mn}\\S*"));
  QStringList marked;
  // The letters before a marked word's first mark, with and without the letter under it: the piece
  // that may come back as a word of its own ("بابًا" as "باب").
  std::map<QString, int> pieces;
  for (auto it = markedWord.globalMatch(expected.normalized(QString::NormalizationForm_KC)); it.hasNext();) {
    const QString word = it.next().captured(0);
    marked << wordsOf(word);
    qsizetype mark = 0;
    while (mark < word.size() && word[mark].category() != QChar::Mark_NonSpacing) ++mark;
    const QStringList before = wordsOf(word.left(mark));
    if (!before.isEmpty()) {
      ++pieces[before.back()];
      if (before.back().size() > 1) ++pieces[before.back().chopped(1)];
    }
  }
  auto isPieceOfMarked = [&](const QString& w) {
    return std::any_of(marked.begin(), marked.end(), [&](const QString& m) { return m.contains(w); });
  };
  std::map<QString, int> want, got;
  for (const QString& w : wordsOf(expected)) ++want[w];
  for (const QString& w : wordsOf(extracted)) ++got[w];
  for (const QString& m : marked) {
    want.erase(m);
    got.erase(m);
  }
  for (auto it = got.begin(); it != got.end();) {
    it = (!want.contains(it->first) && isPieceOfMarked(it->first)) ? got.erase(it) : std::next(it);
  }
  if (want.empty()) return ::testing::AssertionFailure() << "no words to look for";
  QStringList faults;
  for (const auto& [word, count] : want) {
    const int found = got.contains(word) ? got.at(word) : 0;
    // Beside other text, only what is lost can be told.
    const int spare = pieces.contains(word) ? pieces.at(word) : 0;
    if (found < count || (!allowOthers && found > count + spare)) {
      faults << QStringLiteral("\"%1\" %2 times, not %3").arg(word).arg(found).arg(count);
    }
  }
  if (!allowOthers) {
    for (const auto& [word, count] : got) {
      if (!want.contains(word)) faults << QStringLiteral("\"%1\" %2 times, not written").arg(word).arg(count);
    }
  }
  if (faults.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.size() << " words differ: "
                                       << faults.mid(0, 40).join(QStringLiteral("; ")).toStdString();
}

// Letters and digits only, in order, of the normalized text.
inline QString comparable(const QString& text) {
  QString out;
  for (const QChar c : normalizedText(text)) {
    if (c.isLetterOrNumber()) out += c;
  }
  return out;
}

// Whether the extracted text holds `expected`, compared as above.
inline ::testing::AssertionResult extractsAs(const QString& extracted, const QString& expected) {
  const QString want = comparable(expected);
  if (want.isEmpty())
    return ::testing::AssertionFailure() << "nothing to look for in \"" << expected.toStdString() << "\"";
  if (comparable(extracted).contains(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the PDF's text lacks \"" << expected.toStdString() << "\"";
}

// The text of each page of a PDF, the first page first, from one reading of the whole file;
// `layout`: as pdftotext -layout sets the lines out on the page.
inline std::vector<QString> pdfPageTexts(const std::filesystem::path& pdf, bool layout = false) {
  QStringList args;
  if (layout) args << "-layout";
  args << pathText(pdf) << "-";
  QString text;
  EXPECT_TRUE(runPdfTool("pdftotext", args, text));
  QStringList pages = text.split(u'\f');
  pages.removeLast();  // what follows the last page's form feed
  return {pages.begin(), pages.end()};
}

// The lines of a page's text, normalized, blank lines left out.
inline QStringList normalizedLines(const QString& pageText) {
  QStringList lines;
  for (const QString& line : pageText.split(u'\n')) {
    const QString normal = normalizedText(line);
    if (!normal.isEmpty()) lines << normal;
  }
  return lines;
}

// A place where a text stands in a PDF: its page (from 1) and the box around its letters, in points
// from the page's top left.
struct PdfPlace {
  int page = 0;
  QRectF box;
};

// Every place of `text` in a PDF, as poppler places the letters (pdftotext -bbox gives a box for each
// piece of text it reads, Arabic letter by letter, in the order they stand from the left). The
// pieces that stand side by side make a line, read right to left as the program's documents are
// written; the text is compared as `comparable` compares it, so blanks and marks do not count.
inline ::testing::AssertionResult pdfPlaces(const std::filesystem::path& pdf, const QString& text,
                                            std::vector<PdfPlace>& places) {
  const QString want = comparable(text);
  if (want.isEmpty()) return ::testing::AssertionFailure() << "nothing to look for in \"" << text.toStdString() << "\"";
  QString html;
  if (auto ok = runPdfTool("pdftotext", {"-bbox", pathText(pdf), "-"}, html); !ok) return ok;
  struct Piece {
    QRectF box;
    QString letters;
  };
  static const QRegularExpression pageElement(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                              QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression wordElement(QStringLiteral(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
  int page = 0;
  for (auto pages = pageElement.globalMatch(html); pages.hasNext();) {
    ++page;
    std::vector<Piece> pieces;
    for (auto words = wordElement.globalMatch(pages.next().captured(1)); words.hasNext();) {
      const QRegularExpressionMatch w = words.next();
      const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                       QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
      QString letters = w.captured(5);
      letters.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
      letters.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
          .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      pieces.push_back({box, comparable(letters)});
    }
    // Lines: the pieces whose middles stand within the height of a line's first piece.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.box.center().y() < b.box.center().y(); });
    for (size_t first = 0; first < pieces.size();) {
      size_t end = first + 1;
      while (end < pieces.size() && pieces[end].box.center().y() <= pieces[first].box.bottom()) ++end;
      std::vector<Piece> line(pieces.begin() + first, pieces.begin() + end);
      std::sort(line.begin(), line.end(), [](const Piece& a, const Piece& b) { return a.box.right() > b.box.right(); });
      QString read;
      std::vector<size_t> pieceOf;  // for each letter read, the piece it comes from
      for (size_t i = 0; i < line.size(); ++i) {
        read += line[i].letters;
        pieceOf.insert(pieceOf.end(), line[i].letters.size(), i);
      }
      for (qsizetype at = read.indexOf(want); at >= 0; at = read.indexOf(want, at + 1)) {
        QRectF box;
        for (qsizetype i = at; i < at + want.size(); ++i) box = box.united(line[pieceOf[i]].box);
        places.push_back({page, box});
      }
      first = end;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tarnafal::testing
