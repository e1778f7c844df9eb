#pragma once
// What the fuzz targets share: an input cut into the files a reader takes (parts separated by a
// NUL byte, which no data file holds), and a folder of this process where a reader that opens files
// by name finds them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tarnafal::fuzz {

// The input as `count` parts; parts missing at the end are empty.
inline std::vector<std::string> parts(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::vector<std::string> out(count);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (std::size_t i = 0; i < count && !rest.empty(); ++i) {
    const std::size_t cut = i + 1 < count ? rest.find('\0') : std::string_view::npos;
    out[i] = std::string(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  return out;
}

// A folder of this process's own under the temporary folder, made once.
inline const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("tarnafal_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace tarnafal::fuzz
