#include "input/first_key_input.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "input/first_key_map.hpp"
#include "platform/keyboard.hpp"

namespace tarnafal::input {

bool InputState::arabicSelected() const { return arabicOption_ && arabicOption_->isChecked(); }

QString typedCharacter(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString text = key.text();
  const QList<uint> codes = text.toUcs4();
  if (codes.size() != 1 || !QChar::isPrint(static_cast<char32_t>(codes.front()))) return {};
  return text;
}

std::optional<QString> relationListText(const QKeyEvent& key) {
  const QString typed = typedCharacter(key);
  if (!typed.isEmpty()) return typed;
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Escape) return QString::fromLatin1("");
  return std::nullopt;
}

MAP_FIRST_KEY_TO_ARABIC::MAP_FIRST_KEY_TO_ARABIC(const QAbstractButton* arabicOption, QObject* window)
    : QObject(window), state_(arabicOption) {}

void MAP_FIRST_KEY_TO_ARABIC::serve(QLineEdit* field) { serveTyping(field, field); }

void MAP_FIRST_KEY_TO_ARABIC::serve(QComboBox* field) {
  if (field == nullptr || !field->isEditable() || field->lineEdit() == nullptr) return;
  // The combo box keeps the focus and hands its keys to its line edit directly, past any filter
  // on the line edit; the line edit is served too for when it has the focus itself.
  serveTyping(field, field->lineEdit());
  serveTyping(field->lineEdit(), field->lineEdit());
}

void MAP_FIRST_KEY_TO_ARABIC::serveTyping(QObject* receiver, QLineEdit* text) {
  if (receiver == nullptr || text == nullptr || fields_.contains(receiver)) return;
  fields_.insert(receiver, text);
  receiver->installEventFilter(this);
  connect(receiver, &QObject::destroyed, this, [this, receiver] { fields_.remove(receiver); });
}

void MAP_FIRST_KEY_TO_ARABIC::serveGrid(QAbstractItemView* grid, const QList<int>& columns) {
  if (grid == nullptr) return;
  const bool known = grids_.contains(grid);
  grids_[grid] = columns;
  if (known) return;
  grid->installEventFilter(this);
  // Cell editors are made as children of the viewport; each is taken on as it is polished.
  grid->viewport()->installEventFilter(this);
  connect(grid, &QObject::destroyed, this, [this, grid] { grids_.remove(grid); });
}

std::optional<QString> MAP_FIRST_KEY_TO_ARABIC::firstKeyText(const QString& fieldText, const QKeyEvent& key) {
  if (!state_.arabicSelected() || !fieldText.isEmpty()) return std::nullopt;
  const QString typed = typedCharacter(key);
  if (typed.isEmpty()) return std::nullopt;
  const char32_t code = typed.toUcs4().front();
  state_.remember(code);
  if (!isAdmittedKey(code)) return std::nullopt;
  const QString arabic = arabicTextForKey(code);
  if (arabic.isEmpty()) return std::nullopt;
  return arabic;
}

bool MAP_FIRST_KEY_TO_ARABIC::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildPolished) {
    auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child());
    auto* grid = static_cast<QAbstractItemView*>(grids_.contains(watched->parent()) ? watched->parent() : nullptr);
    if (editor != nullptr && grid != nullptr && grid->viewport() == watched && !cellEditors_.contains(editor)) {
      cellEditors_.insert(editor);
      editor->installEventFilter(this);
      connect(editor, &QObject::destroyed, this, [this, editor] { cellEditors_.remove(editor); });
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);

  if (QLineEdit* text = fields_.value(watched)) return mapIntoField(text, key);
  if (cellEditors_.contains(watched)) {
    QAbstractItemView* grid = gridOfEditor(watched);
    if (grid == nullptr || !currentColumnServed(grid)) return false;
    return mapIntoField(static_cast<QLineEdit*>(watched), key);
  }
  if (grids_.contains(watched)) return mapIntoCell(static_cast<QAbstractItemView*>(watched), key);
  return false;
}

bool MAP_FIRST_KEY_TO_ARABIC::mapIntoField(QLineEdit* field, const QKeyEvent& key) {
  if (field->isReadOnly() || !field->isEnabled()) return false;
  const std::optional<QString> arabic = firstKeyText(field->text(), key);
  if (!arabic) return false;
  // Written as if typed, so the field's own checks and its completer see it; the caret ends after it.
  field->insert(*arabic);
  if (field->text() != *arabic) return false;  // refused by the field's validator: the key goes on as typed
  platform::Keyboard::instance().switchToNextLanguage();
  return true;
}

bool MAP_FIRST_KEY_TO_ARABIC::mapIntoCell(QAbstractItemView* grid, const QKeyEvent& key) {
  if (!currentColumnServed(grid)) return false;
  const QModelIndex cell = grid->currentIndex();
  // An editor already open on the cell is served as a text box.
  if (!(cell.flags() & Qt::ItemIsEditable) || grid->indexWidget(cell) != nullptr) return false;
  const std::optional<QString> arabic = firstKeyText(cell.data(Qt::DisplayRole).toString(), key);
  if (!arabic) return false;
  grid->edit(cell);
  QWidget* editor = grid->indexWidget(cell);
  if (editor == nullptr) return false;  // the grid would not edit the cell: the key goes on as typed
  auto* text = qobject_cast<QLineEdit*>(editor);
  if (text != nullptr) {
    text->selectAll();
    text->insert(*arabic);
    if (text->text() == *arabic) {
      platform::Keyboard::instance().switchToNextLanguage();
      return true;
    }
  }
  // The editor is open but took no Arabic text: it gets the key as typed, as the grid itself would
  // have handed it on.
  QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
  QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, &typed);
  return true;
}

QAbstractItemView* MAP_FIRST_KEY_TO_ARABIC::gridOfEditor(QObject* editor) const {
  QObject* viewport = editor->parent();
  QObject* grid = viewport != nullptr ? viewport->parent() : nullptr;
  return grids_.contains(grid) ? static_cast<QAbstractItemView*>(grid) : nullptr;
}

bool MAP_FIRST_KEY_TO_ARABIC::currentColumnServed(QAbstractItemView* grid) const {
  const QModelIndex cell = grid->currentIndex();
  return cell.isValid() && grids_.value(grid).contains(cell.column());
}

}  // namespace tarnafal::input
