#pragma once
// The estate and model-case steps of the entry windows (the single-case entry window and the
// test-problem window), with their panels: the estate step hands the amount and currency of a given
// estate to the solving window's mailboxes and resets the report tables for it; the model-case step
// hands over the model case to run, chosen from the catalogue or taken from the queue of a batch
// over a range of numbers (STORDE_STANDERD_TEMP), each model-case step of a running batch handing on
// the next queued case by itself. The window that shows a panel takes it into its own layout and
// closes with accept() on answered().
#include <QObject>
#include <QString>
#include <optional>
#include <string>

#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "entry/common/grid_row_menu.hpp"

class QComboBox;
class QEvent;
class QFrame;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tarnafal::entry {

class CurrencyModel;

namespace texts {
inline constexpr const char* kDeleteCurrencyRow = "هل ترغب بحذف العملة ؟";
inline constexpr const char* kAmountNotNumber = "مقدار التركة يجب ان يكون عددا مثل 1200 او ١٢٠٠٫٥";
inline constexpr const char* kAmountNotPositive = "مقدار التركة يجب ان يكون اكبر من صفر";
inline constexpr const char* kAmountTooLarge =
    "مقدار التركة اكبر مما يمكن تقسيمه بدقة ثلاث مراتب عشرية ، يجب ان لا يزيد على 1000000000000";
}  // namespace texts

class EstateStep : public QObject {
  Q_OBJECT
 public:
  // keepsLastAmount: the amount is kept in tarika_amount when the amount box is left and when the
  // step answers (the single-case entry window opens its next estate step with it).
  EstateStep(data::Database& db, Mailboxes& mail, bool keepsLastAmount, QObject* parent = nullptr);

  QFrame* panel() const { return panel_; }

  // The step's preparation: the default currency, the confirm button enabled, the amount box first.
  void prepare();
  // Empties the currency list and fills it again from currency_name, by name.
  void load_currency_list();
  // Esc: closes the currency grid when it shows and refills the currency list; false when the grid
  // was not showing.
  bool closeCurrencyGrid();
  void setAmountText(const QString& amount);
  // The window is left while the step shows: a currency being typed into the currency grid goes
  // into it, and the amount typed is kept, as leaving the cell and the box would do (the window's
  // buttons take no focus from them). An amount kept already is not written again. Whether the
  // window may go: not over a currency the database refused to take (told, and typed again).
  bool keepOnLeaving();

 signals:
  void answered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void confirm();
  void showCurrencyGrid();
  void deleteCurrencyRow(int row);
  void keepAmount();
  // What keepAmount keeps of the amount typed: nothing for an amount the step refuses.
  std::optional<double> amountToKeep() const;

  data::Database& db_;
  Mailboxes& mail_;
  bool keepsLastAmount_;
  QFrame* panel_ = nullptr;             // Frame_tariqa
  QLineEdit* amount_ = nullptr;         // Text_tariqa_ammount
  QComboBox* currency_ = nullptr;       // Text_tariqa_currency
  QPushButton* confirm_ = nullptr;      // Command_tariqa
  QTableView* currencyGrid_ = nullptr;  // DBGrid2
  CurrencyModel* currencyModel_ = nullptr;
};

class ModelCaseStep : public QObject {
  Q_OBJECT
 public:
  ModelCaseStep(data::Database& db, Mailboxes& mail, QObject* parent = nullptr);

  QFrame* panel() const { return panel_; }

  // Fills the range boxes with the first and last numbers of the range last run, and the catalogue.
  void load();
  // The step's preparation: the search box first, the single-run button enabled.
  void prepare();
  // A batch is running: its queue holds cases not handed over yet.
  bool batchRunning();
  // Presses the batch's next-case button, as a model-case step of a running batch does by itself.
  void continueBatch();
  void searchCatalogue();

 signals:
  void answered();
  // A batch over a range is about to be queued, in the transaction that queues it (the window may
  // prepare its lists for it there); a refused range emits nothing.
  void batchStarting();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void runSingle();
  void startBatch();
  bool handOverNextQueued();

  data::Database& db_;
  Mailboxes& mail_;
  QFrame* panel_ = nullptr;          // Frame_stord_case
  QTableView* catalogue_ = nullptr;  // DBGrid3
  QStandardItemModel* catalogueModel_ = nullptr;
  QLineEdit* search_ = nullptr;           // Text1
  QPushButton* singleRun_ = nullptr;      // Command_stord_case
  QLineEdit* rangeFrom_ = nullptr;        // Text_from
  QLineEdit* rangeTo_ = nullptr;          // Text_to
  QPushButton* batchStart_ = nullptr;     // Command_AUTO_GET_CASE_NO_STORED_CASES
  QPushButton* batchContinue_ = nullptr;  // Command_AUTO_RUN_STORED_CASES
};

}  // namespace tarnafal::entry
