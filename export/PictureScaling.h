#pragma once
// Enlarging a pictogram to export scale: a 1000-pixel picture becomes 5000 pixels wide.

#include <QImage>

// `source` (RGB32) enlarged to width x height, neither smaller than the source's, by bilinear
// interpolation between pixel centres; pixels beyond the outer centres take the edge's colour,
// so flat areas keep their exact colour. Large results are computed on all cores. Throws
// std::bad_alloc when the memory is not there.
QImage enlargedBilinear(const QImage& source, int width, int height);
