#include "PictogramFile.h"

#include "BmpWriter.h"
#include "GifWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cmath>
#include <stdexcept>

namespace {

// Edge pixels this close to white or black become exactly white or black: the sign leaves out
// exact white only, and a faint halo of near-white would show around the symbol.
constexpr int kSnap = 6;

QImage toGrey(const QImage& rgb)
{
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    // 96 dots per inch, written into the PNG files, whatever screen the program runs on.
    grey.setDotsPerMeterX(3780);
    grey.setDotsPerMeterY(3780);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Everything is drawn in black and white, so the three channels are equal.
            int v = qGreen(in[x]);
            if (v >= 255 - kSnap)
                v = 255;
            else if (v <= kSnap)
                v = 0;
            out[x] = static_cast<uchar>(v);
        }
    }
    return grey;
}

QSize pixelSize(const Pictogram& pictogram)
{
    return {static_cast<int>(std::lround(pictogram.width * kPixelsPerUnit)),
            static_cast<int>(std::lround(pictogram.height * kPixelsPerUnit))};
}

} // namespace

QImage renderPictogram(const Pictogram& pictogram)
{
    const int width = pixelSize(pictogram).width();
    const int height = pixelSize(pictogram).height();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.scale(kPixelsPerUnit, kPixelsPerUnit);
        pictogram.draw(painter);
    }
    return toGrey(image);
}

QByteArray pictogramSvg(const Pictogram& pictogram)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At 96 dots per inch the stated size (written in millimetres) is the bitmap's in pixels.
    generator.setResolution(96);
    generator.setSize(pixelSize(pictogram));
    generator.setViewBox(QRectF(0, 0, pictogram.width, pictogram.height));
    generator.setTitle(QString::fromLatin1(pictogram.name));
    generator.setDescription(QString()); // none, rather than the name of the library
    {
        QPainter painter(&generator);
        painter.setPen(Qt::NoPen);
        pictogram.draw(painter);
    }
    // The writer states the size in millimetres, which readers round to pixels each their own
    // way; the pictogram states its pixels.
    const QSize size = pixelSize(pictogram);
    QString svg = QString::fromUtf8(buffer.data());
    static const QRegularExpression kStatedSize(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    svg.replace(kStatedSize, QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height()));
    return svg.toUtf8();
}

QString writePictogram(const Pictogram& pictogram, const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(pictogram.name) + QStringLiteral(".svg"));
    QFile file(path);
    const QByteArray svg = pictogramSvg(pictogram);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg) != svg.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

QString writeBitmapPictogram(const Pictogram& pictogram, const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(pictogram.name) + '.' + extension(pictogram.format));
    const QImage grey = renderPictogram(pictogram);
    switch (pictogram.format) {
    case FileFormat::Gif:
        writeGreyGif(grey, path);
        return path;
    case FileFormat::Bmp:
        writeGreyBmp(grey, path);
        return path;
    case FileFormat::Png:
        if (!grey.save(path, "PNG"))
            throw std::runtime_error("cannot write " + path.toStdString());
        return path;
    }
    return path;
}
