#include "entry/common/popup_list.hpp"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "core/scoped_value.hpp"
#include "data/database.hpp"
#include "entry/common/entry_widgets.hpp"
#include "entry/common/line_identity.hpp"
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

void PopUpList::dropTyped() { setEditText(entered ? entered() : QString()); }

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

QTableView* PopUpList::grid() const { return qobject_cast<QTableView*>(grid_.data()); }

void PopUpList::standFor(QTableView* grid) {
  grid_ = grid;
  grid->installEventFilter(this);
}

void PopUpList::showEvent(QShowEvent* event) {
  QComboBox::showEvent(event);
  // A press reaches its window before any control, and before it gives the focus to the control
  // under it: held there, it leaves the list with its text and the keyboard until the text is
  // entered. (Watched once however often the list shows: a filter installed again only moves up.)
  if (const QAbstractItemView* lines = grid(); lines != nullptr && lines->window()->windowHandle() != nullptr) {
    lines->window()->windowHandle()->installEventFilter(this);
  }
}

bool PopUpList::pressLeavesForGrid(const QWindow* window, const QMouseEvent* press) const {
  const QAbstractItemView* lines = grid();
  if (lines == nullptr || typedText().isEmpty() || QApplication::activePopupWidget() != nullptr ||
      lines->window()->windowHandle() != window) {
    return false;
  }
  // A line, a cell or a header of the grid; its scroll bars only bring other lines into sight.
  for (const QWidget* under = lines->window()->childAt(press->position().toPoint()); under != nullptr;
       under = under->parentWidget()) {
    if (under == lines) return true;
    if (qobject_cast<const QAbstractSlider*>(under) != nullptr || under->isWindow()) return false;
  }
  return false;
}

bool PopUpList::holdPressOnGrid(QObject* watched, QEvent* event) {
  if (!watched->isWindowType()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<const QMouseEvent*>(event);
      if (!heldPress_ && !pressLeavesForGrid(static_cast<const QWindow*>(watched), mouse)) return false;
      // Another button pressed meanwhile is part of the click held.
      if (!heldPress_) {
        QTableView* lines = grid();
        HeldPress held{static_cast<QWindow*>(watched),
                       mouse->position(),
                       mouse->globalPosition(),
                       mouse->button(),
                       mouse->modifiers(),
                       {},
                       0,
                       0,
                       mouse->timestamp()};
        // The line under the press: on a cell or on the line's number beside it.
        const int y = lines->viewport()->mapFrom(lines->window(), mouse->position().toPoint()).y();
        if (const int row = y >= 0 && y < lines->viewport()->height() ? lines->rowAt(y) : -1; row >= 0) {
          held.line = lines->model()->index(row, 0).data(kLineIdentityRole);
          held.rowTop = lines->rowViewportPosition(row);
          held.belowRowTop = y - held.rowTop;
        }
        heldPress_ = held;
        sentOn_.reset();
      }
      event->accept();
      return true;
    }
    case QEvent::MouseMove:
      return heldPress_.has_value();
    case QEvent::MouseButtonRelease: {
      if (!heldPress_) return false;
      // The text is entered as the click ends, none of it having reached the grid: a refusal told
      // then comes after the click, not in the middle of it.
      const auto* mouse = static_cast<const QMouseEvent*>(event);
      if (mouse->buttons() == Qt::NoButton) {
        heldPress_->releasedAt = mouse->timestamp();
        leaveForGrid(std::exchange(heldPress_, std::nullopt));
      }
      return true;
    }
    default:
      return false;
  }
}

std::optional<QPointF> PopUpList::pointOnItsLine(const HeldPress& click) {
  QTableView* lines = grid();
  if (lines == nullptr || !click.line.isValid()) return click.at;
  // What the entry changed is laid out now, and the scroll bar knows the lines it added, rather than
  // at the next turn of the event loop, after the click.
  lines->doItemsLayout();
  const QAbstractItemModel* model = lines->model();
  int row = -1;
  for (int r = 0; r < model->rowCount() && row < 0; ++r) {
    if (model->index(r, 0).data(kLineIdentityRole) == click.line) row = r;
  }
  if (row < 0) return std::nullopt;
  // The line goes back to where it stood under the pointer, as far as the grid scrolls by whole
  // lines; a grid scrolled down to its last line stands by a part of a line, which scrolling back does
  // not give back, so the click goes to where the line stands now, not to the point it was made at.
  const int off = lines->rowViewportPosition(row) - click.rowTop;
  QScrollBar* bar = lines->verticalScrollBar();
  bar->setValue(bar->value() + (lines->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                    ? off / std::max(1, lines->rowHeight(row))
                                    : off));
  const int top = lines->rowViewportPosition(row);
  if (top < 0 || top >= lines->viewport()->height()) return std::nullopt;
  const QPoint inLines(lines->viewport()->mapFrom(lines->window(), click.at.toPoint()).x(),
                       std::min(top + click.belowRowTop, lines->viewport()->height() - 1));
  return QPointF(lines->viewport()->mapTo(lines->window(), inLines)) + (click.at - click.at.toPoint());
}

void PopUpList::leaveForGrid(const std::optional<HeldPress>& click) {
  if (isVisible() && !typedText().isEmpty()) {
    setFocus();
    const unsigned long long told = refusalsAndQuestionsSoFar();
    enterText();
    // Refused: the user was told why and is on the list's line, in the open list with the text or
    // on the line itself; the click was meant for a list entered first.
    if (isVisible() || refusalsAndQuestionsSoFar() != told) return;
  }
  if (!click || click->window == nullptr) return;
  // The click goes on to the grid, to the line and cell it was made on, as the window hands a click
  // on: the grid has the keyboard already, from the list entered.
  const std::optional<QPointF> at = pointOnItsLine(*click);
  if (!at) return;
  sentOn_ = click;
  const ScopedFlag sending(sending_);
  QMouseEvent down(QEvent::MouseButtonPress, *at, *at, click->global + (*at - click->at), click->button, click->button,
                   click->modifiers);
  down.setTimestamp(click->pressedAt);
  QCoreApplication::sendEvent(click->window, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, *at, *at, click->global + (*at - click->at), click->button, Qt::NoButton,
                 click->modifiers);
  up.setTimestamp(click->releasedAt);
  QCoreApplication::sendEvent(click->window, &up);
}

bool PopUpList::followClickSentOn(QObject* watched, QEvent* event) {
  if (!sentOn_ || sending_ || watched != sentOn_->window) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseMove) {
    return false;
  }
  const auto* mouse = static_cast<const QMouseEvent*>(event);
  // Past the double-click interval, or away from where the click was made, a press is a press of
  // its own.
  const bool near = (mouse->position() - sentOn_->at).manhattanLength() <= QApplication::startDragDistance();
  if (mouse->timestamp() > sentOn_->releasedAt + static_cast<quint64>(QApplication::doubleClickInterval()) || !near) {
    if (type != QEvent::MouseMove) sentOn_.reset();
    return false;
  }
  const std::optional<QPointF> at = pointOnItsLine(*sentOn_);
  if (!at || *at == mouse->position()) return false;
  const ScopedFlag sending(sending_);
  QMouseEvent moved(type, *at, *at, mouse->globalPosition() + (*at - mouse->position()), mouse->button(),
                    mouse->buttons(), mouse->modifiers());
  moved.setTimestamp(mouse->timestamp());
  QCoreApplication::sendEvent(watched, &moved);
  event->accept();
  return true;
}

QPoint listPlaceFor(const QAbstractItemView* grid, const QRect& cell, int height, const QWidget* parent) {
  const QWidget* lines = grid->viewport();
  const QPoint below = lines->mapTo(parent, QPoint(cell.left(), cell.bottom() + 1));
  if (cell.bottom() + 1 + height <= lines->height()) return below;
  return lines->mapTo(parent, QPoint(cell.left(), std::max(0, cell.top() - height)));
}

QString textNotEnteredLine(const char* caption, const QString& text) {
  // One pass over the markers: a "%1" typed into the list stays as typed.
  return toQString(texts::kTextNotEntered).arg(toQString(caption), toQString(shownInItsOwnDirection(toUtf8(text))));
}

QString textNotEnteredMessage(const char* caption, const QString& text) {
  return textNotEnteredLine(caption, text) + u'\n' + toQString(texts::kEnterOrEscThenAgain);
}

QString textTypedLine(std::initializer_list<const PopUpList*> lists) {
  for (const PopUpList* list : lists) {
    if (const QString text = list->typedText(); !text.isEmpty()) return textNotEnteredLine(list->caption(), text);
  }
  return {};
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
    dropTyped();
    emit escaped();
    return;
  }
  QComboBox::keyPressEvent(event);
}

bool PopUpList::eventFilter(QObject* watched, QEvent* event) {
  if (followClickSentOn(watched, event) || (!sending_ && holdPressOnGrid(watched, event))) return true;
  if (watched == grid_ && event->type() == QEvent::FocusIn && focusMovedWithinWindow(event) && !typedText().isEmpty()) {
    // The keyboard came to the grid otherwise (a click is held above): the list is left for the
    // grid once the focus has arrived.
    QTimer::singleShot(0, this, [this] {
      QWidget* now = QApplication::focusWidget();
      const QAbstractItemView* lines = grid();
      if (lines != nullptr && now != nullptr && (now == lines || lines->isAncestorOf(now))) leaveForGrid(std::nullopt);
    });
  }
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
