// Shows one fixed window on the screen over a fresh case database, empty or holding the largest
// data the window can show, for screenshots and for trying it by hand. Not a test.
//   window_gallery <form12-details|form12-model|form12-estate|form6|form14|form5|form15> <empty|full> <folder>
// With "pictures" it takes the pictures of the help documents instead (help_pictures.hpp).
#include <QApplication>
#include <QTranslator>
#include <filesystem>
#include <iostream>
#include <memory>

#include "../entry/successive/successive_fixture.hpp"
#include "data/report_tables.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/successive/successive_window.hpp"
#include "help_pictures.hpp"
#include "platform/application.hpp"
#include "platform/application_setup.hpp"
#include "results/results_window.hpp"
#include "support/stored_cases.hpp"
#include "support/test_databases.hpp"
#include "support/window_places.hpp"
#include "training/problem_window.hpp"
#include "training/question_window.hpp"
#include "training/random_source.hpp"

namespace fs = std::filesystem;
using namespace tarnafal;
namespace ts = tarnafal::test_support;

namespace {

// Clears CASE_TYPE before inserting, so the table holds exactly one row naming the step the window
// opens at, even when this is called more than once.
void step(data::Database& db, const char* name) {
  db.exec("DELETE FROM CASE_TYPE");
  db.exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(name)});
}

// Fills every table the windows read with many rows and long names, so that layouts can be judged
// at their fullest. It adds 200 heirs to case 77, 300 single and 300 successive cases numbered
// 1000 to 300000, standard cases 5001 to 5300, 30 death blocks and 400 report lines.
void fillLargest(data::Database& db) {
  ts::fillPickLists(db, 60);
  for (int i = 0; i < 200; ++i) {
    db.exec(
        "INSERT INTO WARITH (warith_relation, warith_name, deth_name, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME, case_no) "
        "VALUES ('ابن', ?, ?, ?, ?, 77)",
        {ts::longName(i), ts::longName(1000), "المعد " + ts::longName(1), "محكمة " + ts::longName(2)});
  }
  for (int c = 1; c <= 300; ++c) {
    ts::seedSingleCase(
        db, {.number = c * 1000, .deceased = ts::longName(c), .title = ts::longName(c), .heirs = {{"ابن", "علي"}}});
    ts::seedSuccessiveCase(db, {.number = c * 1000, .title = ts::longName(c), .deaths = {{ts::longName(c)}}});
    // The standard cases are numbered c + 5000, which runs from 5001 to 5300. This keeps them
    // apart from the stored case numbers, which are multiples of 1000.
    db.exec("INSERT INTO STORDE_STANDERD (storde_case_no, storde_case_name) VALUES (?, ?)",
            {static_cast<std::int64_t>(c + 5000), ts::longName(c)});
  }
  std::vector<ts::DeathBlock> blocks;
  for (int k = 1; k <= 30; ++k) {
    blocks.push_back({ts::longName(k), {{"ابن", ts::longName(k + 1)}, {"زوجة", ts::longName(100 + k)}}});
  }
  ts::writeBlocks(db, blocks);
  // Without a WHERE clause this sets every row that writeBlocks wrote to case 3 and gives each the
  // same preparer and court names.
  db.exec("UPDATE MUNASKA_TEMP SET case_no = 3, DATA_ENTRY_NAME = ?, ADRESS_ENTRY_NAME = ?",
          {"المعد " + ts::longName(1), "محكمة " + ts::longName(2)});
  // Report lines of a long solution: every field filled, the text lines long.
  for (int n = 1; n <= 400; ++n) {
    // Row 3 gets a text serial in place of a number. Shares grow as n * 123456789; for n = 400
    // that is 49,382,715,600, which needs the long long product because it does not fit in 32
    // bits.
    db.exec(
        "INSERT INTO PRINT_TEXT (ser, deth_name, unit, case_ser, print_text, kinds, share) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {n == 3 ? std::string("توحيد القسامات ") : std::to_string(n), ts::longName(n % 30), std::string("سهم"),
         std::to_string(n % 30 + 1), "ثم توفي المدعو " + ts::longName(n) + " عن ورثته المذكورين ادناه",
         std::string("ابن"), std::to_string(n * 123456789LL)});
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application app(argc, argv);
  // Picture mode needs exactly five arguments. It sets up the interface through setUpInterface,
  // and catalogue keeps the returned translator alive until pictures returns.
  if (argc == 5 && std::string(argv[1]) == "pictures") {
    // The interface as the program shows it: its font, its style, Qt's Arabic catalogue.
    const std::unique_ptr<QTranslator> catalogue = platform::setUpInterface();
    return gallery::pictures(argv[2], argv[3], argv[4]);
  }
  // The other modes set the direction, style and Qt's Arabic catalogue themselves. arabic is held
  // for the whole run because a translator must outlive its use.
  QApplication::setLayoutDirection(Qt::RightToLeft);
  platform::installInterfaceStyle();
  const std::unique_ptr<QTranslator> arabic = platform::loadQtArabic();
  // Fewer than four arguments prints the usage and exits with 2. An unknown window name also ends
  // with 2 further down, when nothing has been shown.
  if (argc < 4) {
    std::cerr << "window_gallery <window> <empty|full> <folder>\n";
    return 2;
  }
  const std::string window = argv[1];
  // Any second argument other than "full" gives the empty database.
  const bool full = std::string(argv[2]) == "full";
  const fs::path dir = argv[3];
  fs::create_directories(dir);
  data::Database db = ts::freshCaseDatabase(dir / "gallery.mdb");
  ts::freshReportDatabase(dir / data::kReportDatabaseFile);
  if (full) fillLargest(db);
  db.exec("INSERT INTO ENABLED_CHECK (ENABLED_CHECK) VALUES (?)", {std::string(run_kinds::kNewCase)});
  Mailboxes mail;
  data::DatabaseReportWriter reports(db);
  training::ScriptedRandom random;
  std::unique_ptr<QDialog> shown;
  if (window == "form12-details") step(db, steps::kDetails);
  if (window == "form12-model") step(db, steps::kModelCase);
  if (window == "form12-estate") step(db, steps::kEstate);
  // rfind with position 0 is a prefix test, so all three form12 names open Form12, each at the
  // step chosen just above.
  if (window.rfind("form12", 0) == 0) shown = std::make_unique<entry::Form12>(db, mail, nullptr, dir);
  if (window == "form6") shown = std::make_unique<entry::successive::Form6>(db, mail, nullptr, dir);
  if (window == "form14") shown = std::make_unique<results::Form14>(db, mail, reports, nullptr, dir);
  if (window == "form5") {
    // Form5 always opens at the details step. A full database also gets case 77, whose 200 heirs
    // were seeded above, a Q_TIMES of 1, and four problems left in the set, numbered 20 to 23.
    step(db, steps::kDetails);
    if (full) {
      // The retry of the problem in hand (its 200 heirs), four problems left in the set.
      db.exec("INSERT INTO case_no (case_no, \"case\") VALUES (77, '1')");
      db.exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (1)");
      for (int i = 0; i < 4; ++i)
        db.exec("INSERT INTO TEST_CASE_NO_WAJBA_MAIN (case_no) VALUES (?)", {std::int64_t{20 + i}});
    }
    shown = std::make_unique<training::Form5>(db, mail, nullptr, dir, random);
  }
  if (window == "form15") shown = std::make_unique<training::Form15>(db, random);
  if (!shown) return 2;
  // Runs the window modally until the user closes it, then exits with 0.
  shown->exec();
  return 0;
}
