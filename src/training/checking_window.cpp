#include "training/checking_window.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "data/case_tables.hpp"
#include "data/database.hpp"
#include "data/program_files.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"
#include "platform/window_buttons.hpp"
#include "platform/wrapping_button.hpp"
#include "results/report_lines_grid.hpp"
#include "results/results_texts.hpp"
#include "results/solution_lines.hpp"
#include "training/answer_check.hpp"
#include "training/checking_texts.hpp"

namespace tarnafal::training {

namespace {

using platform::BoxIcon;
using platform::Dialogs;
using platform::twipsToPixels;
namespace captions = checking::captions;
namespace marks = checking::marks;
namespace messages = checking::messages;

// Places a control by its design position in twips (left, top, width, height); the window has a
// fixed size, so the design's places hold.
void place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new platform::WrappingButton(toQString(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

// Colours of the result boxes: red 255 and green 49152 as the platform writes colours.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 192, 0);
const QColor kLightYellow(255, 255, 128);

void setBackground(QWidget* w, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, colour);
  w->setPalette(palette);
  w->setAutoFillBackground(true);
}

// Window buttons in a row at the top right corner: from the right edge inwards end, main menu and
// minimise, 1035 twips high.
constexpr int kWindowButtonWidth = 1575;
constexpr int kWindowButtonHeight = 1035;
constexpr int kWindowWidth = 15360;

}  // namespace

Form7::Form7(data::Database& db, Mailboxes& mail, ReportWriter& reports, QWidget* solving,
             const std::filesystem::path& programDir, QWidget* parent)
    : FixedWindow(parent), db_(db), mail_(mail), reports_(reports), solving_(solving), programDir_(programDir) {
  setObjectName("Form7");
  setWindowTitle(toQString(captions::kWindow));
  // The window answers through its buttons only. Closed from its title bar it would be shown again
  // over the same solution, offering a retry after the solution had been shown.
  staysOpenOnTitleBarClose();
  buildControls();
  load();
}

void Form7::buildControls() {
  QFont windowFont(toQString(results::kWindowFont));
  windowFont.setPointSize(10);
  setFont(windowFont);

  retryButton_ = makeButton(this, "Command6", captions::kRetry);
  place(retryButton_, 30, 1110, 1575, 1485);
  showSolutionButton_ = makeButton(this, "Command_show_case", captions::kShowCase);
  place(showSolutionButton_, 30, 2610, 1575, 1365);
  continueButton_ = makeButton(this, "Command_return_to_case", captions::kContinue);
  place(continueButton_, 30, 3990, 1575, 1485);
  finalMarkButton_ = makeButton(this, "Command4", captions::kFinalMark);
  place(finalMarkButton_, 30, 5490, 1575, 1035);
  newSetButton_ = makeButton(this, "Command_start_new", captions::kStartNew);
  place(newSetButton_, 30, 6540, 1575, 1665);

  solutionGrid_ = new results::ReportLinesGrid(this);
  solutionGrid_->setObjectName("DBGrid1");
  place(solutionGrid_, 1620, 1110, 13605, 7095);
  solutionGrid_->hide();

  markBox_ = new QFrame(this);
  markBox_->setObjectName("Frame1");
  place(markBox_, 2280, 8220, 7725, 1995);
  markText_ = new QLabel(markBox_);
  markText_->setObjectName("Label6");
  markText_->setAlignment(Qt::AlignCenter);
  markText_->setWordWrap(true);
  QFont markFont(toQString(results::kWindowFont));
  markFont.setPointSizeF(21.75);
  markFont.setBold(true);
  markText_->setFont(markFont);
  okButton_ = makeButton(markBox_, "Command5", captions::kOk);
  okButton_->hide();
  auto* markLayout = new QVBoxLayout(markBox_);
  markLayout->addWidget(markText_, 1);
  auto* okRow = new QHBoxLayout;
  okRow->addStretch(1);
  okRow->addWidget(okButton_);
  okRow->addStretch(1);
  markLayout->addLayout(okRow);
  markBox_->hide();

  wrongSharesFrame_ = new QGroupBox(toQString(captions::kWrongShares), this);
  wrongSharesFrame_->setObjectName("Frame_SHARE_AMOUNT_ERROR");
  place(wrongSharesFrame_, 10020, 8220, 3525, 1995);
  setBackground(wrongSharesFrame_, kRed);
  {
    QPalette palette = wrongSharesFrame_->palette();
    palette.setColor(QPalette::WindowText, kLightYellow);
    wrongSharesFrame_->setPalette(palette);
  }
  wrongShares_ = new QListWidget(wrongSharesFrame_);
  wrongShares_->setObjectName("List_SHARE_AMOUNT_ERROR");
  wrongShares_->setSelectionMode(QAbstractItemView::NoSelection);
  wrongShares_->setFocusPolicy(Qt::NoFocus);
  auto* errorLayout = new QVBoxLayout(wrongSharesFrame_);
  errorLayout->addWidget(wrongShares_);
  wrongSharesFrame_->hide();

  // The check has a button of its own that nobody sees; the load presses it.
  markButton_ = makeButton(this, "Command3", captions::kCheck);
  markButton_->hide();

  // The font size of the grid: hidden, so the size chosen at the load stays.
  fontSizeLabel_ = new QLabel(toQString(captions::kFontSizeLabel), this);
  fontSizeLabel_->setObjectName("Label14");
  fontSizeLabel_->hide();
  fontSize_ = new QComboBox(this);
  fontSize_->setObjectName("Combo1");
  for (const char* size : captions::kFontSizes) fontSize_->addItem(toQString(size));
  fontSize_->hide();

  endButton_ = makeButton(this, "Command_endprogram", platform::texts::kEndProgram);
  mainMenuButton_ = makeButton(this, "Command1", platform::texts::kMainMenu);
  minimiseButton_ = makeButton(this, "Command9", platform::texts::kMinimise);
  int right = kWindowWidth - 30;
  for (QPushButton* b : {endButton_, mainMenuButton_, minimiseButton_}) {
    right -= kWindowButtonWidth;
    place(b, right, 30, kWindowButtonWidth, kWindowButtonHeight);
  }

  setTabOrder(retryButton_, showSolutionButton_);
  setTabOrder(showSolutionButton_, continueButton_);
  setTabOrder(continueButton_, finalMarkButton_);
  setTabOrder(finalMarkButton_, newSetButton_);
  setTabOrder(newSetButton_, okButton_);
  setTabOrder(okButton_, minimiseButton_);
  setTabOrder(minimiseButton_, mainMenuButton_);
  setTabOrder(mainMenuButton_, endButton_);
  setTabOrder(endButton_, solutionGrid_);

  connect(fontSize_, &QComboBox::currentTextChanged, solutionGrid_, &results::ReportLinesGrid::setFontSizeText);
  connect(markButton_, &QPushButton::clicked, this, &Form7::markAnswer);
  connect(retryButton_, &QPushButton::clicked, this, &Form7::tryAgain);
  connect(showSolutionButton_, &QPushButton::clicked, this, &Form7::showSolution);
  connect(continueButton_, &QPushButton::clicked, this, &Form7::continueSet);
  connect(finalMarkButton_, &QPushButton::clicked, this, &Form7::showFinalMark);
  connect(okButton_, &QPushButton::clicked, this, &Form7::acknowledgeFinalMark);
  connect(newSetButton_, &QPushButton::clicked, this, &Form7::startNewSet);
  platform::connectWindowButtons(this, {minimiseButton_, mainMenuButton_, endButton_},
                                 {solving_, platform::ReturnKind::Form16, db_, programDir_, {}});
}

void Form7::load() {
  // Placed by the resize rule when it is shown.
  move(0, 0);
  fontSize_->setCurrentIndex(0);
  solutionGrid_->setFontSizeText(fontSize_->currentText());

  // The title edits belong to the lines the solver has just written; the same lines shown again
  // keep them as they are.
  if (reports_.takePrintTextRewritten()) {
    try {
      results::mergeTitleLine(db_);
      results::deleteSecondLine(db_);
    } catch (const data::DatabaseError& e) {
      Dialogs::instance().message(toQString(messages::kCheckFailed) + QStringLiteral("\n") + toQString(e.userMessage()),
                                  BoxIcon::Critical);
    }
  }
  try {
    solutionGrid_->refresh(db_);
  } catch (const data::DatabaseError& e) {
    Dialogs::instance().message(toQString(messages::kCheckFailed) + QStringLiteral("\n") + toQString(e.userMessage()),
                                BoxIcon::Critical);
  }

  // The answer is marked once, as the window opens over the solution: going back to the window
  // later (after a minimise, or over a final mark) changes nothing it shows.
  markButton_->click();
  (retryButton_->isHidden() ? continueButton_ : retryButton_)->setFocus();
}

void Form7::showMark(const QString& text, bool green) {
  markText_->setText(text);
  setBackground(markBox_, green ? kGreen : kRed);
  markBox_->show();
}

bool Form7::inTransaction(const char* failure, const std::function<void()>& work) {
  try {
    data::Database::Transaction tx(db_);
    work();
    tx.commit();
    return true;
  } catch (const data::DatabaseError& e) {
    Dialogs::instance().message(toQString(failure) + QStringLiteral("\n") + toQString(e.userMessage()),
                                BoxIcon::Critical);
    return false;
  }
}

void Form7::answerNext() {
  // Every action that hands the training back to the test-problem window answers as the results
  // window's way back to the case's entry.
  mail_.Text_choos_no = choiceText(ResultsChoice::BackToEntry);
  accept();
}

void Form7::markAnswer() {
  wrongShares_->clear();
  AnswerCheck check;
  // A wrong answer takes the problem out of the problems passed, by the number of the problem the
  // training solved (never by a number found in a heir row).
  const data::Value problem = data::caseNumber(mail_.Text_case_no);
  const bool done = inTransaction(messages::kCheckFailed, [&] {
    check = checkAnswers(db_);
    if (!check.right()) db_.exec("DELETE FROM PRACTIC_SINGLE WHERE case_no = ?", {problem});
  });
  if (!done) return;
  for (const std::string& relation : check.wrongRelations) {
    wrongShares_->addItem(toQString(relation));
  }
  if (check.right()) {
    // A right answer needs no other try.
    retryButton_->hide();
    showMark(toQString(marks::kRight), true);
    return;
  }
  wrongSharesFrame_->setVisible(!check.wrongRelations.empty());
  showMark(toQString(marks::kWrong), false);
}

void Form7::tryAgain() {
  bool again = false;
  const data::Value problem = data::caseNumber(mail_.Text_case_no);
  const bool done = inTransaction(messages::kActionFailed, [&] {
    if (db_.first("SELECT Q_TIMES FROM Q_TIMES")) {
      db_.exec("UPDATE Q_TIMES SET Q_TIMES = Q_TIMES + 1");
    } else {
      db_.exec("INSERT INTO Q_TIMES (Q_TIMES) VALUES (1)");
    }
    const double times = data::asNumber(db_.scalar("SELECT Q_TIMES FROM Q_TIMES"));
    again = times <= marks::kRetries;
    if (again) data::writeCaseToReopen(db_, problem);
  });
  if (!done) return;
  if (again) {
    answerNext();
    return;
  }
  // The tries are used up: the result box says so, in the colour of the mark it showed, and the
  // button offers no other try.
  markText_->setText(toQString(marks::kTriesOver));
  markBox_->show();
  retryButton_->setEnabled(false);
}

void Form7::showSolution() {
  // The solution once seen, the problem is not tried again in this window.
  retryButton_->hide();
  wrongSharesFrame_->hide();
  markBox_->hide();
  solutionGrid_->show();
}

void Form7::continueSet() {
  bool problemsLeft = false;
  const data::Value problem = data::caseNumber(mail_.Text_case_no);
  const bool done = inTransaction(messages::kActionFailed, [&] {
    db_.exec("DELETE FROM Q_TIMES");
    problemsLeft = db_.first("SELECT case_no FROM TEST_CASE_NO_WAJBA_MAIN LIMIT 1").has_value();
    if (problemsLeft) {
      db_.exec("DELETE FROM WARITH");
      data::writeCaseToReopen(db_, problem);
    }
  });
  if (!done) return;
  if (problemsLeft) {
    answerNext();
    return;
  }
  // The set is finished: its final mark.
  showFinalMark();
}

void Form7::showFinalMark() {
  wrongSharesFrame_->hide();
  markBox_->hide();
  std::optional<int> mark;
  const bool done = inTransaction(messages::kActionFailed, [&] {
    mark = finalMark(db_);
    if (mark) db_.exec("DELETE FROM WARITH");
  });
  if (!done) return;
  if (!mark) {
    Dialogs::instance().message(toQString(messages::kSetNotFinished), BoxIcon::Critical);
    return;
  }
  showMark(toQString(marks::kFinalHead) + QString::number(*mark) + toQString(marks::kFinalTail),
           *mark >= marks::kPassMark);
  okButton_->show();
  okButton_->setFocus();
  // The set is over: nothing of it is continued or tried again.
  continueButton_->setEnabled(false);
  retryButton_->setEnabled(false);
}

void Form7::acknowledgeFinalMark() {
  const data::Value problem = data::caseNumber(mail_.Text_case_no);
  if (!inTransaction(messages::kActionFailed, [&] {
        db_.exec("DELETE FROM WARITH");
        data::writeCaseToReopen(db_, problem);
      })) {
    return;
  }
  answerNext();
}

void Form7::startNewSet() {
  // The stored cases keep everything but their answer field, which a new set clears as a start does.
  if (!inTransaction(messages::kActionFailed, [&] {
        db_.exec("DELETE FROM Q_TIMES");
        db_.exec("DELETE FROM WARITH");
        db_.exec("DELETE FROM TEST_CASE_NO_WAJBA_MAIN");
        data::zeroStoredAnswers(db_);
        db_.exec("DELETE FROM PRACTIC_SINGLE");
      })) {
    return;
  }
  answerNext();
}

}  // namespace tarnafal::training
