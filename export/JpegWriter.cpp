// JPEG through libjpeg: the library's defaults, then the chosen quality with baseline tables;
// three components from 8-bit red, green and blue; sequential.
//
// The bitmap's rows go to libjpeg-turbo as they lie in memory (blue, green, red, unused byte on
// little-endian machines): the file is byte for byte the one that red, green, blue rows give,
// and a copy of every row and about half of the writer's time are saved.
//
// libjpeg reports errors by calling error_exit, which must not return: it longjmps back into
// runCompression(). Every frame between the setjmp and a longjmp holds only plain data, so the
// jump skips no destructor; the text is turned into an exception after the jump.

#include "export/FormatWriters.h"
#include "pixels/Errors.h"

#include <QIODevice>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#ifndef JCS_EXTENSIONS
#error "libjpeg-turbo's extended colour spaces are needed"
#endif

namespace {

constexpr std::size_t kOutBufferSize = 1 << 16;
constexpr int kRowsPerCall = 16;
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

class JpegWriter : public ImageWriter {
public:
    JpegWriter(int quality, int dpi) : quality_(quality), dpi_(dpi) {}

    void write(RowSource& image, QIODevice& device) override
    {
        checkWritable(image, "JPEG", JPEG_MAX_DIMENSION);
        std::vector<JOCTET> outBuffer(kOutBufferSize);

        JpegJob job;
        std::memset(&job, 0, sizeof job);
        job.device = &device;
        job.image = &image;
        job.quality = quality_ < 1 ? 1 : (quality_ > 100 ? 100 : quality_);
        job.outBuffer = outBuffer.data();
        job.dpi = dpi_;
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

private:
    int quality_;
    int dpi_;
};

} // namespace

std::unique_ptr<ImageWriter> makeJpegWriter(int quality, int dpi) { return std::make_unique<JpegWriter>(quality, dpi); }
