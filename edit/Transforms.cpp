#include "edit/Transforms.h"

#include <QImage>
#include <algorithm>
#include <new>
#include <utility>

// The loops work on whole rows of the bitmap's memory. Where a pass walks columns (the mirror
// along y, the half turn), it takes a strip of columns at a time, swaps the row pieces of the
// strip, then reports every column of the strip as done: the same progress, but row-wise memory
// access. The quarter turns copy square tiles so both pictures stay in the cache.

namespace {

constexpr int kColumnStrip = 1024; // 4 KB of each row per strip
constexpr int kTile = 64;          // 64 x 64 pixels: 16 KB of each picture per tile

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
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->adopt(std::move(image));
    return bitmap;
}

enum class Turn { Quarter, ThreeQuarters };

void turnQuarter(std::unique_ptr<Bitmap>& picture, PixelProgress* progress, Turn turn)
{
    const int w = picture->width();
    const int h = picture->height();
    Progress report(progress, turn == Turn::Quarter ? QStringLiteral("Otočení o 90°")
                                                    : QStringLiteral("Otočení o 270°"),
                    h);
    std::unique_ptr<Bitmap> turned = newPicture(h, w);
    if (picture->isEmpty()) {
        report.lines(0, h);
        picture = std::move(turned);
        return;
    }
    const QImage& srcImage = picture->image();
    const QRgb* src = reinterpret_cast<const QRgb*>(srcImage.constBits());
    const qsizetype srcStride = srcImage.bytesPerLine() / qsizetype(sizeof(QRgb));
    const Rows dst = rowsOf(*turned);

    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(h, y0 + kTile);
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int x1 = std::min(w, x0 + kTile);
            for (int x = x0; x < x1; ++x) {
                const QRgb* s = src + x;
                if (turn == Turn::Quarter) {
                    // Old (x, y) goes to new (y, W-1-x).
                    QRgb* d = dst.row(w - 1 - x);
                    for (int y = y0; y < y1; ++y)
                        d[y] = s[y * srcStride];
                } else {
                    // Old (x, y) goes to new (H-1-y, x).
                    QRgb* d = dst.row(x) + (h - 1);
                    for (int y = y0; y < y1; ++y)
                        d[-y] = s[y * srcStride];
                }
            }
        }
        report.lines(y0, y1);
    }
    picture = std::move(turned);
}

} // namespace

void NegatePicture(std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    Bitmap* const bitmap = picture.get();
    const int w = bitmap->width();
    const int h = bitmap->height();
    Progress report(progress, QStringLiteral("Negativ"), h);
    for (int y = 0; y < h; ++y) {
        if (w > 0) {
            QRgb* row = bitmap->scanLine(y);
            for (int x = 0; x < w; ++x)
                row[x] ^= 0x00FFFFFFu; // each channel v becomes 255 - v
        }
        report.lines(y, y + 1);
        if (progress) {
            progress->keepAlive();
            // The window ran in between. Should anything have replaced or resized the picture
            // despite the busy guard, stop rather than write past its pixels.
            if (picture.get() != bitmap || bitmap->width() != w || bitmap->height() != h)
                return;
        }
    }
}

void MirrorPictureX(std::unique_ptr<Bitmap>& picture, PixelProgress* progress)
{
    Bitmap& bitmap = *picture;
    const int w = bitmap.width();
    const int h = bitmap.height();
    Progress report(progress, QStringLiteral("Zrcadlení po x"), h);
    for (int y = 0; y < h; ++y) {
        if (w > 0) {
            QRgb* row = bitmap.scanLine(y);
            std::reverse(row, row + w);
        }
        report.lines(y, y + 1);
    }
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

void ReplayPictureRecord(std::unique_ptr<Bitmap>& picture, const PictureRecord& record,
                         PixelProgress* progress)
{
    if (record.negated)
        NegatePicture(picture, progress);
    if (record.mirroredX)
        MirrorPictureX(picture, progress);
    if (record.mirroredY)
        MirrorPictureY(picture, progress);
    switch (record.quarterTurns % 4) {
    case 1:
        RotatePicture90(picture, progress);
        break;
    case 2:
        RotatePicture180(picture, progress);
        break;
    case 3:
        RotatePicture270(picture, progress);
        break;
    default:
        break;
    }
}
