#include "help_pictures.hpp"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

#include "../entry/successive/successive_fixture.hpp"
#include "case_run/solving_window.hpp"
#include "data/program_files.hpp"
#include "entry/single/entry_window.hpp"
#include "entry/successive/successive_window.hpp"
#include "platform/report_viewer.hpp"
#include "platform/window_protocol.hpp"
#include "results/results_window.hpp"
#include "shell/main_window.hpp"
#include "support/driven_clock.hpp"
#include "support/modal_script.hpp"
#include "support/test_databases.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "training/answer_grid.hpp"
#include "training/checking_window.hpp"
#include "training/checking_window_factory.hpp"
#include "training/problem_window.hpp"
#include "training/question_window.hpp"
#include "training/random_source.hpp"
#include "training/training_window.hpp"

namespace fs = std::filesystem;

namespace tarnafal::gallery {

namespace {

using test_support::q;

// The tour stops at the first thing that does not come as a user would meet it: the build then
// stops with the message, rather than put a picture of the wrong window in the help.
[[noreturn]] void fail(const std::string& why) {
  std::cerr << "window_gallery pictures: " << why << "\n";
  std::fflush(nullptr);
  std::_Exit(1);
}

// The pictures are all taken: the windows still open are left as they are, and the process ends
// at once (a window's own way out would end the run, or start the program again at its menu).
[[noreturn]] void done() {
  std::fflush(nullptr);
  std::_Exit(0);
}

// The windows' press guard reads the tour's own clock, installed before the first window shows: a
// window ignores the mouse until the tour moves the clock past its quiet moment, however fast or
// slowly the machine runs.
test_support::DrivenClock& tourClock() {
  static test_support::DrivenClock clock;
  return clock;
}

// A window that has just shown ignores the mouse for a moment; the tour clicks after it, as a user does.
void settle() { tourClock().settle(); }

QImage pictureOf(QWidget* window) {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  return window->grab().toImage();
}

void write(const QImage& picture, const fs::path& file) {
  if (picture.isNull() || !picture.save(QString::fromStdString(file.string()), "PNG")) {
    fail("cannot write " + file.string());
  }
}

void save(QWidget* window, const fs::path& file) { write(pictureOf(window), file); }

// The part of a picture that holds something, with a margin: everything that differs from the
// colour of its lower corner, where nothing is drawn. The solving console prints its lines from
// the top right of a tall window; the page shows the printed part, large enough to be read.
QImage cutToContent(const QImage& picture) {
  constexpr int kMargin = 16;
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  QRect content;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] != background) content |= QRect(x, y, 1, 1);
    }
  }
  if (content.isEmpty()) fail("the picture is empty");
  return image.copy(content.adjusted(-kMargin, -kMargin, kMargin, kMargin) & image.rect());
}

QPushButton* button(QWidget* w, const char* name) {
  auto* b = w->findChild<QPushButton*>(name);
  if (!b) fail(std::string("no button ") + name + " on " + w->objectName().toStdString());
  return b;
}

void click(QWidget* w, const char* name) { QTest::mouseClick(button(w, name), Qt::LeftButton); }

// The menu entry of the main window, clicked where it stands.
void clickEntry(shell::Form1& form1, const char* name) {
  auto* entry = form1.findChild<QLabel*>(name);
  if (!entry) fail(std::string("no menu entry ") + name);
  QTest::mouseClick(form1.windowHandle(), Qt::LeftButton, {}, entry->geometry().center());
}

// The script of a tour: what it does on each window of the run, in order, as each one comes up in
// front, modal or not. A window that does not come within a minute of the one before stops the
// tour; when the last picture is taken, the run that holds the click that started it goes no
// further.
constexpr int kWindowComesWithinMs = 60000;
test_support::ModalScript::Options tourOptions() {
  return {.activeWindowsToo = true,
          .missing = [](const std::string& what) { fail("the window never came: " + what); },
          .finished = [] { done(); }};
}

// Waits until every window of the tour has come and been worked on.
void finish(test_support::ModalScript& tour) {
  if (!tour.finish(600000)) fail("the window never came: " + tour.next());
}

using test_support::atStep;
using test_support::isA;

void meet(QWidget* w) {
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w)) fail("the window " + w->objectName().toStdString() + " never became active");
  settle();
}

// The program folder as the build makes it, in `dir`, and its case database opened as the program
// opens it.
data::Database programFolder(const fs::path& dir) {
  test_support::freshProgramFolder(dir);
  return data::openCaseDatabase(dir);
}

// The main window as the program wires it: each case entry opens a solving window for one run, the
// test problems the training solving window.
void wire(shell::Form1& form1, data::Database& db, const fs::path& dir) {
  platform::WindowProtocol::setMainWindow(&form1);
  form1.setCaseRunLauncher([&form1, &db, dir] {
    auto* solving = new case_run::Form13(db, dir, [](case_run::Form13& window) -> std::unique_ptr<QDialog> {
      return std::make_unique<results::Form14>(window.database(), window.mailboxes(), window.reports(), &window,
                                               window.programDir());
    });
    solving->setAttribute(Qt::WA_DeleteOnClose);
    form1.setCaseRunActive(true);
    solving->start();
  });
}

void showMenu(shell::Form1& form1) {
  form1.show();
  if (!QTest::qWaitForWindowExposed(&form1)) fail("the main window never showed");
  settle();
}

// The main menu; a new single case typed into the entry window, its solution on the solving
// window's console, and the results window.
//
// The sample case, worked by hand: a wife, a mother, a son and a daughter. The wife an eighth (3 of
// 24), the mother a sixth (4 of 24), the 17 left to the son and the daughter two to one, which does
// not divide by 3: everything times 3, of 72 — wife 9, mother 12, son 34, daughter 17.
void singleCase(const fs::path& out, const fs::path& dir) {
  data::Database db = programFolder(dir);
  shell::Form1 form1(db, dir);
  wire(form1, db, dir);
  showMenu(form1);
  save(&form1, out / "menu.png");

  test_support::ModalScript tour(tourOptions());
  tour.then("the details of the case", atStep<entry::Form12>(entry::Form12::Step::Details), [&](QWidget* w) {
    meet(w);
    auto* grid = w->findChild<QTableView*>("DBGrid1");
    if (!grid) fail("the entry window has no heirs grid");
    using test_support::press;
    using test_support::type;
    type(q("محمد"));
    press(Qt::Key_Return);
    const std::pair<const char*, const char*> heirs[] = {
        {"زوجة", "هند"}, {"ام", "فاطمة"}, {"ابن", "علي"}, {"بنت", "زينب"}};
    for (const auto& [relation, name] : heirs) {
      type(q(relation));
      press(Qt::Key_Return);
      type(q(name));
      press(Qt::Key_Return);
      press(Qt::Key_Right);
    }
    press(Qt::Key_Return);
    type(q("عبد الله"));
    press(Qt::Key_Return);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    if (grid->model()->index(3, 0).data().toString().isEmpty()) fail("the heirs were not taken");
    save(w, out / "entry.png");
    click(w, "Command1");
  });
  tour.then("the results", isA<results::Form14>(), [&](QWidget* w) {
    meet(w);
    save(w, out / "results.png");
    case_run::Form13* solving = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* f = qobject_cast<case_run::Form13*>(top)) solving = f;
    }
    if (!solving) fail("no solving window beside the results");
    write(cutToContent(pictureOf(solving)), out / "console.png");
    click(w, "Command_share");
  });
  // The estate divided: 7200 dinars, a hundred to each of the 72 parts.
  tour.then("the estate step", atStep<entry::Form12>(entry::Form12::Step::Estate), [&](QWidget* w) {
    meet(w);
    auto* amount = w->findChild<QLineEdit*>("Text_tariqa_ammount");
    if (!amount) fail("the estate step has no amount box");
    amount->setFocus();
    test_support::type(q("7200"));
    QCoreApplication::processEvents();
    write(cutToContent(pictureOf(w)), out / "estate.png");
    click(w, "Command_tariqa");
  });
  tour.then("the results with the amounts", isA<results::Form14>(), [&](QWidget* w) {
    meet(w);
    // The report viewer opens inside the click: the click is made once this step is over, so that
    // the tour sees the viewer come.
    QTimer::singleShot(0, w, [w] { click(w, "Command_print"); });
  });
  tour.then("the report viewer", isA<platform::ReportViewer>(), [&](QWidget* w) {
    meet(w);
    save(w, out / "report.png");
  });
  tour.start(kWindowComesWithinMs);
  clickEntry(form1, "new1");
  finish(tour);
  done();
}

// The list of the model cases that come with the program, as the main menu's "نموذجية" shows it.
void modelCases(const fs::path& out, const fs::path& dir) {
  data::Database db = programFolder(dir);
  shell::Form1 form1(db, dir);
  wire(form1, db, dir);
  showMenu(form1);

  test_support::ModalScript tour(tourOptions());
  tour.then("the model cases", atStep<entry::Form12>(entry::Form12::Step::ModelCase), [&](QWidget* w) {
    meet(w);
    save(w, out / "model_cases.png");
  });
  tour.start(kWindowComesWithinMs);
  clickEntry(form1, "namu");
  finish(tour);
  done();
}

// The successive-deaths entry window holding the worked example of munasaka_helper, and the
// results window with its unified table. The case is in the window's table as a user left it.
void successiveCase(const fs::path& out, const fs::path& dir) {
  data::Database db = programFolder(dir);
  shell::Form1 form1(db, dir);
  wire(form1, db, dir);
  test_support::writeBlocks(db, {{"زيد", {{"زوجة", "هند"}, {"ابن", "علي"}, {"بنت", "فاطمة"}}},
                                 {"علي", {{"زوجة", "سعاد"}, {"اخت", "فاطمة"}}}});
  db.exec("UPDATE MUNASKA_TEMP SET DATA_ENTRY_NAME = ?", {std::string("عبد الله")});
  showMenu(form1);

  test_support::ModalScript tour(tourOptions());
  tour.then("the successive-deaths entry", isA<entry::successive::Form6>(), [&](QWidget* w) {
    meet(w);
    save(w, out / "successive.png");
    click(w, "Command1");
  });
  tour.then("the unified table", isA<results::Form14>(), [&](QWidget* w) {
    meet(w);
    save(w, out / "successive_results.png");
  });
  tour.start(kWindowComesWithinMs);
  clickEntry(form1, "mun");
  finish(tour);
  done();
}

// The test problems window with a drawn set and the first problem answered, and the checking
// window's mark of the answer.
//
// The draw is fixed: problems 11, 12, 20, 30 and 40 of the first level, of which the lowest comes
// first. Problem 11, worked by hand: two daughters and a father — the daughters two thirds (4 of 6,
// 2 each), the father a sixth and the 1 left (2). Its two daughters show the count of a relation
// that repeats in the list of the problem's kinds of heirs.
void testProblems(const fs::path& out, const fs::path& dir) {
  data::Database db = programFolder(dir);
  shell::Form1 form1(db, dir);
  platform::WindowProtocol::setMainWindow(&form1);
  training::ScriptedRandom draws;
  for (int number : {11, 12, 20, 30, 40}) draws.push((number + 0.5) / 51);
  form1.setTrainingRunLauncher([&] {
    auto* training = new training::Form2(db, dir, training::makeCheckingWindow, draws);
    training->setAttribute(Qt::WA_DeleteOnClose);
    form1.setCaseRunActive(true);
    training->start();
  });
  showMenu(form1);

  test_support::ModalScript tour(tourOptions());
  tour.then("the test problems", atStep<training::Form5>(training::Form5::Step::Details), [&](QWidget* w) {
    meet(w);
    click(w, "Command_put");
    auto* grid = w->findChild<QTableView*>("DBGrid1");
    if (!grid) fail("the test problems window has no answer grid");
    QAbstractItemModel* m = grid->model();
    const std::map<QString, QString> answers = {{q("بنت"), "2"}, {q("اب"), "2"}};
    if (m->rowCount() < 3) fail("the drawn problem has no heirs");
    for (int row = 0; row < m->rowCount(); ++row) {
      const QString relation = m->index(row, training::AnswerModel::kRelationColumn).data().toString().trimmed();
      if (relation.isEmpty()) continue;
      if (!answers.contains(relation)) fail("problem 11 holds " + relation.toStdString());
      m->setData(m->index(row, training::AnswerModel::kAnswerColumn), answers.at(relation));
    }
    QCoreApplication::processEvents();
    save(w, out / "problems.png");
    click(w, "Command1");
  });
  tour.then("the checking", isA<training::Form7>(), [&](QWidget* w) {
    meet(w);
    save(w, out / "checking.png");
  });
  tour.start(kWindowComesWithinMs);
  clickEntry(form1, "masaeel");
  finish(tour);
  done();
}

// The test questions window with a question drawn and its first heir answered.
void testQuestions(const fs::path& out, const fs::path& dir) {
  data::Database db = programFolder(dir);
  shell::Form1 form1(db, dir);
  platform::WindowProtocol::setMainWindow(&form1);
  training::ScriptedRandom draws({0.1});
  QPointer<training::Form15> questions;
  form1.setTestQuestionsLauncher([&] { training::showTestQuestions(questions, db, draws); });
  showMenu(form1);
  clickEntry(form1, "iqtibarya");
  if (!QTest::qWaitFor([&] { return !questions.isNull() && questions->isVisible(); }, 60000)) {
    fail("the test questions window never showed");
  }
  meet(questions);
  click(questions, "Command6");
  auto* grid = questions->findChild<QTableView*>();
  if (!grid || grid->model()->rowCount() < 2) fail("no question was drawn");
  save(questions, out / "questions.png");
  done();
}

}  // namespace

int pictures(const std::string& tour, const fs::path& out, const fs::path& dir) {
  fs::create_directories(out);
  tourClock();  // the guard reads it from before the first window shows
  if (tour == "case") singleCase(out, dir);
  if (tour == "model") modelCases(out, dir);
  if (tour == "successive") successiveCase(out, dir);
  if (tour == "problems") testProblems(out, dir);
  if (tour == "questions") testQuestions(out, dir);
  std::cerr << "window_gallery pictures <case|model|successive|problems|questions> <folder> <scratch folder>\n";
  return 2;
}

}  // namespace tarnafal::gallery
