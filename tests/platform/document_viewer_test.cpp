// The program's own document viewer: a PDF shown right to left, page by page, zoomed, searched
// and printed, without any desktop viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPdfPageRenderer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/document_viewer.hpp"
#include "platform/line_printer.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "support/pdf_text.hpp"

using namespace tarnafal::platform;
namespace fs = std::filesystem;

namespace {

// A PDF of three pages, each naming itself; the third holds the word looked for.
QString threePages(const QTemporaryDir& dir) {
  const QString path = dir.filePath("three.pdf");
  QPdfWriter writer(path);
  QPainter painter(&writer);
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) writer.newPage();
    painter.setFont(QFont("Noto Sans", 14));
    painter.drawText(QPointF(500, 800), QStringLiteral("page %1").arg(page));
    if (page == 3) painter.drawText(QPointF(500, 1600), QStringLiteral("needle"));
  }
  painter.end();
  return path;
}

int pagesIn(const QString& pdf) {
  QFile file(pdf);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

}  // namespace

TEST(DocumentViewer, ShowsAPdfPageByPageZoomedSearchedAndPrinted) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  DocumentViewer viewer;
  ASSERT_TRUE(viewer.load(threePages(dir)));
  viewer.show();
  EXPECT_EQ(viewer.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(viewer.windowTitle(), "three.pdf");
  EXPECT_EQ(viewer.pageCount(), 3);
  EXPECT_EQ(viewer.currentPage(), 0);

  // Page by page with the buttons, never past either end.
  auto click = [&](const char* name) { viewer.findChild<QPushButton*>(name)->click(); };
  click("Command_previous");
  EXPECT_EQ(viewer.currentPage(), 0);
  click("Command_next");
  EXPECT_EQ(viewer.currentPage(), 1);
  click("Command_next");
  click("Command_next");
  EXPECT_EQ(viewer.currentPage(), 2);
  click("Command_previous");
  EXPECT_EQ(viewer.currentPage(), 1);

  const double start = viewer.zoom();
  click("Command_zoom_in");
  EXPECT_GT(viewer.zoom(), start);
  click("Command_zoom_out");
  click("Command_zoom_out");
  EXPECT_LT(viewer.zoom(), start);

  // Search shows the page that holds the word.
  viewer.goToPage(0);
  EXPECT_TRUE(viewer.find("needle"));
  EXPECT_EQ(viewer.currentPage(), 2);
  EXPECT_FALSE(viewer.find("haystack"));

  // Printing puts every page on the printer.
  const QString printed = dir.filePath("printed.pdf");
  auto printer = pdfPrinter(printed);
  viewer.printOn(printer.get());
  EXPECT_EQ(pagesIn(printed), 3);

  // For a look: a document of the program folder, named by the environment, searched in Arabic.
  const QByteArray look = qgetenv("TARNAFAL_LOOK_DOCUMENT");
  const QByteArray folder = qgetenv("TARNAFAL_TEST_ARTIFACTS");
  if (!look.isEmpty() && !folder.isEmpty()) {
    ASSERT_TRUE(viewer.load(QString::fromLocal8Bit(look)));
    EXPECT_TRUE(viewer.find(QStringLiteral("الصلة")));
    viewer.resize(1000, 900);
    // The view has its pages drawn on a thread of their own, each when a paint first asks for it.
    // For the picture they are drawn here instead, so that the picture is whole once a paint asks
    // for no page any more (a look only, no check depends on it).
    auto* pages = viewer.findChild<QPdfPageRenderer*>();
    ASSERT_NE(pages, nullptr);
    pages->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    QSignalSpy drawn(pages, &QPdfPageRenderer::pageRendered);
    QPixmap picture = viewer.grab();
    for (qsizetype asked = -1; asked != drawn.count();) {
      asked = drawn.count();
      QCoreApplication::sendPostedEvents();  // draws the pages the last paint asked for
      picture = viewer.grab();
    }
    picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/document_viewer.png"));
  }
}

TEST(DocumentViewer, AFileThatIsNoPdfIsRefused) {
  QTemporaryDir dir;
  QFile file(dir.filePath("broken.pdf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("%PDF-1.4\n");
  file.close();
  DocumentViewer viewer;
  EXPECT_FALSE(viewer.load(file.fileName()));
  EXPECT_FALSE(viewer.load(dir.filePath("missing.pdf")));
}

// The viewer fits, its frame included, in the screen it opens on, and in the smallest screen the
// program is made for: a window taller than the screen hides its own buttons or its pages' foot.
TEST(DocumentViewer, FitsItsScreenAndTheSmallestScreenWithItsFrame) {
  DocumentViewer viewer;
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  const QSize framed = viewer.size() + DocumentViewer::kFrameAllowance;
  EXPECT_LE(framed.width(), room.width());
  EXPECT_LE(framed.height(), room.height());
  const QSize least = viewer.minimumSizeHint() + DocumentViewer::kFrameAllowance;
  EXPECT_LE(least.width(), 1024);
  EXPECT_LE(least.height(), 768);
  // Where there is room, it takes the size it asks for, no more.
  EXPECT_LE(viewer.width(), DocumentViewer::kPreferredSize.width());
  EXPECT_LE(viewer.height(), DocumentViewer::kPreferredSize.height());
}

// The window is named by the document's Arabic title: the one it is opened with (the menu entry),
// else the document's own, else (a document of the user's without one) its file name.
TEST(DocumentViewer, IsNamedByTheDocumentsTitle) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto write = [&](const QString& name, const QString& title) {
    const QString path = dir.filePath(name);
    QPdfWriter writer(path);
    if (!title.isEmpty()) writer.setTitle(title);
    QPainter painter(&writer);
    painter.drawText(QPointF(300, 300), QStringLiteral("page"));
    return path;
  };
  struct Case {
    QString file;
    QString ownTitle;
    QString openedWith;
    QString shown;
  };
  const Case cases[] = {
      {QStringLiteral("faraeed.pdf"), QStringLiteral("كتاب علم الفرائض"), QString(),
       QStringLiteral("كتاب علم الفرائض")},
      {QStringLiteral("help.pdf"), QStringLiteral("المساعد"), QStringLiteral(" المساعد"), QStringLiteral("المساعد")},
      {QStringLiteral("matin.pdf"), QStringLiteral("Untitled 1"), QStringLiteral("كتاب متن الرحبية"),
       QStringLiteral("كتاب متن الرحبية")},
      {QStringLiteral("own.pdf"), QString(), QString(), QStringLiteral("own.pdf")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    DocumentViewer viewer;
    ASSERT_TRUE(viewer.load(write(c.file, c.ownTitle), c.openedWith));
    EXPECT_EQ(viewer.windowTitle(), c.shown);
  }
}

// The verses of the program's iat.pdf are found by the words a reader types, plain or with their
// marks, with or without the hamza on an alef: each on the page that holds the verse it is in.
TEST(DocumentViewer, FindsTheWordsOfTheVerses) {
  const fs::path pdf = fs::path(TARNAFAL_PROGRAM_DIR) / "iat.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  auto* script = new tarnafal::platform::testing::ScriptedDialogs;
  Dialogs::install(std::unique_ptr<Dialogs>(script));
  DocumentViewer viewer;
  ASSERT_TRUE(viewer.load(QString::fromStdString(pdf.string())));
  viewer.show();
  struct Case {
    QString typed;
    QString verse;  // the reference printed under the verse
  };
  const Case cases[] = {
      {QStringLiteral("يوصيكم"), QStringLiteral("سورة النساء، الآية 11")},
      {QStringLiteral("يُوصِيكُمُ"), QStringLiteral("سورة النساء، الآية 11")},
      {QStringLiteral("أولادكم"), QStringLiteral("سورة النساء، الآية 11")},
      {QStringLiteral("اولادكم"), QStringLiteral("سورة النساء، الآية 11")},
      {QStringLiteral("يورث كلالة"), QStringLiteral("سورة النساء، الآية 12")},
      {QStringLiteral("يستفتونك"), QStringLiteral("سورة النساء، الآية 176")},
      {QStringLiteral("وأولو الأرحام"), QStringLiteral("سورة الأنفال، الآية 75")},
      {QStringLiteral("إن امرؤ هلك"), QStringLiteral("سورة النساء، الآية 176")},
  };
  auto* box = viewer.findChild<QLineEdit*>("Text_search");
  auto* findButton = viewer.findChild<QPushButton*>("Command_find");
  ASSERT_TRUE(box && findButton);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    viewer.goToPage(0);
    // Typed into the search box and looked for as a user does: no "not found" box comes.
    box->setText(c.typed);
    findButton->click();
    EXPECT_TRUE(script->shown().isEmpty()) << script->shown().join(u'|').toStdString();
    QString page;
    ASSERT_TRUE(tarnafal::testing::pdfText(pdf, page, viewer.currentPage() + 1));
    EXPECT_TRUE(tarnafal::testing::extractsAs(page, c.verse)) << "page " << viewer.currentPage() + 1;
  }
  // A word the verses do not hold is not found.
  EXPECT_FALSE(viewer.find(QStringLiteral("حاسوب")));
  EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join(u'|').toStdString();
}
