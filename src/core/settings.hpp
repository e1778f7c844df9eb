#pragma once
// settings.ini beside the program: "[section]" lines and "key=value" lines; values are taken as
// they stand after the "=" (a value may be empty). Keys are addressed as "section/key".
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tarnafal {

class Settings {
 public:
  // Reads the file; a missing file gives empty settings (every value absent).
  static Settings load(const std::filesystem::path& path);
  // Reads the file; nothing when it cannot be opened (missing or unreadable).
  static std::optional<Settings> read(const std::filesystem::path& path);
  static Settings parse(const std::string& text);

  std::optional<std::string> value(const std::string& key) const;
  std::string valueOr(const std::string& key, const std::string& fallback) const;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace tarnafal
