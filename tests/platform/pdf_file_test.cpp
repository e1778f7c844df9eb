// A report saved as a PDF file is called saved only when the file stands whole where the user
// asked for it; a save that fails says why, and a file that was there before stays as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <memory>

#include "core/text.hpp"
#include "platform/dialogs.hpp"
#include "platform/pdf_file.hpp"
#include "platform/testing/full_disk.hpp"
#include "platform/testing/scripted_dialogs.hpp"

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
// The save is never called saved, and the old report stays.
TEST_F(PdfFiles, AFileTheSystemCutsShortIsNeverCalledSaved) {
  script_->expectMessage(QStringLiteral("تعذر حفظ التقرير في الملف ") + shownPath(target_), BoxAnswer::Ok,
                         BoxIcon::Critical);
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
