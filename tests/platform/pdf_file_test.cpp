// A report saved as a PDF file is called saved only when the file stands whole where the user
// asked for it; a save that fails says why, and a file that was there before stays as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/text.hpp"
#include "platform/dialogs.hpp"
#include "platform/pdf_file.hpp"
#include "platform/testing/full_disk.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "support/text.hpp"

using namespace tarnafal::platform;
using tarnafal::platform::testing::FullDisk;
using tarnafal::platform::testing::ScriptedDialogs;

namespace {

constexpr int kPages = 3;

// A report of three pages, lines of Arabic on each.
bool drawReport(QPrinter& printer) {
  QPainter painter(&printer);
  for (int page = 0; page < kPages; ++page) {
    if (page > 0) printer.newPage();
    for (int line = 0; line < 12; ++line) {
      painter.drawText(QPointF(200, 400 + 300 * line), QStringLiteral("تقسيم التركة، الصفحة ") +
                                                           QString::number(page + 1) + QStringLiteral("، السطر ") +
                                                           QString::number(line + 1));
    }
  }
  return true;
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

class PdfFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    script_ = new ScriptedDialogs;
    Dialogs::install(std::unique_ptr<Dialogs>(script_));
    target_ = folder_.filePath(QStringLiteral("تقرير المسألة.pdf"));
    QFile old(target_);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOldReport);
  }
  void TearDown() override {
    PdfDisk::install(nullptr);
    EXPECT_TRUE(script_->problems().isEmpty()) << script_->problems().join("\n").toStdString();
    Dialogs::install(nullptr);
  }
  QStringList filesInFolder() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }
  QString shownFolder() const { return shownPath(folder_.path()); }

  static constexpr char kOldReport[] = "%PDF-1.4 the report saved last week";
  QTemporaryDir folder_;
  QString target_;
  ScriptedDialogs* script_ = nullptr;
};

}  // namespace

// Saved: the new report stands in the old one's place, whole (every page), its owner's alone, and
// nothing else is left in the folder.
TEST_F(PdfFiles, ASavedReportStandsWholeInTheOldOnesPlace) {
  script_->expectMessage(pdfSavedMessage(target_), BoxAnswer::Ok, BoxIcon::Information);
  EXPECT_TRUE(writePdf(target_, drawReport));
  QPdfDocument saved;
  ASSERT_EQ(saved.load(target_), QPdfDocument::Error::None);
  EXPECT_EQ(saved.pageCount(), kPages);
  EXPECT_EQ(QFile::permissions(target_) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
            QFileDevice::Permissions());
  EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("تقرير المسألة.pdf")});
}

// The disk refuses the file part way (full, over the account's quota, failing): the save says so
// in Arabic, naming the file and its folder and why, and the report that was there stays as it was,
// with no part of the new one beside it.
TEST_F(PdfFiles, ADiskThatRefusesTheFileLeavesTheOldReportAndSaysWhy) {
  struct Refusal {
    const char* what;
    std::size_t room;  // bytes the disk takes before it refuses
    int error;
    QString why;
  };
  const Refusal refusals[] = {
      {"disk full after 8 KB", 8192, ENOSPC, QStringLiteral("\nامتلأ القرص الذي فيه المجلد ") + shownFolder()},
      {"disk full at once", 0, ENOSPC, QStringLiteral("\nامتلأ القرص الذي فيه المجلد ") + shownFolder()},
      {"over the quota", 4096, EDQUOT, QStringLiteral("\nامتلأ القرص الذي فيه المجلد ") + shownFolder()},
      {"a failing disk", 100, EIO,
       QStringLiteral("\nتعذرت الكتابة في القرص الذي فيه المجلد ") + shownFolder() + QStringLiteral("\n") +
           QString::fromStdString(tarnafal::shownLeftToRight(std::strerror(EIO)))},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    auto* disk = new FullDisk(refusal.room, refusal.error);
    PdfDisk::install(std::unique_ptr<PdfDisk>(disk));
    script_->expectMessage(QStringLiteral("تعذر حفظ التقرير في الملف ") + shownPath(target_) + refusal.why,
                           BoxAnswer::Ok, BoxIcon::Critical);
    EXPECT_FALSE(writePdf(target_, drawReport));
    EXPECT_EQ(disk->writes, 1);
    EXPECT_EQ(contentOf(target_), QByteArray(kOldReport));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("تقرير المسألة.pdf")});
  }
}

// The same with no stand-in for the disk: the system itself refuses every byte past a few
// kilobytes (a limit on the size of the files the program writes, as a nearly full disk would).
// The save is never called saved, says the file was not written whole, and the old report stays.
TEST_F(PdfFiles, AFileTheSystemCutsShortIsNeverCalledSaved) {
  script_->expectMessage(QStringLiteral("تعذر حفظ التقرير في الملف ") + shownPath(target_) +
                             QStringLiteral("\nلم يكتب الملف كاملا في المجلد ") + shownFolder(),
                         BoxAnswer::Ok, BoxIcon::Critical);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // A write past the limit fails with an error (instead of the signal that ends a process).
  const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = 8192;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = writePdf(target_, drawReport);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousSignal);
  EXPECT_FALSE(saved);
  EXPECT_EQ(contentOf(target_), QByteArray(kOldReport));
  EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("تقرير المسألة.pdf")});
}

namespace {

// The target a link names, as it is written in the link.
QString linkText(const QString& link) {
  QByteArray to(PATH_MAX, '\0');
  const ssize_t size = ::readlink(QFile::encodeName(link).constData(), to.data(), to.size());
  return size < 0 ? QString() : QFile::decodeName(to.left(size));
}

// What a folder holds, by name: each file's bytes and permissions, each link's target as the link
// writes it, each folder's own, so that a refused save is seen to have touched nothing.
QStringList snapshotOf(const QString& folder) {
  QStringList entries;
  const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(all, QDir::Name)) {
    if (entry.isSymLink()) {
      entries << entry.fileName() + QStringLiteral(" -> ") + linkText(entry.filePath());
    } else if (entry.isDir()) {
      entries << entry.fileName() + QStringLiteral("/ {") + snapshotOf(entry.filePath()).join(u',') + u'}';
    } else {
      entries << entry.fileName() + QStringLiteral(" mode ") + QString::number(entry.permissions(), 16) +
                     QStringLiteral(": ") + QString::fromLatin1(contentOf(entry.filePath()).toHex());
    }
  }
  return entries;
}

// A file named `name` in `folder` holding `content`, with the permissions `permissions`.
void putFile(const QString& folder, const QString& name, const QByteArray& content,
             QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
  QFile file(QDir(folder).filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  ASSERT_TRUE(file.setPermissions(permissions));
}

// A link at `link` naming `target` as it is written (relative to the link's folder or absolute).
void putLink(const QString& link, const QString& target) {
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
      << std::strerror(errno);
}

bool isWholeReport(const QString& path) {
  QPdfDocument document;
  return document.load(path) == QPdfDocument::Error::None && document.pageCount() == kPages;
}

}  // namespace

// A report saved under the name of a link goes to the file the link names, as an atomic save
// does, and the link stays a link: the user's file is never left stale under a success message.
TEST_F(PdfFiles, ASaveThroughALinkWritesTheFileItNamesAndLeavesTheLink) {
  struct Case {
    const char* what;
    QString link;                // under the folder
    std::vector<QString> links;  // the link's chain, each naming the next, the last naming `file`
    QString file;                // the file at the end, under the folder
    bool fileThere;              // whether it is there before the save
  };
  const QString archive = folder_.filePath(QStringLiteral("ارشيف"));
  ASSERT_TRUE(QDir().mkpath(archive));
  const Case cases[] = {
      {"a link in the folder to a file in a folder beside",
       QStringLiteral("تقرير.pdf"),
       {QStringLiteral("ارشيف/الاصل.pdf")},
       QStringLiteral("ارشيف/الاصل.pdf"),
       true},
      {"a link by a whole path",
       QStringLiteral("مطلق.pdf"),
       {archive + QStringLiteral("/مطلق.pdf")},
       QStringLiteral("ارشيف/مطلق.pdf"),
       true},
      {"a link to a link to the file",
       QStringLiteral("اول.pdf"),
       {QStringLiteral("ارشيف/ثان.pdf"), QStringLiteral("ثالث.pdf")},
       QStringLiteral("ارشيف/ثالث.pdf"),
       true},
      {"a link to a file not there yet",
       QStringLiteral("جديد.pdf"),
       {QStringLiteral("ارشيف/جديد.pdf")},
       QStringLiteral("ارشيف/جديد.pdf"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString link = folder_.filePath(c.link);
    const QString file = folder_.filePath(c.file);
    if (c.fileThere) putFile(archive, QFileInfo(file).fileName(), kOldReport);
    // Each link of the chain, the first in the folder, the next where the one before names it.
    std::vector<std::pair<QString, QString>> chain;
    QString at = link;
    for (const QString& to : c.links) {
      putLink(at, to);
      chain.emplace_back(at, to);
      at = QDir::isAbsolutePath(to) ? to : QDir(QFileInfo(at).absolutePath()).filePath(to);
    }

    script_->expectMessage(pdfSavedMessage(link), BoxAnswer::Ok, BoxIcon::Information);
    EXPECT_TRUE(writePdf(link, drawReport));
    EXPECT_TRUE(isWholeReport(file));
    // Every link as it was, and nothing else written beside the file.
    for (const auto& [from, to] : chain) {
      EXPECT_TRUE(QFileInfo(from).isSymLink()) << from.toStdString();
      EXPECT_EQ(linkText(from), to);
    }
    EXPECT_EQ(QDir(archive).entryList(QDir::Files | QDir::Hidden).filter(QFileInfo(file).fileName()),
              QStringList{QFileInfo(file).fileName()});
  }
  EXPECT_EQ(filesInFolder().filter(QStringLiteral(".pdf.")), QStringList());
}

// A save the target itself refuses is told for what it is, in Arabic and without the system's
// English words, before anything is written: a file made read-only (the atomic rename would
// replace it all the same, so it is refused, as a desktop program refuses it), a folder under the
// name, links that never end at a file, a name or a path longer than the system takes. A link to
// a report on a full disk names the folder of that report. Nothing in the folder changes.
TEST_F(PdfFiles, ASaveTheTargetRefusesIsToldAsWhatItIsAndTouchesNothing) {
  const QString archive = folder_.filePath(QStringLiteral("ارشيف"));
  ASSERT_TRUE(QDir().mkpath(archive));
  putFile(archive, QStringLiteral("محمي.pdf"), kOldReport, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  putLink(folder_.filePath(QStringLiteral("رابط المحمي.pdf")), QStringLiteral("ارشيف/محمي.pdf"));
  putFile(archive, QStringLiteral("قديم.pdf"), kOldReport);
  putLink(folder_.filePath(QStringLiteral("رابط القديم.pdf")), QStringLiteral("ارشيف/قديم.pdf"));
  putLink(folder_.filePath(QStringLiteral("حلقة.pdf")), QStringLiteral("حلقة2.pdf"));
  putLink(folder_.filePath(QStringLiteral("حلقة2.pdf")), QStringLiteral("حلقة.pdf"));
  ASSERT_TRUE(QDir().mkpath(folder_.filePath(QStringLiteral("مجلد.pdf"))));
  putFile(folder_.filePath(QStringLiteral("مجلد.pdf")), QStringLiteral("فيه.pdf"), kOldReport);
  QString longPath = folder_.path();
  while (QFile::encodeName(longPath).size() < PATH_MAX) longPath += QStringLiteral("/") + QString(100, u'ق');

  const QString readOnly = QStringLiteral("\nالملف للقراءة فقط فلا يكتب فوقه، احفظ التقرير باسم اخر");
  const QString tooLong = QStringLiteral("\nاسم الملف اطول مما يسمح به النظام");
  struct Case {
    const char* what;
    QString path;
    QString why;
    std::size_t diskRoom;  // a disk that fills up after this many bytes; 0: the system's
  };
  const Case cases[] = {
      {"a read-only file", QDir(archive).filePath(QStringLiteral("محمي.pdf")), readOnly, 0},
      {"a link to a read-only file", folder_.filePath(QStringLiteral("رابط المحمي.pdf")), readOnly, 0},
      {"a folder", folder_.filePath(QStringLiteral("مجلد.pdf")), QStringLiteral("\nالاسم اسم مجلد وليس اسم ملف"), 0},
      {"links in a loop", folder_.filePath(QStringLiteral("حلقة.pdf")), QStringLiteral("\nالملف رابط لا ينتهي الى ملف"),
       0},
      {"a name of 256 bytes", folder_.filePath(QString(126, u'ق') + QStringLiteral(".pdf")), tooLong, 0},
      {"a path past the system's limit", longPath + QStringLiteral("/تقرير.pdf"), tooLong, 0},
      {"a link to a report on a full disk", folder_.filePath(QStringLiteral("رابط القديم.pdf")),
       QStringLiteral("\nامتلأ القرص الذي فيه المجلد ") + shownPath(archive), 2048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.diskRoom > 0) PdfDisk::install(std::make_unique<FullDisk>(c.diskRoom));
    const QStringList before = snapshotOf(folder_.path());
    script_->expectMessage(QStringLiteral("تعذر حفظ التقرير في الملف ") + shownPath(c.path) + c.why, BoxAnswer::Ok,
                           BoxIcon::Critical);
    EXPECT_FALSE(writePdf(c.path, drawReport));
    EXPECT_EQ(snapshotOf(folder_.path()), before);
    PdfDisk::install(nullptr);
  }
}

// A valid name of 249 to 255 bytes, the longest the system takes, is saved: the file written
// beside it first has a name within the same limit, cut between characters, never inside one.
TEST_F(PdfFiles, TheLongestValidNamesAreSaved) {
  // The system's disk, noting the name of each file the save writes as the system holds it.
  struct NamingDisk : PdfDisk {
    int write(int fd, const char* data, std::size_t size) override {
      QByteArray name(PATH_MAX, '\0');
      const ssize_t length = ::readlink(QFile::encodeName(QStringLiteral("/proc/self/fd/%1").arg(fd)).constData(),
                                        name.data(), name.size());
      name.truncate(std::max<ssize_t>(length, 0));
      names.push_back(name.mid(name.lastIndexOf('/') + 1));
      return PdfDisk::write(fd, data, size);
    }
    std::vector<QByteArray> names;
  };
  for (const int bytes : {249, 250, 253, 254, 255}) {
    SCOPED_TRACE(bytes);
    // Arabic letters of two bytes each, a Latin one first when the count is odd.
    const QString name = QString((bytes - 4) % 2, u'x') + QString((bytes - 4) / 2, u'ع') + QStringLiteral(".pdf");
    ASSERT_EQ(QFile::encodeName(name).size(), bytes);
    const QString path = folder_.filePath(name);
    putFile(folder_.path(), name, kOldReport);
    auto* disk = new NamingDisk;
    PdfDisk::install(std::unique_ptr<PdfDisk>(disk));
    script_->expectMessage(pdfSavedMessage(path), BoxAnswer::Ok, BoxIcon::Information);
    EXPECT_TRUE(writePdf(path, drawReport));
    EXPECT_TRUE(isWholeReport(path));
    ASSERT_EQ(disk->names.size(), 1u);
    const QByteArray& written = disk->names.front();
    EXPECT_LE(written.size(), NAME_MAX);
    EXPECT_EQ(QString::fromUtf8(written).toUtf8(), written) << "cut inside a character";
    QStringList expected{name, QStringLiteral("تقرير المسألة.pdf")};
    QStringList inFolder = filesInFolder();
    expected.sort();
    inFolder.sort();
    EXPECT_EQ(inFolder, expected);
    PdfDisk::install(nullptr);
    ASSERT_TRUE(QFile::remove(path));
  }
}

// Under a limit on the size of the files it writes (ulimit -f), the program as it starts goes on
// when a save passes the limit: the save says the file was not written whole, the old report
// stays, nothing is left beside it, and the next save, the limit lifted, is saved. The limit and
// the system's signal at it belong to the process, so this runs in a process of its own, which
// answers by its exit code and says on its error output what went wrong.
TEST_F(PdfFiles, UnderAFileSizeLimitTheProgramGoesOnAndTheOldReportStays) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto saveUnderTheLimit = [this] {
    QStringList problems;
    script_->expectMessage(QStringLiteral("تعذر حفظ التقرير في الملف ") + shownPath(target_) +
                               QStringLiteral("\nلم يكتب الملف كاملا في المجلد ") + shownFolder(),
                           BoxAnswer::Ok, BoxIcon::Critical);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 8192;
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) problems << QStringLiteral("no limit set");
    if (writePdf(target_, drawReport)) problems << QStringLiteral("called saved");
    ::setrlimit(RLIMIT_FSIZE, &previous);
    if (contentOf(target_) != QByteArray(kOldReport)) problems << QStringLiteral("the old report changed");
    if (filesInFolder() != QStringList{QStringLiteral("تقرير المسألة.pdf")}) {
      problems << QStringLiteral("in the folder: ") + filesInFolder().join(u',');
    }
    script_->expectMessage(pdfSavedMessage(target_), BoxAnswer::Ok, BoxIcon::Information);
    if (!writePdf(target_, drawReport) || !isWholeReport(target_)) problems << QStringLiteral("not saved after");
    problems << script_->problems();
    std::fputs(problems.join(u'\n').toUtf8().constData(), stderr);
    std::_Exit(problems.isEmpty() ? 0 : 1);
  };
  EXPECT_EXIT(saveUnderTheLimit(), ::testing::ExitedWithCode(0), "");
}

// A path with a line break in a name is shown on one line, the break as a sign: the message box
// would otherwise break the path, and the words around it, into lines of their own.
TEST_F(PdfFiles, APathWithALineBreakIsShownOnOneLine) {
  const QRegularExpression lineBreak(QStringLiteral("[\n\r\v\f\u0085\u2028\u2029]"));
  struct Case {
    const char* what;
    QString path;
    bool saved;
    int breaks;  // in the path
  };
  const Case cases[] = {
      {"LF", folder_.filePath(QStringLiteral("تقرير\nالمسألة.pdf")), true, 1},
      {"CR LF, as one", folder_.filePath(QStringLiteral("تقرير\r\nالمسألة.pdf")), true, 1},
      {"the line and paragraph separators", folder_.filePath(QStringLiteral("تقرير\u2028المسألة\u2029.pdf")), true, 2},
      {"a folder not there", folder_.filePath(QStringLiteral("قضايا\nقديمة/تقرير.pdf")), false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = QFileInfo(c.path).absolutePath();
    if (c.saved) {
      script_->expectMessage(pdfSavedMessage(c.path), BoxAnswer::Ok, BoxIcon::Information);
    } else {
      script_->expectMessage(QStringLiteral("تعذر حفظ التقرير في الملف ") + shownPath(c.path) +
                                 QStringLiteral("\nالمجلد ") + shownPath(folder) + QStringLiteral(" غير موجود"),
                             BoxAnswer::Ok, BoxIcon::Critical);
    }
    EXPECT_EQ(writePdf(c.path, drawReport), c.saved);
    EXPECT_EQ(c.saved, isWholeReport(c.path));
    ASSERT_FALSE(script_->shown().isEmpty());
    const QString shown = script_->shown().back();
    // The saved message on one line; the refused one on its two, the path's on the first.
    EXPECT_EQ(shown.split(lineBreak).size(), c.saved ? 1 : 2) << shown.toStdString();
    EXPECT_EQ(shown.count(QChar(0x21B5)), c.saved ? c.breaks : 2 * c.breaks) << shown.toStdString();
  }
}
