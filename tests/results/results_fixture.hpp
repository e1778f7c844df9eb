#pragma once
// A program folder of its own for each results test: the case database and the report database made
// from the shipped schemas, scripted message boxes, no printer; and solves by the real solver that
// leave their report rows in the case database, as a solution does before the results window opens.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QPushButton>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/mailboxes.hpp"
#include "core/text.hpp"
#include "data/database.hpp"
#include "data/program_files.hpp"
#include "data/report_tables.hpp"
#include "platform/dialogs.hpp"
#include "platform/line_printer.hpp"
#include "platform/pdf_file.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/full_disk.hpp"
#include "platform/testing/recording_printer.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "results/results_texts.hpp"
#include "solver/entries/solve_runs.hpp"
#include "solver/state/class_files.hpp"
#include "solver/state/rule_files.hpp"
#include "support/driven_clock.hpp"
#include "support/script_host.hpp"
#include "support/test_databases.hpp"

namespace tarnafal::results::testing {

namespace fs = std::filesystem;

struct Heir {
  std::string name;
  std::string relation;
};
struct Deceased {
  std::string name;
  std::vector<Heir> heirs;
};

using tarnafal::test_support::ScriptHost;

// A name of `length` characters: three letters from `letter` on, in turn, with a blank after every
// eight letters when `withBlanks` (words), or as one run of letters (a name pasted whole).
inline std::string nameOfLength(int length, char32_t letter, bool withBlanks) {
  std::u32string text;
  for (int i = 0; i < length; ++i)
    text.push_back(withBlanks && i % 9 == 8 ? U' ' : letter + static_cast<char32_t>(i % 3));
  return QString::fromStdU32String(text).toStdString();
}

// A path as the program's messages show it.
inline QString shown(const fs::path& path) { return QString::fromStdString(tarnafal::shownPath(path.string())); }

class ResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarnafal_results_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_.emplace(tarnafal::test_support::freshCaseDatabase(dir_ / data::kCaseDatabaseFile));
    tarnafal::test_support::freshReportDatabase(reportFile());
    writer_.emplace(*db_);
    script_ = new platform::testing::ScriptedDialogs;
    platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(script_));
    printers_ = new platform::testing::FixedPrinters;
    platform::Printers::install(std::unique_ptr<platform::Printers>(printers_));
    platform::ProgramEnd::resetForTests();
  }

  void TearDown() override {
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    platform::Dialogs::install(nullptr);
    platform::Printers::install(nullptr);
    platform::PdfDisk::install(nullptr);
    platform::ProgramEnd::resetForTests();
    writer_.reset();
    db_.reset();
    fs::remove_all(dir_);
  }

  data::Database& db() { return *db_; }
  ReportWriter& writer() { return *writer_; }
  int rowCount(const std::string& table) {
    return static_cast<int>(data::asNumber(db().scalar("SELECT count(*) FROM " + table)));
  }
  // A report saved as a PDF file over an older one, first on a disk that fills up, then with room:
  // `save` saves it from `window` (with `boxesBefore`, the boxes the way of saving asks before it
  // writes, scripted) and gives what that way of saving answers, where it answers whether it saved. The full disk is
  // told, naming the file and its folder, the old file stays as it was, nothing is left beside it and the window stays;
  // with room the new report takes the old one's place.
  void expectAFullDiskToKeepTheOldFile(const fs::path& pdf, QWidget& window,
                                       const std::function<std::optional<bool>()>& save,
                                       const std::function<void()>& boxesBefore = {}) {
    const std::string old = "%PDF-1.4 a report saved before";
    std::ofstream(pdf, std::ios::binary) << old;
    const auto leftBeside = [&pdf] {
      int files = 0;
      for (const auto& entry : fs::directory_iterator(pdf.parent_path()))
        files += entry.path().filename().string().rfind(pdf.filename().string() + ".", 0) == 0;
      return files;
    };
    platform::PdfDisk::install(std::make_unique<platform::testing::FullDisk>(2048));
    if (boxesBefore) boxesBefore();
    script_->expectMessage(
        "تعذر حفظ التقرير في الملف " + shown(pdf) + "\nامتلأ القرص الذي فيه المجلد " + shown(pdf.parent_path()),
        platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
    EXPECT_NE(save(), std::optional<bool>(true));
    platform::PdfDisk::install(nullptr);
    EXPECT_EQ(test_support::readTextFile(pdf), old);
    EXPECT_EQ(leftBeside(), 0);
    EXPECT_TRUE(window.isVisible());

    if (boxesBefore) boxesBefore();
    script_->expectMessage("تم حفظ التقرير في الملف " + shown(pdf), platform::BoxAnswer::Ok,
                           platform::BoxIcon::Information);
    EXPECT_NE(save(), std::optional<bool>(false));
    const std::string saved = test_support::readTextFile(pdf);
    EXPECT_NE(saved, old);
    EXPECT_EQ(saved.substr(0, 5), "%PDF-");
    EXPECT_EQ(leftBeside(), 0);
  }
  // The button `name` of a window; a failure when it has none.
  static QPushButton* button(QWidget& w, const char* name) {
    auto* b = w.findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  fs::path reportFile() const { return dir_ / data::kReportDatabaseFile; }

  // Removes the report database; returns how the data layer words the failed attach of it.
  std::string removeReportDatabase() {
    fs::remove(reportFile());
    try {
      data::Database::ReportAttachment probe(db(), reportFile());
    } catch (const data::DatabaseError& e) {
      return e.userMessage();
    }
    return {};
  }

  // The next message is the results window's report of a hand-over refused for `reason`.
  void expectHandOverFailure(const std::string& reason) {
    script_->expectMessage(QString::fromUtf8(messages::kHandOverFailed) + QString::fromUtf8(data::kReportDatabaseFile) +
                               "\n" + QString::fromStdString(reason) + "\n" +
                               QString::fromUtf8(messages::kNothingChanged),
                           platform::BoxAnswer::Ok, platform::BoxIcon::Critical);
  }
  const fs::path& dir() const { return dir_; }

  // A solve run whose windows are played by `host` (the state gets the shipped class tables and rules).
  void run(ScriptHost& host, bool successive) {
    solver::SolverState state;
    solver::loadClassTables(state, TARNAFAL_ASSETS_DIR);
    state.RULES = solver::readRuleFiles(TARNAFAL_ASSETS_DIR);
    solver::entries::SolveRun solve(state, host, db(), writer());
    if (successive) {
      solve.NEW_AND_DUBLE();
    } else {
      solve.NEW_AND_SINGLE();
    }
  }

  std::function<void(const std::string&)> details(const std::string& deceased, const std::vector<Heir>& heirs,
                                                  const std::string& caseNo = "12") {
    return [this, deceased, heirs, caseNo](const std::string& step) {
      EXPECT_EQ(step, steps::kDetails);
      db().exec("DELETE FROM WARITH");
      for (const Heir& h : heirs) {
        db().exec("INSERT INTO WARITH (warith_relation, warith_name, deth_name) VALUES (?, ?, ?)",
                  {h.relation, h.name, deceased});
      }
      mail.Text_deth_name = deceased;
      mail.Text_case_no = caseNo;
    };
  }

  std::function<void()> successiveEntry(const std::vector<Deceased>& deceased, const std::string& caseNo = "5") {
    return [this, deceased, caseNo] {
      db().exec("DELETE FROM DETH");
      db().exec("DELETE FROM WARITH_DUBLE");
      for (std::size_t k = 0; k < deceased.size(); ++k) {
        db().exec("INSERT INTO DETH (deth_name, arrange) VALUES (?, ?)", {deceased[k].name, std::int64_t(k + 1)});
        for (const Heir& h : deceased[k].heirs) {
          db().exec("INSERT INTO WARITH_DUBLE (WARITH_name, arrange, WARITH_relation) VALUES (?, ?, ?)",
                    {h.name, std::int64_t(k + 1), h.relation});
        }
      }
      mail.Text_case_no = caseNo;
    };
  }

  // The estate step as the entry window answers it: the amount, the currency and the report mode;
  // the unified table is written anew with the amounts.
  std::function<void(const std::string&)> estate(const std::string& amount, const std::string& currency) {
    return [this, amount, currency](const std::string& step) {
      EXPECT_EQ(step, steps::kEstate);
      mail.Text_tariqa_ammount = amount;
      mail.Text_tariqa_currency = currency;
      db().exec("DELETE FROM REPORT_DESTRIBUTER");
      db().exec("INSERT INTO REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES ('تركة')");
      db().exec("DELETE FROM TAWHEED");
      db().exec("DELETE FROM TAWHEED_CHILED");
    };
  }

  // A single case solved; the results window is not shown (the run ends there).
  void solveSingle(const std::string& deceased = "زيد", const std::vector<Heir>& heirs = kWifeMotherSon) {
    ScriptHost host(mail);
    host.entrySteps.push_back(details(deceased, heirs));
    run(host, false);
  }

  // The single case, then its estate divided: the report lines hold the converted table.
  void solveEstateDivision(const std::string& amount = "1000", const std::string& currency = "دينار") {
    ScriptHost host(mail);
    host.entrySteps.push_back(details("زيد", kWifeMotherSon));
    host.results.push_back([] { return std::optional<std::string>("4"); });
    host.entrySteps.push_back(estate(amount, currency));
    run(host, false);
  }

  // The single case, then shown as percentages.
  void solvePercentages() {
    ScriptHost host(mail);
    host.entrySteps.push_back(details("زيد", kWifeMotherSon));
    host.results.push_back([] { return std::optional<std::string>("3"); });
    run(host, false);
  }

  // A case of three successive deaths with its unified table.
  void solveSuccessive() {
    ScriptHost host(mail);
    host.successiveEntries.push_back(successiveEntry(kThreeDeaths));
    run(host, true);
  }

  // Three successive deaths with the given names, each later deceased a son of the one before.
  void solveThreeDeaths(const std::string& first, const std::string& second, const std::string& third) {
    ScriptHost host(mail);
    host.successiveEntries.push_back(successiveEntry({{first, {{"هند", "زوجة"}, {second, "ابن"}}},
                                                      {second, {{third, "ابن"}, {"سعاد", "بنت"}}},
                                                      {third, {{"حسن", "ابن"}}}}));
    run(host, true);
  }

  // Rows of a table in stored order, every field as text ("<null>" for NULL).
  std::vector<std::vector<std::string>> rowsOf(const std::string& table, const std::string& schema = "main") {
    std::vector<std::vector<std::string>> out;
    for (const data::Row& row : db().query("SELECT * FROM " + schema + "." + table + " ORDER BY rowid")) {
      std::vector<std::string> fields;
      for (std::size_t i = 0; i < row.size(); ++i) {
        fields.push_back(data::isNull(row.at(i)) ? "<null>" : data::asText(row.at(i)));
      }
      out.push_back(fields);
    }
    return out;
  }
  // Rows of a table of the report database.
  std::vector<std::vector<std::string>> reportRowsOf(const std::string& table) {
    data::Database::ReportAttachment report(db(), reportFile());
    return rowsOf(table, "report");
  }
  std::vector<std::string> column(const std::string& table, const std::string& field) {
    std::vector<std::string> out;
    for (const data::Row& row : db().query("SELECT " + field + " FROM " + table + " ORDER BY rowid")) {
      out.push_back(data::isNull(row.at(0)) ? "<null>" : data::asText(row.at(0)));
    }
    return out;
  }
  std::string mode() { return data::asText(db().scalar("SELECT REPORT_DESTRIBUTER FROM REPORT_DESTRIBUTER")); }
  void setRunKind(const std::string& kind) {
    db().exec("DELETE FROM ENABLED_CHECK");
    db().exec("INSERT INTO ENABLED_CHECK (ENABLED_CHECK) VALUES (?)", {kind});
  }

  static inline const std::vector<Heir> kWifeMotherSon = {{"هند", "زوجة"}, {"فاطمة", "ام"}, {"علي", "ابن"}};
  static inline const std::vector<Deceased> kThreeDeaths = {
      {"زيد", {{"هند", "زوجة"}, {"علي", "ابن"}, {"فاطمة", "بنت"}}},
      {"علي", {{"هند", "ام"}, {"حسن", "ابن"}}},
      {"فاطمة", {{"هند", "ام"}, {"سعاد", "بنت"}, {"عمر", "زوج"}}},
  };

  Mailboxes mail;
  platform::testing::ScriptedDialogs* script_ = nullptr;
  platform::testing::FixedPrinters* printers_ = nullptr;

 private:
  fs::path dir_;
  std::optional<data::Database> db_;
  std::optional<data::DatabaseReportWriter> writer_;
  // The windows' guard reads the test's clock: a new window ignores the mouse until a test moves it
  // on, however busy the machine.
  tarnafal::test_support::DrivenClock clock_;
};

}  // namespace tarnafal::results::testing
