#include "entry/common/preparer_addressee.hpp"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "entry/common/entry_widgets.hpp"
#include "entry/common/name_limits.hpp"
#include "entry/common/pending_refusal.hpp"
#include "entry/common/report_names.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

namespace {
const char* kPreparers = "SELECT DATA_ENTRY_NAME FROM DATA_ENTRY_NAME ORDER BY DATA_ENTRY_NAME";
const char* kAddressees = "SELECT ADRESS_ENTRY_NAME FROM ADRESS_ENTRY_NAME ORDER BY ADRESS_ENTRY_NAME";
// Room on either side of a button's caption together, in pixels.
constexpr int kCaptionMargin = 28;
}  // namespace

PreparerAddressee::PreparerAddressee(data::Database& db, QWidget* parent, Options options,
                                     std::function<void()> writeCaseInHand)
    : QObject(parent),
      db_(db),
      refusal_(new PendingRefusal(this)),
      options_(options),
      writeCaseInHand_(std::move(writeCaseInHand)) {
  preparerLabel_ = new QLabel(toQString(texts::kPreparerLabel), parent);
  preparer_ = makeComboBox(parent, "Text_DATA_ENTRY_NAME", true);
  holdName(preparer_->lineEdit(), limits::kPreparer);
  deletePreparer_ = makeButton(parent, options_.deletePreparerName, toQString(texts::kDeletePreparer));
  deleteAllPreparers_ = makeButton(parent, "Command9", toQString(texts::kDeleteAllPreparers));
  toggle_ = makeButton(parent, "Command4", toQString(texts::kShowAddressee));

  frame_ = new QFrame(parent);
  frame_->setObjectName("FrameADRESS");
  auto* layout = new QHBoxLayout(frame_);
  layout->setContentsMargins(0, 0, 0, 0);
  addressee_ = makeComboBox(frame_, "Text_ADRESS_ENTRY_NAME", true);
  holdName(addressee_->lineEdit(), limits::kAddressee);
  auto* deleteAddressee = makeButton(frame_, "Command11", toQString(texts::kDeleteAddressee));
  auto* deleteAllAddressees = makeButton(frame_, "Command10", toQString(texts::kDeleteAllAddressees));
  layout->addWidget(new QLabel(toQString(texts::kAddresseeLabel), frame_));
  layout->addWidget(addressee_, 1);
  layout->addWidget(deleteAddressee);
  layout->addWidget(deleteAllAddressees);
  frame_->setVisible(false);
  // The frame keeps its room while hidden, so the controls under it stay where they are.
  QSizePolicy keep = frame_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  frame_->setSizePolicy(keep);
  // Captions clear of their buttons' edges.
  for (QPushButton* b : {deletePreparer_, deleteAllPreparers_, toggle_, deleteAddressee, deleteAllAddressees}) {
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + kCaptionMargin);
  }

  // Deleting a name from a list changes no case: a name still shown in its box returns to its list
  // when the box is next left.
  connect(deletePreparer_, &QPushButton::clicked, this, [this] {
    db_.exec("DELETE FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = ?", {toUtf8(preparer_->currentText())});
    preparer_->setEditText({});
    refreshLists();
  });
  connect(deleteAllPreparers_, &QPushButton::clicked, this, [this] {
    if (!userAgrees(texts::kAskDeleteAllPreparers)) return;
    db_.exec("DELETE FROM DATA_ENTRY_NAME");
    refreshLists();
  });
  connect(deleteAddressee, &QPushButton::clicked, this, [this] {
    db_.exec("DELETE FROM ADRESS_ENTRY_NAME WHERE ADRESS_ENTRY_NAME = ?", {toUtf8(addressee_->currentText())});
    refreshLists();
  });
  connect(deleteAllAddressees, &QPushButton::clicked, this, [this] {
    if (!userAgrees(texts::kAskDeleteAllAddressees)) return;
    db_.exec("DELETE FROM ADRESS_ENTRY_NAME");
    refreshLists();
  });
  connect(toggle_, &QPushButton::clicked, this, &PreparerAddressee::toggleAddressee);

  // An editable combo box is the focus widget itself (its edit line hands the focus to it), so the
  // combo box is where its focus changes arrive.
  preparer_->installEventFilter(this);
  addressee_->installEventFilter(this);
}

void PreparerAddressee::refreshLists() {
  fillCombo(preparer_, db_, kPreparers);
  fillCombo(addressee_, db_, kAddressees);
}

void PreparerAddressee::setAddresseeShown(bool shown) {
  frame_->setVisible(shown);
  toggle_->setText(toQString(shown ? texts::kHideAddressee : texts::kShowAddressee));
}

void PreparerAddressee::showAddressee(const QString& text) {
  addressee_->setEditText(text);
  setAddresseeShown(namesAnAddressee(toUtf8(text)));
}

void PreparerAddressee::listName(bool preparerBox) {
  const std::string text = toUtf8(preparerBox ? preparer_->currentText() : addressee_->currentText());
  // The key of the list refuses a name it already holds; an empty box holds no name to list.
  if (!text.empty()) {
    db_.exec(preparerBox ? "INSERT OR IGNORE INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES (?)"
                         : "INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES (?)",
             {text});
  }
}

void PreparerAddressee::leave(bool preparerBox) {
  listName(preparerBox);
  refreshLists();
  if (writeCaseInHand_) writeCaseInHand_();
}

void PreparerAddressee::listNamesTyped() {
  for (QComboBox* box : {preparer_, addressee_}) {
    const QString text = box->currentText();
    if (!text.isEmpty() && box->findText(text, Qt::MatchExactly) < 0) listName(box == preparer_);
  }
}

void PreparerAddressee::toggleAddressee() {
  // The caption decides, so the toggle and the frame never disagree for long.
  if (toggle_->text() == toQString(texts::kShowAddressee)) {
    setAddresseeShown(true);
    addressee_->setFocus();
  } else if (toggle_->text() == toQString(texts::kHideAddressee)) {
    setAddresseeShown(false);
    addressee_->setEditText(toQString(kNoAddressee));
    if (options_.listNoneOnRemove) {
      listNoAddressee(db_);
      refreshLists();
    }
  }
}

bool PreparerAddressee::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((watched == preparer_ || watched == addressee_) && type == QEvent::FocusOut && focusMovedWithinWindow(event) &&
      (!active || active())) {
    auto* box = static_cast<QComboBox*>(watched);
    try {
      leave(box == preparer_);
    } catch (const data::DatabaseError& e) {
      // A box left while the database refuses is a refused cell: told once the focus has arrived (in
      // place of the click of a button pressed to leave it), and the user is back in the box, its
      // name as typed, which the next leaving lists and writes once the database works.
      const auto backToBox = [box = QPointer<QComboBox>(box)] {
        if (box != nullptr) box->setFocus();
      };
      refusal_->tellLater(toQString(e.userMessage()), backToBox, backToBox);
    }
  }
  if (watched == addressee_ && type == QEvent::FocusIn) {
    QTimer::singleShot(0, addressee_->lineEdit(), &QLineEdit::selectAll);
  }
  return false;
}

}  // namespace tarnafal::entry
