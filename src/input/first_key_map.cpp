#include "input/first_key_map.hpp"

namespace tarnafal::input {

bool isAdmittedKey(char32_t code) {
  if ((code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z')) return true;
  switch (code) {
    case U'`':
    case U'[':
    case U']':
    case U'\'':
    case U';':
    case U'/':
    case U'.':
    case U',':
      return true;
    default:
      return false;
  }
}

QString arabicTextForKey(char32_t code) {
  if (code == 0) return {};  // the twin of a row without one
  for (const FirstKeyRow& row : kFirstKeyMap) {
    if (code == row.key || code == row.twin) {
      return QString::fromUtf16(row.arabic.data(), static_cast<qsizetype>(row.arabic.size()));
    }
  }
  return {};
}

}  // namespace tarnafal::input
