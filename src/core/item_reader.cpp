#include "core/item_reader.hpp"

#include <fstream>
#include <sstream>

#include "core/numbers.hpp"
#include "core/text.hpp"

namespace tarnafal {

namespace {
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
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataFileError(DataFileError::Kind::Missing, name, 0);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return ItemReader(std::move(name), buffer.str());
}

ItemReader::ItemReader(std::string name, std::string content) : name_(std::move(name)), content_(std::move(content)) {
  // A byte-order mark written by an editor is not part of the first item.
  if (content_.rfind("\xEF\xBB\xBF", 0) == 0) pos_ = 3;
}

std::string ItemReader::nextItem() {
  if (atEnd()) throw DataFileError(DataFileError::Kind::Short, name_, items_ + 1);
  ++items_;
  auto isLineEnd = [&](std::size_t p) { return content_[p] == '\n' || content_[p] == '\r'; };
  auto consumeDelimiter = [&] {
    if (pos_ >= content_.size()) return;
    if (content_[pos_] == ',') {
      ++pos_;
    } else if (content_[pos_] == '\r') {
      ++pos_;
      if (pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
    } else if (content_[pos_] == '\n') {
      ++pos_;
    }
  };

  while (pos_ < content_.size() && (content_[pos_] == ' ' || content_[pos_] == '\t')) ++pos_;

  std::string item;
  if (pos_ < content_.size() && content_[pos_] == '"') {
    std::size_t close = content_.find('"', pos_ + 1);
    if (close == std::string::npos) close = content_.size();
    item = content_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close < content_.size() ? close + 1 : close;
    while (pos_ < content_.size() && content_[pos_] != ',' && !isLineEnd(pos_)) ++pos_;
  } else {
    std::size_t start = pos_;
    while (pos_ < content_.size() && content_[pos_] != ',' && !isLineEnd(pos_)) ++pos_;
    item = content_.substr(start, pos_ - start);
  }
  consumeDelimiter();
  return item;
}

std::string ItemReader::readText() { return nextItem(); }

double ItemReader::readNumber() {
  std::string item = nextItem();
  bool hasDigit = false;
  for (char c : item) {
    if (c == ' ' || c == '\t' || c == '+' || c == '-' || c == '.') continue;
    hasDigit = c >= '0' && c <= '9';
    break;
  }
  if (!hasDigit) throw DataFileError(DataFileError::Kind::NotANumber, name_, items_);
  return leadingNumber(item);
}

std::int64_t ItemReader::readWhole() { return roundHalfEven(readNumber()); }

}  // namespace tarnafal
