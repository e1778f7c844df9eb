// A start that brings an older case database up to date shows a small window that says so, with
// how far it has gone, and closes it when done; a database that is up to date shows none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/archive_schema.hpp"
#include "data/program_files.hpp"
#include "shell/shell_texts.hpp"
#include "shell/upgrade_window.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;
namespace fs = std::filesystem;

namespace {

// Writes down what the upgrade window shows each time its bar is painted.
class Watcher : public QObject {
 public:
  // One snapshot per paint of a progress bar in an upgrade window: the label text, the bar's value
  // and maximum, and whether the window was visible at that moment. Each paint adds an entry, so
  // the vector holds the whole course of the progress in order.
  struct Seen {
    QString text;
    int value;
    int maximum;
    bool visible;
  };
  std::vector<Seen> seen;
  // Guarded pointer to the last upgrade window seen painting; it turns null once that window is
  // destroyed, which lets the first test tell a deleted window from one that was only hidden.
  QPointer<shell::UpgradeWindow> window;

 protected:
  // Installed on the whole application, so it sees every paint event. Only bars whose top-level
  // window is an UpgradeWindow are recorded. Returning false passes each event on to its target,
  // so the watching never changes what is painted.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (auto* bar = qobject_cast<QProgressBar*>(object)) {
        if (auto* upgrade = qobject_cast<shell::UpgradeWindow*>(bar->window())) {
          window = upgrade;
          seen.push_back({upgrade->findChild<QLabel*>()->text(), bar->value(), bar->maximum(), upgrade->isVisible()});
        }
      }
    }
    return false;
  }
};

class UpgradeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id and the test name, so separate runs and separate
    // tests never share files. It is removed first so leftovers from an earlier run cannot make
    // the database look already present or up to date.
    dir_ = fs::temp_directory_path() / ("tarnafal_upgrade_window_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The settings file gives the password "pw", the same one the first test uses to create its
    // older database, so the open under test can read it.
    std::ofstream(dir_ / data::kSettingsFile) << "[database]\npassword=pw\n";
    qApp->installEventFilter(&watcher_);
  }
  void TearDown() override {
    // Removed here, before the fixture and watcher_ with it are destroyed, so the application is
    // never left holding a filter that no longer exists.
    qApp->removeEventFilter(&watcher_);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  Watcher watcher_;
};

TEST_F(UpgradeWindowTest, AnOlderDatabaseIsBroughtUpToDateUnderAWindowThatShowsHowFar) {
  {
    // As an older version made it: the schema alone, with an archive.
    data::Database old =
        data::Database::create(dir_ / data::kCaseDatabaseFile, "pw",
                               test_support::readTextFile(fs::path(TARNAFAL_ASSETS_DIR) / data::kCaseSchemaFile));
    // 200 stored cases give the upgrade data to carry over; the count of 200 is checked again
    // after the open.
    for (std::int64_t number = 1; number <= 200; ++number) {
      test_support::seedSingleCase(old, {.number = number, .deceased = "زيد", .heirs = {test_support::StoredHeir{}}});
    }
  }
  data::Database db = shell::openCaseDatabaseShowingUpgrade(dir_);

  // Zero remaining steps means the open brought the archive fully up to date.
  EXPECT_EQ(data::archiveUpgradeSteps(db), 0);
  EXPECT_EQ(data::asText(db.scalar("SELECT count(*) FROM WARITH_GENERAL_LIST")), "200");
  ASSERT_FALSE(watcher_.seen.empty()) << "no window was shown";
  const QString expected = QString::fromUtf8(shell::kUpgradeText).arg(QString::fromUtf8(data::kCaseDatabaseFile));
  int last = -1;
  for (const Watcher::Seen& seen : watcher_.seen) {
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.text, expected);
    // last starts at -1, so the first snapshot, expected to be 0, passes. Each later value must be
    // at least the one before it.
    EXPECT_GE(seen.value, last) << "the progress went back";
    last = seen.value;
  }
  EXPECT_EQ(watcher_.seen.front().value, 0);
  // The last paint shows a full bar, which means the window was still drawn when the work ended
  // and not hidden part way through.
  EXPECT_EQ(watcher_.seen.back().value, watcher_.seen.back().maximum) << "the window went before the end";
  EXPECT_GT(watcher_.seen.back().maximum, 1);
  EXPECT_TRUE(watcher_.window.isNull()) << "the window stays after the upgrade";
}

TEST_F(UpgradeWindowTest, ADatabaseThatIsUpToDateShowsNoWindow) {
  // Both databases are made from the current assets, so the open that follows has no upgrade steps
  // to run.
  ASSERT_EQ(data::createMissingDatabases(dir_, TARNAFAL_ASSETS_DIR), 2);
  data::Database db = shell::openCaseDatabaseShowingUpgrade(dir_);
  EXPECT_TRUE(watcher_.seen.empty());
  // No bar was painted, and this also checks that no UpgradeWindow exists among the top-level
  // widgets, even one that was made but never painted.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    EXPECT_EQ(qobject_cast<shell::UpgradeWindow*>(widget), nullptr);
  }
}

}  // namespace
