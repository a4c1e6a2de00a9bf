// PNG through libpng, from memory. libpng directly rather than Qt's reader, because only here can
// the chunks that may allocate (text, ICC profiles and the like, compressed or not) be skipped
// unread and every chunk buffer be capped.

#include "pictures/CzechReasons.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureReaders.h"

#include <QtEndian>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct PngSource : MemorySource {
    using MemorySource::MemorySource;
    char message[256] = {};
};

void readFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (src->read(out, length) < length)
        png_error(png, "unexpected end of file");
}

void onError(png_structp png, png_const_charp message)
{
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->message, sizeof src->message, "%s", message ? message : "");
    png_longjmp(png, 1);
}

// Warnings are the damage libpng gets over by itself (a bad CRC in a chunk it drops).
void onWarning(png_structp, png_const_charp) {}

// The only places that setjmp: nothing in them has a destructor to skip.
bool readHeader(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    return true;
}

bool setUpRgba(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    // Rows come out as the bytes of 0xAARRGGBB words, so they can be decoded straight into a
    // QImage of format ARGB32.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
    png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool readPixels(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

class PngReadStruct {
public:
    explicit PngReadStruct(PngSource& src)
    {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, onError, onWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
    }
    ~PngReadStruct() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReadStruct(const PngReadStruct&) = delete;
    PngReadStruct& operator=(const PngReadStruct&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

[[noreturn]] void throwDamaged(const QString& displayName, const PngSource& src)
{
    if (src.truncated)
        throwUnreadable(displayName, QStringLiteral("soubor PNG je neúplný, chybí jeho konec"));
    throwUnreadable(displayName, QStringLiteral("soubor PNG je poškozený (%1)").arg(czechPngReason(src.message)));
}

} // namespace

QImage decodePng(const QByteArray& data, const QString& displayName)
{
    PngSource src(data);
    if (src.size < 8 || png_sig_cmp(src.data, 0, 8) != 0)
        throwUnreadable(displayName, QStringLiteral("soubor není ve formátu PNG"));

    PngReadStruct reader(src);
    png_structp png = reader.png();
    png_infop info = reader.info();
    if (!png || !info)
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    png_set_read_fn(png, &src, readFromMemory);
    // Our own pixel cap decides about the size, with a message that says so; libpng's default
    // side limit would only call the file damaged.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    // Keep IHDR, PLTE, tRNS, IDAT and IEND; every other chunk is skipped without a buffer.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);

    if (!readHeader(png, info))
        throwDamaged(displayName, src);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    checkPictureSize(displayName, width, height);

    if (!setUpRgba(png, info))
        throwDamaged(displayName, src);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        throwUnreadable(displayName, QStringLiteral("nepodporovaný druh souboru PNG"));

    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (image.isNull())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    // Interlaced passes merge into what the rows already hold.
    image.fill(Qt::white);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.scanLine(static_cast<int>(y));
    if (!readPixels(png, rows.data()))
        throwDamaged(displayName, src);

    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = flattenOnWhite(line[x]);
    }
    // Every pixel is opaque now, so the format can change without a conversion.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}
