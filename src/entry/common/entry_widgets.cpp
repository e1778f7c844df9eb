#include "entry/common/entry_widgets.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>

#include "platform/dialogs.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

namespace {
unsigned long long& refusalsAndQuestions() {
  static unsigned long long count = 0;
  return count;
}
}  // namespace

unsigned long long refusalsAndQuestionsSoFar() { return refusalsAndQuestions(); }

void refuse(const QString& text) {
  ++refusalsAndQuestions();
  platform::Dialogs::instance().message(text, platform::BoxIcon::Critical, platform::BoxButtons::Ok);
}

void refuseIn(QWidget* where, const QString& text) {
  where->setFocus();
  refuse(text);
  where->setFocus();
}

bool userAgrees(const char* question) { return userAgrees(toQString(question)); }

bool userAgrees(const QString& question) {
  ++refusalsAndQuestions();
  return platform::Dialogs::instance().message(question, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                                               QString(), platform::BoxDefault::Declining) == platform::BoxAnswer::Yes;
}

bool userAgreesToLeave(platform::Leaving where) {
  return userAgrees(where == platform::Leaving::ToMainMenu ? texts::kLeaveUnsavedForMainMenu
                                                           : texts::kLeaveUnsavedForEnd);
}
namespace {
constexpr int kComboContentsLength = 20;  // characters a combo box is sized for
}  // namespace

QLineEdit* makeLineEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

QComboBox* makeComboBox(QWidget* parent, const char* name, bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(editable);
  c->setInsertPolicy(QComboBox::NoInsert);
  if (editable) c->setCompleter(nullptr);
  // Its width is the window's, never its list's: a long name in the list must not move the
  // controls around it. The drop-down shows the names whole.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(kComboContentsLength);
  if (QLineEdit* edit = c->lineEdit()) {
    // A long name shows its start: when the program puts it in, and when the user leaves the box.
    QObject::connect(c, &QComboBox::editTextChanged, edit, [edit] {
      if (!edit->hasFocus()) edit->setCursorPosition(0);
    });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { edit->setCursorPosition(0); });
  }
  return c;
}

void selectAllFromStart(QLineEdit* box) { box->setSelection(box->text().length(), -box->text().length()); }

QGroupBox* makeLanguageOption(QWidget* parent, QRadioButton*& ar, QRadioButton*& en) {
  auto* languages = new QGroupBox(QStringLiteral("نوع اللغة"), parent);
  languages->setObjectName("Frame2");
  auto* layout = new QHBoxLayout(languages);
  ar = new QRadioButton(QStringLiteral("AR"), languages);
  ar->setObjectName("Option_AR");
  en = new QRadioButton(QStringLiteral("EN"), languages);
  en->setObjectName("Option2");
  ar->setChecked(true);
  layout->addWidget(ar);
  layout->addWidget(en);
  return languages;
}

void fillCombo(QComboBox* combo, data::Database& db, const std::string& sql, const data::Database::Params& params) {
  // Read whole before the box is emptied: a read the database refuses leaves its list, and the text
  // in its edit line, as they were.
  QStringList names;
  for (const data::Row& row : db.query(sql, params)) {
    if (const std::string name = data::asText(row.at(0)); !name.empty()) names.append(toQString(name));
  }
  const QString text = combo->currentText();
  const QSignalBlocker quiet(combo);
  combo->clear();
  combo->addItems(names);
  combo->setEditText(text);
  // Its start shows, as when a name is put in (the signal that sees to it is blocked here).
  if (QLineEdit* edit = combo->lineEdit(); edit && !edit->hasFocus()) edit->setCursorPosition(0);
}

void fillRelationList(QComboBox* list, data::Database& db) {
  fillCombo(list, db, "SELECT relations FROM RELATIONS ORDER BY au");
  if (list->count() > 0) list->setEditText(list->itemText(0));
}

void editCellAgain(QAbstractItemView* grid, const QModelIndex& cell, const QString& text) {
  if (!cell.isValid()) return;
  grid->setFocus();
  grid->setCurrentIndex(cell);
  grid->edit(cell);
  if (auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell))) {
    editor->setText(text);
    editor->setFocus();
  }
}

bool focusMovedWithinWindow(const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace tarnafal::entry
