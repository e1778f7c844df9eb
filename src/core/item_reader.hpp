#pragma once
// Sequential reader of the data files beside the program (class wordings, rule tables, model
// cases, expected shares). A file is a sequence of items:
//  - an item ends at a comma or at the end of a line (CR LF or LF); an empty line is an empty item;
//  - blanks in front of an item are skipped;
//  - an item that begins with a double quote runs to the next double quote and is taken without
//    the quotes, so it may hold commas; anything after the closing quote up to the delimiter is
//    dropped;
//  - a number item is read from its start, blanks between the digits skipped.
// A missing or unreadable file, a file that ends before an item is read, an item that is not a
// number where one is asked, or a whole number out of its range, is a DataFileError naming the file
// and the item.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarnafal {

class DataFileError : public std::runtime_error {
 public:
  enum class Kind { Missing, Short, NotANumber, BadValue };
  DataFileError(Kind kind, std::string file, std::size_t item);

  Kind kind() const { return kind_; }
  const std::string& file() const { return file_; }
  // 1-based number of the item that could not be read (0 for a missing file).
  std::size_t item() const { return item_; }

 private:
  Kind kind_;
  std::string file_;
  std::size_t item_;
};

class ItemReader {
 public:
  // Opens the file and reads its first bytes; throws DataFileError(Missing) when it cannot be opened
  // or read. The name in errors is the file's bare name (e.g. "AG"). The file is read a window of
  // kWindowBytes at a time (more for an item longer than that), into the same storage: a model-case
  // file of ten thousand cases is neither held whole nor mapped page by page.
  static ItemReader open(const std::filesystem::path& path);
  static constexpr std::size_t kWindowBytes = 64 * 1024;

  // A reader over text already in memory (name is used in errors).
  ItemReader(std::string name, std::string content);

  ItemReader(ItemReader&&) noexcept;
  ItemReader& operator=(ItemReader&&) noexcept;
  ~ItemReader();

  bool atEnd() const { return pos_ >= content_.size() && unread_ == 0; }
  std::size_t itemsRead() const { return items_; }
  const std::string& fileName() const { return name_; }

  std::string readText() { return std::string(nextItem()); }
  // The next item into `into`, whose storage is used again (no allocation for an item that fits).
  void readText(std::string& into) { into.assign(nextItem()); }
  // The number at the start of the next item; an item without one is an error.
  double readNumber();
  // As readNumber, stored into a whole-number field (halves to even). The fields of these files are
  // 16-bit unless the caller names a narrower range; a number outside the range ("1e19") is a
  // BadValue error, never a wrapped whole number.
  static constexpr std::int64_t kFieldLowest = -32768;
  static constexpr std::int64_t kFieldHighest = 32767;
  std::int64_t readWhole(std::int64_t lowest = kFieldLowest, std::int64_t highest = kFieldHighest);

 private:
  struct File;
  ItemReader(std::string name, std::unique_ptr<File> file);

  // The next item, as a view into the text. Every item of every data file passes here, and the
  // model-case files hold ten thousand cases of some twenty items each: the usual item is read
  // here, where the reading functions above take it in line, and only the rest further on.
  std::string_view nextItem();
  // The next item where the quick way of nextItem does not find it whole: near the end of the text
  // read so far (reading on from the file as needed), a quoted item, or a long one.
  [[gnu::noinline]] std::string_view nextItemTheLongWay();
  // The number of an item that is not blanks and up to fifteen digits.
  [[gnu::noinline]] double numberTheLongWay(std::string_view item) const;
  // Reads on from the file behind what is left of the window; false when nothing is left to read.
  bool readOn();
  void skipByteOrderMark();

  std::string name_;
  // The text given to the reader, or the open file and its window.
  std::unique_ptr<const std::string> text_;
  std::unique_ptr<File> file_;
  std::string_view content_;  // the whole text, or the window of the file read so far
  std::size_t pos_ = 0;       // within content_
  std::size_t unread_ = 0;    // bytes of the file not yet read into the window
  std::size_t items_ = 0;
};

// The usual item (a count, a name, a relation, a share) is found whole in the next seventeen bytes:
// the blanks before it, its end and a CR LF after it are all found in the same sixteen bytes at
// once, without a branch on each byte that the processor would have to guess.
inline std::string_view ItemReader::nextItem() {
#if defined(__SSE2__)
  if (content_.size() - pos_ >= 17) {
    const char* const p = content_.data() + pos_;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')))));
    const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))));
    // No delimiter is a blank: with one among the sixteen, the item begins before it, within them.
    const auto start = static_cast<unsigned>(std::countr_one(blanks));
    if (ends != 0 && p[start] != '"') {
      const auto stop = static_cast<unsigned>(std::countr_zero(ends));
      const unsigned crlf = static_cast<unsigned>(p[stop] == '\r') & static_cast<unsigned>(p[stop + 1] == '\n');
      pos_ += stop + 1 + crlf;
      ++items_;
      return std::string_view(p + start, stop - start);
    }
  }
#endif
  return nextItemTheLongWay();
}

inline double ItemReader::readNumber() {
  const std::string_view item = nextItem();
  // The usual number item, nothing but up to 15 digits (a count, a slot, a class code, a share), is
  // read at once; every other item goes the long way.
  if (!item.empty() && item.size() <= 15) {
    std::uint64_t whole = 0;
    std::size_t i = 0;
    for (; i < item.size(); ++i) {
      const auto digit = static_cast<unsigned>(static_cast<unsigned char>(item[i])) - '0';
      if (digit > 9) break;
      whole = whole * 10 + digit;
    }
    if (i == item.size()) return static_cast<double>(whole);
  }
  return numberTheLongWay(item);
}

}  // namespace tarnafal
