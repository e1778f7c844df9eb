// The main window's start-up: the self-test gate on CHECK_FILE, the start-up resets, and what a
// failure at start leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "core/mailboxes.hpp"
#include "data/program_files.hpp"
#include "platform/program_end.hpp"
#include "shell/shell_texts.hpp"
#include "shell/start_up.hpp"
#include "shell_fixture.hpp"
#include "solver/state/solver_state.hpp"
#include "solver/stored/self_test.hpp"
#include "support/stored_cases.hpp"

using namespace tarnafal;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::ProgramEnd;
using tarnafal::testing::ShellTest;

namespace {
const QString kFailed = QString::fromUtf8(solver::kSelfTestFailed);
}

using StartUp = ShellTest;

TEST_F(StartUp, SelfTestRunsOnlyWhenCheckFileIsEmptyAndBeforeAnyStatement) {
  // The text of the failed self-test, blanks included.
  ASSERT_EQ(std::string(solver::kSelfTestFailed), " هذه النسخة غير سليمة ، اضغط  لتستمر ");

  struct Case {
    const char* what;
    bool inUse;                             // CHECK_FILE has a row
    std::optional<std::string> inUseValue;  // its value (nothing: NULL)
    bool sharesBroken;                      // the self-test would fail if it ran
    bool selfTestFails;
  };
  const Case cases[] = {
      {"fresh start, sound copy", false, std::nullopt, false, false},
      {"fresh start, changed expected share", false, std::nullopt, true, true},
      {"in use '1'", true, "1", true, false},
      {"in use '0'", true, "0", true, false},
      {"in use, empty text", true, "", true, false},
      {"in use, NULL", true, std::nullopt, true, false},
  };
  const std::string sound = [&] {
    std::ifstream in(dir() / "STOR", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramEnd::resetForTests();
    db().exec("DELETE FROM CHECK_FILE");
    db().exec("DELETE FROM LOAD_Dovrel_show_FORM");
    db().exec("DELETE FROM REPORT_DESTRIBUTER");
    db().exec("INSERT INTO REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES (?)", {std::string("تركة")});
    if (c.inUse) {
      db().exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES (?)",
                {c.inUseValue ? data::Value(*c.inUseValue) : data::Value(std::monostate{})});
    }
    writeFile("STOR", sound);
    if (c.sharesBroken) breakExpectedShares();
    if (c.selfTestFails) script().expectMessage(kFailed, platform::BoxAnswer::Ok, BoxIcon::None, BoxButtons::Ok);

    auto form1 = newForm1();
    const bool started = form1->startUp();

    EXPECT_EQ(started, !c.selfTestFails);
    EXPECT_EQ(ProgramEnd::isEnding(), c.selfTestFails);
    if (c.selfTestFails) {
      EXPECT_EQ(ProgramEnd::exitCode(), 1);
      // The cases were printed on the main window before the difference was found.
      EXPECT_GT(form1->console().lineCount(), 1u);
      // Nothing of the start-up ran: no start recorded, the print mode still there.
      EXPECT_EQ(count("LOAD_Dovrel_show_FORM"), 0);
      EXPECT_EQ(count("REPORT_DESTRIBUTER"), 1);
    } else {
      EXPECT_LE(form1->console().lineCount(), 1u);  // a passing self-test leaves the window cleared
      EXPECT_EQ(values("LOAD_Dovrel_show_FORM", "LOAD_Dovrel_show_FORM"), std::vector<std::string>{"s"});
      EXPECT_EQ(count("REPORT_DESTRIBUTER"), 0);
    }
    // The start never writes the in-use table itself.
    EXPECT_EQ(count("CHECK_FILE"), c.inUse ? 1 : 0);
  }
}

TEST_F(StartUp, ResetsTheWorkingTablesAndKeepsTheCaseInHandAndTheMenuChoice) {
  auto& d = db();
  d.exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
  d.exec("INSERT INTO REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES (?)", {std::string("مئوية")});
  d.exec("INSERT INTO STORDE_STANDERD_TEMP (storde_case_no, storde_case_name) VALUES (3, 'x')");
  d.exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (7)");
  d.exec("INSERT INTO LOAD_Dovrel_show_FORM (LOAD_Dovrel_show_FORM) VALUES ('s')");
  test_support::seedSingleCase(d, {.number = 1, .heirs = {{.name = "a", .noCheck = 3}, {.name = "b"}}});
  test_support::seedSingleCase(d, {.number = 2, .heirs = {{.name = "c", .noCheck = 12}}});
  d.exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (2)");
  d.exec("DELETE FROM STORDE_STANDERD_FROM_TO");
  d.exec("INSERT INTO STORDE_STANDERD_FROM_TO (storde_case_no, storde_case_name) VALUES (5, 'y')");
  d.exec("INSERT INTO CHECK_NAME (warith_name) VALUES ('z')");
  d.exec("INSERT INTO RLAS_TABLE (RLAS_TABLE) VALUES (?)", {std::string(menu_choices::kSourceModel)});
  d.exec("INSERT INTO TYPS_TABLE (TYPS_TABLE) VALUES (?)", {std::string(menu_choices::kKindSuccessive)});
  d.exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'علي')");
  d.exec("INSERT INTO MUNASKA_TEMP (warith_name, arrange) VALUES ('خالد', 1)");
  ASSERT_GT(count("STORDE_STANDERD"), 1);

  auto form1 = newForm1();
  ASSERT_TRUE(form1->startUp());

  for (const char* emptied :
       {"REPORT_DESTRIBUTER", "STORDE_STANDERD_TEMP", "TEST_CASE_NO_WAJBA_MAIN", "Q_TIMES", "CHECK_NAME"}) {
    EXPECT_EQ(count(emptied), 0) << emptied;
  }
  EXPECT_EQ(values("LOAD_Dovrel_show_FORM", "LOAD_Dovrel_show_FORM"), (std::vector<std::string>{"s", "s"}));
  EXPECT_EQ(values("WARITH_GENERAL", "no_check"), (std::vector<std::string>{"0", "0", "0"}));
  // The chosen range is the whole catalogue again, in its order.
  EXPECT_EQ(values("STORDE_STANDERD_FROM_TO", "storde_case_no"), values("STORDE_STANDERD", "storde_case_no"));
  EXPECT_EQ(values("STORDE_STANDERD_FROM_TO", "storde_case_name"), values("STORDE_STANDERD", "storde_case_name"));
  // Left as they were: the in-use flag, the last menu choice, the cases in hand.
  EXPECT_EQ(values("CHECK_FILE", "CHECK_FILE"), std::vector<std::string>{"1"});
  EXPECT_EQ(values("RLAS_TABLE", "RLAS_TABLE"), std::vector<std::string>{menu_choices::kSourceModel});
  EXPECT_EQ(values("TYPS_TABLE", "TYPS_TABLE"), std::vector<std::string>{menu_choices::kKindSuccessive});
  EXPECT_EQ(count("WARITH"), 1);
  EXPECT_EQ(count("MUNASKA_TEMP"), 1);
}

TEST_F(StartUp, TwoStartsWithoutAnOrderlyEndLeaveTwoRowsAndTheSecondRunsNoSelfTest) {
  {
    auto form1 = newForm1();
    ASSERT_TRUE(form1->startUp());  // a fresh start: the self-test runs and passes
    // An entry window opens (it marks the program in use), then the user leaves through a
    // main-menu button, which empties nothing.
    db().exec("DELETE FROM CHECK_FILE");
    db().exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
    ProgramEnd::toMainMenu(QStringLiteral("/bin/true"));
    ASSERT_TRUE(ProgramEnd::isEnding());
  }
  restart();
  breakExpectedShares();  // a self-test now would fail with its message, which the script would not expect
  auto second = newForm1();
  EXPECT_TRUE(second->startUp());
  EXPECT_FALSE(ProgramEnd::isEnding());
  EXPECT_EQ(values("LOAD_Dovrel_show_FORM", "LOAD_Dovrel_show_FORM"), (std::vector<std::string>{"s", "s"}));
}

TEST_F(StartUp, FailuresAtStartShowTheirMessageAndEndTheProgram) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::function<QString()> message;  // worked out before the start, from the same cause
    bool selfTestRuns;
  };
  auto selfTestMessage = [this] {
    solver::SolverState state;
    Console console;
    return QString::fromStdString(solver::runSelfTest(state, dir(), console).message);
  };
  auto statementMessage = [this](const char* sql) {
    try {
      db().exec(sql);
    } catch (const data::DatabaseError& e) {
      return QString::fromStdString(e.userMessage());
    }
    return QString("statement did not fail");
  };
  const Case cases[] = {
      {"model cases missing", [this] { std::filesystem::remove(dir() / "STORG"); }, selfTestMessage, true},
      {"rule file missing", [this] { std::filesystem::remove(dir() / "AV"); }, selfTestMessage, true},
      {"model case cut short", [this] { writeFile("STORG", "ت/ 1\r\n 2, 1, 3,م\r\nا, 3\r\nب,ابن, 13\r\n"); },
       selfTestMessage, true},
      // The sixth start-up statement fails: the five before it must not stick either.
      {"retry table missing", [this] { db().exec("DROP TABLE Q_TIMES"); },
       [=] { return statementMessage("DELETE FROM Q_TIMES"); }, false},
      {"in-use table missing", [this] { db().exec("DROP TABLE CHECK_FILE"); },
       [=] { return statementMessage("SELECT * FROM CHECK_FILE"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // a fresh folder and database for each case
    ProgramEnd::resetForTests();
    if (!c.selfTestRuns) db().exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
    db().exec("INSERT INTO REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES (?)", {std::string("تركة")});
    c.spoil();
    const QString message = c.message();
    ASSERT_FALSE(message.isEmpty());
    if (c.selfTestRuns) {
      EXPECT_TRUE(message.startsWith(kFailed)) << message.toStdString();
    }
    script().expectMessage(message);

    auto form1 = newForm1();
    EXPECT_FALSE(form1->startUp());
    EXPECT_TRUE(ProgramEnd::isEnding());
    EXPECT_EQ(ProgramEnd::exitCode(), 1);
    EXPECT_EQ(count("LOAD_Dovrel_show_FORM"), 0);
    EXPECT_EQ(count("REPORT_DESTRIBUTER"), 1);
    form1.reset();
    TearDown();
  }
  SetUp();  // the fixture's own tear-down finds a folder to remove
}

// The case database opened on a thread of its own while the start sets up its interface: what the
// thread meets (no password, a wrong one, no database) comes out as the message of a start that
// opened it at once, and a start that ends before it waits for the thread.
TEST_F(StartUp, TheDatabaseOpenedBesideTheInterfaceSaysWhatWentWrongAsAnOpeningAtOnce) {
  const std::filesystem::path dir = this->dir();
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"no settings.ini", [] {}},
      {"a wrong password", [this] { writeFile("settings.ini", "[database]\npassword=wrong\n"); }},
      {"no case database",
       [this, dir] {
         writeFile("settings.ini", "[database]\npassword=pw\n");
         std::filesystem::rename(dir / data::kCaseDatabaseFile, dir / "moved.mdb");
       }},
  };
  qsizetype said = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    QString message;
    try {
      data::openCaseDatabase(dir);
    } catch (const data::DatabaseError& e) {
      message = QString::fromStdString(e.userMessage());
    }
    ASSERT_FALSE(message.isEmpty());
    script().expectMessage(message, platform::BoxAnswer::Ok, BoxIcon::Critical);
    EXPECT_FALSE(shell::CaseDatabaseOpening(dir).finishOrSay().has_value());
    EXPECT_EQ(script().shown().size(), ++said);
  }

  // With the password the database opens and is brought up to date; unfinished, the opening waits
  // for its thread.
  std::filesystem::rename(dir / "moved.mdb", dir / data::kCaseDatabaseFile);
  { shell::CaseDatabaseOpening unfinished(dir); }
  std::optional<data::Database> db = shell::CaseDatabaseOpening(dir).finishOrSay();
  ASSERT_TRUE(db.has_value());
  EXPECT_EQ(data::asNumber(db->scalar("SELECT count(*) FROM CHECK_FILE")), 0);
  EXPECT_EQ(data::archiveUpgradeSteps(*db), 0);
}
