// The first-key filter on a small window of its own (a name box, an editable pick list, a grid with a
// relation column and a name column, and a pop-up relation list), driven by key events delivered to
// the window the way the platform delivers them: to whichever control has the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "input/first_key_input.hpp"
#include "platform/testing/recording_keyboard.hpp"

namespace tarnafal::input {
namespace {

// Expected texts after a mapped first key. The cases below pair 'p' with kHah, 'b' or 'B' with
// kLamAlef, 'a' or 'A' with kSheen, the apostrophe with kTah and, in a name cell, 'h' with kAlef.
const QString kHah = QString::fromUtf16(u"\u062D");            // ح
const QString kLamAlef = QString::fromUtf16(u"\u0644\u0627");  // لا
const QString kSheen = QString::fromUtf16(u"\u0634");          // ش
const QString kTah = QString::fromUtf16(u"\u0637");            // ط
const QString kAlef = QString::fromUtf16(u"\u0627");           // ا
// Serves as the only item of the relation list and as the text of a cell that is not empty.
const QString kFather = QString::fromUtf16(u"\u0627\u0628");   // اب

// A window like the entry windows: its own language option, one filter for all its fields, and its
// own key handling of the grid's relation column (installed first, as a window does in its
// constructor before the fields are served).
class InputWindow : public QWidget {
 public:
  // Only the name column is handed to the filter through serveGrid; keys on the relation column
  // are handled by this window's own eventFilter.
  static constexpr int kRelationColumn = 0;
  static constexpr int kNameColumn = 1;

  // Every cell starts as an empty string, AR starts checked and the pick list starts with no
  // current item, so each fresh window begins with all fields empty under AR.
  InputWindow() {
    auto* layout = new QVBoxLayout(this);
    arabic = new QRadioButton(QStringLiteral("AR"), this);
    english = new QRadioButton(QStringLiteral("EN"), this);
    arabic->setChecked(true);
    name = new QLineEdit(this);
    preparer = new QComboBox(this);
    preparer->setEditable(true);
    preparer->addItems({QString::fromUtf16(u"\u0632\u064A\u062F"), QString::fromUtf16(u"\u0639\u0645\u0631")});
    // An index of -1 leaves the editable pick list's text empty, so its first key counts as a
    // first key.
    preparer->setCurrentIndex(-1);
    model = new QStandardItemModel(3, 2, this);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 2; ++column) model->setItem(row, column, new QStandardItem(QString()));
    }
    grid = new QTableView(this);
    grid->setModel(model);
    relationList = new QComboBox(this);
    relationList->setEditable(true);
    relationList->addItem(kFather);
    // The relation list is kept out of the layout and hidden; only the relation-cell handling
    // below or a test shows it, and each showing is counted in listOpenings.
    relationList->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{arabic, english, name, preparer, grid}) layout->addWidget(w);

    // These watchers are installed before the filter object is made and given its fields.
    grid->installEventFilter(this);
    relationList->installEventFilter(this);
    // The filter is given the AR button; cases with EN checked expect keys to be typed unmapped
    // and no switch to be recorded.
    input = new MAP_FIRST_KEY_TO_ARABIC(arabic, this);
    input->serve(name);
    input->serve(preparer);
    input->serve(relationList);
    input->serveGrid(grid, {kNameColumn});
  }

  // A key consumed here (return true) never reaches the grid, so no cell editor opens and the cell
  // keeps its text. Any other event falls through to the base class.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The count is taken before the grid check so that a Show from a test's own show() call is
    // counted as well.
    if (watched == relationList && event->type() == QEvent::Show) ++listOpenings;
    // A key pressed on an empty relation cell opens the relation list with what it types; the
    // window's Esc handling closes it again.
    if (watched == grid && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const QModelIndex cell = grid->currentIndex();
      // With no current cell the index is invalid, its column is -1 and the branch is skipped; a
      // relation cell that already holds text lets the key reach the grid.
      if (cell.column() == kRelationColumn && cell.data().toString().isEmpty()) {
        // When relationListText yields nothing the key goes on to the grid. The grid cases expect
        // Enter, Ctrl+Backspace and Alt+h to open nothing.
        if (const std::optional<QString> text = relationListText(*key)) {
          relationList->setEditText(*text);
          relationList->show();
          relationList->setFocus();
          // Esc still shows the list first, so listOpenings becomes 1 even though the list ends
          // hidden and focus returns to the grid.
          if (key->key() == Qt::Key_Escape) {
            relationList->hide();
            grid->setFocus();
          }
          return true;
        }
      }
    }
    return QWidget::eventFilter(watched, event);
  }

  QRadioButton* arabic;
  QRadioButton* english;
  QLineEdit* name;
  QComboBox* preparer;
  QStandardItemModel* model;
  QTableView* grid;
  QComboBox* relationList;
  MAP_FIRST_KEY_TO_ARABIC* input;
  // Number of Show events the relation list has received since the window was built.
  int listOpenings = 0;
};

// One key event as the platform would send it: key code, typed text and modifiers.
struct Key {
  Qt::Key code;
  QString text;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// A capital letter gets Shift added, so 'B' arrives as Shift+B. Punctuation that needs Shift, such
// as ':' and '~', gets it from the caller.
Key latin(char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const bool upper = c >= 'A' && c <= 'Z';
  return {QTest::asciiToKey(c), QString(QChar::fromLatin1(c)),
          modifiers | (upper ? Qt::ShiftModifier : Qt::NoModifier)};
}
const Key kArabicHah{Qt::Key(0x062D), kHah};
// Each key carries the control character the platform sends as text for it, so the text matches a
// real key press.
const Key kBackspace{Qt::Key_Backspace, QStringLiteral("\b")};
const Key kEscape{Qt::Key_Escape, QStringLiteral("\x1b")};
const Key kEnter{Qt::Key_Return, QStringLiteral("\r")};

// One window on the screen with the recording keyboard installed for its lifetime.
class Session {
 public:
  // install returns the keyboard it replaces; that keyboard is kept and put back in the
  // destructor. The cast relies on the recording keyboard having just become the instance.
  Session() : previous_(platform::Keyboard::install(std::make_unique<platform::testing::RecordingKeyboard>())) {
    keyboard_ = static_cast<platform::testing::RecordingKeyboard*>(&platform::Keyboard::instance());
    window.show();
    window.activateWindow();
    // Keys are sent to the window, so they reach a control only if this window is active; each
    // test asserts this flag first.
    active = QTest::qWaitForWindowActive(&window);
  }
  ~Session() { platform::Keyboard::install(std::move(previous_)); }

  // One key, pressed and released on the window: it reaches the control that has the focus.
  void type(const Key& key) {
    // Press and release go to the window handle, so Qt routes them to the focus widget and not to
    // a chosen control.
    QTest::sendKeyEvent(QTest::Click, window.windowHandle(), key.code, key.text, key.modifiers);
  }
  void focus(QWidget* w) {
    w->setFocus();
    // Events are processed so that the focus change has happened before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w);
  }
  // The grid gets the focus first; setting the current index then only moves the cursor and opens
  // no editor.
  void focusCell(int row, int column) {
    focus(window.grid);
    window.grid->setCurrentIndex(window.model->index(row, column));
  }
  QLineEdit* cellEditor() const {
    // indexWidget returns the open editor for the current cell, so a null result means no editor
    // is open.
    return qobject_cast<QLineEdit*>(window.grid->indexWidget(window.grid->currentIndex()));
  }
  // The cases expect one switch for each mapped first key and none otherwise.
  int switches() const { return keyboard_->switches; }

  InputWindow window;
  bool active = false;

 private:
  std::unique_ptr<platform::Keyboard> previous_;
  platform::testing::RecordingKeyboard* keyboard_ = nullptr;
};

enum class Field { NameBox, PickList };

// One text-field case: field, AR or EN, starting text, whether all of it is selected, the key,
// then the expected text, caret position and switch count.
struct FieldCase {
  const char* what;
  Field field;
  bool arabic;
  QString before;
  bool wholeSelected;
  Key key;
  QString after;
  int caret;
  int switches;
};

// Each case runs in its own Session, so filter state and the switch count start at zero every
// time.
TEST(FirstKeyInput, FirstKeyOfATextField) {
  const FieldCase cases[] = {
      {"p into the empty name box", Field::NameBox, true, "", false, latin('p'), kHah, 1, 1},
      {"p into the empty pick list", Field::PickList, true, "", false, latin('p'), kHah, 1, 1},
      {"shifted B gives both letters", Field::NameBox, true, "", false, latin('B'), kLamAlef, 2, 1},
      {"b gives both letters", Field::PickList, true, "", false, latin('b'), kLamAlef, 2, 1},
      {"a", Field::NameBox, true, "", false, latin('a'), kSheen, 1, 1},
      {"shifted A", Field::PickList, true, "", false, latin('A'), kSheen, 1, 1},
      {"apostrophe", Field::NameBox, true, "", false, latin('\''), kTah, 1, 1},
      {"box not empty", Field::NameBox, true, "ab", false, latin('p'), "abp", 3, 0},
      {"pick list not empty", Field::PickList, true, kHah, false, latin('p'), kHah + "p", 2, 0},
      {"whole text selected", Field::NameBox, true, "ab", true, latin('p'), "p", 1, 0},
      {"whole pick list text selected", Field::PickList, true, "ab", true, latin('p'), "p", 1, 0},
      {"EN in the name box", Field::NameBox, false, "", false, latin('p'), "p", 1, 0},
      {"EN in the pick list", Field::PickList, false, "", false, latin('B'), "B", 1, 0},
      {"digit", Field::NameBox, true, "", false, latin('5'), "5", 1, 0},
      {"blank", Field::NameBox, true, "", false, latin(' '), " ", 1, 0},
      {"colon", Field::NameBox, true, "", false, latin(':', Qt::ShiftModifier), ":", 1, 0},
      {"tilde", Field::PickList, true, "", false, latin('~', Qt::ShiftModifier), "~", 1, 0},
      {"Arabic letter", Field::NameBox, true, "", false, kArabicHah, kHah, 1, 0},
      {"Ctrl+p", Field::NameBox, true, "", false, latin('p', Qt::ControlModifier), "", 0, 0},
      // Typed as the box itself types them (it takes the letter), but never mapped.
      {"Alt+p", Field::NameBox, true, "", false, latin('p', Qt::AltModifier), "p", 1, 0},
      {"Meta+p", Field::PickList, true, "", false, latin('p', Qt::MetaModifier), "p", 1, 0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    ASSERT_TRUE(s.active);
    (c.arabic ? s.window.arabic : s.window.english)->setChecked(true);
    // For the pick list the text is kept in its line edit, so text and caret are set and read
    // there while focus goes to the combo box.
    QLineEdit* box = c.field == Field::NameBox ? s.window.name : s.window.preparer->lineEdit();
    box->setText(c.before);
    s.focus(c.field == Field::NameBox ? static_cast<QWidget*>(s.window.name) : s.window.preparer);
    // With the whole text selected the cases expect the key to replace it unmapped, even though
    // the field holds text when the key arrives.
    if (c.wholeSelected) box->selectAll();
    s.type(c.key);
    EXPECT_EQ(box->text(), c.after);
    EXPECT_EQ(box->cursorPosition(), c.caret);
    EXPECT_EQ(s.switches(), c.switches);
  }
}

// After a mapped first key the box is no longer empty, so 'j' and the Arabic key go in as typed.
// This gives three characters, caret 3 and still one switch.
TEST(FirstKeyInput, KeysAfterTheFirstAreTypedAsIs) {
  Session s;
  ASSERT_TRUE(s.active);
  s.focus(s.window.name);
  s.type(latin('p'));
  s.type(latin('j'));
  s.type(kArabicHah);
  EXPECT_EQ(s.window.name->text(), kHah + "j" + kHah);
  EXPECT_EQ(s.window.name->cursorPosition(), 3);
  EXPECT_EQ(s.switches(), 1);
}

// A digit is not mapped, yet the filter still records it as the first key. A later key under EN
// leaves that record unchanged.
TEST(FirstKeyInput, TheWindowRemembersEveryKeyTypedIntoAnEmptyFieldUnderAR) {
  Session s;
  ASSERT_TRUE(s.active);
  s.focus(s.window.name);
  s.type(latin('5'));
  EXPECT_EQ(s.window.input->state().firstKey(), U'5');
  s.window.name->clear();
  s.window.english->setChecked(true);
  s.type(latin('q'));
  EXPECT_EQ(s.window.input->state().firstKey(), U'5');  // EN leaves it as it was
}

TEST(FirstKeyInput, EachWindowKeepsItsOwnState) {
  Session s;
  ASSERT_TRUE(s.active);
  // A second window with its own filter and EN checked; it shares the one recording keyboard
  // installed by the Session.
  InputWindow other;
  other.english->setChecked(true);
  other.show();
  s.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));

  s.focus(s.window.name);
  s.type(latin('p'));
  EXPECT_EQ(s.window.input->state().firstKey(), U'p');
  // The other window's filter has seen no key, so its first key reads as zero.
  EXPECT_EQ(other.input->state().firstKey(), 0u);

  // The other window has "EN": its empty box takes the key as typed although this one has "AR".
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  other.name->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), other.name);
  // Sent straight to the other window's handle, since Session::type always targets the session's
  // own window.
  QTest::sendKeyEvent(QTest::Click, other.windowHandle(), Qt::Key_Q, QStringLiteral("q"), Qt::NoModifier);
  EXPECT_EQ(other.name->text(), "q");
  EXPECT_EQ(other.input->state().firstKey(), 0u);
  EXPECT_EQ(s.window.input->state().firstKey(), U'p');
  // The switch count is shared by both windows, so it holds only the one switch from the 'p' in
  // the first window.
  EXPECT_EQ(s.switches(), 1);
}

// A read-only box takes no text; the cases expect no mapping and no switch.
TEST(FirstKeyInput, ReadOnlyBoxIsLeftAlone) {
  Session s;
  ASSERT_TRUE(s.active);
  s.window.name->setReadOnly(true);
  s.focus(s.window.name);
  s.type(latin('p'));
  EXPECT_EQ(s.window.name->text(), "");
  EXPECT_EQ(s.switches(), 0);
}

// A Latin letter on an empty name cell opens the editor holding the mapped letter, with the caret
// after it and focus inside it. The next key is typed as is, and Enter writes the text to the
// model without touching the relation list.
TEST(FirstKeyInput, EmptyNameCellOpensWithTheArabicLetter) {
  Session s;
  ASSERT_TRUE(s.active);
  s.focusCell(0, InputWindow::kNameColumn);
  s.type(latin('h'));
  QLineEdit* editor = s.cellEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(editor->text(), kAlef);
  EXPECT_EQ(editor->cursorPosition(), 1);
  EXPECT_EQ(s.switches(), 1);

  s.type(latin('x'));
  EXPECT_EQ(editor->text(), kAlef + "x");
  s.type(kEnter);
  EXPECT_EQ(s.window.model->index(0, InputWindow::kNameColumn).data().toString(), kAlef + "x");
  EXPECT_EQ(s.switches(), 1);
  EXPECT_FALSE(s.window.relationList->isVisible());
}

// F2 opens an empty editor first; the 'B' that follows is still a first key in an empty field, so
// it maps to two letters with caret 2.
TEST(FirstKeyInput, EditorOpenOnAnEmptyNameCellIsServedToo) {
  Session s;
  ASSERT_TRUE(s.active);
  s.focusCell(1, InputWindow::kNameColumn);
  s.type({Qt::Key_F2, QString()});
  QLineEdit* editor = s.cellEditor();
  ASSERT_NE(editor, nullptr);
  s.type(latin('B'));
  EXPECT_EQ(editor->text(), kLamAlef);
  EXPECT_EQ(editor->cursorPosition(), 2);
  EXPECT_EQ(s.switches(), 1);
}

// One grid case: AR or EN, column, the starting text of the cell in row 2, the key, then the
// expected list state and the expected editor text.
struct GridCase {
  const char* what;
  bool arabic;
  int column;
  QString cell;
  Key key;
  bool listShown;    // at the end
  QString listText;  // when shown
  int listOpenings;
  QString editorText;  // the open cell editor's text; null: no editor
  int switches;
};

// Name-cell cases expect an editor to open, mapped only when the cell is empty under AR with a
// letter. Relation-cell cases expect the window's list to open with the typed text, never mapped
// and never switching.
TEST(FirstKeyInput, KeysOnGridCells) {
  const QString none;  // no editor open
  const GridCase cases[] = {
      {"name cell not empty", true, InputWindow::kNameColumn, kFather, latin('h'), false, "", 0, "h", 0},
      {"EN on an empty name cell", false, InputWindow::kNameColumn, "", latin('h'), false, "", 0, "h", 0},
      {"digit on an empty name cell", true, InputWindow::kNameColumn, "", latin('5'), false, "", 0, "5", 0},
      {"Alt+h on an empty name cell", true, InputWindow::kNameColumn, "", latin('h', Qt::AltModifier), false, "", 0,
       none, 0},
      {"Latin letter in an empty relation cell", true, InputWindow::kRelationColumn, "", latin('h'), true, "h", 1, none,
       0},
      {"EN, letter in an empty relation cell", false, InputWindow::kRelationColumn, "", latin('h'), true, "h", 1, none,
       0},
      {"Arabic letter in an empty relation cell", true, InputWindow::kRelationColumn, "", kArabicHah, true, kHah, 1,
       none, 0},
      {"blank in an empty relation cell", true, InputWindow::kRelationColumn, "", latin(' '), true, " ", 1, none, 0},
      {"Backspace in an empty relation cell", true, InputWindow::kRelationColumn, "", kBackspace, true, "", 1, none, 0},
      {"Esc in an empty relation cell: opened, then closed", true, InputWindow::kRelationColumn, "", kEscape, false, "",
       1, none, 0},
      {"Enter in an empty relation cell", true, InputWindow::kRelationColumn, "", kEnter, false, "", 0, none, 0},
      {"Ctrl+Backspace in an empty relation cell",
       true,
       InputWindow::kRelationColumn,
       "",
       {Qt::Key_Backspace, QStringLiteral("\b"), Qt::ControlModifier},
       false,
       "",
       0,
       none,
       0},
      {"Alt+h in an empty relation cell", true, InputWindow::kRelationColumn, "", latin('h', Qt::AltModifier), false,
       "", 0, none, 0},
      {"letter in a relation cell that holds a relation", true, InputWindow::kRelationColumn, kFather, latin('h'),
       false, "", 0, "h", 0},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    ASSERT_TRUE(s.active);
    (c.arabic ? s.window.arabic : s.window.english)->setChecked(true);
    // Row 2 is the target row; its text is set before the cell becomes current.
    s.window.model->item(2, c.column)->setText(c.cell);
    s.focusCell(2, c.column);
    // The list starts from a text of its own, so that an empty text shows it was set.
    s.window.relationList->setEditText(QStringLiteral("earlier"));
    s.type(c.key);
    EXPECT_EQ(s.window.relationList->isVisible(), c.listShown);
    EXPECT_EQ(s.window.listOpenings, c.listOpenings);
    if (c.listShown) {
      // Focus is checked only when the list is expected to be shown, since it stays with the grid
      // otherwise.
      EXPECT_EQ(s.window.relationList->currentText(), c.listText);
      EXPECT_EQ(QApplication::focusWidget(), s.window.relationList);
    }
    QLineEdit* editor = s.cellEditor();
    EXPECT_EQ(editor ? editor->text() : QString(), c.editorText);
    EXPECT_EQ(s.switches(), c.switches);
    // The cell itself is written only by the editor or the list, never by the key.
    EXPECT_EQ(s.window.model->index(2, c.column).data().toString(), c.cell);
  }
}

// The list opens holding "h", so it is no longer empty and the next key 'x' is appended as typed.
// No switch is made and the name cell stays empty.
TEST(FirstKeyInput, RelationListOpenedWithALatinLetterTakesTheNextKeyAsTyped) {
  Session s;
  ASSERT_TRUE(s.active);
  s.focusCell(0, InputWindow::kRelationColumn);
  s.type(latin('h'));
  ASSERT_TRUE(s.window.relationList->isVisible());
  s.type(latin('x'));
  EXPECT_EQ(s.window.relationList->currentText(), "hx");
  EXPECT_EQ(s.switches(), 0);
  EXPECT_EQ(s.window.model->index(0, InputWindow::kNameColumn).data().toString(), "");
}

// The relation list is served by the filter as well; shown by hand with empty text, it maps its
// first key like any other empty field.
TEST(FirstKeyInput, EmptyRelationListMapsItsFirstKey) {
  Session s;
  ASSERT_TRUE(s.active);
  s.window.relationList->setEditText(QString());
  s.window.relationList->show();
  s.focus(s.window.relationList);
  s.type(latin('p'));
  EXPECT_EQ(s.window.relationList->currentText(), kHah);
  EXPECT_EQ(s.switches(), 1);
}

}  // namespace
}  // namespace tarnafal::input
