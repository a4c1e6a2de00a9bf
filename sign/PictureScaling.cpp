#include "sign/PictureScaling.h"

#include "sign/ParallelRows.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Where a new pixel's centre falls between two old ones: their indexes and the weight of the
// second, in 256ths.
struct Tap {
    int first;
    int second;
    std::uint32_t weight;
};

std::vector<Tap> taps(int from, int to)
{
    std::vector<Tap> result(static_cast<size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double at = (i + 0.5) * scale - 0.5;
        Tap t{0, 0, 0};
        if (at > 0) {
            const double base = std::floor(at);
            t.first = std::min(static_cast<int>(base), from - 1);
            t.second = std::min(t.first + 1, from - 1);
            t.weight = static_cast<std::uint32_t>(std::lround((at - base) * 256.0));
            if (t.weight == 256) { // rounds up to the next pixel itself
                t.first = t.second;
                t.weight = 0;
            }
        }
        result[static_cast<size_t>(i)] = t;
    }
    return result;
}

int channel(QRgb p, int c) { return static_cast<int>((p >> (8 * c)) & 0xFFu); }

// How an edge between two old pixel centres is steepened: the new pixels between them move
// away from the middle of the colours around by `gain` times their distance from it, and stay
// within those colours. A gain of 1 leaves plain interpolation.
struct CellEdge {
    float gain = 1;
    std::uint8_t lo[3] = {};
    std::uint8_t hi[3] = {};
};

// The smooth edge of a shape, drawn into pixels, rises from one flat colour to the other within
// a pixel or two: the largest step between neighbours is half the rise or more. A gradient
// spreads its rise evenly, its steps a third of the rise over four pixels or less, and small.
// Between the two the edge is steepened in part.
constexpr float kEdgeStepShareFrom = 0.34f; // largest step / rise: not an edge at or below this
constexpr float kEdgeStepShareFull = 0.5f;  // a full edge from this up
constexpr float kEdgeStepFrom = 8;          // levels: steps this small are shading
constexpr float kEdgeStepFull = 24;
// Pixels of the result over which a steepened edge rises.
constexpr float kEdgeWidth = 1.25f;

float ramp(float v, float from, float full) { return std::clamp((v - from) / (full - from), 0.0f, 1.0f); }

// The edges of one row of cells: cell x lies between old pixels x and x + 1 of row `cy` and the
// next, and looks at the 4 x 4 old pixels around it.
class CellRow {
public:
    CellRow(const QImage& source, float scale)
        : source_(source), scale_(scale), w_(source.width()), cells_(static_cast<size_t>(w_)),
          column_(static_cast<size_t>(w_)), across_(static_cast<size_t>(w_))
    {
    }

    const CellEdge* edges() const { return cells_.data(); }

    void compute(int cy)
    {
        const int h = source_.height();
        const QRgb* rows[4];
        for (int i = 0; i < 4; ++i)
            rows[i] = reinterpret_cast<const QRgb*>(source_.constScanLine(std::clamp(cy - 1 + i, 0, h - 1)));
        // Per old column: the colours' range down the four rows and the largest step between
        // them; and the largest step to the next column in any of the four rows.
        for (int x = 0; x < w_; ++x) {
            ColumnStats& s = column_[static_cast<size_t>(x)];
            std::array<int, 3>& step = across_[static_cast<size_t>(x)];
            const int next = std::min(x + 1, w_ - 1);
            for (int c = 0; c < 3; ++c) {
                int lo = 255, hi = 0, down = 0, right = 0;
                for (int i = 0; i < 4; ++i) {
                    const int v = channel(rows[i][x], c);
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                    if (i > 0)
                        down = std::max(down, std::abs(v - channel(rows[i - 1][x], c)));
                    right = std::max(right, std::abs(channel(rows[i][next], c) - v));
                }
                s.lo[c] = lo;
                s.hi[c] = hi;
                s.step[c] = down;
                step[c] = right;
            }
        }
        for (int cx = 0; cx < w_; ++cx) {
            const int c0 = std::max(cx - 1, 0);
            const int c3 = std::min(cx + 2, w_ - 1);
            CellEdge& cell = cells_[static_cast<size_t>(cx)];
            int widest = -1;
            int rise = 0;
            int largestStep = 0;
            for (int c = 0; c < 3; ++c) {
                int lo = 255, hi = 0, step = 0;
                for (int x = c0; x <= c3; ++x) {
                    const ColumnStats& s = column_[static_cast<size_t>(x)];
                    lo = std::min(lo, s.lo[c]);
                    hi = std::max(hi, s.hi[c]);
                    step = std::max(step, s.step[c]);
                    if (x < c3)
                        step = std::max(step, across_[static_cast<size_t>(x)][c]);
                }
                cell.lo[c] = static_cast<std::uint8_t>(lo);
                cell.hi[c] = static_cast<std::uint8_t>(hi);
                if (hi - lo > rise) {
                    rise = hi - lo;
                    widest = c;
                    largestStep = step;
                }
            }
            cell.gain = 1;
            if (widest < 0)
                continue; // one flat colour
            const float share = static_cast<float>(largestStep) / static_cast<float>(rise);
            const float edge = ramp(share, kEdgeStepShareFrom, kEdgeStepShareFull) *
                               ramp(static_cast<float>(largestStep), kEdgeStepFrom, kEdgeStepFull);
            // Interpolation rises by the largest step over `scale_` new pixels; the whole rise
            // then takes scale_ / share of them, and kEdgeWidth is wanted.
            const float full = scale_ / (share * kEdgeWidth);
            cell.gain = 1 + std::max(0.0f, full - 1) * edge;
        }
    }

private:
    struct ColumnStats {
        int lo[3];
        int hi[3];
        int step[3];
    };
    const QImage& source_;
    float scale_;
    int w_;
    std::vector<CellEdge> cells_;
    std::vector<ColumnStats> column_;
    std::vector<std::array<int, 3>> across_;
};

QImage halved(const QImage& source, std::optional<QRgb> key)
{
    const int w = source.width();
    const int h = source.height();
    const int hw = (w + 1) / 2;
    const int hh = (h + 1) / 2;
    const bool opaque = !key && source.format() == QImage::Format_RGB32;
    QImage result(hw, hh, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    const uchar* const in = source.constBits();
    const qsizetype inStride = source.bytesPerLine();
    uchar* const out = result.bits();
    const qsizetype outStride = result.bytesPerLine();
    const bool keyed = key.has_value();
    const QRgb keyValue = key.value_or(0);
    forEachRowPiece(hh, kParallelRowGrain, isLargePicture(w, h), [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            const auto* top = reinterpret_cast<const QRgb*>(in + qsizetype(2 * y) * inStride);
            const auto* bottom = reinterpret_cast<const QRgb*>(in + qsizetype(std::min(2 * y + 1, h - 1)) * inStride);
            auto* row = reinterpret_cast<QRgb*>(out + y * outStride);
            for (int x = 0; x < hw; ++x) {
                const int x0 = 2 * x;
                const int x1 = std::min(x0 + 1, w - 1);
                QRgb p[4] = {top[x0], top[x1], bottom[x0], bottom[x1]};
                if (keyed)
                    for (QRgb& q : p)
                        q = q == keyValue ? 0u : q;
                std::uint32_t sum[4] = {2, 2, 2, 2};
                for (const QRgb q : p)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += (q >> (8 * c)) & 0xFFu;
                row[x] = (sum[0] >> 2) | ((sum[1] >> 2) << 8) | ((sum[2] >> 2) << 16) | ((sum[3] >> 2) << 24);
            }
        }
    });
    return result;
}

} // namespace

QImage enlargedSharp(const QImage& source, int width, int height)
{
    const int sw = source.width();
    const int sh = source.height();
    QImage result(width, height, QImage::Format_RGB32);
    if (result.isNull())
        throw std::bad_alloc();
    const std::vector<Tap> across = taps(sw, width);
    const std::vector<Tap> down = taps(sh, height);
    const uchar* const in = source.constBits();
    const qsizetype inStride = source.bytesPerLine();
    uchar* const out = result.bits();
    const qsizetype outStride = result.bytesPerLine();
    const double scale = std::min(static_cast<double>(width) / sw, static_cast<double>(height) / sh);
    const bool sharpen = scale >= kEdgeSharpeningFrom;

    std::atomic<bool> outOfMemory = false;
    forEachRowPiece(height, kParallelRowGrain, isLargePicture(width, height), [&](int from, int to) {
        try {
            // One old row blended from the two above and below, channels in 256ths.
            std::vector<std::uint32_t> blend(static_cast<size_t>(sw) * 3);
            std::optional<CellRow> cells;
            if (sharpen)
                cells.emplace(source, static_cast<float>(scale));
            int cellRow = -1;
            for (int y = from; y < to; ++y) {
                const Tap& t = down[static_cast<size_t>(y)];
                const auto* a = reinterpret_cast<const QRgb*>(in + t.first * inStride);
                const auto* b = reinterpret_cast<const QRgb*>(in + t.second * inStride);
                const std::uint32_t wb = t.weight;
                const std::uint32_t wa = 256 - wb;
                for (int x = 0; x < sw; ++x) {
                    const QRgb p = a[x];
                    const QRgb q = b[x];
                    std::uint32_t* c = blend.data() + static_cast<size_t>(x) * 3;
                    c[0] = (p & 0xFF) * wa + (q & 0xFF) * wb;
                    c[1] = ((p >> 8) & 0xFF) * wa + ((q >> 8) & 0xFF) * wb;
                    c[2] = ((p >> 16) & 0xFF) * wa + ((q >> 16) & 0xFF) * wb;
                }
                const CellEdge* edges = nullptr;
                if (cells) {
                    if (cellRow != t.first) {
                        cellRow = t.first;
                        cells->compute(cellRow);
                    }
                    edges = cells->edges();
                }
                auto* row = reinterpret_cast<QRgb*>(out + y * outStride);
                for (int x = 0; x < width; ++x) {
                    const Tap& s = across[static_cast<size_t>(x)];
                    const std::uint32_t* l = blend.data() + static_cast<size_t>(s.first) * 3;
                    const std::uint32_t* r = blend.data() + static_cast<size_t>(s.second) * 3;
                    const std::uint32_t wr = s.weight;
                    const std::uint32_t wl = 256 - wr;
                    std::uint32_t v[3];
                    for (int c = 0; c < 3; ++c)
                        v[c] = l[c] * wl + r[c] * wr; // in 65536ths
                    if (edges == nullptr || edges[s.first].gain == 1) {
                        for (std::uint32_t& c : v)
                            c = (c + 32768) >> 16;
                    } else {
                        const CellEdge& e = edges[s.first];
                        for (int c = 0; c < 3; ++c) {
                            const float lo = e.lo[c];
                            const float hi = e.hi[c];
                            const float mid = (lo + hi) * 0.5f;
                            const float steep = mid + e.gain * (static_cast<float>(v[c]) * (1.0f / 65536) - mid);
                            v[c] = static_cast<std::uint32_t>(std::lround(std::clamp(steep, lo, hi)));
                        }
                    }
                    row[x] = 0xFF000000u | (v[2] << 16) | (v[1] << 8) | v[0];
                }
            }
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    });
    if (outOfMemory)
        throw std::bad_alloc();
    return result;
}

bool worthHalving(QSize from, QSize to)
{
    return from.width() >= 2 * to.width() && from.height() >= 2 * to.height() &&
           isLargePicture(from.width(), from.height());
}

QImage scaledPicture(QImage& picture, QSize size, std::optional<QRgb> key)
{
    if (worthHalving(picture.size(), size)) {
        QImage smaller = halved(picture, key);
        while (!smaller.isNull() && worthHalving(smaller.size(), size))
            smaller = halved(smaller, std::nullopt);
        if (smaller.isNull() || smaller.size() == size)
            return smaller;
        return smaller.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!key) {
        if (picture.size() == size)
            return picture;
        const bool opaque = picture.format() == QImage::Format_RGB32;
        if (opaque && size.width() >= picture.width() && size.height() >= picture.height()) {
            try {
                return enlargedSharp(picture, size.width(), size.height());
            } catch (const std::bad_alloc&) {
                return QImage();
            }
        }
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Keyed pixels become transparent black in place, so the picture can be read as
    // premultiplied ARGB without a copy: smoothing then mixes only drawn colours, and no fringe
    // of the key colour appears. They are put back afterwards, also when the scaling fails.
    const int w = picture.width();
    const int h = picture.height();
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const bool large = isLargePicture(w, h);
    const auto replace = [&](QRgb from, QRgb to) {
        forEachRowPiece(h, kParallelRowGrain, large, [&](int first, int last) {
            for (int y = first; y < last; ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
                for (int x = 0; x < w; ++x)
                    if (line[x] == from)
                        line[x] = to;
            }
        });
    };
    struct Restore {
        decltype(replace)& put;
        QRgb key;
        ~Restore() { put(0, key); }
    };
    replace(*key, 0);
    const Restore restore{replace, *key};
    const QImage view(bits, w, h, stride, QImage::Format_ARGB32_Premultiplied);
    // A copy also at the same size: the view's pixels are put back when this returns.
    return view.size() == size ? view.copy() : view.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
