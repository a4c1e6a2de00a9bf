// JPEG through libjpeg: the library's defaults, then the chosen quality with baseline tables;
// three components from 8-bit red, green and blue; sequential.
//
// libjpeg reports errors by calling error_exit, which must not return: it longjmps back into
// runCompression(). Every frame between the setjmp and a longjmp holds only plain data, so the
// jump skips no destructor; the text is turned into an exception after the jump.

#include "export/FormatWriters.h"
#include "sign/Errors.h"

#include <QIODevice>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr std::size_t kOutBufferSize = 1 << 16;
constexpr int kRowsPerCall = 16;

struct JpegJob {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    jpeg_destination_mgr dest;
    std::jmp_buf jump;
    QIODevice* device;
    const Bitmap* image;
    int quality;
    JOCTET* outBuffer;
    JSAMPLE* rows;   // kRowsPerCall rows of width x 3 samples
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

void compressRows(JpegJob* job)
{
    jpeg_compress_struct* cinfo = &job->cinfo;
    const int width = job->image->width();
    const int height = job->image->height();
    JSAMPROW pointers[kRowsPerCall];
    for (int i = 0; i < kRowsPerCall; ++i)
        pointers[i] = job->rows + static_cast<std::size_t>(i) * width * 3;
    while (static_cast<int>(cinfo->next_scanline) < height) {
        const int first = static_cast<int>(cinfo->next_scanline);
        const int count = height - first < kRowsPerCall ? height - first : kRowsPerCall;
        for (int i = 0; i < count; ++i) {
            const QRgb* src = job->image->constScanLine(first + i);
            JSAMPLE* dst = pointers[i];
            for (int x = 0; x < width; ++x) {
                const QRgb p = src[x];
                dst[0] = static_cast<JSAMPLE>(p >> 16);
                dst[1] = static_cast<JSAMPLE>(p >> 8);
                dst[2] = static_cast<JSAMPLE>(p);
                dst += 3;
            }
        }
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
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job->quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    compressRows(job);
    jpeg_finish_compress(cinfo);
    return true;
}

class JpegWriter : public ImageWriter {
public:
    explicit JpegWriter(int quality) : quality_(quality) {}

    void write(const Bitmap& image, QIODevice& device) override
    {
        checkWritable(image, "JPEG", JPEG_MAX_DIMENSION);
        std::vector<JOCTET> outBuffer(kOutBufferSize);
        std::vector<JSAMPLE> rows(static_cast<std::size_t>(image.width()) * 3 * kRowsPerCall);

        JpegJob job;
        std::memset(&job, 0, sizeof job);
        job.device = &device;
        job.image = &image;
        job.quality = quality_ < 1 ? 1 : (quality_ > 100 ? 100 : quality_);
        job.outBuffer = outBuffer.data();
        job.rows = rows.data();
        job.cinfo.err = jpeg_std_error(&job.err);
        job.err.error_exit = onError;
        job.err.emit_message = onMessage;
        job.cinfo.client_data = &job;
        job.dest.init_destination = initDestination;
        job.dest.empty_output_buffer = emptyBuffer;
        job.dest.term_destination = termDestination;
        const bool ok = runCompression(&job);
        jpeg_destroy_compress(&job.cinfo); // also after a failed or partial creation
        if (!ok)
            throw ImageWriteError(std::string("JPEG: ") + job.message);
    }

private:
    int quality_;
};

} // namespace

std::unique_ptr<ImageWriter> makeJpegWriter(int quality) { return std::make_unique<JpegWriter>(quality); }
