#pragma once
// The single-case entry window: one modal showing per entry step (source, kind, details, model
// case, estate), the step named by CASE_TYPE. Each step writes its answer into the solving window's
// mailboxes and tables and closes the window with accept(); its title bar's close leaves it open
// with what is typed. Each step's panel is its own class; the window shows the one its step names.
#include <QTimer>
#include <filesystem>

#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "entry/common/case_steps.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/estate_model_steps.hpp"
#include "entry/single/entry_texts.hpp"
#include "platform/window_buttons.hpp"
#include "platform/window_protocol.hpp"

class QRadioButton;
class QStackedWidget;

namespace tarnafal::input {
class MAP_FIRST_KEY_TO_ARABIC;
}

namespace tarnafal::entry {

class DetailsStep;

class Form12 : public platform::FixedWindow {
  Q_OBJECT
 public:
  enum class Step { None, Source, Kind, Details, ModelCase, Estate };

  Form12(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
         QWidget* parent = nullptr);
  ~Form12() override;

  Step step() const { return step_; }
  // Set by the caller before the window is shown (a model-case run's estate step).
  void setAmountText(const QString& amount);
  void load_currency_list();

 protected:
  void escapePressed() override;

 private:
  void buildWindowButtons();
  void serveFirstKey();
  void load();
  // Undoes what the constructor set up, in order: the window closing, or failing to load.
  void takeApart();
  void prepareModelCase();
  // The self-confirming steps answer once the window is shown; a preset they cannot use is shown
  // to the user instead.
  void confirmByItself();
  void showPanelToUser(QWidget* panel);
  void setTabOrderOfDetails();

  data::Database& db_;
  Mailboxes& mail_;
  QWidget* solving_;
  std::filesystem::path programDir_;
  Step step_ = Step::None;

  QStackedWidget* panels_ = nullptr;
  QWidget* emptyPanel_ = nullptr;
  QWidget* sourcePanel_ = nullptr;
  QWidget* kindPanel_ = nullptr;
  QWidget* detailsPanel_ = nullptr;
  QWidget* modelCasePanel_ = nullptr;
  QWidget* estatePanel_ = nullptr;

  platform::WindowButtons windowButtons_;               // Command2 (minimise), Command8 (main menu), Command7 (end)
  QRadioButton* optionAr_ = nullptr;                    // Option_AR
  QRadioButton* optionEn_ = nullptr;                    // Option2
  input::MAP_FIRST_KEY_TO_ARABIC* firstKey_ = nullptr;  // the window's first-key input

  CaseSteps* caseSteps_ = nullptr;      // the source and kind panels
  DetailsStep* details_ = nullptr;      // the details panel
  ModelCaseStep* modelCase_ = nullptr;  // the model-case panel
  EstateStep* estate_ = nullptr;        // the estate panel
};

}  // namespace tarnafal::entry
