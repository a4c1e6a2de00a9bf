#include "BmpWriter.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <stdexcept>

namespace {

void put16(QByteArray& out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

} // namespace

void writeGreyBmp(const QImage& grey, const QString& path)
{
    if (grey.format() != QImage::Format_Grayscale8)
        throw std::runtime_error("BMP " + path.toStdString() + ": the picture is not grey");

    const auto width = static_cast<quint32>(grey.width());
    const auto height = static_cast<quint32>(grey.height());
    const quint32 rowBytes = (width + 3) / 4 * 4;
    constexpr quint32 kHeaderBytes = 14 + 40 + 256 * 4;
    const quint32 pixelBytes = rowBytes * height;
    constexpr quint32 kPixelsPerMetre = 3780; // 96 pixels per inch

    QByteArray out;
    out.reserve(static_cast<qsizetype>(kHeaderBytes + pixelBytes));
    out.append("BM", 2);
    put32(out, kHeaderBytes + pixelBytes);
    put32(out, 0);
    put32(out, kHeaderBytes);

    put32(out, 40);
    put32(out, width);
    put32(out, height); // positive: bottom-up
    put16(out, 1);
    put16(out, 8);
    put32(out, 0); // no compression
    put32(out, pixelBytes);
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, 256);
    put32(out, 0);

    for (int v = 0; v < 256; ++v) {
        const char entry[4] = {char(v), char(v), char(v), 0}; // blue, green, red, reserved
        out.append(entry, 4);
    }
    for (int y = grey.height() - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
        out.append(QByteArray(static_cast<qsizetype>(rowBytes - width), '\0'));
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}
