#pragma once
// Arabic first-key input. A user whose keyboard is still on a Latin layout types the first key of an
// empty name box in Latin. While the window's language option is "AR", that first key is replaced by
// the Arabic text the same key gives on the Arabic layout (first_key_map.hpp), the caret stands after
// it, and the keyboard is moved on to its next input language so the following keys come in Arabic.
//
// One MAP_FIRST_KEY_TO_ARABIC per window: it holds the window's input state and filters the key
// presses of every field the window serves with it, so a key in one window never touches another.
#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace tarnafal::input {

// The input state of one window: its language option and the key its routine last considered.
class InputState {
 public:
  explicit InputState(const QAbstractButton* arabicOption) : arabicOption_(arabicOption) {}

  // Whether the window's "AR" button is selected. Without a button nothing is mapped.
  bool arabicSelected() const;
  // The last key typed into an empty served field while "AR" was selected, admitted or not;
  // 0 before the first.
  char32_t firstKey() const { return firstKey_; }
  void remember(char32_t key) { firstKey_ = key; }

 private:
  QPointer<const QAbstractButton> arabicOption_;
  char32_t firstKey_ = 0;
};

// The character a key types: its text when that is one printable character typed without Ctrl, Alt
// or Meta (Alt+letter is a button's access key); empty otherwise. Backspace, Esc, Enter and Tab type
// no character.
QString typedCharacter(const QKeyEvent& key);

// The text an empty relation cell opens its relation list with when this key is pressed on it:
// the typed character, or an empty text for Backspace and Esc (they open the list like any other
// key, with nothing written in it; a window's Esc handling then closes it again). Nothing for a key
// that opens no list: Enter, Tab, a key with Ctrl, Alt or Meta, a key that types nothing.
std::optional<QString> relationListText(const QKeyEvent& key);

class MAP_FIRST_KEY_TO_ARABIC : public QObject {
 public:
  // `arabicOption`: the window's "AR" button (`Option_AR`); `window` owns this object.
  MAP_FIRST_KEY_TO_ARABIC(const QAbstractButton* arabicOption, QObject* window);

  // A text box of the window.
  void serve(QLineEdit* field);
  // An editable combo box of the window (its line edit is served); one that is not editable takes no
  // typed text and is left alone.
  void serve(QComboBox* field);
  // The cells of `columns` of a grid: a key typed on an empty cell opens the cell's editor with the
  // Arabic text and the caret after it; an editor already open on an empty cell of these columns is
  // served like a text box.
  void serveGrid(QAbstractItemView* grid, const QList<int>& columns);

  // The decision for one key, for a field or cell whose current text is `fieldText`: the Arabic text
  // to write in its place when "AR" is selected, the field is empty and the key is admitted; nothing
  // when the key is to be typed as is. Remembers the key as the window's first key whenever "AR" is
  // selected and the field is empty. A caller that writes the text itself then switches the language
  // with platform::Keyboard::instance().switchToNextLanguage().
  std::optional<QString> firstKeyText(const QString& fieldText, const QKeyEvent& key);

  const InputState& state() const { return state_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Keys that reach `receiver` are typed into `text`.
  void serveTyping(QObject* receiver, QLineEdit* text);
  bool mapIntoField(QLineEdit* field, const QKeyEvent& key);
  bool mapIntoCell(QAbstractItemView* grid, const QKeyEvent& key);
  // The served grid that an editor of a cell belongs to, if `editor` is one.
  QAbstractItemView* gridOfEditor(QObject* editor) const;
  bool currentColumnServed(QAbstractItemView* grid) const;

  InputState state_;
  QHash<QObject*, QPointer<QLineEdit>> fields_;
  QHash<QObject*, QList<int>> grids_;
  QSet<QObject*> cellEditors_;
};

}  // namespace tarnafal::input
