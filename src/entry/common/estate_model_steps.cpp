#include "entry/common/estate_model_steps.hpp"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "core/text.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/currency_grid.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/estate_amount.hpp"
#include "entry/common/grid_row_menu.hpp"
#include "entry/common/name_limits.hpp"
#include "platform/dialogs.hpp"
#include "platform/enter_key.hpp"
#include "platform/program_end.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

namespace {
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::Dialogs;

QLabel* label(QWidget* parent, const QString& text) { return new QLabel(text, parent); }
using platform::isEnter;
}  // namespace

// ---- Estate ------------------------------------------------------------------------------------

EstateStep::EstateStep(data::Database& db, Mailboxes& mail, bool keepsLastAmount, QObject* parent)
    : QObject(parent), db_(db), mail_(mail), keepsLastAmount_(keepsLastAmount) {
  // The panel is the window's (the step's parent) from the start, until the window places it: a
  // constructor that throws half way leaves nothing of it behind.
  panel_ = new QFrame(qobject_cast<QWidget*>(parent));
  panel_->setObjectName("Frame_tariqa");
  auto* layout = new QGridLayout(panel_);
  layout->addWidget(label(panel_, QStringLiteral("مقدار التركة")), 0, 0);
  amount_ = makeLineEdit(panel_, "Text_tariqa_ammount");
  amount_->installEventFilter(this);
  layout->addWidget(amount_, 0, 1);
  layout->addWidget(label(panel_, QStringLiteral("العملة")), 1, 0);
  currency_ = makeComboBox(panel_, "Text_tariqa_currency", true);
  holdName(currency_->lineEdit(), limits::kCurrency);
  currency_->installEventFilter(this);
  layout->addWidget(currency_, 1, 1);
  confirm_ = makeButton(panel_, "Command_tariqa", QStringLiteral("تنفيذ"));
  confirm_->setEnabled(false);
  layout->addWidget(confirm_, 2, 1);
  auto* currencies = makeButton(panel_, "Command3", QStringLiteral("جدو&ل العملات"));
  layout->addWidget(currencies, 2, 0);
  currencyModel_ = new CurrencyModel(db_, this);
  currencyGrid_ = new QTableView(panel_);
  currencyGrid_->setObjectName("DBGrid2");
  currencyGrid_->setModel(currencyModel_);
  auto* currencyCells = new CellButtonDelegate(nullptr, {}, currencyGrid_);
  currencyCells->setNameColumn(0, limits::kCurrency);
  currencyGrid_->setItemDelegate(currencyCells);
  currencyGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  currencyGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  currencyGrid_->setVisible(false);
  currencyGrid_->installEventFilter(this);
  currencyGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(currencyGrid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const int row = currencyGrid_->rowAt(pos.y());
    if (row < 0 || currencyModel_->isNewRow(row)) return;
    if (rowMenuChoosesDelete(panel_, currencyGrid_->viewport(), pos)) deleteCurrencyRow(row);
  });
  layout->addWidget(currencyGrid_, 3, 0, 1, 2);
  layout->setRowStretch(3, 1);
  connect(confirm_, &QPushButton::clicked, this, &EstateStep::confirm);
  connect(currencies, &QPushButton::clicked, this, &EstateStep::showCurrencyGrid);
}

void EstateStep::prepare() {
  currency_->setEditText(QStringLiteral("دينار"));
  confirm_->setEnabled(true);
  amount_->setFocus();
}

void EstateStep::load_currency_list() {
  currency_->clear();
  for (const data::Row& row : db_.query("SELECT currency_name FROM currency_name ORDER BY currency_name")) {
    currency_->addItem(toQString(data::asText(row.at(0))));
  }
  currency_->setEditText({});
}

void EstateStep::setAmountText(const QString& amount) { amount_->setText(amount); }

bool EstateStep::closeCurrencyGrid() {
  if (!currencyGrid_->isVisible()) return false;
  currencyGrid_->setVisible(false);
  load_currency_list();
  return true;
}

std::optional<double> EstateStep::amountToKeep() const {
  // Only an amount the step accepts is offered again: a refused one would come back as the next
  // run's proposal.
  if (amountRefusal(toUtf8(amount_->text())) != AmountRefusal::None) return std::nullopt;
  return leadingNumber(*westernNumber(toUtf8(amount_->text())));
}

void EstateStep::keepAmount() {
  data::Database::Transaction tx(db_);
  db_.exec("DELETE FROM tarika_amount");
  if (const std::optional<double> amount = amountToKeep()) {
    db_.exec("INSERT INTO tarika_amount (tarika_amount) VALUES (?)", {*amount});
  }
  tx.commit();
}

bool EstateStep::keepOnLeaving() {
  if (!panel_->isVisible()) return true;
  // A currency being typed into the currency grid goes into it, as leaving its cell puts it; one
  // the database refused keeps the window.
  auto* cells = qobject_cast<CellButtonDelegate*>(currencyGrid_->itemDelegate());
  if (cells != nullptr && !cells->finishOpenEditor()) return false;
  if (!keepsLastAmount_) return true;
  const std::optional<data::Row> kept = db_.first("SELECT tarika_amount FROM tarika_amount");
  const std::optional<double> amount = amountToKeep();
  const bool alreadyKept = kept ? amount && data::asNumber(kept->at(0)) == *amount : !amount;
  if (!alreadyKept) keepAmount();
  return true;
}

void EstateStep::confirm() {
  if (amount_->text().isEmpty()) {
    refuse(QStringLiteral("حدد مقدار التركة"));
    return;
  }
  if (currency_->currentText().isEmpty()) {
    refuse(QStringLiteral("حدد العملة"));
    return;
  }
  // The amount is handed over in the digits its readers know; a text they would read as no amount
  // would only bring this step back without a word.
  if (const AmountRefusal refusal = amountRefusal(toUtf8(amount_->text())); refusal != AmountRefusal::None) {
    refuse(toQString(refusal == AmountRefusal::NotANumber    ? texts::kAmountNotNumber
                     : refusal == AmountRefusal::NotPositive ? texts::kAmountNotPositive
                                                             : texts::kAmountTooLarge));
    amount_->setFocus();
    return;
  }
  const std::optional<std::string> western = westernNumber(toUtf8(amount_->text()));
  if (keepsLastAmount_) keepAmount();
  {
    data::Database::Transaction tx(db_);
    db_.exec("INSERT OR IGNORE INTO currency_name (currency_name) VALUES (?)", {toUtf8(currency_->currentText())});
    db_.exec("DELETE FROM TAWHEED");
    db_.exec("DELETE FROM TAWHEED_CHILED");
    db_.exec("DELETE FROM REPORT_DESTRIBUTER");
    db_.exec("INSERT INTO REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES ('تركة')");
    tx.commit();
  }
  mail_.Text_tariqa_ammount = *western;
  mail_.Text_tariqa_currency = toUtf8(currency_->currentText());
  emit answered();
}

void EstateStep::showCurrencyGrid() {
  currencyModel_->reload();
  currencyGrid_->setVisible(true);
  currencyGrid_->setFocus();
  currencyGrid_->setCurrentIndex(currencyModel_->index(0, 0));
}

void EstateStep::deleteCurrencyRow(int row) {
  if (row < 0 || currencyModel_->isNewRow(row)) return;
  if (Dialogs::instance().message(toQString(texts::kDeleteCurrencyRow), BoxIcon::Question, BoxButtons::YesNo, QString(),
                                  platform::BoxDefault::Declining) != BoxAnswer::Yes) {
    return;
  }
  currencyModel_->removeCurrency(row);
  currencyGrid_->setFocus();
  currencyGrid_->setCurrentIndex(currencyModel_->index(std::min(row, currencyModel_->rowCount() - 1), 0));
}

bool EstateStep::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Left for another control of the window, or the window left for another on the screen: the amount
  // is kept as it was left. A window that goes (hidden, then taken apart) has kept it already
  // (keepOnLeaving, or the step's answer). A box of the program's over the window is no leaving:
  // the action that showed it has kept the amount or tells why it could not (a way out that met a
  // database refusing to write tells it once), and the box gives the focus back to the amount.
  if (watched == amount_ && type == QEvent::FocusOut && keepsLastAmount_ && panel_->isVisible() &&
      !platform::ProgramEnd::isEnding() && !platform::boxOnScreen()) {
    keepAmount();
  }
  if (type != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Enter moves between the amount and the currency.
  if (watched == amount_ && isEnter(key)) {
    currency_->setFocus();
    return true;
  }
  if (watched == currency_ && isEnter(key)) {
    amount_->setFocus();
    return true;
  }
  // Enter in the currency grid stays in the grid; in a cell editor (the key comes up to the grid
  // from there) the editor has already taken it to end the edit.
  if (watched == currencyGrid_ && isEnter(key)) return true;
  if (watched == currencyGrid_ && key->key() == Qt::Key_Delete) {
    const QModelIndex current = currencyGrid_->currentIndex();
    if (current.isValid()) deleteCurrencyRow(current.row());
    return true;
  }
  return false;
}

// ---- Model cases -------------------------------------------------------------------------------

ModelCaseStep::ModelCaseStep(data::Database& db, Mailboxes& mail, QObject* parent)
    : QObject(parent), db_(db), mail_(mail) {
  // The panel is the window's (the step's parent) from the start, until the window places it: a
  // constructor that throws half way leaves nothing of it behind.
  panel_ = new QFrame(qobject_cast<QWidget*>(parent));
  panel_->setObjectName("Frame_stord_case");
  auto* layout = new QGridLayout(panel_);
  layout->addWidget(label(panel_, QStringLiteral("بحث عن رقم-عنوان مسالة")), 0, 0);
  search_ = makeLineEdit(panel_, "Text1");
  search_->installEventFilter(this);
  layout->addWidget(search_, 0, 1, 1, 3);
  catalogueModel_ = new QStandardItemModel(0, 2, this);
  catalogueModel_->setHorizontalHeaderLabels({QStringLiteral("العنوان"), QStringLiteral("الرقم")});
  catalogue_ = new QTableView(panel_);
  catalogue_->setObjectName("DBGrid3");
  catalogue_->setModel(catalogueModel_);
  catalogue_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  catalogue_->setSelectionBehavior(QAbstractItemView::SelectRows);
  catalogue_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(catalogue_, 1, 0, 1, 4);
  singleRun_ = makeButton(panel_, "Command_stord_case", QStringLiteral("&تنفيذ مفرد"));
  singleRun_->setEnabled(false);
  layout->addWidget(singleRun_, 2, 0);
  layout->addWidget(label(panel_, QStringLiteral("من رقم المسألة")), 2, 1);
  rangeFrom_ = makeLineEdit(panel_, "Text_from");
  layout->addWidget(rangeFrom_, 2, 2);
  layout->addWidget(label(panel_, QStringLiteral("الى")), 3, 1);
  rangeTo_ = makeLineEdit(panel_, "Text_to");
  layout->addWidget(rangeTo_, 3, 2);
  batchStart_ = makeButton(panel_, "Command_AUTO_GET_CASE_NO_STORED_CASES", QStringLiteral("تنفيذ متسلسل"));
  layout->addWidget(batchStart_, 2, 3);
  // The batch continues by itself: this button is pressed in code and never shown.
  batchContinue_ = makeButton(panel_, "Command_AUTO_RUN_STORED_CASES",
                              QStringLiteral("تنفيذ المسائل تلقائياً ،يجب ان يبتعد الامر عن الانظار دون اخفائه"));
  batchContinue_->setVisible(false);
  connect(singleRun_, &QPushButton::clicked, this, &ModelCaseStep::runSingle);
  connect(batchStart_, &QPushButton::clicked, this, &ModelCaseStep::startBatch);
  connect(batchContinue_, &QPushButton::clicked, this, [this] { handOverNextQueued(); });
  for (QLineEdit* box : {rangeFrom_, rangeTo_}) box->installEventFilter(this);
}

void ModelCaseStep::load() {
  const auto range = db_.query("SELECT storde_case_no FROM STORDE_STANDERD_FROM_TO ORDER BY storde_case_no");
  if (!range.empty()) {
    rangeFrom_->setText(toQString(data::asText(range.front().at(0))));
    rangeTo_->setText(toQString(data::asText(range.back().at(0))));
  }
  searchCatalogue();
}

void ModelCaseStep::prepare() {
  search_->setFocus();
  singleRun_->setEnabled(true);
}

bool ModelCaseStep::batchRunning() { return !db_.query("SELECT 1 FROM STORDE_STANDERD_TEMP LIMIT 1").empty(); }

void ModelCaseStep::continueBatch() { batchContinue_->click(); }

void ModelCaseStep::searchCatalogue() {
  const std::string text = toUtf8(search_->text());
  std::vector<data::Row> rows;
  if (text.empty()) {
    rows = db_.query("SELECT storde_case_no, storde_case_name FROM STORDE_STANDERD ORDER BY storde_case_no");
  } else if (leadingNumber(text) != 0 || text.find_first_not_of("0 ") == std::string::npos) {
    rows = db_.query("SELECT storde_case_no, storde_case_name FROM STORDE_STANDERD WHERE storde_case_no = ?",
                     {typedWholeNumber(text)});
  } else {
    rows = db_.query(
        "SELECT storde_case_no, storde_case_name FROM STORDE_STANDERD WHERE instr(storde_case_name, ?) <> 0 "
        "ORDER BY storde_case_name",
        {text});
  }
  catalogueModel_->removeRows(0, catalogueModel_->rowCount());
  for (const data::Row& row : rows) {
    catalogueModel_->appendRow(
        {new QStandardItem(toQString(data::asText(row.at(1)))), new QStandardItem(toQString(data::asText(row.at(0))))});
  }
  if (catalogueModel_->rowCount() > 0) catalogue_->setCurrentIndex(catalogueModel_->index(0, 0));
}

void ModelCaseStep::runSingle() {
  const QModelIndex current = catalogue_->currentIndex();
  if (!current.isValid()) return;
  const QString number = catalogueModel_->item(current.row(), 1)->text();
  if (number.isEmpty()) return;
  mail_.Text_stord_case = toUtf8(number);
  emit answered();
}

void ModelCaseStep::startBatch() {
  // The lists take the batch's default preparer and "-" at every press, whatever follows; a reversed
  // range then queues nothing and leaves the range remembered as it was.
  emit batchStarting();
  const auto from = typedWholeNumber(toUtf8(rangeFrom_->text()));
  const auto to = typedWholeNumber(toUtf8(rangeTo_->text()));
  if (to < from) return;
  {
    data::Database::Transaction tx(db_);
    db_.exec("DELETE FROM STORDE_STANDERD_FROM_TO");
    db_.exec(
        "INSERT INTO STORDE_STANDERD_FROM_TO SELECT * FROM STORDE_STANDERD WHERE storde_case_no >= ? AND "
        "storde_case_no <= ?",
        {from, to});
    db_.exec("DELETE FROM STORDE_STANDERD_TEMP");
    db_.exec(
        "INSERT INTO STORDE_STANDERD_TEMP SELECT * FROM STORDE_STANDERD WHERE storde_case_no >= ? AND "
        "storde_case_no <= ?",
        {from, to});
    tx.commit();
  }
  handOverNextQueued();
}

bool ModelCaseStep::handOverNextQueued() {
  const auto next = db_.first("SELECT rowid, storde_case_no FROM STORDE_STANDERD_TEMP ORDER BY storde_case_no, rowid");
  if (!next) return false;
  mail_.Text_stord_case = data::asText(next->at(1));
  db_.exec("DELETE FROM STORDE_STANDERD_TEMP WHERE rowid = ?", {next->at(0)});
  emit answered();
  return true;
}

bool ModelCaseStep::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == rangeFrom_ || watched == rangeTo_) && event->type() == QEvent::FocusIn) {
    auto* edit = static_cast<QLineEdit*>(watched);
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
  }
  if (watched == search_ && event->type() == QEvent::KeyRelease) searchCatalogue();
  return false;
}

}  // namespace tarnafal::entry
