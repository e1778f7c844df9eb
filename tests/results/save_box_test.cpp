// Where the results window's save boxes open, the real box each time: the report viewer's "حفظ كملف
// PDF" and a direct print on a machine without a printer open in the folder where the user last
// saved a report, by either way; before the first save, or once that folder is gone, in the
// user's documents folder, or in the home folder when there is none.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>

#include "platform/qt_text.hpp"
#include "platform/report_viewer.hpp"
#include "platform/testing/modal.hpp"
#include "results/results_texts.hpp"
#include "results/results_window.hpp"
#include "results_fixture.hpp"
#include "support/boxes_shown.hpp"
#include "support/real_boxes.hpp"
#include "support/temporary_home.hpp"
#include "support/text.hpp"

using namespace tarnafal;
using namespace tarnafal::results;
using namespace tarnafal::results::testing;
using platform::BoxAnswer;

namespace {

class SaveBox : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    ASSERT_TRUE(home_.isValid());
    // The real save box; every other box goes to the test's script.
    realSaveBox_.emplace(test_support::RealBoxes::Which{.saveFile = true});
    solveSingle();
    setRunKind(run_kinds::kNewCase);
    window_ = std::make_unique<Form14>(db(), mail, writer(), nullptr, dir());
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    realSaveBox_.reset();
    ResultsTest::TearDown();
  }

  // A folder of the home, made.
  QString folder(const char* name) { return home_.folder(QString::fromUtf8(name)); }
  static QString in(const QString& folder, const char* file) { return QDir(folder).filePath(QString::fromUtf8(file)); }

  // What the user does in a save box.
  using BoxAct = std::function<void(QFileDialog&)>;

  // Saves as `file` (a whole path), or cancels when `file` is empty; the saved report is told.
  BoxAct choose(const QString& file) {
    return [this, file](QFileDialog& box) {
      if (file.isEmpty()) {
        box.reject();
        return;
      }
      script_->expectMessage("تم حفظ التقرير في الملف " + platform::shownPath(file), BoxAnswer::Ok,
                             platform::BoxIcon::Information);
      box.setDirectory(QFileInfo(file).absolutePath());
      box.selectFile(QFileInfo(file).fileName());
      static_cast<QDialog&>(box).accept();  // as its save button does
    };
  }

  // Acts on the next save box: notes the folder it opened in into `opened`, then does `act`.
  std::shared_ptr<platform::testing::ModalWatch> onSaveBox(QString& opened, BoxAct act) {
    return platform::testing::onNextModal([&opened, act = std::move(act)](QWidget* modal) {
      auto* box = qobject_cast<QFileDialog*>(modal);
      if (box == nullptr) {
        ADD_FAILURE() << "not a save box: " << modal->metaObject()->className();
        modal->close();
        return;
      }
      opened = box->directory().absolutePath();
      act(*box);
    });
  }

  // The folder the report viewer's save box opened in, saving as `file` (or cancelling, as choose()
  // does), or doing `act` there; `beforeSaving` runs in the viewer first.
  QString saveThroughTheViewer(const QString& file,
                               const std::function<void(platform::ReportViewer&)>& beforeSaving = {}) {
    return actThroughTheViewer(choose(file), beforeSaving);
  }
  QString actThroughTheViewer(BoxAct act, const std::function<void(platform::ReportViewer&)>& beforeSaving = {}) {
    window_->findChild<QRadioButton*>("Option1")->setChecked(true);
    QString opened;
    auto viewerShown = platform::testing::onNextModal([&](QWidget* modal) {
      auto* viewer = qobject_cast<platform::ReportViewer*>(modal);
      if (viewer == nullptr) {
        ADD_FAILURE() << "not the report viewer: " << modal->metaObject()->className();
        modal->close();
        return;
      }
      if (beforeSaving) beforeSaving(*viewer);
      auto boxShown = onSaveBox(opened, act);
      viewer->findChild<QPushButton*>("Command_pdf")->click();
      EXPECT_TRUE(boxShown->acted);
      viewer->findChild<QPushButton*>("Command_close")->click();
    });
    window_->findChild<QPushButton*>("Command_print")->click();
    EXPECT_TRUE(viewerShown->acted);
    return opened;
  }

  // The folder the save box of a direct print without a printer opened in, as above.
  QString saveThroughDirectPrinting(const QString& file) { return actThroughDirectPrinting(choose(file)); }
  QString actThroughDirectPrinting(BoxAct act) {
    window_->findChild<QRadioButton*>("Option_direct")->setChecked(true);
    script_->expectMessage(toQString(messages::kNoPrinter), BoxAnswer::Yes);
    QString opened;
    auto boxShown = onSaveBox(opened, std::move(act));
    window_->findChild<QPushButton*>("Command_print")->click();
    EXPECT_TRUE(boxShown->acted);
    return opened;
  }

  test_support::TemporaryHome home_;
  std::unique_ptr<Form14> window_;
  std::optional<test_support::RealBoxes> realSaveBox_;
};

}  // namespace

TEST_F(SaveBox, OpensAtHomeWithoutADocumentsFolderThenWhereTheLastReportWasSaved) {
  const QString cases = folder("قضايا");
  const QString archive = folder("ارشيف/2024");

  EXPECT_EQ(saveThroughTheViewer(in(cases, "زيد.pdf")), home_.home());
  EXPECT_TRUE(QFileInfo::exists(in(cases, "زيد.pdf")));
  // The other way of saving opens where this one saved, and the other way round.
  EXPECT_EQ(saveThroughDirectPrinting(in(archive, "عمرو.pdf")), cases);
  EXPECT_TRUE(QFileInfo::exists(in(archive, "عمرو.pdf")));
  EXPECT_EQ(saveThroughTheViewer({}), archive);
  // A cancelled box moves nothing.
  EXPECT_EQ(saveThroughDirectPrinting({}), archive);
}

TEST_F(SaveBox, OpensInTheDocumentsFolderFirstAndOnceTheSavedFolderIsGone) {
  const QString documents = folder("Documents");
  const QString cases = folder("قضايا");

  EXPECT_EQ(saveThroughDirectPrinting(in(cases, "زيد.pdf")), documents);
  // A report that could not be saved leaves the box where the last one was saved.
  const QString nowhere = in(home_.home(), "لا_يوجد/زيد.pdf");
  script_->expectMessage("تعذر حفظ التقرير في الملف " + platform::shownPath(nowhere) + "\nالمجلد " +
                             platform::shownPath(QFileInfo(nowhere).absolutePath()) + " غير موجود",
                         BoxAnswer::Ok, platform::BoxIcon::Critical);
  EXPECT_EQ(saveThroughTheViewer({}, [&](platform::ReportViewer& viewer) { EXPECT_FALSE(viewer.saveAsPdf(nowhere)); }),
            cases);
  ASSERT_TRUE(QDir(cases).removeRecursively());
  EXPECT_EQ(saveThroughDirectPrinting({}), documents);
}

// In either way of saving, a name typed without its ending in a folder that holds its report ("r"
// and Enter beside r.pdf) is asked about before the box closes, by the file that will be written:
// "لا" keeps the box open and r.pdf as it was, "نعم" saves the report over it. Nothing named "r"
// is written.
TEST_F(SaveBox, ANameTypedWithoutItsEndingAsksBeforeItsReportIsReplaced) {
  const QString cases = folder("قضايا");
  const QString report = in(cases, "r.pdf");
  const std::string old = "%PDF-1.4 the report saved last week";
  const QString question = "الملف " + platform::shownPath("r.pdf") + " موجود من قبل\nهل تريد استبداله ؟";
  for (const bool throughTheViewer : {true, false}) {
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
      SCOPED_TRACE(std::string(throughTheViewer ? "the viewer" : "direct printing") +
                   (answer == BoxAnswer::Yes ? ", yes" : ", no"));
      std::ofstream(report.toStdString(), std::ios::binary | std::ios::trunc) << old;
      bool stayedOpen = false;
      const BoxAct typeR = [&](QFileDialog& box) {
        script_->expectMessage(question, answer, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                               platform::BoxDefault::Declining);
        if (answer == BoxAnswer::Yes) {
          script_->expectMessage("تم حفظ التقرير في الملف " + platform::shownPath(report), BoxAnswer::Ok,
                                 platform::BoxIcon::Information);
        }
        box.setDirectory(cases);
        auto* name = box.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "r");
        QTest::keyClick(name, Qt::Key_Return);
        stayedOpen = box.isVisible();
        if (stayedOpen) box.reject();
      };
      if (throughTheViewer) {
        actThroughTheViewer(typeR);
      } else {
        actThroughDirectPrinting(typeR);
      }
      test_support::expectEveryBoxShown(*script_);
      EXPECT_EQ(stayedOpen, answer == BoxAnswer::No);
      if (answer == BoxAnswer::No) {
        EXPECT_EQ(test_support::readTextFile(report.toStdString()), old);
      } else {
        EXPECT_TRUE(test_support::readTextFile(report.toStdString()).starts_with("%PDF-"));
        EXPECT_NE(test_support::readTextFile(report.toStdString()), old);
      }
      EXPECT_EQ(QDir(cases).entryList(QDir::Files | QDir::Hidden), QStringList{"r.pdf"});
    }
  }
}

// Either way of saving, through the real box: a name that is a link to a report writes the report
// the link names and leaves the link; a read-only report, once the user has said to replace it, is
// refused with its reason and stays as it was.
TEST_F(SaveBox, EitherWayWritesThroughALinkAndLeavesAReadOnlyReport) {
  const QString cases = folder("قضايا");
  const QString archive = folder("ارشيف");
  const QString link = in(cases, "رابط.pdf");
  const QString original = in(archive, "الاصل.pdf");
  const QString readOnly = in(cases, "محمي.pdf");
  ASSERT_EQ(::symlink("../ارشيف/الاصل.pdf", QFile::encodeName(link).constData()), 0);
  const std::string old = "%PDF-1.4 the report saved last week";
  const auto question = [](const QString& file) {
    return "الملف " + platform::shownPath(QFileInfo(file).fileName()) + " موجود من قبل\nهل تريد استبداله ؟";
  };
  // Picks `file` in the box and saves, agreeing to replace it; `told` is the message that follows.
  const auto replace = [&](const QString& file, const QString& told, platform::BoxIcon icon) -> BoxAct {
    return [=, this](QFileDialog& box) {
      script_->expectMessage(question(file), BoxAnswer::Yes, platform::BoxIcon::Question, platform::BoxButtons::YesNo,
                             platform::BoxDefault::Declining);
      script_->expectMessage(told, BoxAnswer::Ok, icon);
      box.setDirectory(QFileInfo(file).absolutePath());
      box.selectFile(QFileInfo(file).fileName());
      static_cast<QDialog&>(box).accept();  // as its save button does
    };
  };
  for (const bool throughTheViewer : {true, false}) {
    SCOPED_TRACE(throughTheViewer ? "the viewer" : "direct printing");
    const auto save = [&](const BoxAct& act) {
      if (throughTheViewer) {
        actThroughTheViewer(act);
      } else {
        actThroughDirectPrinting(act);
      }
      test_support::expectEveryBoxShown(*script_);
    };
    std::ofstream(original.toStdString(), std::ios::binary | std::ios::trunc) << old;
    save(replace(link, "تم حفظ التقرير في الملف " + platform::shownPath(link), platform::BoxIcon::Information));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), original);
    EXPECT_TRUE(test_support::readTextFile(original.toStdString()).starts_with("%PDF-"));
    EXPECT_NE(test_support::readTextFile(original.toStdString()), old);

    QFile::remove(readOnly);
    std::ofstream(readOnly.toStdString(), std::ios::binary) << old;
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    save(replace(readOnly,
                 "تعذر حفظ التقرير في الملف " + platform::shownPath(readOnly) +
                     "\nالملف للقراءة فقط فلا يكتب فوقه، احفظ التقرير باسم اخر",
                 platform::BoxIcon::Critical));
    EXPECT_EQ(test_support::readTextFile(readOnly.toStdString()), old);
    EXPECT_FALSE(QFile::permissions(readOnly) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_EQ(QDir(cases).entryList(QDir::Files | QDir::Hidden | QDir::System), (QStringList{"رابط.pdf", "محمي.pdf"}));
  }
}

// Either way of saving, a name longer than the system takes, typed whole or made so by its ending
// (252 bytes typed, 256 with ".pdf"), is told in Arabic and the box stays open for another name;
// nothing is written.
TEST_F(SaveBox, ANameTooLongIsToldAndTheBoxStaysOpen) {
  const QString cases = folder("قضايا");
  const QString typed[] = {QString(260, u'x'), QString(252, u'x')};
  for (const bool throughTheViewer : {true, false}) {
    for (const QString& name : typed) {
      SCOPED_TRACE(std::string(throughTheViewer ? "the viewer, " : "direct printing, ") +
                   std::to_string(QFile::encodeName(name).size()) + " bytes");
      bool stayedOpen = false;
      const BoxAct typeIt = [&](QFileDialog& box) {
        script_->expectMessage("اسم الملف اطول مما يسمح به النظام", BoxAnswer::Ok, platform::BoxIcon::Critical);
        box.setDirectory(cases);
        auto* line = box.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(line, nullptr);
        line->setFocus();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, name);
        QTest::keyClick(line, Qt::Key_Return);
        stayedOpen = box.isVisible();
        if (stayedOpen) box.reject();
      };
      if (throughTheViewer) {
        actThroughTheViewer(typeIt);
      } else {
        actThroughDirectPrinting(typeIt);
      }
      test_support::expectEveryBoxShown(*script_);
      EXPECT_TRUE(stayedOpen);
      EXPECT_EQ(QDir(cases).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
  }
}
