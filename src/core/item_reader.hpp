#pragma once
// Sequential reader of the data files beside the program (class wordings, rule tables, model
// cases, expected shares). A file is a sequence of items:
//  - an item ends at a comma or at the end of a line (CR LF or LF); an empty line is an empty item;
//  - blanks in front of an item are skipped;
//  - an item that begins with a double quote runs to the next double quote and is taken without
//    the quotes, so it may hold commas; anything after the closing quote up to the delimiter is
//    dropped;
//  - a number item is read from its start, blanks between the digits skipped.
// A missing file, a file that ends before an item is read, an item that is not a number where one
// is asked, or a whole number out of its range, is a DataFileError naming the file and the item.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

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
  // Reads the file (mapped into memory as it stands, not copied); throws DataFileError(Missing)
  // when it cannot be opened. The name in errors is the file's bare name (e.g. "AG").
  static ItemReader open(const std::filesystem::path& path);

  // A reader over text already in memory (name is used in errors).
  ItemReader(std::string name, std::string content);

  bool atEnd() const { return pos_ >= content_.size(); }
  std::size_t itemsRead() const { return items_; }
  const std::string& fileName() const { return name_; }

  std::string readText();
  // The next item into `into`, whose storage is used again (no allocation for an item that fits).
  void readText(std::string& into);
  // The number at the start of the next item; an item without one is an error.
  double readNumber();
  // As readNumber, stored into a whole-number field (halves to even). The fields of these files are
  // 16-bit unless the caller names a narrower range; a number outside the range ("1e19") is a
  // BadValue error, never a wrapped whole number.
  static constexpr std::int64_t kFieldLowest = -32768;
  static constexpr std::int64_t kFieldHighest = 32767;
  std::int64_t readWhole(std::int64_t lowest = kFieldLowest, std::int64_t highest = kFieldHighest);

 private:
  // The next item, as a view into the file's text.
  std::string_view nextItem();
  void skipByteOrderMark();

  std::string name_;
  // What keeps the text alive (the mapped file, or the text given), shared by copies of the reader.
  std::shared_ptr<const void> storage_;
  std::string_view content_;
  std::size_t pos_ = 0;
  std::size_t items_ = 0;
};

}  // namespace tarnafal
