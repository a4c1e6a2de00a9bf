#pragma once
// Writing the finished sign as BMP, JPEG, GIF or PNG (PDF and SVG are drawn, see VectorExport.h). Each format lives in
// its own source file behind ImageWriter; library errors become ImageWriteError with the library's own text.

#include "sign/Bitmap.h"
#include "sign/Color.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

enum class ExportFormat { Bmp = 0, Jpg = 1, Gif = 2, Png = 3, Pdf = 4, Svg = 5 };

// The format of an item of the window's format list, in the enum's order; none for no item.
constexpr std::optional<ExportFormat> exportFormatOfItem(int item)
{
    if (item < static_cast<int>(ExportFormat::Bmp) || item > static_cast<int>(ExportFormat::Svg))
        return std::nullopt;
    return static_cast<ExportFormat>(item);
}

// PDF and SVG: drawn as shapes at a size in millimetres rather than written from pixels.
constexpr bool isVectorFormat(ExportFormat format)
{
    return format == ExportFormat::Pdf || format == ExportFormat::Svg;
}

struct WriteOptions {
    int jpegQuality = 90;         // 1 to 100
    Color signBackColor = kWhite; // second entry of the GIF's global colour table
    int dpi = 0;                  // written into BMP, JPEG and PNG when above 0
};

class ImageWriter {
public:
    virtual ~ImageWriter() = default;
    // Writes the whole image to the device; throws ImageWriteError.
    virtual void write(const Bitmap& image, QIODevice& device) = 0;
};

std::unique_ptr<ImageWriter> makeImageWriter(ExportFormat format, const WriteOptions& options);

// ".bmp", ".jpg", ".gif", ".png", ".pdf", ".svg".
QString formatExtension(ExportFormat format);

// The name that is written for the name chosen: the format's extension is appended unless the
// name already ends in it, in any letter case.
QString exportFileName(const QString& chosen, ExportFormat format);

// Writes through a temporary file in the target's folder, renamed over the target only when
// complete: a failure leaves no partial file and an existing file intact.
void writeImageFile(const Bitmap& image, ExportFormat format, const QString& path, const WriteOptions& options);

// The same safe write for any content: `write` fills the temporary file and throws
// ImageWriteError on failure; the error names the file and says the reason in Czech.
void writeFileSafely(const QString& path, const std::function<void(QIODevice&)>& write);
