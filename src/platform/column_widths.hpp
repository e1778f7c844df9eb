#pragma once
// Widths of side-by-side columns within the room they share: the printed report's columns and the
// results grid's.
#include <vector>

namespace tarnafal::platform {

// Column widths for the natural widths of their widest items within `room`: each column as wide as
// its items when they all fit; otherwise the narrow columns keep their widths and the wider ones
// share what is left equally (their longer items wrap), none narrower than `least`.
std::vector<double> fittedWidths(const std::vector<double>& natural, double room, double least);

}  // namespace tarnafal::platform
