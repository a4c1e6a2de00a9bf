#include "pixels/PictureScaling.h"

#include "pixels/ParallelRows.h"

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

// What an old pixel tells of an edge through its neighbourhood. Its colours around vary most
// between `from` and `to`; on the line between them the edge lies `distance` old pixels away
// (negative on the side of `from`). New pixels take the side of the edge their interpolated
// distance gives, with a smooth rise about a pixel wide across it, instead of the rise of plain
// interpolation that is as wide as the enlargement; `edge` (0 to 1) says how far that holds,
// so that gradients and shading stay as plain interpolation has them.
struct NodeEdge {
    float edge;
    float distance;
    QRgb from;
    QRgb to;
    QRgb colour; // the old pixel's own
};

// The smooth edge of a shape, drawn into pixels, rises from one flat colour to the other within
// a pixel or two: the largest step between neighbours is half the rise or more. A gradient
// spreads its rise evenly, its steps a quarter of the rise over five pixels or less, and small.
// Between the two (a softened edge) the edge is steepened in part.
constexpr float kEdgeStepShareFrom = 0.3f; // largest step / rise: not an edge at or below this
constexpr float kEdgeStepShareFull = 0.5f; // a full edge from this up
constexpr float kEdgeStepFrom = 8;         // levels: steps this small are shading
constexpr float kEdgeStepFull = 24;
// A pixel counts as of one of an edge's two colours within this many levels of it in each
// channel. Shading beside an edge is not steepened: where kShadingPixels of the pixels around
// are between the two colours without being part of the edge, nothing is.
constexpr int kFlatLevels = 4;
constexpr float kShadingPixels = 2;
// The share of a rise within which a colour counts as one of its ends.
float flatShare(float rise) { return (kFlatLevels + 0.5f) / rise; }
// Pixels of the result over which a steepened edge rises.
constexpr float kEdgeWidth = 1.25f;
// Each old pixel looks this far around it, 5 x 5 pixels.
constexpr int kReach = 2;
// A pixel that differs from both neighbours across it by this much (of the rise) is a line
// narrower than a pixel; less is a trace of shading.
constexpr float kThinLineCover = 0.2f;
// The distance given to pixels with no edge beside them, in old pixels.
constexpr float kFar = 1.5f;

float ramp(float v, float from, float full) { return std::clamp((v - from) / (full - from), 0.0f, 1.0f); }

// The distance to the edge from the middle of 5 x 5 old pixels, each given as its place t on
// the line from `from` (0) to `to` (1), counted along the pixel rows or columns, whichever the
// edge crosses more steeply. For a straight edge the distance then changes in equal steps from
// pixel to pixel, so interpolating it puts the edge where it is, without the waves that
// interpolating the colours leaves along a slanted edge. A pixel the edge crosses, covered by
// the two colours in part, is as far from it as its cover is from a half; a pixel of one colour
// is a pixel further than such a neighbour, or half a pixel from a neighbour of the other colour.
// A line narrower than a pixel has both sides within that pixel: its middle lies half its cover
// from each.
class EdgeDistance {
public:
    EdgeDistance(const float (&t)[5][5], float flat) : t_(t), flat_(flat) {}

    float centre() const
    {
        Crossed c;
        if (crossed(0, 0, c))
            return c.distance;
        const float side = at(0, 0) > 0.5f ? 1.0f : -1.0f;
        float best = side * kFar;
        const auto consider = [&](float candidate) {
            if (side * candidate > 0 && std::abs(candidate) < std::abs(best))
                best = candidate;
        };
        static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        for (const auto& step : kSteps) {
            const int i = step[0], j = step[1];
            const bool alongX = j != 0;
            if (crossed(i, j, c)) {
                if (c.alongX == alongX)
                    consider(c.distance + side);
            } else if ((at(i, j) - 0.5f) * side < 0) {
                consider(side * 0.5f); // the other colour right beside: an edge on the pixel border
            }
        }
        return best;
    }

private:
    struct Crossed {
        float distance;
        bool alongX;
    };

    float at(int i, int j) const { return t_[i + 2][j + 2]; }

    bool crossed(int i, int j, Crossed& c) const
    {
        const float tc = at(i, j);
        if (tc <= flat_ || tc >= 1 - flat_)
            return false;
        const float l = at(i, j - 1), r = at(i, j + 1), u = at(i - 1, j), d = at(i + 1, j);
        c.alongX = std::abs(r - l) + std::abs(std::abs(r - tc) - std::abs(l - tc)) >=
                   std::abs(d - u) + std::abs(std::abs(d - tc) - std::abs(u - tc));
        const float a = c.alongX ? l : u;
        const float b = c.alongX ? r : d;
        if ((a - 0.5f) * (b - 0.5f) > 0 && std::min(std::abs(a - tc), std::abs(b - tc)) >= kThinLineCover &&
            (a - tc) * (b - tc) > 0) {
            // Both sides of the other colour: a thin line of this one.
            c.distance = a > 0.5f ? -(1 - tc) / 2 : tc / 2;
            return true;
        }
        c.distance = tc - 0.5f;
        return true;
    }

    const float (&t_)[5][5];
    float flat_;
};

// The NodeEdge of every old pixel of a row, for the two rows that new rows are interpolated
// between; they are interpolated like the colours, so they change smoothly from one old pixel to
// the next and an edge never jumps where they meet.
class NodeRows {
public:
    NodeRows(const QImage& source)
        : source_(source), w_(source.width()), column_(static_cast<size_t>(w_)), across_(static_cast<size_t>(w_))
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

    // The old rows of the 5 x 5 pixels around each pixel of a row, repeated at the picture's edges.
    using Window = const QRgb * [2 * kReach + 1];

    void compute(int y, std::vector<NodeEdge>& edges)
    {
        const int h = source_.height();
        Window rows;
        for (int i = 0; i <= 2 * kReach; ++i)
            rows[i] = reinterpret_cast<const QRgb*>(source_.constScanLine(std::clamp(y - kReach + i, 0, h - 1)));
        scanColumns(rows);
        for (int x = 0; x < w_; ++x)
            edges[static_cast<size_t>(x)] = node(rows, x);
    }

    // Down each old column of the window; and the largest step to the next column in any of the
    // rows. Each pixel's neighbourhood is then put together from five columns, not 25 pixels.
    void scanColumns(const Window& rows)
    {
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
    }

    struct WidestRange {
        Range range;
        int channel;
    };

    // Of the three channels over the 5 x 5 pixels around `x`, the one that varies most: its two
    // ends are the edge's two colours.
    WidestRange widestRange(int x) const
    {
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
        return {ranges[widest], widest};
    }

    NodeEdge node(const Window& rows, int x) const
    {
        const WidestRange widest = widestRange(x);
        const Range& r = widest.range;
        NodeEdge e{0, 0, r.loPixel, r.hiPixel, rows[kReach][x]};
        const int rise = r.hi - r.lo;
        if (rise <= 0)
            return e; // one flat colour
        // Where no edge is, the pixel lies far on its side, as interpolation next to an edge
        // pixel has it.
        e.distance = channel(rows[kReach][x], widest.channel) - r.lo > rise / 2 ? kFar : -kFar;
        const float share = static_cast<float>(r.step) / static_cast<float>(rise);
        e.edge = ramp(share, kEdgeStepShareFrom, kEdgeStepShareFull) *
                 ramp(static_cast<float>(r.step), kEdgeStepFrom, kEdgeStepFull);
        if (e.edge <= 0)
            return e;
        e.edge *= notShading(rows, x, e.from, e.to);
        if (e.edge <= 0) {
            e.edge = 0;
            return e;
        }
        float t[5][5];
        placesOnEdge(rows, x, e.from, e.to, t);
        e.distance = EdgeDistance(t, flatShare(rise)).centre();
        return e;
    }

    // How far the pixels around `x` are free of shading between `from` and `to` (1: none, 0:
    // enough that steepening would flatten it into bands).
    float notShading(const Window& rows, int x, QRgb from, QRgb to) const
    {
        // Each pixel around of one of the two colours (-1, 1), or between them (0).
        constexpr int kSide = 2 * kReach + 1;
        int kind[kSide][kSide];
        const auto near = [](QRgb p, QRgb q) {
            for (int c = 0; c < 3; ++c)
                if (std::abs(channel(p, c) - channel(q, c)) > kFlatLevels)
                    return false;
            return true;
        };
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j) {
                const QRgb p = rows[i][std::clamp(x - kReach + j, 0, w_ - 1)];
                kind[i][j] = near(p, from) ? -1 : near(p, to) ? 1 : 0;
            }
        // A pixel between the two colours belongs to an edge (or a thin line) when one of
        // them lies within two pixels on both sides of it, along its row or its column.
        // Otherwise it is shading.
        const auto ofAColour = [&](int i, int j) {
            return i < 0 || i >= kSide || j < 0 || j >= kSide || kind[i][j] != 0; // unseen counts
        };
        int shading = 0;
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j) {
                if (kind[i][j] != 0)
                    continue;
                const bool across =
                    (ofAColour(i, j - 1) || ofAColour(i, j - 2)) && (ofAColour(i, j + 1) || ofAColour(i, j + 2));
                const bool down =
                    (ofAColour(i - 1, j) || ofAColour(i - 2, j)) && (ofAColour(i + 1, j) || ofAColour(i + 2, j));
                shading += !across && !down;
            }
        return std::clamp(1.0f - static_cast<float>(shading) / kShadingPixels, 0.0f, 1.0f);
    }

    // Each pixel around `x` as its place on the line from `from` (0) to `to` (1), the input of
    // EdgeDistance.
    void placesOnEdge(const Window& rows, int x, QRgb from, QRgb to, float (&t)[5][5]) const
    {
        float axis[3];
        float length = 0;
        for (int c = 0; c < 3; ++c) {
            axis[c] = static_cast<float>(channel(to, c) - channel(from, c));
            length += axis[c] * axis[c];
        }
        for (int i = 0; i <= 2 * kReach; ++i)
            for (int j = -kReach; j <= kReach; ++j) {
                const QRgb p = rows[i][std::clamp(x + j, 0, w_ - 1)];
                float along = 0;
                for (int c = 0; c < 3; ++c)
                    along += static_cast<float>(channel(p, c) - channel(from, c)) * axis[c];
                t[i][j + kReach] = std::clamp(along / length, 0.0f, 1.0f);
            }
    }

    struct Slot {
        int y = -1;
        std::uint64_t lastUse = 0;
        std::vector<NodeEdge> edges;
    };
    const QImage& source_;
    int w_;
    Slot slots_[2];
    std::uint64_t uses_ = 0;
    std::vector<std::array<Range, 3>> column_;
    std::vector<std::array<int, 3>> across_;
};

// The interpolated colour `v` (channels in 65536ths) put on its side of the edge the four old
// pixels around it tell of, weighted as the colour was; `sharpness` is new pixels per old pixel
// of distance.
QRgb steepened(const std::uint32_t v[3], const NodeEdge* const around[4], const float weight[4], float sharpness)
{
    // The two colours, from the old pixels that see an edge.
    float edge = 0;
    float seeing = 0;
    float from[3] = {};
    float to[3] = {};
    for (int i = 0; i < 4; ++i) {
        edge += weight[i] * around[i]->edge;
        if (around[i]->edge <= 0)
            continue;
        seeing += weight[i];
        for (int c = 0; c < 3; ++c) {
            from[c] += weight[i] * static_cast<float>(channel(around[i]->from, c));
            to[c] += weight[i] * static_cast<float>(channel(around[i]->to, c));
        }
    }
    if (seeing <= 0) // only old pixels that see no edge have a say here
        return 0xFF000000u | (((v[2] + 32768) >> 16) << 16) | (((v[1] + 32768) >> 16) << 8) | ((v[0] + 32768) >> 16);
    float axis[3];
    float length = 0;
    for (int c = 0; c < 3; ++c) {
        from[c] /= seeing;
        to[c] /= seeing;
        axis[c] = to[c] - from[c];
        length += axis[c] * axis[c];
    }
    // An old pixel that sees no edge lies far on its side.
    float distance = 0;
    for (int i = 0; i < 4; ++i) {
        if (around[i]->edge > 0) {
            distance += weight[i] * around[i]->distance;
            continue;
        }
        float along = 0;
        for (int c = 0; c < 3; ++c)
            along += (static_cast<float>(channel(around[i]->colour, c)) - from[c]) * axis[c];
        distance += weight[i] * (along >= length / 2 ? kFar : -kFar);
    }
    // The rise across the edge, as wide as kEdgeWidth; either side at its colour, which the
    // pixels beside the edge are within kFlatLevels of.
    const float onTo = std::clamp(0.5f + distance * sharpness, 0.0f, 1.0f);
    QRgb out = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const float colour = static_cast<float>(v[c]) * (1.0f / 65536);
        const float sharp = from[c] + onTo * (to[c] - from[c]);
        // Never beyond the colour itself and the two sides.
        const float lo = std::min({colour, from[c], to[c]});
        const float hi = std::max({colour, from[c], to[c]});
        const float value = std::clamp(colour + edge * (sharp - colour), lo, hi);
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
    return enlargedSharpRows(source, width, height, 0, height);
}

QImage enlargedSharpRows(const QImage& source, int width, int height, int top, int bottom)
{
    const int sw = source.width();
    const int sh = source.height();
    top = std::clamp(top, 0, height);
    bottom = std::clamp(bottom, top, height);
    QImage result(width, bottom - top, QImage::Format_RGB32);
    if (result.isNull() && bottom > top)
        throw std::bad_alloc();
    if (bottom == top)
        return result;
    const std::vector<Tap> across = taps(sw, width);
    const std::vector<Tap> down = taps(sh, height);
    const uchar* const in = source.constBits();
    const qsizetype inStride = source.bytesPerLine();
    uchar* const out = result.bits();
    const qsizetype outStride = result.bytesPerLine();
    const double scale = std::min(static_cast<double>(width) / sw, static_cast<double>(height) / sh);
    const bool sharpen = scale >= kEdgeSharpeningFrom;
    const float sharpness = static_cast<float>(scale) / kEdgeWidth;

    std::atomic<bool> outOfMemory = false;
    forEachRowPiece(
        bottom - top, kParallelRowGrain, isLargePicture(width, bottom - top), [&](int pieceFrom, int pieceTo) {
            const int from = top + pieceFrom;
            const int to = top + pieceTo;
            try {
                // One old row blended from the two above and below, channels in 256ths.
                std::vector<std::uint32_t> blend(static_cast<size_t>(sw) * 3);
                std::optional<NodeRows> nodes;
                if (sharpen)
                    nodes.emplace(source);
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
                    auto* row = reinterpret_cast<QRgb*>(out + (y - top) * outStride);
                    for (int x = 0; x < width; ++x) {
                        const Tap& s = across[static_cast<size_t>(x)];
                        const std::uint32_t* l = blend.data() + static_cast<size_t>(s.first) * 3;
                        const std::uint32_t* r = blend.data() + static_cast<size_t>(s.second) * 3;
                        const std::uint32_t wr = s.weight;
                        const std::uint32_t wl = 256 - wr;
                        std::uint32_t v[3];
                        for (int c = 0; c < 3; ++c)
                            v[c] = l[c] * wl + r[c] * wr; // in 65536ths
                        const NodeEdge* const around[4] = {
                            above ? above + s.first : nullptr, above ? above + s.second : nullptr,
                            below ? below + s.first : nullptr, below ? below + s.second : nullptr};
                        if (!above || (around[0]->edge == 0 && around[1]->edge == 0 && around[2]->edge == 0 &&
                                       around[3]->edge == 0)) {
                            row[x] = 0xFF000000u | (((v[2] + 32768) >> 16) << 16) | (((v[1] + 32768) >> 16) << 8) |
                                     ((v[0] + 32768) >> 16);
                            continue;
                        }
                        const float fx = static_cast<float>(wr) / 256;
                        const float fy = static_cast<float>(wb) / 256;
                        const float weight[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                        row[x] = steepened(v, around, weight, sharpness);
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

namespace {

// The old pixels a new pixel covers along one axis, each with the share of the new pixel it
// covers.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> spans(int from, int to)
{
    std::vector<Span> result(static_cast<size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * scale;
        const double end = std::min<double>(from, (i + 1) * scale);
        Span& s = result[static_cast<size_t>(i)];
        s.first = std::min(static_cast<int>(std::floor(start)), from - 1);
        for (int j = s.first; j < from && j < end; ++j) {
            const double covered = std::min<double>(end, j + 1) - std::max<double>(start, j);
            s.weights.push_back(static_cast<float>(covered / (end - start)));
        }
        if (s.weights.empty())
            s.weights.push_back(1.0f);
    }
    return result;
}

} // namespace

QImage averagedRows(const QImage& source, int width, int height, int top, int bottom)
{
    const int sw = source.width();
    top = std::clamp(top, 0, height);
    bottom = std::clamp(bottom, top, height);
    QImage result(width, bottom - top, QImage::Format_RGB32);
    if (result.isNull() && bottom > top)
        throw std::bad_alloc();
    if (bottom == top || source.isNull())
        return result;
    const std::vector<Span> across = spans(sw, width);
    const std::vector<Span> down = spans(source.height(), height);
    std::atomic<bool> outOfMemory = false;
    forEachRowPiece(bottom - top, kParallelRowGrain, isLargePicture(sw, source.height()), [&](int from, int to) {
        try {
            std::vector<float> sum(static_cast<size_t>(sw) * 3);
            for (int y = top + from; y < top + to; ++y) {
                std::fill(sum.begin(), sum.end(), 0.0f);
                const Span& v = down[static_cast<size_t>(y)];
                for (size_t k = 0; k < v.weights.size(); ++k) {
                    const auto* row =
                        reinterpret_cast<const QRgb*>(source.constScanLine(v.first + static_cast<int>(k)));
                    const float w = v.weights[k];
                    for (int x = 0; x < sw; ++x) {
                        float* c = sum.data() + static_cast<size_t>(x) * 3;
                        c[0] += w * static_cast<float>(row[x] & 0xFF);
                        c[1] += w * static_cast<float>((row[x] >> 8) & 0xFF);
                        c[2] += w * static_cast<float>((row[x] >> 16) & 0xFF);
                    }
                }
                auto* out = reinterpret_cast<QRgb*>(result.scanLine(y - top));
                for (int x = 0; x < width; ++x) {
                    const Span& h = across[static_cast<size_t>(x)];
                    float c[3] = {0, 0, 0};
                    for (size_t k = 0; k < h.weights.size(); ++k) {
                        const float* p = sum.data() + static_cast<size_t>(h.first + static_cast<int>(k)) * 3;
                        c[0] += h.weights[k] * p[0];
                        c[1] += h.weights[k] * p[1];
                        c[2] += h.weights[k] * p[2];
                    }
                    const auto level = [](float f) { return static_cast<QRgb>(std::clamp(std::lround(f), 0L, 255L)); };
                    out[x] = 0xFF000000u | (level(c[2]) << 16) | (level(c[1]) << 8) | level(c[0]);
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
