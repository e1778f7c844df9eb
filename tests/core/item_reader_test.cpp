#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/item_reader.hpp"

using namespace tarnafal;

TEST(ItemReader, SplitsAtCommasAndLineEnds) {
  ItemReader r("STORG", "ت/ 12\r\n 2, 1, 2,م\r\nاحمد, 2\nزينب,زوجة, 5\r\n");
  EXPECT_EQ(r.readText(), "ت/ 12");
  EXPECT_EQ(r.readWhole(), 2);
  EXPECT_EQ(r.readWhole(), 1);
  EXPECT_EQ(r.readWhole(), 2);
  EXPECT_EQ(r.readText(), "م");
  EXPECT_EQ(r.readText(), "احمد");
  EXPECT_EQ(r.readWhole(), 2);
  EXPECT_EQ(r.readText(), "زينب");
  EXPECT_EQ(r.readText(), "زوجة");
  EXPECT_EQ(r.readWhole(), 5);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(r.itemsRead(), 10u);
}

TEST(ItemReader, QuotesBlanksAndEmptyLines) {
  ItemReader r("AG", "\"a, b\",   lead\r\n\r\n\"x\" junk,last  \n  \"\"\n");
  EXPECT_EQ(r.readText(), "a, b");    // a quoted item may hold commas
  EXPECT_EQ(r.readText(), "lead");    // blanks in front are skipped
  EXPECT_EQ(r.readText(), "");        // an empty line is an empty item
  EXPECT_EQ(r.readText(), "x");       // what follows the closing quote is dropped
  EXPECT_EQ(r.readText(), "last  ");  // blanks after an item belong to it
  EXPECT_EQ(r.readText(), "");
  EXPECT_TRUE(r.atEnd());
}

TEST(ItemReader, NumbersSkipInnerBlanksAndRoundHalvesToEven) {
  ItemReader r("STOR", "1 2, 2.5, 3.5,-4\n");
  EXPECT_EQ(r.readNumber(), 12);
  EXPECT_EQ(r.readWhole(), 2);
  EXPECT_EQ(r.readWhole(), 4);
  EXPECT_EQ(r.readWhole(), -4);
}

TEST(ItemReader, ShortFileNamesFileAndItem) {
  ItemReader r("AGL", "a,b\r\n");
  r.readText();
  r.readText();
  try {
    r.readText();
    FAIL() << "a third item was read from a file of two";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.kind(), DataFileError::Kind::Short);
    EXPECT_EQ(e.file(), "AGL");
    EXPECT_EQ(e.item(), 3u);
    EXPECT_NE(std::string(e.what()).find("AGL"), std::string::npos);
  }
}

TEST(ItemReader, ItemThatIsNotANumber) {
  ItemReader r("ODREL", "1,ذكر,2\n");
  EXPECT_EQ(r.readWhole(), 1);
  try {
    r.readWhole();
    FAIL() << "a word was read as a number";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.kind(), DataFileError::Kind::NotANumber);
    EXPECT_EQ(e.item(), 2u);
  }
  EXPECT_EQ(r.readWhole(), 2);  // the reader goes on after the refused item
}

// A whole number out of its field's range is a BadValue error naming the file and the item, however
// large: never a wrapped number. Fields are 16-bit unless the caller names a narrower range.
TEST(ItemReader, WholeNumbersOutOfRangeAreRefused) {
  struct Case {
    const char* item;
    std::int64_t lowest, highest;
    std::optional<std::int64_t> value;  // nothing: refused
  };
  const Case cases[] = {
      {"1e19", ItemReader::kFieldLowest, ItemReader::kFieldHighest, std::nullopt},
      {"-1e19", ItemReader::kFieldLowest, ItemReader::kFieldHighest, std::nullopt},
      {"1e30", ItemReader::kFieldLowest, ItemReader::kFieldHighest, std::nullopt},
      {"1e400", ItemReader::kFieldLowest, ItemReader::kFieldHighest, std::nullopt},  // beyond every double
      {"32768", ItemReader::kFieldLowest, ItemReader::kFieldHighest, std::nullopt},
      {"-32769", ItemReader::kFieldLowest, ItemReader::kFieldHighest, std::nullopt},
      {"32767", ItemReader::kFieldLowest, ItemReader::kFieldHighest, 32767},
      {"-32768", ItemReader::kFieldLowest, ItemReader::kFieldHighest, -32768},
      {"112", 0, 112, 112},
      {"113", 0, 112, std::nullopt},
      {"-1", 0, 112, std::nullopt},
      {"2.5", 0, 2, 2},
      {"2.6", 0, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ItemReader r("AF", std::string("7,") + c.item + ",9\r\n");
    EXPECT_EQ(r.readWhole(), 7);
    if (c.value) {
      EXPECT_EQ(r.readWhole(c.lowest, c.highest), *c.value);
    } else {
      try {
        r.readWhole(c.lowest, c.highest);
        FAIL() << "read as a whole number";
      } catch (const DataFileError& e) {
        EXPECT_EQ(e.kind(), DataFileError::Kind::BadValue);
        EXPECT_EQ(e.file(), "AF");
        EXPECT_EQ(e.item(), 2u);
      }
    }
    EXPECT_EQ(r.readWhole(), 9);  // the reader goes on after the refused item
  }
  // A share of STOR beyond every double is refused too, not read as 0.
  ItemReader stor("STOR", "ت/ 1, 1e400\r\n");
  stor.readText();
  EXPECT_THROW(stor.readNumber(), DataFileError);
}

TEST(ItemReader, MissingAndRealFiles) {
  auto dir = std::filesystem::temp_directory_path() / "tarnafal_item_reader_test";
  std::filesystem::create_directories(dir);
  try {
    ItemReader::open(dir / "AV");
    FAIL() << "a missing file was opened";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.kind(), DataFileError::Kind::Missing);
    EXPECT_EQ(e.file(), "AV");
  }
  {
    std::ofstream out(dir / "AH", std::ios::binary);
    out << "\xEF\xBB\xBF"
        << "18,19\r\n";
  }
  ItemReader r = ItemReader::open(dir / "AH");
  EXPECT_EQ(r.readWhole(), 18);  // a byte-order mark is not part of the first item
  EXPECT_EQ(r.readWhole(), 19);
  EXPECT_TRUE(r.atEnd());
  std::ofstream(dir / "AV", std::ios::binary).flush();  // an empty file: open, and at its end
  ItemReader empty = ItemReader::open(dir / "AV");
  EXPECT_TRUE(empty.atEnd());
  EXPECT_THROW(empty.readText(), DataFileError);
  std::filesystem::remove_all(dir);
}

// A file is read a window at a time. Every item reads the same from the file as from the same text
// in memory wherever the end of the first window falls: inside an item, between the CR and the LF
// of a line end, inside a quoted item, among the blanks before an item; an item longer than a window
// is read whole, and the file ends where its text ends.
TEST(ItemReader, AFileReadAWindowAtATimeGivesTheItemsOfItsWholeText) {
  const auto dir = std::filesystem::temp_directory_path() / ("tarnafal_item_window_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::size_t window = ItemReader::kWindowBytes;
  const std::string tails[] = {
      "12,34\r\n56\r\n",                                   // numbers, CR LF
      "\"q, r\" s,t\r\n",                                  // a quoted item holding a comma
      "   \t 7,8\n",                                       // blanks before an item
      "\r\r\n\n,",                                         // empty items after CR, CR LF, LF, comma
      std::string(3 * window, 'w') + ",x\r\n",             // an item longer than a window
      "\"" + std::string(window + 5, 'q') + "\" y,z\r\n",  // a quoted one
      "last",                                              // no line end at the end of the file
      "\"open",                                            // a quote never closed
      "9\r",                                               // a CR at the end of the file
  };
  for (const std::string& tail : tails) {
    for (std::size_t at = window - 18; at <= window + 1; ++at) {
      // Items of one or two bytes up to `at`, where the tail begins.
      std::string text = at % 2 == 1 ? "pp," : "";
      while (text.size() < at) text += "p,";
      text += tail;
      std::ofstream(dir / "STORG", std::ios::binary | std::ios::trunc) << text;
      SCOPED_TRACE("tail \"" + tail.substr(0, 12) + "\" at " + std::to_string(at));

      ItemReader fromFile = ItemReader::open(dir / "STORG");
      ItemReader fromText("STORG", text);
      std::size_t items = 0;
      while (!fromText.atEnd()) {
        ASSERT_FALSE(fromFile.atEnd()) << "item " << items + 1;
        ASSERT_EQ(fromFile.readText(), fromText.readText()) << "item " << items + 1;
        ++items;
      }
      EXPECT_TRUE(fromFile.atEnd());
      EXPECT_EQ(fromFile.itemsRead(), items);
      try {
        fromFile.readText();
        ADD_FAILURE() << "an item was read after the end";
      } catch (const DataFileError& e) {
        EXPECT_EQ(e.kind(), DataFileError::Kind::Short);
        EXPECT_EQ(e.item(), items + 1);
      }
    }
  }
  std::filesystem::remove_all(dir);
}
