#pragma once
// The tests' short names for the program's one conversion between its UTF-8 strings and Qt's
// strings (platform/qt_text.hpp): q("زيد") is the Qt string of a UTF-8 text, u(text) the UTF-8 of
// a Qt string.
#include <QString>
#include <string>
#include <string_view>

#include "platform/qt_text.hpp"

namespace tarnafal::test_support {

inline QString q(std::string_view utf8) { return toQString(utf8); }
inline std::string u(const QString& text) { return toUtf8(text); }

}  // namespace tarnafal::test_support
