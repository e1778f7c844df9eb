#pragma once
// Sequential reader of the data files beside the program (class wordings, rule tables, model
// cases, expected shares). A file is a sequence of items:
//  - an item ends at a comma or at the end of a line (CR LF or LF); an empty line is an empty item;
//  - blanks in front of an item are skipped;
//  - an item that begins with a double quote runs to the next double quote and is taken without
//    the quotes, so it may hold commas; anything after the closing quote up to the delimiter is
//    dropped;
//  - a number item is read from its start, blanks between the digits skipped.
// A missing file, a file that ends before an item is read, or an item that is not a number where
// one is asked, is a DataFileError naming the file and the item.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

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
  // Reads the whole file at once; throws DataFileError(Missing) when it cannot be opened.
  // The name in errors is the file's bare name (e.g. "AG").
  static ItemReader open(const std::filesystem::path& path);

  // A reader over text already in memory (name is used in errors).
  ItemReader(std::string name, std::string content);

  bool atEnd() const { return pos_ >= content_.size(); }
  std::size_t itemsRead() const { return items_; }
  const std::string& fileName() const { return name_; }

  std::string readText();
  // The number at the start of the next item; an item without one is an error.
  double readNumber();
  // As readNumber, stored into a whole number (halves to even).
  std::int64_t readWhole();

 private:
  std::string nextItem();

  std::string name_;
  std::string content_;
  std::size_t pos_ = 0;
  std::size_t items_ = 0;
};

}  // namespace tarnafal
