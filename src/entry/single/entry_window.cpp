#include "entry/single/entry_window.hpp"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/report_writer.hpp"
#include "core/text.hpp"
#include "data/program_files.hpp"
#include "entry/single/archive.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/single/relation_rules.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"

namespace tarnafal::entry {

namespace {
using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::Dialogs;

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

void refuse(const QString& text) { Dialogs::instance().message(text, BoxIcon::Critical, BoxButtons::Ok); }

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

QLineEdit* lineEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

QComboBox* comboBox(QWidget* parent, const char* name, bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(editable);
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

QLabel* label(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// Reads a one-column query into a combo box's list, keeping its edit text.
void fillCombo(QComboBox* combo, data::Database& db, const std::string& sql) {
  const QString text = combo->currentText();
  combo->blockSignals(true);
  combo->clear();
  for (const data::Row& row : db.query(sql)) combo->addItem(q(data::asText(row.at(0))));
  combo->setEditText(text);
  combo->blockSignals(false);
}

const char* kSourceNew = "جديدة";
const char* kSourceModel = "مخزونة نموذجية";
const char* kKindSingle = "مفردة";
const char* kKindSuccessive = "مناسخة";
const char* kRunCaption = "تنفيذ";
const char* kShowAddressee = "اضافة عنوان الجهة";
const char* kHideAddressee = "ازالة عنوان الجهة";
}  // namespace

Form12::Form12(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
               QWidget* parent)
    : FixedWindow(parent), db_(db), mail_(mail), solving_(solving), programDir_(programDir) {
  setObjectName("Form12");
  setWindowTitle(QStringLiteral("مسألة مفردة"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  buildWindowButtons();
  top->addWidget(endProgram_);
  top->addWidget(mainMenu_);
  top->addWidget(minimise_);
  top->addStretch();
  auto* languages = new QGroupBox(QStringLiteral("نوع اللغة"), this);
  languages->setObjectName("Frame2");
  auto* languagesLayout = new QHBoxLayout(languages);
  optionAr_ = new QRadioButton(QStringLiteral("AR"), languages);
  optionAr_->setObjectName("Option_AR");
  optionEn_ = new QRadioButton(QStringLiteral("EN"), languages);
  optionEn_->setObjectName("Option2");
  optionAr_->setChecked(true);
  languagesLayout->addWidget(optionAr_);
  languagesLayout->addWidget(optionEn_);
  top->addWidget(languages);

  panels_ = new QStackedWidget(this);
  emptyPanel_ = new QWidget(panels_);
  panels_->addWidget(emptyPanel_);
  panels_->addWidget(sourcePanel_ = buildSourcePanel());
  panels_->addWidget(kindPanel_ = buildKindPanel());
  panels_->addWidget(detailsPanel_ = buildDetailsPanel());
  panels_->addWidget(modelCasePanel_ = buildModelCasePanel());
  panels_->addWidget(estatePanel_ = buildEstatePanel());
  panels_->setCurrentWidget(emptyPanel_);
  layout->addWidget(panels_, 1);

  runCaption_.setInterval(100);
  connect(&runCaption_, &QTimer::timeout, this, &Form12::animateRunCaption);
  load();
}

Form12::~Form12() = default;

void Form12::buildWindowButtons() {
  minimise_ = button(this, "Command2", QStringLiteral("تصغير الشاشة"));
  mainMenu_ = button(this, "Command8", QStringLiteral("ال&قائمة الرئيسية"));
  endProgram_ = button(this, "Command7", QStringLiteral("انهاء البرنامج"));
  connect(minimise_, &QPushButton::clicked, this,
          [this] { platform::WindowProtocol::minimise(this, solving_, platform::ReturnKind::Form10); });
  connect(mainMenu_, &QPushButton::clicked, this, [this] {
    platform::ProgramEnd::toMainMenu(q(data::programSettings(programDir_).valueOr("companion/program", "")));
  });
  connect(endProgram_, &QPushButton::clicked, this, [this] { platform::ProgramEnd::endInOrder(db_); });
}

QWidget* Form12::buildSourcePanel() {
  auto* panel = new QFrame;
  panel->setObjectName("Frame_source_case");
  auto* layout = new QHBoxLayout(panel);
  layout->addWidget(label(panel, QStringLiteral("حدد مصدرالمسألة هل هي ")));
  // The combo keeps the exact name the rest of the program knows it by, Arabic mark included.
  sourceCombo_ = comboBox(panel, "Combo1_\u064DSOURCE_CASE", true);
  sourceCombo_->addItems({QString::fromUtf8(kSourceNew), QString::fromUtf8(kSourceModel)});
  sourceCombo_->setEditText({});
  layout->addWidget(sourceCombo_);
  sourceConfirm_ = button(panel, "Command_source_case", QStringLiteral("&تنفيذ"));
  sourceConfirm_->setEnabled(false);
  connect(sourceConfirm_, &QPushButton::clicked, this, &Form12::confirmSource);
  layout->addWidget(sourceConfirm_);
  layout->addStretch();
  return panel;
}

QWidget* Form12::buildKindPanel() {
  auto* panel = new QFrame;
  panel->setObjectName("Frame_type_case");
  auto* layout = new QHBoxLayout(panel);
  layout->addWidget(label(panel, QStringLiteral("حدد نوع المسألة هل هي ")));
  kindCombo_ = comboBox(panel, "Combo_TYPE_CASE", false);
  kindCombo_->addItems({QString::fromUtf8(kKindSingle), QString::fromUtf8(kKindSuccessive)});
  kindCombo_->setCurrentIndex(-1);
  layout->addWidget(kindCombo_);
  kindConfirm_ = button(panel, "Command_type_case", QStringLiteral("&تنفيذ"));
  kindConfirm_->setEnabled(false);
  connect(kindConfirm_, &QPushButton::clicked, this, &Form12::confirmKind);
  layout->addWidget(kindConfirm_);
  layout->addStretch();
  return panel;
}

QWidget* Form12::buildDetailsPanel() {
  auto* panel = new QGroupBox(QStringLiteral("تفاصيل المسألة -مفردة"));
  panel->setObjectName("Frame_case_details");
  auto* grid = new QGridLayout(panel);

  caseNoShown_ = lineEdit(panel, "Text_case_no_appeare");
  caseNoShown_->setToolTip(
      QStringLiteral("مفتاح يسار للانتقال الى حقل اسم المتوفي - مفتاح اسفل للانتقال الى لست اسماء المتوفين"));
  caseNo_ = lineEdit(panel, "Text_case_no");
  caseNo_->setVisible(false);
  deceased_ = lineEdit(panel, "Text_deth_name");
  deceased_->setToolTip(
      QStringLiteral("مفتاح يمين للانتقال الى حقل رقم المسألة - مفتاح اسفل للانتقال الى لست اسماء المتوفين"));
  caseTitle_ = lineEdit(panel, "Text_case_name");
  caseTitle_->setVisible(false);
  caseNoShown_->setMaximumWidth(140);
  grid->addWidget(label(panel, QStringLiteral("رقم المسألة")), 0, 0);
  grid->addWidget(caseNoShown_, 0, 1);
  grid->addWidget(label(panel, QStringLiteral("اسم المتوفي")), 0, 2);
  grid->addWidget(deceased_, 0, 3, 1, 2);

  preparer_ = comboBox(panel, "Text_DATA_ENTRY_NAME", true);
  grid->addWidget(label(panel, QStringLiteral("اسم المعد")), 1, 0);
  grid->addWidget(preparer_, 1, 1);
  auto* deletePreparer = button(panel, "Command6", QStringLiteral("حذف اسم معد"));
  auto* deletePreparers = button(panel, "Command9", QStringLiteral("حذف جميع اسماء المعدين"));
  addresseeToggle_ = button(panel, "Command4", QString::fromUtf8(kShowAddressee));
  grid->addWidget(deletePreparer, 1, 2);
  grid->addWidget(deletePreparers, 1, 3);
  grid->addWidget(addresseeToggle_, 1, 4);

  addresseeFrame_ = new QFrame(panel);
  addresseeFrame_->setObjectName("FrameADRESS");
  auto* addresseeLayout = new QHBoxLayout(addresseeFrame_);
  addresseeLayout->setContentsMargins(0, 0, 0, 0);
  addressee_ = comboBox(addresseeFrame_, "Text_ADRESS_ENTRY_NAME", true);
  auto* deleteAddressee = button(addresseeFrame_, "Command11", QStringLiteral("حذف جهة"));
  auto* deleteAddressees = button(addresseeFrame_, "Command10", QStringLiteral("حذف جميع الجهات"));
  addresseeLayout->addWidget(label(addresseeFrame_, QStringLiteral("عنوان الجهة")));
  addresseeLayout->addWidget(addressee_, 1);
  addresseeLayout->addWidget(deleteAddressee);
  addresseeLayout->addWidget(deleteAddressees);
  addresseeFrame_->setVisible(false);
  grid->addWidget(addresseeFrame_, 2, 0, 1, 5);

  heirs_ = new HeirsModel(db_, this);
  heirs_->checkCell = [this](int row, int column, const QString& value) -> std::optional<QString> {
    if (checkHeirCell(row, column, value)) return std::nullopt;
    return QString();
  };
  heirs_->beforeRowWrite = [this] {
    db_.exec("UPDATE WARITH SET deth_name = ?", {s(deceased_->text())});
  };
  heirsGrid_ = new QTableView(panel);
  heirsGrid_->setObjectName("DBGrid1");
  heirsGrid_->setModel(heirs_);
  heirsGrid_->setToolTip(QStringLiteral(" F5 لاظهار قائمة اصناف الورثة اضغط  "));
  heirsGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  heirsGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
  heirsGrid_->installEventFilter(this);
  heirsGrid_->viewport()->installEventFilter(this);
  connect(heirsGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex&, const QModelIndex&) { heirs_->flush(); });
  grid->addWidget(heirsGrid_, 3, 0, 1, 3);

  storedModel_ = new QStandardItemModel(0, 2, this);
  storedModel_->setHorizontalHeaderLabels({QStringLiteral("deth_name"), QStringLiteral("case_no")});
  storedList_ = new QTableView(panel);
  storedList_->setObjectName("DBGrid_put");
  storedList_->setModel(storedModel_);
  storedList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  storedList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  storedList_->setToolTip(QStringLiteral("مفتاح هوم للانتقال الى حقل اسم المتوفي"));
  storedList_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  storedList_->installEventFilter(this);
  connect(storedList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex&, const QModelIndex&) {
            if (!loadingStoredList_ && storedList_->hasFocus()) recallFromList();
          });
  connect(storedList_, &QTableView::clicked, this, [this] { recallFromList(); });
  grid->addWidget(storedList_, 3, 3, 1, 2);

  relationList_ = comboBox(panel, "DBList_relation", true);
  relationList_->setVisible(false);
  relationList_->installEventFilter(this);
  relationList_->lineEdit()->installEventFilter(this);
  connect(relationList_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ADD_RELATION(); });

  auto* archiveRow = new QHBoxLayout;
  auto* save = button(panel, "Command_save", QStringLiteral("&خزن"));
  auto* edit = button(panel, "Command_edit", QStringLiteral("ت&عديل"));
  auto* remove = button(panel, "Command_delete", QStringLiteral("&حذف"));
  auto* fresh = button(panel, "Command_new", QStringLiteral("مسألة &جديدة"));
  runButton_ = button(panel, "Command1", QString::fromUtf8(kRunCaption));
  runButton_->setEnabled(false);
  runButton_->setMouseTracking(true);
  runButton_->installEventFilter(this);
  for (QPushButton* b : {save, edit, remove, fresh}) archiveRow->addWidget(b);
  archiveRow->addStretch();
  archiveRow->addWidget(runButton_);
  grid->addLayout(archiveRow, 4, 0, 1, 5);
  grid->setRowStretch(3, 1);

  connect(runButton_, &QPushButton::clicked, this, &Form12::run);
  connect(deletePreparer, &QPushButton::clicked, this, [this] {
    db_.exec("DELETE FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = ?", {s(preparer_->currentText())});
    preparer_->setEditText({});
    refreshPickLists();
  });
  connect(deletePreparers, &QPushButton::clicked, this, [this] {
    db_.exec("DELETE FROM DATA_ENTRY_NAME");
    refreshPickLists();
  });
  connect(deleteAddressee, &QPushButton::clicked, this, [this] {
    db_.exec("DELETE FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = ?", {s(addressee_->currentText())});
    refreshPickLists();
  });
  connect(deleteAddressees, &QPushButton::clicked, this, [this] {
    db_.exec("DELETE FROM ADRESS_ENTRY_NAME");
    refreshPickLists();
  });
  connect(addresseeToggle_, &QPushButton::clicked, this, &Form12::toggleAddressee);
  connect(save, &QPushButton::clicked, this, &Form12::storeCase);
  connect(edit, &QPushButton::clicked, this, &Form12::rewriteCase);
  connect(remove, &QPushButton::clicked, this, &Form12::deleteCase);
  connect(fresh, &QPushButton::clicked, this, &Form12::newCase);

  for (QWidget* w : {static_cast<QWidget*>(caseNoShown_), static_cast<QWidget*>(deceased_)}) w->installEventFilter(this);
  preparer_->installEventFilter(this);
  preparer_->lineEdit()->installEventFilter(this);
  addressee_->installEventFilter(this);
  addressee_->lineEdit()->installEventFilter(this);
  return panel;
}

QWidget* Form12::buildModelCasePanel() {
  auto* panel = new QFrame;
  panel->setObjectName("Frame_stord_case");
  auto* layout = new QGridLayout(panel);
  layout->addWidget(label(panel, QStringLiteral("بحث عن رقم-عنوان مسالة")), 0, 0);
  catalogueSearch_ = lineEdit(panel, "Text1");
  catalogueSearch_->installEventFilter(this);
  layout->addWidget(catalogueSearch_, 0, 1, 1, 3);
  catalogueModel_ = new QStandardItemModel(0, 2, this);
  catalogueModel_->setHorizontalHeaderLabels({QStringLiteral("العنوان"), QStringLiteral("الرقم")});
  catalogue_ = new QTableView(panel);
  catalogue_->setObjectName("DBGrid3");
  catalogue_->setModel(catalogueModel_);
  catalogue_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  catalogue_->setSelectionBehavior(QAbstractItemView::SelectRows);
  catalogue_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(catalogue_, 1, 0, 1, 4);
  singleRun_ = button(panel, "Command_stord_case", QStringLiteral("&تنفيذ مفرد"));
  singleRun_->setEnabled(false);
  layout->addWidget(singleRun_, 2, 0);
  layout->addWidget(label(panel, QStringLiteral("من رقم المسألة")), 2, 1);
  rangeFrom_ = lineEdit(panel, "Text_from");
  layout->addWidget(rangeFrom_, 2, 2);
  layout->addWidget(label(panel, QStringLiteral("الى")), 3, 1);
  rangeTo_ = lineEdit(panel, "Text_to");
  layout->addWidget(rangeTo_, 3, 2);
  batchStart_ = button(panel, "Command_AUTO_GET_CASE_NO_STORED_CASES", QStringLiteral("تنفيذ متسلسل"));
  layout->addWidget(batchStart_, 2, 3);
  // The batch continues by itself: this button is pressed in code and never shown.
  batchContinue_ = button(panel, "Command_AUTO_RUN_STORED_CASES",
                          QStringLiteral("تنفيذ المسائل تلقائياً ،يجب ان يبتعد الامر عن الانظار دون اخفائه"));
  batchContinue_->setVisible(false);
  connect(singleRun_, &QPushButton::clicked, this, &Form12::runSingleModelCase);
  connect(batchStart_, &QPushButton::clicked, this, &Form12::startBatch);
  connect(batchContinue_, &QPushButton::clicked, this, [this] { handOverNextQueued(); });
  for (QLineEdit* box : {rangeFrom_, rangeTo_}) box->installEventFilter(this);
  return panel;
}

QWidget* Form12::buildEstatePanel() {
  auto* panel = new QFrame;
  panel->setObjectName("Frame_tariqa");
  auto* layout = new QGridLayout(panel);
  layout->addWidget(label(panel, QStringLiteral("مقدار التركة")), 0, 0);
  amount_ = lineEdit(panel, "Text_tariqa_ammount");
  amount_->installEventFilter(this);
  layout->addWidget(amount_, 0, 1);
  layout->addWidget(label(panel, QStringLiteral("العملة")), 1, 0);
  currency_ = comboBox(panel, "Text_tariqa_currency", true);
  currency_->installEventFilter(this);
  currency_->lineEdit()->installEventFilter(this);
  layout->addWidget(currency_, 1, 1);
  estateConfirm_ = button(panel, "Command_tariqa", QStringLiteral("تنفيذ"));
  estateConfirm_->setEnabled(false);
  layout->addWidget(estateConfirm_, 2, 1);
  auto* currencies = button(panel, "Command3", QStringLiteral("جدو&ل العملات"));
  layout->addWidget(currencies, 2, 0);
  currencyModel_ = new QStandardItemModel(0, 1, this);
  currencyModel_->setHorizontalHeaderLabels({QStringLiteral("العملة")});
  currencyGrid_ = new QTableView(panel);
  currencyGrid_->setObjectName("DBGrid2");
  currencyGrid_->setModel(currencyModel_);
  currencyGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  currencyGrid_->setVisible(false);
  currencyGrid_->installEventFilter(this);
  layout->addWidget(currencyGrid_, 3, 0, 1, 2);
  layout->setRowStretch(3, 1);
  connect(estateConfirm_, &QPushButton::clicked, this, &Form12::confirmEstate);
  connect(currencies, &QPushButton::clicked, this, &Form12::showCurrencyGrid);
  connect(currencyModel_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    // The currency grid edits currency_name: a new line adds, a changed line renames, an emptied
    // line deletes.
    const QString before = item->data(Qt::UserRole).toString();
    const QString after = item->text().trimmed();
    if (before.isEmpty() && !after.isEmpty()) {
      db_.exec("INSERT OR IGNORE INTO currency_name (currency_name) VALUES (?)", {s(after)});
    } else if (!before.isEmpty() && after.isEmpty()) {
      db_.exec("DELETE FROM currency_name WHERE currency_name = ?", {s(before)});
    } else if (!before.isEmpty()) {
      db_.exec("UPDATE OR IGNORE currency_name SET currency_name = ? WHERE currency_name = ?", {s(after), s(before)});
    }
    QTimer::singleShot(0, this, &Form12::showCurrencyGrid);
  });
  return panel;
}

// ---- Load and the steps ------------------------------------------------------------------------

void Form12::load() {
  // The program is in use from the first entry window on; the self-test runs again only after an
  // orderly end.
  {
    data::Database::Transaction tx(db_);
    db_.exec("DELETE FROM CHECK_FILE");
    db_.exec("INSERT INTO CHECK_FILE (CHECK_FILE) VALUES ('1')");
    tx.commit();
  }
  fillStoredList(static_cast<int>(ListFilter::Whole));
  load_currency_list();
  const auto range = db_.query("SELECT storde_case_no FROM STORDE_STANDERD_FROM_TO ORDER BY storde_case_no");
  if (!range.empty()) {
    rangeFrom_->setText(q(data::asText(range.front().at(0))));
    rangeTo_->setText(q(data::asText(range.back().at(0))));
  }
  fillCombo(relationList_, db_, "SELECT relations FROM RELATIONS ORDER BY au");
  if (relationList_->count() > 0) relationList_->setEditText(relationList_->itemText(0));
  searchCatalogue();

  const auto stepRow = db_.first("SELECT case_type FROM CASE_TYPE");
  const std::string stepText = stepRow ? stepRow->text("case_type") : std::string();
  if (stepText == steps::kSource) {
    step_ = Step::Source;
    panels_->setCurrentWidget(sourcePanel_);
    sourceConfirm_->setEnabled(true);
    if (auto preset = db_.first("SELECT RLAS_TABLE FROM RLAS_TABLE")) sourceCombo_->setEditText(q(preset->text("RLAS_TABLE")));
  } else if (stepText == steps::kKind) {
    step_ = Step::Kind;
    panels_->setCurrentWidget(kindPanel_);
    kindConfirm_->setEnabled(true);
    if (auto preset = db_.first("SELECT TYPS_TABLE FROM TYPS_TABLE")) {
      kindCombo_->setCurrentIndex(kindCombo_->findText(q(preset->text("TYPS_TABLE"))));
    }
  } else if (stepText == steps::kEstate) {
    step_ = Step::Estate;
    panels_->setCurrentWidget(estatePanel_);
    currency_->setEditText(QStringLiteral("دينار"));
    estateConfirm_->setEnabled(true);
    amount_->setFocus();
  } else if (stepText == steps::kDetails) {
    step_ = Step::Details;
    panels_->setCurrentWidget(detailsPanel_);
    prepareDetails();
  } else if (stepText == steps::kModelCase) {
    step_ = Step::ModelCase;
    panels_->setCurrentWidget(modelCasePanel_);
    prepareModelCase();
  }
  refreshPickLists();
  QTimer::singleShot(0, this, &Form12::confirmByItself);
}

void Form12::prepareDetails() {
  runButton_->setEnabled(true);
  deceased_->setFocus();
  const auto first = db_.first("SELECT * FROM WARITH ORDER BY ar");
  if (!first) return;
  const double number = data::asNumber((*first)["case_no"]);
  if (number != 0) {
    caseNo_->setText(q(data::asText((*first)["case_no"])));
    caseNoShown_->setText(caseNo_->text());
    db_.exec("DELETE FROM case_no");
    // The list opens narrowed to the stored case's deceased.
    QTimer::singleShot(0, this, [this] { fillStoredList(static_cast<int>(ListFilter::NamePrefix), deceased_->text()); });
  }
  if (!data::isNull((*first)["deth_name"])) deceased_->setText(q(first->text("deth_name")));
  if (!data::isNull((*first)["ADRESS_ENTRY_NAME"])) addressee_->setEditText(q(first->text("ADRESS_ENTRY_NAME")));
  setAddresseeShown(!addressee_->currentText().isEmpty() && addressee_->currentText() != QStringLiteral("-"));
  if (!data::isNull((*first)["DATA_ENTRY_NAME"])) preparer_->setEditText(q(first->text("DATA_ENTRY_NAME")));
  if (!data::isNull((*first)["case_name"])) caseTitle_->setText(q(first->text("case_name")));
}

void Form12::prepareModelCase() {
  // The user's preparer list is kept; the reports of model cases name the default preparer.
  data::Database::Transaction tx(db_);
  db_.exec("DELETE FROM ADRESS_ENTRY_NAME_REPORT");
  db_.exec("DELETE FROM DATA_ENTRY_NAME_REPORT");
  db_.exec("INSERT INTO DATA_ENTRY_NAME_REPORT (DATA_ENTRY_NAME) VALUES (?)", {std::string(kDefaultPreparer)});
  db_.exec("INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES ('-')");
  tx.commit();
  catalogueSearch_->setFocus();
  singleRun_->setEnabled(true);
}

void Form12::confirmByItself() {
  if (platform::ProgramEnd::isEnding()) return;
  switch (step_) {
    case Step::Source: {
      const QString text = sourceCombo_->currentText();
      if (text == QString::fromUtf8(kSourceNew) || text == QString::fromUtf8(kSourceModel)) {
        sourceConfirm_->click();
      } else {
        showPanelToUser(sourcePanel_);
      }
      break;
    }
    case Step::Kind:
      if (kindCombo_->currentIndex() >= 0) {
        kindConfirm_->click();
      } else {
        showPanelToUser(kindPanel_);
      }
      break;
    case Step::ModelCase:
      // A running batch hands over its next case without the user.
      if (!db_.query("SELECT 1 FROM STORDE_STANDERD_TEMP LIMIT 1").empty()) batchContinue_->click();
      break;
    default:
      break;
  }
}

void Form12::showPanelToUser(QWidget* panel) {
  panel->setVisible(true);
  panels_->setCurrentWidget(panel);
  panel->setFocus();
}

void Form12::confirmSource() {
  const QString text = sourceCombo_->currentText();
  data::Database::Transaction tx(db_);
  db_.exec("DELETE FROM ENABLED_CHECK");
  if (text == QString::fromUtf8(kSourceNew)) {
    mail_.Text_RLAS = "ج";
    db_.exec("INSERT INTO ENABLED_CHECK (ENABLED_CHECK) VALUES ('جديدة')");
  } else if (text == QString::fromUtf8(kSourceModel)) {
    mail_.Text_RLAS = "خ";
    mail_.Text_stored_case_procejer = "1";
    mail_.Text_stord_standerd_case_keyup = "1";
    db_.exec("INSERT INTO ENABLED_CHECK (ENABLED_CHECK) VALUES ('مخزونة')");
  } else {
    tx.commit();
    return;
  }
  tx.commit();
  accept();
}

void Form12::confirmKind() {
  const QString text = kindCombo_->currentText();
  if (text == QString::fromUtf8(kKindSingle)) {
    mail_.Text_TYPS = "م";
  } else if (text == QString::fromUtf8(kKindSuccessive)) {
    mail_.Text_TYPS = "ن";
  } else {
    return;  // nothing chosen yet: the panel stays for the user
  }
  accept();
}

void Form12::escapePressed() {
  if (currencyGrid_->isVisible()) {
    currencyGrid_->setVisible(false);
    load_currency_list();
  }
  hideRelationList();
}

void Form12::setAmountText(const QString& amount) { amount_->setText(amount); }

void Form12::load_currency_list() {
  currency_->clear();
  for (const data::Row& row : db_.query("SELECT currency_name FROM currency_name ORDER BY currency_name")) {
    currency_->addItem(q(data::asText(row.at(0))));
  }
  currency_->setEditText({});
}

// ---- Details: header, pick lists, run ---------------------------------------------------------

void Form12::refreshPickLists() {
  fillCombo(preparer_, db_, "SELECT DATA_ENTRY_NAME FROM DATA_ENTRY_NAME ORDER BY DATA_ENTRY_NAME");
  fillCombo(addressee_, db_, "SELECT ADRESS_ENTRY_NAME FROM ADRESS_ENTRY_NAME ORDER BY ADRESS_ENTRY_NAME");
}

void Form12::writeHeader() {
  entry::writeHeader(db_, {s(deceased_->text()), s(caseTitle_->text()), s(preparer_->currentText()),
                           s(addressee_->currentText())});
}

void Form12::leavePickList(bool preparer) {
  const std::string text = s(preparer ? preparer_->currentText() : addressee_->currentText());
  // The key of the list refuses a name it already holds.
  db_.exec(preparer ? "INSERT OR IGNORE INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES (?)"
                    : "INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES (?)",
           {text});
  refreshPickLists();
  writeHeader();
}

void Form12::setAddresseeShown(bool shown) {
  addresseeFrame_->setVisible(shown);
  addresseeToggle_->setText(QString::fromUtf8(shown ? kHideAddressee : kShowAddressee));
}

void Form12::toggleAddressee() {
  if (addresseeToggle_->text() == QString::fromUtf8(kShowAddressee)) {
    setAddresseeShown(true);
    addressee_->setFocus();
  } else if (addresseeToggle_->text() == QString::fromUtf8(kHideAddressee)) {
    setAddresseeShown(false);
    addressee_->setEditText(QStringLiteral("-"));
  }
}

void Form12::flushHeirs() {
  heirs_->flush();
}

void Form12::run() {
  flushHeirs();
  if (db_.query("SELECT 1 FROM WARITH LIMIT 1").empty()) {
    refuse(QStringLiteral("تفاصيل المسألة غير مكتملة"));
    return;
  }
  if (deceased_->text().isEmpty()) {
    refuse(QStringLiteral("ادخل اسم المتوفي"));
    return;
  }
  if (preparer_->currentText().isEmpty()) {
    refuse(QStringLiteral("ادخل اسم المعد"));
    return;
  }
  {
    data::Database::Transaction tx(db_);
    writeHeader();
    db_.exec("DELETE FROM REPORT_DESTRIBUTER");
    db_.exec("DELETE FROM ADRESS_ENTRY_NAME_REPORT");
    const QString addressee = addressee_->currentText();
    if (!addressee.isEmpty() && addressee != QStringLiteral("-")) {
      db_.exec("INSERT INTO ADRESS_ENTRY_NAME_REPORT (ADRESS_ENTRY_NAME) VALUES (?)", {s(addressee)});
    }
    db_.exec("DELETE FROM DATA_ENTRY_NAME_REPORT");
    const QString preparer = preparer_->currentText();
    if (!preparer.isEmpty() && preparer != QStringLiteral("-")) {
      db_.exec("INSERT INTO DATA_ENTRY_NAME_REPORT (DATA_ENTRY_NAME) VALUES (?)", {s(preparer)});
    }
    tx.commit();
  }
  mail_.Text_deth_name = s(deceased_->text());
  mail_.Text_case_no = s(caseNo_->text());
  accept();
}

void Form12::animateRunCaption() {
  static const char* const kCaptions[] = {"تنفيذ", "ت", "تن", "تنف", "تنفي", "تنفيذ"};
  const QString now = runButton_->text();
  for (int i = 0; i < 5; ++i) {
    if (now == QString::fromUtf8(kCaptions[i])) {
      runButton_->setText(QString::fromUtf8(kCaptions[i + 1]));
      if (i == 4) runCaption_.stop();
      return;
    }
  }
}

// ---- Heirs grid and relation list --------------------------------------------------------------

bool Form12::checkHeirCell(int row, int column, const QString& value) {
  std::optional<std::string> refusal;
  if (column == HeirsModel::kRelationColumn) {
    refusal = checkRelation(db_, s(value), RelationCheck::RelationCell);
  } else {
    refusal = checkRelation(db_, s(heirs_->cell(row, HeirsModel::kRelationColumn)), RelationCheck::NameCell);
  }
  if (refusal) refuse(q(*refusal));
  return !refusal;
}

void Form12::showRelationList(const QString& text) {
  const QModelIndex current = heirsGrid_->currentIndex();
  placeRelationList(current.isValid() ? current.row() : 0);
  if (!text.isNull()) relationList_->setEditText(text);
  relationList_->setVisible(true);
  relationList_->raise();
  relationList_->setFocus();
}

void Form12::hideRelationList() { relationList_->setVisible(false); }

void Form12::placeRelationList(int row) {
  // Just below the row in hand, over the grid's relation column.
  const QRect cell = heirsGrid_->visualRect(heirs_->index(row, HeirsModel::kRelationColumn));
  const QPoint below = heirsGrid_->viewport()->mapTo(detailsPanel_, QPoint(cell.left(), cell.bottom() + 1));
  relationList_->setGeometry(below.x(), below.y(), std::max(cell.width(), 200), relationList_->sizeHint().height());
}

void Form12::ADD_RELATION() {
  const QString text = relationList_->currentText();
  if (auto refusal = checkRelation(db_, s(text), RelationCheck::RelationList)) {
    refuse(q(*refusal));
    return;
  }
  QModelIndex current = heirsGrid_->currentIndex();
  const int row = current.isValid() ? current.row() : heirs_->heirRows();
  heirsGrid_->setFocus();
  heirs_->setCellUnchecked(row, HeirsModel::kRelationColumn, text);
  hideRelationList();
  // On to the next row's name: leaving the row writes it.
  heirs_->flush();
  const int next = std::min(row + 1, heirs_->rowCount() - 1);
  heirsGrid_->setCurrentIndex(heirs_->index(next, HeirsModel::kNameColumn));
  db_.exec("UPDATE WARITH SET deth_name = ?", {s(deceased_->text())});
}

// ---- Archive ----------------------------------------------------------------------------------

void Form12::fillStoredList(int filter, const QString& text) {
  loadingStoredList_ = true;
  storedModel_->removeRows(0, storedModel_->rowCount());
  for (const StoredCaseLine& line : storedCaseList(db_, static_cast<ListFilter>(filter), s(text))) {
    storedModel_->appendRow({new QStandardItem(q(line.deceased)), new QStandardItem(QString::number(line.number))});
  }
  loadingStoredList_ = false;
}

void Form12::recall(long long number) {
  flushHeirs();
  std::optional<CaseHeader> header = recallCase(db_, number);
  if (!header) {
    // No stored case has that number: the case in hand stays, and so does its number.
    caseNoShown_->setText(caseNo_->text());
    return;
  }
  caseNo_->setText(QString::number(number));
  caseNoShown_->setText(caseNo_->text());
  caseTitle_->setText(q(header->title));
  deceased_->setText(q(header->deceased));
  refreshPickLists();
  preparer_->setEditText(q(header->preparer));
  addressee_->setEditText(q(header->addressee));
  setAddresseeShown(!header->addressee.empty() && header->addressee != "-");
  heirs_->reload();
}

void Form12::recallFromNumberBox() {
  if (caseNoShown_->text().isEmpty()) {
    caseNoShown_->setText(caseNo_->text());
    return;
  }
  recall(static_cast<long long>(leadingNumber(s(caseNoShown_->text()))));
}

void Form12::recallFromList() {
  const QModelIndex current = storedList_->currentIndex();
  if (!current.isValid()) return;
  recall(static_cast<long long>(leadingNumber(s(storedModel_->item(current.row(), 1)->text()))));
}

void Form12::storeCase() {
  flushHeirs();
  if (preparer_->currentText().isEmpty()) {
    refuse(QStringLiteral("ادخل اسم المعد"));
    return;
  }
  if (addressee_->currentText().isEmpty()) db_.exec("INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES ('-')");
  if (isStoredCase(db_, static_cast<long long>(leadingNumber(s(caseNo_->text()))))) {
    refuse(QStringLiteral("مسألة مخزونة "));
    return;
  }
  if (db_.query("SELECT 1 FROM WARITH LIMIT 1").empty() || deceased_->text().isEmpty()) {
    refuse(QStringLiteral("تفاصيل المسألة غير مكتملة"));
    return;
  }
  if (caseTitle_->text().isEmpty()) caseTitle_->setText(deceased_->text());
  const long long number = nextCaseNumber(db_);
  caseNoShown_->setText(QString::number(number));
  caseNo_->setText(caseNoShown_->text());
  entry::storeCase(db_, {s(deceased_->text()), s(caseTitle_->text()), s(preparer_->currentText()),
                         s(addressee_->currentText())},
                   number);
  heirs_->reload();
  refreshPickLists();
  Dialogs::instance().message(QStringLiteral("  تم خزن المسالة تحت رقم التسلسل    ") + QString::number(number));
  fillStoredList(static_cast<int>(ListFilter::ExactNumber), caseNoShown_->text());
  caseNoShown_->setFocus();
}

void Form12::rewriteCase() {
  flushHeirs();
  if (preparer_->currentText().isEmpty()) {
    refuse(QStringLiteral("ادخل اسم المعد"));
    return;
  }
  if (db_.query("SELECT 1 FROM WARITH LIMIT 1").empty() || deceased_->text().isEmpty()) {
    refuse(QStringLiteral("تفاصيل المسألة غير مكتملة"));
    return;
  }
  if (caseTitle_->text().isEmpty() || caseNo_->text().isEmpty()) return;
  entry::rewriteCase(db_, {s(deceased_->text()), s(caseTitle_->text()), s(preparer_->currentText()),
                           s(addressee_->currentText())},
                     static_cast<long long>(leadingNumber(s(caseNo_->text()))));
  Dialogs::instance().message(QStringLiteral("  تم تعديل المسالة  رقم     ") + caseNo_->text());
  fillStoredList(static_cast<int>(ListFilter::Whole));
}

void Form12::deleteCase() {
  if (caseNo_->text().isEmpty()) return;
  if (Dialogs::instance().message(QStringLiteral(" هل ترغب بحذف المسألة ؟"), BoxIcon::None, BoxButtons::YesNo) !=
      BoxAnswer::Yes) {
    return;
  }
  const QString deleted = caseNo_->text();
  entry::deleteCase(db_, static_cast<long long>(leadingNumber(s(deleted))));
  caseTitle_->clear();
  deceased_->clear();
  heirs_->reload();
  // The message names the case that was deleted.
  Dialogs::instance().message(QStringLiteral("  تم حذف المسالة  رقم     ") + deleted);
  caseNo_->clear();
  caseNoShown_->clear();
  fillStoredList(static_cast<int>(ListFilter::Whole));
}

void Form12::newCase() {
  db_.exec("DELETE FROM WARITH");
  hideRelationList();
  heirs_->reload();
  caseTitle_->clear();
  caseNo_->clear();
  deceased_->clear();
  caseNoShown_->clear();
  preparer_->setEditText({});
  deceased_->setFocus();
  fillStoredList(static_cast<int>(ListFilter::Whole));
}

// ---- Model cases ------------------------------------------------------------------------------

void Form12::searchCatalogue() {
  const std::string text = s(catalogueSearch_->text());
  std::vector<data::Row> rows;
  if (text.empty()) {
    rows = db_.query("SELECT storde_case_no, storde_case_name FROM STORDE_STANDERD ORDER BY storde_case_no");
  } else if (leadingNumber(text) != 0 || text.find_first_not_of("0 ") == std::string::npos) {
    rows = db_.query("SELECT storde_case_no, storde_case_name FROM STORDE_STANDERD WHERE storde_case_no = ?",
                     {static_cast<std::int64_t>(leadingNumber(text))});
  } else {
    rows = db_.query(
        "SELECT storde_case_no, storde_case_name FROM STORDE_STANDERD WHERE instr(storde_case_name, ?) <> 0 "
        "ORDER BY storde_case_name",
        {text});
  }
  catalogueModel_->removeRows(0, catalogueModel_->rowCount());
  for (const data::Row& row : rows) {
    catalogueModel_->appendRow({new QStandardItem(q(data::asText(row.at(1)))), new QStandardItem(q(data::asText(row.at(0))))});
  }
  if (catalogueModel_->rowCount() > 0) catalogue_->setCurrentIndex(catalogueModel_->index(0, 0));
}

void Form12::runSingleModelCase() {
  const QModelIndex current = catalogue_->currentIndex();
  if (!current.isValid()) return;
  const QString number = catalogueModel_->item(current.row(), 1)->text();
  if (number.isEmpty()) return;
  mail_.Text_stord_case = s(number);
  accept();
}

void Form12::startBatch() {
  db_.exec("INSERT OR IGNORE INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES (?)", {std::string(kDefaultPreparer)});
  db_.exec("INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES ('-')");
  const auto from = static_cast<std::int64_t>(leadingNumber(s(rangeFrom_->text())));
  const auto to = static_cast<std::int64_t>(leadingNumber(s(rangeTo_->text())));
  if (to < from) return;
  {
    data::Database::Transaction tx(db_);
    db_.exec("DELETE FROM STORDE_STANDERD_FROM_TO");
    db_.exec("INSERT INTO STORDE_STANDERD_FROM_TO SELECT * FROM STORDE_STANDERD WHERE storde_case_no >= ? AND "
             "storde_case_no <= ?",
             {from, to});
    db_.exec("DELETE FROM STORDE_STANDERD_TEMP");
    db_.exec("INSERT INTO STORDE_STANDERD_TEMP SELECT * FROM STORDE_STANDERD WHERE storde_case_no >= ? AND "
             "storde_case_no <= ?",
             {from, to});
    tx.commit();
  }
  handOverNextQueued();
}

bool Form12::handOverNextQueued() {
  const auto next = db_.first("SELECT rowid, storde_case_no FROM STORDE_STANDERD_TEMP ORDER BY storde_case_no, rowid");
  if (!next) return false;
  mail_.Text_stord_case = data::asText(next->at(1));
  db_.exec("DELETE FROM STORDE_STANDERD_TEMP WHERE rowid = ?", {next->at(0)});
  accept();
  return true;
}

// ---- Estate ------------------------------------------------------------------------------------

void Form12::keepAmount() {
  data::Database::Transaction tx(db_);
  db_.exec("DELETE FROM tarika_amount");
  const double amount = leadingNumber(s(amount_->text()));
  if (amount != 0) db_.exec("INSERT INTO tarika_amount (tarika_amount) VALUES (?)", {amount});
  tx.commit();
}

void Form12::confirmEstate() {
  if (amount_->text().isEmpty()) {
    refuse(QStringLiteral("حدد مقدار التركة"));
    return;
  }
  if (currency_->currentText().isEmpty()) {
    refuse(QStringLiteral("حدد العملة"));
    return;
  }
  keepAmount();
  data::Database::Transaction tx(db_);
  db_.exec("INSERT OR IGNORE INTO currency_name (currency_name) VALUES (?)", {s(currency_->currentText())});
  db_.exec("DELETE FROM TAWHEED");
  db_.exec("DELETE FROM TAWHEED_CHILED");
  db_.exec("DELETE FROM REPORT_DESTRIBUTER");
  db_.exec("INSERT INTO REPORT_DESTRIBUTER (REPORT_DESTRIBUTER) VALUES ('تركة')");
  tx.commit();
  mail_.Text_tariqa_ammount = s(amount_->text());
  mail_.Text_tariqa_currency = s(currency_->currentText());
  accept();
}

void Form12::showCurrencyGrid() {
  currencyModel_->blockSignals(true);
  currencyModel_->removeRows(0, currencyModel_->rowCount());
  for (const data::Row& row : db_.query("SELECT currency_name FROM currency_name ORDER BY currency_name")) {
    auto* item = new QStandardItem(q(data::asText(row.at(0))));
    item->setData(item->text(), Qt::UserRole);
    currencyModel_->appendRow(item);
  }
  currencyModel_->appendRow(new QStandardItem());  // the line for a new currency
  currencyModel_->blockSignals(false);
  currencyGrid_->reset();
  currencyGrid_->setVisible(true);
  currencyGrid_->setFocus();
}

// ---- Keys and focus ----------------------------------------------------------------------------

bool Form12::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* key = (type == QEvent::KeyPress || type == QEvent::KeyRelease) ? static_cast<QKeyEvent*>(event) : nullptr;
  const bool enter = key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);

  if (watched == runButton_ && (type == QEvent::MouseMove || type == QEvent::Enter)) {
    runCaption_.start();
    return false;
  }
  if (watched == heirsGrid_ && type == QEvent::FocusIn) hideRelationList();
  if (watched == heirsGrid_ && type == QEvent::FocusOut) {
    if (!relationList_->hasFocus()) heirs_->flush();
    db_.exec("UPDATE WARITH SET deth_name = ?", {s(deceased_->text())});
  }
  if (watched == heirsGrid_->viewport() && type == QEvent::MouseButtonPress) {
    const QModelIndex at = heirsGrid_->indexAt(static_cast<QMouseEvent*>(event)->pos());
    if (at.isValid()) placeRelationList(at.row());
  }
  if (watched == heirsGrid_ && type == QEvent::KeyPress) {
    const QModelIndex current = heirsGrid_->currentIndex();
    const int column = current.isValid() ? current.column() : -1;
    if (key->key() == Qt::Key_F5 && column == HeirsModel::kRelationColumn) {
      showRelationList();
      return true;
    }
    if (key->key() == Qt::Key_Delete && column == HeirsModel::kRelationColumn) {
      heirs_->setCellUnchecked(current.row(), column, QString());
      return true;
    }
    if (enter && current.isValid()) {
      if (relationList_->isVisible()) {
        ADD_RELATION();
      } else if (heirs_->cell(current.row(), 0).isEmpty() && heirs_->cell(current.row(), 1).isEmpty()) {
        preparer_->setFocus();
      } else {
        heirs_->flush();
        heirsGrid_->setCurrentIndex(heirs_->index(std::min(current.row() + 1, heirs_->rowCount() - 1), column));
      }
      return true;
    }
    // A letter typed into an empty relation cell opens the relation list with it.
    if (column == HeirsModel::kRelationColumn && heirs_->cell(current.row(), column).isEmpty() &&
        !key->text().isEmpty() && key->text().at(0).isPrint()) {
      showRelationList(key->text());
      return true;
    }
  }
  if ((watched == relationList_ || watched == relationList_->lineEdit()) && type == QEvent::KeyPress) {
    if (enter) {
      ADD_RELATION();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      heirsGrid_->setFocus();
      hideRelationList();
      return true;
    }
  }
  // The preparer and addressee boxes add their text to their lists when they are left.
  if ((watched == preparer_->lineEdit() || watched == addressee_->lineEdit()) && type == QEvent::FocusOut &&
      step_ == Step::Details) {
    leavePickList(watched == preparer_->lineEdit());
  }
  if (watched == preparer_->lineEdit() && enter && type == QEvent::KeyPress) {
    caseNoShown_->setFocus();
    return true;
  }
  if ((watched == caseNoShown_ || watched == deceased_ || watched == addressee_->lineEdit() || watched == rangeFrom_ ||
       watched == rangeTo_) &&
      type == QEvent::FocusIn) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
  }
  if (watched == caseNoShown_) {
    if (type == QEvent::KeyPress && enter) {
      if (!caseNoShown_->text().isEmpty()) fillStoredList(static_cast<int>(ListFilter::ExactNumber), caseNoShown_->text());
      deceased_->setFocus();
      return true;
    }
    if (type == QEvent::KeyRelease && !enter) {
      fillStoredList(static_cast<int>(caseNoShown_->text().isEmpty() ? ListFilter::Whole : ListFilter::NumberPrefix),
                     caseNoShown_->text());
      if (key->key() == Qt::Key_Left) deceased_->setFocus();
      if (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown) storedList_->setFocus();
    }
    if (type == QEvent::FocusOut) recallFromNumberBox();
  }
  if (watched == deceased_ && type == QEvent::KeyRelease) {
    fillStoredList(static_cast<int>(deceased_->text().isEmpty() ? ListFilter::Whole : ListFilter::NamePrefix),
                   deceased_->text());
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown) storedList_->setFocus();
    if (key->key() == Qt::Key_Right) caseNoShown_->setFocus();
    if (enter) {
      heirsGrid_->setFocus();
      heirsGrid_->setCurrentIndex(heirs_->index(0, HeirsModel::kRelationColumn));
    }
  }
  if (watched == deceased_ && type == QEvent::KeyPress && enter) return true;
  if (watched == storedList_) {
    if (type == QEvent::FocusIn) recallFromList();
    if (type == QEvent::KeyRelease) {
      recallFromList();
      if (key->key() == Qt::Key_Home) deceased_->setFocus();
      if (enter) heirsGrid_->setFocus();
    }
  }
  if (watched == catalogueSearch_ && type == QEvent::KeyRelease) searchCatalogue();
  if (watched == amount_ && type == QEvent::FocusOut) keepAmount();
  if (watched == amount_ && type == QEvent::KeyPress && enter) {
    currency_->setFocus();
    return true;
  }
  if ((watched == currency_ || watched == currency_->lineEdit()) && type == QEvent::KeyPress && enter) {
    amount_->setFocus();
    return true;
  }
  if (watched == currencyGrid_ && type == QEvent::KeyPress && key->key() == Qt::Key_Delete) {
    const QModelIndex current = currencyGrid_->currentIndex();
    if (current.isValid()) currencyModel_->item(current.row())->setText(QString());
    return true;
  }
  return FixedWindow::eventFilter(watched, event);
}

}  // namespace tarnafal::entry
