#include "edit/Transforms.h"

#include "edit/PixelBuffer.h"
#include "pixels/ParallelRows.h"

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The loops work on whole rows of the bitmap's memory. Where a pass walks columns (the mirror
// along y, the half turn), it takes a strip of columns at a time, swaps the row pieces of the
// strip, then reports every column of the strip as done: the same progress, but row-wise memory
// access. The quarter turns walk strips of rows in narrow column blocks, moving 4 x 4 blocks at
// a time, so the rows read and the rows written both stay in the cache. A square picture is
// turned in its own memory (a mirror, then a transpose), which spares faulting in a new one.

namespace {

constexpr int kColumnStrip = 1024; // 4 KB of each row per strip
constexpr int kTurnRows = 256;     // old rows per strip of a quarter turn
constexpr int kTurnColumns = 16;   // old columns per block: one cache line of each row
constexpr int kTransposeTile = 64; // square turns: 64 x 64 tiles, four cache lines per row

// Progress calls that tolerate a missing listener.
class Progress {
public:
    Progress(PixelProgress* p, const QString& caption, int lines) : p_(p)
    {
        if (p_)
            p_->begin(caption, lines);
    }
    ~Progress()
    {
        if (p_)
            p_->end();
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void lines(int from, int to) // [from, to) are done
    {
        if (p_)
            for (int i = from; i < to; ++i)
                p_->line(i);
    }

private:
    PixelProgress* p_;
};

// Rows of the picture's memory, as one base pointer and a stride in pixels.
struct Rows {
    QRgb* base = nullptr;
    qsizetype stride = 0;
    QRgb* row(int y) const { return base + y * stride; }
};

Rows rowsOf(Bitmap& bitmap)
{
    QImage& image = bitmap.mutableImage();
    return {reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / qsizetype(sizeof(QRgb))};
}

// A new picture `width` x `height`; its pixels are about to be overwritten, so it is not filled.
std::unique_ptr<Bitmap> newPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return std::make_unique<Bitmap>(width, height);
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->adopt(newUninitialisedRgb32(width, height));
    return bitmap;
}

// Where a quarter turn puts the old pixel (x, y): at origin + x * dx + y * dy in the new
// picture's memory, with dy = +1 or -1 (an old row becomes a new column).
struct TurnMap {
    const QRgb* src;
    std::ptrdiff_t srcStride;
    QRgb* origin;
    std::ptrdiff_t dx;
    int dy;
};

void turnPixels(const TurnMap& m, int x0, int x1, int y0, int y1)
{
    for (int y = y0; y < y1; ++y) {
        const QRgb* s = m.src + y * m.srcStride;
        QRgb* d = m.origin + std::ptrdiff_t(y) * m.dy;
        for (int x = x0; x < x1; ++x)
            d[x * m.dx] = s[x];
    }
}

#if defined(__SSE2__)
// Four old rows in, four new rows out: rows s, s + ss, s + 2 ss, s + 3 ss of four pixels each
// become the runs at d, d + ds, d + 2 ds, d + 3 ds.
inline void turn4x4(const QRgb* s, std::ptrdiff_t ss, QRgb* d, std::ptrdiff_t ds)
{
    const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + ss));
    const __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * ss));
    const __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * ss));
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1);
    const __m128i t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1);
    const __m128i t3 = _mm_unpackhi_epi32(r2, r3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi64(t0, t1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + ds), _mm_unpackhi_epi64(t0, t1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * ds), _mm_unpacklo_epi64(t2, t3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 3 * ds), _mm_unpackhi_epi64(t2, t3));
}
#endif

// Moves the old pixels of columns [x0, x1) and rows [y0, y1).
void turnBlock(const TurnMap& m, int x0, int x1, int y0, int y1)
{
#if defined(__SSE2__)
    const int xFull = x0 + (x1 - x0) / 4 * 4;
    const int yFull = y0 + (y1 - y0) / 4 * 4;
    for (int x = x0; x < xFull; x += 4) {
        for (int y = y0; y < yFull; y += 4) {
            // The four old rows are read in the order in which they lie in a new row.
            if (m.dy > 0)
                turn4x4(m.src + y * m.srcStride + x, m.srcStride, m.origin + x * m.dx + y, m.dx);
            else
                turn4x4(m.src + (y + 3) * m.srcStride + x, -m.srcStride, m.origin + x * m.dx - (y + 3), m.dx);
        }
    }
    turnPixels(m, x0, xFull, yFull, y1);
    turnPixels(m, xFull, x1, y0, y1);
#else
    turnPixels(m, x0, x1, y0, y1);
#endif
}

// Swaps pixels (x, y) and (y, x) for y in [y0, y1), x in [x0, x1) and x > y.
void swapAcrossDiagonal(const Rows& rows, int x0, int x1, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = std::max(x0, y + 1); x < x1; ++x)
            std::swap(rows.row(y)[x], rows.row(x)[y]);
}

#if defined(__SSE2__)
inline void transpose4(__m128i& r0, __m128i& r1, __m128i& r2, __m128i& r3)
{
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1);
    const __m128i t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1);
    const __m128i t3 = _mm_unpackhi_epi32(r2, r3);
    r0 = _mm_unpacklo_epi64(t0, t1);
    r1 = _mm_unpackhi_epi64(t0, t1);
    r2 = _mm_unpacklo_epi64(t2, t3);
    r3 = _mm_unpackhi_epi64(t2, t3);
}

// The 4 x 4 block at (x, y) and the one at (y, x) trade places, each transposed; with x == y
// the block is transposed in itself.
inline void swapBlocksAcrossDiagonal(const Rows& rows, int x, int y)
{
    QRgb* a = rows.row(y) + x;
    QRgb* b = rows.row(x) + y;
    const std::ptrdiff_t s = rows.stride;
    auto load = [](const QRgb* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    auto store = [](QRgb* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); };
    __m128i a0 = load(a), a1 = load(a + s), a2 = load(a + 2 * s), a3 = load(a + 3 * s);
    __m128i b0 = load(b), b1 = load(b + s), b2 = load(b + 2 * s), b3 = load(b + 3 * s);
    transpose4(a0, a1, a2, a3);
    transpose4(b0, b1, b2, b3);
    store(b, a0), store(b + s, a1), store(b + 2 * s, a2), store(b + 3 * s, a3);
    store(a, b0), store(a + s, b1), store(a + 2 * s, b2), store(a + 3 * s, b3);
}
#endif

// Transposes a square picture of side n in its own memory. Rows [y0, y1) are final once their
// strip is done: their pixels left of the diagonal were swapped by the strips above.
void transposeSquare(const Rows& rows, int n, Progress& report)
{
#if defined(__SSE2__)
    const int n4 = n / 4 * 4; // the part that 4 x 4 blocks cover
#else
    const int n4 = 0;
#endif
    for (int y0 = 0; y0 < n; y0 += kTransposeTile) {
        const int y1 = std::min(n, y0 + kTransposeTile);
#if defined(__SSE2__)
        const int blockEnd = std::min(y1, n4);
        for (int x0 = y0; x0 < n4; x0 += kTransposeTile) {
            const int x1 = std::min(n4, x0 + kTransposeTile);
            for (int by = y0; by < blockEnd; by += 4)
                for (int bx = std::max(x0, by); bx < x1; bx += 4)
                    swapBlocksAcrossDiagonal(rows, bx, by);
        }
        swapAcrossDiagonal(rows, n4, n, y0, blockEnd); // the columns right of the blocks
#endif
        swapAcrossDiagonal(rows, 0, n, std::max(y0, n4), y1); // the rows below them
        report.lines(y0, y1);
    }
}

enum class Turn { Quarter, ThreeQuarters };

void turnQuarter(std::unique_ptr<Bitmap>& picture, PixelProgress* progress, Turn turn)
{
    const int w = picture->width();
    const int h = picture->height();
    Progress report(progress,
                    turn == Turn::Quarter ? QStringLiteral("Otočení o 90°") : QStringLiteral("Otočení o 270°"), h);
    if (w == h && w > 0) {
        // Old (x, y) goes to (W-1-x, y) by the mirror along x, then to (y, W-1-x) by the
        // transpose; for 270, to (x, H-1-y), then (H-1-y, x).
        const Rows rows = rowsOf(*picture);
        for (int y = 0; y < h; ++y) {
            if (turn == Turn::Quarter)
                std::reverse(rows.row(y), rows.row(y) + w);
            else if (y < h / 2)
                std::swap_ranges(rows.row(y), rows.row(y) + w, rows.row(h - 1 - y));
        }
        transposeSquare(rows, w, report);
        // The turned picture is a new bitmap all the same, without the old one's settings.
        auto turned = std::make_unique<Bitmap>();
        turned->adopt(std::move(picture->mutableImage()));
        picture = std::move(turned);
        return;
    }
    std::unique_ptr<Bitmap> turned = newPicture(h, w);
    if (picture->isEmpty()) {
        report.lines(0, h);
        picture = std::move(turned);
        return;
    }
    const QImage& srcImage = picture->image();
    const Rows dst = rowsOf(*turned);
    TurnMap map{reinterpret_cast<const QRgb*>(srcImage.constBits()),
                srcImage.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb)), nullptr, 0, 1};
    if (turn == Turn::Quarter) {
        // Old (x, y) goes to new (y, W-1-x).
        map.origin = dst.row(w - 1);
        map.dx = -dst.stride;
        map.dy = 1;
    } else {
        // Old (x, y) goes to new (H-1-y, x).
        map.origin = dst.row(0) + (h - 1);
        map.dx = dst.stride;
        map.dy = -1;
    }
    // Strips of old rows fill separate columns of the new picture, so they can go side by side.
    forEachRowPiece(
        h, kTurnRows, isLargePicture(w, h),
        [&](int y0, int y1) {
            for (int x0 = 0; x0 < w; x0 += kTurnColumns)
                turnBlock(map, x0, std::min(w, x0 + kTurnColumns), y0, y1);
        },
        [&](int y0, int y1) {
            report.lines(y0, y1);
            return true;
        });
    picture = std::move(turned);
}

} // namespace

void NegatePicture(std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    Bitmap* const bitmap = picture.get();
    const int w = bitmap->width();
    const int h = bitmap->height();
    Progress report(progress, QStringLiteral("Negativ"), h);
    const Rows rows = bitmap->isEmpty() ? Rows{} : rowsOf(*bitmap);
    // The window runs only between rounds, when no thread touches the pixels.
    // A small picture goes row by row, so the window gets its chance after each one.
    const bool large = isLargePicture(w, h);
    forEachRowPiece(
        h, large ? kParallelRowGrain : 1, large,
        [&](int from, int to) {
            for (int y = from; y < to && w > 0; ++y) {
                QRgb* row = rows.row(y);
                for (int x = 0; x < w; ++x)
                    row[x] ^= 0x00FFFFFFu; // each channel v becomes 255 - v
            }
        },
        [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                report.lines(y, y + 1);
                if (progress) {
                    progress->keepAlive();
                    // The window ran in between. Should anything have replaced or resized the
                    // picture despite the busy guard, stop rather than go on with it.
                    if (picture.get() != bitmap || bitmap->width() != w || bitmap->height() != h)
                        return false;
                }
            }
            return true;
        });
    // The generation went up before the first write, and the window may have drawn the picture
    // half done since and kept a scaled copy under it: the finished picture is newer.
    if (picture.get() == bitmap)
        bitmap->touch();
}

void MirrorPictureX(std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    Bitmap& bitmap = *picture;
    const int w = bitmap.width();
    const int h = bitmap.height();
    Progress report(progress, QStringLiteral("Zrcadlení po x"), h);
    const Rows rows = bitmap.isEmpty() ? Rows{} : rowsOf(bitmap);
    forEachRowPiece(
        h, kParallelRowGrain, isLargePicture(w, h),
        [&](int from, int to) {
            for (int y = from; y < to && w > 0; ++y)
                std::reverse(rows.row(y), rows.row(y) + w);
        },
        [&](int from, int to) {
            report.lines(from, to);
            return true;
        });
}

void MirrorPictureY(std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    Bitmap& bitmap = *picture;
    const int w = bitmap.width();
    const int h = bitmap.height();
    Progress report(progress, QStringLiteral("Zrcadlení po y"), w);
    const Rows rows = bitmap.isEmpty() ? Rows{} : rowsOf(bitmap);
    for (int x0 = 0; x0 < w; x0 += kColumnStrip) {
        const int x1 = std::min(w, x0 + kColumnStrip);
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(rows.row(y) + x0, rows.row(y) + x1, rows.row(h - 1 - y) + x0);
        report.lines(x0, x1);
    }
}

void RotatePicture180(std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    Bitmap& bitmap = *picture;
    const int w = bitmap.width();
    const int h = bitmap.height();
    Progress report(progress, QStringLiteral("Otočení o 180°"), w);
    const Rows rows = bitmap.isEmpty() ? Rows{} : rowsOf(bitmap);
    for (int x0 = 0; x0 < w; x0 += kColumnStrip) {
        const int x1 = std::min(w, x0 + kColumnStrip);
        // (x, y) and (W-1-x, H-1-y) swap places.
        for (int y = 0; y < h / 2; ++y) {
            QRgb* top = rows.row(y);
            QRgb* bottom = rows.row(h - 1 - y) + (w - 1);
            for (int x = x0; x < x1; ++x)
                std::swap(top[x], bottom[-x]);
        }
        // An odd height leaves a middle row, which is reversed in itself.
        if (h % 2 == 1) {
            QRgb* middle = rows.row(h / 2);
            for (int x = x0; x < std::min(x1, w / 2); ++x)
                std::swap(middle[x], middle[w - 1 - x]);
        }
        report.lines(x0, x1);
    }
}

void RotatePicture90(std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    turnQuarter(picture, progress, Turn::Quarter);
}

void RotatePicture270(std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    turnQuarter(picture, progress, Turn::ThreeQuarters);
}
