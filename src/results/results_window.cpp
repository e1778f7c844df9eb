#include "results/results_window.hpp"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "core/text.hpp"
#include "data/case_tables.hpp"
#include "data/database.hpp"
#include "data/program_files.hpp"
#include "platform/dialogs.hpp"
#include "platform/line_printer.hpp"
#include "platform/program_end.hpp"
#include "platform/report_viewer.hpp"
#include "results/direct_print.hpp"
#include "results/report_document.hpp"
#include "results/report_handover.hpp"
#include "results/report_lines_grid.hpp"
#include "results/results_texts.hpp"
#include "results/solution_lines.hpp"

namespace tarnafal::results {

namespace {

using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::Dialogs;

QString u(const char* text) { return QString::fromUtf8(text); }
std::string s(std::string_view text) { return std::string(text); }

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(u(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setMinimumHeight(34);
  return button;
}

QString suggestedPdfPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QDir(folder).filePath(QStringLiteral("تقرير_المسألة.pdf"));
}

}  // namespace

Form14::Form14(data::Database& db, Mailboxes& mail, ReportWriter& reports, QWidget* solving,
               const std::filesystem::path& programDir, QWidget* parent)
    : FixedWindow(parent), db_(db), mail_(mail), reports_(reports), solving_(solving), programDir_(programDir) {
  setObjectName("Form14");
  staysOpenOnTitleBarClose();
  setWindowTitle(u(captions::kWindow));
  buildControls();
  load();
}

std::filesystem::path Form14::reportFile() const { return programDir_ / data::kReportDatabaseFile; }

void Form14::buildControls() {
  QFont windowFont(u(kWindowFont));
  windowFont.setPointSize(10);
  setFont(windowFont);

  DBGrid1 = new ReportLinesGrid(this);
  DBGrid1->setObjectName("DBGrid1");
  // Tab goes on from the grid to the window's buttons; the arrow keys walk its lines.
  DBGrid1->setTabKeyNavigation(false);

  Label14 = new QLabel(u(captions::kFontSizeLabel), this);
  Label14->setObjectName("Label14");
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  for (const char* size : captions::kFontSizes) Combo1->addItem(u(size));
  Combo1->setMinimumWidth(80);
  connect(Combo1, &QComboBox::currentTextChanged, DBGrid1, &ReportLinesGrid::setFontSizeText);

  Command_show_case = makeButton(this, "Command_show_case", captions::kShowCase);
  Command_percent = makeButton(this, "Command_percent", captions::kPercent);
  Command_share = makeButton(this, "Command_share", captions::kShare);
  Command_stored_case = makeButton(this, "Command_stored_case", captions::kStoredCase);
  Command_methahib = makeButton(this, "Command_methahib", captions::kOtherSchool);
  Command_start_new = makeButton(this, "Command_start_new", captions::kStartNew);
  Command_return_to_case = makeButton(this, "Command_return_to_case", captions::kReturnToCase);
  Command_print = makeButton(this, "Command_print", captions::kPrint);
  Command1 = makeButton(this, "Command1", captions::kMainMenu);
  Command_endprogram = makeButton(this, "Command_endprogram", captions::kEndProgram);
  Command8 = makeButton(this, "Command8", captions::kMinimise);

  Frame1 = new QGroupBox(u(captions::kPrintOptions), this);
  Frame1->setObjectName("Frame1");
  Option_direct = new QRadioButton(u(captions::kDirect), Frame1);
  Option_direct->setObjectName("Option_direct");
  Option1 = new QRadioButton(u(captions::kFormattedReport), Frame1);
  Option1->setObjectName("Option1");
  Option1->setChecked(true);
  auto* frame1Layout = new QHBoxLayout(Frame1);
  frame1Layout->addWidget(Option1);
  frame1Layout->addWidget(Option_direct);

  Frame1_tawheed_print = new QGroupBox(u(captions::kUnifiedOptions), this);
  Frame1_tawheed_print->setObjectName("Frame1_tawheed_print");
  Option_all = new QRadioButton(u(captions::kAll), Frame1_tawheed_print);
  Option_all->setObjectName("Option_all");
  Option_all->setChecked(true);
  Option_tawheed_only = new QRadioButton(u(captions::kUnifiedOnly), Frame1_tawheed_print);
  Option_tawheed_only->setObjectName("Option_tawheed_only");
  auto* tawheedLayout = new QHBoxLayout(Frame1_tawheed_print);
  tawheedLayout->addWidget(Option_all);
  tawheedLayout->addWidget(Option_tawheed_only);
  Frame1_tawheed_print->setVisible(false);
  // Kept in its place while hidden, so the other controls do not move when it appears.
  QSizePolicy keep = Frame1_tawheed_print->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  Frame1_tawheed_print->setSizePolicy(keep);

  // Right to left: the first widget of a row stands at the right.
  auto* top = new QHBoxLayout;
  top->addWidget(Label14);
  top->addWidget(Combo1);
  top->addSpacing(24);
  top->addWidget(Frame1);
  top->addWidget(Frame1_tawheed_print);
  top->addStretch(1);

  auto* actions = new QGridLayout;
  actions->addWidget(Command_show_case, 0, 0);
  actions->addWidget(Command_methahib, 0, 1);
  actions->addWidget(Command_percent, 0, 2);
  actions->addWidget(Command_share, 0, 3);
  actions->addWidget(Command_stored_case, 0, 4);
  actions->addWidget(Command_start_new, 1, 0);
  actions->addWidget(Command_return_to_case, 1, 1);
  actions->addWidget(Command_print, 1, 2);
  actions->addWidget(Command8, 1, 3);
  actions->addWidget(Command1, 1, 4);
  actions->addWidget(Command_endprogram, 1, 5);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(actions);

  // The model-case action comes first, so the window opens on it whenever it is enabled.
  QWidget* order[] = {Command_stored_case, Command_return_to_case, Command_start_new, Command_print,
                      Command_methahib,    Command_show_case,      Command_share,     Command_percent,
                      Command_endprogram,  Command8,               Command1,          Combo1,
                      Option1,             Option_direct,          Option_all,        Option_tawheed_only,
                      DBGrid1};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  tabOrder_ = {Command_stored_case, Command_return_to_case, Command_start_new, Command_print,
               Command_methahib,    Command_show_case,      Command_share,     Command_percent,
               Command_endprogram,  Command8,               Command1};

  connect(Command_show_case, &QPushButton::clicked, this, &Form14::Command_show_case_Click);
  connect(Command_methahib, &QPushButton::clicked, this, &Form14::Command_methahib_Click);
  connect(Command_stored_case, &QPushButton::clicked, this, &Form14::Command_stored_case_Click);
  connect(Command_percent, &QPushButton::clicked, this, &Form14::Command_percent_Click);
  connect(Command_share, &QPushButton::clicked, this, &Form14::Command_share_Click);
  connect(Command_start_new, &QPushButton::clicked, this, &Form14::Command_start_new_Click);
  connect(Command_return_to_case, &QPushButton::clicked, this, &Form14::Command_return_to_case_Click);
  connect(Command_print, &QPushButton::clicked, this, &Form14::Command_print_Click);
  connect(Command_endprogram, &QPushButton::clicked, this, &Form14::Command_endprogram_Click);
  connect(Command1, &QPushButton::clicked, this, &Form14::Command1_Click);
  connect(Command8, &QPushButton::clicked, this, &Form14::Command8_Click);
}

void Form14::showDatabaseError(const char* context, const std::string& detail) {
  Dialogs::instance().message(u(context) + QStringLiteral("\n") + QString::fromStdString(detail), BoxIcon::Critical);
}

void Form14::load() {
  // Placed by the resize rule when it is shown.
  move(0, 0);
  Combo1->setCurrentIndex(0);
  DBGrid1->setFontSizeText(Combo1->currentText());

  // The title edits belong to lines the solver has just written: loads of the same lines again
  // (the first window of a model-case run, a window shown again without a new solution) leave them.
  const bool freshLines = reports_.takePrintTextRewritten();
  if (!applyButtonStates()) {
    if (freshLines) mergeTitleLine();
  } else if (!editAndHandOverAtOnce(freshLines)) {
    if (freshLines) {
      mergeTitleLine();
      deleteSecondLine();
    }
    try {
      Frame1_tawheed_print->setVisible(hasUnifiedHeading(db_));
    } catch (const data::DatabaseError& e) {
      showDatabaseError(messages::kLoadFailed, e.userMessage());
    }
    MSACCESS_PRINT_LOAD();
  }
  refreshGrid();

  focusFirstAction();
}

void Form14::focusFirstAction() {
  // The window opens on the first enabled button of its tab order.
  for (QPushButton* b : tabOrder_) {
    if (b->isEnabled()) {
      b->setFocus();
      break;
    }
  }
}

bool Form14::editAndHandOverAtOnce(bool freshLines) {
  bool unified = false;
  try {
    data::Database::ReportAttachment report(db_, reportFile());
    data::Database::Transaction tx(db_);
    if (freshLines) results::editFreshLines(db_);
    unified = hasUnifiedHeading(db_);
    handOverInTransaction(db_, handOverChoice());
    tx.commit();
  } catch (const data::DatabaseError&) {
    return false;
  }
  Frame1_tawheed_print->setVisible(unified);
  return true;
}

void Form14::mergeTitleLine() {
  try {
    results::mergeTitleLine(db_);
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kLoadFailed, e.userMessage());
  }
}

void Form14::deleteSecondLine() {
  // After a solution the second line holds the program's name alone; it now stands in the title line.
  try {
    results::deleteSecondLine(db_);
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kLoadFailed, e.userMessage());
  }
}

bool Form14::applyButtonStates() {
  std::optional<std::string> runKind;
  bool queueRunning = false;
  try {
    if (auto row = db_.first("SELECT ENABLED_CHECK FROM ENABLED_CHECK ORDER BY rowid")) {
      runKind = row->text("ENABLED_CHECK");
    }
    if (runKind == kModelCaseRun && mail_.Text_RLAS == kModelCaseSource) {
      queueRunning = db_.first("SELECT storde_case_no FROM STORDE_STANDERD_TEMP ORDER BY storde_case_no").has_value();
    }
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kLoadFailed, e.userMessage());
  }
  if (!runKind) return true;  // no kind of run recorded: every button stays enabled

  if (*runKind == kNewCaseRun) {
    Command_stored_case->setEnabled(false);
    return true;
  }
  if (*runKind != kModelCaseRun) return true;

  Command_start_new->setEnabled(false);
  Command_return_to_case->setEnabled(false);
  if (mail_.Text_RLAS == kModelCaseSource) {
    if (queueRunning) {
      // A batch goes on with one key on the model-case action; the rest of the load waits for the
      // batch's last case.
      return false;
    }
    if (!mail_.Text_desabled_form7_commands_first_time.empty()) {
      for (QPushButton* b : {Command_show_case, Command_share, Command_percent, Command_methahib, Command_print}) {
        b->setEnabled(false);
      }
      mail_.Text_desabled_form7_commands_first_time.clear();
    }
  }
  if (mail_.Text_stord_standerd_case_keyup == "1") {
    mail_.Text_stord_standerd_case_keyup.clear();
    pressStoredCaseWhenShown_ = true;
  }
  return true;
}

void Form14::showEvent(QShowEvent* event) {
  FixedWindow::showEvent(event);
  // Whatever took the focus while the window was laid out (the grid, filled last), the window
  // opens on its first action. A window brought back from the task bar keeps its focus.
  if (!event->spontaneous()) focusFirstAction();
  if (pressStoredCaseWhenShown_) {
    pressStoredCaseWhenShown_ = false;
    // Pressed once the window's own event loop runs, as a key on the focused button would.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (isVisible() && Command_stored_case->isEnabled()) Command_stored_case->click();
        },
        Qt::QueuedConnection);
  }
}

void Form14::refreshGrid() {
  try {
    DBGrid1->refresh(db_);
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kLoadFailed, e.userMessage());
  }
}

HandOverChoice Form14::handOverChoice() const {
  HandOverChoice choice;
  choice.unifiedOnly = Option_tawheed_only->isChecked();
  choice.currency = mail_.Text_tariqa_currency;
  return choice;
}

bool Form14::MSACCESS_PRINT_LOAD() {
  try {
    handOverReports(db_, reportFile(), handOverChoice());
    return true;
  } catch (const data::DatabaseError& e) {
    Dialogs::instance().message(u(messages::kHandOverFailed) + QString::fromStdString(data::kReportDatabaseFile) +
                                    QStringLiteral("\n") + QString::fromStdString(e.userMessage()) +
                                    QStringLiteral("\n") + u(messages::kNothingChanged),
                                BoxIcon::Critical);
    return false;
  }
}

void Form14::act(const char* code, bool needsReportDatabase, const std::function<void()>& work) {
  try {
    std::optional<data::Database::ReportAttachment> report;
    if (needsReportDatabase) report.emplace(db_, reportFile());
    data::Database::Transaction tx(db_);
    work();
    tx.commit();
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kActionFailed, e.userMessage());
    return;
  }
  mail_.Text_choos_no = code;
  accept();
}

void Form14::Command_show_case_Click() {
  act(codes::kShowAgain, false, [this] { db_.exec("DELETE FROM main.REPORT_DESTRIBUTER"); });
}

void Form14::Command_methahib_Click() {
  act(codes::kOtherSchool, false, [this] { db_.exec("DELETE FROM main.REPORT_DESTRIBUTER"); });
}

void Form14::Command_stored_case_Click() {
  act(codes::kStoredCase, false, [this] { db_.exec("DELETE FROM main.REPORT_DESTRIBUTER"); });
}

void Form14::Command_percent_Click() {
  act(codes::kPercent, true, [this] {
    writeReportName(db_, kReportNamePercent);
    db_.exec("DELETE FROM main.REPORT_DESTRIBUTER");
    db_.exec("INSERT INTO main.REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES (?)", {s(modes::kPercent)});
    // The percentage table is written into these two anew and stands alone there.
    db_.exec("DELETE FROM main.TAWHEED");
    db_.exec("DELETE FROM main.TAWHEED_CHILED");
  });
}

void Form14::Command_share_Click() {
  // The mode of a divided estate is set by the estate step once the amount is given.
  act(codes::kShare, true, [this] { writeReportName(db_, kReportNameEstate); });
}

void Form14::Command_start_new_Click() {
  act(codes::kNewOrBack, false, [this] {
    db_.exec("DELETE FROM main.WARITH");
    db_.exec("DELETE FROM main.DETH");
    db_.exec("DELETE FROM main.MUNASKA_TEMP");
  });
}

void Form14::Command_return_to_case_Click() {
  const data::Value caseNo = data::caseNumber(mail_.Text_case_no);
  act(codes::kNewOrBack, false, [this, caseNo] { data::writeCaseToReopen(db_, caseNo); });
}

void Form14::Command_print_Click() {
  const bool handedOver = MSACCESS_PRINT_LOAD();
  if (Option_direct->isChecked()) {
    // The lines print from the case database alone, whatever became of the report database.
    printDirect();
  } else if (handedOver) {
    showFormattedReport();
  }
}

void Form14::printDirect() {
  try {
    buildPrintLayout(db_);
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kPrintFailed, e.userMessage());
    return;
  }
  std::unique_ptr<QPrinter> printer = platform::Printers::instance().defaultPrinter();
  if (!printer) {
    if (Dialogs::instance().message(u(messages::kNoPrinter), BoxIcon::Question, BoxButtons::YesNo) != BoxAnswer::Yes) {
      return;
    }
    const std::optional<QString> path =
        Dialogs::instance().saveFile(u(messages::kSavePdfTitle), suggestedPdfPath(), QStringLiteral("PDF (*.pdf)"));
    if (!path || path->isEmpty()) return;
    QString target = *path;
    if (!target.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) target += QStringLiteral(".pdf");
    printer = platform::pdfPrinter(target);
  }
  try {
    platform::QtLinePrinter linePrinter(*printer, u(kReportFont));
    printLayout(db_, linePrinter);
  } catch (const platform::PrintError& e) {
    Dialogs::instance().message(u(messages::kPrintFailed) + QStringLiteral("\n") + e.userMessage(), BoxIcon::Critical);
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kPrintFailed, e.userMessage());
  }
}

void Form14::showFormattedReport() {
  std::unique_ptr<QTextDocument> document;
  try {
    document = buildReportDocument(loadReportData(db_, reportFile()));
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kReportFailed, e.userMessage());
    return;
  }
  platform::ReportViewer viewer(std::move(document), u(captions::kFormattedReport), suggestedPdfPath(), this);
  viewer.exec();
}

void Form14::Command_endprogram_Click() { platform::ProgramEnd::endInOrder(db_); }

void Form14::Command1_Click() {
  const std::string companion = data::programSettings(programDir_).valueOr("companion/program", "");
  platform::ProgramEnd::toMainMenu(QString::fromStdString(companion));
}

void Form14::Command8_Click() { platform::WindowProtocol::minimise(this, solving_, platform::ReturnKind::Form4); }

}  // namespace tarnafal::results
