#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/database.hpp"
#include "data/program_files.hpp"
#include "data/program_lock.hpp"
#include "platform/application_setup.hpp"
#include "platform/dialogs.hpp"
#include "platform/file_dialog.hpp"
#include "platform/pdf_file.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/modal.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "shell/shell_texts.hpp"
#include "support/driven_clock.hpp"
#include "support/message_order.hpp"
#include "support/temporary_home.hpp"
#include "support/text.hpp"

using namespace tarnafal::platform;
using tarnafal::platform::testing::ScriptedDialogs;
using tarnafal::test_support::drawnBox;
using tarnafal::test_support::drawnOutOfOrder;
using tarnafal::test_support::DrivenClock;
using tarnafal::test_support::laidOutAsABox;

namespace {

QAbstractButton* buttonWithText(QWidget* box, const QString& text) {
  for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

}  // namespace

TEST(ScriptedDialogs, AnswersExpectedBoxesAndReportsOthers) {
  auto* script = new ScriptedDialogs;
  Dialogs::install(std::unique_ptr<Dialogs>(script));
  script->expectMessage("هل تريد الحذف ؟", BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo, BoxDefault::Declining);
  script->expectInput("عدد المسائل المتداخلة ", QString("3"));
  script->expectMessage("هل تريد المتابعة ؟", BoxAnswer::Yes, std::nullopt, std::nullopt, BoxDefault::Declining);
  script->expectMessage("never shown");

  EXPECT_EQ(Dialogs::instance().message("هل تريد الحذف ؟", BoxIcon::Question, BoxButtons::YesNo, QString(),
                                        BoxDefault::Declining),
            BoxAnswer::Yes);
  EXPECT_EQ(Dialogs::instance().input("عدد المسائل المتداخلة ").value_or(""), "3");
  // Asked with "نعم" as its default where the script wants "لا": recorded.
  Dialogs::instance().message("هل تريد المتابعة ؟", BoxIcon::None, BoxButtons::YesNo);
  // A box that differs from the script is answered with its declining answer and recorded.
  EXPECT_EQ(Dialogs::instance().message("other", BoxIcon::Critical, BoxButtons::YesNo), BoxAnswer::No);
  QStringList problems = script->problems();
  ASSERT_EQ(problems.size(), 2) << problems.join("\n").toStdString();
  EXPECT_TRUE(problems[0].contains("default button") && problems[0].contains("هل تريد المتابعة ؟"));
  EXPECT_TRUE(problems[1].contains("other") && problems[1].contains("never shown"));
  Dialogs::install(nullptr);
}

TEST(QtDialogs, WhileEndingBoxesAnswerWithTheirDecliningAnswer) {
  ProgramEnd::endAtOnce();
  QtDialogs boxes;
  EXPECT_EQ(boxes.message("?", BoxIcon::Question, BoxButtons::YesNo, {}, BoxDefault::First), BoxAnswer::No);
  EXPECT_EQ(boxes.message("?", BoxIcon::Question, BoxButtons::OkCancel, {}, BoxDefault::First), BoxAnswer::Cancel);
  EXPECT_FALSE(boxes.input("?", {}, {}).has_value());
  EXPECT_EQ(decliningAnswer(BoxButtons::Ok), BoxAnswer::Ok);
  ProgramEnd::resetForTests();
}

TEST(QtDialogs, EnterPressesTheDefaultButtonAndADestructiveQuestionDefaultsToNo) {
  ProgramEnd::resetForTests();
  struct Case {
    BoxButtons buttons;
    BoxDefault defaultButton;
    const char* defaultCaption;
    BoxAnswer enterAnswers;
  };
  const Case cases[] = {
      {BoxButtons::YesNo, BoxDefault::Declining, "لا", BoxAnswer::No},
      {BoxButtons::YesNo, BoxDefault::First, "نعم", BoxAnswer::Yes},
      {BoxButtons::OkCancel, BoxDefault::Declining, "الغاء", BoxAnswer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defaultCaption);
    QString focusedButton;
    auto watch = tarnafal::platform::testing::onNextModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(box));
      if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) focusedButton = button->text();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
    });
    const BoxAnswer answer =
        QtDialogs().message(" هل ترغب بحذف المسألة ؟", BoxIcon::None, c.buttons, {}, c.defaultButton);
    EXPECT_TRUE(watch->acted);
    EXPECT_EQ(focusedButton, QString::fromUtf8(c.defaultCaption));
    EXPECT_EQ(answer, c.enterAnswers);
  }
}

TEST(QtDialogs, ABoxIgnoresTheSecondClickOfTheDoubleClickThatOpenedIt) {
  ProgramEnd::resetForTests();
  DrivenClock clock;
  bool stayedOpen = false;
  auto watch = tarnafal::platform::testing::onNextModal([&](QWidget* modal) {
    QAbstractButton* yes = buttonWithText(modal, "نعم");
    ASSERT_NE(yes, nullptr);
    // The box opened under the pointer; the rest of the double click lands on "نعم".
    QTest::mouseClick(yes, Qt::LeftButton);
    QApplication::processEvents();
    stayedOpen = modal->isVisible();
    // A deliberate click, once the box has settled, answers.
    clock.settle();
    QTest::mouseClick(yes, Qt::LeftButton);
  });
  const BoxAnswer answer =
      QtDialogs().message(" هل ترغب بحذف المسألة ؟", BoxIcon::None, BoxButtons::YesNo, {}, BoxDefault::Declining);
  EXPECT_TRUE(watch->acted);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(answer, BoxAnswer::Yes);
}

// The file dialog shows its columns whole: every caption fits its column, the name column takes
// the room the others leave.
TEST(FileDialog, ItsColumnsShowTheirCaptionsWhole) {
  QFileDialog dialog(nullptr, QStringLiteral("حفظ التقرير"), QDir::tempPath(), QStringLiteral("PDF (*.pdf)"));
  dialog.setLayoutDirection(Qt::RightToLeft);
  layOutFileDialog(dialog);
  dialog.show();
  auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(files, nullptr);
  ASSERT_TRUE(files->isVisible());
  QHeaderView* header = files->header();
  int columns = 0;
  for (int section = 0; section < header->count(); ++section) {
    if (header->isSectionHidden(section)) continue;
    ++columns;
    EXPECT_GE(header->sectionSize(section), header->sectionSizeHint(section)) << section;
  }
  EXPECT_GE(columns, 3);
  EXPECT_GT(header->sectionSize(0), files->viewport()->width() / 3);
  dialog.hide();
}

namespace {

bool hasArabic(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// Latin letters in a text, "PDF" aside (the name of the format).
bool hasLatinBeyondPdf(QString text) {
  text.remove(QStringLiteral("PDF"));
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Latin; });
}

// The texts of the row of the file list that shows `name`: name, size, type, date.
QStringList rowOf(const QTreeView& files, const QString& name) {
  const QAbstractItemModel* model = files.model();
  const QModelIndex folder = files.rootIndex();
  for (int row = 0; row < model->rowCount(folder); ++row) {
    if (model->index(row, 0, folder).data().toString() != name) continue;
    QStringList texts;
    for (int column = 0; column < model->columnCount(folder); ++column) {
      texts << model->index(row, column, folder).data().toString();
    }
    return texts;
  }
  return {};
}

}  // namespace

// The save box of a PDF, as the report viewer and a direct print without a printer open it, with
// Qt's Arabic catalogue loaded as the program loads it: its captions, its filter, the sizes, types
// and dates of its file list all in Arabic, the dates and numbers as the Arabic locale writes them.
TEST(FileDialog, ThePdfSaveBoxSpeaksArabicThroughout) {
  ProgramEnd::resetForTests();
  Dialogs::install(nullptr);
  const std::unique_ptr<QTranslator> arabic = loadQtArabic();
  ASSERT_NE(arabic, nullptr) << "qtbase_ar from qt6-translations-l10n";
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile report(folder.filePath(QStringLiteral("تقرير.pdf")));
  ASSERT_TRUE(report.open(QIODevice::WriteOnly));
  report.write(QByteArray(5000, 'x'));
  ASSERT_TRUE(report.flush());
  ASSERT_TRUE(report.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
  report.close();
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ارشيف")));

  QStringList filters, captions, fileRow, folderRow;
  bool folderLeftToRight = false;
  auto watch = tarnafal::platform::testing::onNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    for (auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
                       QFileDialog::Reject}) {
      captions << dialog->labelText(label);
    }
    // The folder in hand is a path, set left to right.
    auto* folderBox = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    ASSERT_NE(folderBox, nullptr);
    folderLeftToRight = folderBox->layoutDirection() == Qt::LeftToRight;
    auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(files, nullptr);
    for (int section = 0; section < files->header()->count(); ++section) {
      if (!files->header()->isSectionHidden(section)) {
        captions << files->model()->headerData(section, Qt::Horizontal).toString();
      }
    }
    // The list fills in on a thread of its own.
    QTRY_VERIFY(!rowOf(*files, QStringLiteral("تقرير.pdf")).value(3).isEmpty());
    QTRY_VERIFY(!rowOf(*files, QStringLiteral("ارشيف")).value(3).isEmpty());
    fileRow = rowOf(*files, QStringLiteral("تقرير.pdf"));
    folderRow = rowOf(*files, QStringLiteral("ارشيف"));
    dialog->reject();
  });
  const std::optional<QString> path =
      askPdfPath(QStringLiteral("حفظ التقرير كملف PDF"), folder.filePath(QStringLiteral("تقرير_المسألة.pdf")));
  EXPECT_TRUE(watch->acted);
  EXPECT_FALSE(path.has_value());

  EXPECT_EQ(filters, QStringList{QStringLiteral("ملفات PDF (*.pdf)")});
  EXPECT_TRUE(folderLeftToRight);
  ASSERT_GE(captions.size(), 8);
  for (const QString& caption : captions) {
    EXPECT_TRUE(hasArabic(caption) && !hasLatinBeyondPdf(caption)) << caption.toStdString();
  }
  ASSERT_EQ(fileRow.size(), 4);
  EXPECT_EQ(fileRow[1], QStringLiteral("٥ ك.بايت"));
  EXPECT_EQ(fileRow[2], QStringLiteral("مستند PDF"));
  // Day, month and year kept in their order by right-to-left marks, as the Arabic locale writes them.
  EXPECT_EQ(fileRow[3], QStringLiteral("٥\u200F/٣\u200F/٢٠٢٤ ٢:٠٧ م"));
  ASSERT_EQ(folderRow.size(), 4);
  EXPECT_EQ(folderRow[1], QString());
  EXPECT_TRUE(hasArabic(folderRow[2]) && !hasLatinBeyondPdf(folderRow[2])) << folderRow[2].toStdString();
  EXPECT_TRUE(hasArabic(folderRow[3]) && !hasLatinBeyondPdf(folderRow[3])) << folderRow[3].toStdString();
}

TEST(FileDialog, SizesAreWrittenInTheCataloguesUnits) {
  const std::unique_ptr<QTranslator> arabic = loadQtArabic();
  ASSERT_NE(arabic, nullptr);
  struct Case {
    qint64 bytes;
    const char* shown;
  };
  const Case cases[] = {
      {0, "٠ بايت"},
      {1023, "١٬٠٢٣ بايت"},
      {1024, "١ ك.بايت"},
      {1536000, "١٫٥ م.بايت"},
      {3LL * 1024 * 1024 * 1024, "٣٫٠٠ غ.بايت"},
      {5LL * 1024 * 1024 * 1024 * 1024, "٥٫٠٠٠ ت.بايت"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileSizeText(c.bytes), QString::fromUtf8(c.shown)) << c.bytes;
}

// Where a save box opens: the folder of the file last saved, kept for the user from one run to the
// next in the user's own configuration; the first time, or once that folder is gone, the documents
// folder, or the home folder when the user has none.
TEST(SaveFolder, TheLastSavedFolderThenTheDocumentsFolderThenHome) {
  struct Case {
    const char* what;
    bool documents;        // the user has a documents folder
    bool saved;            // a file was saved in a folder of its own before
    bool savedFolderGone;  // that folder was removed since
    const char* opensIn;   // "home", "documents" or "saved"
  };
  const Case cases[] = {
      {"first time, no documents folder", false, false, false, "home"},
      {"first time", true, false, false, "documents"},
      {"after a save", true, true, false, "saved"},
      {"after a save, no documents folder", false, true, false, "saved"},
      {"the saved folder gone", true, true, true, "documents"},
      {"the saved folder gone, no documents folder", false, true, true, "home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tarnafal::test_support::TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    const QString documents = c.documents ? home.folder(QStringLiteral("Documents")) : QString();
    const QString saved = home.folder(QStringLiteral("تقارير/قضايا 2024"));
    if (c.saved) rememberSavedFile(QDir(saved).filePath(QStringLiteral("تقرير.pdf")));
    if (c.savedFolderGone) {
      ASSERT_TRUE(QDir(saved).removeRecursively());
    }
    const std::map<std::string, QString> folders = {{"home", home.home()}, {"documents", documents}, {"saved", saved}};
    const QString expected = folders.at(c.opensIn);
    EXPECT_EQ(saveFolder(), expected);
    EXPECT_EQ(suggestedSavePath(QStringLiteral("تقرير_المسألة.pdf")),
              QDir(expected).filePath(QStringLiteral("تقرير_المسألة.pdf")));
    if (c.saved) {
      // Kept in a file of the user's configuration folder, where the next run finds it.
      QStringList keptIn;
      for (QDirIterator it(home.config(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) &&
            QString::fromUtf8(file.readAll()).contains(QStringLiteral("قضايا 2024"))) {
          keptIn << file.fileName();
        }
      }
      EXPECT_EQ(keptIn.size(), 1) << keptIn.join(u' ').toStdString();
    }
  }
}

namespace {

// Where the path at `from` .. `to` of a laid-out one-line message stands, once each of its names
// (with the slash before it) is checked to stand right of the name before it: the path's own order.
QRectF pathInItsOrder(const QTextLayout& layout, int from, int to) {
  const QString& message = layout.text();
  double previous = -1e9;
  QRectF path;
  for (int at = from; at < to;) {
    int next = static_cast<int>(message.indexOf(u'/', at + 1));
    if (next < 0 || next > to) next = to;
    const QRectF box = drawnBox(layout, at, next - at);
    EXPECT_GT(box.center().x(), previous) << message.mid(at, next - at).toStdString();
    previous = box.center().x();
    path |= box;
    at = next;
  }
  return path;
}

// Laid out as narrow as the narrowest message box, the characters `from` .. `last` are never broken
// into lines (a path at its slashes).
void staysOnOneLine(const QString& message, int from, int last) {
  const auto narrow = laidOutAsABox(message, 120, true);
  EXPECT_EQ(narrow->lineForTextPosition(from).lineNumber(), narrow->lineForTextPosition(last).lineNumber());
}

}  // namespace

// A path in a message stands whole at the end of the Arabic words, and its names read in its own
// order from left to right, the Arabic names among them.
TEST(MessagePaths, APathStandsWholeAndInItsOrderAmongTheArabicWords) {
  const QString paths[] = {QStringLiteral("/home/ali/report.pdf"),
                           QStringLiteral("/home/ali/تقارير/قضايا/تقرير_المسألة.pdf"),
                           QStringLiteral("/srv/المحكمة/2024/تقرير 2.pdf")};
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    const QString message = pdfSavedMessage(path);
    const auto layout = laidOutAsABox(message);
    const int start = static_cast<int>(message.indexOf(u'/'));
    ASSERT_GT(start, 0);
    const QRectF words = drawnBox(*layout, 0, start - 1);
    // The path in its order, all of it to the left of the words.
    EXPECT_LE(pathInItsOrder(*layout, start, static_cast<int>(message.size())).right(), words.left());
    staysOnOneLine(message, start, static_cast<int>(message.size()) - 1);
  }
}

// A database's message names its folder among its Arabic words: the folder stands whole and in its
// own order, the words before it to its right and the words after it (": الملف ...") to its left, and
// a box as narrow as the narrowest message box never breaks it into lines.
TEST(MessagePaths, ADatabaseMessageShowsItsFolderInOrderAmongItsWords) {
  const char* folders[] = {"/home/ali/program", "/home/ali/برنامج الفرائض/نسخة 2", "/srv/المحكمة/2024"};
  const tarnafal::data::EngineRefusal refusals[] = {
      {SQLITE_READONLY, "attempt to write a readonly database", 0, {}},
      {SQLITE_READONLY_DBMOVED, "attempt to write a readonly database", 0, {}},
      {SQLITE_FULL, "database or disk is full", 0, {}},
      {SQLITE_CANTOPEN, "unable to open database file", 0, {}},
      {SQLITE_NOTADB, "file is encrypted or is not a database", 0, {}},
      {SQLITE_ERROR, "no such column: case_name", 0, "WARITH"},
      {SQLITE_BUSY, "database is locked", 0, {}},
  };
  for (const char* folder : folders) {
    for (const auto& refusal : refusals) {
      SCOPED_TRACE(std::string(folder) + " / " + std::string(refusal.text));
      const std::filesystem::path file = std::filesystem::path(folder) / "KOLVEN_TEST.mdb";
      const QString message =
          QString::fromStdString(tarnafal::data::describeEngineFailure(refusal, file).message).section(u'\n', 0, 0);
      const int start = static_cast<int>(message.indexOf(QChar(0x2066)));
      const int end = static_cast<int>(message.indexOf(QChar(0x2069), start));
      ASSERT_GT(start, 0) << message.toStdString();
      ASSERT_GT(end, start);
      const auto layout = laidOutAsABox(message);
      const QRectF before = drawnBox(*layout, 0, start);
      const QRectF after = drawnBox(*layout, end + 1, static_cast<int>(message.size()) - end - 1);
      const QRectF path = pathInItsOrder(*layout, start + 1, end);
      EXPECT_LE(path.right(), before.left());
      if (!after.isEmpty()) {
        EXPECT_GE(path.left(), after.right());
      }
      staysOnOneLine(message, start + 1, end - 1);
    }
  }
}

namespace {

// The user messages a program folder and its case database give: each names a folder, and the
// damaged-record messages a value and the range it should have been in, which may be below zero.
std::vector<QString> folderAndRecordMessages(const std::filesystem::path& folder) {
  namespace data = tarnafal::data;
  std::vector<QString> messages;
  const auto told = [&](const std::function<void()>& act) {
    try {
      act();
      ADD_FAILURE() << "no error";
    } catch (const data::DatabaseError& e) {
      messages.push_back(QString::fromStdString(e.userMessage()));
    }
  };
  // A second copy on the folder, a lock file that cannot be made, a folder without its settings.
  messages.push_back(
      QString::fromUtf8(tarnafal::shell::kAlreadyRunning).arg(shownPath(QString::fromStdString(folder.string()))));
  told([&] { data::ProgramLock::take(folder / "gone"); });
  told([&] { data::openCaseDatabase(folder); });
  // The engine's refusals, a journal that cannot be made beside the database among them.
  for (const int code : {SQLITE_READONLY, SQLITE_CANTOPEN, SQLITE_FULL, SQLITE_NOTADB, SQLITE_BUSY}) {
    messages.push_back(QString::fromStdString(
        data::describeEngineFailure({code, "unable to open database file", EACCES, {}}, folder / "KOLVEN_TEST.mdb")
            .message));
  }
  // Damaged records: a number below the range, a fraction below zero, a text, a rowid's whole range.
  data::Database db = data::Database::create(folder / "KOLVEN_TEST.mdb", "pw", "CREATE TABLE t (x INTEGER);");
  told([&] { db.whole(data::Value(std::int64_t{-1000000000000000}), "MUNASKA_TEMP.case_no"); });
  told([&] { db.whole(data::Value(-2.5), "WARITH.warith_sahm"); });
  told([&] { db.numericWhole(data::Value(std::string("-7")), "MUNASKA_TEMP.case_no"); });
  told([&] { db.rowid(data::Value(0.5), "WARITH.ar"); });
  return messages;
}

}  // namespace

// Every message that shows a path or a number that may be below zero reads in order as a box draws
// it, laid out alone and in the program's own box: each slash of a path between the names it parts,
// the path on one line even where a name has a hyphen a line could break after, a minus sign to the
// left of its digits. The check itself is seen to fail on a bare path and a bare number among Arabic
// words, which a box draws as "opt/tarnafal/" and "999-", and on an isolated path that a narrow box
// breaks after a hyphen.
TEST(MessageOrder, PathsAndSignedNumbersReadInOrderAsABoxDrawsThem) {
  EXPECT_FALSE(drawnOutOfOrder(QStringLiteral("البرنامج يعمل الآن من المجلد /opt/tarnafal في نسخة اخرى")).empty());
  EXPECT_FALSE(drawnOutOfOrder(QStringLiteral("وليست عددا صحيحا بين -999 و 999")).empty());
  EXPECT_FALSE(drawnOutOfOrder(QStringLiteral("من المجلد \u2066/\u200E\u2060srv/\u200E\u2060court-files-of-the-"
                                              "district/\u200E\u2060tarnafal\u2069 في نسخة اخرى"))
                   .empty());

  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const QString folders[] = {QStringLiteral("tarnafal"), QStringLiteral("court-files/برنامج الفرائض/نسخة-2"),
                             QStringLiteral("المحكمة/2024")};
  for (const QString& name : folders) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = QDir(temporary.path()).filePath(name);
    ASSERT_TRUE(QDir().mkpath(folder));
    std::vector<QString> messages = folderAndRecordMessages(folder.toStdString());
    messages.push_back(pdfSavedMessage(QDir(folder).filePath(QStringLiteral("تقرير المسألة.pdf"))));
    messages.push_back(savingFailedMessage(QDir(folder).filePath(QStringLiteral("غائب/r.pdf")), ENOENT));
    for (const QString& message : messages) {
      EXPECT_EQ(drawnOutOfOrder(message), std::vector<std::string>{}) << message.toStdString();
      EXPECT_EQ(tarnafal::test_support::shownOutOfOrder(message), std::vector<std::string>{}) << message.toStdString();
    }
  }
}
