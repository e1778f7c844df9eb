#pragma once
// The test-problem window Form5: the entry window of the training run, made afresh for every step.
// Its source and kind steps are the entry windows' shared, self-confirming steps, and so are its
// estate and model-case steps (the run reaches them only with a menu choice no training entry
// writes, a model-case source, or an estate action of the results); its details step
// is where the student chooses a level, draws a set of five problems, steps through it, types each
// heir's share and hands the problem over for checking. The step it shows is the one in CASE_TYPE;
// it answers through the training run's mailboxes and closes with accept().
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "platform/window_buttons.hpp"
#include "platform/window_protocol.hpp"
#include "training/problem_sets.hpp"
#include "training/random_source.hpp"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tarnafal::entry {
class CaseSteps;
class EstateStep;
class ModelCaseStep;
}  // namespace tarnafal::entry

namespace tarnafal::training {

class AnswerGridView;
class AnswerModel;

class Form5 : public platform::FixedWindow {
  Q_OBJECT
 public:
  enum class Step { None, Source, Kind, Details, ModelCase, Estate };

  // db: the program's one case-database connection; mail: the training run's mailboxes; solving:
  // the training solving window (minimised and restored with this one), may be null; random: where
  // the draws take their numbers.
  Form5(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
        RandomSource& random = programRandom(), QWidget* parent = nullptr);
  ~Form5() override;

  Step step() const { return step_; }
  // The problem in hand as the check button will hand it over.
  std::optional<std::int64_t> problemNumber() const { return problemNumber_; }
  const QString& deceased() const { return deceased_; }
  const QString& problemTitle() const { return title_; }

  // Empties the currency list of the estate step and fills it again.
  void load_currency_list();
  // Recomputes the two totals from the answers in WARITH, as the answer grid holds them.
  void GET_SUM();
  // Rebuilds the kinds of heirs of the problem in hand.
  void RELATION_SUM();

 protected:
  void escapePressed() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindowButtons();
  QWidget* buildDetailsPanel();
  void load();
  void prepareDetails();
  // Takes over, or lets go, what WARITH holds when the details step opens.
  void takeProblemInHand();
  void confirmByItself();
  void showPanelToUser(QWidget* panel);
  void restoreLevel();
  // Shows `level` chosen, as no choice of the student's.
  void showLevel(Level level);
  void setStepButton(const char* caption);
  void clearTotals();

  // Handlers.
  void drawNewSet();         // Command_put
  void stepToNextProblem();  // Command6
  void checkProblem();       // Command1: hands the answered problem over
  // The details panel without a problem (the tables were emptied by the draw or the level).
  void clearProblemShown();
  void levelChosen(Level level);
  // Loads a problem of the set; nothing: the set has none left, and the problem in hand goes.
  void loadProblem(std::optional<std::int64_t> number);
  Level selectedLevel() const;

  data::Database& db_;
  Mailboxes& mail_;
  QWidget* solving_;
  std::filesystem::path programDir_;
  RandomSource& random_;
  Step step_ = Step::None;

  // The problem in hand: its number, deceased and title.
  std::optional<std::int64_t> problemNumber_;
  QString deceased_;
  QString title_;

  QStackedWidget* panels_ = nullptr;
  QWidget* emptyPanel_ = nullptr;
  QWidget* sourcePanel_ = nullptr;
  QWidget* kindPanel_ = nullptr;
  QGroupBox* detailsPanel_ = nullptr;  // Frame_case_details
  QWidget* modelCasePanel_ = nullptr;
  QWidget* estatePanel_ = nullptr;
  entry::CaseSteps* caseSteps_ = nullptr;
  entry::ModelCaseStep* modelCase_ = nullptr;
  entry::EstateStep* estate_ = nullptr;

  platform::WindowButtons windowButtons_;  // Command9 (minimise), Command8 (main menu), Command7 (end)

  QGroupBox* levels_ = nullptr;  // Frame1
  QButtonGroup* levelGroup_ = nullptr;
  static constexpr int kLevelCount = 3;
  QRadioButton* levelButtons_[kLevelCount] = {};  // Option_1_LEVEL, Option_2_LEVEL, Option_3_LEVEL, by level
  Level levelShown_ = Level::First;               // the level the buttons show
  QPushButton* drawButton_ = nullptr;             // Command_put
  QPushButton* stepButton_ = nullptr;             // Command6
  QPushButton* checkButton_ = nullptr;            // Command1
  AnswerGridView* grid_ = nullptr;                // DBGrid1
  AnswerModel* answers_ = nullptr;
  QLineEdit* total_ = nullptr;       // Text_sum
  QLineEdit* totalAbove_ = nullptr;  // Text_sum1
  QGroupBox* kindsFrame_ = nullptr;  // Frame_SHARE_AMOUNT_ERROR
  QListWidget* kinds_ = nullptr;     // List_SHARE_AMOUNT_ERROR
};

}  // namespace tarnafal::training
