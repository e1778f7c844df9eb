#pragma once
// A place found in the pages of a document viewer: the scroll that brings it into sight, and the
// mark drawn over it. The view (QPdfView of Qt 6.4) scrolls only to a
// page's top and marks nothing itself, so a place on a page is mapped through the view's own layout
// of its pages: one below the other in the view's margins and spacing, each centred across, at the
// zoom times the primary screen's pixels to a point.
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

class QPdfView;

namespace tarnafal::platform {

// Shows page `page` with `points` (from the page's top left, in points, as the document gives the
// bounds of its text) in sight: the place at four tenths of the viewport's height, the line at
// which the view reads its current page, as far as the view scrolls; across, only when it stands
// outside.
void bringIntoView(QPdfView& view, int page, const QRectF& points);

// The mark over the place found: a light fill with a frame around each of its lines, over the
// view's viewport, letting every mouse event through to the pages. It follows the place as the view
// scrolls and zooms.
class FoundMark : public QWidget {
  Q_OBJECT
 public:
  explicit FoundMark(QPdfView* view);

  // Marks the place of page `page` made of `bounds` (the rectangles of its text, in the page's
  // points).
  void mark(int page, const QList<QPolygonF>& bounds);
  void clear();
  bool isMarked() const { return page_ >= 0; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPdfView* view_;
  int page_ = -1;
  QList<QPolygonF> bounds_;
};

}  // namespace tarnafal::platform
