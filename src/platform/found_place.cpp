#include "platform/found_place.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace tarnafal::platform {

namespace {

// The view sizes its pages by the primary screen it found when it was made, never by the screen it
// stands on.
double pixelsPerPoint() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInch() / 72.0 : 96.0 / 72.0;
}

QSize pageSize(const QPdfView& view, int page) {
  return QSizeF(view.document()->pagePointSize(page) * pixelsPerPoint() * view.zoomFactor()).toSize();
}

// Where page `page` stands in the whole of the view's pages, as the view lays them out (the pages one
// below the other; the widest with the side margins, or the viewport when that is wider, is the
// width each page is centred in).
QRect pageGeometry(const QPdfView& view, int page) {
  const QMargins margins = view.documentMargins();
  int widest = 0;
  int top = margins.top();
  for (int p = 0; p < view.document()->pageCount(); ++p) {
    const QSize size = pageSize(view, p);
    widest = std::max(widest, size.width());
    if (p < page) top += size.height() + view.pageSpacing();
  }
  const int across = std::max(widest + margins.left() + margins.right(), view.viewport()->width());
  const QSize size = pageSize(view, page);
  return QRect(QPoint((across - size.width()) / 2, top), size);
}

// From page `page`'s points to the whole of the pages, scaled as the page's picture is drawn.
QTransform pageToWhole(const QPdfView& view, int page) {
  const QRect geometry = pageGeometry(view, page);
  const QSizeF points = view.document()->pagePointSize(page);
  if (points.isEmpty()) return QTransform();
  return QTransform(geometry.width() / points.width(), 0, 0, geometry.height() / points.height(), geometry.x(),
                    geometry.y());
}

// From page `page`'s points to the view's viewport, as the view is scrolled now.
QTransform pageToViewport(const QPdfView& view, int page) {
  return pageToWhole(view, page) *
         QTransform::fromTranslate(-view.horizontalScrollBar()->value(), -view.verticalScrollBar()->value());
}

bool hasPage(const QPdfView& view, int page) {
  return view.document() && page >= 0 && page < view.document()->pageCount();
}

// Where the view reads its current page, as a part of the viewport's height.
constexpr double kCurrentPageLine = 0.4;

}  // namespace

void bringIntoView(QPdfView& view, int page, const QRectF& points) {
  if (!hasPage(view, page)) return;
  // The page first, so that it is the view's current page (its number shown) whatever the scroll
  // below can reach.
  view.pageNavigator()->jump(page, points.topLeft(), view.zoomFactor());
  const QRectF place = pageToWhole(view, page).mapRect(points);
  const QSize seen = view.viewport()->size();
  view.verticalScrollBar()->setValue(
      static_cast<int>(std::lround(place.center().y() - seen.height() * kCurrentPageLine)));
  QScrollBar* across = view.horizontalScrollBar();
  if (place.left() < across->value() || place.right() > across->value() + seen.width()) {
    across->setValue(static_cast<int>(std::lround(place.center().x() - seen.width() / 2.0)));
  }
}

FoundMark::FoundMark(QPdfView* view) : QWidget(view->viewport()), view_(view) {
  setObjectName("FoundMark");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(view->viewport()->rect());
  view->viewport()->installEventFilter(this);
  hide();
}

void FoundMark::mark(int page, const QList<QPolygonF>& bounds) {
  page_ = page;
  bounds_ = bounds;
  setGeometry(view_->viewport()->rect());
  show();
  raise();
  update();
}

void FoundMark::clear() {
  page_ = -1;
  bounds_.clear();
  hide();
}

bool FoundMark::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize) setGeometry(view_->viewport()->rect());
  return QWidget::eventFilter(watched, event);
}

void FoundMark::paintEvent(QPaintEvent*) {
  if (!hasPage(*view_, page_)) return;
  // One box for each line of the place: the document gives the bounds of its letters, as high as
  // each letter is, in one or more pieces for a line.
  const QTransform toViewport = pageToViewport(*view_, page_);
  QList<QRectF> lines;
  for (const QPolygonF& piece : bounds_) {
    const QRectF box = toViewport.mapRect(piece.boundingRect());
    auto line = std::find_if(lines.begin(), lines.end(), [&box](const QRectF& l) {
      return box.center().y() >= l.top() && box.center().y() <= l.bottom();
    });
    if (line == lines.end()) {
      lines.append(box);
    } else {
      *line |= box;
    }
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The frame stands a little outside the letters, so that it covers none of them.
  constexpr qreal kFrameGap = 3;
  for (const QRectF& line : lines) {
    painter.fillRect(line, QColor(255, 214, 0, 90));
    painter.setPen(QPen(QColor(230, 110, 0), 2));
    painter.drawRect(line.adjusted(-kFrameGap, -kFrameGap, kFrameGap, kFrameGap));
  }
}

}  // namespace tarnafal::platform
