#include "platform/document_viewer.hpp"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/dialogs.hpp"
#include "platform/push_button.hpp"

namespace tarnafal::platform {

namespace {
constexpr double kZoomStep = 1.25;

// A text as it is compared in a search: NFKC (the pages' Arabic is written in presentation forms,
// which it turns into plain letters), without vowel and recitation marks, direction marks and the
// kashida, every form of alef an alef.
QString searchable(const QString& text) {
  QString out;
  for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
    const QChar::Category category = c.category();
    if (category == QChar::Mark_NonSpacing || category == QChar::Other_Format || c.unicode() == 0x0640) continue;
    switch (c.unicode()) {
      case 0x0622:  // alef with madda
      case 0x0623:  // alef with hamza above
      case 0x0625:  // alef with hamza below
      case 0x0671:  // alef wasla
        out += QChar(0x0627);
        break;
      default:
        out += c;
    }
  }
  return out.simplified();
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
  lastFound_ = -1;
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
  const QString sought = searchable(text);
  if (sought.isEmpty()) return false;
  const int pages = pageCount();
  const int from = searchText_ == sought ? lastFound_ + 1 : currentPage();
  for (int i = 0; i < pages; ++i) {
    const int page = (from + i) % pages;
    if (searchable(document_->getAllText(page).text()).contains(sought, Qt::CaseInsensitive)) {
      searchText_ = sought;
      lastFound_ = page;
      goToPage(page);
      return true;
    }
  }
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
