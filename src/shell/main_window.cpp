#include "shell/main_window.hpp"

#include <QCloseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "core/mailboxes.hpp"
#include "core/scoped_value.hpp"
#include "data/database.hpp"
#include "entry/common/case_as_shown.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/single/archive.hpp"
#include "platform/desktop.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "platform/window_buttons.hpp"
#include "shell/menu_widgets.hpp"
#include "shell/shell_texts.hpp"
#include "shell/start_up.hpp"

#ifndef TARNAFAL_VERSION
#define TARNAFAL_VERSION "0"
#endif

namespace tarnafal::shell {

using platform::ProgramEnd;

// Texts of this window come in UTF-8.

const std::vector<const char*>& Form1::entryLabelNames() {
  static const std::vector<const char*> names = {"new1",       "mun", "namu", "iqtibarya", "masaeel",
                                                 "mnfaraeeth", "rah", "iaat", "tare",      "mnu_mueed",
                                                 "ty",         "ij",  "hel"};
  return names;
}

Form1::Form1(data::Database& db, const std::filesystem::path& programDir, QWidget* parent)
    : FixedWindow(parent), db_(db), programDir_(programDir) {
  setObjectName("Form1");
  setWindowTitle(toQString(kForm1Caption));
  // Every minimise of the program takes the main window along, and there is one main window.
  platform::WindowProtocol::setMainWindow(this);
  buildControls();
  placeControls();
  orderTabByReading();
}

Form1::~Form1() {
  if (platform::WindowProtocol::mainWindow() == this) platform::WindowProtocol::setMainWindow(nullptr);
}

QLabel* Form1::makeLabel(const char* name, const char* text, double pointSize, const QColor& colour) {
  auto* label = new QLabel(toQString(text), this);
  label->setObjectName(name);
  QFont f = font();
  f.setPointSizeF(pointSize);
  f.setBold(true);
  label->setFont(f);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  label->setPalette(pal);
  label->setAlignment(Qt::AlignCenter);
  // The entries' margins, so that a heading's text lines up with the text of its entries.
  label->setContentsMargins(8, 2, 8, 2);
  label->adjustSize();
  return label;
}

MenuLabel* Form1::makeEntry(const char* name, const char* text, std::function<void()> click) {
  auto* label = new MenuLabel(toQString(text), this);
  label->setObjectName(name);
  QFont f = font();
  f.setPointSizeF(20.25);
  f.setBold(true);
  label->setFont(f);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, QColor(0x12, 0x30, 0x6b));
  label->setPalette(pal);
  label->setAlignment(Qt::AlignCenter);
  label->setCursor(Qt::PointingHandCursor);
  // Sized with the frame on, so that the hover frame never clips the text.
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  label->setContentsMargins(8, 2, 8, 2);
  label->adjustSize();
  label->setFrameShape(QFrame::NoFrame);
  label->onMove = [this, label] { entryHovered(label); };
  label->onClick = std::move(click);
  return label;
}

void Form1::buildControls() {
  background_ = new BackgroundPicture(this);
  background_->setObjectName("Image2");
  background_->onMove = [this] { backgroundHovered(); };

  emblem_ = new QLabel(this);
  emblem_->setObjectName("Image1");
  emblem_->setPixmap(emblem(128));

  // The shadow first, so the title stands on it.
  titleShadow_ = makeLabel("Label5", kTitle, 48, QColor(0x0b, 0x1f, 0x47));
  title_ = makeLabel("Label4", kTitle, 48, QColor(0x2a, 0x6f, 0xdb));

  const QColor heading(0x7a, 0x1c, 0x1c);
  casesHeading_ = makeLabel("Label2", kHeadingCases, 24, heading);
  trainingHeading_ = makeLabel("Label9", kHeadingTraining, 24, heading);
  definitionsHeading_ = makeLabel("Label8", kHeadingDefinitions, 24, heading);

  entries_ = {
      makeEntry("new1", kEntryNewSingle, [this] { newSingleCase(); }),
      makeEntry("mun", kEntryNewSuccessive, [this] { newSuccessiveCase(); }),
      makeEntry("namu", kEntryModelCase, [this] { modelCase(); }),
      makeEntry("iqtibarya", kEntryTestQuestions, [this] { testQuestions(); }),
      makeEntry("masaeel", kEntryTestProblems, [this] { testProblems(); }),
      makeEntry("mnfaraeeth", kEntryInheritanceBook, [this] { document("faraeed.pdf", kEntryInheritanceBook); }),
      makeEntry("rah", kEntryRahbiyya, [this] { document("matin.pdf", kEntryRahbiyya); }),
      makeEntry("iaat", kEntryInheritanceVerses, [this] { document("iat.pdf", kEntryInheritanceVerses); }),
      makeEntry("tare", kEntryAboutProgram, [this] { document("protareef.pdf", kEntryAboutProgram); }),
      makeEntry("mnu_mueed", kEntryAboutAuthor, [this] { document("promakar.pdf", kEntryAboutAuthor); }),
      makeEntry("ty", kEntryHeirKinds, [this] { document("WARATHA_TYPES.pdf", kEntryHeirKinds); }),
      makeEntry("ij", kEntryRulings, [this] { document("fiqh_sourcees.pdf", kEntryRulings); }),
      makeEntry("hel", kEntryHelp, [this] { document("help.pdf", kEntryHelp); }),
  };
  // The help entry stands in the headings' row, in the headings' size.
  {
    MenuLabel* help = entries_.back();
    QFont f = help->font();
    f.setPointSizeF(24);
    help->setFont(f);
    help->setFrameShape(QFrame::Box);
    help->adjustSize();
    help->setFrameShape(QFrame::NoFrame);
  }

  version_ = new QLabel(toQString(kVersionPrefix) + QStringLiteral(TARNAFAL_VERSION), this);
  version_->setObjectName("Label1");
  version_->adjustSize();

  auto windowButton = [this](const char* name, const char* caption, const QIcon& icon) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(toQString(caption));
    button->setIcon(icon);
    button->setIconSize(QSize(36, 36));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFixedSize(96, platform::twipsToPixels(1035));
    return button;
  };
  minimiseButton_ = windowButton("Command3", platform::texts::kMinimise, minimiseIcon());
  endButton_ = windowButton("Command7", platform::texts::kEndProgram, endIcon());
  connect(minimiseButton_, &QToolButton::clicked, this, [this] { minimise(); });
  connect(endButton_, &QToolButton::clicked, this, [this] { endProgram(); });

  selfTestButton_ = new QPushButton(toQString(kSelfTestCaption), this);
  selfTestButton_->setObjectName("Command1");
  selfTestButton_->setAutoDefault(false);
  selfTestButton_->hide();
  connect(selfTestButton_, &QPushButton::clicked, this, [this] { passSelfTest(programDir_, console_); });

  // Two buttons below the visible area, reachable only by their access keys; pressing them does
  // nothing, but they keep Alt+J and Alt+O from reaching anything else.
  altJCatcher_ = new QPushButton(QStringLiteral("&j"), this);
  altJCatcher_->setObjectName("Command_help");
  altOCatcher_ = new QPushButton(QStringLiteral("&o"), this);
  altOCatcher_->setObjectName("Command_intering_data");
  for (QPushButton* hidden : {altJCatcher_, altOCatcher_}) {
    hidden->setAutoDefault(false);
    hidden->setFocusPolicy(Qt::NoFocus);
  }
}

void Form1::placeControls() {
  const int w = platform::twipsToPixels(platform::kFixedWidthTwips);
  const int h = platform::twipsToPixels(platform::kFixedHeightTwips);
  // Child positions are not mirrored by the right-to-left direction: places are given from the
  // left edge, worked out from the right edge where the design reads from the right.
  background_->setGeometry(0, 0, w, h);
  background_->lower();

  endButton_->move(w - 8 - endButton_->width(), 8);
  minimiseButton_->move(endButton_->x() - 4 - minimiseButton_->width(), 8);

  emblem_->setGeometry(14, 14, 128, 128);

  title_->move((w - title_->width()) / 2, 40);
  titleShadow_->move(title_->x() + platform::twipsToPixels(30), title_->y() + platform::twipsToPixels(30));
  titleShadow_->stackUnder(title_);

  // Three columns from the right: the cases, the training part, the definitions.
  const int headingsTop = 225;
  const int entriesTop = 300;
  const int rowStep = 62;
  const int columnRight[3] = {w - 40, w - 370, w - 690};
  QLabel* headings[3] = {casesHeading_, trainingHeading_, definitionsHeading_};
  for (int c = 0; c < 3; ++c) headings[c]->move(columnRight[c] - headings[c]->width(), headingsTop);

  auto entry = [this](const char* name) -> QLabel* {
    const std::vector<const char*>& names = entryLabelNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (QLatin1String(names[i]) == QLatin1String(name)) return entries_.at(i);
    }
    return entries_.front();
  };
  const std::vector<std::vector<const char*>> columns = {
      {"new1", "mun", "namu"},
      {"iqtibarya", "masaeel", "mnfaraeeth", "rah"},
      {"iaat", "tare", "mnu_mueed", "ty"},
  };
  int bottom[3] = {entriesTop, entriesTop, entriesTop};
  for (int c = 0; c < 3; ++c) {
    int top = entriesTop;
    for (const char* name : columns[c]) {
      QLabel* label = entry(name);
      label->move(columnRight[c] - label->width(), top);
      top += rowStep;
    }
    bottom[c] = top;
  }
  // Below the third column, reaching to the right when it is wider than the column.
  QLabel* rulings = entry("ij");
  const int rulingsTop = bottom[2] + 14;
  rulings->move(std::max(14, columnRight[2] - rulings->width()), rulingsTop);

  // The help entry at the left end of the headings' row.
  QLabel* help = entry("hel");
  help->move(24, headingsTop + (definitionsHeading_->height() - help->height()) / 2);

  version_->move(14, h - 12 - version_->height());

  altJCatcher_->setGeometry(14, h + 4, 24, 20);
  altOCatcher_->setGeometry(44, h + 4, 24, 20);
}

void Form1::orderTabByReading() {
  // Tab goes through the window as it reads, right to left along a row, then the next row down:
  // the window buttons, the help entry at the end of the headings' row, the entries row by row.
  std::vector<QWidget*> stops(entries_.begin(), entries_.end());
  stops.push_back(minimiseButton_);
  stops.push_back(endButton_);
  std::stable_sort(stops.begin(), stops.end(), [](const QWidget* a, const QWidget* b) {
    if (a->y() != b->y()) return a->y() < b->y();
    return a->geometry().right() > b->geometry().right();
  });
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
  // The window opens on its first case entry, not on the end button above it.
  entries_.front()->setFocus();
}

// ---- Start-up ---------------------------------------------------------------------------------

bool Form1::startUp() { return shell::startUp(db_, programDir_, console_); }

// ---- Menu -------------------------------------------------------------------------------------

void Form1::setCaseRunLauncher(std::function<void()> launcher) { caseRunLauncher_ = std::move(launcher); }
void Form1::setCaseRunActive(bool active) { runActive_ = active; }
bool Form1::caseRunActive() const { return runActive_ || launching_; }
void Form1::setTrainingRunLauncher(std::function<void()> launcher) { trainingRunLauncher_ = std::move(launcher); }
void Form1::setTestQuestionsLauncher(std::function<void()> launcher) { testQuestionsLauncher_ = std::move(launcher); }

bool Form1::runEntryStatements(const std::function<void()>& statements) {
  try {
    data::Database::Transaction tx(db_);
    statements();
    // Written and committed before the next window shows.
    tx.commit();
  } catch (const data::DatabaseError& e) {
    showDatabaseError(e);
    return false;
  }
  return true;
}

void Form1::startRun(const std::function<void()>& statements, const std::function<void()>& launcher) {
  // A click that comes while a run is going on (a second click before the run's first window
  // took the input, or one from inside the run) starts nothing and writes nothing.
  // Without a launcher (a main window made without its runs) the entry starts nothing.
  if (caseRunActive() || !launcher) return;
  if (!runEntryStatements(statements)) return;
  const ScopedFlag launching(launching_);
  launcher();
}

void Form1::newSingleCase() {
  startRun(
      [this] {
        db_.exec("DELETE FROM PRACTIC_SINGLE");
        db_.exec("DELETE FROM RLAS_TABLE");
        db_.exec("DELETE FROM TYPS_TABLE");
        db_.exec("INSERT INTO RLAS_TABLE (RLAS_TABLE) VALUES (?)", {std::string(menu_choices::kSourceNew)});
        db_.exec("INSERT INTO TYPS_TABLE (TYPS_TABLE) VALUES (?)", {std::string(menu_choices::kKindSingle)});
      },
      caseRunLauncher_);
}

void Form1::newSuccessiveCase() {
  startRun(
      [this] {
        db_.exec("DELETE FROM RLAS_TABLE");
        db_.exec("DELETE FROM TYPS_TABLE");
        db_.exec("INSERT INTO RLAS_TABLE (RLAS_TABLE) VALUES (?)", {std::string(menu_choices::kSourceNew)});
        db_.exec("INSERT INTO TYPS_TABLE (TYPS_TABLE) VALUES (?)", {std::string(menu_choices::kKindSuccessive)});
      },
      caseRunLauncher_);
}

void Form1::modelCase() {
  // The kind of the case chosen before stays as it is.
  startRun(
      [this] {
        db_.exec("DELETE FROM RLAS_TABLE");
        db_.exec("INSERT INTO RLAS_TABLE (RLAS_TABLE) VALUES (?)", {std::string(menu_choices::kSourceModel)});
      },
      caseRunLauncher_);
}

bool Form1::mayDiscardCaseInHand(const char* unstored, const char* changedAfter) {
  bool unsaved = false;
  std::optional<long long> stored;
  try {
    unsaved = entry::caseInHandUnsaved(db_);
    if (unsaved) stored = entry::storedNumberOfCaseInHand(db_);
  } catch (const data::DatabaseError& e) {
    showDatabaseError(e);
    return false;
  }
  // A stored case keeps its stored form: the question names the change that goes, not the case.
  return !unsaved || entry::userAgrees(
                         entry::discardQuestion(stored ? QString::number(*stored) : QString(), unstored, changedAfter));
}

void Form1::testProblems() {
  // The test problems work in the case table: a case in hand that is not stored as it stands goes
  // only when the user says so. Nothing is asked while a run is going on, nor when the training is
  // not installed.
  if (caseRunActive()) return;
  if (trainingRunLauncher_ &&
      !mayDiscardCaseInHand(kDiscardUnsavedCase, entry::texts::kTestProblemsFromChangedStoredCaseAfter)) {
    return;
  }
  startRun(
      [this] {
        db_.exec("DELETE FROM PRACTIC_SINGLE");
        db_.exec("DELETE FROM RLAS_TABLE");
        db_.exec("DELETE FROM TYPS_TABLE");
        db_.exec("DELETE FROM WARITH");
        db_.exec("INSERT INTO RLAS_TABLE (RLAS_TABLE) VALUES (?)", {std::string(menu_choices::kSourceNew)});
        db_.exec("INSERT INTO TYPS_TABLE (TYPS_TABLE) VALUES (?)", {std::string(menu_choices::kKindSingle)});
      },
      trainingRunLauncher_);
}

void Form1::testQuestions() {
  // The test-question window is no run: the main window stays usable beside it.
  if (!testQuestionsLauncher_) return;
  // The start empties the case table: a case in hand that is not stored as it stands goes only when
  // the user says so.
  if (!mayDiscardCaseInHand(kDiscardUnsavedCaseForQuestions, entry::texts::kTestQuestionsFromChangedStoredCaseAfter)) {
    return;
  }
  if (!runEntryStatements([this] { db_.exec("DELETE FROM WARITH"); })) return;
  testQuestionsLauncher_();
}

void Form1::document(const char* fileName, const char* title) {
  platform::openDocument(programDir_, toQString(fileName), toQString(title));
}

// ---- Hover frames -----------------------------------------------------------------------------

void Form1::entryHovered(MenuLabel* label) { label->setFrameShape(QFrame::Box); }

void Form1::backgroundHovered() {
  for (MenuLabel* label : entries_) label->setFrameShape(QFrame::NoFrame);
  // The next resize of the main window, whatever causes it, only clears this.
  Text_MIN_INDICATOR = QStringLiteral("1");
}

// ---- Window buttons and closing -----------------------------------------------------------------

void Form1::minimise() { platform::WindowProtocol::minimise(this, nullptr, platform::ReturnKind::Form17); }

void Form1::endProgram() { ProgramEnd::endInOrder(db_); }

void Form1::clearInUseMarks() {
  try {
    data::Database::Transaction tx(db_);
    db_.exec("DELETE FROM CHECK_FILE");
    db_.exec("DELETE FROM LOAD_Dovrel_show_FORM");
    tx.commit();
  } catch (const data::DatabaseError& e) {
    showDatabaseError(e);
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  // The unload work belongs to the user's closing of the main window; while the program is ending
  // (main menu, an end button, a failed self-test) the tables stay as that way out left them.
  // Closing does not end the program: a window open beside the main window goes on.
  if (!ProgramEnd::isEnding()) clearInUseMarks();
  event->accept();
}

}  // namespace tarnafal::shell
