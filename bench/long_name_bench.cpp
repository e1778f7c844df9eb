// Opening an entry window whose case in hand carries a very long name (a name stored by another
// program, or a damaged file): the window opens as fast as with a short name.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <optional>
#include <string>

#include "bench_folder.hpp"
#include "core/mailboxes.hpp"
#include "data/program_files.hpp"
#include "entry/common/case_steps.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/successive/successive_window.hpp"
#include "offscreen_main.hpp"
#include "platform/dialogs.hpp"

using namespace tarnafal;
namespace fs = std::filesystem;

namespace {

class Folder : public bench::BenchFolder {
 public:
  Folder() : BenchFolder("tarnafal_long_name_bench") {}
};

// The message that a name was cut is answered at once: the time is the window's.
class AnsweringDialogs : public platform::Dialogs {
 public:
  platform::BoxAnswer message(const QString&, platform::BoxIcon, platform::BoxButtons, const QString&,
                              platform::BoxDefault) override {
    return platform::BoxAnswer::Ok;
  }
  std::optional<QString> input(const QString&, const QString&, const QString&,
                               const std::function<void(QLineEdit*)>&) override {
    return std::nullopt;
  }
  std::optional<QString> saveFile(const QString&, const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
};

// A name of `length` characters: words of Arabic letters.
std::string nameOf(std::int64_t length) {
  std::string name;
  const std::string word = "عبد الله ";
  for (std::int64_t i = 0; i < length; i += 9) name += word;
  return name;
}

// The single-case window at its details step over a case in hand recalled from the archive, its
// deceased (and so its title) of `state.range(0)` characters; its heirs have short names.
void BM_SingleWindowOpen(benchmark::State& state) {
  Folder folder;
  data::Database& db = folder.db();
  const std::string name = nameOf(state.range(0));
  db.exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(steps::kDetails)});
  db.exec(
      "INSERT INTO WARITH_GENERAL (case_no, deth_name, case_name, warith_relation, warith_name, ar) "
      "VALUES (1, ?, ?, 'ابن', 'خالد', 1), (1, ?, ?, 'بنت', 'هند', 2)",
      {name, name, name, name});
  db.exec(
      "INSERT INTO WARITH (warith_relation, warith_name, deth_name, case_name, case_no) "
      "SELECT warith_relation, warith_name, deth_name, case_name, case_no FROM WARITH_GENERAL ORDER BY ar");
  Mailboxes mail;
  for (auto _ : state) {
    entry::Form12 window(db, mail, nullptr, folder.dir());
    window.show();
    QApplication::processEvents();
    window.hide();
  }
}
BENCHMARK(BM_SingleWindowOpen)->Arg(30)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The successive-deaths window over a case in hand recalled from the archive, its first deceased
// (and so its title) of `state.range(0)` characters.
void BM_SuccessiveWindowOpen(benchmark::State& state) {
  Folder folder;
  data::Database& db = folder.db();
  const std::string name = nameOf(state.range(0));
  db.exec("INSERT INTO DETH_GENERAL (case_no, case_name, deth_name, arrange) VALUES (1, ?, ?, 1), (1, ?, 'خالد', 2)",
          {name, name, name});
  db.exec(
      "INSERT INTO WARITH_DUBLE_GENERAL (case_no, warith_name, warith_relation, arrange) "
      "VALUES (1, 'خالد', 'ابن', 1), (1, 'سعد', 'ابن', 2)");
  db.exec("INSERT INTO MUNASKA_TEMP (case_no, deth_name, arrange) VALUES (1, ?, 1), (1, 'خالد', 2)", {name});
  db.exec(
      "INSERT INTO MUNASKA_TEMP (case_no, warith_relation, warith_name, arrange) "
      "VALUES (1, 'ابن', 'خالد', 1), (1, 'ابن', 'سعد', 2)");
  Mailboxes mail;
  for (auto _ : state) {
    entry::successive::Form6 window(db, mail, nullptr, folder.dir());
    window.show();
    QApplication::processEvents();
    window.hide();
  }
}
BENCHMARK(BM_SuccessiveWindowOpen)->Arg(30)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  platform::Dialogs::install(std::make_unique<AnsweringDialogs>());
  return tarnafal::bench::runWindowBenchmarks(argc, argv);
}
