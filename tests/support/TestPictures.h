#pragma once
// Pictures the tests draw as the user's pictograms, and a measure of how sharp their edges stay.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// A block of `block` on white, w x h, saved in the format the name's extension gives.
inline void savePicture(const QString& path, int w, int h, const QColor& block = Qt::black)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(QRect(w / 4, h / 4, std::max(1, w / 2), std::max(1, h / 2)), block);
    p.end();
    ASSERT_TRUE(img.save(path)) << path.toStdString();
}

// The picture as the bytes of a PNG file.
inline QByteArray pngBytes(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// A 300-pixel pictogram drawn smoothly in black on white, as the shipped ones are: a disc of
// radius 80 centred at (110, 120) and a slanted bar.
inline QImage smoothPictogram()
{
    QImage img(300, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(110, 120), 80, 80);
    p.translate(220, 160);
    p.rotate(23);
    p.drawRect(QRectF(-18, -100, 36, 200));
    p.end();
    return img;
}

// Where a line of pixels goes from dark to light or back: the width of each such edge between
// 10 % and 90 % of the way, positions interpolated between pixel centres. `level(i)` gives
// pixel i's way from dark (0) to light (1).
template <typename Level>
std::vector<double> edgeWidths(int length, Level level)
{
    std::vector<double> widths;
    double from = -1;
    bool rising = false;
    for (int i = 1; i < length; ++i) {
        const double a = level(i - 1);
        const double b = level(i);
        const bool falling = b < a;
        for (const double at : {falling ? 0.9 : 0.1, falling ? 0.1 : 0.9}) {
            if ((a - at) * (b - at) >= 0 && b != at)
                continue;
            const double pos = i - 1 + (at - a) / (b - a);
            const bool up = b > a;
            if ((at == 0.1) == up) {
                from = pos;
                rising = up;
            } else if (from >= 0 && rising == up) {
                widths.push_back(pos - from);
                from = -1;
            }
        }
    }
    return widths;
}

// The same along row y of a grey picture, black to white.
inline std::vector<double> edgeWidths(const QImage& img, int y)
{
    return edgeWidths(img.width(), [&](int x) { return qRed(img.pixel(x, y)) / 255.0; });
}
