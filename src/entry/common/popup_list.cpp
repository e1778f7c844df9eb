#include "entry/common/popup_list.hpp"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "data/database.hpp"
#include "entry/common/entry_widgets.hpp"
#include "platform/enter_key.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

void PopUpList::setNames(const std::vector<std::string>& names) {
  const QSignalBlocker quiet(this);
  clear();
  for (const std::string& name : names) addItem(toQString(name));
}

PopUpList::PopUpList(const char* objectName, const char* caption, QWidget* parent)
    : QComboBox(parent), caption_(caption) {
  setObjectName(objectName);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Inline completion would turn a typed "اخ" into the first longer name ("اخت").
  setCompleter(nullptr);
  // Watched after the drop-down's own handling is installed, so this filter sees a pick first.
  view()->installEventFilter(this);
  view()->viewport()->installEventFilter(this);
  connect(this, &QComboBox::activated, this, [this](int) {
    if (!pickedInList_) return;
    pickedInList_ = false;
    enterText();
  });
}

QString PopUpList::typedText() const {
  if (!isVisible()) return {};
  const QString text = currentText().trimmed();
  if (text.isEmpty() || (entered && text == entered().trimmed())) return {};
  return text;
}

bool PopUpList::holds(const QWidget* widget) const {
  return widget != nullptr && (widget == this || isAncestorOf(widget) || widget->window() == view()->window());
}

void PopUpList::startOn(const QString& key) {
  if (!key.isNull()) {
    setEditText(key);
    return;
  }
  setEditText(entered ? entered() : QString());
  lineEdit()->selectAll();
}

void PopUpList::enterText() {
  act([this] { emit chosen(); });
}

void PopUpList::act(const std::function<void()>& action) {
  const QString typed = currentText();
  try {
    action();
  } catch (const data::DatabaseError& e) {
    // The list is where the user was: open again with what was typed, should the action have
    // closed it, and with the keyboard.
    setVisible(true);
    raise();
    setEditText(typed);
    refuseIn(this, toQString(e.userMessage()));
  }
}

QString textNotEnteredLine(const char* caption, const QString& text) {
  // One pass over the markers: a "%1" typed into the list stays as typed.
  return toQString(texts::kTextNotEntered).arg(toQString(caption), toQString(shownInItsOwnDirection(toUtf8(text))));
}

QString textNotEnteredMessage(const char* caption, const QString& text) {
  return textNotEnteredLine(caption, text) + u'\n' + toQString(texts::kEnterOrEscThenAgain);
}

QString textNotEnteredLine(const PopUpList& list) { return textNotEnteredLine(list.caption(), list.typedText()); }

const PopUpList* listWithTextTyped(std::initializer_list<const PopUpList*> lists) {
  const auto* found =
      std::find_if(lists.begin(), lists.end(), [](const PopUpList* list) { return !list->typedText().isEmpty(); });
  return found == lists.end() ? nullptr : *found;
}

bool noTextLeftTypedIn(std::initializer_list<PopUpList*> lists) {
  for (PopUpList* list : lists) {
    const QString text = list->typedText();
    if (text.isEmpty()) continue;
    refuse(textNotEnteredMessage(list->caption(), text));
    // The box gave the focus back to where it was: the list takes it, to be entered or dropped.
    list->setFocus();
    return false;
  }
  return true;
}

void PopUpList::keyPressEvent(QKeyEvent* event) {
  if (platform::isEnter(event)) {
    event->accept();
    enterText();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    // What was typed is given up: the list holds what its line holds.
    setEditText(entered ? entered() : QString());
    emit escaped();
    return;
  }
  QComboBox::keyPressEvent(event);
}

bool PopUpList::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == view() || watched == view()->viewport()) && view()->isVisible()) {
    // The drop-down takes Enter when it is offered as a shortcut, before the key press itself, and
    // reports the pick within that same event; a release it ignores (the one that ends the press
    // which opened it) must not leave the mark for a later activation.
    const QEvent::Type type = event->type();
    bool pick = type == QEvent::MouseButtonRelease;
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      pick = platform::isEnter(key);
    }
    if (pick) {
      pickedInList_ = true;
      QTimer::singleShot(0, this, [this] { pickedInList_ = false; });
    }
  }
  return QComboBox::eventFilter(watched, event);
}

}  // namespace tarnafal::entry
