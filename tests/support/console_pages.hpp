#pragma once
// Whether what a console view draws stays on its page. The view counts columns from its right edge
// and lines from its top, so drawn larger, it puts the page in its top-right corner; any ink left of
// that corner or below it is ink the page itself would cut off.
#include <QImage>
#include <QRect>
#include <QSize>

#include "platform/console_view.hpp"

namespace tarnafal::test_support {

inline QImage drawnConsole(platform::ConsoleView& view, QSize size) {
  view.resize(size);
  QImage image(size, QImage::Format_RGB32);
  image.fill(view.palette().color(QPalette::Window));
  view.render(&image);
  return image;
}

// Pixels of `area` that differ from the console's background.
inline int inkIn(const QImage& image, const QRect& area) {
  const QRect inside = area.intersected(image.rect());
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  int ink = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (image.pixel(x, y) != background) ++ink;
    }
  }
  return ink;
}

struct PageFit {
  QImage drawn;  // the view drawn with room to spare on the left and at the bottom
  int inkOnPage = 0;
  int inkLeftOfPage = 0;
  int inkBelowPage = 0;
};

inline PageFit fitOfPage(platform::ConsoleView& view, QSize page) {
  const int spare = 400;
  PageFit fit;
  fit.drawn = drawnConsole(view, page + QSize(spare, spare));
  fit.inkOnPage = inkIn(fit.drawn, QRect(spare, 0, page.width(), page.height()));
  fit.inkLeftOfPage = inkIn(fit.drawn, QRect(0, 0, spare, fit.drawn.height()));
  fit.inkBelowPage = inkIn(fit.drawn, QRect(0, page.height(), fit.drawn.width(), spare));
  return fit;
}

}  // namespace tarnafal::test_support
