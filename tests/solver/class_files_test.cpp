/*
 * Tests loadClassTables, which reads the class wording files and the gender file from a folder
 * into a SolverState. The fixture writes synthetic files holding exactly the counts the loader
 * reads: 12 labels, then 128 items in each other file, with genders alternating 1 and 2. The
 * damage cases break one file at a time and check the file, error kind and item reported, and that
 * a failed load leaves the state as it was. The tests on the shipped assets check their item
 * counts and the placeholder codes, and that the class list names each real relation exactly once.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/item_reader.hpp"
#include "solver/state/class_files.hpp"

using namespace tarnafal;
using namespace tarnafal::solver;
namespace fs = std::filesystem;

namespace {

class ClassFiles : public ::testing::Test {
 protected:
  // Each test gets its own folder, named by process id and test name. SetUp can also be called
  // again from inside a test to restore every file.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_class_files_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    writeItems(kFileAGL, 12, "label");
    writeItems(kFileAG, 128, "several");
    writeItems(kFileAGN, 128, "one");
    writeItems(kFileAGG, 128, "mixed");
    std::ofstream odrel(dir_ / kFileODREL, std::ios::binary);
    // Odd lines give 1 and even lines give 2, so class 3 reads as gender 1 and class 4 as gender
    // 2. Binary mode keeps the CRLF endings exactly as written.
    for (int i = 1; i <= 128; ++i) odrel << (i % 2 ? "1" : "2") << "\r\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Overwrites the file with items stem1 to stemN, each ended by CRLF; for example, item 12 of 12
  // labels is "label12".
  void writeItems(const char* file, int count, const std::string& stem) {
    std::ofstream out(dir_ / file, std::ios::binary);
    for (int i = 1; i <= count; ++i) out << stem << i << "\r\n";
  }

  fs::path dir_;
};

}  // namespace

TEST_F(ClassFiles, LoadsEveryTableInClassOrder) {
  SolverState s;
  loadClassTables(s, dir_);
  EXPECT_EQ(s.TEXT_AGL[1], "label1");
  EXPECT_EQ(s.TEXT_AGL[12], "label12");
  EXPECT_EQ(s.CLASS_TEXT_AG[5], "several5");
  EXPECT_EQ(s.CLASS_TEXT_AGN[128], "one128");
  EXPECT_EQ(s.CLASS_TEXT_AGG[64], "mixed64");
  // No class names or fixed text are written by the fixture, so these values come from the state
  // or the loader rather than from the files in this folder.
  EXPECT_EQ(s.CLASS_GENDER[3], 1);
  EXPECT_EQ(s.CLASS_GENDER[4], 2);
  EXPECT_EQ(s.CLASS_NAMES[12], "اخت لام");
  EXPECT_EQ(s.FIXED_TEXT[17], " طرنفال   ");
  // Index 0 stays empty because the tables are filled from index 1.
  EXPECT_TRUE(s.TEXT_AGL[0].empty());
  EXPECT_TRUE(s.CLASS_TEXT_AG[0].empty());
}

// A 13th label and items 129 and 130 are simply left unread, with no error raised.
TEST_F(ClassFiles, ItemsBeyondTheCountsAreNeverRead) {
  writeItems(kFileAGL, 13, "label");
  writeItems(kFileAG, 130, "several");
  SolverState s;
  loadClassTables(s, dir_);
  EXPECT_EQ(s.TEXT_AGL[12], "label12");
  EXPECT_EQ(s.CLASS_TEXT_AG[128], "several128");
}

TEST_F(ClassFiles, MissingShortOrMalformedFilesLeaveTheTablesUntouched) {
  struct Case {
    std::function<void()> damage;
    const char* file;
    DataFileError::Kind kind;
    std::size_t item;
  };
  const Case cases[] = {
      {[&] { fs::remove(dir_ / kFileAGL); }, kFileAGL, DataFileError::Kind::Missing, 0},
      {[&] { fs::remove(dir_ / kFileODREL); }, kFileODREL, DataFileError::Kind::Missing, 0},
      {[&] { writeItems(kFileAGL, 11, "label"); }, kFileAGL, DataFileError::Kind::Short, 12},
      {[&] { writeItems(kFileAGN, 127, "one"); }, kFileAGN, DataFileError::Kind::Short, 128},
      {[&] { std::ofstream(dir_ / kFileODREL, std::ios::binary) << "1\r\nذكر\r\n"; }, kFileODREL,
       DataFileError::Kind::NotANumber, 2},
      // A gender out of range is refused however large, never wrapped into one that reads as 1 or 2.
      {[&] { std::ofstream(dir_ / kFileODREL, std::ios::binary) << "1\r\n1e19\r\n"; }, kFileODREL,
       DataFileError::Kind::BadValue, 2},
      {[&] { std::ofstream(dir_ / kFileODREL, std::ios::binary) << "2\r\n1\r\n3\r\n"; }, kFileODREL,
       DataFileError::Kind::BadValue, 3},
  };
  for (const Case& c : cases) {
    // Restores all the files before each case, since the case before it damaged one of them.
    SetUp();
    c.damage();
    SolverState s;
    // These seeded values, together with the CLASS_NAMES check below, show that nothing is written
    // to the state when any file fails.
    s.TEXT_AGL[1] = "before";
    s.CLASS_TEXT_AG[1] = "before";
    try {
      loadClassTables(s, dir_);
      ADD_FAILURE() << "loaded despite a damaged " << c.file;
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.kind(), c.kind) << c.file;
      EXPECT_EQ(e.item(), c.item) << c.file;
    }
    EXPECT_EQ(s.TEXT_AGL[1], "before") << c.file;
    EXPECT_EQ(s.CLASS_TEXT_AG[1], "before") << c.file;
    EXPECT_TRUE(s.CLASS_NAMES[1].empty()) << c.file;
  }
}

TEST_F(ClassFiles, ACommaInsideAWordingShiftsTheLaterClasses) {
  // Nothing can detect this in the file itself; the test documents why wordings hold no comma.
  std::ofstream out(dir_ / kFileAG, std::ios::binary);
  // The comma splits item 5 into two items, so every later item moves up one slot: slot 6 holds
  // "b" and slot 7 holds "several6". Because only 128 items are read, the last item written,
  // several128, is dropped.
  for (int i = 1; i <= 128; ++i) out << (i == 5 ? std::string("a,b") : "several" + std::to_string(i)) << "\r\n";
  out.close();
  SolverState s;
  loadClassTables(s, dir_);
  EXPECT_EQ(s.CLASS_TEXT_AG[5], "a");
  EXPECT_EQ(s.CLASS_TEXT_AG[6], "b");
  EXPECT_EQ(s.CLASS_TEXT_AG[7], "several6");
}

// The wording files shipped with the program.
TEST(ShippedClassFiles, HoldExactlyTheItemsTheLoaderReads) {
  const fs::path assets = TARNAFAL_ASSETS_DIR;
  const std::pair<const char*, std::size_t> files[] = {
      {kFileAGL, 12}, {kFileAG, 128}, {kFileAGN, 128}, {kFileAGG, 128}, {kFileODREL, 128}};
  for (auto [file, count] : files) {
    ItemReader r = ItemReader::open(assets / file);
    std::size_t n = 0;
    // Counts every item to the end of the file, so a shipped file with extra items fails here even
    // though the loader would ignore them.
    while (!r.atEnd()) {
      std::string item = r.readText();
      ++n;
      EXPECT_EQ(item.find('"'), std::string::npos) << file << " item " << n;
      if (!item.empty()) {
        EXPECT_NE(item.front(), ' ') << file << " item " << n;
        EXPECT_NE(item.back(), ' ') << file << " item " << n;
      }
    }
    EXPECT_EQ(n, count) << file;
  }

  SolverState s;
  loadClassTables(s, assets);
  // A code is a placeholder when it carries the placeholder name (except kGrandmothers) or is
  // kDeleteMarker. Placeholders must have gender 0 and all three wordings empty; every other code
  // must have a nonzero gender and all three wordings.
  for (int code = 1; code <= kClassCodes; ++code) {
    // Class 6 carries the placeholder name but is the grandmothers' class, with real wordings.
    const bool placeholder = (kClassNames[code] == kPlaceholderName && code != kGrandmothers) || code == kDeleteMarker;
    EXPECT_EQ(s.CLASS_GENDER[code] == 0, placeholder) << code;
    EXPECT_EQ(s.CLASS_TEXT_AGN[code].empty(), placeholder) << code;
    EXPECT_EQ(s.CLASS_TEXT_AG[code].empty(), placeholder) << code;
    EXPECT_EQ(s.CLASS_TEXT_AGG[code].empty(), placeholder) << code;
    EXPECT_TRUE(s.CLASS_GENDER[code] >= 0 && s.CLASS_GENDER[code] <= 2) << code;
  }
  // The grandmothers' class and the grandfathers carry real wordings.
  for (int code : {6, 96, 97, 98}) EXPECT_FALSE(s.CLASS_TEXT_AGN[code].empty()) << code;
  EXPECT_EQ(s.CLASS_GENDER[kGrandmothers], 2);
  EXPECT_EQ(s.CLASS_GENDER[kPaternalGrandfather], 1);
  // Each label must begin with "ل", checked as a prefix by rfind at position 0.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(s.TEXT_AGL[i].rfind("ل", 0), 0u) << "label " << i << " is not a dative";
}

TEST(ShippedClassFiles, ClassListNamesEveryRelationOnce) {
  // The class list is a sequence of groups: a count followed by that many names, ending at a count
  // of 0. A negative count stops the test.
  ItemReader r = ItemReader::open(fs::path(TARNAFAL_ASSETS_DIR) / kFileAQ);
  std::multiset<std::string> listed;
  for (;;) {
    Whole n = r.readWhole();
    if (n == 0) break;
    ASSERT_GT(n, 0);
    for (Whole i = 0; i < n; ++i) listed.insert(r.readText());
  }
  // For codes 1 to kLookupLast, placeholder and delete-marker names must not appear in the list,
  // and every other name must appear exactly once.
  for (int code = 1; code <= kLookupLast; ++code) {
    std::string name(kClassNames[code]);
    if (name == kPlaceholderName || code == kDeleteMarker) {
      EXPECT_EQ(listed.count(name), 0u) << name;
    } else {
      EXPECT_EQ(listed.count(name), 1u) << name;
    }
  }
  // Checks the other direction: every listed name must be matched by matchClassName, or else be
  // the treasury name.
  for (const std::string& name : listed) {
    EXPECT_TRUE(matchClassName(name) != 0 || name == kClassNames[kTreasuryName]) << name;
  }
}
