// BM_CaseRunToResults: what a clerk waits for between the run button of the entry window and the
// results window. The solving window runs as the program wires it (its entry window, the solver,
// its results window), offscreen, over a program folder made as the build makes it, with a case of
// six heirs in hand and an estate given before. The clock starts at the press on the run button
// and stops once the results window has been shown and painted.
//
// A run is a stack of modal windows that unwinds only when the run ends, so each iteration is one
// run: the run starts (its source and kind steps confirm themselves from the menu's choice), the
// details step shows the case in hand, the run button is pressed, the results window shows, and its
// end button ends the run. Only the press-to-results span is timed (manual time).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "case_run/solving_window.hpp"
#include "data/database.hpp"
#include "data/program_files.hpp"
#include "entry/single/entry_window.hpp"
#include "platform/application.hpp"
#include "platform/application_setup.hpp"
#include "platform/dialogs.hpp"
#include "platform/press_guard.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "results/results_window.hpp"

using namespace tarnafal;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TARNAFAL_ASSETS_DIR;

// The case in hand: a man leaves his wife, his mother, his father, a son and two daughters.
const char* const kHeirs[][2] = {{"زوجة", "هند"}, {"ام", "فاطمة"}, {"اب", "سالم"},
                                 {"ابن", "علي"},  {"بنت", "زينب"}, {"بنت", "مريم"}};

// A program folder as the build makes it, in a temporary folder, with the case in hand and the
// menu's choice of a new single case.
class ProgramFolder {
 public:
  ProgramFolder() : dir_(fs::temp_directory_path() / ("tarnafal_case_run_bench_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(kAssets)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    data::createMissingDatabases(dir_, dir_);
    db_.emplace(data::openCaseDatabase(dir_));
    data::Database& db = *db_;
    data::Database::Transaction tx(db);
    db.exec("DELETE FROM RLAS_TABLE");
    db.exec("INSERT INTO RLAS_TABLE (RLAS_TABLE) VALUES ('جديدة')");
    db.exec("DELETE FROM TYPS_TABLE");
    db.exec("INSERT INTO TYPS_TABLE (TYPS_TABLE) VALUES ('مفردة')");
    db.exec("DELETE FROM WARITH");
    for (const auto& heir : kHeirs) {
      db.exec(
          "INSERT INTO WARITH (warith_relation, warith_name, deth_name, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME) "
          "VALUES (?, ?, 'عمر', 'المعد', '-')",
          {std::string(heir[0]), std::string(heir[1])});
    }
    db.exec("INSERT OR IGNORE INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES ('المعد')");
    db.exec("DELETE FROM tarika_amount");
    db.exec("INSERT INTO tarika_amount (tarika_amount) VALUES (12000)");
    db.exec("INSERT OR IGNORE INTO currency_name (currency_name) VALUES ('دينار')");
    tx.commit();
  }
  ~ProgramFolder() {
    db_.reset();
    fs::remove_all(dir_);
  }
  data::Database& db() { return *db_; }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
  std::optional<data::Database> db_;
};

ProgramFolder& folder() {
  static ProgramFolder made;
  return made;
}

// The press guard's clock, moved by the benchmark: a window shown a moment ago takes the press at
// once, without waiting out the double-click interval on the wall clock.
qint64 gGuardClock = 0;

// Watches the application for the modal windows of one run and acts on them as the clerk does.
class RunDriver : public QObject {
 public:
  // The span from the press on the run button to the results window painted, in seconds; nothing
  // when the run went another way.
  std::optional<double> seconds;
  QString failure;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (event->type() == QEvent::Show) {
      if (auto* entryWindow = qobject_cast<entry::Form12*>(widget)) {
        // Pressed once the window's own loop runs, as the clerk's press would be.
        QPointer<entry::Form12> shown(entryWindow);
        QMetaObject::invokeMethod(
            this, [this, shown] { pressRun(shown); }, Qt::QueuedConnection);
      }
    } else if (event->type() == QEvent::Paint && clock_.isValid() && !resultsPainted_) {
      if (auto* results = qobject_cast<results::Form14*>(widget->window())) {
        resultsPainted_ = true;
        // Stopped once the painting of the whole window is over.
        QPointer<results::Form14> shown(results);
        QMetaObject::invokeMethod(
            this, [this, shown] { resultsShown(shown); }, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  void pressRun(QPointer<entry::Form12> window) {
    if (!window || !window->isVisible()) return;
    if (window->step() != entry::Form12::Step::Details) return;  // the self-confirming steps
    auto* run = window->findChild<QPushButton*>("Command1");
    if (!run || !run->isEnabled()) {
      fail(QStringLiteral("the details step has no run button"));
      return;
    }
    gGuardClock += platform::PressGuard::quietMilliseconds() + 1;
    resultsPainted_ = false;
    clock_.start();
    QTest::mouseClick(run, Qt::LeftButton);
  }

  void resultsShown(QPointer<results::Form14> window) {
    seconds = static_cast<double>(clock_.nsecsElapsed()) / 1e9;
    clock_.invalidate();
    if (!window) return;
    // The results window's end button ends the run (and, in the program, the program).
    if (auto* end = window->findChild<QPushButton*>("Command_endprogram")) {
      end->click();
    } else {
      fail(QStringLiteral("the results window has no end button"));
    }
  }

  void fail(const QString& why) {
    failure = why;
    platform::ProgramEnd::endAtOnce(1);
  }

  QElapsedTimer clock_;
  bool resultsPainted_ = false;
};

void BM_CaseRunToResults(benchmark::State& state) {
  ProgramFolder& program = folder();
  auto* dialogs = new platform::testing::ScriptedDialogs;
  platform::Dialogs::install(std::unique_ptr<platform::Dialogs>(dialogs));
  platform::PressGuard::setClock([] { return gGuardClock; });

  for (auto _ : state) {
    platform::ProgramEnd::resetForTests();
    RunDriver driver;
    qApp->installEventFilter(&driver);
    auto* solving =
        new case_run::Form13(program.db(), program.dir(), [](case_run::Form13& window) -> std::unique_ptr<QDialog> {
          return std::make_unique<results::Form14>(window.database(), window.mailboxes(), window.reports(), &window,
                                                   window.programDir());
        });
    solving->setAttribute(Qt::WA_DeleteOnClose);
    // The estate the clerk gave before: the results window hands the report over in its currency.
    solving->mailboxes().Text_tariqa_ammount = "12000";
    solving->mailboxes().Text_tariqa_currency = "دينار";
    QPointer<case_run::Form13> alive(solving);
    bool finished = false;
    QObject::connect(solving, &case_run::Form13::runFinished, [&finished] { finished = true; });
    solving->start();
    // A run that does not reach its results within a minute is stopped, so the benchmark fails
    // instead of hanging.
    QElapsedTimer limit;
    limit.start();
    while (!finished && limit.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!finished) driver.failure = QStringLiteral("the run never ended");
    qApp->removeEventFilter(&driver);
    if (alive) delete alive.data();
    platform::ProgramEnd::resetForTests();
    if (!dialogs->problems().isEmpty()) driver.failure += dialogs->problems().join(QStringLiteral("\n"));
    if (!driver.failure.isEmpty() || !driver.seconds) {
      state.SkipWithError(("the run went another way: " + driver.failure).toStdString().c_str());
      break;
    }
    state.SetIterationTime(*driver.seconds);
  }
  platform::PressGuard::setClock({});
  platform::Dialogs::install(nullptr);
}

BENCHMARK(BM_CaseRunToResults)->Unit(benchmark::kMillisecond)->UseManualTime();

// The offscreen platform says at every window that it cannot pass size hints on; nothing else of
// what Qt says is held back.
QtMessageHandler gQtHandler = nullptr;
void quietSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support propagateSizeHints"))) return;
  if (gQtHandler) gQtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  gQtHandler = qInstallMessageHandler(quietSizeHints);
  // The windows are built without a screen, with the interface the program sets up.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application app(argc, argv);
  const std::unique_ptr<QTranslator> qtArabic = platform::setUpInterface();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
