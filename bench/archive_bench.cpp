// The archive of stored single cases at the size a busy court office reaches: 100,000 cases in an
// encrypted case database. Times what grows with the archive: the main window's start-up (its
// statements run on every start), opening the entry window (its load fills the stored-case list)
// and the stored-case list's filters as the user types.
//
// The archive is built once per run in a temporary folder, the way the program makes and keeps its
// databases (make_databases, then the program's own writes), and removed at the end.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_folder.hpp"
#include "core/mailboxes.hpp"
#include "data/program_files.hpp"
#include "entry/common/report_names.hpp"
#include "entry/single/archive.hpp"
#include "entry/single/entry_window.hpp"
#include "offscreen_main.hpp"
#include "shell/main_window.hpp"

using namespace tarnafal;
namespace fs = std::filesystem;

namespace {

constexpr int kStoredCases = 100000;

const std::array<const char*, 24> kFirstNames = {
    "محمد",     "احمد",       "علي",  "حسن",  "حسين", "عمر",  "خالد",  "سعيد", "يوسف", "ابراهيم", "مصطفى", "محمود",
    "عبد الله", "عبد الرحمن", "صالح", "جمال", "كريم", "سامي", "فاطمة", "زينب", "مريم", "خديجة",   "عائشة", "هند"};
const std::array<const char*, 16> kFamilyNames = {"الحسيني",   "العبيدي", "الجبوري", "الدليمي", "الربيعي", "الزبيدي",
                                                  "السامرائي", "الشمري",  "الطائي",  "العاني",  "الكبيسي", "المشهداني",
                                                  "النعيمي",   "الهاشمي", "البياتي", "التميمي"};
// Heirs of a case, drawn as a clerk enters them (at most one father, mother, spouse).
const std::array<const char*, 10> kRelations = {"ابن", "بنت",     "ابن",     "بنت", "اخ",
                                                "اخت", "ابن ابن", "بنت ابن", "عم",  "ابن عم"};
const std::array<const char*, 4> kPreparers = {"المستخدم", "كاتب المحكمة", "الموظف المختص", "رئيس القلم"};
const std::array<const char*, 3> kAddressees = {entry::kNoAddressee, "محكمة الاحوال الشخصية", "دائرة التسجيل العقاري"};

std::string personName(std::mt19937& draw) {
  return std::string(kFirstNames[draw() % kFirstNames.size()]) + " " + kFirstNames[draw() % 18] + " " +
         kFamilyNames[draw() % kFamilyNames.size()];
}

// The program folder, filled with the stored cases the archive benchmarks read.
class ArchiveFolder : public bench::BenchFolder {
 public:
  ArchiveFolder() : BenchFolder("tarnafal_archive_bench") { fill(); }

  // One more case stored as the entry window stores it (its archive rows carry no answer field).
  void storeOneCase() {
    data::Database::Transaction tx(db());
    db().exec("DELETE FROM WARITH");
    for (int i = 0; i < 5; ++i) {
      db().exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES (?, ?)",
                {std::string(kRelations[i]), personName(draw_)});
    }
    tx.commit();
    const std::string deceased = personName(draw_);
    entry::storeCase(db(), {deceased, deceased, kPreparers[0], kAddressees[0]},
                     entry::nextCaseNumber(db()).number.value());
  }

 private:
  void fill() {
    // 100 heir rows a statement, nine values a row: within the engine's limit of bound values.
    constexpr std::size_t kRowsPerStatement = 100;
    constexpr std::size_t kValuesPerRow = 9;
    const std::string head =
        "INSERT INTO WARITH_GENERAL (case_no, deth_name, case_name, warith_relation, warith_name, ar, DATA_ENTRY_NAME, "
        "ADRESS_ENTRY_NAME, no_check) VALUES ";
    const std::string row = "(?, ?, ?, ?, ?, ?, ?, ?, ?)";
    std::string many = head + row;
    for (std::size_t i = 1; i < kRowsPerStatement; ++i) many += ", " + row;
    data::Database::Params params;
    std::int64_t ar = 0;
    data::Database::Transaction tx(db());
    for (std::int64_t number = 1; number <= kStoredCases; ++number) {
      const std::string deceased = personName(draw_);
      const std::string title = draw_() % 4 == 0 ? "تركة " + deceased : deceased;
      const std::string preparer = kPreparers[draw_() % kPreparers.size()];
      const std::string addressee = kAddressees[draw_() % kAddressees.size()];
      std::vector<std::string> relations;
      if (draw_() % 2) relations.emplace_back(draw_() % 2 ? "زوجة" : "زوج");
      if (draw_() % 3 == 0) relations.emplace_back("ام");
      if (draw_() % 4 == 0) relations.emplace_back("اب");
      const int others = 1 + static_cast<int>(draw_() % 6);
      for (int i = 0; i < others; ++i) relations.emplace_back(kRelations[draw_() % kRelations.size()]);
      for (const std::string& relation : relations) {
        // The answer field as the start-up leaves it: 0 in every row.
        params.insert(params.end(), {number, deceased, title, relation, personName(draw_), ++ar, preparer, addressee,
                                     std::int64_t{0}});
        if (params.size() == kRowsPerStatement * kValuesPerRow) {
          db().exec(many, params);
          params.clear();
        }
      }
    }
    for (std::size_t at = 0; at < params.size(); at += kValuesPerRow) {
      const auto first = params.begin() + static_cast<std::ptrdiff_t>(at);
      db().exec(head + row, data::Database::Params(first, first + kValuesPerRow));
    }
    tx.commit();
  }

  std::mt19937 draw_{20240611};
};

ArchiveFolder& archive() {
  static ArchiveFolder folder;
  return folder;
}

}  // namespace

// The main window's start-up on the archive: opening the case database, the in-use check and the
// start-up statements (no self-test: CHECK_FILE holds a row, as after a run that opened an entry
// window). One case is stored before each start, as a day's work stores cases between starts.
static void BM_MainWindowStartUp(benchmark::State& state) {
  ArchiveFolder& folder = archive();
  folder.db().exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
  for (auto _ : state) {
    state.PauseTiming();
    folder.storeOneCase();
    state.ResumeTiming();
    data::Database db = data::openCaseDatabase(folder.dir());
    shell::Form1 window(db, folder.dir());
    if (!window.startUp()) state.SkipWithError("start-up failed");
  }
}
BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the entry window at its details step: its load fills the whole stored-case list. Each
// opening is the first on a connection opened just before (not timed), as in a run of the program,
// where nothing of the archive has been read before the window opens.
static void BM_EntryWindowOpen(benchmark::State& state) {
  ArchiveFolder& folder = archive();
  folder.db().exec("DELETE FROM CASE_TYPE");
  folder.db().exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(steps::kDetails)});
  Mailboxes mail;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<data::Database> db(data::openCaseDatabase(folder.dir()));
    state.ResumeTiming();
    entry::Form12 window(*db, mail, nullptr, folder.dir());
    benchmark::DoNotOptimize(&window);
  }
  state.counters["archive_MB"] = static_cast<double>(fs::file_size(folder.db().path())) / 1e6;
}
BENCHMARK(BM_EntryWindowOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stored-case list's filters, as the number and deceased boxes narrow it.
static void BM_StoredCaseList(benchmark::State& state, entry::ListFilter filter, const std::string& text) {
  ArchiveFolder& folder = archive();
  std::size_t lines = 0;
  for (auto _ : state) lines = entry::storedCaseList(folder.db(), filter, text).lines.size();
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK_CAPTURE(BM_StoredCaseList, Whole, entry::ListFilter::Whole, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoredCaseList, ExactNumber, entry::ListFilter::ExactNumber, "54321")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoredCaseList, NumberPrefix, entry::ListFilter::NumberPrefix, "5432")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoredCaseList, NamePrefix, entry::ListFilter::NamePrefix, "محمد علي")
    ->Unit(benchmark::kMillisecond);

// The number a new case takes, as every store reads it: the highest readable number, and the
// damaged numbers of the whole archive, which the store tells.
static void BM_NextCaseNumber(benchmark::State& state) {
  ArchiveFolder& folder = archive();
  for (auto _ : state) benchmark::DoNotOptimize(entry::nextCaseNumber(folder.db()));
}
BENCHMARK(BM_NextCaseNumber)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return tarnafal::bench::runWindowBenchmarks(argc, argv); }
