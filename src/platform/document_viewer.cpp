#include "platform/document_viewer.hpp"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/dialogs.hpp"
#include "platform/found_place.hpp"
#include "platform/push_button.hpp"

namespace tarnafal::platform {

namespace {
constexpr double kZoomStep = 1.25;

// A text as it is compared in a search: NFKC (the pages' Arabic is written in presentation forms,
// which it turns into plain letters), without vowel and recitation marks, direction marks and the
// kashida, every form of alef an alef, its blanks one blank each; with, for each of its characters,
// the characters of the text it comes from, so that a place found in it is a place of the page.
struct Searchable {
  QString text;
  QList<qsizetype> from;  // where in the text searched each character's source begins
  QList<qsizetype> to;    // and where it ends
};

bool isMark(QChar c) {
  const QChar::Category category = c.category();
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

Searchable searchable(const QString& text) {
  Searchable out;
  auto add = [&out](QChar c, qsizetype from, qsizetype to) {
    out.text += c;
    out.from.append(from);
    out.to.append(to);
  };
  bool blankDue = false;  // a blank stands between what is written and what comes next
  qsizetype blankFrom = 0;
  qsizetype blankTo = 0;
  for (qsizetype from = 0; from < text.size();) {
    // A character with the marks that follow it: what NFKC composes together.
    qsizetype to = from + 1;
    if (text.at(from).isHighSurrogate() && to < text.size() && text.at(to).isLowSurrogate()) ++to;
    while (to < text.size() && isMark(text.at(to))) ++to;
    for (const QChar c : text.mid(from, to - from).normalized(QString::NormalizationForm_KC)) {
      const QChar::Category category = c.category();
      if (category == QChar::Mark_NonSpacing || category == QChar::Other_Format || c.unicode() == 0x0640) continue;
      if (c.isSpace()) {
        if (!out.text.isEmpty() && !blankDue) {
          blankDue = true;
          blankFrom = from;
          blankTo = to;
        }
        continue;
      }
      if (blankDue) add(QLatin1Char(' '), blankFrom, blankTo);
      blankDue = false;
      switch (c.unicode()) {
        case 0x0622:  // alef with madda
        case 0x0623:  // alef with hamza above
        case 0x0625:  // alef with hamza below
        case 0x0671:  // alef wasla
          add(QChar(0x0627), from, to);
          break;
        default:
          add(c, from, to);
      }
    }
    from = to;
  }
  return out;
}

constexpr double kLeastZoom = 0.25;
constexpr double kMostZoom = 4.0;

}  // namespace

DocumentViewer::DocumentViewer(QWidget* parent) : QDialog(parent) {
  setObjectName("DocumentViewer");
  setLayoutDirection(Qt::RightToLeft);
  setWindowFlag(Qt::WindowMaximizeButtonHint);

  document_ = new QPdfDocument(this);
  view_ = new QPdfView(this);
  view_->setObjectName("DocumentPages");
  view_->setDocument(document_);
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::Custom);
  mark_ = new FoundMark(view_);

  auto* previous = makeButton(this, "Command_previous", QStringLiteral("الصفحة السابقة"));
  auto* next = makeButton(this, "Command_next", QStringLiteral("الصفحة التالية"));
  position_ = new QLabel(this);
  position_->setObjectName("Label_page");
  auto* zoomIn = makeButton(this, "Command_zoom_in", QStringLiteral("تكبير"));
  auto* zoomOut = makeButton(this, "Command_zoom_out", QStringLiteral("تصغير"));
  searchBox_ = new QLineEdit(this);
  searchBox_->setObjectName("Text_search");
  searchBox_->setPlaceholderText(QStringLiteral("بحث في المستند"));
  auto* find = makeButton(this, "Command_find", QStringLiteral("بحث"));
  auto* print = makeButton(this, "Command_print", QStringLiteral("طباعة"));
  auto* close = makeButton(this, "Command_close", QStringLiteral("اغلاق"));

  auto* bar = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{previous, position_, next, zoomIn, zoomOut, searchBox_, find, print}) {
    bar->addWidget(w);
  }
  bar->addStretch(1);
  bar->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);

  connect(previous, &QPushButton::clicked, this, &DocumentViewer::previousPage);
  connect(next, &QPushButton::clicked, this, &DocumentViewer::nextPage);
  connect(zoomIn, &QPushButton::clicked, this, &DocumentViewer::zoomIn);
  connect(zoomOut, &QPushButton::clicked, this, &DocumentViewer::zoomOut);
  auto findTyped = [this] {
    if (!searchBox_->text().trimmed().isEmpty() && !this->find(searchBox_->text().trimmed())) {
      Dialogs::instance().message(QStringLiteral("لم يوجد في المستند: ") + searchBox_->text().trimmed(),
                                  BoxIcon::Information);
    }
  };
  connect(find, &QPushButton::clicked, this, findTyped);
  connect(searchBox_, &QLineEdit::returnPressed, this, findTyped);
  connect(print, &QPushButton::clicked, this, &DocumentViewer::print);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &DocumentViewer::showPosition);

  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() - kFrameAllowance : kPreferredSize;
  resize(kPreferredSize.boundedTo(room).expandedTo(minimumSizeHint()));
}

// The document is a child, closed by QWidget's own destructor when this viewer is no more than a
// widget; the page it then moves to must not reach this viewer's page label.
DocumentViewer::~DocumentViewer() { view_->pageNavigator()->disconnect(this); }

bool DocumentViewer::load(const QString& path, const QString& title) {
  if (document_->load(path) != QPdfDocument::Error::None || document_->pageCount() < 1) return false;
  QString shown = title.trimmed();
  if (shown.isEmpty()) shown = document_->metaData(QPdfDocument::MetaDataField::Title).toString().trimmed();
  if (shown.isEmpty()) shown = QFileInfo(path).fileName();
  setWindowTitle(shown);
  view_->setZoomFactor(1.0);
  searchText_.clear();
  lastFound_ = -1;
  mark_->clear();
  goToPage(0);
  return true;
}

int DocumentViewer::pageCount() const { return document_->pageCount(); }
int DocumentViewer::currentPage() const { return view_->pageNavigator()->currentPage(); }
double DocumentViewer::zoom() const { return view_->zoomFactor(); }

void DocumentViewer::goToPage(int page) {
  if (page < 0 || page >= pageCount()) return;
  view_->pageNavigator()->jump(page, QPointF(), view_->zoomFactor());
  showPosition();
}

void DocumentViewer::nextPage() { goToPage(currentPage() + 1); }
void DocumentViewer::previousPage() { goToPage(currentPage() - 1); }
void DocumentViewer::zoomIn() { view_->setZoomFactor(std::min(kMostZoom, zoom() * kZoomStep)); }
void DocumentViewer::zoomOut() { view_->setZoomFactor(std::max(kLeastZoom, zoom() / kZoomStep)); }

bool DocumentViewer::find(const QString& text) {
  const QString sought = searchable(text).text;
  if (sought.isEmpty()) return false;
  const int pages = pageCount();
  const bool again = sought == searchText_ && lastFound_ >= 0 && lastFound_ < pages;
  const int first = again ? lastFound_ : currentPage();
  const qsizetype after = again ? lastFoundAt_ + 1 : 0;
  // Every page once from the first, which is read from past the place found last; then the first
  // again, up to that place.
  for (int i = 0; i <= pages; ++i) {
    if (i == pages && after == 0) break;
    const int page = (first + i) % pages;
    const Searchable onPage = searchable(document_->getAllText(page).text());
    const qsizetype at = onPage.text.indexOf(sought, i == 0 ? after : 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    searchText_ = sought;
    lastFound_ = page;
    lastFoundAt_ = at;
    const qsizetype from = onPage.from.at(at);
    const qsizetype to = onPage.to.at(at + sought.size() - 1);
    const QPdfSelection place =
        document_->getSelectionAtIndex(page, static_cast<int>(from), static_cast<int>(to - from));
    if (place.bounds().isEmpty()) {
      // No bounds for the text found (a page whose text the document does not place): its page.
      mark_->clear();
      goToPage(page);
      return true;
    }
    bringIntoView(*view_, page, place.boundingRectangle());
    mark_->mark(page, place.bounds());
    showPosition();
    return true;
  }
  mark_->clear();
  return false;
}

void DocumentViewer::showPosition() {
  position_->setText(QStringLiteral("صفحة %1 من %2").arg(currentPage() + 1).arg(pageCount()));
}

void DocumentViewer::print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  printOn(&printer);
  if (printer.printerState() == QPrinter::Error)
    Dialogs::instance().message(QStringLiteral("تعذرت طباعة المستند"), BoxIcon::Critical);
}

void DocumentViewer::printOn(QPrinter* printer) {
  QPainter painter;
  if (!painter.begin(printer)) {
    Dialogs::instance().message(QStringLiteral("تعذر البدء بالطباعة: الطابعة غير جاهزة او لا يمكن كتابة الملف"),
                                BoxIcon::Critical);
    return;
  }
  const QRect area = painter.viewport();
  for (int page = 0; page < pageCount(); ++page) {
    if (page > 0) printer->newPage();
    const QSizeF points = document_->pagePointSize(page);
    QSize size = points.scaled(area.size(), Qt::KeepAspectRatio).toSize();
    const QImage image = document_->render(page, size);
    painter.drawImage(QRect(area.topLeft(), image.size()), image);
  }
  painter.end();
}

}  // namespace tarnafal::platform
