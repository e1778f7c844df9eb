#include "core/item_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/numbers.hpp"
#include "core/text.hpp"

namespace tarnafal {

namespace {
// The bytes that end an item: a comma and the line ends.
constexpr auto kEndsItem = [] {
  std::array<bool, 256> ends{};
  ends[static_cast<unsigned char>(',')] = ends[static_cast<unsigned char>('\n')] =
      ends[static_cast<unsigned char>('\r')] = true;
  return ends;
}();

// The bytes from `at` up to the first that ends an item, or up to `end`. Every item of every data
// file passes here, most of them a few bytes long: sixteen bytes are looked at in one step while
// sixteen are left, so that the end of an item is mostly found at once rather than byte by byte.
inline std::size_t lengthToItemEnd(const char* at, const char* end) {
  const char* p = at;
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ends =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, cr)), _mm_cmpeq_epi8(bytes, lf));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends));
    if (found != 0) return static_cast<std::size_t>(p - at) + static_cast<std::size_t>(std::countr_zero(found));
  }
#endif
  while (p < end && !kEndsItem[static_cast<unsigned char>(*p)]) ++p;
  return static_cast<std::size_t>(p - at);
}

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

// Out of the way of the reading: the end of a file is met once at most.
[[noreturn, gnu::cold, gnu::noinline]] void throwShort(const std::string& file, std::size_t item) {
  throw DataFileError(DataFileError::Kind::Short, file, item);
}
}  // namespace

DataFileError::DataFileError(Kind kind, std::string file, std::size_t item)
    : std::runtime_error(describe(kind, file, item)), kind_(kind), file_(std::move(file)), item_(item) {}

// The open file and the storage of its window.
struct ItemReader::File {
  int descriptor = -1;
  std::unique_ptr<char[]> window;
  std::size_t capacity = 0;

  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() {
    if (descriptor >= 0) ::close(descriptor);
  }
};

ItemReader::ItemReader(std::string name, std::unique_ptr<File> file) : name_(std::move(name)), file_(std::move(file)) {}

ItemReader::ItemReader(std::string name, std::string content)
    : name_(std::move(name)), text_(std::make_unique<const std::string>(std::move(content))) {
  content_ = *text_;
  skipByteOrderMark();
}

ItemReader::ItemReader(ItemReader&&) noexcept = default;
ItemReader& ItemReader::operator=(ItemReader&&) noexcept = default;
ItemReader::~ItemReader() = default;

ItemReader ItemReader::open(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw DataFileError(DataFileError::Kind::Missing, name, 0);
  auto file = std::make_unique<File>();
  file->descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat about {};
  if (file->descriptor < 0 || ::fstat(file->descriptor, &about) != 0) {
    throw DataFileError(DataFileError::Kind::Missing, name, 0);
  }
  ItemReader reader(std::move(name), std::move(file));
  // The file is read as long as it was when it was opened.
  reader.unread_ = static_cast<std::size_t>(about.st_size);
  reader.readOn();
  reader.skipByteOrderMark();
  return reader;
}

bool ItemReader::readOn() {
  if (!file_ || unread_ == 0) return false;
  File& file = *file_;
  // What is left of the window goes to its front, and the file is read on behind it. A window that
  // is all one item grows; a window never holds more than the file has left.
  const std::size_t kept = content_.size() - pos_;
  std::size_t capacity = file.capacity;
  if (kept == capacity) capacity = std::min(std::max(2 * capacity, kWindowBytes), kept + unread_);
  if (capacity != file.capacity) {
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (kept > 0) std::memcpy(grown.get(), content_.data() + pos_, kept);
    file.window = std::move(grown);
    file.capacity = capacity;
  } else if (kept > 0 && pos_ > 0) {
    std::memmove(file.window.get(), content_.data() + pos_, kept);
  }
  const std::size_t wanted = std::min(capacity, kept + unread_);
  std::size_t filled = kept;
  while (filled < wanted) {
    const ssize_t got = ::read(file.descriptor, file.window.get() + filled, wanted - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw DataFileError(DataFileError::Kind::Missing, name_, 0);
    if (got == 0) {  // the file is shorter than it was when it was opened
      unread_ = 0;
      break;
    }
    filled += static_cast<std::size_t>(got);
    unread_ -= static_cast<std::size_t>(got);
  }
  content_ = std::string_view(file.window.get(), filled);
  pos_ = 0;
  return filled > kept;
}

void ItemReader::skipByteOrderMark() {
  // A byte-order mark written by an editor is not part of the first item.
  if (content_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

std::string_view ItemReader::nextItemTheLongWay() {
  for (;;) {
    if (pos_ >= content_.size()) {
      if (readOn()) continue;
      throwShort(name_, items_ + 1);
    }
    const std::string_view text = content_;
    const char* const end = text.data() + text.size();
    std::size_t at = pos_;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;

    std::string_view item;
    std::size_t stop = 0;  // the delimiter, or the end of the text read so far
    if (at < text.size() && text[at] == '"') {
      std::size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) close = text.size();
      item = text.substr(at + 1, close - at - 1);
      stop = close < text.size() ? close + 1 : close;
      stop += lengthToItemEnd(text.data() + stop, end);
    } else {
      stop = at + lengthToItemEnd(text.data() + at, end);
      item = text.substr(at, stop - at);
    }
    // Whole once its delimiter is in the window, with the byte after a CR (a CR LF is one
    // delimiter); else the file is read on and the item looked for again.
    const bool whole = stop < text.size() && !(text[stop] == '\r' && stop + 1 == text.size());
    if (!whole && readOn()) continue;

    // The delimiter: a comma, or a line end (CR LF, CR or LF).
    if (stop < text.size()) {
      if (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ++stop;
      ++stop;
    }
    pos_ = stop;
    ++items_;
    return item;
  }
}

double ItemReader::numberTheLongWay(std::string_view item) const {
  // Blanks may stand before the digits (a quoted item) and between them ("1 200").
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
