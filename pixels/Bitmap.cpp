#include "pixels/Bitmap.h"

#include "pixels/Canvas.h"
#include "pixels/ParallelRows.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

Bitmap::Bitmap() = default;

Bitmap::Bitmap(int width, int height) { resize(width, height); }

Bitmap::~Bitmap() = default;

void Bitmap::setWidth(int width) { resize(width, height_); }
void Bitmap::setHeight(int height) { resize(width_, height); }
void Bitmap::setSize(int width, int height) { resize(width, height); }

void Bitmap::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    const Color fill = canvas_ ? canvas_->brushColor() : kWhite;
    QImage next;
    if (width > 0 && height > 0) {
        next = QImage(width, height, QImage::Format_RGB32);
        if (next.isNull())
            throw std::bad_alloc();
        const QRgb colour = toQRgb(fill);
        const int keepW = image_.isNull() ? 0 : std::min(width, width_);
        const int keepH = image_.isNull() ? 0 : std::min(height, height_);
        // A new export-sized picture is mostly fresh memory; faulting it in is most of the
        // work, and it is shared out over the cores with the filling.
        uchar* const bits = next.bits();
        const qsizetype stride = next.bytesPerLine();
        forEachRowPiece(height, kParallelRowGrain, isLargePicture(width, height), [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
                int x = 0;
                if (y < keepH) {
                    std::memcpy(row, image_.constScanLine(y), static_cast<size_t>(keepW) * sizeof(QRgb));
                    x = keepW;
                }
                std::fill(row + x, row + width, colour);
            }
        });
    }
    image_ = std::move(next);
    width_ = width;
    height_ = height;
    touch();
}

Color Bitmap::pixel(int x, int y) const { return fromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]); }

void Bitmap::setPixel(int x, int y, Color c)
{
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = toQRgb(c);
    touch();
}

QRgb* Bitmap::scanLine(int y)
{
    touch();
    return reinterpret_cast<QRgb*>(image_.scanLine(y));
}

const QRgb* Bitmap::constScanLine(int y) const { return reinterpret_cast<const QRgb*>(image_.constScanLine(y)); }

void Bitmap::adopt(QImage&& rgb32)
{
    image_ = std::move(rgb32);
    width_ = image_.width();
    height_ = image_.height();
    touch();
}

Canvas& Bitmap::canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<Canvas>(*this);
    return *canvas_;
}

QImage& Bitmap::mutableImage()
{
    touch();
    return image_;
}
