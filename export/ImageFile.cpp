#include "export/ImageWriter.h"

#include "document/SafeFile.h"
#include "export/FormatWriters.h"
#include "pixels/Errors.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<ImageWriter> makeImageWriter(ExportFormat format, const WriteOptions& options)
{
    switch (format) {
    case ExportFormat::Bmp:
        return makeBmpWriter(options.dpi, options.threads);
    case ExportFormat::Jpg:
        return makeJpegWriter(options.jpegQuality, options.dpi, options.threads);
    case ExportFormat::Gif:
        return makeGifWriter(options.signBackColor);
    case ExportFormat::Png:
        return makePngWriter(options.dpi, options.threads);
    case ExportFormat::Pdf:
    case ExportFormat::Svg:
        break;
    }
    throw ImageWriteError("PDF a SVG nejsou formáty obrázku z pixelů.");
}

QString exportFileName(const QString& chosen, ExportFormat format)
{
    const QString extension = formatExtension(format);
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen;
    return chosen + extension;
}

void copyDeviceError(const QIODevice& device, char* buffer, std::size_t size)
{
    if (size == 0)
        return;
    QString text = device.errorString();
    if (text.isEmpty())
        text = QStringLiteral("zápis se nezdařil");
    const QByteArray utf8 = text.toUtf8();
    const std::size_t n = std::min(size - 1, static_cast<std::size_t>(utf8.size()));
    std::memcpy(buffer, utf8.constData(), n);
    buffer[n] = '\0';
}

RowBand BitmapRows::band(int)
{
    return {0, image_.height(), image_.isEmpty() ? nullptr : image_.constScanLine(0),
            image_.image().bytesPerLine() / qsizetype(sizeof(QRgb))};
}

void checkWritable(const RowSource& image, const char* format, int maxSide)
{
    if (image.width() <= 0 || image.height() <= 0)
        throw ImageWriteError(std::string("Prázdný obrázek nelze uložit jako ") + format + ".");
    if (image.width() > maxSide || image.height() > maxSide)
        throw ImageWriteError(std::string("Obrázek je pro formát ") + format + " příliš velký (nejvýše " +
                              std::to_string(maxSide) + " pixelů na stranu).");
}

void writeImageFile(const Bitmap& image, ExportFormat format, const QString& path, const WriteOptions& options)
{
    BitmapRows rows(image);
    writeImageFile(rows, format, path, options);
}

void writeImageFile(RowSource& rows, ExportFormat format, const QString& path, const WriteOptions& options)
{
    const std::unique_ptr<ImageWriter> writer = makeImageWriter(format, options);
    writeFileSafely(path, [&](QIODevice& device) { writer->write(rows, device); });
}
