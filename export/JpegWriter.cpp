// JPEG through libjpeg: the library's defaults, then the chosen quality with baseline tables;
// three components from 8-bit red, green and blue; sequential.
//
// The bitmap's rows go to libjpeg-turbo as they lie in memory (blue, green, red, unused byte on
// little-endian machines): the file is byte for byte the one that red, green, blue rows give,
// and a copy of every row and about half of the writer's time are saved.
//
// On several cores the image is compressed in strips of whole rows of blocks, each on a core of
// its own as a file of its own with the same standard tables; the file is the first strip's
// headers (with the whole height and a restart interval of one strip) and the strips' coded data
// with restart markers between them. It decodes to the same pixels as the file made in one pass,
// which one core still makes byte for byte as before.
//
// libjpeg reports errors by calling error_exit, which must not return: it longjmps back into
// runCompression(). Every frame between the setjmp and a longjmp holds only plain data, so the
// jump skips no destructor; the text is turned into an exception after the jump.

#include "export/FormatWriters.h"
#include "pixels/Errors.h"
#include "pixels/OrderedJobs.h"
#include "pixels/ParallelRows.h"

#include <QBuffer>
#include <QIODevice>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include <jpeglib.h>

#ifndef JCS_EXTENSIONS
#error "libjpeg-turbo's extended colour spaces are needed"
#endif

namespace {

constexpr std::size_t kOutBufferSize = 1 << 16;
constexpr int kRowsPerCall = 16;
constexpr int kBlockRows = 16; // rows of a block of the defaults: the colours at half resolution
// QRgb is 0xAARRGGBB as a 32-bit number.
constexpr J_COLOR_SPACE kPixelLayout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

struct JpegJob {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    jpeg_destination_mgr dest;
    std::jmp_buf jump;
    QIODevice* device;
    RowSource* image;
    int quality;
    int dpi;
    JOCTET* outBuffer;
    char message[JMSG_LENGTH_MAX + 256];
};

JpegJob* jobOf(j_common_ptr cinfo) { return static_cast<JpegJob*>(cinfo->client_data); }

void onError(j_common_ptr cinfo)
{
    JpegJob* job = jobOf(cinfo);
    if (job->message[0] == '\0')
        (*cinfo->err->format_message)(cinfo, job->message);
    std::longjmp(job->jump, 1);
}

void onMessage(j_common_ptr, int) {} // warnings and traces stay quiet

void initDestination(j_compress_ptr cinfo)
{
    JpegJob* job = jobOf(reinterpret_cast<j_common_ptr>(cinfo));
    cinfo->dest->next_output_byte = job->outBuffer;
    cinfo->dest->free_in_buffer = kOutBufferSize;
}

// Fails through the library's own error path, so the jump happens from a libjpeg frame.
void failWrite(j_compress_ptr cinfo)
{
    JpegJob* job = jobOf(reinterpret_cast<j_common_ptr>(cinfo));
    copyDeviceError(*job->device, job->message, sizeof job->message);
    (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
}

boolean emptyBuffer(j_compress_ptr cinfo)
{
    JpegJob* job = jobOf(reinterpret_cast<j_common_ptr>(cinfo));
    if (!writeFully(*job->device, reinterpret_cast<const char*>(job->outBuffer), kOutBufferSize))
        failWrite(cinfo);
    cinfo->dest->next_output_byte = job->outBuffer;
    cinfo->dest->free_in_buffer = kOutBufferSize;
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    JpegJob* job = jobOf(reinterpret_cast<j_common_ptr>(cinfo));
    const qint64 n = static_cast<qint64>(kOutBufferSize - cinfo->dest->free_in_buffer);
    if (n > 0 && !writeFully(*job->device, reinterpret_cast<const char*>(job->outBuffer), n))
        failWrite(cinfo);
}

// A band that cannot be made throws out of here (a C++ frame holding only plain data); libjpeg's
// own errors jump over it.
void compressRows(JpegJob* job)
{
    jpeg_compress_struct* cinfo = &job->cinfo;
    const int height = job->image->height();
    JSAMPROW pointers[kRowsPerCall];
    RowBand band;
    while (static_cast<int>(cinfo->next_scanline) < height) {
        const int first = static_cast<int>(cinfo->next_scanline);
        if (first >= band.top + band.rows)
            band = job->image->band(first);
        const int left = band.top + band.rows - first;
        const int count = left < kRowsPerCall ? left : kRowsPerCall;
        // libjpeg only reads the rows; its interface has no const.
        for (int i = 0; i < count; ++i)
            pointers[i] = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(band.row(first + i)));
        jpeg_write_scanlines(cinfo, pointers, static_cast<JDIMENSION>(count));
    }
}

// The only function with a setjmp. Returns false with job->message set when libjpeg failed.
bool runCompression(JpegJob* job)
{
    if (setjmp(job->jump))
        return false;
    jpeg_compress_struct* cinfo = &job->cinfo;
    jpeg_create_compress(cinfo); // keeps err and client_data, clears the rest
    cinfo->dest = &job->dest;
    cinfo->image_width = static_cast<JDIMENSION>(job->image->width());
    cinfo->image_height = static_cast<JDIMENSION>(job->image->height());
    cinfo->input_components = 4;
    cinfo->in_color_space = kPixelLayout;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job->quality, TRUE);
    if (job->dpi > 0) { // JFIF density in dots per inch; it holds up to 65535
        cinfo->density_unit = 1;
        cinfo->X_density = static_cast<UINT16>(job->dpi > 65535 ? 65535 : job->dpi);
        cinfo->Y_density = cinfo->X_density;
    }
    jpeg_start_compress(cinfo, TRUE);
    compressRows(job);
    jpeg_finish_compress(cinfo);
    return true;
}

// The whole image compressed to `device` by libjpeg in one pass.
void compressWhole(RowSource& image, QIODevice& device, int quality, int dpi)
{
    std::vector<JOCTET> outBuffer(kOutBufferSize);
    JpegJob job;
    std::memset(&job, 0, sizeof job);
    job.device = &device;
    job.image = &image;
    job.quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    job.outBuffer = outBuffer.data();
    job.dpi = dpi;
    job.cinfo.err = jpeg_std_error(&job.err);
    job.err.error_exit = onError;
    job.err.emit_message = onMessage;
    job.cinfo.client_data = &job;
    job.dest.init_destination = initDestination;
    job.dest.empty_output_buffer = emptyBuffer;
    job.dest.term_destination = termDestination;
    struct Destroy {
        jpeg_compress_struct* cinfo;
        ~Destroy() { jpeg_destroy_compress(cinfo); } // also after a failed or partial creation
    } destroy{&job.cinfo};
    const bool ok = runCompression(&job);
    if (!ok)
        throw ImageWriteError(std::string("JPEG: ") + job.message);
}

// A strip of the image held in memory, as a whole image of its own.
class StripRows : public RowSource {
public:
    StripRows(const std::vector<QRgb>& pixels, int width, int rows) : pixels_(pixels), width_(width), rows_(rows) {}
    int width() const override { return width_; }
    int height() const override { return rows_; }
    RowBand band(int) override { return {0, rows_, pixels_.data(), width_}; }

private:
    const std::vector<QRgb>& pixels_;
    int width_;
    int rows_;
};

int be16(const QByteArray& d, qsizetype at)
{
    return (static_cast<unsigned char>(d[at]) << 8) | static_cast<unsigned char>(d[at + 1]);
}

// A strip compressed as a file of its own: its headers, up to and with the start of its scan,
// and the scan's coded data, without the end.
struct StripFile {
    QByteArray headers;
    QByteArray scan;
    int sofAt = -1; // the frame header's marker in `headers`
    int sosAt = -1; // the scan header's marker in `headers`
};

StripFile splitStrip(const QByteArray& file)
{
    StripFile s;
    qsizetype at = 2; // after the start of the image
    while (at + 4 <= file.size()) {
        if (static_cast<unsigned char>(file[at]) != 0xFF)
            break;
        const int marker = static_cast<unsigned char>(file[at + 1]);
        const int length = be16(file, at + 2);
        if (marker == 0xC0)
            s.sofAt = static_cast<int>(at);
        if (marker == 0xDA) {
            s.sosAt = static_cast<int>(at);
            const qsizetype scan = at + 2 + length;
            if (file.size() < scan + 2 || !file.endsWith("\xFF\xD9"))
                break;
            s.headers = file.left(scan);
            s.scan = file.mid(scan, file.size() - 2 - scan);
            return s;
        }
        at += 2 + length;
    }
    throw ImageWriteError("JPEG: pruh obrázku nemá očekávanou podobu.");
}

struct Strip {
    int rows = 0;
    std::vector<QRgb> pixels;
    QByteArray file;
    std::exception_ptr failure;
};

class JpegWriter : public ImageWriter {
public:
    JpegWriter(int quality, int dpi, int threads, int stripRows)
        : quality_(quality), dpi_(dpi), threads_(threads > 0 ? threads : pixelThreads()), stripRows_(stripRows)
    {
    }

    void write(RowSource& image, QIODevice& device) override
    {
        checkWritable(image, "JPEG", JPEG_MAX_DIMENSION);
        const int stripRows = stripRowsFor(image.width());
        if (threads_ <= 1 || stripRows >= image.height()) {
            compressWhole(image, device, quality_, dpi_);
            return;
        }
        writeStrips(image, device, stripRows);
    }

private:
    // Whole rows of blocks (16 rows with the colours at half resolution, as the defaults have it),
    // about 2 MB of the sign's pixels, and few enough blocks for the restart interval's 16 bits.
    int stripRowsFor(int width) const
    {
        const int blocksAcross = (width + kBlockRows - 1) / kBlockRows;
        const int most = std::max(1, 65535 / blocksAcross);
        int blockRows = stripRows_ > 0 ? std::max(1, stripRows_ / kBlockRows)
                                       : static_cast<int>((2 << 20) / (qint64(width) * 4 * kBlockRows));
        blockRows = std::clamp(blockRows, 1, most);
        return blockRows * kBlockRows;
    }

    // Strips of whole rows of blocks compressed each on a core as a file of its own, with the
    // same standard tables; the first strip's headers say the whole height and a restart after
    // every strip, and the strips' coded data follow one another with the restart markers between.
    // Every block is coded as in one pass, and a restart only starts the colours' differences
    // afresh: the file decodes to the same pixels as the one made in one pass.
    void writeStrips(RowSource& image, QIODevice& device, int stripRows) const
    {
        const int width = image.width();
        const int height = image.height();
        const int blocksAcross = (width + kBlockRows - 1) / kBlockRows;
        const int interval = blocksAcross * (stripRows / kBlockRows);
        const auto put = [&](const QByteArray& bytes) {
            if (!writeFully(device, bytes.constData(), bytes.size())) {
                QString text = device.errorString();
                if (text.isEmpty())
                    text = QStringLiteral("zápis se nezdařil");
                throw ImageWriteError("JPEG: " + text.toStdString());
            }
        };
        OrderedJobs jobs(threads_, threads_ + 2);
        std::vector<std::shared_ptr<Strip>> spare;
        RowBand band;
        int index = 0;
        for (int first = 0; first < height; first += stripRows, ++index) {
            std::shared_ptr<Strip> strip;
            if (spare.empty()) {
                strip = std::make_shared<Strip>();
            } else {
                strip = std::move(spare.back());
                spare.pop_back();
            }
            strip->rows = std::min(stripRows, height - first);
            strip->pixels.resize(std::size_t(strip->rows) * std::size_t(width));
            for (int y = first; y < first + strip->rows; ++y) {
                if (y >= band.top + band.rows)
                    band = image.band(y);
                std::memcpy(strip->pixels.data() + std::size_t(y - first) * std::size_t(width), band.row(y),
                            std::size_t(width) * sizeof(QRgb));
            }
            const bool last = first + strip->rows == height;
            jobs.add(
                [strip, width, quality = quality_, dpi = dpi_] {
                    try {
                        QBuffer buffer(&strip->file);
                        strip->file.clear();
                        buffer.open(QIODevice::WriteOnly);
                        StripRows rows(strip->pixels, width, strip->rows);
                        compressWhole(rows, buffer, quality, dpi);
                    } catch (...) {
                        strip->failure = std::current_exception();
                    }
                },
                [strip, index, last, height, interval, &put, &spare] {
                    if (strip->failure)
                        std::rethrow_exception(strip->failure);
                    StripFile s = splitStrip(strip->file);
                    if (index == 0) {
                        if (s.sofAt < 0)
                            throw ImageWriteError("JPEG: pruh obrázku nemá očekávanou podobu.");
                        QByteArray headers = s.headers;
                        headers[s.sofAt + 5] = static_cast<char>(height >> 8);
                        headers[s.sofAt + 6] = static_cast<char>(height);
                        const char restart[6] = {
                            '\xFF', '\xDD', 0, 4, static_cast<char>(interval >> 8), static_cast<char>(interval)};
                        headers.insert(s.sosAt, restart, sizeof restart);
                        put(headers);
                    }
                    put(s.scan);
                    if (last) {
                        put(QByteArray("\xFF\xD9", 2));
                    } else {
                        const char marker[2] = {'\xFF', static_cast<char>(0xD0 + index % 8)};
                        put(QByteArray(marker, 2));
                    }
                    spare.push_back(strip);
                });
        }
        jobs.finishAll();
    }

    int quality_;
    int dpi_;
    int threads_;
    int stripRows_;
};

} // namespace

std::unique_ptr<ImageWriter> makeJpegWriter(int quality, int dpi, int threads, int stripRows)
{
    return std::make_unique<JpegWriter>(quality, dpi, threads, stripRows);
}
