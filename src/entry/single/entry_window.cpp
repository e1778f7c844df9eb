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
#include <QMenu>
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
#include "entry/common/case_steps.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/common/cell_button_delegate.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/popup_list.hpp"
#include "entry/common/preparer_addressee.hpp"
#include "entry/common/relation_rules.hpp"
#include "entry/common/run_caption.hpp"
#include "entry/common/report_names.hpp"
#include "entry/common/stored_case_list_model.hpp"
#include "entry/common/stored_case_list_view.hpp"
#include "input/first_key_input.hpp"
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


// The shared control makers under the short names this window uses.
constexpr auto button = makeButton;
constexpr auto lineEdit = makeLineEdit;
constexpr auto comboBox = makeComboBox;
constexpr auto withinWindow = focusMovedWithinWindow;

QLabel* label(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

const char* kRunCaption = "تنفيذ";
}  // namespace

Form12::Form12(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
               QWidget* parent)
    : FixedWindow(parent), db_(db), mail_(mail), solving_(solving), programDir_(programDir) {
  setObjectName("Form12");
  staysOpenOnTitleBarClose();
  setWindowTitle(QStringLiteral("مسألة مفردة"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  buildWindowButtons();
  top->addWidget(endProgram_);
  top->addWidget(mainMenu_);
  top->addWidget(minimise_);
  top->addStretch();
  top->addWidget(makeLanguageOption(this, optionAr_, optionEn_));

  panels_ = new QStackedWidget(this);
  emptyPanel_ = new QWidget(panels_);
  panels_->addWidget(emptyPanel_);
  // The source and kind steps are the entry windows' shared steps.
  caseSteps_ = new CaseSteps(db_, mail_, this);
  connect(caseSteps_, &CaseSteps::answered, this, &QDialog::accept);
  panels_->addWidget(sourcePanel_ = caseSteps_->sourcePanel());
  panels_->addWidget(kindPanel_ = caseSteps_->kindPanel());
  panels_->addWidget(detailsPanel_ = buildDetailsPanel());
  // The model-case and estate steps are the entry windows' shared steps.
  modelCase_ = new ModelCaseStep(db_, mail_, this);
  connect(modelCase_, &ModelCaseStep::answered, this, &QDialog::accept);
  connect(modelCase_, &ModelCaseStep::batchStarting, this, [this] {
    db_.exec("INSERT OR IGNORE INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES (?)", {std::string(kDefaultPreparer)});
    db_.exec("INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES ('-')");
  });
  panels_->addWidget(modelCasePanel_ = modelCase_->panel());
  estate_ = new EstateStep(db_, mail_, true, this);
  connect(estate_, &EstateStep::answered, this, &QDialog::accept);
  panels_->addWidget(estatePanel_ = estate_->panel());
  panels_->setCurrentWidget(emptyPanel_);
  layout->addWidget(panels_, 1);
  setTabOrderOfDetails();
  serveFirstKey();

  load();
}

Form12::~Form12() = default;

void Form12::serveFirstKey() {
  // While "AR" is selected, the first Latin key typed into an empty name field becomes its Arabic
  // letter and the keyboard moves on to Arabic; the window keeps its own input state.
  firstKey_ = new input::MAP_FIRST_KEY_TO_ARABIC(optionAr_, this);
  firstKey_->serve(deceased_);
  firstKey_->serve(preparer_);
  firstKey_->serve(addressee_);
  firstKey_->serve(relationList_);
  firstKey_->serveGrid(heirsGrid_, {HeirsModel::kNameColumn});
}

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

  pickLists_ = new PreparerAddressee(db_, panel, {"Command6", false}, [this] { writeHeader(); });
  pickLists_->active = [this] { return step_ == Step::Details; };
  preparer_ = pickLists_->preparer();
  addressee_ = pickLists_->addressee();
  grid->addWidget(pickLists_->preparerLabel(), 1, 0);
  grid->addWidget(preparer_, 1, 1);
  grid->addWidget(pickLists_->deletePreparer(), 1, 2);
  grid->addWidget(pickLists_->deleteAllPreparers(), 1, 3);
  grid->addWidget(pickLists_->toggle(), 1, 4);
  grid->addWidget(pickLists_->addresseeFrame(), 2, 0, 1, 5);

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
  auto* heirsDelegate = new CellButtonDelegate(this, {HeirsModel::kRelationColumn}, heirsGrid_);
  heirsGrid_->setItemDelegate(heirsDelegate);
  connect(heirsDelegate, &CellButtonDelegate::buttonClicked, this, [this](const QModelIndex& index) {
    heirsGrid_->setCurrentIndex(index);
    showRelationList();
  });
  heirsGrid_->installEventFilter(this);
  heirsGrid_->viewport()->installEventFilter(this);
  connect(heirsGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex&, const QModelIndex&) { heirs_->flush(); });
  // A press on a row's header selects the whole row (the view's own selection finds no column
  // right to left).
  connect(heirsGrid_->verticalHeader(), &QHeaderView::sectionPressed, this, &Form12::selectHeirRow);
  // A row goes through its context menu, on a cell or on the row's header alike.
  heirsGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(heirsGrid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { heirsContextMenu(heirsGrid_->viewport(), pos, heirsGrid_->rowAt(pos.y())); });
  heirsGrid_->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(heirsGrid_->verticalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    heirsContextMenu(heirsGrid_->verticalHeader(), pos, heirsGrid_->verticalHeader()->logicalIndexAt(pos));
  });
  grid->addWidget(heirsGrid_, 3, 0, 1, 3);

  storedModel_ = new StoredCaseListModel(QString::fromUtf8(texts::kStoredListDeceased),
                                         QString::fromUtf8(texts::kStoredListNumber), this);
  auto* storedList = new StoredCaseListView(panel);
  storedList_ = storedList;
  storedList_->setObjectName("DBGrid_put");
  storedList_->setModel(storedModel_);
  storedList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  storedList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  storedList_->setToolTip(QStringLiteral("مفتاح هوم للانتقال الى حقل اسم المتوفي"));
  storedList_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // A case is recalled when the user chooses it in the list, never because the list took the focus.
  connect(storedList, &StoredCaseListView::chosen, this, [this](int row, int key) {
    recall(storedModel_->numberAt(row));
    if (key == Qt::Key_Home) deceased_->setFocus();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) heirsGrid_->setFocus();
  });
  grid->addWidget(storedList_, 3, 3, 1, 2);

  relationList_ = new PopUpList("DBList_relation", panel);
  relationList_->setVisible(false);
  connect(relationList_, &PopUpList::chosen, this, &Form12::ADD_RELATION);
  connect(relationList_, &PopUpList::escaped, this, [this] {
    heirsGrid_->setFocus();
    hideRelationList();
  });

  auto* archiveRow = new QHBoxLayout;
  auto* save = button(panel, "Command_save", QStringLiteral("&خزن"));
  auto* edit = button(panel, "Command_edit", QStringLiteral("ت&عديل"));
  auto* remove = button(panel, "Command_delete", QStringLiteral("&حذف"));
  auto* fresh = button(panel, "Command_new", QStringLiteral("مسألة &جديدة"));
  runButton_ = button(panel, "Command1", QString::fromUtf8(kRunCaption));
  runButton_->setEnabled(false);
  new RunCaptionAnimation(runButton_);
  for (QPushButton* b : {save, edit, remove, fresh}) archiveRow->addWidget(b);
  archiveRow->addStretch();
  archiveRow->addWidget(runButton_);
  grid->addLayout(archiveRow, 4, 0, 1, 5);
  grid->setRowStretch(3, 1);

  connect(runButton_, &QPushButton::clicked, this, &Form12::run);
  connect(save, &QPushButton::clicked, this, &Form12::storeCase);
  connect(edit, &QPushButton::clicked, this, &Form12::rewriteCase);
  connect(remove, &QPushButton::clicked, this, &Form12::deleteCase);
  connect(fresh, &QPushButton::clicked, this, &Form12::newCase);

  for (QWidget* w : {static_cast<QWidget*>(caseNoShown_), static_cast<QWidget*>(deceased_)}) w->installEventFilter(this);
  // An editable combo box is the focus widget itself (its edit line hands the focus to it), so the
  // combo box is where its keys arrive.
  preparer_->installEventFilter(this);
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
  fillCombo(relationList_, db_, "SELECT relations FROM RELATIONS ORDER BY au");
  if (relationList_->count() > 0) relationList_->setEditText(relationList_->itemText(0));
  modelCase_->load();

  const auto stepRow = db_.first("SELECT case_type FROM CASE_TYPE");
  const std::string stepText = stepRow ? stepRow->text("case_type") : std::string();
  if (stepText == steps::kSource) {
    step_ = Step::Source;
    panels_->setCurrentWidget(sourcePanel_);
    caseSteps_->prepareSource();
  } else if (stepText == steps::kKind) {
    step_ = Step::Kind;
    panels_->setCurrentWidget(kindPanel_);
    caseSteps_->prepareKind();
  } else if (stepText == steps::kEstate) {
    step_ = Step::Estate;
    panels_->setCurrentWidget(estatePanel_);
    estate_->prepare();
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
  // A test problem the training left in the case table is no case of the user's: its number is the
  // problem's, not a stored case's, and store, rewrite and delete must never take it for one. The
  // window opens on a new, empty case; the problem stays in its bank.
  if (caseInHandIsTestProblem(db_)) {
    db_.exec("DELETE FROM WARITH");
    heirs_->reload();
  }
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
  if (!data::isNull((*first)["deth_name"])) {
    deceased_->setText(q(first->text("deth_name")));
    deceased_->setCursorPosition(0);
  }
  if (!data::isNull((*first)["ADRESS_ENTRY_NAME"])) addressee_->setEditText(q(first->text("ADRESS_ENTRY_NAME")));
  pickLists_->showAddressee(addressee_->currentText());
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
  modelCase_->prepare();
}

void Form12::confirmByItself() {
  if (platform::ProgramEnd::isEnding()) return;
  switch (step_) {
    case Step::Source:
      if (!caseSteps_->confirmSourceByItself()) showPanelToUser(sourcePanel_);
      break;
    case Step::Kind:
      if (!caseSteps_->confirmKindByItself()) showPanelToUser(kindPanel_);
      break;
    case Step::ModelCase:
      // A running batch hands over its next case without the user.
      if (modelCase_->batchRunning()) modelCase_->continueBatch();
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

void Form12::escapePressed() {
  estate_->closeCurrencyGrid();
  hideRelationList();
}

void Form12::setAmountText(const QString& amount) { estate_->setAmountText(amount); }

void Form12::load_currency_list() { estate_->load_currency_list(); }

// ---- Details: header, pick lists, run ---------------------------------------------------------

void Form12::refreshPickLists() { pickLists_->refreshLists(); }

void Form12::writeHeader() {
  entry::writeHeader(db_, {s(deceased_->text()), s(caseTitle_->text()), s(preparer_->currentText()),
                           s(addressee_->currentText())});
}

void Form12::setAddresseeShown(bool shown) { pickLists_->setAddresseeShown(shown); }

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
    writeReportNames(db_, s(preparer_->currentText()), s(addressee_->currentText()));
    tx.commit();
  }
  mail_.Text_deth_name = s(deceased_->text());
  mail_.Text_case_no = s(caseNo_->text());
  accept();
}

// ---- Heirs grid and relation list --------------------------------------------------------------

bool Form12::checkHeirCell(int row, int column, const QString& value) {
  std::optional<std::string> refusal;
  if (column == HeirsModel::kRelationColumn) {
    refusal = checkRelation(db_, s(value), RelationCheck::RelationCell, RelationScope::singleCase(heirs_->lineId(row)));
  } else {
    refusal = checkRelation(db_, s(heirs_->cell(row, HeirsModel::kRelationColumn)), RelationCheck::NameCell);
  }
  // The cell editor is still committing: a message box opened now would take its focus and the view
  // would close and delete the editor under the commit. The refused value is dropped at once (the
  // cell keeps its previous value) and the message follows once the editor is closed.
  if (refusal) {
    const QString text = q(*refusal);
    QTimer::singleShot(0, this, [text] { refuse(text); });
  }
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
  QModelIndex current = heirsGrid_->currentIndex();
  const int row = current.isValid() ? current.row() : heirs_->heirRows();
  // The row's own stored relation is being replaced and does not count against the choice.
  if (auto refusal = checkRelation(db_, s(text), RelationCheck::RelationList, RelationScope::singleCase(heirs_->lineId(row)))) {
    refuse(q(*refusal));
    return;
  }
  heirsGrid_->setFocus();
  heirs_->setCellUnchecked(row, HeirsModel::kRelationColumn, text);
  hideRelationList();
  // The chosen relation is written at once; the heir's name comes next, in the same row.
  heirs_->flush();
  heirsGrid_->setCurrentIndex(heirs_->index(row, HeirsModel::kNameColumn));
  db_.exec("UPDATE WARITH SET deth_name = ?", {s(deceased_->text())});
}

void Form12::deleteHeirRow(int row) {
  // The new-row line holds no stored heir.
  if (row < 0 || row >= heirs_->heirRows()) return;
  if (Dialogs::instance().message(QString::fromUtf8(texts::kDeleteHeirRow), BoxIcon::Question, BoxButtons::YesNo,
                                  QString(), platform::BoxDefault::Declining) != BoxAnswer::Yes) {
    return;
  }
  heirs_->removeHeir(row);
  heirsGrid_->setFocus();
  heirsGrid_->setCurrentIndex(heirs_->index(std::min(row, heirs_->rowCount() - 1), HeirsModel::kRelationColumn));
}

void Form12::selectHeirRow(int row) {
  heirsGrid_->setCurrentIndex(heirs_->index(row, HeirsModel::kRelationColumn));
  heirsGrid_->selectionModel()->select(heirs_->index(row, HeirsModel::kRelationColumn),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void Form12::heirsContextMenu(QWidget* from, const QPoint& pos, int row) {
  if (row < 0 || row >= heirs_->heirRows()) return;
  selectHeirRow(row);
  QMenu menu(this);
  QAction* remove = menu.addAction(QString::fromUtf8(texts::kDeleteRowAction));
  if (menu.exec(from->mapToGlobal(pos)) == remove) deleteHeirRow(row);
}

// ---- Archive ----------------------------------------------------------------------------------

void Form12::fillStoredList(int filter, const QString& text) {
  storedModel_->setLines(storedCaseList(db_, static_cast<ListFilter>(filter), s(text)));
}

bool Form12::mayLetCaseInHandGo(const char* question) {
  flushHeirs();
  const CaseHeader inHand{s(deceased_->text()), s(caseTitle_->text()), s(preparer_->currentText()),
                          s(addressee_->currentText())};
  return !caseDiffersFromStored(db_, typedWholeNumber(s(caseNo_->text())), inHand) || userAgrees(question);
}

bool Form12::recall(long long number) {
  if (isStoredCase(db_, number) && !mayLetCaseInHandGo(texts::kReplaceUnsavedCase)) {
    caseNoShown_->setText(caseNo_->text());
    return false;
  }
  std::optional<CaseHeader> header = recallCase(db_, number);
  if (!header) {
    // No stored case has that number: the case in hand stays, and so does its number.
    caseNoShown_->setText(caseNo_->text());
    return false;
  }
  caseNo_->setText(QString::number(number));
  caseNoShown_->setText(caseNo_->text());
  caseTitle_->setText(q(header->title));
  deceased_->setText(q(header->deceased));
  deceased_->setCursorPosition(0);
  refreshPickLists();
  preparer_->setEditText(q(header->preparer));
  addressee_->setEditText(q(header->addressee));
  setAddresseeShown(!header->addressee.empty() && header->addressee != "-");
  heirs_->reload();
  return true;
}

void Form12::recallFromNumberBox() {
  if (caseNoShown_->text().isEmpty()) {
    caseNoShown_->setText(caseNo_->text());
    return;
  }
  // A box that still names the case in hand recalls nothing: leaving it is no choice of a case, and
  // lines in hand that are not stored stay.
  if (caseNoShown_->text() == caseNo_->text()) return;
  recall(typedWholeNumber(s(caseNoShown_->text())));
}

void Form12::storeCase() {
  flushHeirs();
  if (preparer_->currentText().isEmpty()) {
    refuse(QStringLiteral("ادخل اسم المعد"));
    return;
  }
  if (addressee_->currentText().isEmpty()) db_.exec("INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES ('-')");
  if (isStoredCase(db_, typedWholeNumber(s(caseNo_->text())))) {
    refuse(QStringLiteral("مسألة مخزونة "));
    return;
  }
  if (db_.query("SELECT 1 FROM WARITH LIMIT 1").empty() || deceased_->text().isEmpty()) {
    refuse(QStringLiteral("تفاصيل المسألة غير مكتملة"));
    return;
  }
  // The title and the number show once the case is stored: a store the database refused leaves
  // the boxes as the user left them, with no number of a case that does not exist.
  const QString title = caseTitle_->text().isEmpty() ? deceased_->text() : caseTitle_->text();
  const long long number = nextCaseNumber(db_);
  entry::storeCase(db_, {s(deceased_->text()), s(title), s(preparer_->currentText()), s(addressee_->currentText())},
                   number);
  caseTitle_->setText(title);
  caseNoShown_->setText(QString::number(number));
  caseNo_->setText(caseNoShown_->text());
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
                     typedWholeNumber(s(caseNo_->text())));
  Dialogs::instance().message(QStringLiteral("  تم تعديل المسالة  رقم     ") + caseNo_->text());
  fillStoredList(static_cast<int>(ListFilter::Whole));
}

void Form12::deleteCase() {
  if (caseNo_->text().isEmpty()) return;
  if (Dialogs::instance().message(QStringLiteral(" هل ترغب بحذف المسألة ؟"), BoxIcon::None, BoxButtons::YesNo,
                                  QString(), platform::BoxDefault::Declining) != BoxAnswer::Yes) {
    return;
  }
  const QString deleted = caseNo_->text();
  entry::deleteCase(db_, typedWholeNumber(s(deleted)));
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
  if (!mayLetCaseInHandGo(texts::kDiscardUnsavedForNewCase)) return;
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

// ---- Keys and focus ----------------------------------------------------------------------------

void Form12::setTabOrderOfDetails() {
  // The case is entered in this order: the deceased, the heirs, then the run button; the header
  // and the archive follow, then the window's own buttons.
  std::vector<QWidget*> order = {deceased_, heirsGrid_, runButton_, preparer_, addressee_, caseNoShown_, storedList_};
  for (const char* name : {"Command_save", "Command_edit", "Command_delete", "Command_new", "Command6", "Command9",
                           "Command4", "Command11", "Command10"}) {
    order.push_back(detailsPanel_->findChild<QWidget*>(name));
  }
  for (QWidget* w : {static_cast<QWidget*>(minimise_), static_cast<QWidget*>(mainMenu_),
                     static_cast<QWidget*>(endProgram_), static_cast<QWidget*>(optionAr_)}) {
    order.push_back(w);
  }
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

bool Form12::heirsGridKey(QObject* watched, QKeyEvent* key) {
  const QModelIndex current = heirsGrid_->currentIndex();
  const int row = current.isValid() ? current.row() : -1;
  const int column = current.isValid() ? current.column() : -1;
  const bool inEditor = watched != heirsGrid_;

  // Tab walks the cells; Ctrl+Tab, or Tab on the last cell, goes on to the run button.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    const bool lastCell = row == heirs_->rowCount() - 1 && column == HeirsModel::kNameColumn;
    if (key->modifiers() & Qt::ControlModifier) {
      (back ? static_cast<QWidget*>(deceased_) : static_cast<QWidget*>(runButton_))->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (!back && lastCell) {
      runButton_->setFocus(Qt::TabFocusReason);
      return true;
    }
    return false;
  }
  // A key that leaves the row from a cell editor writes the row first, then moves on as it does
  // outside the editor: on the new row, which has no row under it, the editor would otherwise stay
  // open and the next heir would be typed over this one.
  if (inEditor && CellButtonDelegate::leavesLine(key->key())) {
    auto* delegate = qobject_cast<CellButtonDelegate*>(heirsGrid_->itemDelegate());
    if (!delegate) return false;
    delegate->finishEditing(static_cast<QWidget*>(watched));
    heirsGrid_->setFocus();
    heirs_->flush();
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QApplication::sendEvent(heirsGrid_, &again);
    return true;
  }
  if (inEditor) return false;

  if (key->key() == Qt::Key_F5 && column == HeirsModel::kRelationColumn) {
    showRelationList();
    return true;
  }
  if (key->key() == Qt::Key_Delete && current.isValid()) {
    // A selected row goes as a whole; in a relation cell alone Delete empties the relation.
    if (heirsGrid_->selectionModel()->isRowSelected(row, {}) && row < heirs_->heirRows()) {
      deleteHeirRow(row);
    } else if (column == HeirsModel::kRelationColumn) {
      heirs_->setCellUnchecked(row, column, QString());
    }
    return true;
  }
  if (isEnter(key) && current.isValid()) {
    if (relationList_->isVisible()) {
      ADD_RELATION();
    } else if (heirs_->cell(row, HeirsModel::kRelationColumn).isEmpty() &&
               heirs_->cell(row, HeirsModel::kNameColumn).isEmpty()) {
      preparer_->setFocus();
    } else if (column == HeirsModel::kRelationColumn) {
      // Reading order: the relation, then the heir's name, then the next row's relation.
      heirsGrid_->setCurrentIndex(heirs_->index(row, HeirsModel::kNameColumn));
    } else {
      heirs_->flush();
      heirsGrid_->setCurrentIndex(heirs_->index(std::min(row + 1, heirs_->rowCount() - 1), HeirsModel::kRelationColumn));
    }
    return true;
  }
  // A key pressed on an empty relation cell opens the relation list with what it types, whatever the
  // language option; Esc opens it too, and the window's Esc handling closes it again.
  if (column == HeirsModel::kRelationColumn && heirs_->cell(row, column).isEmpty()) {
    if (const std::optional<QString> text = input::relationListText(*key)) {
      showRelationList(*text);
      if (key->key() == Qt::Key_Escape) {
        escapePressed();
        heirsGrid_->setFocus();
      }
      return true;
    }
  }
  return false;
}

bool Form12::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* key = (type == QEvent::KeyPress || type == QEvent::KeyRelease) ? static_cast<QKeyEvent*>(event) : nullptr;
  const bool enter = key && isEnter(key);

  if (watched == heirsGrid_ && type == QEvent::FocusIn) hideRelationList();
  // Leaving the grid within the window writes the row. The grid's own cell editor taking the focus is
  // no leaving, and neither is a message box or another window (a refused write would otherwise draw
  // its message again from under its own box).
  const auto leftForOwnEditor = [this] {
    QWidget* now = QApplication::focusWidget();
    return now != nullptr && heirsGrid_->isAncestorOf(now);
  };
  if (watched == heirsGrid_ && type == QEvent::FocusOut && withinWindow(event) && !leftForOwnEditor()) {
    if (!relationList_->hasFocus()) heirs_->flush();
    db_.exec("UPDATE WARITH SET deth_name = ?", {s(deceased_->text())});
  }
  if (watched == heirsGrid_->viewport() && type == QEvent::MouseButtonPress) {
    const QModelIndex at = heirsGrid_->indexAt(static_cast<QMouseEvent*>(event)->pos());
    if (at.isValid()) placeRelationList(at.row());
  }
  // The grid itself, or the editor of one of its cells.
  const bool gridOrEditor =
      watched == heirsGrid_ ||
      (watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == heirsGrid_->viewport());
  if (gridOrEditor && type == QEvent::KeyPress && heirsGridKey(watched, key)) return true;

  if (watched == preparer_ && enter && type == QEvent::KeyPress) {
    caseNoShown_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if ((watched == caseNoShown_ || watched == deceased_) && type == QEvent::FocusIn) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, [edit] { selectAllFromStart(edit); });
  }
  // A long name left behind shows its start again.
  if (watched == deceased_ && type == QEvent::FocusOut) deceased_->setCursorPosition(0);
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
    if (type == QEvent::FocusOut && withinWindow(event)) recallFromNumberBox();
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
  return FixedWindow::eventFilter(watched, event);
}

}  // namespace tarnafal::entry
