#include "core/item_reader.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "core/numbers.hpp"
#include "core/text.hpp"

namespace tarnafal {

namespace {
// The bytes that end an item: a comma and the line ends.
constexpr auto kEndsItem = [] {
  std::array<bool, 256> ends{};
  ends[static_cast<unsigned char>(',')] = ends[static_cast<unsigned char>('\n')] = ends[static_cast<unsigned char>('\r')] = true;
  return ends;
}();

std::string describe(DataFileError::Kind kind, const std::string& file, std::size_t item) {
  switch (kind) {
    case DataFileError::Kind::Missing:
      return "تعذر فتح ملف البيانات " + file + " بجانب البرنامج";
    case DataFileError::Kind::Short:
      return "ملف البيانات " + file + " ناقص: انتهى قبل البند " + std::to_string(item);
    case DataFileError::Kind::NotANumber:
      return "البند " + std::to_string(item) + " من ملف البيانات " + file + " ليس رقما";
    case DataFileError::Kind::BadValue:
      return "البند " + std::to_string(item) + " من ملف البيانات " + file + " قيمته غير مقبولة";
  }
  return file;
}
}  // namespace

DataFileError::DataFileError(Kind kind, std::string file, std::size_t item)
    : std::runtime_error(describe(kind, file, item)), kind_(kind), file_(std::move(file)), item_(item) {}

ItemReader ItemReader::open(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw DataFileError(DataFileError::Kind::Missing, name, 0);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw DataFileError(DataFileError::Kind::Missing, name, 0);
  struct stat about {};
  if (::fstat(fd, &about) != 0) {
    ::close(fd);
    throw DataFileError(DataFileError::Kind::Missing, name, 0);
  }
  const auto size = static_cast<std::size_t>(about.st_size);
  // The file is read where the system keeps it: a model-case file of ten thousand cases is neither
  // copied nor cleared first. An empty file has nothing to map.
  void* mapped = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  ::close(fd);
  ItemReader reader(std::move(name), std::string());
  if (mapped != MAP_FAILED) {
    reader.storage_ = std::shared_ptr<const void>(mapped, [size](const void* at) { ::munmap(const_cast<void*>(at), size); });
    reader.content_ = std::string_view(static_cast<const char*>(mapped), size);
    reader.skipByteOrderMark();
  } else if (size > 0) {
    throw DataFileError(DataFileError::Kind::Missing, reader.name_, 0);
  }
  return reader;
}

ItemReader::ItemReader(std::string name, std::string content) : name_(std::move(name)) {
  auto text = std::make_shared<const std::string>(std::move(content));
  content_ = *text;
  storage_ = std::move(text);
  skipByteOrderMark();
}

void ItemReader::skipByteOrderMark() {
  // A byte-order mark written by an editor is not part of the first item.
  if (content_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

std::string_view ItemReader::nextItem() {
  if (atEnd()) throw DataFileError(DataFileError::Kind::Short, name_, items_ + 1);
  ++items_;
  const std::string_view content = content_;
  const std::size_t size = content.size();
  // The position is kept in a local while the item is scanned, and stored once at the end.
  std::size_t p = pos_;
  auto endsItem = [&](std::size_t at) { return kEndsItem[static_cast<unsigned char>(content[at])]; };

  while (p < size && (content[p] == ' ' || content[p] == '\t')) ++p;

  std::string_view item;
  if (p < size && content[p] == '"') {
    std::size_t close = content.find('"', p + 1);
    if (close == std::string_view::npos) close = size;
    item = content.substr(p + 1, close - p - 1);
    p = close < size ? close + 1 : close;
    while (p < size && !endsItem(p)) ++p;
  } else {
    const std::size_t start = p;
    while (p < size && !endsItem(p)) ++p;
    item = content.substr(start, p - start);
  }
  // The delimiter: a comma, or a line end (CR LF, CR or LF).
  if (p < size) {
    if (content[p] == '\r' && p + 1 < size && content[p + 1] == '\n') ++p;
    ++p;
  }
  pos_ = p;
  return item;
}

std::string ItemReader::readText() { return std::string(nextItem()); }

void ItemReader::readText(std::string& into) { into.assign(nextItem()); }

double ItemReader::readNumber() {
  const std::string_view item = nextItem();
  // The usual number item, blanks and then nothing but up to 15 digits (a count, a slot, a class
  // code, a share), is read at once; every other item goes through the full rules below.
  std::size_t i = 0;
  while (i < item.size() && (item[i] == ' ' || item[i] == '\t')) ++i;
  const std::size_t firstDigit = i;
  std::uint64_t whole = 0;
  while (i < item.size() && i - firstDigit < 15 && item[i] >= '0' && item[i] <= '9') {
    whole = whole * 10 + static_cast<std::uint64_t>(item[i] - '0');
    ++i;
  }
  if (i == item.size() && i > firstDigit) return static_cast<double>(whole);

  bool hasDigit = false;
  for (char c : item) {
    if (c == ' ' || c == '\t' || c == '+' || c == '-' || c == '.') continue;
    hasDigit = c >= '0' && c <= '9';
    break;
  }
  if (!hasDigit) throw DataFileError(DataFileError::Kind::NotANumber, name_, items_);
  // A number beyond every double ("1e400") is out of range, not 0.
  const double value = leadingNumberUnbounded(item);
  if (!std::isfinite(value)) throw DataFileError(DataFileError::Kind::BadValue, name_, items_);
  return value;
}

std::int64_t ItemReader::readWhole(std::int64_t lowest, std::int64_t highest) {
  const std::optional<std::int64_t> value = roundedWhole(readNumber(), lowest, highest);
  if (!value) throw DataFileError(DataFileError::Kind::BadValue, name_, items_);
  return *value;
}

}  // namespace tarnafal
