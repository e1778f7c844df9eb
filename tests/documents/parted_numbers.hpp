#pragma once
// A number parted from its word over a line's end, as two lines of a paragraph read back from a PDF
// show it.
#include <QRegularExpression>
#include <QString>

namespace tarnafal::testing {

// Whether two lines of one paragraph, read back and normalized (normalizedText), part a number from
// the word beside it: `before` ends with a word and `after` opens with a number ("للجد" over "1
// وللشقيق 2 من 3."), or `before` ends with a number that ends no sentence and `after` opens with a
// word ("و4" over "للأعمام"). The number goes with the letter joined before it ("و4"), its brackets
// and its comma, which the extraction may set on either side of its digits in a right-to-left line
// ("،3" for "3،", ") (72" for "( 72)"); a stop beside it ("من 3.", read back as "من .3") ends its
// sentence, and a line may end there.
inline bool partsANumber(const QString& before, const QString& after) {
  static const QRegularExpression endsWithWord(QStringLiteral("\\p{L}[\\s()«»،,]*$"));
  static const QRegularExpression opensWithNumber(QStringLiteral("^[\\s()«»،,]*[وفبلك]?\\s?[\\s()«»،,]*\\d"));
  static const QRegularExpression endsWithNumber(
      QStringLiteral("[\\s()«»،,.:;؛!؟]*\\d+(?:[.,/]\\d+)*[\\s()«»،,.:;؛!؟]*$"));
  static const QRegularExpression stop(QStringLiteral("[.:;؛!؟]"));
  static const QRegularExpression opensWithWord(QStringLiteral("^[\\s()«»،,]*\\p{L}"));
  if (endsWithWord.match(before).hasMatch() && opensWithNumber.match(after).hasMatch()) return true;
  const QRegularExpressionMatch number = endsWithNumber.match(before);
  return number.hasMatch() && !number.captured(0).contains(stop) && opensWithWord.match(after).hasMatch();
}

}  // namespace tarnafal::testing
