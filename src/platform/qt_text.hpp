#pragma once
// Text between the program's UTF-8 strings (the core, the solver and the database speak UTF-8) and
// Qt's strings, which only the windows use: the one place they are converted.
#include <QString>
#include <string>
#include <string_view>

#include "core/text.hpp"

namespace tarnafal {

// A UTF-8 text (a std::string, a string_view, or one of the fixed texts) as a Qt string.
inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A Qt string as UTF-8. Half of a surrogate pair come alone (a damaged paste) stands for no
// character and is left out: Qt would write it as "?", a letter the user never typed.
inline std::string toUtf8(const QString& text) {
  const auto lone = [&text](qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    return c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate());
  };
  qsizetype i = 0;
  while (i < text.size() && !lone(i)) ++i;
  if (i == text.size()) return text.toStdString();
  QString whole = text.left(i);
  for (; i < text.size(); ++i) {
    if (!lone(i)) whole.append(text.at(i));
  }
  return whole.toStdString();
}

// A name as the program keeps it, by the one rule of core/text.hpp (cleanName), for the windows.
// A text with nothing the rule changes comes back as it is, unconverted: boxes ask at every key.
inline QString cleanName(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t code = text.at(i).unicode();
    // A pair is one character; a half come alone reads as itself, which the rule drops.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      ++i;
    }
    if (isUncleanInName(code)) return toQString(cleanName(std::string_view(toUtf8(text))));
  }
  return text;
}

}  // namespace tarnafal
