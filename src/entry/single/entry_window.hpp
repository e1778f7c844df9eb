#pragma once
// The single-case entry window: one modal showing per entry step (source, kind, details, model
// case, estate), the step named by CASE_TYPE. Each step writes its answer into the solving window's
// mailboxes and tables and closes the window with accept(); its title bar's close leaves it open
// with what is typed.
#include <QTimer>
#include <filesystem>

#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "entry/common/case_steps.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/estate_model_steps.hpp"
#include "platform/window_protocol.hpp"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

namespace tarnafal::input {
class MAP_FIRST_KEY_TO_ARABIC;
}

namespace tarnafal::entry {

class HeirsModel;
class PopUpList;
class PreparerAddressee;
class StoredCaseListModel;

namespace texts {
// The grids' own question before a row goes.
inline constexpr const char* kDeleteHeirRow = "هل ترغب بحذف الوارث ؟";
inline constexpr const char* kStoredListDeceased = "اسم المتوفي";
inline constexpr const char* kStoredListNumber = "رقم المسألة";
}  // namespace texts

// The preparer written for model cases and batches.
inline constexpr const char* kDefaultPreparer = "المستخدم";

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
  // Validates the relation of the relation list and puts it into the current heir row.
  void ADD_RELATION();

 protected:
  void escapePressed() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindowButtons();
  void serveFirstKey();
  QWidget* buildDetailsPanel();
  void load();
  void prepareDetails();
  void prepareModelCase();
  // The self-confirming steps answer once the window is shown; a preset they cannot use is shown
  // to the user instead.
  void confirmByItself();
  void showPanelToUser(QWidget* panel);

  void run();
  void refreshPickLists();
  void setAddresseeShown(bool shown);
  void writeHeader();
  void flushHeirs();
  void showRelationList(const QString& text = QString());
  void selectHeirRow(int row);
  void deleteHeirRow(int row);
  void heirsContextMenu(QWidget* from, const QPoint& pos, int row);
  bool heirsGridKey(QObject* watched, QKeyEvent* key);
  void hideRelationList();
  void placeRelationList(int row);
  bool checkHeirCell(int row, int column, const QString& value);

  // Archive.
  void storeCase();
  void rewriteCase();
  void deleteCase();
  void newCase();
  // The case in hand may go: it is stored as it stands, or the user answered "نعم" to `question`.
  bool mayLetCaseInHandGo(const char* question);
  // Replaces the case in hand by a stored case, after a question when a case in hand that is not
  // stored as it stands would be lost; false when the user keeps the case in hand.
  bool recall(long long number);
  void recallFromNumberBox();
  void fillStoredList(int filter, const QString& text = QString());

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

  QPushButton* minimise_ = nullptr;
  QPushButton* mainMenu_ = nullptr;
  QPushButton* endProgram_ = nullptr;
  QRadioButton* optionAr_ = nullptr;
  input::MAP_FIRST_KEY_TO_ARABIC* firstKey_ = nullptr;  // the window's first-key input
  QRadioButton* optionEn_ = nullptr;

  CaseSteps* caseSteps_ = nullptr;  // the source and kind panels

  QLineEdit* caseNoShown_ = nullptr;  // Text_case_no_appeare
  QLineEdit* caseNo_ = nullptr;       // Text_case_no (hidden)
  QLineEdit* deceased_ = nullptr;     // Text_deth_name
  QLineEdit* caseTitle_ = nullptr;    // Text_case_name (hidden)
  QComboBox* preparer_ = nullptr;     // Text_DATA_ENTRY_NAME
  QComboBox* addressee_ = nullptr;    // Text_ADRESS_ENTRY_NAME
  PreparerAddressee* pickLists_ = nullptr;  // the preparer and addressee boxes with their lists
  QTableView* heirsGrid_ = nullptr;
  HeirsModel* heirs_ = nullptr;
  PopUpList* relationList_ = nullptr;  // DBList_relation
  QPushButton* runButton_ = nullptr;   // Command1
  QTableView* storedList_ = nullptr;   // DBGrid_put
  StoredCaseListModel* storedModel_ = nullptr;

  ModelCaseStep* modelCase_ = nullptr;  // the model-case panel
  EstateStep* estate_ = nullptr;        // the estate panel
};

}  // namespace tarnafal::entry
