// The results window: what its load enables and does for each kind of run, its actions with their
// codes and table work, the title edits of the report lines, the grid and its font size, and the
// ways out (title bar, end, main menu, minimise).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "entry/common/name_limits.hpp"
#include "platform/qt_text.hpp"
#include "platform/testing/modal.hpp"
#include "results/results_texts.hpp"
#include "results/results_window.hpp"
#include "results_fixture.hpp"
#include "support/window_places.hpp"

using namespace tarnafal;
using namespace tarnafal::results;
using namespace tarnafal::results::testing;
using platform::BoxAnswer;

namespace {

const char* const kActionButtons[] = {"Command_show_case",      "Command_percent",  "Command_share",
                                      "Command_stored_case",    "Command_methahib", "Command_start_new",
                                      "Command_return_to_case", "Command_print"};

class ResultsWindow : public ResultsTest {
 protected:
  std::unique_ptr<Form14> open() { return std::make_unique<Form14>(db(), mail, writer(), nullptr, dir()); }

  static std::set<std::string> enabledActions(Form14& w) {
    std::set<std::string> out;
    for (const char* name : kActionButtons) {
      if (button(w, name)->isEnabled()) out.insert(name);
    }
    return out;
  }
  static std::set<std::string> allActionsBut(std::initializer_list<const char*> off) {
    std::set<std::string> out(std::begin(kActionButtons), std::end(kActionButtons));
    for (const char* name : off) out.erase(name);
    return out;
  }
  // Shows the window modally and lets it do what it does by itself once shown (what its show
  // posted); a window still open then is closed. The result, and the control focused then.
  struct Shown {
    int result;
    QString focused;
  };
  static Shown showAndClose(Form14& w) {
    QString focused;
    // Posted before the show, so the first thing the window's own loop runs.
    QTimer::singleShot(0, &w, [&] {
      QCoreApplication::sendPostedEvents();
      if (!w.isVisible()) return;
      if (QWidget* f = w.focusWidget()) focused = f->objectName();
      w.reject();
    });
    const int result = w.exec();
    return {result, focused};
  }
  // Chooses each font size the window offers in turn, and lets `look` see its grid at each; the
  // window's picture at each size is kept as `picture`_<size>.png when the environment names a
  // folder for it.
  static void atEachFontSize(Form14& w, const QString& picture, const std::function<void(QTableView* grid)>& look) {
    auto* grid = w.findChild<QTableView*>("DBGrid1");
    auto* combo = w.findChild<QComboBox*>("Combo1");
    for (const char* size : {"8.25", "10", "12", "14"}) {
      SCOPED_TRACE(size);
      combo->setCurrentText(QString::fromUtf8(size));
      QApplication::processEvents();
      look(grid);
      if (const char* folder = std::getenv("TARNAFAL_TEST_ARTIFACTS")) {
        QDir().mkpath(folder);
        w.grab().save(QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(picture, QString::fromUtf8(size))));
      }
    }
  }
  // The room a cell of `column` gives its text: the column's width less the style's margin at each side.
  static int roomIn(QTableView* grid, int column) {
    return grid->columnWidth(column) -
           2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  }
  // Checks that `text` stands whole in the cell at `row`, `column`: wrapped at the cell's room, and no
  // taller than the row. The lines it takes.
  static int expectWholeInItsCell(QTableView* grid, int row, int column, const QString& text) {
    const QFontMetrics metrics(grid->font());
    const int room = roomIn(grid, column);
    const QRect needed = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text);
    EXPECT_LE(needed.width(), room) << row << "," << column << " " << text.toStdString();
    EXPECT_LE(needed.height(), grid->rowHeight(row)) << row << "," << column << " " << text.toStdString();
    return needed.height() / metrics.height();
  }
  std::string caseNo() { return data::asText(db().scalar("SELECT case_no FROM case_no")); }
};

}  // namespace

TEST_F(ResultsWindow, LoadEnablesTheActionsOfEachKindOfRun) {
  struct Case {
    const char* what;
    std::optional<std::string> runKind;
    std::string source;
    bool batchRunning;
    std::string firstTime, keyUp;
    std::set<std::string> enabled;
    bool pressesStoredCase;
    bool handsOver;  // the report tables copied and the name line merged away
    std::string firstTimeAfter, keyUpAfter;
  };
  const Case cases[] = {
      {"new case", std::string(run_kinds::kNewCase), mailbox::kSourceNew, false, "", "",
       allActionsBut({"Command_stored_case"}), false, true, "", ""},
      {"first window of a model-case run",
       std::string(run_kinds::kModelCase),
       mailbox::kSourceModel,
       false,
       "1",
       "1",
       {"Command_stored_case"},
       true,
       true,
       "",
       ""},
      {"a batch of model cases running", std::string(run_kinds::kModelCase), mailbox::kSourceModel, true, "1", "1",
       allActionsBut({"Command_start_new", "Command_return_to_case"}), false, false, "1", "1"},
      {"later windows of a model-case run", std::string(run_kinds::kModelCase), mailbox::kSourceModel, false, "", "",
       allActionsBut({"Command_start_new", "Command_return_to_case"}), false, true, "", ""},
      {"model-case kind without the model-case source still presses", std::string(run_kinds::kModelCase),
       mailbox::kSourceNew, false, "1", "1", allActionsBut({"Command_start_new", "Command_return_to_case"}), true, true,
       "1", ""},
      {"no kind of run recorded", std::nullopt, mailbox::kSourceNew, false, "", "", allActionsBut({}), false, true, "",
       ""},
      {"a kind the window does not know", std::string("اخرى"), mailbox::kSourceNew, false, "", "", allActionsBut({}),
       false, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    solveSingle();
    const int linesSolved = rowCount("PRINT_TEXT");
    db().exec("DELETE FROM ENABLED_CHECK");
    if (c.runKind) setRunKind(*c.runKind);
    db().exec("DELETE FROM STORDE_STANDERD_TEMP");
    if (c.batchRunning) db().exec("INSERT INTO STORDE_STANDERD_TEMP VALUES (4, 'a'), (3, 'b')");
    {
      data::Database::ReportAttachment report(db(), reportFile());
      db().exec("DELETE FROM report.PRINT_TEXT2");
    }
    mail = Mailboxes();
    mail.Text_RLAS = c.source;
    mail.Text_desabled_form7_commands_first_time = c.firstTime;
    mail.Text_stord_standerd_case_keyup = c.keyUp;

    auto w = open();
    EXPECT_EQ(enabledActions(*w), c.enabled);
    for (const char* always : {"Command_endprogram", "Command1", "Command8"})
      EXPECT_TRUE(button(*w, always)->isEnabled());
    EXPECT_TRUE(w->findChild<QComboBox*>("Combo1")->isEnabled());
    EXPECT_EQ(mail.Text_desabled_form7_commands_first_time, c.firstTimeAfter);
    EXPECT_EQ(mail.Text_stord_standerd_case_keyup, c.keyUpAfter);
    // The hand-over ran at the load, before anything could be pressed.
    EXPECT_EQ(reportRowsOf("PRINT_TEXT2").size(), c.handsOver ? 1u : 0u);
    EXPECT_EQ(rowCount("PRINT_TEXT"), c.handsOver ? linesSolved - 1 : linesSolved);

    const Shown shown = showAndClose(*w);
    if (c.pressesStoredCase) {
      EXPECT_EQ(shown.result, QDialog::Accepted);
      EXPECT_EQ(mail.Text_choos_no, choiceText(ResultsChoice::ModelCase));
    } else {
      EXPECT_EQ(shown.result, QDialog::Rejected);
      EXPECT_EQ(mail.Text_choos_no, "");
      EXPECT_EQ(shown.focused,
                c.enabled.count("Command_stored_case") ? "Command_stored_case" : "Command_return_to_case");
    }
  }
}

// Each action answers by the number the results loops and the solver know it by, written out here
// as the number itself: a code renumbered where the codes are named fails here.
TEST_F(ResultsWindow, EachActionAnswersItsCodeWithItsTableWork) {
  struct Case {
    const char* button;
    std::string runKind;
    std::string caseNoBox;
    const char* code;
    ResultsChoice choice;
    std::vector<std::string> modeAfter;
    bool tawheedEmptied;
    std::vector<std::string> caseEmptied;  // the case tables the action empties
    std::string caseNoAfter;               // "" for the row left as it was
    std::string reportNameAfter;
    const char* kind = mailbox::kKindSingle;  // the kind of case the run solved
  };
  using enum ResultsChoice;
  const std::vector<std::string> kept = {"كامل"};
  const std::vector<std::string> none, singleCase = {"WARITH"}, successiveCase = {"DETH", "MUNASKA_TEMP"};
  const Case cases[] = {
      {"Command_show_case", run_kinds::kNewCase, "12", "2", ShowAgain, {}, false, none, "", "OLD"},
      {"Command_methahib", run_kinds::kNewCase, "12", "9", OtherSchool, {}, false, none, "", "OLD"},
      {"Command_stored_case", run_kinds::kModelCase, "12", "8", ModelCase, {}, false, none, "", "OLD"},
      {"Command_percent", run_kinds::kNewCase, "12", "3", Percent, {"مئوية"}, true, none, "", "PERCENT"},
      {"Command_share", run_kinds::kNewCase, "12", "4", Estate, kept, false, none, "", "TARIKA"},
      // A new case empties the case the run solved alone: the other entry window's case stays.
      {"Command_start_new", run_kinds::kNewCase, "12", "10", BackToEntry, kept, false, singleCase, "", "OLD"},
      {"Command_start_new", run_kinds::kNewCase, "12", "10", BackToEntry, kept, false, successiveCase, "", "OLD",
       mailbox::kKindSuccessive},
      {"Command_return_to_case", run_kinds::kNewCase, "12", "10", BackToEntry, kept, false, none, "12", "OLD"},
      {"Command_return_to_case", run_kinds::kNewCase, "", "10", BackToEntry, kept, false, none, "0", "OLD"},
      {"Command_return_to_case", run_kinds::kNewCase, "7abc", "10", BackToEntry, kept, false, none, "7", "OLD"},
      {"Command_return_to_case", run_kinds::kNewCase, "12.5", "10", BackToEntry, kept, false, none, "12.5", "OLD"},
      {"Command_return_to_case", run_kinds::kNewCase, "مسألة", "10", BackToEntry, kept, false, none, "0", "OLD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " [" + c.caseNoBox + "] " + c.kind);
    solveSuccessive();
    setRunKind(c.runKind);
    mail = Mailboxes();
    mail.Text_RLAS = c.runKind == run_kinds::kModelCase ? mailbox::kSourceModel : mailbox::kSourceNew;
    mail.Text_case_no = c.caseNoBox;
    mail.Text_TYPS = c.kind;
    auto w = open();
    // What the tables hold when the button is pressed.
    db().exec("DELETE FROM REPORT_DESTRIBUTER");
    db().exec("INSERT INTO REPORT_DESTRIBUTER VALUES ('كامل')");
    for (const char* table : {"WARITH", "DETH", "MUNASKA_TEMP"}) db().exec(std::string("DELETE FROM ") + table);
    db().exec("INSERT INTO WARITH (warith_name, warith_relation) VALUES ('x', 'ابن')");
    db().exec("INSERT INTO DETH (deth_name, arrange) VALUES ('y', 1)");
    db().exec("INSERT INTO MUNASKA_TEMP (warith_name) VALUES ('z')");
    db().exec("DELETE FROM case_no");
    db().exec("INSERT INTO case_no VALUES (99, '1')");
    {
      data::Database::ReportAttachment report(db(), reportFile());
      db().exec("INSERT INTO report.REPORT_NAME VALUES ('OLD')");
    }

    w->show();
    button(*w, c.button)->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(mail.Text_choos_no, c.code);
    EXPECT_EQ(readChoice(mail.Text_choos_no).choice, c.choice);  // and the loops take it for this action
    EXPECT_EQ(column("REPORT_DESTRIBUTER", "REPORT_DESTRIBUTER"), c.modeAfter);
    EXPECT_EQ(rowCount("TAWHEED"), c.tawheedEmptied ? 0 : 1);
    EXPECT_EQ(rowCount("TAWHEED_CHILED"), c.tawheedEmptied ? 0 : 4);
    for (const char* table : {"WARITH", "DETH", "MUNASKA_TEMP"}) {
      const bool emptied = std::find(c.caseEmptied.begin(), c.caseEmptied.end(), table) != c.caseEmptied.end();
      EXPECT_EQ(rowCount(table), emptied ? 0 : 1) << table;
    }
    EXPECT_EQ(rowCount("case_no"), 1);
    EXPECT_EQ(caseNo(), c.caseNoAfter.empty() ? "99" : c.caseNoAfter);
    EXPECT_EQ(data::asText(db().scalar("SELECT \"case\" FROM case_no")), "1");
    {
      data::Database::ReportAttachment report(db(), reportFile());
      EXPECT_EQ(column("report.REPORT_NAME", "REPORT_NAME"), std::vector<std::string>{c.reportNameAfter});
    }
    db().exec("DELETE FROM WARITH");
    db().exec("DELETE FROM DETH");
    db().exec("DELETE FROM MUNASKA_TEMP");
    data::Database::ReportAttachment report(db(), reportFile());
    db().exec("DELETE FROM report.REPORT_NAME");
  }
}

TEST_F(ResultsWindow, AnActionTheReportDatabaseRefusesChangesNothingAndKeepsTheWindowOpen) {
  solveSuccessive();
  setRunKind(run_kinds::kNewCase);
  auto w = open();
  w->show();
  EXPECT_EQ(mode(), "كامل");  // settled by the load's hand-over
  const std::string missing = removeReportDatabase();
  ASSERT_FALSE(missing.empty());
  for (const char* name : {"Command_percent", "Command_share"}) {
    SCOPED_TRACE(name);
    script_->expectMessage(QString::fromUtf8(messages::kActionFailed) + "\n" + QString::fromStdString(missing),
                           BoxAnswer::Ok, platform::BoxIcon::Critical);
    button(*w, name)->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(mail.Text_choos_no, "");
    EXPECT_EQ(column("REPORT_DESTRIBUTER", "REPORT_DESTRIBUTER"), std::vector<std::string>{"كامل"});
    EXPECT_EQ(rowCount("TAWHEED_CHILED"), 4);
  }
  // The actions that need only the case database still answer.
  button(*w, "Command_show_case")->click();
  EXPECT_EQ(mail.Text_choos_no, choiceText(ResultsChoice::ShowAgain));
}

// The case database moved away while the window is open takes no writes. The estate division,
// whose own writes are in the report database, is refused as every other action is: the window
// stays open, and neither database changes (the report's name stays the one before). Back in its
// place, the same press divides the estate.
TEST_F(ResultsWindow, AnEstateDivisionTheCaseDatabaseRefusesChangesNeitherDatabase) {
  solveSuccessive();
  setRunKind(run_kinds::kNewCase);
  mail.Text_RLAS = mailbox::kSourceNew;
  auto w = open();
  w->show();
  const auto reportName = [&] {
    data::Database::ReportAttachment report(db(), reportFile());
    return column("report.REPORT_NAME", "REPORT_NAME");
  };
  {
    data::Database::ReportAttachment report(db(), reportFile());
    db().exec("DELETE FROM report.REPORT_NAME");
    db().exec("INSERT INTO report.REPORT_NAME VALUES ('OLD')");
  }
  db().exec("DELETE FROM CASE_TYPE");
  db().exec("INSERT INTO CASE_TYPE (case_type) VALUES (?)", {std::string(steps::kDetails)});
  const std::vector<std::string> modeBefore = column("REPORT_DESTRIBUTER", "REPORT_DESTRIBUTER");

  const fs::path caseFile = dir() / data::kCaseDatabaseFile;
  const fs::path away = dir() / "elsewhere.mdb";
  fs::rename(caseFile, away);
  // How the data layer words a write refused there.
  std::string moved;
  try {
    data::Database::Transaction tx(db());
    db().exec("DELETE FROM main.CASE_TYPE");
    tx.commit();
  } catch (const data::DatabaseError& e) {
    moved = e.userMessage();
  }
  ASSERT_FALSE(moved.empty()) << "the moved database took a write";
  script_->expectMessage(QString::fromUtf8(messages::kActionFailed) + "\n" + QString::fromStdString(moved),
                         BoxAnswer::Ok, platform::BoxIcon::Critical);
  button(*w, "Command_share")->click();
  fs::rename(away, caseFile);
  EXPECT_TRUE(w->isVisible());
  EXPECT_NE(w->result(), QDialog::Accepted);
  EXPECT_EQ(mail.Text_choos_no, "");
  EXPECT_EQ(reportName(), std::vector<std::string>{"OLD"});
  EXPECT_EQ(column("CASE_TYPE", "case_type"), std::vector<std::string>{steps::kDetails});
  EXPECT_EQ(column("REPORT_DESTRIBUTER", "REPORT_DESTRIBUTER"), modeBefore);

  button(*w, "Command_share")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(readChoice(mail.Text_choos_no).choice, ResultsChoice::Estate);
  EXPECT_EQ(reportName(), std::vector<std::string>{"TARIKA"});
  EXPECT_EQ(column("CASE_TYPE", "case_type"), std::vector<std::string>{steps::kEstate});
}

TEST_F(ResultsWindow, TitleLineIsEditedOncePerNewSetOfLines) {
  const std::string merged = "طرنفال   حسب قواعد الشريعة الاسلامية ";
  solveSingle();
  const auto solved = column("PRINT_TEXT", "print_text");
  ASSERT_EQ(solved.at(1), "   طرنفال   ");
  setRunKind(run_kinds::kNewCase);

  open()->reject();
  auto once = column("PRINT_TEXT", "print_text");
  ASSERT_EQ(once.size(), solved.size() - 1);
  EXPECT_EQ(once.at(0), solved.at(0));
  EXPECT_EQ(once.at(1), merged);  // the name stands in the title line; its own line is gone
  EXPECT_EQ(once.at(2), solved.at(3));

  // Loads of the same lines (a window shown again, the first window of a model-case run) leave them.
  open()->reject();
  EXPECT_EQ(column("PRINT_TEXT", "print_text"), once);
  setRunKind(run_kinds::kModelCase);
  mail.Text_RLAS = mailbox::kSourceModel;
  mail.Text_desabled_form7_commands_first_time = "1";
  mail.Text_stord_standerd_case_keyup = "1";
  auto first = open();
  EXPECT_EQ(showAndClose(*first).result, QDialog::Accepted);
  EXPECT_EQ(mail.Text_choos_no, choiceText(ResultsChoice::ModelCase));
  EXPECT_EQ(column("PRINT_TEXT", "print_text"), once);

  // New lines from the solver are edited again, once.
  setRunKind(run_kinds::kNewCase);
  solveSingle();
  open()->reject();
  EXPECT_EQ(column("PRINT_TEXT", "print_text"), once);

  // During a batch the name goes into the title line but its own line stays.
  solveSingle();
  setRunKind(run_kinds::kModelCase);
  db().exec("INSERT INTO STORDE_STANDERD_TEMP VALUES (7, 'x')");
  mail.Text_RLAS = mailbox::kSourceModel;
  open()->reject();
  auto batch = column("PRINT_TEXT", "print_text");
  ASSERT_EQ(batch.size(), solved.size());
  EXPECT_EQ(batch.at(1), "   طرنفال   ");
  EXPECT_EQ(batch.at(2), merged);
  open()->reject();
  EXPECT_EQ(column("PRINT_TEXT", "print_text"), batch);
}

TEST_F(ResultsWindow, GridShowsTheReportLinesReadOnlyInItsColumnOrder) {
  solveSingle();
  setRunKind(run_kinds::kNewCase);
  auto w = open();
  auto* grid = w->findChild<QTableView*>("DBGrid1");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_TRUE(grid->verticalHeader()->isHidden());
  EXPECT_FALSE(grid->horizontalHeader()->isHidden());
  QAbstractItemModel* model = grid->model();
  ASSERT_EQ(model->columnCount(), 7);
  for (int c = 0; c < 7; ++c) EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), QString()) << c;

  const auto rows =
      db().query("SELECT share, kinds, print_text, case_ser, unit, deth_name, ser FROM PRINT_TEXT ORDER BY rowid");
  ASSERT_EQ(model->rowCount(), static_cast<int>(rows.size()));
  for (int r = 0; r < model->rowCount(); ++r) {
    for (int c = 0; c < 7; ++c) {
      EXPECT_EQ(model->index(r, c).data().toString().toStdString(), data::asText(rows[r].at(c))) << r << "," << c;
      EXPECT_FALSE(model->flags(model->index(r, c)) & Qt::ItemIsEditable);
    }
  }
  // The heir line of the son: share, relation, name in the first three columns.
  const int son = 10;
  EXPECT_EQ(model->index(son, 0).data().toString(), "17");
  EXPECT_EQ(model->index(son, 1).data().toString(), "ابن");
  EXPECT_EQ(model->index(son, 2).data().toString(), "علي");
  EXPECT_EQ(w->windowTitle(), "تنفيذ المسائل");
  EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
}

TEST_F(ResultsWindow, FontSizeBoxSetsTheGridFont) {
  solveSingle();
  auto w = open();
  auto* grid = w->findChild<QTableView*>("DBGrid1");
  auto* combo = w->findChild<QComboBox*>("Combo1");
  ASSERT_NE(combo, nullptr);
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  EXPECT_EQ(items, (QStringList{"8.25", "10", "12", "14"}));
  EXPECT_EQ(combo->currentText(), "8.25");
  EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 8.25);

  combo->setCurrentIndex(3);
  EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 14);
  w->show();
  combo->setFocus();
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(combo, &up);
  EXPECT_EQ(combo->currentText(), "12");
  EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 12);
  // Typed into the box: the number the text begins with; text that is no size leaves the font.
  combo->setEditText("11abc");
  EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 11);
  for (const char* bad : {"abc", "0", "", "-4", "900"}) {
    combo->setEditText(bad);
    EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 11) << bad;
  }
}

// The grid reads right to left at every font size: its first column at the right, each text at the
// right of its cell, and every text whole in its cell (a line longer than its column wraps, and its
// row grows to hold it).
TEST_F(ResultsWindow, GridReadsRightToLeftAndCutsNoTextAtEachFontSize) {
  solveSuccessive();
  // A note longer than any window is wide.
  std::string note;
  for (int i = 0; i < 12; ++i) note += "لا يرث الاخ لاب مع الاخ الشقيق ";
  db().exec("INSERT INTO PRINT_TEXT (print_text) VALUES (?)", {note});
  setRunKind(run_kinds::kNewCase);
  auto w = open();
  w->show();
  atEachFontSize(*w, QStringLiteral("results_grid"), [&](QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    EXPECT_EQ(grid->layoutDirection(), Qt::RightToLeft);
    for (int c = 0; c + 1 < model->columnCount(); ++c) {
      EXPECT_GT(grid->columnViewportPosition(c), grid->columnViewportPosition(c + 1)) << "column " << c;
    }
    int wrapped = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
      for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex index = model->index(r, c);
        const QString text = index.data().toString();
        if (text.trimmed().isEmpty()) continue;
        const int alignment = index.data(Qt::TextAlignmentRole).toInt();
        EXPECT_TRUE((alignment & Qt::AlignRight) && (alignment & Qt::AlignAbsolute)) << r << "," << c;
        const int lines = expectWholeInItsCell(grid, r, c, text);
        if (text.toStdString() == note) wrapped = lines;
      }
    }
    EXPECT_GE(wrapped, 2);  // the note wraps inside its cell
  });
}

// A deceased's name as long as the entry takes it, or far longer (stored before the entry held names
// to a limit, with blanks or pasted as one run of letters), leaves every deceased's caption in sight
// at each font size of the fixed window: the caption and the deceased's number whole in the grid's
// view, the name in view beside them (wrapped in its cell), and the whole name in its tooltip.
TEST_F(ResultsWindow, ALongDeceasedNameLeavesEachDeceasedsCaptionInSight) {
  struct Case {
    const char* what;
    int length;
    bool withBlanks;
    bool wholeInItsCell;  // wrapped, and its row tall enough for it, at every font size
  };
  const Case cases[] = {{"the limit", entry::limits::kPersonName, true, true},
                        {"stored before the limit", 400, true, false},
                        {"stored before the limit, one run of letters", 400, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string first = nameOfLength(c.length, U'س', c.withBlanks);
    const std::string second = nameOfLength(c.length, U'ب', c.withBlanks);
    const std::string third = nameOfLength(c.length, U'ف', c.withBlanks);
    solveThreeDeaths(first, second, third);
    setRunKind(run_kinds::kNewCase);
    auto w = open();
    w->show();
    constexpr int kUnit = 4, kDethName = 5, kSer = 6;
    const QString picture = QStringLiteral("results_long_name_%1%2").arg(c.length).arg(c.withBlanks ? "" : "_run");
    atEachFontSize(*w, picture, [&](QTableView* grid) {
      const QAbstractItemModel* model = grid->model();
      const QFontMetrics metrics(grid->font());
      const int viewWidth = grid->viewport()->width();
      int captions = 0;
      for (int r = 0; r < model->rowCount(); ++r) {
        const QString caption = model->index(r, kDethName).data().toString();
        if (caption != toQString(layout::kFirstDeceased) && caption != toQString(layout::kLaterDeceased)) continue;
        ++captions;
        for (int col : {kSer, kDethName, kUnit}) {
          const QRect cell = grid->visualRect(model->index(r, col));
          EXPECT_GE(cell.left(), 0) << "row " << r << " column " << col;
          EXPECT_LE(cell.right(), viewWidth) << "row " << r << " column " << col;
        }
        for (int col : {kSer, kDethName}) {
          const QString text = model->index(r, col).data().toString().trimmed();
          EXPECT_LE(metrics.horizontalAdvance(text), roomIn(grid, col)) << text.toStdString();
        }
        const QModelIndex nameCell = model->index(r, kUnit);
        QTextDocument tip;
        tip.setHtml(nameCell.data(Qt::ToolTipRole).toString());
        const std::string shownName = nameCell.data().toString().toStdString();
        EXPECT_TRUE(shownName == first || shownName == second || shownName == third) << "row " << r;
        EXPECT_TRUE(tip.toPlainText().toStdString() == shownName) << "row " << r;
        // However long the name, its row is no taller than the grid shows at once.
        EXPECT_LE(grid->rowHeight(r), grid->viewport()->height()) << "row " << r;
        if (c.wholeInItsCell) expectWholeInItsCell(grid, r, kUnit, toQString(shownName));
      }
      EXPECT_EQ(captions, 4);  // the three deceased, and the first again over the unified table
      // The opening line, set in by blanks, stays on one line in the narrowed text column: wrapped,
      // its first line would show blanks alone.
      constexpr int kPrintText = 2;
      int openings = 0;
      for (int r = 0; r < model->rowCount(); ++r) {
        const QString shown = model->index(r, kPrintText).data().toString();
        if (shown.trimmed() != QStringLiteral("بسم الله الرحمن الرحيم")) continue;
        ++openings;
        EXPECT_LE(metrics.horizontalAdvance(shown), roomIn(grid, kPrintText)) << "row " << r;
      }
      EXPECT_GE(openings, 1);
    });
    w->hide();
  }
}

TEST_F(ResultsWindow, CaptionsNamesAndFirstTabPosition) {
  solveSingle();
  setRunKind(run_kinds::kNewCase);
  auto w = open();
  const std::pair<const char*, const char*> captionsByName[] = {{"Command_show_case", "اظ&هار المسألة"},
                                                                {"Command_percent", "&طرنفال بالنسبة المئوية"},
                                                                {"Command_share", "قسمة ت&ركة معينة"},
                                                                {"Command_stored_case", "&مسألة نموذجية"},
                                                                {"Command_methahib", "ال&حل وفق المذهب الآخر"},
                                                                {"Command_start_new", "البدء بم&سألة جديدة"},
                                                                {"Command_return_to_case", "عودة الى بيانات المسألة"},
                                                                {"Command_print", "طباعة"},
                                                                {"Command1", "ال&قائمة الرئيسية"},
                                                                {"Command_endprogram", "انهاء البرنامج"},
                                                                {"Command8", "تصغير الشاشة"}};
  for (const auto& [name, caption] : captionsByName) {
    EXPECT_EQ(button(*w, name)->text(), QString::fromUtf8(caption)) << name;
    EXPECT_FALSE(button(*w, name)->autoDefault()) << name;
  }
  auto* option1 = w->findChild<QRadioButton*>("Option1");
  ASSERT_NE(option1, nullptr);
  EXPECT_EQ(option1->text(), "تقرير منسق");
  EXPECT_TRUE(option1->isChecked());
  EXPECT_EQ(w->findChild<QRadioButton*>("Option_direct")->text(), "مباشر");
  EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), "خيارات الطباعة");
  EXPECT_EQ(w->findChild<QRadioButton*>("Option_tawheed_only")->text(), "توحيد القسامات فقط");
  EXPECT_TRUE(w->findChild<QWidget*>("Frame1_tawheed_print")->isHidden());  // one deceased: nothing to unify
  // The tab order starts at the model-case action and goes on as the window lays it down.
  QStringList order;
  QWidget* at = button(*w, "Command_stored_case");
  for (int i = 0; i < 11; ++i, at = at->nextInFocusChain()) order << at->objectName();
  EXPECT_EQ(order, (QStringList{"Command_stored_case", "Command_return_to_case", "Command_start_new", "Command_print",
                                "Command_methahib", "Command_show_case", "Command_share", "Command_percent",
                                "Command_endprogram", "Command8", "Command1"}));
}

// Closed from its title bar the window stays open and answers nothing: closing it would only show
// the same results again at once.
TEST_F(ResultsWindow, TheTitleBarsCloseKeepsTheWindowOpen) {
  solveSingle();
  setRunKind(run_kinds::kNewCase);
  mail.Text_choos_no = "previous";
  auto w = open();
  bool closed = true;
  bool shown = false;
  auto watch = platform::testing::onNextModal([&](QWidget*) {
    closed = w->close();
    shown = w->isVisible();
    w->reject();
  });
  EXPECT_EQ(w->exec(), QDialog::Rejected);
  EXPECT_TRUE(watch->acted);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(shown);
  EXPECT_EQ(mail.Text_choos_no, "previous");
}

// The window opens on the first enabled action of its tab order, drawn as focused, Tab walks the
// enabled buttons in that order and leaves the grid for the buttons, and every button with an access key names its
// key in its tooltip (the key is drawn without an underline).
TEST_F(ResultsWindow, TheKeyboardStartsOnTheFirstActionAndTabLeavesTheGrid) {
  struct Case {
    const char* runKind;
    std::vector<const char*> tabWalk;  // from the focus the window opens with
  };
  const Case cases[] = {
      {run_kinds::kNewCase,
       {"Command_return_to_case", "Command_start_new", "Command_print", "Command_methahib", "Command_show_case",
        "Command_share", "Command_percent", "Command_endprogram", "Command8", "Command1"}},
      {run_kinds::kModelCase,
       {"Command_stored_case", "Command_print", "Command_methahib", "Command_show_case", "Command_share",
        "Command_percent", "Command_endprogram", "Command8", "Command1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runKind);
    solveSingle();
    setRunKind(c.runKind);
    mail = Mailboxes();
    mail.Text_RLAS = c.runKind == std::string(run_kinds::kModelCase) ? mailbox::kSourceModel : mailbox::kSourceNew;
    auto w = open();
    QStringList walked;
    QString afterGrid;
    bool drawnFocused = false;
    QTimer::singleShot(0, w.get(), [&] {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
      // The action the window opens on, the one Enter takes, is drawn as focused before any key.
      if (QWidget* first = QApplication::focusWidget()) {
        const QImage focused = first->grab().toImage();
        first->clearFocus();
        drawnFocused = first->grab().toImage() != focused;
        first->setFocus();
      }
      for (std::size_t i = 0; i < c.tabWalk.size(); ++i) {
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      auto* grid = w->findChild<QTableView*>("DBGrid1");
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(0, 0));
      QTest::keyClick(grid, Qt::Key_Tab);
      afterGrid = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
      w->reject();
    });
    w->exec();
    QStringList expected;
    for (const char* name : c.tabWalk) expected << name;
    EXPECT_EQ(walked, expected);
    EXPECT_TRUE(drawnFocused);
    EXPECT_NE(afterGrid, QStringLiteral("DBGrid1"));
    EXPECT_FALSE(afterGrid.isEmpty());
  }
  auto w = open();
  w->show();
  const std::pair<const char*, const char*> keys[] = {{"Command_show_case", "Alt+ه"}, {"Command_percent", "Alt+ط"},
                                                      {"Command_share", "Alt+ر"},     {"Command_stored_case", "Alt+م"},
                                                      {"Command_methahib", "Alt+ح"},  {"Command_start_new", "Alt+س"},
                                                      {"Command1", "Alt+ق"}};
  for (const auto& [name, key] : keys)
    EXPECT_TRUE(button(*w, name)->toolTip().contains(QString::fromUtf8(key))) << name;
  EXPECT_TRUE(button(*w, "Command_print")->toolTip().isEmpty());  // no access key, no hint
  w->hide();
}

// The window keeps its fixed size and every control its place whatever the solution it shows:
// over no report lines, and over the lines of 30 successive deaths with long names.
TEST_F(ResultsWindow, TheWindowKeepsItsSizeAndItsControlsTheirPlacesWhateverTheLines) {
  setRunKind(run_kinds::kNewCase);
  auto emptyWindow = open();
  emptyWindow->show();
  const test_support::WindowPlaces empty = test_support::placesOf(emptyWindow.get());
  emptyWindow->hide();
  std::vector<Deceased> chain;
  for (int k = 1; k <= 30; ++k) chain.push_back({test_support::longName(k), {{test_support::longName(k + 1), "ابن"}}});
  ScriptHost host(mail);
  host.successiveEntries.push_back(successiveEntry(chain));
  run(host, true);
  ASSERT_GT(rowCount("PRINT_TEXT"), 60);
  auto full = open();
  full->show();
  EXPECT_TRUE(full->findChild<QWidget*>("Frame1_tawheed_print")->isVisible());
  test_support::expectSamePlaces(empty, test_support::placesOf(full.get()), "30 deceased");
  full->hide();
}

TEST_F(ResultsWindow, LoadWithoutTheReportDatabaseSaysSoAndTheWindowGoesOn) {
  solveSuccessive();
  setRunKind(run_kinds::kNewCase);
  const std::string missing = removeReportDatabase();
  expectHandOverFailure(missing);
  auto w = open();
  // Nothing of the hand-over stuck: no opening words, no mode.
  EXPECT_EQ(column("PRINT_TEXT2", "and_text"), (std::vector<std::string>(3, "<null>")));
  EXPECT_TRUE(column("REPORT_DESTRIBUTER", "REPORT_DESTRIBUTER").empty());
  // The lines are shown and the actions answer.
  EXPECT_EQ(w->findChild<QTableView*>("DBGrid1")->model()->rowCount(), rowCount("PRINT_TEXT"));
  w->show();
  button(*w, "Command_methahib")->click();
  EXPECT_EQ(mail.Text_choos_no, choiceText(ResultsChoice::OtherSchool));
}

// The load makes its writes in one transaction when it can; a hand-over the report database refuses
// there leaves nothing of the hand-over, and the fresh lines are still edited, as when each step
// was a transaction of its own.
TEST_F(ResultsWindow, ALoadWhoseHandOverIsRefusedStillEditsTheFreshLines) {
  solveSingle();
  open()->reject();
  const auto edited = column("PRINT_TEXT", "print_text");
  const auto handedOver = reportRowsOf("PRINT_TEXT2_CHILED");
  ASSERT_FALSE(handedOver.empty());

  solveSingle("عمرو", {{"سلمى", "بنت"}, {"خالد", "اخ"}});
  setRunKind(run_kinds::kNewCase);
  {
    data::Database report = data::Database::open(reportFile(), "");
    report.execScript(
        "CREATE TRIGGER no_notes BEFORE INSERT ON NOTS_CHILED BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  }
  std::string refusal;
  try {
    HandOverChoice choice;
    handOverReports(db(), reportFile(), choice);
  } catch (const data::DatabaseError& e) {
    refusal = e.userMessage();
  }
  ASSERT_FALSE(refusal.empty());
  // The refusal above changed nothing: the solver's lines are still fresh. The mode of the first
  // hand-over goes, so that a mode written by the refused one would show.
  db().exec("DELETE FROM REPORT_DESTRIBUTER");
  const auto solved = column("PRINT_TEXT", "print_text");
  const auto openingWords = column("PRINT_TEXT2", "and_text");
  ASSERT_FALSE(openingWords.empty());
  expectHandOverFailure(refusal);
  open()->reject();
  const auto shown = column("PRINT_TEXT", "print_text");
  ASSERT_EQ(shown.size(), solved.size() - 1);
  EXPECT_EQ(shown.at(1), edited.at(1));  // the name stands in the title line; its own line is gone
  EXPECT_EQ(shown.at(2), solved.at(3));
  EXPECT_EQ(column("PRINT_TEXT2", "and_text"), std::vector<std::string>(openingWords.size(), "<null>"));
  EXPECT_TRUE(column("REPORT_DESTRIBUTER", "REPORT_DESTRIBUTER").empty());
  EXPECT_EQ(reportRowsOf("PRINT_TEXT2_CHILED"), handedOver);
}

// The no-printer question wraps as a whole sentence: at whatever width its box lays it out, its
// question mark never stands alone on a line.
TEST_F(ResultsWindow, TheNoPrinterQuestionKeepsItsQuestionMarkOnItsLine) {
  const QString text = QString::fromUtf8(messages::kNoPrinter);
  QFont font(QString::fromUtf8(kWindowFont));
  font.setPointSize(10);
  for (int width = 120; width <= 600; width += 10) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    for (const QString& line : lines) EXPECT_NE(line, QStringLiteral("؟")) << width;
  }
}
