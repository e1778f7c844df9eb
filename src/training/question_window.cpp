#include "training/question_window.hpp"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <initializer_list>

#include "data/database.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "training/option_button.hpp"
#include "training/question_bank.hpp"
#include "training/question_grid.hpp"
#include "training/question_grid_delegate.hpp"
#include "training/question_texts.hpp"

namespace tarnafal::training {

namespace {

using platform::BoxButtons;
using platform::BoxIcon;
using platform::Dialogs;
using platform::twipsToPixels;

QString u(const char* text) { return QString::fromUtf8(text); }

const QColor kGreen(0, 192, 0);
const QColor kRed(255, 0, 0);
const QColor kLightBlue(192, 192, 255);
const QColor kLightMagenta(255, 192, 255);
const QColor kLightRed(255, 192, 192);
const QColor kMagenta(255, 0, 255);

// Design places are in twips from the window's top-left corner.
void place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void colour(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette pal = widget->palette();
  // Buttons fill with the button colour, frames with the window colour.
  pal.setColor(QPalette::Window, background);
  pal.setColor(QPalette::Button, background);
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::ButtonText, text);
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

// The result box: only its own surface takes the colour of the mark, not the button on it.
void fill(QWidget* widget, const QColor& background) {
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, background);
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(u(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QRadioButton* makeOption(QWidget* parent, const char* name, const char* caption, int topTwips) {
  auto* option = new OptionButton(u(caption), parent);
  option->setObjectName(name);
  option->setGeometry(twipsToPixels(120), twipsToPixels(topTwips), parent->width() - 2 * twipsToPixels(120),
                      twipsToPixels(540));
  return option;
}

}  // namespace

Form15::Form15(data::Database& db, RandomSource& random, QWidget* parent)
    : FixedWindow(parent), db_(db), random_(random) {
  setObjectName("Form15");
  setWindowTitle(u(question_captions::kWindow));
  buildControls();
  Form_Load();
}

void Form15::buildControls() {
  using namespace question_captions;

  Command6 = makeButton(this, "Command6", kDraw);
  place(Command6, 11190, 1170, 1665, 1035);
  Command1 = makeButton(this, "Command1", kCheck);
  place(Command1, 11190, 6630, 1665, 1035);

  model_ = new QuestionGridModel(db_, this);
  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName("DBGrid1");
  DBGrid1->setModel(model_);
  DBGrid1->setItemDelegate(new AnswerDelegate(DBGrid1));
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
  DBGrid1->verticalHeader()->setVisible(false);
  DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  DBGrid1->setTabKeyNavigation(false);
  place(DBGrid1, 8160, 2220, 7035, 4335);
  // Each heir starts from the categories again whenever the grid takes the focus.
  DBGrid1->installEventFilter(this);

  Frame2 = new QGroupBox(u(kCategories), this);
  Frame2->setObjectName("Frame2");
  place(Frame2, 4680, 2220, 3435, 2445);
  {
    QPalette pal = Frame2->palette();
    pal.setColor(QPalette::WindowText, kGreen);
    Frame2->setPalette(pal);
  }
  Option12 = makeOption(Frame2, "Option12", kFixedShare, 540);
  colour(Option12, kLightBlue, Qt::blue);
  Option11 = makeOption(Frame2, "Option11", kResiduary, 1125);
  colour(Option11, kLightMagenta, kMagenta);
  Option13 = makeOption(Frame2, "Option13", kExcluded, 1710);
  colour(Option13, kLightRed, kRed);

  Frame_SAHIB = new QGroupBox(u(kFixedShare), this);
  Frame_SAHIB->setObjectName("Frame_SAHIB");
  place(Frame_SAHIB, 120, 2220, 4425, 5295);
  colour(Frame_SAHIB, kLightBlue, Qt::blue);
  Option6 = makeOption(Frame_SAHIB, "Option6", answers::kHalf, 480);
  Option5 = makeOption(Frame_SAHIB, "Option5", answers::kQuarter, 1155);
  Option4 = makeOption(Frame_SAHIB, "Option4", answers::kEighth, 1830);
  Option9 = makeOption(Frame_SAHIB, "Option9", answers::kTwoThirds, 2505);
  Option8 = makeOption(Frame_SAHIB, "Option8", answers::kThird, 3180);
  Option7 = makeOption(Frame_SAHIB, "Option7", answers::kSixth, 3855);
  Option10 = makeOption(Frame_SAHIB, "Option10", answers::kThirdOfRest, 4530);

  Frame_ASABA = new QGroupBox(u(kResiduaryFrame), this);
  Frame_ASABA->setObjectName("Frame_ASABA");
  place(Frame_ASABA, 120, 2220, 4425, 2445);
  colour(Frame_ASABA, kLightMagenta, kMagenta);
  Option1 = makeOption(Frame_ASABA, "Option1", answers::kBySelf, 570);
  Option2 = makeOption(Frame_ASABA, "Option2", answers::kWithBrother, 1155);
  Option3 = makeOption(Frame_ASABA, "Option3", answers::kWithOthers, 1740);

  Frame1 = new QFrame(this);
  Frame1->setObjectName("Frame1");
  place(Frame1, 3758, 7800, 7455, 1965);
  fill(Frame1, kGreen);
  Label6 = new QLabel(Frame1);
  Label6->setObjectName("Label6");
  {
    QFont f = font();
    f.setPointSizeF(21.75);
    f.setBold(true);
    Label6->setFont(f);
  }
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setGeometry(twipsToPixels(120), twipsToPixels(120), Frame1->width() - 2 * twipsToPixels(120),
                      twipsToPixels(900));
  Command5 = makeButton(Frame1, "Command5", kAcknowledge);
  Command5->setGeometry((Frame1->width() - twipsToPixels(1665)) / 2, twipsToPixels(1140), twipsToPixels(1665),
                        twipsToPixels(690));

  // The window buttons in a row at the top right corner: from the right edge inwards end, main
  // menu, minimise.
  Command7 = makeButton(this, "Command7", kEndProgram);
  Command8 = makeButton(this, "Command8", kMainMenu);
  Command3 = makeButton(this, "Command3", kMinimise);
  {
    const int w = twipsToPixels(platform::kFixedWidthTwips);
    const int buttonWidth = twipsToPixels(1800);
    const int height = twipsToPixels(1035);
    int right = w - 8;
    for (QPushButton* b : {Command7, Command8, Command3}) {
      b->setGeometry(right - buttonWidth, 8, buttonWidth, height);
      right -= buttonWidth + 4;
    }
  }

  connect(Command6, &QPushButton::clicked, this, &Form15::Command6_Click);
  connect(Command1, &QPushButton::clicked, this, &Form15::Command1_Click);
  connect(Command5, &QPushButton::clicked, this, &Form15::Command5_Click);
  connect(Command8, &QPushButton::clicked, this, &Form15::Command8_Click);
  connect(Command7, &QPushButton::clicked, this, &Form15::Command7_Click);
  connect(Command3, &QPushButton::clicked, this, &Form15::Command3_Click);
  connect(Option12, &QRadioButton::clicked, this, &Form15::Option12_MouseUp);
  connect(Option11, &QRadioButton::clicked, this, &Form15::Option11_MouseUp);
  connect(Option13, &QRadioButton::clicked, this, &Form15::Option13_MouseUp);
  const std::pair<QRadioButton*, const char*> answerButtons[] = {
      {Option6, answers::kHalf},      {Option5, answers::kQuarter}, {Option4, answers::kEighth},
      {Option9, answers::kTwoThirds}, {Option8, answers::kThird},   {Option7, answers::kSixth},
      {Option10, answers::kThirdOfRest}, {Option1, answers::kBySelf}, {Option2, answers::kWithBrother},
      {Option3, answers::kWithOthers},
  };
  for (const auto& [button, answer] : answerButtons) {
    connect(button, &QRadioButton::clicked, this, [this, answer = answer] { writeAnswer(answer); });
  }

  QWidget* order[] = {Command6, DBGrid1, Option12, Option11, Option13, Option6, Option5, Option4,
                      Option9,  Option8, Option7,  Option10, Option1,  Option2, Option3, Command1,
                      Command5, Command3, Command8, Command7};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  Command6->setFocus();
}

void Form15::Form_Load() {
  // To the top-left corner; the window protocol gives it its size and the middle of the screen.
  move(0, 0);
  emptyQuestion(db_);
  refreshGrid();
  RESET();
  Frame1->hide();
}

void Form15::RESET() {
  Frame_SAHIB->hide();
  Frame_ASABA->hide();
  for (QRadioButton* option : {Option1, Option2, Option3, Option4, Option5, Option6, Option7, Option8, Option9,
                               Option10, Option11, Option12, Option13}) {
    // An exclusive option cannot be cleared by itself.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
  }
}

bool Form15::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DBGrid1 && event->type() == QEvent::FocusIn) RESET();
  return FixedWindow::eventFilter(watched, event);
}

void Form15::refreshGrid() {
  model_->reload();
  // As the grid's data is read again, its cursor stands on the first heir.
  if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, QuestionGridModel::kAnswerColumn));
}

void Form15::showMark(Mark mark, const char* text) {
  mark_ = mark;
  Label6->setText(u(text));
  fill(Frame1, mark == Mark::Wrong ? kRed : kGreen);
  Frame1->show();
  Frame1->raise();
}

void Form15::Command6_Click() {
  // The question is replaced first: a draw the database refused leaves the window as it was.
  takeQuestion(db_, drawQuestionNumber(random_));
  RESET();
  Frame1->hide();
  mark_ = Mark::None;
  Command1->setEnabled(true);
  Frame2->setEnabled(true);
  wrongAnswers_ = 0;
  refreshGrid();
}

void Form15::Option12_MouseUp() {
  if (!Option12->isChecked()) return;
  Frame_SAHIB->show();
  Frame_ASABA->hide();
}

void Form15::Option11_MouseUp() {
  if (!Option11->isChecked()) return;
  Frame_ASABA->show();
  Frame_SAHIB->hide();
}

void Form15::Option13_MouseUp() {
  if (!Option13->isChecked()) return;
  Frame_SAHIB->hide();
  Frame_ASABA->hide();
  writeAnswer(answers::kExcluded);
}

void Form15::writeAnswer(const char* answer) {
  const int row = DBGrid1->currentIndex().row();
  if (model_->heir(row).isEmpty()) return;
  model_->setAnswer(row, u(answer));
  RESET();
  DBGrid1->setFocus();
  // Down to the next heir; on the last one the cursor stays.
  if (row + 1 < model_->rowCount()) DBGrid1->setCurrentIndex(model_->index(row + 1, QuestionGridModel::kAnswerColumn));
}

void Form15::Command1_Click() {
  RESET();
  Frame1->hide();
  refreshGrid();
  const CheckOutcome outcome = checkQuestionAnswers(db_);
  switch (outcome.kind) {
    case CheckOutcome::Kind::NoQuestion:
      Dialogs::instance().message(u(question_messages::kNoAnswer), BoxIcon::Critical, BoxButtons::Ok, QString());
      return;
    case CheckOutcome::Kind::EmptyAnswer:
      Dialogs::instance().message(u(question_messages::kEmptyHead) + QString::fromStdString(outcome.heir) +
                                      u(question_messages::kEmptyTail),
                                  BoxIcon::Critical, BoxButtons::Ok, QString());
      return;
    case CheckOutcome::Kind::Wrong:
      ++wrongAnswers_;
      showMark(Mark::Wrong, question_messages::kWrong);
      break;
    case CheckOutcome::Kind::Right:
      showMark(Mark::Right, question_messages::kRight);
      wrongAnswers_ = 0;
      break;
  }
  // Marked: nothing more to answer or check until the mark is acknowledged or a new question drawn.
  Frame_ASABA->hide();
  Frame_SAHIB->hide();
  Frame2->setEnabled(false);
  Command1->setEnabled(false);
}

void Form15::Command5_Click() {
  if (mark_ == Mark::Wrong && wrongAnswers_ >= 3) {
    // The third wrong check: the right answers take the place of the student's.
    showRightAnswers(db_);
    Frame2->setEnabled(true);
    showMark(Mark::Right, question_messages::kRightAnswersAre);
    refreshGrid();
    wrongAnswers_ = 0;
    Command1->setEnabled(false);
    return;
  }
  if (mark_ == Mark::Wrong) {
    // The same question again, every answer cleared to a blank.
    blankAnswers(db_);
    refreshGrid();
  }
  Frame2->setEnabled(true);
  Command1->setEnabled(true);
  Frame1->hide();
  mark_ = Mark::None;
}

void Form15::Command8_Click() {
  // The main window stayed open beside this one; only this window goes.
  close();
}

void Form15::Command7_Click() { platform::ProgramEnd::endAtOnce(); }

void Form15::Command3_Click() { platform::WindowProtocol::minimise(this, nullptr, platform::ReturnKind::Form8); }

void showTestQuestions(QPointer<Form15>& window, data::Database& db, RandomSource& random) {
  if (!window) {
    window = new Form15(db, random);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return;
  }
  // A second click brings the open window forward instead of opening another.
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace tarnafal::training
