#pragma once
// Reads a PDF as a user's viewer copies or searches its text: poppler-utils' pdftotext and pdfinfo.
//
// The extracted Arabic comes out as presentation forms, so texts are compared after NFKC. Beside
// that, `comparable` drops what the extraction cannot keep in the writer's order or at all:
//  - the direction marks pdftotext wraps right-to-left runs in, and the vowel marks (a mark and its
//    letter may come out in either order);
//  - blanks and punctuation, whose place moves around numbers in right-to-left lines;
//  - the lam-alef ligature: the font draws it with a glyph that maps to no text, so the extracted
//    word lacks those two letters; both sides drop them, and the rest must still agree.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <filesystem>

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
    return ::testing::AssertionFailure() << tool.toStdString() << " " << args.join(' ').toStdString() << " failed: "
                                         << QString::fromUtf8(p.readAllStandardError()).toStdString();
  }
  out = QString::fromUtf8(p.readAllStandardOutput());
  return ::testing::AssertionSuccess();
}

inline QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The text of pages first..last (from 1; 0 for all).
inline ::testing::AssertionResult pdfText(const std::filesystem::path& pdf, QString& text, int first = 0, int last = 0) {
  QStringList args;
  if (first > 0) args << "-f" << QString::number(first) << "-l" << QString::number(last > 0 ? last : first);
  args << pathText(pdf) << "-";
  return runPdfTool("pdftotext", args, text);
}

inline ::testing::AssertionResult pdfPageCount(const std::filesystem::path& pdf, int& pages) {
  QString info;
  if (auto ok = runPdfTool("pdfinfo", {pathText(pdf)}, info); !ok) return ok;
  const QRegularExpressionMatch m = QRegularExpression(R"(^Pages:\s+(\d+)\s*$)", QRegularExpression::MultilineOption).match(info);
  if (!m.hasMatch()) return ::testing::AssertionFailure() << "pdfinfo names no page count for " << pdf.string();
  pages = m.captured(1).toInt();
  return ::testing::AssertionSuccess();
}

// NFKC, without direction and vowel marks, with the lam-alef pairs taken out (see above); blanks
// kept, collapsed.
inline QString normalizedText(const QString& text) {
  const QString kc = text.normalized(QString::NormalizationForm_KC);
  QString out;
  for (const QChar c : kc) {
    const QChar::Category category = c.category();
    if (category == QChar::Other_Format || category == QChar::Mark_NonSpacing) continue;
    out += c;
  }
  static const QRegularExpression lamAlef(QStringLiteral("ل[اأإآ]"));
  out.replace(lamAlef, QStringLiteral(" "));
  return out.simplified();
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
  if (want.isEmpty()) return ::testing::AssertionFailure() << "nothing to look for in \"" << expected.toStdString() << "\"";
  if (comparable(extracted).contains(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the PDF's text lacks \"" << expected.toStdString() << "\"";
}

}  // namespace tarnafal::testing
