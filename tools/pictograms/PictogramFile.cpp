#include "PictogramFile.h"

#include "BmpWriter.h"
#include "GifWriter.h"
#include "Meanings.h"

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

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString writePictogram(const Pictogram& pictogram, const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(pictogram.name) + QStringLiteral(".svg"));
    writeWholeFile(path, pictogramSvg(pictogram));
    return path;
}

QString writeBitmapPictogram(const Pictogram& pictogram, const QString& folder)
{
    if (!pictogram.bitmap)
        throw std::runtime_error(std::string(pictogram.name) + " has no bitmap form");
    const FileFormat format = *pictogram.bitmap;
    const QString path = QDir(folder).filePath(QString::fromLatin1(pictogram.name) + '.' + extension(format));
    const QImage grey = renderPictogram(pictogram);
    switch (format) {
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

QByteArray catalogueText(std::span<const Pictogram> pictograms)
{
    QByteArray text("# soubor\trodina\tnázev\thledaná slova\tvýznam podle ČSN EN ISO 7010\n");
    for (const Pictogram& pictogram : pictograms) {
        QByteArrayList fields{QByteArray(pictogram.name) + ".svg", familyKey(pictogram.family), pictogram.title,
                              pictogram.words};
        if (const std::string_view meaning = pictogramMeaning(pictogram.name); !meaning.empty())
            fields << QByteArray(meaning.data(), static_cast<qsizetype>(meaning.size()));
        for (const QByteArray& field : fields) {
            // A tab or a line break would shift the fields of every reader; the title must be there.
            if (field.isEmpty() || field.contains('\t') || field.contains('\n') || field.contains('\r') ||
                field.startsWith('#'))
                throw std::runtime_error(std::string(pictogram.name) +
                                         ": a catalogue field is empty or breaks the format");
        }
        text += fields.join('\t') + '\n';
    }
    return text;
}

QString writeCatalogue(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kCatalogueFileName));
    writeWholeFile(path, catalogueText(allPictograms()));
    return path;
}
