#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <utility>

#include "data/database.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/window_protocol.hpp"
#include "support/text.hpp"

using namespace tarnafal;
using namespace tarnafal::platform;
namespace fs = std::filesystem;

TEST(Centring, HalfTheDifferenceOnEachSide) {
  struct Case {
    double screenW, screenH, left, top;
  };
  const Case cases[] = {
      {19200, 14400, 1920, 1440},   // 1280 x 960 pixels
      {15360, 11520, 0, 0},         // exactly the window's size
      {12000, 9000, -1680, -1260},  // a small screen: the window reaches past both edges equally
      {15361, 11523, 0.5, 1.5},     // an odd difference leaves half twips, never rounded
      {15000, 11521, -180, 0.5},
  };
  for (const Case& c : cases) {
    TwipsPoint p = centredOrigin(c.screenW, c.screenH);
    EXPECT_DOUBLE_EQ(p.left, c.left) << c.screenW;
    EXPECT_DOUBLE_EQ(p.top, c.top) << c.screenH;
  }
  EXPECT_EQ(twipsToPixels(15360), 1024);
  EXPECT_EQ(twipsToPixels(11520), 768);
}

TEST(FixedWindow, ResizeRestoresFixedSizeUnlessIndicatorIsSet) {
  FixedWindow w;
  w.show();
  EXPECT_EQ(w.frameGeometry().size(), QSize(1024, 768));
  w.resize(500, 400);  // a resize nobody announced: fixed size again
  EXPECT_EQ(w.frameGeometry().size(), QSize(1024, 768));
  EXPECT_TRUE(w.Text_MIN_INDICATOR.isEmpty());

  w.Text_MIN_INDICATOR = "1";
  w.resize(600, 450);  // announced: only the indicator is used up
  EXPECT_EQ(w.size(), QSize(600, 450));
  EXPECT_TRUE(w.Text_MIN_INDICATOR.isEmpty());

  w.resize(700, 500);
  EXPECT_EQ(w.frameGeometry().size(), QSize(1024, 768));
  QRect screen = w.screen()->geometry();
  EXPECT_EQ(w.x(), twipsToPixels((screen.width() * 15 - 15360) * 0.5));
  EXPECT_EQ(w.y(), twipsToPixels((screen.height() * 15 - 11520) * 0.5));
}

TEST(FixedWindow, EscapeDoesNotCloseIt) {
  FixedWindow w;
  w.show();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &esc);
  EXPECT_TRUE(w.isVisible());
}

TEST(ReturnWindow, DesignSizesAndPlaceAtTheRightEdge) {
  ReturnWindow back(ReturnKind::Form4, nullptr, nullptr, nullptr);
  EXPECT_EQ(back.objectName(), "Form4");
  EXPECT_EQ(back.size(), QSize(twipsToPixels(3270), twipsToPixels(900)));
  int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
  EXPECT_EQ(back.x() + back.width(), screenWidth);
  EXPECT_EQ(back.y(), twipsToPixels(9945));
  ASSERT_NE(back.findChild<QPushButton*>("Label4"), nullptr);
  EXPECT_TRUE(back.findChild<QPushButton*>("Label4")->text().isEmpty());
}

TEST(Minimise, ReturnWindowRestoresEveryWindowAndLeavesThemInPlace) {
  FixedWindow mainWindow;
  mainWindow.setObjectName("Form1");
  WindowProtocol::setMainWindow(&mainWindow);
  mainWindow.show();
  QWidget solving;
  solving.show();
  FixedWindow entry;
  entry.setObjectName("Form12");
  entry.show();
  // Moved by the user away from the centre: a restore must leave it there, not centre it again.
  entry.move(100, 50);
  QPoint placed = entry.pos();

  QString seenReturnWindow;
  bool wereMinimised = false;
  auto watch = platform::testing::onNextModal([&](QWidget* modal) {
    seenReturnWindow = modal->objectName();
    wereMinimised = entry.isMinimized() && solving.isMinimized() && mainWindow.isMinimized();
    modal->findChild<QPushButton*>("Label4")->click();
  });
  WindowProtocol::minimise(&entry, &solving, ReturnKind::Form10);

  EXPECT_TRUE(watch->acted);
  EXPECT_EQ(seenReturnWindow, "Form10");
  EXPECT_TRUE(wereMinimised);
  EXPECT_FALSE(entry.isMinimized());
  EXPECT_FALSE(solving.isMinimized());
  EXPECT_FALSE(mainWindow.isMinimized());
  // Window systems may shift a restored window by its frame; a re-centring would move it far more.
  EXPECT_LE((entry.pos() - placed).manhattanLength(), 4);
  EXPECT_EQ(entry.frameGeometry().size(), QSize(1024, 768));
  WindowProtocol::setMainWindow(nullptr);
}

namespace {
fs::path tempDatabase() {
  fs::path file = fs::temp_directory_path() / ("tarnafal_end_" + std::to_string(::getpid()) + ".mdb");
  fs::remove(file);
  return file;
}
}  // namespace

TEST(ProgramEnd, EndingInsideTwoNestedModalWindowsUnwindsBoth) {
  ProgramEnd::resetForTests();
  fs::path file = tempDatabase();
  data::Database db = data::Database::create(
      file, "pw",
      "CREATE TABLE CHECK_FILE (CHECK_FILE TEXT); CREATE TABLE LOAD_Dovrel_show_FORM (LOAD_Dovrel_show_FORM TEXT);");
  db.exec("INSERT INTO CHECK_FILE VALUES ('1')");
  db.exec("INSERT INTO LOAD_Dovrel_show_FORM VALUES ('s')");

  QDialog outer;
  QDialog inner;
  bool innerReturned = false;
  bool endingSeenByOuterCaller = false;
  auto first = platform::testing::onNextModal([&](QWidget*) {
    auto second = platform::testing::onNextModal([&](QWidget*) { ProgramEnd::endInOrder(db); });
    inner.exec();
    innerReturned = true;
    // A "show again" loop in the caller must see the end and stop; a new exec returns at once.
    EXPECT_TRUE(ProgramEnd::isEnding());
    QDialog again;
    // Were it shown, its loop would run this at once, and its answer would say so.
    QTimer::singleShot(0, &again, [&] { again.done(7); });
    EXPECT_NE(again.exec(), 7);
  });
  outer.exec();
  endingSeenByOuterCaller = ProgramEnd::isEnding();

  EXPECT_TRUE(first->acted);
  EXPECT_TRUE(innerReturned);
  EXPECT_TRUE(endingSeenByOuterCaller);
  EXPECT_EQ(data::asNumber(db.scalar("SELECT count(*) FROM CHECK_FILE")), 0);
  EXPECT_EQ(data::asNumber(db.scalar("SELECT count(*) FROM LOAD_Dovrel_show_FORM")), 0);
  fs::remove(file);
}

TEST(ProgramEnd, MainMenuStartsTheCompanionProgram) {
  ProgramEnd::resetForTests();
  fs::path marker = fs::temp_directory_path() / ("tarnafal_companion_" + std::to_string(::getpid()));
  fs::remove(marker);
  fs::path script = marker.string() + ".sh";
  {
    FILE* f = fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "#!/bin/sh\ntouch '%s'\n", marker.c_str());
    fclose(f);
    fs::permissions(script, fs::perms::owner_all);
  }
  ProgramEnd::toMainMenu(QString::fromStdString(script.string()));
  EXPECT_TRUE(ProgramEnd::isEnding());
  // The program's last step, once this copy has let go of its folder.
  ProgramEnd::startHandedOver();
  for (int i = 0; i < 200 && !fs::exists(marker); ++i) usleep(10000);
  EXPECT_TRUE(fs::exists(marker));
  fs::remove(marker);
  fs::remove(script);
}

TEST(ProgramEnd, AProgramThatCannotBeStartedIsToldInARealBoxAsTheProgramEnds) {
  const fs::path folder = fs::temp_directory_path() / ("tarnafal_no_start_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path notExecutable = folder / "companion";
  {
    FILE* f = fopen(notExecutable.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "#!/bin/sh\n");
    fclose(f);
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
  }
  const std::pair<const char*, fs::path> cases[] = {
      {"missing", folder / "missing"},
      {"not executable", notExecutable},
      {"a folder", folder},
  };
  for (const auto& [what, program] : cases) {
    SCOPED_TRACE(what);
    ProgramEnd::resetForTests();
    // The button is pressed while the program's main loop runs, which the end makes return.
    QTimer::singleShot(0, [&program] { ProgramEnd::toMainMenu(QString::fromStdString(program.string())); });
    QCoreApplication::exec();
    ASSERT_TRUE(ProgramEnd::isEnding());
    // The box the user sees: the real one, which is not shown while the program ends.
    QString told;
    auto watch = platform::testing::onNextModal([&](QWidget* box) {
      if (auto* messageBox = qobject_cast<QMessageBox*>(box)) told = messageBox->text();
      box->close();
    });
    ProgramEnd::startHandedOver();
    EXPECT_TRUE(watch->acted);
    EXPECT_EQ(told, QStringLiteral("تعذر تشغيل البرنامج ") + shownPath(QString::fromStdString(program.string())));
    EXPECT_TRUE(ProgramEnd::isEnding());
  }
  fs::remove_all(folder);
}
