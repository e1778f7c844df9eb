// A cell of either entry window's grid typed into, its editor still open, while the case database
// refuses every read and write (another program holds it whole, or overwrote its bytes): an action
// pressed then, or a key that leaves the cell, takes nothing and says so once; the user is back in
// the cell, its editor open on the text typed; and the action, once the database works again,
// stores or runs the case with that text, not with the cell's older value.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "both_windows_fixture.hpp"
#include "entry/single/entry_texts.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "platform/qt_text.hpp"
#include "support/boxes_answered_by_key.hpp"
#include "support/boxes_shown.hpp"
#include "support/held_lock.hpp"
#include "support/overwritten_file.hpp"
#include "support/text.hpp"
#include "support/user_keyboard.hpp"
#include "support/window_mouse.hpp"

using namespace tarnafal;
using platform::BoxAnswer;
using platform::BoxIcon;
using test_support::clickThroughTheWindow;
using test_support::press;
using test_support::q;
using test_support::type;

namespace {

struct Window {
  const char* what;
  bool successive;
  const char* grid;
  int row;  // the line of the heir whose name is typed after
  int nameColumn;
  const char* name;   // that heir's name
  const char* typed;  // the name as the user leaves it in the open editor
  // The case in hand and the archive, as rows of text, to see that nothing was written.
  const char* caseRows;
  const char* archiveRows;
};

const Window kWindows[] = {
    // A wife's name: the rules count the wives in the database as her cell takes it.
    {"the single-case window", false, "DBGrid1", 1, entry::HeirsModel::kNameColumn, "هند", "هند2",
     "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, ''), ',') FROM WARITH",
     "SELECT group_concat(case_no || ':' || warith_relation || ':' || warith_name, ',') FROM WARITH_GENERAL"},
    // A son's name: the rules read the case's other lines as his cell takes it.
    {"the successive-deaths window", true, "DBGrid3", 1, entry::successive::CaseLinesModel::kHeirColumn, "خالد",
     "خالد2",
     "SELECT group_concat(coalesce(warith_relation, '') || ':' || coalesce(warith_name, '') || ':' || "
     "coalesce(deth_name, '') || ':' || coalesce(arrange, ''), ',') FROM MUNASKA_TEMP",
     "SELECT group_concat(case_no || ':' || warith_relation || ':' || warith_name, ',') FROM WARITH_DUBLE_GENERAL"},
};

// What refuses the database, from the moment it is made until it is lifted: another program holding
// it whole, or only its writes (reads go on), or its bytes overwritten.
enum class Fault { HeldWhole, HeldWrites, Overwritten };
const char* faultName(Fault fault) {
  return fault == Fault::HeldWhole ? "held whole" : fault == Fault::HeldWrites ? "writes held" : "overwritten";
}

// The fault made on the database `file`, while it lives or until it is lifted.
class MadeFault {
 public:
  MadeFault(Fault fault, const std::filesystem::path& file) {
    if (fault == Fault::HeldWhole || fault == Fault::HeldWrites) {
      held_.emplace(file, "pw",
                    fault == Fault::HeldWhole ? test_support::HeldLock::Holds::ReadsAndWrites
                                              : test_support::HeldLock::Holds::Writes);
    } else {
      overwritten_.emplace(file);
    }
  }
  void lift() {
    if (held_) held_->release();
    if (overwritten_) overwritten_->release();
  }

 private:
  std::optional<test_support::HeldLock> held_;
  std::optional<test_support::OverwrittenFile> overwritten_;
};

class DatabaseRefusedCells : public test_support::BothEntryWindows<Window> {
 protected:
  std::string text(const std::string& sql) { return data::asText(db().scalar(sql)); }
  long long archiveHolds(const std::string& name) {
    return count(std::string("SELECT count(*) FROM ") + (successive() ? "WARITH_DUBLE_GENERAL" : "WARITH_GENERAL") +
                 " WHERE case_no = 3 AND warith_name = '" + name + "'");
  }

  // A case both actions take and no stored case: stored cases 1 and 2 beside it, and in hand a copy
  // of case 1 that carries no number, to which the single-case window adds عمر's wife هند; on the
  // successive-deaths window هند, a daughter of عمر, dies after him, leaving her son سعيد.
  void caseInHand() {
    storedCaseInHand();
    if (successive()) {
      db().exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('بنت', 'هند', 1)");
    } else {
      db().exec("INSERT INTO WARITH (warith_relation, warith_name, deth_name) VALUES ('زوجة', 'هند', 'عمر')");
    }
    addSecondDeath();
    db().exec(std::string("UPDATE ") + (successive() ? "MUNASKA_TEMP" : "WARITH") + " SET case_no = NULL");
  }

  // Opens the heir's name cell with F2 and types "2" after the name, leaving the editor open.
  void typeAfterTheName(QWidget& w) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(GetParam().row, GetParam().nameColumn));
    press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no cell editor opened";
    press(Qt::Key_End);
    type(q("2"));
    EXPECT_EQ(editor->text(), q(GetParam().typed));
  }

  // What the real boxes that `act` brings tell, each answered by `key` as the user answers it, once
  // no box is left and `until` (when given) holds; what the last key let go, or an editor opened
  // again, leaves for later has come too.
  QStringList toldAnsweringBy(Qt::Key key, const std::function<void()>& act, const std::function<bool()>& until = {}) {
    test_support::BoxesAnsweredByKey boxes(key, 4);
    act();
    EXPECT_TRUE(QTest::qWaitFor([&] {
      QCoreApplication::sendPostedEvents();
      return !boxes.told().isEmpty() && boxes.settled() && (!until || until());
    }));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.settled());
    return boxes.told();
  }

  // The message the database's refusal gives, as the data layer words it.
  QString refusal(Fault fault) {
    if (fault != Fault::Overwritten) return test_support::HeldLock::message(file());
    constexpr int kEngineNotADatabase = 26;  // SQLITE_NOTADB
    return QString::fromStdString(
        data::describeEngineFailure({kEngineNotADatabase, "file is not a database", 0, {}}, file()).message);
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, DatabaseRefusedCells, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

TEST_P(DatabaseRefusedCells, TheTextOfAnOpenCellIsTakenByTheActionOnceTheDatabaseWorks) {
  struct Press {
    const char* what;
    std::function<void(QWidget& window, QPushButton* button)> press;
  };
  const Press presses[] = {
      // The press takes the focus from the editor, which closes as it loses it.
      {"a click", [](QWidget& w, QPushButton* button) { clickThroughTheWindow(w, button); }},
      // As Alt with its letter presses it: the focus stays in the editor.
      {"its access key", [](QWidget&, QPushButton* button) { button->animateClick(); }},
      // Before any action, the keys that leave the cell.
      {"Enter in the cell", [](QWidget&, QPushButton*) { press(Qt::Key_Return); }},
      {"Down from the cell", [](QWidget&, QPushButton*) { press(Qt::Key_Down); }},
      {"Tab from the cell", [](QWidget&, QPushButton*) { press(Qt::Key_Tab); }},
  };
  const bool storing[] = {true, false};
  for (const bool store : storing) {
    for (const Fault fault : {Fault::Overwritten, Fault::HeldWhole}) {
      for (const Press& how : presses) {
        // Another program's lock makes every refused statement wait its time out: tried by a click.
        if (fault == Fault::HeldWhole && &how != &presses[0]) continue;
        SCOPED_TRACE(testing::Message() << (store ? "store" : "run") << ", " << faultName(fault) << ", " << how.what);
        caseInHand();
        const std::string caseBefore = text(GetParam().caseRows);
        const std::string archiveBefore = text(GetParam().archiveRows);
        show([&](QWidget& w) {
          auto* button = child<QPushButton>(w, store ? "Command_save" : "Command1");
          typeAfterTheName(w);
          const qsizetype shown = script_->shown().size();
          {
            const MadeFault made(fault, file());
            script_->expectMessage(refusal(fault), BoxAnswer::Ok, BoxIcon::Critical);
            how.press(w, button);
            test_support::expectEveryBoxShown(*script_);
            QApplication::processEvents();
            // Told once; the window stays, and the text typed is in the cell's editor again.
            EXPECT_EQ(script_->shown().size(), shown + 1) << script_->shown().join("\n").toStdString();
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(button->isDown());
            // The user is in the cell, its editor open again on the text typed.
            auto* grid = child<QTableView>(w, GetParam().grid);
            auto* editor = qobject_cast<QLineEdit*>(
                grid->indexWidget(grid->model()->index(GetParam().row, GetParam().nameColumn)));
            ASSERT_NE(editor, nullptr) << "the cell's editor is not open";
            EXPECT_EQ(editor->text(), q(GetParam().typed));
            EXPECT_EQ(QApplication::focusWidget(), editor);
          }
          // Nothing was written.
          EXPECT_EQ(text(GetParam().caseRows), caseBefore);
          EXPECT_EQ(text(GetParam().archiveRows), archiveBefore);

          // The database works again: the same action takes what the screen shows.
          if (store) {
            script_->expectMessage(test_support::numberedNotice(entry::texts::kStoredUnder, "3"));
          }
          clickThroughTheWindow(w, button);
          test_support::expectEveryBoxShown(*script_);
          if (store) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(archiveHolds(GetParam().typed), 1);
            EXPECT_EQ(archiveHolds(GetParam().name), 0);
          } else {
            EXPECT_FALSE(w.isVisible());  // handed over to the run
          }
        });
        const std::string inHand = text(GetParam().caseRows);
        EXPECT_NE(inHand.find(GetParam().typed), std::string::npos) << inHand;
        platform::ProgramEnd::resetForTests();
      }
    }
  }
}

// The same refusal met as the user meets it: the message is a real box, answered from the keyboard
// (Enter or Esc), whose key is let go over the window once the box has gone. One press gives that
// one message, and the user is back in the cell, its editor open on the text typed, with nothing
// more told or asked. (The key let go in the grid read the database for the line it followed, and
// the box that read brought took the focus from the editor opened again, which put its text into
// the cell, was refused, and told it again: three boxes for one press, and without end when each
// box was answered by a key.)
TEST_P(DatabaseRefusedCells, OnePressGivesOneMessageHoweverTheMessageIsAnswered) {
  struct Press {
    const char* what;
    std::function<void(QWidget& window)> press;
  };
  const auto click = [this](const char* button) {
    return [this, button](QWidget& w) {
      settle();
      clickThroughTheWindow(w, child<QPushButton>(w, button));
    };
  };
  const Press presses[] = {
      {"Enter in the cell", [](QWidget&) { test_support::pressMovingOn(Qt::Key_Return); }},
      {"Tab from the cell", [](QWidget&) { test_support::pressMovingOn(Qt::Key_Tab); }},
      {"Down from the cell", [](QWidget&) { test_support::pressMovingOn(Qt::Key_Down); }},
      {"a click on the store button", click("Command_save")},
      {"a click on the run button", click("Command1")},
  };
  const std::pair<Qt::Key, const char*> answers[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Escape, "Esc"}};
  for (const Fault fault : {Fault::Overwritten, Fault::HeldWhole}) {
    for (const Press& how : presses) {
      for (const auto& [key, keyName] : answers) {
        // Another program's lock makes every refused statement wait its time out: tried by Enter.
        if (fault == Fault::HeldWhole && (&how != &presses[0] || key != Qt::Key_Return)) continue;
        SCOPED_TRACE(testing::Message() << faultName(fault) << ", " << how.what << ", the message answered by "
                                        << keyName);
        caseInHand();
        const std::string caseBefore = text(GetParam().caseRows);
        const std::string archiveBefore = text(GetParam().archiveRows);
        show([&](QWidget& w) {
          typeAfterTheName(w);
          auto* grid = child<QTableView>(w, GetParam().grid);
          const QModelIndex cell = grid->model()->index(GetParam().row, GetParam().nameColumn);
          const auto editorInTheCell = [&] {
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
            return editor != nullptr && QApplication::focusWidget() == editor ? editor : nullptr;
          };
          MadeFault made(fault, file());
          EXPECT_EQ(toldAnsweringBy(
                        key, [&] { how.press(w); }, [&] { return editorInTheCell() != nullptr; }),
                    QStringList{refusal(fault)});
          EXPECT_TRUE(w.isVisible());
          QLineEdit* editor = editorInTheCell();
          ASSERT_NE(editor, nullptr) << "the user is not in the cell's editor";
          EXPECT_EQ(editor->text(), q(GetParam().typed));
          EXPECT_EQ(grid->currentIndex(), cell);
          // Nothing was written.
          made.lift();
          EXPECT_EQ(text(GetParam().caseRows), caseBefore);
          EXPECT_EQ(text(GetParam().archiveRows), archiveBefore);
        });
        platform::ProgramEnd::resetForTests();
      }
    }
  }
}

// A press that reads the case database as it moves the user on meets a database that refuses reads
// with one message, however the message is answered: a click on a heir's name, or F5 there, which
// opens the heir-name list over the names it reads; a Down in the successive-deaths grid onto the next
// deceased's block, whose deceased it reads; a Down in the single-case window's deceased box, whose
// release narrows the stored-case list. (The key that answered the message was let go in the grid or
// the box, which read again, and brought the message back for as long as it was answered by a key.)
TEST_P(DatabaseRefusedCells, APressThatReadsTheDatabaseIsToldOnceHoweverTheMessageIsAnswered) {
  struct Press {
    const char* what;
    bool successive;  // the window it is tried in
    // Brings the user to where the press is made, before the fault.
    std::function<void(QWidget& window, QTableView* grid)> before;
    std::function<void(QWidget& window, QTableView* grid)> press;
  };
  using Lines = entry::successive::CaseLinesModel;
  // The successive-deaths case in hand: عمر (block 1) with خالد and هند, then هند (block 2) with سعيد.
  const auto onLine = [](int row, int column) {
    return [row, column](QWidget&, QTableView* grid) {
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(row, column));
      press(Qt::Key_Shift);  // let go on the line: its block is the current one
    };
  };
  const Press presses[] = {
      {"a click on خالد's name from سعيد's line", true, onLine(4, Lines::kHeirColumn),
       [this](QWidget& w, QTableView* grid) {
         settle();
         const QRect cell = grid->visualRect(grid->model()->index(1, Lines::kHeirColumn));
         QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(&w, cell.center()));
       }},
      {"F5 on خالد's name", true, onLine(1, Lines::kHeirColumn),
       [](QWidget&, QTableView*) { test_support::pressMovingOn(Qt::Key_F5); }},
      {"Down from هند's line onto her own block", true, onLine(2, Lines::kHeirColumn),
       [](QWidget&, QTableView*) { test_support::pressMovingOn(Qt::Key_Down); }},
      {"Down in the deceased's box", false,
       [this](QWidget& w, QTableView*) { child<QLineEdit>(w, "Text_deth_name")->setFocus(); },
       [](QWidget&, QTableView*) { test_support::pressMovingOn(Qt::Key_Down); }},
  };
  const std::pair<Qt::Key, const char*> answers[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Escape, "Esc"}};
  for (const Press& how : presses) {
    if (how.successive != successive()) continue;
    for (const Fault fault : {Fault::Overwritten, Fault::HeldWhole}) {
      for (const auto& [key, keyName] : answers) {
        SCOPED_TRACE(testing::Message() << how.what << ", " << faultName(fault) << ", the message answered by "
                                        << keyName);
        caseInHand();
        const std::string caseBefore = text(GetParam().caseRows);
        show([&](QWidget& w) {
          auto* grid = child<QTableView>(w, GetParam().grid);
          how.before(w, grid);
          QWidget* before = QApplication::focusWidget();
          MadeFault made(fault, file());
          EXPECT_EQ(toldAnsweringBy(key, [&] { how.press(w, grid); }), QStringList{refusal(fault)});
          EXPECT_TRUE(w.isVisible());
          // The keyboard is where the press found it, or in the grid it clicked.
          EXPECT_TRUE(QApplication::focusWidget() == before || QApplication::focusWidget() == grid);
          made.lift();
          EXPECT_EQ(text(GetParam().caseRows), caseBefore);
        });
        platform::ProgramEnd::resetForTests();
      }
    }
  }
}

// A row whose name is already in its cell, not yet written, the user on that cell: Enter writes the
// row as it goes on, and the database refuses the write. One message, and the user stays on the
// row, its name as typed; nothing is written, and Enter once the database works writes the row and
// goes on. (The cursor went on to the next row, the refused row left behind.)
// The single-case grid's rows: a relation cell beside the name, and Enter from the name goes on.
class SingleCaseRowRefused : public DatabaseRefusedCells {};
INSTANTIATE_TEST_SUITE_P(SingleCaseWindow, SingleCaseRowRefused, ::testing::Values(kWindows[0]),
                         test_support::windowName<Window>);

TEST_P(SingleCaseRowRefused, EnterOnARowWhoseWriteIsRefusedStaysOnTheRow) {
  for (const Fault fault : {Fault::Overwritten, Fault::HeldWhole}) {
    SCOPED_TRACE(faultName(fault));
    caseInHand();
    const std::string caseBefore = text(GetParam().caseRows);
    const std::string archiveBefore = text(GetParam().archiveRows);
    show([&](QWidget& w) {
      typeAfterTheName(w);
      auto* grid = child<QTableView>(w, GetParam().grid);
      const QModelIndex cell = grid->model()->index(GetParam().row, GetParam().nameColumn);
      // A click on the row's relation cell puts the name typed into its cell and stays on the row,
      // which is not written yet; the cursor goes back to the name.
      const QModelIndex relation = grid->model()->index(GetParam().row, entry::HeirsModel::kRelationColumn);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(relation).center());
      ASSERT_EQ(grid->indexWidget(cell), nullptr) << "the cell's editor is still open";
      ASSERT_EQ(cell.data(Qt::EditRole).toString(), q(GetParam().typed));
      ASSERT_EQ(text(GetParam().caseRows), caseBefore);
      grid->setCurrentIndex(cell);
      ASSERT_EQ(QApplication::focusWidget(), grid);

      MadeFault made(fault, file());
      EXPECT_EQ(toldAnsweringBy(Qt::Key_Return, [] { test_support::pressMovingOn(Qt::Key_Return); }),
                QStringList{refusal(fault)});
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(grid->currentIndex(), cell);
      EXPECT_EQ(QApplication::focusWidget(), grid);
      EXPECT_EQ(cell.data(Qt::EditRole).toString(), q(GetParam().typed));
      made.lift();
      EXPECT_EQ(text(GetParam().caseRows), caseBefore);
      EXPECT_EQ(text(GetParam().archiveRows), archiveBefore);

      // The database works again: Enter writes the row and goes on to the next row's relation.
      test_support::pressMovingOn(Qt::Key_Return);
      EXPECT_EQ(grid->currentIndex(), grid->model()->index(GetParam().row + 1, entry::HeirsModel::kRelationColumn));
      const std::string written = text(GetParam().caseRows);
      EXPECT_NE(written.find(GetParam().typed), std::string::npos) << written;
    });
    platform::ProgramEnd::resetForTests();
  }
}

// Enter on a pop-up list of either window, a changed text typed in it, while the case database
// refuses every read and write: one message however it is answered, and the user is still in the
// open list with the text typed; nothing is written. Once the database works, Enter enters that text,
// and the list takes the next text too. (The list closed and the text went; a rename's refusal left
// the heir-name list taking no Enter for the rest of the session.)
struct ListEntry {
  const char* what;
  bool successive;  // the window whose list it is
  const char* list;
  int row;  // the line the list is opened on, by F5 in `column`
  int column;
  const char* text;  // typed in the list
  // Once entered: what the case in hand holds, and the text `sql` reads from it then.
  const char* sql;
  const char* entered;
};

const ListEntry kListEntries[] = {
    {"the relation of خالد", false, "DBList_relation", 0, entry::HeirsModel::kRelationColumn, "بنت",
     "SELECT warith_relation FROM WARITH WHERE warith_name = 'خالد'", "بنت"},
    {"the relation of خالد", true, "DBList_relation", 1, entry::successive::CaseLinesModel::kRelationColumn, "بنت",
     "SELECT warith_relation FROM MUNASKA_TEMP WHERE warith_name = 'خالد'", "بنت"},
    {"the next deceased", true, "DBList_deth_name", 5, entry::successive::CaseLinesModel::kDeceasedColumn, "خالد",
     "SELECT arrange FROM MUNASKA_TEMP WHERE deth_name = 'خالد'", "3"},
    {"a new name for خالد", true, "DBCombo_w_name", 1, entry::successive::CaseLinesModel::kHeirColumn, "خالد علي",
     "SELECT group_concat(warith_relation || ':' || arrange) FROM MUNASKA_TEMP WHERE warith_name = 'خالد علي'",
     "ابن:1"},
};

class DatabaseRefusedLists : public DatabaseRefusedCells {
 protected:
  // Opens `entry`'s list on its line, with its text typed in it.
  QComboBox* openWithText(QWidget& w, const ListEntry& entry, const char* text) {
    auto* grid = child<QTableView>(w, GetParam().grid);
    auto* list = child<QComboBox>(w, entry.list);
    if (grid == nullptr || list == nullptr) return nullptr;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(entry.row, entry.column));
    press(Qt::Key_F5);
    EXPECT_TRUE(list->isVisible());
    list->setEditText(q(text));
    return list;
  }
};

INSTANTIATE_TEST_SUITE_P(BothEntryWindows, DatabaseRefusedLists, ::testing::ValuesIn(kWindows),
                         test_support::windowName<Window>);

TEST_P(DatabaseRefusedLists, EnterOnAListIsRefusedOnceKeepsTheTextAndEntersItOnceTheDatabaseWorks) {
  const std::pair<Qt::Key, const char*> answers[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Escape, "Esc"}};
  for (const ListEntry& entry : kListEntries) {
    if (entry.successive != successive()) continue;
    for (const Fault fault : {Fault::Overwritten, Fault::HeldWhole, Fault::HeldWrites}) {
      for (const auto& [key, keyName] : answers) {
        // Another program's lock makes every refused statement wait its time out: tried by Enter.
        if (fault != Fault::Overwritten && key != Qt::Key_Return) continue;
        SCOPED_TRACE(testing::Message() << entry.what << ", " << faultName(fault) << ", the message answered by "
                                        << keyName);
        caseInHand();
        const std::string caseBefore = text(GetParam().caseRows);
        show([&](QWidget& w) {
          QComboBox* list = openWithText(w, entry, entry.text);
          ASSERT_NE(list, nullptr);
          MadeFault made(fault, file());
          EXPECT_EQ(toldAnsweringBy(key, [] { press(Qt::Key_Return); }), QStringList{refusal(fault)});
          // The user is in the open list, the text as typed.
          EXPECT_TRUE(w.isVisible());
          EXPECT_TRUE(list->isVisible());
          EXPECT_EQ(list->currentText(), q(entry.text));
          EXPECT_EQ(QApplication::focusWidget(), list);
          made.lift();
          EXPECT_EQ(text(GetParam().caseRows), caseBefore);

          // The database works again: Enter enters the text.
          press(Qt::Key_Return);
          EXPECT_FALSE(list->isVisible());
          EXPECT_EQ(text(entry.sql), entry.entered);
        });
        platform::ProgramEnd::resetForTests();
      }
    }
  }
}

// After a rename the database refused, the heir-name list renames again, the next time too.
class HeirNameListRefused : public DatabaseRefusedLists {};
INSTANTIATE_TEST_SUITE_P(SuccessiveWindow, HeirNameListRefused, ::testing::Values(kWindows[1]),
                         test_support::windowName<Window>);

TEST_P(HeirNameListRefused, AfterARefusedRenameTheListStillRenames) {
  const ListEntry& rename = kListEntries[3];
  caseInHand();
  show([&](QWidget& w) {
    QComboBox* list = openWithText(w, rename, rename.text);
    ASSERT_NE(list, nullptr);
    {
      MadeFault made(Fault::Overwritten, file());
      script_->expectMessage(refusal(Fault::Overwritten), BoxAnswer::Ok, BoxIcon::Critical);
      press(Qt::Key_Return);
      test_support::expectEveryBoxShown(*script_);
      EXPECT_EQ(list->currentText(), q(rename.text));
    }
    press(Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    for (const char* name : {"خالد علي", "خالد بن عمر"}) {
      SCOPED_TRACE(name);
      list = openWithText(w, rename, name);
      ASSERT_NE(list, nullptr);
      press(Qt::Key_Return);
      EXPECT_FALSE(list->isVisible());
      EXPECT_EQ(count(std::string("SELECT count(*) FROM MUNASKA_TEMP WHERE warith_name = '") + name + "'"), 1);
    }
    EXPECT_EQ(count("SELECT count(*) FROM MUNASKA_TEMP WHERE warith_name IN ('خالد', 'خالد علي')"), 0);
  });
}

// The stored-case list and the preparer's box, met by the same fault: a stored case chosen in the
// list is not recalled, told once, and the user stays on its line, whose Enter recalls it once the
// database works; a preparer's name left for another control is told once, and the user is back in
// the box with the name, which joins its list once the database works. (The recall's fault left by
// the list's own key handling; the box's emptied its list and kept the signals of the box blocked.)
TEST_P(DatabaseRefusedLists, TheStoredCaseListAndThePreparerKeepWhatWasChosenOrTypedThroughAFault) {
  const std::pair<Qt::Key, const char*> answers[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Escape, "Esc"}};
  const auto toldOnce = [this](Qt::Key key, const std::function<void()>& act) {
    EXPECT_EQ(toldAnsweringBy(key, act), QStringList{refusal(Fault::Overwritten)});
  };
  for (const auto& [key, keyName] : answers) {
    SCOPED_TRACE(testing::Message() << "the message answered by " << keyName);
    // Case 3, of another عمر, stands in the list beside the case in hand (the single-case window's
    // list shows the cases of the deceased in hand).
    storedCaseInHand();
    storeInArchive(3, "عمر");
    db().exec("DELETE FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = 'احمد'");
    show([&](QWidget& w) {
      auto* list = child<QTableView>(w, "DBGrid_put");
      auto* caseNo = child<QLineEdit>(w, "Text_case_no");
      ASSERT_EQ(caseNo->text(), QStringLiteral("1"));
      int third = -1;
      for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, 1).data().toString() == QStringLiteral("3")) third = row;
      }
      ASSERT_GE(third, 0);
      list->setFocus();
      list->setCurrentIndex(list->model()->index(third, 0));
      {
        MadeFault made(Fault::Overwritten, file());
        toldOnce(key, [] { press(Qt::Key_Return); });
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(list->currentIndex().row(), third);
        EXPECT_EQ(caseNo->text(), QStringLiteral("1"));
      }
      press(Qt::Key_Return);
      EXPECT_EQ(caseNo->text(), QStringLiteral("3"));

      auto* preparer = child<QComboBox>(w, "Text_DATA_ENTRY_NAME");
      auto* number = child<QLineEdit>(w, "Text_case_no_appeare");
      QTest::mouseClick(preparer->lineEdit(), Qt::LeftButton);
      preparer->setEditText(q("احمد"));
      {
        MadeFault made(Fault::Overwritten, file());
        toldOnce(key, [&] { QTest::mouseClick(number, Qt::LeftButton); });
        EXPECT_EQ(QApplication::focusWidget(), preparer);
        EXPECT_EQ(preparer->currentText(), q("احمد"));
      }
      EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = 'احمد'"), 0);
      QTest::mouseClick(number, Qt::LeftButton);
      EXPECT_EQ(count("SELECT count(*) FROM DATA_ENTRY_NAME WHERE DATA_ENTRY_NAME = 'احمد'"), 1);
      EXPECT_NE(preparer->findText(q("احمد")), -1);
    });
    platform::ProgramEnd::resetForTests();
  }
}

// Letters typed one by one into a box of the stored-case panel (the single-case window's deceased and
// number boxes, the successive-deaths window's title box) while the database refuses the reads that
// narrow the stored-case list to what the box holds: each key is told once, however the message is
// answered, and every letter stays in the box, the cursor after it and nothing selected; once the
// database works, the next letter joins them too. (The message gave the box back with its whole
// text selected, and the next letter typed replaced it: «زيد» then «ع» read «زيدع», then «م» read
// «م»; a store then kept the deceased «ر» for «عمر».)
TEST_P(DatabaseRefusedCells, LettersTypedInAPanelBoxUnderAFaultAreToldOnceAndKept) {
  struct Box {
    const char* name;
    const char* holds;
    const char* typed;  // the last letter once the database works again
  };
  const std::vector<Box> boxes =
      successive() ? std::vector<Box>{{"Text_serch_case_name", "زيد", "عمر"}}
                   : std::vector<Box>{{"Text_deth_name", "زيد", "عمر"}, {"Text_case_no_appeare", "1", "234"}};
  const std::pair<Qt::Key, const char*> answers[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Escape, "Esc"}};
  for (const Fault fault : {Fault::Overwritten, Fault::HeldWhole}) {
    for (const Box& box : boxes) {
      for (const auto& [key, keyName] : answers) {
        // Another program's lock makes every refused statement wait its time out: answered by Enter.
        if (fault == Fault::HeldWhole && key != Qt::Key_Return) continue;
        SCOPED_TRACE(testing::Message() << faultName(fault) << ", " << box.name << ", the message answered by "
                                        << keyName);
        caseInHand();
        show([&](QWidget& w) {
          auto* edit = child<QLineEdit>(w, box.name);
          ASSERT_NE(edit, nullptr);
          edit->setFocus(Qt::MouseFocusReason);
          QApplication::processEvents();
          edit->setText(q(box.holds));
          edit->end(false);
          QString expected = q(box.holds);
          const QString typed = q(box.typed);
          MadeFault made(fault, file());
          for (qsizetype k = 0; k + 1 < typed.size(); ++k) {
            EXPECT_EQ(toldAnsweringBy(key, [&] { type(typed.mid(k, 1)); }), QStringList{refusal(fault)});
            expected += typed.at(k);
            EXPECT_EQ(edit->text(), expected);
            EXPECT_FALSE(edit->hasSelectedText());
            EXPECT_EQ(edit->cursorPosition(), expected.size());
            EXPECT_EQ(QApplication::focusWidget(), edit);
          }
          made.lift();
          type(typed.right(1));
          EXPECT_EQ(edit->text(), expected + typed.right(1));
        });
        platform::ProgramEnd::resetForTests();
      }
    }
  }
}
