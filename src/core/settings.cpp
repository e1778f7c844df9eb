#include "core/settings.hpp"

#include <fstream>
#include <sstream>
#include <string_view>

namespace tarnafal {

namespace {
std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
}  // namespace

Settings Settings::load(const std::filesystem::path& path) { return read(path).value_or(Settings{}); }

std::optional<Settings> Settings::read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str());
}

Settings Settings::parse(const std::string& text) {
  Settings settings;
  // Editors on some systems save UTF-8 with a byte-order mark; it is no part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  std::string section;
  while (std::getline(in, line)) {
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[' && t.back() == ']') {
      section = trim(t.substr(1, t.size() - 2));
      continue;
    }
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string key = trim(t.substr(0, eq));
    std::string value = trim(t.substr(eq + 1));
    settings.values_[section.empty() ? key : section + "/" + key] = value;
  }
  return settings;
}

std::optional<std::string> Settings::value(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::valueOr(const std::string& key, const std::string& fallback) const {
  return value(key).value_or(fallback);
}

}  // namespace tarnafal
