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

constexpr char16_t kAlef = 0x0627;
constexpr char16_t kAlefWasla = 0x0671;
constexpr char16_t kAlefMadda = 0x0622;
constexpr char16_t kAlefMaksura = 0x0649;
constexpr char16_t kHamza = 0x0621;
constexpr char16_t kHamzaAbove = 0x0654;
constexpr char16_t kSmallAlef = 0x0670;
constexpr char16_t kKashida = 0x0640;
constexpr char16_t kWawHamza = 0x0624;
// The package marks a letter that is written but not read (the silent alef after a final waw) with
// the round sukun; the sukun of a letter that is read is U+06E1.
constexpr char16_t kSilentMark = 0x0652;

// The words ordinary writing spells without the alef the verse writes small over a letter, without
// their joined prefixes.
const QStringList& wordsWithoutTheSmallAlef() {
  static const QStringList words{
      QStringLiteral("ذلك"),   QStringLiteral("ذلكم"),  QStringLiteral("ذلكما"),  QStringLiteral("أولئك"),
      QStringLiteral("هذا"),   QStringLiteral("هذه"),   QStringLiteral("هذان"),   QStringLiteral("هذين"),
      QStringLiteral("هؤلاء"), QStringLiteral("هكذا"),  QStringLiteral("لكن"),    QStringLiteral("لكنا"),
      QStringLiteral("إله"),   QStringLiteral("إلهكم"), QStringLiteral("الرحمن"),
  };
  return words;
}

// The words ordinary writing spells without the silent alef the verse writes after their final
// waw, without their joined prefixes: that alef follows the waw of a verb's plural ("كانوا"), not
// the waw of a noun.
const QStringList& wordsWithoutTheSilentAlef() {
  static const QStringList words{QStringLiteral("أولو")};
  return words;
}

// Whether `word` is one of `words` itself, or after one or two joined prefixes ("وذلك", "فلذلك").
bool isWordOf(const QString& word, const QStringList& words) {
  static const QString prefixes = QStringLiteral("وفبكل");
  for (qsizetype cut = 0; cut <= 2 && cut < word.size(); ++cut) {
    if (cut > 0 && !prefixes.contains(word[cut - 1])) break;
    if (words.contains(word.mid(cut))) return true;
  }
  return false;
}

// Whether the last letter of the package's word is an alef marked as silent.
bool endsInSilentAlef(const QString& word) {
  qsizetype last = word.size() - 1;
  bool silent = false;
  for (; last >= 0 && word[last].category() == QChar::Mark_NonSpacing; --last) {
    if (word[last].unicode() == kSilentMark) silent = true;
  }
  return silent && last >= 0 && word[last].unicode() == kAlef;
}

// One word of the package's text in ordinary spelling, but for the silent alef.
QString spelledWord(const QString& word) {
  QString withAlef;   // the small alef written as a full alef
  QString withoutIt;  // the small alef left out
  for (qsizetype i = 0; i < word.size(); ++i) {
    const QChar c = word[i];
    const char16_t u = c.unicode();
    if (u == kAlefWasla) {
      withAlef += QChar(kAlef);
      withoutIt += QChar(kAlef);
    } else if (u == kSmallAlef) {
      if (!withAlef.isEmpty() && withAlef.back().unicode() != kAlefMaksura) withAlef += QChar(kAlef);
    } else if (u == kKashida) {
      // A kashida carries the hamza written over it; otherwise it only draws the letters apart.
      qsizetype j = i + 1;
      while (j < word.size() && word[j].category() == QChar::Mark_NonSpacing && word[j].unicode() != kHamzaAbove) ++j;
      if (j < word.size() && word[j].unicode() == kHamzaAbove) {
        withAlef += QChar(kHamza);
        withoutIt += QChar(kHamza);
      }
    } else if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Letter_Modifier ||
               c.category() == QChar::Symbol_Other) {
      continue;  // vowel, recitation and pause marks, the small waw and yeh, the hizb sign
    } else {
      withAlef += c;
      withoutIt += c;
    }
  }
  auto madda = [](QString w) { return w.replace(QString(QChar(kHamza)) + QChar(kAlef), QString(QChar(kAlefMadda))); };
  withAlef = madda(withAlef);
  withoutIt = madda(withoutIt);
  if (withAlef == withoutIt) return withAlef;
  return isWordOf(withoutIt, wordsWithoutTheSmallAlef()) ? withoutIt : withAlef;
}

// One word of the package's text in ordinary spelling. A silent alef after a final waw stays where
// ordinary writing keeps it too, after a verb's plural ("كانوا"), and is left out after a hamza on
// its waw ("امرؤ") and after the waw of a noun ("أولو").
QString plainWord(const QString& word) {
  const QString spelled = spelledWord(word);
  if (!endsInSilentAlef(word) || !spelled.endsWith(QChar(kAlef))) return spelled;
  const QString stem = spelled.chopped(1);
  if (stem.endsWith(QChar(kWawHamza)) || isWordOf(stem, wordsWithoutTheSilentAlef())) return stem;
  return spelled;
}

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

QString plainSpelling(const QString& text) {
  QStringList words;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    const QString plain = plainWord(word);
    if (!plain.isEmpty()) words << plain;
  }
  return words.join(u' ');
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
