#pragma once
// The single-case entry window: one modal showing per entry step (source, kind, details, model
// case, estate), the step named by CASE_TYPE. Each step writes its answer into the solving window's
// mailboxes and tables and closes the window with accept(); its title bar's close leaves it open
// with what is typed.
#include <QTimer>
#include <filesystem>

#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "entry/single/case_steps.hpp"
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

class CurrencyModel;
class HeirsModel;
class PopUpList;
class PreparerAddressee;
class StoredCaseListModel;

namespace texts {
// The grids' own question before a row goes.
inline constexpr const char* kDeleteHeirRow = "هل ترغب بحذف الوارث ؟";
inline constexpr const char* kDeleteCurrencyRow = "هل ترغب بحذف العملة ؟";
inline constexpr const char* kDeleteRowAction = "حذف السطر";
// Asked before a stored case replaces heirs in hand that are not stored as they stand.
inline constexpr const char* kReplaceUnsavedCase =
    "المسألة الحالية غير مخزونة ، هل ترغب باستبدالها بالمسألة المختارة ؟";
inline constexpr const char* kAmountNotNumber = "مقدار التركة يجب ان يكون عددا مثل 1200 او ١٢٠٠٫٥";
inline constexpr const char* kAmountNotPositive = "مقدار التركة يجب ان يكون اكبر من صفر";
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
  QWidget* buildModelCasePanel();
  QWidget* buildEstatePanel();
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
  // Replaces the case in hand by a stored case, after a question when heirs in hand would be lost;
  // false when the user keeps the case in hand.
  bool recall(long long number);
  void recallFromNumberBox();
  void fillStoredList(int filter, const QString& text = QString());

  // Model cases.
  void searchCatalogue();
  void runSingleModelCase();
  void startBatch();
  bool handOverNextQueued();

  // Estate.
  void keepAmount();
  void confirmEstate();
  void showCurrencyGrid();
  void deleteCurrencyRow(int row);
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

  QTableView* catalogue_ = nullptr;  // DBGrid3
  QStandardItemModel* catalogueModel_ = nullptr;
  QLineEdit* catalogueSearch_ = nullptr;  // Text1
  QPushButton* singleRun_ = nullptr;      // Command_stord_case
  QLineEdit* rangeFrom_ = nullptr;
  QLineEdit* rangeTo_ = nullptr;
  QPushButton* batchStart_ = nullptr;
  QPushButton* batchContinue_ = nullptr;

  QLineEdit* amount_ = nullptr;     // Text_tariqa_ammount
  QComboBox* currency_ = nullptr;   // Text_tariqa_currency
  QPushButton* estateConfirm_ = nullptr;
  QTableView* currencyGrid_ = nullptr;  // DBGrid2
  CurrencyModel* currencyModel_ = nullptr;
};

}  // namespace tarnafal::entry
