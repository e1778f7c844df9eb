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

// A Qt string as UTF-8.
inline std::string toUtf8(const QString& text) { return text.toStdString(); }

// A name as the program keeps it, by the one rule of core/text.hpp (cleanName), for the windows.
// A text with nothing the rule changes comes back as it is, unconverted: boxes ask at every key.
inline QString cleanName(const QString& text) {
  for (const QChar c : text) {
    if (isUncleanInName(c.unicode())) return toQString(cleanName(std::string_view(toUtf8(text))));
  }
  return text;
}

}  // namespace tarnafal
