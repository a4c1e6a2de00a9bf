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

// How the colours around an old pixel steepen an edge through it. New pixels near it move along
// the line from `from` to `to`, the colours around at either end of the channel that varies
// most, away from the middle of that line by `gain` times their distance from it; so a blend of
// two colours stays a blend of those two, and a third colour nearby is carried along as it is.
// A gain of 1 leaves plain interpolation.
struct NodeEdge {
    float gain;
    QRgb from;
    QRgb to;
};

// The smooth edge of a shape, drawn into pixels, rises from one flat colour to the other within
// a pixel or two: the largest step between neighbours is half the rise or more. A gradient
// spreads its rise evenly, its steps a quarter of the rise over five pixels or less, and small.
// Between the two (a softened edge) the edge is steepened in part.
constexpr float kEdgeStepShareFrom = 0.3f; // largest step / rise: not an edge at or below this
constexpr float kEdgeStepShareFull = 0.5f; // a full edge from this up
constexpr float kEdgeStepFrom = 8;         // levels: steps this small are shading
constexpr float kEdgeStepFull = 24;
// An edge is steepened fully where this share of the pixels around is of its two colours (give
// or take kFlatLevels), not at all where no more than kFlatShareFrom are.
constexpr int kFlatLevels = 3;
constexpr float kFlatShareFrom = 0.55f;
constexpr float kFlatShareFull = 0.7f;
// Pixels of the result over which a steepened edge rises.
constexpr float kEdgeWidth = 1.25f;
// Each old pixel looks this far around it, 5 x 5 pixels.
constexpr int kReach = 2;

float ramp(float v, float from, float full) { return std::clamp((v - from) / (full - from), 0.0f, 1.0f); }

// The NodeEdge of every old pixel of a row, for the two rows that new rows are interpolated
// between; the parameters are interpolated like the colours, so they change smoothly from one
// old pixel to the next and an edge never jumps where they meet.
class NodeRows {
public:
    NodeRows(const QImage& source, float scale)
        : source_(source), scale_(scale), w_(source.width()), column_(static_cast<size_t>(w_)),
          across_(static_cast<size_t>(w_))
    {
        for (Slot& s : slots_)
            s.edges.resize(static_cast<size_t>(w_));
    }

    const NodeEdge* row(int y)
    {
        ++uses_;
        for (Slot& s : slots_)
            if (s.y == y) {
                s.lastUse = uses_;
                return s.edges.data();
            }
        Slot& s = slots_[0].lastUse < slots_[1].lastUse ? slots_[0] : slots_[1];
        s.y = y;
        s.lastUse = uses_;
        compute(y, s.edges);
        return s.edges.data();
    }

private:
    // One channel over the pixels looked at: its lowest and highest value with their pixels,
    // and its largest step between neighbours.
    struct Range {
        int lo = 256, hi = -1, step = 0;
        QRgb loPixel = 0, hiPixel = 0;
        void take(int v, QRgb p)
        {
            if (v < lo) {
                lo = v;
                loPixel = p;
            }
            if (v > hi) {
                hi = v;
                hiPixel = p;
            }
        }
        void take(const Range& r)
        {
            take(r.lo, r.loPixel);
            take(r.hi, r.hiPixel);
            step = std::max(step, r.step);
        }
    };

    void compute(int y, std::vector<NodeEdge>& edges)
    {
        const int h = source_.height();
        const QRgb* rows[2 * kReach + 1];
        for (int i = 0; i <= 2 * kReach; ++i)
            rows[i] = reinterpret_cast<const QRgb*>(source_.constScanLine(std::clamp(y - kReach + i, 0, h - 1)));
        // Down each old column; and the largest step to the next column in any of the rows.
        for (int x = 0; x < w_; ++x) {
            const int next = std::min(x + 1, w_ - 1);
            for (int c = 0; c < 3; ++c) {
                Range r;
                int right = 0;
                for (int i = 0; i <= 2 * kReach; ++i) {
                    const int v = channel(rows[i][x], c);
                    r.take(v, rows[i][x]);
                    if (i > 0)
                        r.step = std::max(r.step, std::abs(v - channel(rows[i - 1][x], c)));
                    right = std::max(right, std::abs(channel(rows[i][next], c) - v));
                }
                column_[static_cast<size_t>(x)][c] = r;
                across_[static_cast<size_t>(x)][c] = right;
            }
        }
        for (int x = 0; x < w_; ++x) {
            const int first = std::max(x - kReach, 0);
            const int last = std::min(x + kReach, w_ - 1);
            int widest = 0;
            Range ranges[3];
            for (int c = 0; c < 3; ++c) {
                Range& r = ranges[c];
                for (int i = first; i <= last; ++i) {
                    r.take(column_[static_cast<size_t>(i)][c]);
                    if (i < last)
                        r.step = std::max(r.step, across_[static_cast<size_t>(i)][c]);
                }
                if (r.hi - r.lo > ranges[widest].hi - ranges[widest].lo)
                    widest = c;
            }
            const Range& r = ranges[widest];
            NodeEdge& e = edges[static_cast<size_t>(x)];
            e.from = r.loPixel;
            e.to = r.hiPixel;
            e.gain = 1;
            const int rise = r.hi - r.lo;
            if (rise <= 0)
                continue; // one flat colour
            const float share = static_cast<float>(r.step) / static_cast<float>(rise);
            float edge = ramp(share, kEdgeStepShareFrom, kEdgeStepShareFull) *
                         ramp(static_cast<float>(r.step), kEdgeStepFrom, kEdgeStepFull);
            if (edge > 0) {
                // Steepening pushes the colours on either side of the edge to the two ends; that
                // is right for flat colours, but would flatten shading beside an edge into a
                // band. Most pixels around must be of the two colours.
                const int near = kFlatLevels;
                int flat = 0;
                for (int i = 0; i <= 2 * kReach; ++i)
                    for (int j = first; j <= last; ++j) {
                        const int v = channel(rows[i][j], widest);
                        flat += v - r.lo <= near || r.hi - v <= near;
                    }
                edge *= ramp(static_cast<float>(flat) / static_cast<float>((2 * kReach + 1) * (last - first + 1)),
                             kFlatShareFrom, kFlatShareFull);
            }
            // Interpolation rises by the largest step over `scale_` new pixels; the whole rise
            // then takes scale_ / share of them, and kEdgeWidth is wanted.
            const float full = scale_ / (share * kEdgeWidth);
            e.gain = 1 + std::max(0.0f, full - 1) * edge;
        }
    }

    struct Slot {
        int y = -1;
        std::uint64_t lastUse = 0;
        std::vector<NodeEdge> edges;
    };
    const QImage& source_;
    float scale_;
    int w_;
    Slot slots_[2];
    std::uint64_t uses_ = 0;
    std::vector<std::array<Range, 3>> column_;
    std::vector<std::array<int, 3>> across_;
};

// The interpolated colour `v` (channels in 65536ths) steepened by the four old pixels around
// it, weighted as the colour was.
QRgb steepened(const std::uint32_t v[3], const NodeEdge* const around[4], const float weight[4])
{
    float gain = 0;
    float from[3] = {};
    float to[3] = {};
    for (int i = 0; i < 4; ++i) {
        gain += weight[i] * around[i]->gain;
        for (int c = 0; c < 3; ++c) {
            from[c] += weight[i] * static_cast<float>(channel(around[i]->from, c));
            to[c] += weight[i] * static_cast<float>(channel(around[i]->to, c));
        }
    }
    float colour[3];
    float along = 0;
    float length = 0;
    for (int c = 0; c < 3; ++c) {
        colour[c] = static_cast<float>(v[c]) * (1.0f / 65536);
        const float d = to[c] - from[c];
        along += (colour[c] - from[c]) * d;
        length += d * d;
    }
    QRgb out = 0xFF000000u;
    const float t = length > 0 ? along / length : 0.5f;
    const float moved = std::clamp(0.5f + gain * (t - 0.5f), 0.0f, 1.0f) - t;
    for (int c = 0; c < 3; ++c) {
        // Never beyond the colour itself and the two it lies between.
        const float lo = std::min({colour[c], from[c], to[c]});
        const float hi = std::max({colour[c], from[c], to[c]});
        const float value = std::clamp(colour[c] + moved * (to[c] - from[c]), lo, hi);
        out |= static_cast<QRgb>(std::lround(value)) << (8 * c);
    }
    return out;
}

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
            std::optional<NodeRows> nodes;
            if (sharpen)
                nodes.emplace(source, static_cast<float>(scale));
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
                const NodeEdge* above = nullptr;
                const NodeEdge* below = nullptr;
                if (nodes) {
                    above = nodes->row(t.first);
                    below = nodes->row(t.second);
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
                    const NodeEdge* const around[4] = {above ? above + s.first : nullptr, above ? above + s.second : nullptr,
                                                       below ? below + s.first : nullptr, below ? below + s.second : nullptr};
                    if (!above || (around[0]->gain == 1 && around[1]->gain == 1 && around[2]->gain == 1 &&
                                   around[3]->gain == 1)) {
                        row[x] = 0xFF000000u | (((v[2] + 32768) >> 16) << 16) | (((v[1] + 32768) >> 16) << 8) |
                                 ((v[0] + 32768) >> 16);
                        continue;
                    }
                    const float fx = static_cast<float>(wr) / 256;
                    const float fy = static_cast<float>(wb) / 256;
                    const float weight[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                    row[x] = steepened(v, around, weight);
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
