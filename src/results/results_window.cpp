#include "results/results_window.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "core/text.hpp"
#include "data/case_tables.hpp"
#include "data/database.hpp"
#include "data/program_files.hpp"
#include "platform/dialogs.hpp"
#include "platform/file_dialog.hpp"
#include "platform/line_printer.hpp"
#include "platform/pdf_file.hpp"
#include "platform/program_end.hpp"
#include "platform/push_button.hpp"
#include "platform/qt_text.hpp"
#include "platform/report_viewer.hpp"
#include "platform/window_buttons.hpp"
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

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
  QPushButton* button = platform::makeButton(parent, name, toQString(caption));
  button->setMinimumHeight(34);
  return button;
}

// The name the save box proposes for a report's PDF.
QString pdfFileName() { return QStringLiteral("تقرير_المسألة.pdf"); }

}  // namespace

Form14::Form14(data::Database& db, Mailboxes& mail, ReportWriter& reports, QWidget* solving,
               const std::filesystem::path& programDir, QWidget* parent)
    : FixedWindow(parent), db_(db), mail_(mail), reports_(reports), solving_(solving), programDir_(programDir) {
  setObjectName("Form14");
  staysOpenOnTitleBarClose();
  setWindowTitle(toQString(captions::kWindow));
  buildControls();
  load();
}

std::filesystem::path Form14::reportFile() const { return programDir_ / data::kReportDatabaseFile; }

void Form14::buildControls() {
  QFont windowFont(toQString(kWindowFont));
  windowFont.setPointSize(10);
  setFont(windowFont);

  grid_ = new ReportLinesGrid(this);
  grid_->setObjectName("DBGrid1");
  // Tab goes on from the grid to the window's buttons; the arrow keys walk its lines.
  grid_->setTabKeyNavigation(false);

  fontSizeLabel_ = new QLabel(toQString(captions::kFontSizeLabel), this);
  fontSizeLabel_->setObjectName("Label14");
  fontSize_ = new QComboBox(this);
  fontSize_->setObjectName("Combo1");
  fontSize_->setEditable(true);
  fontSize_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* size : captions::kFontSizes) fontSize_->addItem(toQString(size));
  fontSize_->setMinimumWidth(80);
  connect(fontSize_, &QComboBox::currentTextChanged, grid_, &ReportLinesGrid::setFontSizeText);

  showCaseButton_ = makeButton(this, "Command_show_case", captions::kShowCase);
  percentButton_ = makeButton(this, "Command_percent", captions::kPercent);
  estateButton_ = makeButton(this, "Command_share", captions::kShare);
  modelCaseButton_ = makeButton(this, "Command_stored_case", captions::kStoredCase);
  otherSchoolButton_ = makeButton(this, "Command_methahib", captions::kOtherSchool);
  newCaseButton_ = makeButton(this, "Command_start_new", captions::kStartNew);
  returnButton_ = makeButton(this, "Command_return_to_case", captions::kReturnToCase);
  printButton_ = makeButton(this, "Command_print", captions::kPrint);
  mainMenuButton_ = makeButton(this, "Command1", platform::texts::kMainMenu);
  endButton_ = makeButton(this, "Command_endprogram", platform::texts::kEndProgram);
  minimiseButton_ = makeButton(this, "Command8", platform::texts::kMinimise);

  printKind_ = new QGroupBox(toQString(captions::kPrintOptions), this);
  printKind_->setObjectName("Frame1");
  directPrint_ = new QRadioButton(toQString(captions::kDirect), printKind_);
  directPrint_->setObjectName("Option_direct");
  formattedReport_ = new QRadioButton(toQString(captions::kFormattedReport), printKind_);
  formattedReport_->setObjectName("Option1");
  formattedReport_->setChecked(true);
  auto* printKindLayout = new QHBoxLayout(printKind_);
  printKindLayout->addWidget(formattedReport_);
  printKindLayout->addWidget(directPrint_);

  unifiedPrint_ = new QGroupBox(toQString(captions::kUnifiedOptions), this);
  unifiedPrint_->setObjectName("Frame1_tawheed_print");
  printAll_ = new QRadioButton(toQString(captions::kAll), unifiedPrint_);
  printAll_->setObjectName("Option_all");
  printAll_->setChecked(true);
  printUnifiedOnly_ = new QRadioButton(toQString(captions::kUnifiedOnly), unifiedPrint_);
  printUnifiedOnly_->setObjectName("Option_tawheed_only");
  auto* unifiedLayout = new QHBoxLayout(unifiedPrint_);
  unifiedLayout->addWidget(printAll_);
  unifiedLayout->addWidget(printUnifiedOnly_);
  unifiedPrint_->setVisible(false);
  // Kept in its place while hidden, so the other controls do not move when it appears.
  QSizePolicy keep = unifiedPrint_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  unifiedPrint_->setSizePolicy(keep);

  // Right to left: the first widget of a row stands at the right.
  auto* top = new QHBoxLayout;
  top->addWidget(fontSizeLabel_);
  top->addWidget(fontSize_);
  top->addSpacing(24);
  top->addWidget(printKind_);
  top->addWidget(unifiedPrint_);
  top->addStretch(1);

  auto* actions = new QGridLayout;
  actions->addWidget(showCaseButton_, 0, 0);
  actions->addWidget(otherSchoolButton_, 0, 1);
  actions->addWidget(percentButton_, 0, 2);
  actions->addWidget(estateButton_, 0, 3);
  actions->addWidget(modelCaseButton_, 0, 4);
  actions->addWidget(newCaseButton_, 1, 0);
  actions->addWidget(returnButton_, 1, 1);
  actions->addWidget(printButton_, 1, 2);
  actions->addWidget(minimiseButton_, 1, 3);
  actions->addWidget(mainMenuButton_, 1, 4);
  actions->addWidget(endButton_, 1, 5);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);
  layout->addLayout(actions);

  // The model-case action comes first, so the window opens on it whenever it is enabled.
  QWidget* order[] = {modelCaseButton_,  returnButton_, newCaseButton_,   printButton_, otherSchoolButton_,
                      showCaseButton_,   estateButton_, percentButton_,   endButton_,   minimiseButton_,
                      mainMenuButton_,   fontSize_,     formattedReport_, directPrint_, printAll_,
                      printUnifiedOnly_, grid_};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  tabOrder_ = {modelCaseButton_, returnButton_,  newCaseButton_, printButton_,    otherSchoolButton_, showCaseButton_,
               estateButton_,    percentButton_, endButton_,     minimiseButton_, mainMenuButton_};

  connect(showCaseButton_, &QPushButton::clicked, this, &Form14::showCaseAgain);
  connect(otherSchoolButton_, &QPushButton::clicked, this, &Form14::solveByOtherSchool);
  connect(modelCaseButton_, &QPushButton::clicked, this, &Form14::modelCase);
  connect(percentButton_, &QPushButton::clicked, this, &Form14::showPercentages);
  connect(estateButton_, &QPushButton::clicked, this, &Form14::divideEstate);
  connect(newCaseButton_, &QPushButton::clicked, this, &Form14::startNewCase);
  connect(returnButton_, &QPushButton::clicked, this, &Form14::returnToCase);
  connect(printButton_, &QPushButton::clicked, this, &Form14::printReport);
  platform::connectWindowButtons(this, {minimiseButton_, mainMenuButton_, endButton_},
                                 {solving_, platform::ReturnKind::Form4, db_, programDir_, {}});
}

void Form14::showDatabaseError(const char* context, const std::string& detail) {
  Dialogs::instance().message(toQString(context) + QStringLiteral("\n") + toQString(detail), BoxIcon::Critical);
}

void Form14::load() {
  // Placed by the resize rule when it is shown.
  move(0, 0);
  fontSize_->setCurrentIndex(0);
  grid_->setFontSizeText(fontSize_->currentText());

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
      unifiedPrint_->setVisible(hasUnifiedHeading(db_));
    } catch (const data::DatabaseError& e) {
      showDatabaseError(messages::kLoadFailed, e.userMessage());
    }
    MSACCESS_PRINT_LOAD();
  }
  refreshGrid();

  focusFirstAction();
}

void Form14::focusFirstAction() {
  // The window opens on the first enabled button of its tab order, drawn as focused: the user
  // sees which action Enter will take before pressing it. (The style draws the focus of a button
  // only once the keyboard has moved it in its window.)
  setAttribute(Qt::WA_KeyboardFocusChange);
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
  unifiedPrint_->setVisible(unified);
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
    if (runKind == run_kinds::kModelCase && mail_.Text_RLAS == mailbox::kSourceModel) {
      queueRunning = db_.first("SELECT storde_case_no FROM STORDE_STANDERD_TEMP ORDER BY storde_case_no").has_value();
    }
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kLoadFailed, e.userMessage());
  }
  if (!runKind) return true;  // no kind of run recorded: every button stays enabled

  if (*runKind == run_kinds::kNewCase) {
    modelCaseButton_->setEnabled(false);
    return true;
  }
  if (*runKind != run_kinds::kModelCase) return true;

  newCaseButton_->setEnabled(false);
  returnButton_->setEnabled(false);
  if (mail_.Text_RLAS == mailbox::kSourceModel) {
    if (queueRunning) {
      // A batch goes on with one key on the model-case action; the rest of the load waits for the
      // batch's last case.
      return false;
    }
    if (!mail_.Text_desabled_form7_commands_first_time.empty()) {
      for (QPushButton* b : {showCaseButton_, estateButton_, percentButton_, otherSchoolButton_, printButton_}) {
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
          if (isVisible() && modelCaseButton_->isEnabled()) modelCaseButton_->click();
        },
        Qt::QueuedConnection);
  }
}

void Form14::refreshGrid() {
  try {
    grid_->refresh(db_);
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kLoadFailed, e.userMessage());
  }
}

HandOverChoice Form14::handOverChoice() const {
  HandOverChoice choice;
  choice.unifiedOnly = printUnifiedOnly_->isChecked();
  choice.currency = mail_.Text_tariqa_currency;
  return choice;
}

bool Form14::MSACCESS_PRINT_LOAD() {
  try {
    handOverReports(db_, reportFile(), handOverChoice());
    return true;
  } catch (const data::DatabaseError& e) {
    Dialogs::instance().message(toQString(messages::kHandOverFailed) + toQString(data::kReportDatabaseFile) +
                                    QStringLiteral("\n") + toQString(e.userMessage()) + QStringLiteral("\n") +
                                    toQString(messages::kNothingChanged),
                                BoxIcon::Critical);
    return false;
  }
}

void Form14::act(ResultsChoice choice, bool needsReportDatabase, const std::function<void()>& work) {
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
  mail_.Text_choos_no = choiceText(choice);
  accept();
}

void Form14::showCaseAgain() {
  act(ResultsChoice::ShowAgain, false, [this] { db_.exec("DELETE FROM main.REPORT_DESTRIBUTER"); });
}

void Form14::solveByOtherSchool() {
  act(ResultsChoice::OtherSchool, false, [this] { db_.exec("DELETE FROM main.REPORT_DESTRIBUTER"); });
}

void Form14::modelCase() {
  act(ResultsChoice::ModelCase, false, [this] { db_.exec("DELETE FROM main.REPORT_DESTRIBUTER"); });
}

void Form14::showPercentages() {
  act(ResultsChoice::Percent, true, [this] {
    writeReportName(db_, kReportNamePercent);
    db_.exec("DELETE FROM main.REPORT_DESTRIBUTER");
    db_.exec("INSERT INTO main.REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES (?)", {std::string(modes::kPercent)});
    // The percentage table is written into these two anew and stands alone there.
    db_.exec("DELETE FROM main.TAWHEED");
    db_.exec("DELETE FROM main.TAWHEED_CHILED");
  });
}

void Form14::divideEstate() {
  // The mode of a divided estate is set by the estate step once the amount is given. The case
  // database's part of the division, the estate step it leads to, is written first and in the one
  // transaction with the report's name: a case database that takes no writes refuses the division
  // here, with the report database as it was and the window open, and not at the step once the
  // window has gone.
  act(ResultsChoice::Estate, true, [this] {
    data::writeEntryStepInTransaction(db_, steps::kEstate);
    writeReportName(db_, kReportNameEstate);
  });
}

void Form14::startNewCase() {
  // The case in hand may be the user's typing that was never stored: it goes only when he says so.
  if (mayStartNewCase && !mayStartNewCase()) return;
  // Only the case the run solved goes: the other entry window's case stays as it was left there.
  const bool successive = mail_.Text_TYPS == mailbox::kKindSuccessive;
  act(ResultsChoice::BackToEntry, false, [this, successive] {
    if (successive) {
      db_.exec("DELETE FROM main.DETH");
      db_.exec("DELETE FROM main.MUNASKA_TEMP");
    } else {
      db_.exec("DELETE FROM main.WARITH");
    }
  });
}

void Form14::returnToCase() {
  const data::Value caseNo = data::caseNumber(mail_.Text_case_no);
  act(ResultsChoice::BackToEntry, false, [this, caseNo] { data::writeCaseToReopen(db_, caseNo); });
}

void Form14::printReport() {
  const bool handedOver = MSACCESS_PRINT_LOAD();
  if (directPrint_->isChecked()) {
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
  try {
    std::unique_ptr<QPrinter> printer = platform::Printers::instance().defaultPrinter();
    if (printer) {
      if (const std::optional<QString> refusal = printLines(*printer)) {
        Dialogs::instance().message(toQString(messages::kPrintFailed) + QStringLiteral("\n") + *refusal,
                                    BoxIcon::Critical);
      }
      return;
    }
    if (Dialogs::instance().message(toQString(messages::kNoPrinter), BoxIcon::Question, BoxButtons::YesNo) !=
        BoxAnswer::Yes) {
      return;
    }
    // Saved as the report viewer saves its report, and confirmed with the file's name.
    if (const std::optional<QString> path =
            platform::askPdfPath(toQString(messages::kSavePdfTitle), platform::suggestedSavePath(pdfFileName()))) {
      platform::writePdf(*path, [this](QPrinter& pdf) { return !printLines(pdf); });
    }
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kPrintFailed, e.userMessage());
  }
}

std::optional<QString> Form14::printLines(QPrinter& printer) {
  try {
    platform::QtLinePrinter linePrinter(printer, toQString(kReportFont));
    printLayout(db_, linePrinter);
  } catch (const platform::PrintError& e) {
    return e.userMessage();
  }
  return std::nullopt;
}

void Form14::showFormattedReport() {
  std::unique_ptr<QTextDocument> document;
  try {
    document = buildReportDocument(loadReportData(db_, reportFile()));
  } catch (const data::DatabaseError& e) {
    showDatabaseError(messages::kReportFailed, e.userMessage());
    return;
  }
  platform::ReportViewer viewer(std::move(document), toQString(captions::kFormattedReport), pdfFileName(), this);
  viewer.exec();
}

}  // namespace tarnafal::results
