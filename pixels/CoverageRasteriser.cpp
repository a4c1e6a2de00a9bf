#include "pixels/CoverageRasteriser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Touched = std::vector<std::pair<int, int>>;
using CoverageMaskSpan = CoverageMask::Span;

// Far above the rounding error of the coverage sums, far below one level of alpha.
constexpr double kHalfBias = 1e-7;

inline int alphaFor(double coverage)
{
    const double c = std::abs(coverage);
    if (c >= 1.0)
        return 255;
    return static_cast<int>(c * 255.0 + (0.5 + kHalfBias));
}

inline QRgb over(QRgb dst, QRgb src, int alpha)
{
    // Red and blue side by side in one word; x / 255 rounded is (x + 128 + ((x + 128) >> 8)) >> 8.
    const std::uint32_t a = static_cast<std::uint32_t>(alpha);
    const std::uint32_t ia = 255 - a;
    std::uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * ia + 0x80u;
    g = (g + (g >> 8)) >> 8;
    return 0xFF000000u | rb | (g << 8);
}

// floor and ceil of a number known to be 0 or more and well inside int.
inline int floorOf(double x) { return static_cast<int>(x); }
inline int ceilOf(double x)
{
    const int i = static_cast<int>(x);
    return i + (i < x);
}

// Adds the coverage a straight edge from x0 to x1 (0 <= x0 <= x1 <= width) of signed height d
// gives each pixel of the row: the area to the right of the edge. Stored as differences from
// the pixel before, so the pixels right of the edge need no work. ds is d per pixel of width,
// the edge's own slope. Records the pixels whose coverage the edge shapes, and the cell after
// them that brings the coverage to its full value.
inline void addSpan(double* acc, double x0, double x1, double d, double ds, Touched& touched)
{
    const int i0 = floorOf(x0);
    const int i1 = ceilOf(x1);
    if (i1 <= i0 + 1) {
        // Within one pixel: the area right of its mean position.
        const double xm = 0.5 * (x0 + x1) - i0;
        const double right = d * xm;
        acc[i0] += d - right;
        acc[i0 + 1] += right;
        touched.push_back({i0, i0 + 1});
        return;
    }
    const double f0 = (i0 + 1) - x0;
    const double first = 0.5 * ds * f0 * f0; // triangle right of the edge in the first pixel
    const double f1 = x1 - (i1 - 1);
    const double last = 0.5 * ds * f1 * f1; // triangle left of the edge in the last pixel
    acc[i0] += first;
    if (i1 == i0 + 2) {
        acc[i0 + 1] += d - first - last;
    } else {
        const double second = ds * (f0 + 0.5);
        acc[i0 + 1] += second - first;
        for (int i = i0 + 2; i < i1 - 1; ++i)
            acc[i] += ds;
        acc[i1 - 1] += d - (second + (i1 - i0 - 3) * ds) - last;
    }
    acc[i1] += last;
    touched.push_back({i0, i1});
}

// The piece of an edge inside one row, from xa to xb, with signed height d. Left of the bitmap
// it counts for every pixel of the row; right of it, for none.
inline void addPiece(double* acc, double xa, double xb, double d, double ds, int width, Touched& touched)
{
    double lo = std::min(xa, xb);
    double hi = std::max(xa, xb);
    const double w = width;
    if (lo >= w)
        return;
    if (hi <= 0) {
        acc[0] += d;
        touched.push_back({0, 0});
        return;
    }
    if (lo < 0 || hi > w) {
        const double len = hi - lo;
        const double a = std::max(lo, 0.0);
        const double b = std::min(hi, w);
        if (lo < 0)
            acc[0] += d * (a - lo) / len;
        d *= (b - a) / len;
        lo = a;
        hi = b;
    }
    addSpan(acc, lo, hi, d, ds, touched);
}

// The few ranges of a row, in order of their first pixel.
inline void sortRanges(Touched& t)
{
    for (std::size_t i = 1; i < t.size(); ++i) {
        const std::pair<int, int> r = t[i];
        std::size_t j = i;
        for (; j > 0 && t[j - 1].first > r.first; --j)
            t[j] = t[j - 1];
        t[j] = r;
    }
}

// Turns one row's touched cells into spans, clearing the cells. Layers is the number of layers
// when known at compile time (the common one and two), 0 for any other number.
template <std::size_t Layers>
void emitRow(int y, int width, double* acc, std::size_t accStride, std::size_t layers, Touched& touched,
             std::vector<double>& scratch, std::vector<CoverageMaskSpan>& spans, std::vector<std::uint8_t>& alphas)
{
    if constexpr (Layers != 0)
        layers = Layers;
    std::array<double, Layers ? Layers : 1> fixedSums{};
    double* sum = fixedSums.data();
    if constexpr (Layers == 0) {
        scratch.assign(layers, 0.0);
        sum = scratch.data();
    }
    sortRanges(touched);

    std::size_t k = 0;
    while (k < touched.size()) {
        // Pixels [start, end) each have their own coverage; cell end only completes it.
        const int start = touched[k].first;
        int end = touched[k].second;
        for (++k; k < touched.size() && touched[k].first <= end; ++k)
            end = std::max(end, touched[k].second);
        const int drawnEnd = std::min(end, width);
        if (start < drawnEnd) {
            spans.push_back({y, start, drawnEnd - start, false, alphas.size()});
            for (int x = start; x < drawnEnd; ++x) {
                for (std::size_t l = 0; l < layers; ++l) {
                    double& cell = acc[l * accStride + static_cast<std::size_t>(x)];
                    sum[l] += cell;
                    cell = 0.0;
                    alphas.push_back(static_cast<std::uint8_t>(alphaFor(sum[l])));
                }
            }
        }
        for (int x = std::max(start, drawnEnd); x <= end; ++x) {
            for (std::size_t l = 0; l < layers; ++l) {
                double& cell = acc[l * accStride + static_cast<std::size_t>(x)];
                sum[l] += cell;
                cell = 0.0;
            }
        }
        // From there to the next touched cell every pixel has the same coverage.
        const int from = std::min(end, width);
        const int to = std::min(k < touched.size() ? touched[k].first : width, width);
        if (from < to) {
            bool any = false;
            for (std::size_t l = 0; l < layers; ++l)
                any = any || alphaFor(sum[l]) > 0;
            if (any) {
                spans.push_back({y, from, to - from, true, alphas.size()});
                for (std::size_t l = 0; l < layers; ++l)
                    alphas.push_back(static_cast<std::uint8_t>(alphaFor(sum[l])));
            }
        }
    }
}

// One pixel under the layers' alphas.
template <std::size_t Layers>
inline QRgb composite(QRgb p, const std::uint8_t* a, const QRgb* colours, std::size_t layers)
{
    if constexpr (Layers != 0)
        layers = Layers;
    for (std::size_t l = 0; l < layers; ++l) {
        if (a[l] == 255)
            p = colours[l];
        else if (a[l] != 0)
            p = over(p, colours[l], a[l]);
    }
    return p;
}

template <std::size_t Layers>
void paintSpans(std::span<const CoverageMaskSpan> spans, const std::uint8_t* alphas, const PixelRows& target, int dx,
                int dy, const QRgb* colours, std::size_t layers)
{
    if constexpr (Layers != 0)
        layers = Layers;
    for (const CoverageMaskSpan& s : spans) {
        const int y = s.y + dy;
        int x = s.x + dx;
        int n = s.length;
        if (y < 0 || y >= target.height || x >= target.width || x + n <= 0)
            continue;
        const std::uint8_t* a = alphas + s.alphaAt;
        if (x < 0) {
            if (!s.uniform)
                a += static_cast<std::size_t>(-x) * layers;
            n += x;
            x = 0;
        }
        n = std::min(n, target.width - x);
        QRgb* p = target.bits + y * target.stride + x;
        if (!s.uniform) {
            for (int i = 0; i < n; ++i, a += layers)
                p[i] = composite<Layers>(p[i], a, colours, layers);
            continue;
        }
        // A layer that covers the run fully hides those below: one colour for all of it.
        std::size_t opaque = layers;
        for (std::size_t l = 0; l < layers; ++l)
            if (a[l] == 255)
                opaque = l;
        if (opaque < layers) {
            const QRgb c = composite<0>(colours[opaque], a + opaque + 1, colours + opaque + 1, layers - opaque - 1);
            fillPixels(p, n, c);
        } else {
            for (int i = 0; i < n; ++i)
                p[i] = composite<Layers>(p[i], a, colours, layers);
        }
    }
}

} // namespace

void fillPixels(QRgb* p, std::ptrdiff_t n, QRgb colour)
{
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(colour));
    for (; n >= 16; n -= 16, p += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), v);
    }
    for (; n >= 4; n -= 4, p += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
#endif
    for (; n > 0; --n)
        *p++ = colour;
}

int CoverageRasteriser::alphaOf(double coverage) { return alphaFor(coverage); }

QRgb CoverageRasteriser::blend(QRgb dst, QRgb src, int alpha) { return over(dst, src, alpha); }

std::vector<int> CoverageMask::alphasAt(int x, int y) const
{
    std::vector<int> out(static_cast<std::size_t>(layers_), 0);
    for (const Span& s : spans_) {
        if (s.y != y || x < s.x || x >= s.x + s.length)
            continue;
        const std::size_t at = s.alphaAt + (s.uniform ? 0 : static_cast<std::size_t>(x - s.x) * layers_);
        for (int l = 0; l < layers_; ++l)
            out[l] = alphas_[at + l];
    }
    return out;
}

void CoverageMask::paint(const PixelRows& target, std::span<const QRgb> colours) const
{
    paintAt(target, 0, 0, colours);
}

void CoverageMask::paintAt(const PixelRows& target, int dx, int dy, std::span<const QRgb> colours) const
{
    if (target.bits == nullptr || spans_.empty() || colours.size() != static_cast<std::size_t>(layers_))
        return;
    const std::size_t layers = colours.size();
    std::array<QRgb, 4> few;
    std::vector<QRgb> many;
    QRgb* opaque = few.data();
    if (layers > few.size()) {
        many.resize(layers);
        opaque = many.data();
    }
    for (std::size_t l = 0; l < layers; ++l)
        opaque[l] = colours[l] | 0xFF000000u;
    switch (layers) {
    case 1:
        paintSpans<1>(spans_, alphas_.data(), target, dx, dy, opaque, layers);
        break;
    case 2:
        paintSpans<2>(spans_, alphas_.data(), target, dx, dy, opaque, layers);
        break;
    default:
        paintSpans<0>(spans_, alphas_.data(), target, dx, dy, opaque, layers);
        break;
    }
}

void CoverageRasteriser::addLayer(std::span<const PointF> polygon)
{
    const int layer = layers_++;
    for (const PointF& p : polygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PointF& a = polygon[i];
        const PointF& b = polygon[(i + 1) % n];
        if (a.y == b.y)
            continue; // a level edge changes no row's coverage
        const bool down = a.y < b.y;
        const PointF& p = down ? a : b;
        const PointF& q = down ? b : a;
        const double dxdy = (q.x - p.x) / (q.y - p.y);
        const double dir = down ? 1.0 : -1.0;
        // Height per pixel of width; never used for an upright edge, which stays in one pixel.
        const double slope = dxdy == 0 ? 0.0 : dir / std::abs(dxdy);
        edges_.push_back({p.x, p.y, q.x, q.y, dxdy, dir, slope, layer});
    }
}

void CoverageRasteriser::rasterise(int width, int height, CoverageMask& mask)
{
    rasterise(width, height, 0, height, mask);
}

void CoverageRasteriser::rasterise(int width, int height, int fromRow, int toRow, CoverageMask& mask)
{
    const std::size_t layers = static_cast<std::size_t>(layers_);
    struct Forget {
        CoverageRasteriser& r;
        ~Forget()
        {
            r.edges_.clear();
            r.layers_ = 0;
        }
    } forget{*this};
    mask.layers_ = layers_;
    mask.spans_.clear();
    mask.alphas_.clear();
    if (edges_.empty() || width <= 0 || height <= 0)
        return;

    double top = edges_.front().y0;
    double bottom = edges_.front().y1;
    for (const Edge& e : edges_) {
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
    }
    const int windowTop = std::clamp(fromRow, 0, height);
    const int windowBottom = std::clamp(toRow, windowTop, height);
    const int firstRow = static_cast<int>(std::clamp(std::floor(top), double(windowTop), double(windowBottom)));
    const int endRow = static_cast<int>(std::clamp(std::ceil(bottom), double(windowTop), double(windowBottom)));
    if (firstRow >= endRow)
        return;
    // The edges by the first row they reach: a counting sort, as the rows are few.
    const int rows = endRow - firstRow;
    auto reaches = [&](const Edge& e) { return e.y1 > firstRow && e.y0 < endRow; };
    auto bucketOf = [&](const Edge& e) {
        // Clamped first, so truncation is the floor.
        return static_cast<std::size_t>(static_cast<int>(std::clamp(e.y0, double(firstRow), double(endRow - 1))) -
                                        firstRow);
    };
    rowStarts_.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (const Edge& e : edges_)
        if (reaches(e))
            ++rowStarts_[bucketOf(e) + 1];
    for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r)
        rowStarts_[r + 1] += rowStarts_[r];
    order_.resize(rowStarts_.back());
    active_.assign(rowStarts_.begin(), rowStarts_.end() - 1); // borrowed as the write positions
    for (std::size_t i = 0; i < edges_.size(); ++i)
        if (reaches(edges_[i]))
            order_[active_[bucketOf(edges_[i])]++] = i;

    // Every cell a row touches is cleared again as the row is painted.
    const std::size_t stride = static_cast<std::size_t>(width) + 2;
    if (acc_.size() != layers * stride)
        acc_.assign(layers * stride, 0.0);
    active_.clear();
    for (int row = firstRow; row < endRow; ++row) {
        const double rowTop = row;
        const double rowBottom = row + 1.0;
        const std::size_t r = static_cast<std::size_t>(row - firstRow);
        for (std::size_t k = rowStarts_[r]; k < rowStarts_[r + 1]; ++k)
            active_.push_back(order_[k]);
        std::erase_if(active_, [&](std::size_t i) { return edges_[i].y1 <= rowTop; });

        touched_.clear();
        for (const std::size_t i : active_) {
            const Edge& e = edges_[i];
            const double ya = std::max(e.y0, rowTop);
            const double yb = std::min(e.y1, rowBottom);
            if (yb <= ya)
                continue;
            // Each end from the edge's own ends, so no error builds up down a long edge.
            const double xa = ya == e.y0 ? e.x0 : e.x0 + (ya - e.y0) * e.dxdy;
            const double xb = yb == e.y1 ? e.x1 : e.x0 + (yb - e.y0) * e.dxdy;
            addPiece(&acc_[static_cast<std::size_t>(e.layer) * stride], xa, xb, (yb - ya) * e.dir, e.slope, width,
                     touched_);
        }
        if (touched_.empty())
            continue;
        switch (layers) {
        case 1:
            emitRow<1>(row, width, acc_.data(), stride, layers, touched_, sums_, mask.spans_, mask.alphas_);
            break;
        case 2:
            emitRow<2>(row, width, acc_.data(), stride, layers, touched_, sums_, mask.spans_, mask.alphas_);
            break;
        default:
            emitRow<0>(row, width, acc_.data(), stride, layers, touched_, sums_, mask.spans_, mask.alphas_);
            break;
        }
    }
}
