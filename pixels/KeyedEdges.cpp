#include "pixels/KeyedEdges.h"

#include "pixels/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A step inward continues an edge when the next pixel is at least this much further from the
// transparent colour (summed over the channels): a pixel a hair lighter than the ink beside it
// is still part of the edge, while a flat ink ends the way at once.
constexpr int kInkStep = 2;
// A blended pixel whose way inward ends this close to the key (in every channel) holds a trace
// of ink too faint to show, less than 2 %; drawn, it would show the key colour as a speck.
constexpr int kTraceLevels = 4;

class EdgeSearch {
public:
    EdgeSearch(const QImage& picture, QRgb key)
        : bits_(reinterpret_cast<const QRgb*>(picture.constBits())),
          stride_(picture.bytesPerLine() / qsizetype(sizeof(QRgb))), w_(picture.width()), h_(picture.height()),
          key_(key)
    {
    }

    QRgb at(int x, int y) const { return bits_[y * stride_ + x]; }
    qsizetype offset(int x, int y) const { return y * stride_ + x; }

    // How far a colour lies from the transparent colour.
    int inkiness(QRgb p) const
    {
        int sum = 0;
        for (int c = 0; c < 3; ++c)
            sum += std::abs(channel(p, c) - channel(key_, c));
        return sum;
    }

    // Calls visit(x) for each pixel of row y that is not of the key and touches it. `column`
    // is scratch space.
    template <typename Visit>
    void forPixelsTouchingKey(int y, std::vector<std::uint8_t>& column, Visit visit) const
    {
        const QRgb* const row = bits_ + y * stride_;
        // A missing row has no key: the row itself stands in, as its own keys are counted anyway.
        const QRgb* const above = y > 0 ? row - stride_ : row;
        const QRgb* const below = y + 1 < h_ ? row + stride_ : row;
        // column[x + 1]: whether column x of the three rows holds the key; padded with none.
        column.assign(static_cast<size_t>(w_) + 10, 0);
        std::uint8_t* const c = column.data();
        for (int x = 0; x < w_; ++x)
            c[x + 1] = static_cast<std::uint8_t>((row[x] == key_) | (above[x] == key_) | (below[x] == key_));
        for (int x = 0; x < w_; x += 8) {
            // Eight pixels far from the key, as most of the ink is, are passed over at once.
            std::uint64_t near[2];
            std::memcpy(&near[0], c + x, 8);
            std::memcpy(&near[1], c + x + 2, 8);
            if ((near[0] | near[1]) == 0)
                continue;
            for (int i = x; i < std::min(x + 8, w_); ++i)
                if (row[i] != key_ && (c[i] | c[i + 2] | (above[i] == key_) | (below[i] == key_)))
                    visit(i);
        }
    }

    // Calls visit(nx, ny, p) for each of the eight neighbours inside the picture that is not of
    // the key, p being its colour.
    template <typename Visit>
    void forNeighboursOffKey(int x, int y, Visit visit) const
    {
        for (int dy = -1; dy <= 1; ++dy) {
            const int ny = y + dy;
            if (ny < 0 || ny >= h_)
                continue;
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                if ((dx == 0 && dy == 0) || nx < 0 || nx >= w_)
                    continue;
                const QRgb p = at(nx, ny);
                if (p != key_)
                    visit(nx, ny, p);
            }
        }
    }

    // The neighbour that goes furthest into the ink, when it goes on by a step.
    bool stepInward(int& x, int& y) const
    {
        int best = inkiness(at(x, y)) + kInkStep - 1;
        int bx = -1, by = -1;
        forNeighboursOffKey(x, y, [&](int nx, int ny, QRgb p) {
            const int d = inkiness(p);
            if (d > best) {
                best = d;
                bx = nx;
                by = ny;
            }
        });
        if (bx < 0)
            return false;
        x = bx;
        y = by;
        return true;
    }

    // Calls visit(x, y) for each neighbour that is not of the key and lies uphill from the
    // pixel: more inked by a step, or a trace of ink no weaker.
    template <typename Visit>
    void forUphillNeighbours(int x, int y, Visit visit) const
    {
        const int here = inkiness(at(x, y));
        forNeighboursOffKey(x, y, [&](int nx, int ny, QRgb p) {
            // Traces of ink next to the key (what smoothing leaves around corners) are all
            // taken in, also where they do not get stronger, so none is left standing.
            const int d = inkiness(p);
            if (d >= here + kInkStep || (d >= here && nearKey(p)))
                visit(nx, ny);
        });
    }

    // The pixel as ink over the transparent colour: the ink is where its own way inward ends.
    QRgb unblended(qsizetype at) const
    {
        int x = static_cast<int>(at % stride_);
        int y = static_cast<int>(at / stride_);
        const QRgb p = bits_[at];
        for (int step = 0; step < kBlendDepth && stepInward(x, y); ++step) {
        }
        const QRgb ink = this->at(x, y);
        if (nearKey(ink))
            return key_; // a trace of the key beside it, with no ink to be found: left out
        if (ink == p)
            return p;
        long long along = 0;
        long long length = 0;
        for (int c = 0; c < 3; ++c) {
            const int toInk = channel(ink, c) - channel(key_, c);
            along += static_cast<long long>(channel(p, c) - channel(key_, c)) * toInk;
            length += static_cast<long long>(toInk) * toInk;
        }
        const double coverage = std::clamp(static_cast<double>(along) / static_cast<double>(length), 0.0, 1.0);
        const int alpha = static_cast<int>(std::lround(coverage * 255));
        if (alpha >= 255)
            return p;
        if (alpha == 0)
            return key_; // left out like the key itself
        // The pixel less the transparent colour's share of it: the ink, premultiplied.
        const double keyShare = 1.0 - alpha / 255.0;
        QRgb out = static_cast<QRgb>(alpha) << 24;
        for (int c = 0; c < 3; ++c) {
            const double v = channel(p, c) - keyShare * channel(key_, c);
            out |= static_cast<QRgb>(std::clamp(static_cast<int>(std::lround(v)), 0, alpha)) << (8 * c);
        }
        return out;
    }

    // Within kTraceLevels of the key in every channel.
    bool nearKey(QRgb p) const
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(channel(p, c) - channel(key_, c)) > kTraceLevels)
                return false;
        return true;
    }

    int width() const { return w_; }
    int height() const { return h_; }

private:
    static int channel(QRgb p, int c) { return static_cast<int>((p >> (8 * c)) & 0xFFu); }

    const QRgb* bits_;
    qsizetype stride_;
    int w_;
    int h_;
    QRgb key_;
};

} // namespace

std::vector<EdgeBlend> blendedEdges(const QImage& picture, QRgb key)
{
    std::vector<EdgeBlend> result;
    if (picture.isNull())
        return result;
    const EdgeSearch search(picture, key);
    const int w = search.width();
    const int h = search.height();
    const bool large = isLargePicture(w, h);

    // The pixels touching the key, found row piece by row piece on all cores: the one look at
    // every pixel.
    const int grain = kParallelRowGrain;
    std::vector<std::vector<qsizetype>> found(static_cast<size_t>((h + grain - 1) / grain));
    std::atomic<bool> outOfMemory = false;
    forEachRowPiece(h, grain, large, [&](int from, int to) {
        try {
            std::vector<qsizetype>& mine = found[static_cast<size_t>(from / grain)];
            std::vector<std::uint8_t> column;
            for (int y = from; y < to; ++y)
                search.forPixelsTouchingKey(y, column, [&](int x) { mine.push_back(search.offset(x, y)); });
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    });
    if (outOfMemory)
        throw std::bad_alloc();
    std::vector<qsizetype> band;
    size_t touching = 0;
    for (const auto& piece : found)
        touching += piece.size();
    band.reserve(touching * 4);
    for (auto& piece : found) {
        band.insert(band.end(), piece.begin(), piece.end());
        piece = {};
    }

    // Then inward, a ring at a time, to the pixels uphill from the last ring; each pixel once.
    const qsizetype stride = picture.bytesPerLine() / qsizetype(sizeof(QRgb));
    std::vector<bool> seen(static_cast<size_t>(stride) * static_cast<size_t>(h));
    for (const qsizetype at : band)
        seen[static_cast<size_t>(at)] = true;
    size_t ringStart = 0;
    for (int ring = 1; ring < kBlendDepth; ++ring) {
        const size_t ringEnd = band.size();
        for (size_t i = ringStart; i < ringEnd; ++i) {
            const qsizetype at = band[i];
            search.forUphillNeighbours(static_cast<int>(at % stride), static_cast<int>(at / stride), [&](int x, int y) {
                const qsizetype next = search.offset(x, y);
                if (!seen[static_cast<size_t>(next)]) {
                    seen[static_cast<size_t>(next)] = true;
                    band.push_back(next);
                }
            });
        }
        ringStart = ringEnd;
    }

    std::vector<QRgb> values(band.size());
    const int count = static_cast<int>(band.size());
    forEachRowPiece(count, 4096, isLargePicture(count, 16), [&](int from, int to) {
        for (int i = from; i < to; ++i)
            values[static_cast<size_t>(i)] = search.unblended(band[static_cast<size_t>(i)]);
    });
    const QRgb* const bits = reinterpret_cast<const QRgb*>(picture.constBits());
    for (size_t i = 0; i < band.size(); ++i)
        if (values[i] != bits[band[i]])
            result.push_back({band[i], bits[band[i]], values[i]});
    return result;
}

UnblendedEdges::UnblendedEdges(QImage& picture, QRgb key) : picture_(picture), blends_(blendedEdges(picture, key))
{
    if (blends_.empty())
        return;
    QRgb* const bits = reinterpret_cast<QRgb*>(picture_.bits());
    for (const EdgeBlend& b : blends_)
        bits[b.offset] = b.unblended;
}

UnblendedEdges::~UnblendedEdges()
{
    if (blends_.empty())
        return;
    QRgb* const bits = reinterpret_cast<QRgb*>(picture_.bits());
    for (const EdgeBlend& b : blends_)
        bits[b.offset] = b.original;
}
