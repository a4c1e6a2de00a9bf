#include "sign/KeyedEdges.h"

#include "sign/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

// A step inward continues an edge when the next pixel is at least this much further from the
// transparent colour (summed over the channels): a pixel a hair lighter than the ink beside it
// is still part of the edge, while a flat ink ends the way at once.
constexpr int kInkStep = 2;

class EdgeSearch {
public:
    EdgeSearch(const QImage& picture, QRgb key)
        : bits_(reinterpret_cast<const QRgb*>(picture.constBits())),
          stride_(picture.bytesPerLine() / qsizetype(sizeof(QRgb))), w_(picture.width()), h_(picture.height()),
          key_(key)
    {
    }

    bool isKey(int x, int y) const { return at(x, y) == key_; }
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

    bool touchesKey(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy) {
            const int ny = y + dy;
            if (ny < 0 || ny >= h_)
                continue;
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                if ((dx != 0 || dy != 0) && nx >= 0 && nx < w_ && isKey(nx, ny))
                    return true;
            }
        }
        return false;
    }

    // The neighbour that goes furthest into the ink, when it goes on by a step.
    bool stepInward(int& x, int& y) const
    {
        const int here = inkiness(at(x, y));
        int best = here + kInkStep - 1;
        int bx = -1, by = -1;
        for (int dy = -1; dy <= 1; ++dy) {
            const int ny = y + dy;
            if (ny < 0 || ny >= h_)
                continue;
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                if ((dx == 0 && dy == 0) || nx < 0 || nx >= w_)
                    continue;
                const QRgb p = at(nx, ny);
                if (p == key_)
                    continue;
                const int d = inkiness(p);
                if (d > best) {
                    best = d;
                    bx = nx;
                    by = ny;
                }
            }
        }
        if (bx < 0)
            return false;
        x = bx;
        y = by;
        return true;
    }

    // A pixel touching the key and the pixels uphill from it, each neighbour more inked by a
    // step, up to kBlendDepth pixels in: every way inward, not only the steepest, so that no
    // pixel of a smooth edge is missed.
    template <typename Visit>
    void waysInward(int x, int y, int depth, Visit& visit) const
    {
        visit(offset(x, y));
        if (depth + 1 >= kBlendDepth)
            return;
        const int uphill = inkiness(at(x, y)) + kInkStep;
        for (int dy = -1; dy <= 1; ++dy) {
            const int ny = y + dy;
            if (ny < 0 || ny >= h_)
                continue;
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                if ((dx == 0 && dy == 0) || nx < 0 || nx >= w_)
                    continue;
                const QRgb p = at(nx, ny);
                if (p != key_ && inkiness(p) >= uphill)
                    waysInward(nx, ny, depth + 1, visit);
            }
        }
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

    // The pixels on the ways inward, found row piece by row piece; a way may leave its piece,
    // and ways meet, so the same pixel can be found more than once.
    const int grain = kParallelRowGrain;
    std::vector<std::vector<qsizetype>> found(static_cast<size_t>((h + grain - 1) / grain));
    std::atomic<bool> outOfMemory = false;
    forEachRowPiece(h, grain, large, [&](int from, int to) {
        try {
            std::vector<qsizetype>& mine = found[static_cast<size_t>(from / grain)];
            const auto keep = [&](qsizetype at) { mine.push_back(at); };
            for (int y = from; y < to; ++y)
                for (int x = 0; x < w; ++x)
                    if (!search.isKey(x, y) && search.touchesKey(x, y))
                        search.waysInward(x, y, 0, keep);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    });
    if (outOfMemory)
        throw std::bad_alloc();
    std::vector<qsizetype> offsets;
    size_t total = 0;
    for (const auto& piece : found)
        total += piece.size();
    offsets.reserve(total);
    for (auto& piece : found) {
        offsets.insert(offsets.end(), piece.begin(), piece.end());
        piece = {};
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());

    std::vector<QRgb> values(offsets.size());
    const int count = static_cast<int>(offsets.size());
    forEachRowPiece(count, 4096, isLargePicture(count, 16), [&](int from, int to) {
        for (int i = from; i < to; ++i)
            values[static_cast<size_t>(i)] = search.unblended(offsets[static_cast<size_t>(i)]);
    });
    const QRgb* const bits = reinterpret_cast<const QRgb*>(picture.constBits());
    for (size_t i = 0; i < offsets.size(); ++i)
        if (values[i] != bits[offsets[i]])
            result.push_back({offsets[i], bits[offsets[i]], values[i]});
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
