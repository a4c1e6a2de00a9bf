#pragma once
// Writing the finished sign as BMP, JPEG, GIF or PNG (PDF and SVG are drawn, see VectorExport.h). Each format lives in
// its own source file behind ImageWriter; library errors become ImageWriteError with the library's own text.

#include "document/ExportFormats.h"
#include "pixels/Bitmap.h"
#include "pixels/Color.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

struct WriteOptions {
    int jpegQuality = 90;         // 1 to 100
    Color signBackColor = kWhite; // second entry of the GIF's global colour table
    int dpi = 0;                  // written into BMP, JPEG and PNG when above 0
    int threads = 0;              // cores the writer may use; 0: pixelThreads()
};

// Rows [top, top + rows) of an image, readable in memory.
struct RowBand {
    int top = 0;
    int rows = 0;
    const QRgb* bits = nullptr; // row `top`
    qsizetype stride = 0;       // pixels from one row to the next
    const QRgb* row(int y) const { return bits + static_cast<qsizetype>(y - top) * stride; }
};

// An image as a writer reads it: band by band, in the order of the file (top down, or bottom
// up for BMP). The sign's export draws each band when it is asked for (SignBands); a finished
// bitmap is one band.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The band holding row y, readable until the next call. The first call says the order: row 0
    // for top down, the last row for bottom up; every later call asks for the row next to the band
    // before, in that order. Throws when the rows cannot be made.
    virtual RowBand band(int y) = 0;
};

// A whole bitmap as a single band.
class BitmapRows : public RowSource {
public:
    explicit BitmapRows(const Bitmap& image) : image_(image) {}
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    RowBand band(int) override;

private:
    const Bitmap& image_;
};

class ImageWriter {
public:
    virtual ~ImageWriter() = default;
    // Writes the whole image to the device; throws ImageWriteError, or what the rows throw.
    virtual void write(RowSource& rows, QIODevice& device) = 0;
    void write(const Bitmap& image, QIODevice& device)
    {
        BitmapRows rows(image);
        write(rows, device);
    }
};

// The format table's writer; throws ImageWriteError for PDF and SVG.
std::unique_ptr<ImageWriter> makeImageWriter(ExportFormat format, const WriteOptions& options);

// The name that is written for the name chosen: the format's extension is appended unless the
// name already ends in it, in any letter case.
QString exportFileName(const QString& chosen, ExportFormat format);

// Written through writeFileSafely (SafeFile.h): a failure leaves no partial file and an existing
// file intact.
void writeImageFile(const Bitmap& image, ExportFormat format, const QString& path, const WriteOptions& options);
void writeImageFile(RowSource& rows, ExportFormat format, const QString& path, const WriteOptions& options);
