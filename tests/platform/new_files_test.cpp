// Everything the program creates is its owner's alone, whatever the mask of the account it runs
// in: the files and folders it writes itself, the databases the engine makes, and the engine's
// journals, the super-journal of a transaction over both databases included.
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/database.hpp"

namespace fs = std::filesystem;
using tarnafal::data::Database;

namespace {

unsigned modeOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0xFFFF;
  return st.st_mode & 0777;
}

// The permissions of every file the engine opens, taken as it opens it (the super-journal is gone
// again by the end of the commit): a pass-through over the default file layer, the default while
// it lives.
class EngineFiles {
 public:
  EngineFiles() : real_(sqlite3_vfs_find(nullptr)), shim_(*real_) {
    active_ = this;
    shim_.zName = "tarnafal_new_files_test";
    shim_.pNext = nullptr;
    shim_.xOpen = &open;
    sqlite3_vfs_register(&shim_, 1);
  }
  ~EngineFiles() {
    // The default it stood in for is the default again.
    sqlite3_vfs_unregister(&shim_);
    active_ = nullptr;
  }
  EngineFiles(const EngineFiles&) = delete;
  EngineFiles& operator=(const EngineFiles&) = delete;

  struct Opened {
    std::string name;
    unsigned mode;
  };
  const std::vector<Opened>& opened() const { return opened_; }

 private:
  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = active_->real_->xOpen(active_->real_, name, file, flags, outFlags);
    if (rc == SQLITE_OK && name != nullptr) active_->opened_.push_back({name, modeOf(name)});
    return rc;
  }

  static inline EngineFiles* active_ = nullptr;
  sqlite3_vfs* real_;
  sqlite3_vfs shim_;
  std::vector<Opened> opened_;
};

class NewFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_new_files_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(NewFiles, TheEnginesFilesAreTheOwnersAlone) {
  EngineFiles engine;
  {
    Database cases = Database::create(dir_ / "KOLVEN_TEST.mdb", "pw", "CREATE TABLE t (x);");
    Database::create(dir_ / "KOLVEN_TEST_REPORT.mdb", "", "CREATE TABLE r (x);");
    Database::ReportAttachment report(cases, dir_ / "KOLVEN_TEST_REPORT.mdb");
    Database::Transaction tx(cases);
    cases.exec("INSERT INTO main.t VALUES (1)");
    cases.exec("INSERT INTO report.r VALUES (1)");
    tx.commit();
  }
  bool superJournal = false;
  for (const EngineFiles::Opened& file : engine.opened()) {
    EXPECT_EQ(file.mode, 0600u) << file.name;
    if (file.name.find("KOLVEN_TEST.mdb-mj") != std::string::npos) superJournal = true;
  }
  EXPECT_TRUE(superJournal) << "the transaction over both databases made no super-journal";
  for (const char* name : {"KOLVEN_TEST.mdb", "KOLVEN_TEST_REPORT.mdb"}) EXPECT_EQ(modeOf(dir_ / name), 0600u) << name;
}

TEST_F(NewFiles, TheFilesAndFoldersTheProgramWritesAreTheOwnersAlone) {
  struct Case {
    const char* what;
    const char* name;
    std::function<void(const fs::path&)> make;
    unsigned mode;
  };
  const Case cases[] = {
      {"a file written through Qt (a saved PDF, a printed file)", "saved.pdf",
       [](const fs::path& p) {
         QFile file(QString::fromStdString(p.string()));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("%PDF-1.4\n");
       },
       0600},
      {"a file written through the standard library", "written.txt", [](const fs::path& p) { std::ofstream(p) << "x"; },
       0600},
      {"a folder", "folder", [](const fs::path& p) { ASSERT_TRUE(QDir().mkpath(QString::fromStdString(p.string()))); },
       0700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(dir_ / c.name);
    EXPECT_EQ(modeOf(dir_ / c.name), c.mode);
  }
}

}  // namespace
