// The program's own document viewer: a PDF shown right to left, page by page, zoomed, searched
// and printed, without any desktop viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfPageRenderer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/document_viewer.hpp"
#include "platform/line_printer.hpp"

using namespace tarnafal::platform;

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
