// JPEG through libjpeg(-turbo), from memory. Baseline, progressive and arithmetic-coded files,
// grey, YCbCr/RGB and CMYK/YCCK (Adobe's inverted CMYK included); the EXIF orientation is applied
// so the picture stands as the camera held it.
//
// libjpeg makes the best of a damaged file (grey blocks for missing data, a made-up end for a
// cut-short file); a pictogram that is partly grey is no use on a sign, so the damage it reports
// refuses the file here. Only the harmless warnings (stray bytes between markers, an unknown
// JFIF revision, a bad colour profile) are let through.

#include "pictures/CzechReasons.h"
#include "pictures/DecodeProgress.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureReaders.h"

#include <QtEndian>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// jpeglib.h wants size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace {

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
    bool tooManyScans;
    bool cancelled;
};

JpegErrors& errorsOf(j_common_ptr cinfo) { return *reinterpret_cast<JpegErrors*>(cinfo->err); }

[[noreturn]] void onError(j_common_ptr cinfo)
{
    JpegErrors& errors = errorsOf(cinfo);
    (*cinfo->err->format_message)(cinfo, errors.message);
    std::longjmp(errors.jump, 1);
}

bool isHarmlessWarning(int code)
{
    return code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC ||
           code == JWRN_ADOBE_XFORM;
}

// Level -1 is a warning about the file; the rest are trace messages, which stay silent.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level != -1)
        return;
    const int code = cinfo->err->msg_code;
    if (isHarmlessWarning(code))
        return;
    if (code == JWRN_JPEG_EOF)
        errorsOf(cinfo).truncated = true;
    onError(cinfo);
}

// A progressive file is decoded scan after scan over the whole picture; a file of a few bytes can
// hold thousands of empty scans. Ordinary encoders write at most a dozen or two.
constexpr int kMaxJpegScans = 100;
// libjpeg's rows and tables beside the coefficients: a few rows of the widest picture.
constexpr long long kJpegWorkingBytes = 64LL * 1024 * 1024;

// libjpeg's progress monitor: it holds the decode to its number of scans, and tells the one who
// waits for the picture how far it is, stopping when they say so.
struct JpegProgress {
    jpeg_progress_mgr manager;
    DecodeProgress* watcher;
};

void onProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        errorsOf(cinfo).tooManyScans = true;
        onError(cinfo);
    }
    const auto* progress = reinterpret_cast<const JpegProgress*>(cinfo->progress);
    if (!progress->watcher)
        return;
    const jpeg_progress_mgr& m = progress->manager;
    // The passes done and the part of this one, of all the passes libjpeg expects.
    const long long passes = std::max(1, m.total_passes);
    const long long part = m.pass_limit > 0 ? 1000LL * m.pass_counter / m.pass_limit : 0;
    const int permille = static_cast<int>(std::clamp((1000LL * m.completed_passes + part) / passes, 0LL, 1000LL));
    if (!progress->watcher->advanced(permille)) {
        errorsOf(cinfo).cancelled = true;
        std::longjmp(errorsOf(cinfo).jump, 1);
    }
}

// The only places that setjmp: nothing in them has a destructor to skip. libjpeg's own memory is
// freed by jpeg_destroy_decompress whichever way they end.
bool createDecompress(j_decompress_ptr cinfo, JpegErrors& errors)
{
    cinfo->err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = onMessage;
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(cinfo);
    return true;
}

// JPEG_HEADER_OK, JPEG_HEADER_TABLES_ONLY for a file of tables without a picture, or -1.
int readHeader(j_decompress_ptr cinfo, JpegErrors& errors, const unsigned char* data, unsigned long size)
{
    if (setjmp(errors.jump))
        return -1;
    jpeg_mem_src(cinfo, data, size);
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    return jpeg_read_header(cinfo, TRUE);
}

bool startDecompress(j_decompress_ptr cinfo, JpegErrors& errors)
{
    if (setjmp(errors.jump))
        return false;
    return jpeg_start_decompress(cinfo) == TRUE;
}

// Reads every row into `rows` (output_scanline is where a failure stopped).
bool readRows(j_decompress_ptr cinfo, JpegErrors& errors, unsigned char* const* rows)
{
    if (setjmp(errors.jump))
        return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = rows[cinfo->output_scanline];
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

class JpegDecompress {
public:
    JpegDecompress() { created_ = createDecompress(&cinfo_, errors_); }
    ~JpegDecompress()
    {
        if (created_)
            jpeg_destroy_decompress(&cinfo_);
    }
    JpegDecompress(const JpegDecompress&) = delete;
    JpegDecompress& operator=(const JpegDecompress&) = delete;

    bool created() const { return created_; }
    j_decompress_ptr cinfo() { return &cinfo_; }
    JpegErrors& errors() { return errors_; }

private:
    jpeg_decompress_struct cinfo_{};
    JpegErrors errors_{};
    bool created_ = false;
};

[[noreturn]] void throwDamaged(const QString& displayName, const JpegErrors& errors)
{
    if (errors.cancelled)
        throw DecodeCancelled();
    if (errors.truncated)
        throwUnreadable(displayName, QStringLiteral("soubor JPEG je neúplný, chybí jeho konec"));
    if (errors.tooManyScans)
        throwUnreadable(displayName,
                        QStringLiteral("soubor JPEG má přes %1 průchodů obrazem, takový obrázek fotoaparát ani "
                                       "grafický program nezapíše")
                            .arg(kMaxJpegScans));
    throwUnreadable(displayName,
                    QStringLiteral("soubor JPEG je poškozený (%1)").arg(czechJpegReason(errors.manager.msg_code)));
}

long long roundUpTo(long long value, long long multiple) { return (value + multiple - 1) / multiple * multiple; }

// The bytes libjpeg keeps for every component's coefficients while it decodes a multi-scan file
// (a progressive one, or one with a scan per component): 64 coefficients of 2 bytes a block.
long long coefficientBytes(const jpeg_decompress_struct& cinfo)
{
    if (!cinfo.progressive_mode && cinfo.comps_in_scan >= cinfo.num_components)
        return 0;
    long long bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& component = cinfo.comp_info[c];
        // Rounded up to whole groups of blocks, as libjpeg allocates them: a side already of whole
        // groups stays as it is.
        const long long across = roundUpTo(component.width_in_blocks, component.h_samp_factor);
        const long long down = roundUpTo(component.height_in_blocks, component.v_samp_factor);
        bytes += across * down * 64 * 2;
    }
    return bytes;
}

// --- EXIF orientation -----------------------------------------------------------------------

unsigned readUnsigned(const unsigned char* p, int bytes, bool bigEndian)
{
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<unsigned>(p[bigEndian ? i : bytes - 1 - i]) << (8 * (bytes - 1 - i));
    return value;
}

// The orientation (1 to 8) an "Exif" APP1 block gives its picture, else 1. Every offset is
// checked against the block's length: the block is outside input like the rest of the file.
int orientationOf(const unsigned char* data, size_t length)
{
    static const unsigned char kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    if (length < sizeof kExif + 8 || std::memcmp(data, kExif, sizeof kExif) != 0)
        return 1;
    const unsigned char* tiff = data + sizeof kExif;
    const size_t size = length - sizeof kExif;
    bool bigEndian;
    if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else if (tiff[0] == 'I' && tiff[1] == 'I')
        bigEndian = false;
    else
        return 1;
    if (readUnsigned(tiff + 2, 2, bigEndian) != 42)
        return 1;
    const size_t ifd = readUnsigned(tiff + 4, 4, bigEndian);
    if (ifd > size || size - ifd < 2)
        return 1;
    const size_t entries = readUnsigned(tiff + ifd, 2, bigEndian);
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = ifd + 2 + i * 12;
        if (at > size || size - at < 12)
            return 1;
        const unsigned char* entry = tiff + at;
        if (readUnsigned(entry, 2, bigEndian) != 0x0112)
            continue;
        // A SHORT, one of it, held in the first two bytes of the value field.
        if (readUnsigned(entry + 2, 2, bigEndian) != 3 || readUnsigned(entry + 4, 4, bigEndian) != 1)
            return 1;
        const unsigned orientation = readUnsigned(entry + 8, 2, bigEndian);
        return orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation) : 1;
    }
    return 1;
}

int orientationOf(const jpeg_decompress_struct& cinfo)
{
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1) {
            const int orientation = orientationOf(m->data, m->data_length);
            if (orientation != 1)
                return orientation;
        }
    return 1;
}

// The picture as it is to be seen, from the rows as stored and the orientation that says where
// the stored first row and column belong.
QImage oriented(QImage stored, int orientation)
{
    switch (orientation) {
    case 2:
        stored.mirror(true, false);
        return stored;
    case 3:
        stored.mirror(true, true);
        return stored;
    case 4:
        stored.mirror(false, true);
        return stored;
    default:
        break;
    }
    if (orientation < 5 || orientation > 8)
        return stored;
    // The sides swap: stored pixel (x, y) goes to (tx, ty) of a picture h wide and w high.
    const int w = stored.width(), h = stored.height();
    QImage turned(h, w, QImage::Format_RGB32);
    if (turned.isNull())
        return QImage();
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(stored.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int tx = y, ty = x;     // 5: over the main diagonal
            if (orientation == 6) { // a quarter turn clockwise
                tx = h - 1 - y;
            } else if (orientation == 7) { // over the other diagonal
                tx = h - 1 - y;
                ty = w - 1 - x;
            } else if (orientation == 8) { // a quarter turn anticlockwise
                ty = w - 1 - x;
            }
            reinterpret_cast<QRgb*>(turned.scanLine(ty))[tx] = line[x];
        }
    }
    return turned;
}

// CMYK rows as libjpeg gives them (4 bytes a pixel), turned into 0xFFRRGGBB in place. Files with
// Adobe's marker store the inks inverted (0 is full ink), as Photoshop writes them; the others
// store them as they are.
void cmykToRgb(unsigned char* row, int width, bool inverted)
{
    auto* out = reinterpret_cast<QRgb*>(row);
    for (int x = 0; x < width; ++x) {
        unsigned c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Now 255 means no ink: each colour is what its ink and the black leave of the paper.
        out[x] = qRgb(static_cast<int>((c * k + 127) / 255), static_cast<int>((m * k + 127) / 255),
                      static_cast<int>((y * k + 127) / 255));
    }
}

} // namespace

QImage decodeJpeg(const QByteArray& data, const QString& displayName)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    if (data.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
        throwUnreadable(displayName, QStringLiteral("soubor není ve formátu JPEG"));

    JpegDecompress decoder;
    if (!decoder.created())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    j_decompress_ptr cinfo = decoder.cinfo();
    JpegProgress progress{};
    progress.manager.progress_monitor = onProgress;
    progress.watcher = currentDecodeProgress();
    cinfo->progress = &progress.manager;
    // What libjpeg may hold beside the picture; a multi-scan file needing more fails cleanly
    // ("backing store not supported") instead of taking the memory. The check below says it first.
    cinfo->mem->max_memory_to_use = static_cast<long>(kMaxJpegDecoderBytes + kJpegWorkingBytes);

    const int header = readHeader(cinfo, decoder.errors(), bytes, static_cast<unsigned long>(data.size()));
    if (header == JPEG_HEADER_TABLES_ONLY)
        throwUnreadable(displayName, QStringLiteral("soubor JPEG obsahuje jen tabulky, žádný obrázek"));
    if (header != JPEG_HEADER_OK) {
        // libjpeg refuses sides past its own maximum as an error of the file; a frame header read
        // before the failure says first whether the picture is simply too large.
        if (cinfo->image_width > 0 && cinfo->image_height > 0)
            checkPictureSize(displayName, cinfo->image_width, cinfo->image_height);
        throwDamaged(displayName, decoder.errors());
    }
    checkPictureSize(displayName, cinfo->image_width, cinfo->image_height);
    if (coefficientBytes(*cinfo) > kMaxJpegDecoderBytes)
        throwUnreadable(displayName, QStringLiteral("soubor JPEG by potřeboval k rozbalení příliš mnoho paměti"));

    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    if (cmyk) {
        cinfo->out_color_space = JCS_CMYK;
    } else if (cinfo->num_components == 1 || cinfo->num_components == 3) {
        // Rows come out as the bytes of 0xFFRRGGBB words, straight into the image.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        cinfo->out_color_space = JCS_EXT_BGRA;
#else
        cinfo->out_color_space = JCS_EXT_ARGB;
#endif
    } else {
        throwUnreadable(
            displayName,
            QStringLiteral("nepodporovaný druh souboru JPEG (%1 barevných složek)").arg(cinfo->num_components));
    }
    const bool invertedInks = cinfo->saw_Adobe_marker;
    const int orientation = orientationOf(*cinfo);

    if (!startDecompress(cinfo, decoder.errors()))
        throwDamaged(displayName, decoder.errors());
    if (cinfo->output_width != cinfo->image_width || cinfo->output_height != cinfo->image_height ||
        cinfo->output_components != 4)
        throwUnreadable(displayName, QStringLiteral("nepodporovaný druh souboru JPEG"));

    QImage image(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height), QImage::Format_RGB32);
    if (image.isNull())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    std::vector<unsigned char*> rows(cinfo->output_height);
    for (JDIMENSION y = 0; y < cinfo->output_height; ++y)
        rows[y] = image.scanLine(static_cast<int>(y));
    if (!readRows(cinfo, decoder.errors(), rows.data()))
        throwDamaged(displayName, decoder.errors());

    if (cmyk)
        for (int y = 0; y < image.height(); ++y)
            cmykToRgb(image.scanLine(y), image.width(), invertedInks);
    image = oriented(std::move(image), orientation);
    if (image.isNull())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    return image;
}
