#pragma once
// Scaling pictograms for drawing: a 300-pixel picture becomes 5000 pixels wide at print size, a
// 3000-pixel one a few hundred in the preview. One set of roads for the preview and the export,
// so that an export at the preview's size shows the same pixels.

#include <QImage>
#include <QRgb>
#include <optional>

// `source` (RGB32) enlarged to width x height, neither smaller than the source's. Between pixel
// centres the colours are interpolated bilinearly; pixels beyond the outer centres take the
// edge's colour, so flat areas keep their exact colour. Enlarged kEdgeSharpeningFrom times or
// more, the smooth edge between two flat colours (a shape drawn into pixels, its edge a pixel or
// two wide) rises within about a pixel of the result instead of over as many pixels as the
// factor: each new pixel takes the side of the edge that its interpolated distance to the edge
// gives, the distance worked out from how much of each edge pixel either colour covers, so that
// slanted edges stay straight and thin lines keep their width. Where the colours beside an edge
// are shaded, not flat, it is interpolated as it is, and so are gradients. Each new pixel stays
// within the colours of the 6 x 6 old pixels around it: nothing rings or overshoots, and a blend
// of two colours stays a blend of those two. Large results are computed on all cores. Throws
// std::bad_alloc when the memory is not there.
QImage enlargedSharp(const QImage& source, int width, int height);

// Rows [top, bottom) of enlargedSharp(source, width, height), the same pixels, made without the
// others: a picture enlarged to print size is made a slab at a time.
QImage enlargedSharpRows(const QImage& source, int width, int height, int top, int bottom);

// Rows [top, bottom) of `source` (RGB32) scaled to width x height with each new pixel the mean
// of the old pixels it covers, weighted by how much of it they cover: a picture made smaller
// without the shimmer of skipped pixels, a slab at a time. Meant for reducing (on a side that
// grows, old pixels are repeated, blended where they meet). Throws std::bad_alloc.
QImage averagedRows(const QImage& source, int width, int height, int top, int bottom);

// Factor from which enlarging steepens edges; below it bilinear interpolation is already sharp.
constexpr double kEdgeSharpeningFrom = 2.0;

// True when a picture of size `from` drawn at `to` is first halved (see scaledPicture).
bool worthHalving(QSize from, QSize to);

// `picture` scaled to `size` for drawing. `picture` is RGB32 (opaque) or premultiplied ARGB;
// with `key` given, pixels of exactly that value count as transparent black. A large picture
// drawn at under half its size is first halved, as often as that holds (each new pixel the mean
// of a 2 x 2 block, keyed as it is read); an opaque picture enlarged on both sides goes through
// enlargedSharp; the rest is Qt's smooth scaling, for which keyed pixels are made transparent
// black in place and put back before this returns (no pixel of a keyed picture may be 0, the
// value they become). The result is RGB32 for an opaque picture without key, premultiplied ARGB
// otherwise; a null image means the memory ran out.
QImage scaledPicture(QImage& picture, QSize size, std::optional<QRgb> key = std::nullopt);
