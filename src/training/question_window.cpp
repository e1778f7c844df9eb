/*
 * Runs the test-question window: a question drawn from the bank fills QUESTUNS_TEMP, the grid
 * shows its heirs, and the student answers each heir by choosing a category and then a share
 * option, or through the grid's combo editor. The window opens with no question in hand;
 * drawQuestion loads one, checkQuestion compares the answers and shows a mark box that locks the
 * categories and the check button until acknowledgeMark. Each acknowledged wrong check blanks the
 * answers for another try, and the third wrong check since the draw or the last right one writes
 * in the bank's answers. showTestQuestions keeps one window per QPointer.
 */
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
#include "platform/push_button.hpp"
#include "platform/qt_text.hpp"
#include "platform/window_buttons.hpp"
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

// Each category option shares its colour pair with its frame: a light background and a strong text
// colour; kGreen and kRed also colour the right and wrong marks.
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
  return platform::makeButton(parent, name, toQString(caption));
}

// Options span their frame's width less a 120-twip margin each side, so the frame must already
// have its final size; each frame is placed before its options are made.
QRadioButton* makeOption(QWidget* parent, const char* name, const char* caption, int topTwips) {
  auto* option = new OptionButton(toQString(caption), parent);
  option->setObjectName(name);
  option->setGeometry(twipsToPixels(120), twipsToPixels(topTwips), parent->width() - 2 * twipsToPixels(120),
                      twipsToPixels(540));
  return option;
}

}  // namespace

// buildControls must run before load, which empties the table and hides widgets that buildControls
// creates.
Form15::Form15(data::Database& db, RandomSource& random, QWidget* parent)
    : FixedWindow(parent), db_(db), random_(random) {
  setObjectName("Form15");
  setWindowTitle(toQString(question_captions::kWindow));
  buildControls();
  load();
}

void Form15::buildControls() {
  using namespace question_captions;

  drawButton_ = makeButton(this, "Command6", kDraw);
  place(drawButton_, 11190, 1170, 1665, 1035);
  checkButton_ = makeButton(this, "Command1", kCheck);
  place(checkButton_, 11190, 6630, 1665, 1035);

  // The model is a child of the window and the delegate a child of the grid, so both are deleted
  // with their parents.
  model_ = new QuestionGridModel(db_, this);
  grid_ = new QTableView(this);
  grid_->setObjectName("DBGrid1");
  grid_->setModel(model_);
  grid_->setItemDelegate(new AnswerDelegate(grid_));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Any key press opens the combo editor, so typing in the answer column offers the same eleven
  // answers as the buttons.
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Tab leaves the grid instead of moving between its cells, so the tab order set below goes from
  // the grid on to the category options.
  grid_->setTabKeyNavigation(false);
  place(grid_, 8160, 2220, 7035, 4335);
  // Each heir starts from the categories again whenever the grid takes the focus.
  grid_->installEventFilter(this);

  categories_ = new QGroupBox(toQString(kCategories), this);
  categories_->setObjectName("Frame2");
  place(categories_, 4680, 2220, 3435, 2445);
  {
    QPalette pal = categories_->palette();
    pal.setColor(QPalette::WindowText, kGreen);
    categories_->setPalette(pal);
  }
  fixedShareOption_ = makeOption(categories_, "Option12", kFixedShare, 540);
  colour(fixedShareOption_, kLightBlue, Qt::blue);
  residuaryOption_ = makeOption(categories_, "Option11", kResiduary, 1125);
  colour(residuaryOption_, kLightMagenta, kMagenta);
  excludedOption_ = makeOption(categories_, "Option13", kExcluded, 1710);
  colour(excludedOption_, kLightRed, kRed);

  // The fixed-share and residuary frames share the top-left place (120, 2220); the category
  // handlers show at most one of them at a time.
  fixedShares_ = new QGroupBox(toQString(kFixedShare), this);
  fixedShares_->setObjectName("Frame_SAHIB");
  place(fixedShares_, 120, 2220, 4425, 5295);
  colour(fixedShares_, kLightBlue, Qt::blue);
  halfOption_ = makeOption(fixedShares_, "Option6", answers::kHalf, 480);
  quarterOption_ = makeOption(fixedShares_, "Option5", answers::kQuarter, 1155);
  eighthOption_ = makeOption(fixedShares_, "Option4", answers::kEighth, 1830);
  twoThirdsOption_ = makeOption(fixedShares_, "Option9", answers::kTwoThirds, 2505);
  thirdOption_ = makeOption(fixedShares_, "Option8", answers::kThird, 3180);
  sixthOption_ = makeOption(fixedShares_, "Option7", answers::kSixth, 3855);
  thirdOfRestOption_ = makeOption(fixedShares_, "Option10", answers::kThirdOfRest, 4530);

  residuaryKinds_ = new QGroupBox(toQString(kResiduaryFrame), this);
  residuaryKinds_->setObjectName("Frame_ASABA");
  place(residuaryKinds_, 120, 2220, 4425, 2445);
  colour(residuaryKinds_, kLightMagenta, kMagenta);
  bySelfOption_ = makeOption(residuaryKinds_, "Option1", answers::kBySelf, 570);
  withBrotherOption_ = makeOption(residuaryKinds_, "Option2", answers::kWithBrother, 1155);
  withOthersOption_ = makeOption(residuaryKinds_, "Option3", answers::kWithOthers, 1740);

  // The mark box starts hidden and is shown only by showMark.
  markBox_ = new QFrame(this);
  markBox_->setObjectName("Frame1");
  place(markBox_, 3758, 7800, 7455, 1965);
  fill(markBox_, kGreen);
  markText_ = new QLabel(markBox_);
  markText_->setObjectName("Label6");
  {
    QFont f = font();
    f.setPointSizeF(21.75);
    f.setBold(true);
    markText_->setFont(f);
  }
  markText_->setAlignment(Qt::AlignCenter);
  markText_->setGeometry(twipsToPixels(120), twipsToPixels(120), markBox_->width() - 2 * twipsToPixels(120),
                         twipsToPixels(900));
  acknowledgeButton_ = makeButton(markBox_, "Command5", kAcknowledge);
  acknowledgeButton_->setGeometry((markBox_->width() - twipsToPixels(1665)) / 2, twipsToPixels(1140),
                                  twipsToPixels(1665), twipsToPixels(690));

  // The window buttons in a row at the top right corner: from the right edge inwards end, main
  // menu, minimise.
  endButton_ = makeButton(this, "Command7", platform::texts::kEndProgram);
  mainMenuButton_ = makeButton(this, "Command8", platform::texts::kMainMenu);
  minimiseButton_ = makeButton(this, "Command3", platform::texts::kMinimise);
  {
    // Buttons are laid from the right edge of the fixed window width inwards, 8 pixels from the
    // edge and 4 apart: for width W and button width B, end starts at W-8-B, main menu at W-12-2B
    // and minimise at W-16-3B.
    const int w = twipsToPixels(platform::kFixedWidthTwips);
    const int buttonWidth = twipsToPixels(1800);
    const int height = twipsToPixels(1035);
    int right = w - 8;
    for (QPushButton* b : {endButton_, mainMenuButton_, minimiseButton_}) {
      b->setGeometry(right - buttonWidth, 8, buttonWidth, height);
      right -= buttonWidth + 4;
    }
  }

  connect(drawButton_, &QPushButton::clicked, this, &Form15::drawQuestion);
  connect(checkButton_, &QPushButton::clicked, this, &Form15::checkQuestion);
  connect(acknowledgeButton_, &QPushButton::clicked, this, &Form15::acknowledgeMark);
  connect(mainMenuButton_, &QPushButton::clicked, this, &Form15::backToMainMenu);
  connect(endButton_, &QPushButton::clicked, this, &Form15::endProgram);
  connect(minimiseButton_, &QPushButton::clicked, this, &Form15::minimise);
  connect(fixedShareOption_, &QRadioButton::clicked, this, &Form15::fixedShareChosen);
  connect(residuaryOption_, &QRadioButton::clicked, this, &Form15::residuaryChosen);
  connect(excludedOption_, &QRadioButton::clicked, this, &Form15::excludedChosen);
  // Ten share options write their own text as the answer; the excluded answer has no share option
  // and is written by excludedChosen.
  const std::pair<QRadioButton*, const char*> answerButtons[] = {
      {halfOption_, answers::kHalf},
      {quarterOption_, answers::kQuarter},
      {eighthOption_, answers::kEighth},
      {twoThirdsOption_, answers::kTwoThirds},
      {thirdOption_, answers::kThird},
      {sixthOption_, answers::kSixth},
      {thirdOfRestOption_, answers::kThirdOfRest},
      {bySelfOption_, answers::kBySelf},
      {withBrotherOption_, answers::kWithBrother},
      {withOthersOption_, answers::kWithOthers},
  };
  for (const auto& [button, answer] : answerButtons) {
    // The pointer is copied into the lambda; it points to a string constant of static storage, so
    // it stays valid for as long as the window lives.
    connect(button, &QRadioButton::clicked, this, [this, answer = answer] { writeAnswer(answer); });
  }

  QWidget* order[] = {drawButton_,        grid_,
                      fixedShareOption_,  residuaryOption_,
                      excludedOption_,    halfOption_,
                      quarterOption_,     eighthOption_,
                      twoThirdsOption_,   thirdOption_,
                      sixthOption_,       thirdOfRestOption_,
                      bySelfOption_,      withBrotherOption_,
                      withOthersOption_,  checkButton_,
                      acknowledgeButton_, minimiseButton_,
                      mainMenuButton_,    endButton_};
  // Neighbouring pairs are chained, so tab runs through the array in order: twenty widgets give
  // nineteen links.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  drawButton_->setFocus();
}

void Form15::load() {
  // To the top-left corner; the window protocol gives it its size and the middle of the screen.
  move(0, 0);
  // With QUESTUNS_TEMP empty, a check before any draw reports that there is no answer.
  emptyQuestion(db_);
  refreshGrid();
  RESET();
  markBox_->hide();
}

// Hides both share frames and unchecks every option, so the next heir starts again from the
// categories.
void Form15::RESET() {
  fixedShares_->hide();
  residuaryKinds_->hide();
  for (QRadioButton* option :
       {bySelfOption_, withBrotherOption_, withOthersOption_, eighthOption_, quarterOption_, halfOption_, sixthOption_,
        thirdOption_, twoThirdsOption_, thirdOfRestOption_, residuaryOption_, fixedShareOption_, excludedOption_}) {
    // An exclusive option cannot be cleared by itself.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
  }
}

bool Form15::eventFilter(QObject* watched, QEvent* event) {
  // The event is passed on to the base filter after RESET rather than consumed here.
  if (watched == grid_ && event->type() == QEvent::FocusIn) RESET();
  return FixedWindow::eventFilter(watched, event);
}

void Form15::refreshGrid() {
  model_->reload();
  // As the grid's data is read again, its cursor stands on the first heir.
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, QuestionGridModel::kAnswerColumn));
}

void Form15::showMark(Mark mark, const char* text) {
  // The stored mark decides which path acknowledgeMark takes.
  mark_ = mark;
  markText_->setText(toQString(text));
  // Only a wrong mark is red; a right check and the shown right answers are both green.
  fill(markBox_, mark == Mark::Wrong ? kRed : kGreen);
  markBox_->show();
  markBox_->raise();
}

void Form15::drawQuestion() {
  // The question is replaced first: a draw the database refused leaves the window as it was.
  takeQuestion(db_, drawQuestionNumber(random_));
  RESET();
  markBox_->hide();
  // A new question clears the mark, reopens answering and checking, and restarts the count of
  // wrong checks.
  mark_ = Mark::None;
  checkButton_->setEnabled(true);
  categories_->setEnabled(true);
  wrongAnswers_ = 0;
  refreshGrid();
}

void Form15::fixedShareChosen() {
  // The category handlers act only while their option is checked.
  if (!fixedShareOption_->isChecked()) return;
  fixedShares_->show();
  residuaryKinds_->hide();
}

void Form15::residuaryChosen() {
  if (!residuaryOption_->isChecked()) return;
  residuaryKinds_->show();
  fixedShares_->hide();
}

void Form15::excludedChosen() {
  if (!excludedOption_->isChecked()) return;
  fixedShares_->hide();
  residuaryKinds_->hide();
  // Excluded is itself an answer, so choosing it writes at once and moves on to the next heir.
  writeAnswer(answers::kExcluded);
}

void Form15::writeAnswer(const char* answer) {
  // With no current index the row is -1, whose heir is empty, so nothing is written.
  const int row = grid_->currentIndex().row();
  if (model_->heir(row).isEmpty()) return;
  // Every text reaching here is one of answers::kAll, so setAnswer accepts it for any row that has
  // a heir.
  model_->setAnswer(row, toQString(answer));
  RESET();
  // If the grid had lost the focus, taking it back runs RESET again through the event filter.
  grid_->setFocus();
  // Down to the next heir; on the last one the cursor stays.
  if (row + 1 < model_->rowCount()) grid_->setCurrentIndex(model_->index(row + 1, QuestionGridModel::kAnswerColumn));
}

void Form15::checkQuestion() {
  RESET();
  markBox_->hide();
  // Reloading shows the table as the check reads it and puts the cursor back on the first heir.
  refreshGrid();
  const CheckOutcome outcome = checkQuestionAnswers(db_);
  // NoQuestion and EmptyAnswer only show a message and return, leaving answering open and the
  // wrong count as it was; only Wrong and Right lock the window below.
  switch (outcome.kind) {
    case CheckOutcome::Kind::NoQuestion:
      Dialogs::instance().message(toQString(question_messages::kNoAnswer), BoxIcon::Critical, BoxButtons::Ok,
                                  QString());
      return;
    case CheckOutcome::Kind::EmptyAnswer:
      Dialogs::instance().message(
          toQString(question_messages::kEmptyHead) + toQString(outcome.heir) + toQString(question_messages::kEmptyTail),
          BoxIcon::Critical, BoxButtons::Ok, QString());
      return;
    case CheckOutcome::Kind::Wrong:
      // Example: three wrong checks on one question, with blank retries between them, bring
      // wrongAnswers_ to 3, and acknowledging the third writes in the right answers.
      ++wrongAnswers_;
      showMark(Mark::Wrong, question_messages::kWrong);
      break;
    case CheckOutcome::Kind::Right:
      showMark(Mark::Right, question_messages::kRight);
      wrongAnswers_ = 0;
      break;
  }
  // Marked: nothing more to answer or check until the mark is acknowledged or a new question drawn.
  residuaryKinds_->hide();
  fixedShares_->hide();
  categories_->setEnabled(false);
  checkButton_->setEnabled(false);
}

void Form15::acknowledgeMark() {
  // wrongAnswers_ is reset only by a right check, a new draw or this branch, so the blank retries
  // in between keep counting.
  if (mark_ == Mark::Wrong && wrongAnswers_ >= 3) {
    // The third wrong check: the right answers take the place of the student's.
    showRightAnswers(db_);
    categories_->setEnabled(true);
    // The right answers stand under a green mark with checking disabled; acknowledging that mark
    // takes the lower path with mark_ Right and reopens checking without writing anything.
    showMark(Mark::Right, question_messages::kRightAnswersAre);
    refreshGrid();
    wrongAnswers_ = 0;
    checkButton_->setEnabled(false);
    return;
  }
  // A right mark writes nothing here: the answers stay in the table and can be checked again.
  if (mark_ == Mark::Wrong) {
    // The same question again, every answer cleared to a blank.
    blankAnswers(db_);
    refreshGrid();
  }
  categories_->setEnabled(true);
  checkButton_->setEnabled(true);
  markBox_->hide();
  mark_ = Mark::None;
}

void Form15::backToMainMenu() {
  // The main window stayed open beside this one; only this window goes.
  close();
}

void Form15::endProgram() { platform::ProgramEnd::endAtOnce(); }

void Form15::minimise() { platform::WindowProtocol::minimise(this, nullptr, platform::ReturnKind::Form8); }

void showTestQuestions(QPointer<Form15>& window, data::Database& db, RandomSource& random) {
  // WA_DeleteOnClose deletes the window when it closes and the QPointer then turns null, so the
  // next call builds a fresh window with no question in hand.
  if (!window) {
    window = new Form15(db, random);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return;
  }
  // A second click brings the open window forward instead of opening another.
  if (window->isMinimized()) window->showNormal();
  // show, raise and activateWindow together bring an already open window to the front with the
  // focus.
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace tarnafal::training
