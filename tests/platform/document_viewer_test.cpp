// The program's own document viewer: a PDF shown right to left, page by page, zoomed, searched
// and printed, without any desktop viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "platform/document_viewer.hpp"
#include "platform/line_printer.hpp"
#include "platform/testing/scripted_dialogs.hpp"
#include "support/pdf_text.hpp"

using namespace tarnafal::platform;
using tarnafal::testing::pathText;
using tarnafal::testing::PdfPlace;
using tarnafal::testing::pdfPlaces;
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

// `widget` (the viewer or a part of it) as it shows now, every page in sight drawn. The view draws
// its pages on a thread of its own, each when a paint first asks for it; here they are drawn at
// once, so that the picture is whole once a paint asks for no page any more.
QImage drawnWhole(DocumentViewer& viewer, QWidget& widget) {
  auto* renderer = viewer.findChild<QPdfPageRenderer*>();
  if (!renderer) {
    ADD_FAILURE() << "the viewer has no page renderer";
    return QImage();
  }
  renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
  QSignalSpy drawn(renderer, &QPdfPageRenderer::pageRendered);
  QPixmap picture = widget.grab();
  for (qsizetype asked = -1; asked != drawn.count();) {
    asked = drawn.count();
    QCoreApplication::sendPostedEvents();  // draws the pages the last paint asked for
    picture = widget.grab();
  }
  return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

// The pages' viewport as it shows now, with the mark of the place found or without it.
QImage shownPages(DocumentViewer& viewer, bool withMark = true) {
  auto* view = viewer.findChild<QPdfView*>("DocumentPages");
  auto* mark = viewer.findChild<QWidget*>("FoundMark");
  if (!view || !mark) {
    ADD_FAILURE() << "the viewer has no pages or no mark";
    return QImage();
  }
  const bool marked = mark->isVisible();
  if (!withMark) mark->hide();
  const QImage picture = drawnWhole(viewer, *view->viewport());
  mark->setVisible(marked);
  return picture;
}

// Where `part` stands in `picture`, pixel for pixel; a null rectangle when it stands nowhere.
QRect whereIn(const QImage& picture, const QImage& part) {
  const qsizetype rowBytes = qsizetype(part.width()) * 4;
  for (int y = 0; y + part.height() <= picture.height(); ++y) {
    for (int x = 0; x + part.width() <= picture.width(); ++x) {
      int row = 0;
      while (row < part.height() &&
             std::memcmp(picture.constScanLine(y + row) + qsizetype(x) * 4, part.constScanLine(row), rowBytes) == 0) {
        ++row;
      }
      if (row == part.height()) return QRect(QPoint(x, y), part.size());
    }
  }
  return QRect();
}

// The box around the pixels where two pictures of one size differ.
QRect differing(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (rowA[x] != rowB[x]) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Whether the viewer shows `place` of `pdf` in sight and marked: the letters of the place, drawn
// from the document at the viewer's zoom (a page's picture is its size in points times the
// primary screen's pixels to a point and the zoom), stand whole in the viewport; the mark is drawn
// over them and nowhere far from them; the page shown is the page of the place.
::testing::AssertionResult showsMarked(DocumentViewer& viewer, const fs::path& pdf, const PdfPlace& place) {
  QPdfDocument document;
  if (document.load(pathText(pdf)) != QPdfDocument::Error::None) return ::testing::AssertionFailure() << "no PDF";
  const int page = place.page - 1;
  const QSizeF points = document.pagePointSize(page);
  const QSize size =
      QSizeF(points * (QGuiApplication::primaryScreen()->logicalDotsPerInch() / 72.0) * viewer.zoom()).toSize();
  // On white paper, as the view lays each page's picture.
  QImage drawn(size, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  QPainter(&drawn).drawImage(0, 0, document.render(page, size));
  const QTransform scale = QTransform::fromScale(size.width() / points.width(), size.height() / points.height());
  const QImage letters = drawn.copy(scale.mapRect(place.box).toAlignedRect() & drawn.rect());
  // Letters, not paper: paper would stand anywhere white.
  bool inked = false;
  for (int y = 0; y < letters.height() && !inked; ++y) {
    for (int x = 0; x < letters.width() && !inked; ++x) inked = qGray(letters.pixel(x, y)) < 128;
  }
  if (!inked) return ::testing::AssertionFailure() << "the place's box holds no letters on the page";
  const QImage plain = shownPages(viewer, false);
  const QRect seen = whereIn(plain, letters);
  if (seen.isNull()) return ::testing::AssertionFailure() << "the letters of the place stand nowhere in the viewport";
  const QString label = viewer.findChild<QLabel*>("Label_page")->text();
  const QString expectedLabel = QStringLiteral("صفحة %1 من %2").arg(place.page).arg(document.pageCount());
  if (label != expectedLabel)
    return ::testing::AssertionFailure() << "the page shown is told as " << label.toStdString();
  const QRect mark = differing(plain, shownPages(viewer, true));
  constexpr int kNear = 12;  // pixels: the frame stands a little outside the letters
  if (mark.isNull() || !seen.adjusted(-kNear, -kNear, kNear, kNear).contains(mark) || !mark.contains(seen.center())) {
    return ::testing::AssertionFailure() << "the letters stand at (" << seen.x() << ", " << seen.y() << ") "
                                         << seen.width() << "x" << seen.height() << ", the mark at (" << mark.x()
                                         << ", " << mark.y() << ") " << mark.width() << "x" << mark.height();
  }
  return ::testing::AssertionSuccess();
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
    // A look only, no check depends on it.
    drawnWhole(viewer, viewer).save(QString::fromLocal8Bit(folder) + QStringLiteral("/document_viewer.png"));
  }
}

// A word found is brought into sight, not only its page: in fiqh_sourcees.pdf "المشركة" stands in
// the contents, in the text and in a heading below the first screen of its page. Each place in turn
// is shown, marked, and its page is the page told.
TEST(DocumentViewer, AWordFoundIsBroughtIntoSightAndMarked) {
  const fs::path pdf = fs::path(TARNAFAL_PROGRAM_DIR) / "fiqh_sourcees.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  const QString word = QStringLiteral("المشركة");
  std::vector<PdfPlace> places;
  ASSERT_TRUE(pdfPlaces(pdf, word, places));
  ASSERT_GE(places.size(), 2u);
  auto* script = new tarnafal::platform::testing::ScriptedDialogs;
  Dialogs::install(std::unique_ptr<Dialogs>(script));
  DocumentViewer viewer;
  ASSERT_TRUE(viewer.load(pathText(pdf)));
  // As the viewer opens on the smallest screen the program is made for.
  viewer.resize(DocumentViewer::kPreferredSize.boundedTo(QSize(1024, 768) - DocumentViewer::kFrameAllowance));
  viewer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  // Typed into the search box and looked for as a user does, once for each place.
  viewer.findChild<QLineEdit*>("Text_search")->setText(word);
  for (const PdfPlace& place : places) {
    SCOPED_TRACE(QStringLiteral("page %1").arg(place.page).toStdString());
    viewer.findChild<QPushButton*>("Command_find")->click();
    EXPECT_TRUE(script->shown().isEmpty()) << script->shown().join(u'|').toStdString();
    EXPECT_TRUE(showsMarked(viewer, pdf, place));
    if (const char* folder = std::getenv("TARNAFAL_TEST_ARTIFACTS")) {
      drawnWhole(viewer, viewer)
          .save(QString::fromLocal8Bit(folder) + QStringLiteral("/document_viewer_found_page_%1.png").arg(place.page));
    }
  }
}

// Looking for the same word again goes place by place, the places of one page each in turn, on
// through the pages and round to the first place; each is brought into sight and marked, at
// whatever zoom, and across when the page is wider than the view. A word that is nowhere leaves no
// mark.
TEST(DocumentViewer, FindingAgainGoesPlaceByPlaceRoundTheDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("places.pdf");
  {
    // One point a unit. The same word three times, in three sizes so that each place looks its own:
    // at the top and the foot of the first page, and at the right edge of the third.
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter painter(&writer);
    auto write = [&](int size, QPointF at) {
      painter.setFont(QFont("Noto Sans", size));
      painter.drawText(at, QStringLiteral("needle"));
    };
    write(14, {60, 80});
    write(24, {200, 760});
    writer.newPage();
    painter.drawText(QPointF(60, 80), QStringLiteral("nothing here"));
    writer.newPage();
    write(18, {470, 420});
  }
  const fs::path pdf = path.toStdString();
  std::vector<PdfPlace> places;
  ASSERT_TRUE(pdfPlaces(pdf, QStringLiteral("needle"), places));
  ASSERT_EQ(places.size(), 3u);
  ASSERT_EQ(places[0].page, 1);
  ASSERT_LT(places[0].box.top(), places[1].box.top());

  DocumentViewer viewer;
  ASSERT_TRUE(viewer.load(path));
  viewer.resize(900, 800);
  viewer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  for (const size_t place : {0, 1}) {
    SCOPED_TRACE(place);
    EXPECT_TRUE(viewer.find(QStringLiteral("needle")));
    EXPECT_TRUE(showsMarked(viewer, pdf, places[place]));
  }
  // Zoomed in, the third page is wider than the view: its place, at the page's right edge, is
  // scrolled to across as well.
  viewer.findChild<QPushButton*>("Command_zoom_in")->click();
  for (const size_t place : {2, 0}) {
    SCOPED_TRACE(place);
    EXPECT_TRUE(viewer.find(QStringLiteral("needle")));
    EXPECT_TRUE(showsMarked(viewer, pdf, places[place]));
  }
  EXPECT_FALSE(viewer.find(QStringLiteral("haystack")));
  EXPECT_FALSE(viewer.findChild<QWidget*>("FoundMark")->isVisible());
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
