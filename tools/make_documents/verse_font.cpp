#include "verse_font.hpp"

#include <QFont>
#include <QRawFont>
#include <QStringList>

#include "book.hpp"

namespace tarnafal::documents {

namespace {

struct MarkForFont {
  char16_t package;
  char16_t font;
};
constexpr MarkForFont kOpenTanween[] = {{0x0657, 0x08F0}, {0x065E, 0x08F1}, {0x0656, 0x08F2}};
constexpr char16_t kEndOfVerse = 0x06DD;
constexpr char16_t kArabicIndicZero = 0x0660;

QString codePointName(char32_t c) {
  return QStringLiteral("U+") + QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0');
}

}  // namespace

QString withFontMarks(QString text) {
  for (const MarkForFont& m : kOpenTanween) text.replace(QChar(m.package), QChar(m.font));
  return text;
}

QString endOfVerse(int id) {
  QString number = QString::number(id);
  for (QChar& c : number) c = QChar(static_cast<char16_t>(kArabicIndicZero + (c.unicode() - u'0')));
  return QChar(kEndOfVerse) + number;
}

void requireVerseFontDraws(const QString& text, const QString& what) {
  const QFont font(QString::fromUtf8(kVerseFont));
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid() || raw.familyName() != font.family()) {
    throw DocumentError(QStringLiteral("the verse font \"%1\" cannot be loaded").arg(font.family()));
  }
  QStringList missing;
  QStringList otherMarks;
  for (char32_t c : text.toUcs4()) {
    if (c == u' ') continue;
    QStringList* list = nullptr;
    for (const MarkForFont& m : kOpenTanween) {
      if (c == m.package) list = &otherMarks;
    }
    if (!raw.supportsCharacter(c)) list = &missing;
    if (list && !list->contains(codePointName(c))) *list << codePointName(c);
  }
  QStringList faults;
  if (!missing.isEmpty()) {
    faults << QStringLiteral("code points that the verse font \"%1\" does not draw: %2")
                  .arg(font.family(), missing.join(QStringLiteral(", ")));
  }
  if (!otherMarks.isEmpty()) {
    faults << QStringLiteral("the open tanween under code points that the verse font \"%1\" draws as other marks: %2")
                  .arg(font.family(), otherMarks.join(QStringLiteral(", ")));
  }
  if (!faults.isEmpty()) throw DocumentError(what + QStringLiteral(" holds ") + faults.join(QStringLiteral("; and ")));
}

}  // namespace tarnafal::documents
