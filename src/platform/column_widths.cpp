#include "platform/column_widths.hpp"

#include <algorithm>
#include <cstddef>

namespace tarnafal::platform {

std::vector<double> fittedWidths(const std::vector<double>& natural, double room, double least) {
  std::vector<double> widths(natural.size());
  std::vector<std::size_t> order(natural.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return natural[a] < natural[b]; });
  double left = room;
  std::size_t open = order.size();
  for (std::size_t i : order) {
    const double share = left / static_cast<double>(open);
    widths[i] = std::max(least, std::min(natural[i], share));
    left -= widths[i];
    --open;
  }
  return widths;
}

}  // namespace tarnafal::platform
