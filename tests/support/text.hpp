#pragma once
// The tests' short names for the program's one conversion between its UTF-8 strings and Qt's
// strings (platform/qt_text.hpp): q("زيد") is the Qt string of a UTF-8 text, u(text) the UTF-8 of
// a Qt string. A Qt string in a failure message reads as its text.
#include <QString>
#include <ostream>
#include <string>
#include <string_view>

#include "core/text.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::test_support {

inline QString q(std::string_view utf8) { return toQString(utf8); }
inline std::string u(const QString& text) { return toUtf8(text); }

// A notice of the entry windows that names a case by its number after its words (stored, rewritten,
// deleted): the number as a left-to-right run, which keeps a sign before its digits.
inline QString numberedNotice(std::string_view words, std::string_view number) {
  return q(std::string(words) + shownLeftToRight(number));
}

}  // namespace tarnafal::test_support

// Qt strings in failure messages as they read, not as their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE
