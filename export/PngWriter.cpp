// PNG through libpng: colour type 2 (red, green, blue), 8 bits, not interlaced, no tRNS.
//
// Compression: the "up" filter on every row, and zlib's run-length strategy (Z_RLE; the level, 1,
// then matters little). A sign is mostly large areas of one colour: "up" turns every row that
// repeats the one above into zeros and runs of equal differences, which run-length matching
// packs as fast as level 1 does and about half as small (a 5000 x 7050 warning sign: 0.46 MB
// against 0.84 MB; libpng's defaults, level 6 with all filters tried, take three to four times
// as long for 0.47 MB). One fixed filter spares libpng trying all five on every row.
//
// libpng reports errors through onError(), which longjmps back into runPng(). Every frame in
// between holds only plain data, so the jump skips no destructor.

#include "export/FormatWriters.h"
#include "pixels/Errors.h"

#include <QIODevice>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace {

constexpr int kPngMaxSide = 1000000; // libpng's own user limit
constexpr int kCompressionLevel = 1;
constexpr int kStrategy = Z_RLE;
constexpr int kFilter = PNG_FILTER_UP;

struct PngJob {
    png_structp png;
    png_infop info;
    QIODevice* device;
    RowSource* image;
    png_bytep row;
    int dpi;
    char message[512];
};

void onError(png_structp png, png_const_charp text)
{
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    if (job->message[0] == '\0') {
        std::strncpy(job->message, text ? text : "", sizeof job->message - 1);
        job->message[sizeof job->message - 1] = '\0';
    }
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void writeData(png_structp png, png_bytep data, size_t length)
{
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (!writeFully(*job->device, reinterpret_cast<const char*>(data), static_cast<qint64>(length))) {
        copyDeviceError(*job->device, job->message, sizeof job->message);
        png_error(png, job->message);
    }
}

void flushData(png_structp) {}

// A band that cannot be made throws out of here (a C++ frame holding only plain data); libpng's
// own errors jump over it.
void writeRows(PngJob* job)
{
    const int width = job->image->width();
    const int height = job->image->height();
    RowBand band;
    for (int y = 0; y < height; ++y) {
        if (y >= band.top + band.rows)
            band = job->image->band(y);
        const QRgb* src = band.row(y);
        png_bytep dst = job->row;
        for (int x = 0; x < width; ++x) {
            const QRgb p = src[x];
            dst[0] = static_cast<png_byte>(p >> 16);
            dst[1] = static_cast<png_byte>(p >> 8);
            dst[2] = static_cast<png_byte>(p);
            dst += 3;
        }
        png_write_row(job->png, job->row);
    }
}

// The only function with a setjmp. Returns false with job->message set when libpng failed.
bool runPng(PngJob* job)
{
    if (setjmp(png_jmpbuf(job->png)))
        return false;
    job->info = png_create_info_struct(job->png);
    if (!job->info)
        png_error(job->png, "Nedostatek paměti.");
    png_set_write_fn(job->png, job, writeData, flushData);
    png_set_IHDR(job->png, job->info, static_cast<png_uint_32>(job->image->width()),
                 static_cast<png_uint_32>(job->image->height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (job->dpi > 0) {
        const auto perMetre = static_cast<png_uint_32>((static_cast<unsigned long long>(job->dpi) * 10000 + 127) / 254);
        png_set_pHYs(job->png, job->info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_set_compression_level(job->png, kCompressionLevel);
    png_set_compression_strategy(job->png, kStrategy);
    png_set_filter(job->png, PNG_FILTER_TYPE_BASE, kFilter);
    png_set_compression_buffer_size(job->png, 1 << 16);
    png_write_info(job->png, job->info);
    writeRows(job);
    png_write_end(job->png, job->info);
    return true;
}

class PngWriter : public ImageWriter {
public:
    explicit PngWriter(int dpi) : dpi_(dpi) {}

    void write(RowSource& image, QIODevice& device) override
    {
        checkWritable(image, "PNG", kPngMaxSide);
        std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);

        PngJob job;
        std::memset(&job, 0, sizeof job);
        job.device = &device;
        job.image = &image;
        job.row = row.data();
        job.dpi = dpi_;
        job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
        if (!job.png)
            throw std::bad_alloc();
        struct Destroy {
            PngJob& job;
            ~Destroy() { png_destroy_write_struct(&job.png, job.info ? &job.info : nullptr); }
        } destroy{job};
        const bool ok = runPng(&job);
        if (!ok)
            throw ImageWriteError(std::string("PNG: ") + job.message);
    }

private:
    int dpi_;
};

} // namespace

std::unique_ptr<ImageWriter> makePngWriter(int dpi) { return std::make_unique<PngWriter>(dpi); }
