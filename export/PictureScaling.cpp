#include "export/PictureScaling.h"

#include "sign/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

} // namespace

QImage enlargedBilinear(const QImage& source, int width, int height)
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

    forEachRowPiece(height, kParallelRowGrain, isLargePicture(width, height),
                    [&](int from, int to) {
                        // One old row blended from the two above and below, channels in 256ths.
                        std::vector<std::uint32_t> blend(static_cast<size_t>(sw) * 3);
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
                            auto* row = reinterpret_cast<QRgb*>(out + y * outStride);
                            for (int x = 0; x < width; ++x) {
                                const Tap& s = across[static_cast<size_t>(x)];
                                const std::uint32_t* l = blend.data() + static_cast<size_t>(s.first) * 3;
                                const std::uint32_t* r = blend.data() + static_cast<size_t>(s.second) * 3;
                                const std::uint32_t wr = s.weight;
                                const std::uint32_t wl = 256 - wr;
                                const std::uint32_t b0 = (l[0] * wl + r[0] * wr + 32768) >> 16;
                                const std::uint32_t g0 = (l[1] * wl + r[1] * wr + 32768) >> 16;
                                const std::uint32_t r0 = (l[2] * wl + r[2] * wr + 32768) >> 16;
                                row[x] = 0xFF000000u | (r0 << 16) | (g0 << 8) | b0;
                            }
                        }
                    });
    return result;
}
