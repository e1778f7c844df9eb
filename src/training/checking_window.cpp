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

QString u(const char* text) { return QString::fromUtf8(text); }

// Places a control by its design position in twips (left, top, width, height); the window has a
// fixed size, so the design's places hold.
void place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new platform::WrappingButton(u(caption), parent);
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
  setWindowTitle(u(captions::kWindow));
  // The window answers through its buttons only. Closed from its title bar it would be shown again
  // over the same solution, offering a retry after the solution had been shown.
  staysOpenOnTitleBarClose();
  buildControls();
  load();
}

void Form7::buildControls() {
  QFont windowFont(u(results::kWindowFont));
  windowFont.setPointSize(10);
  setFont(windowFont);

  Command6 = makeButton(this, "Command6", captions::kRetry);
  place(Command6, 30, 1110, 1575, 1485);
  Command_show_case = makeButton(this, "Command_show_case", captions::kShowCase);
  place(Command_show_case, 30, 2610, 1575, 1365);
  Command_return_to_case = makeButton(this, "Command_return_to_case", captions::kContinue);
  place(Command_return_to_case, 30, 3990, 1575, 1485);
  Command4 = makeButton(this, "Command4", captions::kFinalMark);
  place(Command4, 30, 5490, 1575, 1035);
  Command_start_new = makeButton(this, "Command_start_new", captions::kStartNew);
  place(Command_start_new, 30, 6540, 1575, 1665);

  DBGrid1 = new results::ReportLinesGrid(this);
  DBGrid1->setObjectName("DBGrid1");
  place(DBGrid1, 1620, 1110, 13605, 7095);
  DBGrid1->hide();

  Frame1 = new QFrame(this);
  Frame1->setObjectName("Frame1");
  place(Frame1, 2280, 8220, 7725, 1995);
  Label6 = new QLabel(Frame1);
  Label6->setObjectName("Label6");
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setWordWrap(true);
  QFont markFont(u(results::kWindowFont));
  markFont.setPointSizeF(21.75);
  markFont.setBold(true);
  Label6->setFont(markFont);
  Command5 = makeButton(Frame1, "Command5", captions::kOk);
  Command5->hide();
  auto* frame1Layout = new QVBoxLayout(Frame1);
  frame1Layout->addWidget(Label6, 1);
  auto* okRow = new QHBoxLayout;
  okRow->addStretch(1);
  okRow->addWidget(Command5);
  okRow->addStretch(1);
  frame1Layout->addLayout(okRow);
  Frame1->hide();

  Frame_SHARE_AMOUNT_ERROR = new QGroupBox(u(captions::kWrongShares), this);
  Frame_SHARE_AMOUNT_ERROR->setObjectName("Frame_SHARE_AMOUNT_ERROR");
  place(Frame_SHARE_AMOUNT_ERROR, 10020, 8220, 3525, 1995);
  setBackground(Frame_SHARE_AMOUNT_ERROR, kRed);
  {
    QPalette palette = Frame_SHARE_AMOUNT_ERROR->palette();
    palette.setColor(QPalette::WindowText, kLightYellow);
    Frame_SHARE_AMOUNT_ERROR->setPalette(palette);
  }
  List_SHARE_AMOUNT_ERROR = new QListWidget(Frame_SHARE_AMOUNT_ERROR);
  List_SHARE_AMOUNT_ERROR->setObjectName("List_SHARE_AMOUNT_ERROR");
  List_SHARE_AMOUNT_ERROR->setSelectionMode(QAbstractItemView::NoSelection);
  List_SHARE_AMOUNT_ERROR->setFocusPolicy(Qt::NoFocus);
  auto* errorLayout = new QVBoxLayout(Frame_SHARE_AMOUNT_ERROR);
  errorLayout->addWidget(List_SHARE_AMOUNT_ERROR);
  Frame_SHARE_AMOUNT_ERROR->hide();

  // The check has a button of its own that nobody sees; the load presses it.
  Command3 = makeButton(this, "Command3", captions::kCheck);
  Command3->hide();

  // The font size of the grid: hidden, so the size chosen at the load stays.
  Label14 = new QLabel(u(captions::kFontSizeLabel), this);
  Label14->setObjectName("Label14");
  Label14->hide();
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  for (const char* size : captions::kFontSizes) Combo1->addItem(u(size));
  Combo1->hide();

  Command_endprogram = makeButton(this, "Command_endprogram", captions::kEndProgram);
  Command1 = makeButton(this, "Command1", captions::kMainMenu);
  Command9 = makeButton(this, "Command9", captions::kMinimise);
  int right = kWindowWidth - 30;
  for (QPushButton* b : {Command_endprogram, Command1, Command9}) {
    right -= kWindowButtonWidth;
    place(b, right, 30, kWindowButtonWidth, kWindowButtonHeight);
  }

  setTabOrder(Command6, Command_show_case);
  setTabOrder(Command_show_case, Command_return_to_case);
  setTabOrder(Command_return_to_case, Command4);
  setTabOrder(Command4, Command_start_new);
  setTabOrder(Command_start_new, Command5);
  setTabOrder(Command5, Command9);
  setTabOrder(Command9, Command1);
  setTabOrder(Command1, Command_endprogram);
  setTabOrder(Command_endprogram, DBGrid1);

  connect(Combo1, &QComboBox::currentTextChanged, DBGrid1, &results::ReportLinesGrid::setFontSizeText);
  connect(Command3, &QPushButton::clicked, this, &Form7::Command3_Click);
  connect(Command6, &QPushButton::clicked, this, &Form7::Command6_Click);
  connect(Command_show_case, &QPushButton::clicked, this, &Form7::Command_show_case_Click);
  connect(Command_return_to_case, &QPushButton::clicked, this, &Form7::Command_return_to_case_Click);
  connect(Command4, &QPushButton::clicked, this, &Form7::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &Form7::Command5_Click);
  connect(Command_start_new, &QPushButton::clicked, this, &Form7::Command_start_new_Click);
  connect(Command9, &QPushButton::clicked, this, &Form7::Command9_Click);
  connect(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);
  connect(Command_endprogram, &QPushButton::clicked, this, &Form7::Command_endprogram_Click);
}

void Form7::load() {
  // Placed by the resize rule when it is shown.
  move(0, 0);
  Combo1->setCurrentIndex(0);
  DBGrid1->setFontSizeText(Combo1->currentText());

  // The title edits belong to the lines the solver has just written; the same lines shown again
  // keep them as they are.
  if (reports_.takePrintTextRewritten()) {
    try {
      results::mergeTitleLine(db_);
      results::deleteSecondLine(db_);
    } catch (const data::DatabaseError& e) {
      Dialogs::instance().message(u(messages::kCheckFailed) + QStringLiteral("\n") +
                                      QString::fromStdString(e.userMessage()),
                                  BoxIcon::Critical);
    }
  }
  try {
    DBGrid1->refresh(db_);
  } catch (const data::DatabaseError& e) {
    Dialogs::instance().message(u(messages::kCheckFailed) + QStringLiteral("\n") + QString::fromStdString(e.userMessage()),
                                BoxIcon::Critical);
  }

  // The answer is marked once, as the window opens over the solution: going back to the window
  // later (after a minimise, or over a final mark) changes nothing it shows.
  Command3->click();
  (Command6->isHidden() ? Command_return_to_case : Command6)->setFocus();
}

void Form7::showMark(const QString& text, bool green) {
  Label6->setText(text);
  setBackground(Frame1, green ? kGreen : kRed);
  Frame1->show();
}

bool Form7::inTransaction(const char* failure, const std::function<void()>& work) {
  try {
    data::Database::Transaction tx(db_);
    work();
    tx.commit();
    return true;
  } catch (const data::DatabaseError& e) {
    Dialogs::instance().message(u(failure) + QStringLiteral("\n") + QString::fromStdString(e.userMessage()),
                                BoxIcon::Critical);
    return false;
  }
}

void Form7::answerNext() {
  mail_.Text_choos_no = checking::kNextCode;
  accept();
}

void Form7::Command3_Click() {
  List_SHARE_AMOUNT_ERROR->clear();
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
    List_SHARE_AMOUNT_ERROR->addItem(QString::fromStdString(relation));
  }
  if (check.right()) {
    // A right answer needs no other try.
    Command6->hide();
    showMark(u(marks::kRight), true);
    return;
  }
  Frame_SHARE_AMOUNT_ERROR->setVisible(!check.wrongRelations.empty());
  showMark(u(marks::kWrong), false);
}

void Form7::Command6_Click() {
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
  Label6->setText(u(marks::kTriesOver));
  Frame1->show();
  Command6->setEnabled(false);
}

void Form7::Command_show_case_Click() {
  // The solution once seen, the problem is not tried again in this window.
  Command6->hide();
  Frame_SHARE_AMOUNT_ERROR->hide();
  Frame1->hide();
  DBGrid1->show();
}

void Form7::Command_return_to_case_Click() {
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
  Command4_Click();
}

void Form7::Command4_Click() {
  Frame_SHARE_AMOUNT_ERROR->hide();
  Frame1->hide();
  std::optional<int> mark;
  const bool done = inTransaction(messages::kActionFailed, [&] {
    mark = finalMark(db_);
    if (mark) db_.exec("DELETE FROM WARITH");
  });
  if (!done) return;
  if (!mark) {
    Dialogs::instance().message(u(messages::kSetNotFinished), BoxIcon::Critical);
    return;
  }
  showMark(u(marks::kFinalHead) + QString::number(*mark) + u(marks::kFinalTail), *mark >= marks::kPassMark);
  Command5->show();
  Command5->setFocus();
  // The set is over: nothing of it is continued or tried again.
  Command_return_to_case->setEnabled(false);
  Command6->setEnabled(false);
}

void Form7::Command5_Click() {
  const data::Value problem = data::caseNumber(mail_.Text_case_no);
  if (!inTransaction(messages::kActionFailed, [&] {
        db_.exec("DELETE FROM WARITH");
        data::writeCaseToReopen(db_, problem);
      })) {
    return;
  }
  answerNext();
}

void Form7::Command_start_new_Click() {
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

void Form7::Command9_Click() { platform::WindowProtocol::minimise(this, solving_, platform::ReturnKind::Form16); }

void Form7::Command1_Click() {
  const std::string companion = data::programSettings(programDir_).valueOr("companion/program", "");
  platform::ProgramEnd::toMainMenu(QString::fromStdString(companion));
}

void Form7::Command_endprogram_Click() { platform::ProgramEnd::endInOrder(db_); }

}  // namespace tarnafal::training
