// PNG: colour type 2 (red, green, blue), 8 bits, not interlaced, no tRNS.
//
// Compression: the "up" filter on every row (the first against a row of zeros), and zlib's
// run-length strategy (Z_RLE; the level, 1, then matters little). A sign is mostly large areas of
// one colour: "up" turns every row that repeats the one above into zeros and runs of equal
// differences, which run-length matching packs as fast as level 1 does and about half as small
// (a 5000 x 7050 warning sign: 0.46 MB against 0.84 MB; all filters tried at level 6 take three
// to four times as long for 0.47 MB).
//
// On several cores the rows are compressed in chunks, each on a core of its own, into one zlib
// stream: a chunk starts with the window the chunk before ends with (the last 32 KB of its
// filtered rows, made again from the rows it carries above its own), ends on a byte boundary
// with a sync flush (the last one with the stream's end), and the chunks' Adler-32 sums are
// combined. The filter of a chunk's first row reads the row above, which the chunk carries, so
// every row is filtered as it would be in one stream. The chunks go to the file in order as IDAT
// chunks, each as soon as it and those before it are done; only a few are out at a time.

#include "export/Adler32.h"
#include "export/FormatWriters.h"
#include "pixels/Errors.h"
#include "pixels/OrderedJobs.h"
#include "pixels/PackedRows.h"
#include "pixels/ParallelRows.h"

#include <QIODevice>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include <zlib.h>

namespace {

constexpr int kPngMaxSide = 1000000; // the format's own limit is 2^31 - 1; decoders refuse far less
constexpr int kCompressionLevel = 1;
constexpr int kStrategy = Z_RLE;
constexpr unsigned char kFilterUp = 2;
constexpr int kWindowBytes = 32768;
// A sign of up to this many bytes of pixels is one stream, on one core: the same file whatever the
// cores. A larger one is compressed in chunks of kChunkPixelBytes of its pixels: with a few out on
// each core, a 5000-wide sign stays well inside 64 MB, and a chunk is still long beside the window
// it starts with.
constexpr qint64 kOneStreamPixelBytes = 2 << 20;
constexpr qint64 kChunkPixelBytes = 1 << 20;
constexpr std::size_t kIdatBytes = 1 << 16; // one stream writes its IDAT chunks at this size

void put32(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Bytes that grow without being cleared first: compressed output is written over them.
struct Bytes {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
    std::size_t capacity = 0;

    void reserveMore(std::size_t more)
    {
        if (capacity - size >= more)
            return;
        const std::size_t grown = std::max(capacity * 2, size + more);
        auto bigger = std::make_unique_for_overwrite<unsigned char[]>(grown);
        if (size > 0)
            std::memcpy(bigger.get(), data.get(), size);
        data = std::move(bigger);
        capacity = grown;
    }
    void append(const void* bytes, std::size_t n)
    {
        reserveMore(n);
        std::memcpy(data.get() + size, bytes, n);
        size += n;
    }
};

// One raw deflate stream over filtered rows, with the Adler-32 of what it took.
class RowDeflater {
public:
    explicit RowDeflater(int width)
        : width_(width), rowBytes_(std::size_t(width) * 3 + 1), above_(std::size_t(width) * 3, 0),
          current_(std::size_t(width) * 3), filtered_(rowBytes_)
    {
        std::memset(&z_, 0, sizeof z_);
        if (deflateInit2(&z_, kCompressionLevel, Z_DEFLATED, -15, 8, kStrategy) != Z_OK)
            throw std::bad_alloc();
    }
    ~RowDeflater() { deflateEnd(&z_); }
    RowDeflater(const RowDeflater&) = delete;
    RowDeflater& operator=(const RowDeflater&) = delete;

    std::size_t rowBytes() const { return rowBytes_; }
    std::uint32_t adler() const { return adler_; }
    std::uint64_t length() const { return length_; }

    // A new stream; the row above the first is `above`, or zeros.
    void reset(const QRgb* above)
    {
        if (deflateReset(&z_) != Z_OK)
            throw ImageWriteError("PNG: zlib nelze připravit.");
        adler_ = 1;
        length_ = 0;
        if (above)
            packRow(above, above_.data(), width_, ByteOrder::Rgb);
        else
            std::fill(above_.begin(), above_.end(), 0);
    }

    // The row filtered against the one above, which it then becomes.
    const unsigned char* filter(const QRgb* row)
    {
        unsigned char* __restrict out = filtered_.data() + 1;
        filtered_[0] = kFilterUp;
        packRow(row, current_.data(), width_, ByteOrder::Rgb);
        const unsigned char* __restrict now = current_.data();
        const unsigned char* __restrict above = above_.data();
        const std::size_t size = rowBytes_ - 1;
        for (std::size_t i = 0; i < size; ++i)
            out[i] = static_cast<unsigned char>(now[i] - above[i]);
        current_.swap(above_);
        return filtered_.data();
    }

    // The stream starts where `window` (filtered bytes before it) ends.
    void prime(const unsigned char* window, std::size_t size)
    {
        if (size > 0 && deflateSetDictionary(&z_, window, static_cast<uInt>(size)) != Z_OK)
            throw ImageWriteError("PNG: zlib nelze připravit.");
    }

    void addRow(const QRgb* row, Bytes& out)
    {
        const unsigned char* bytes = filter(row);
        adler_ = adler32Of(adler_, bytes, rowBytes_);
        length_ += rowBytes_;
        run(bytes, rowBytes_, Z_NO_FLUSH, out);
    }

    // Ends the stream on a byte boundary, or ends it for good when it is the last.
    void end(bool last, Bytes& out) { run(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH, out); }

private:
    void run(const unsigned char* bytes, std::size_t size, int flush, Bytes& out)
    {
        z_.next_in = const_cast<Bytef*>(bytes);
        z_.avail_in = static_cast<uInt>(size);
        do {
            out.reserveMore(std::max<std::size_t>(size / 2, 16384));
            z_.next_out = out.data.get() + out.size;
            z_.avail_out = static_cast<uInt>(out.capacity - out.size);
            if (deflate(&z_, flush) == Z_STREAM_ERROR)
                throw ImageWriteError("PNG: zlib selhal.");
            out.size = out.capacity - z_.avail_out;
        } while (z_.avail_out == 0);
    }

    int width_;
    std::size_t rowBytes_;
    std::vector<unsigned char> above_;   // the row above, red, green, blue
    std::vector<unsigned char> current_; // the row being filtered, the same way
    std::vector<unsigned char> filtered_;
    z_stream z_;
    std::uint32_t adler_ = 1;
    std::uint64_t length_ = 0;
};

// Rows [first, first + rows) and the rows above them the chunk needs: the one its first row is
// filtered against and those that make the window it starts with.
struct Chunk {
    int first = 0;
    int rows = 0;
    int windowRows = 0;     // rows just above `first` whose filtered bytes are the window
    bool withAbove = false; // one row more above those, for the filter of the first of them
    bool last = false;
    std::vector<QRgb> pixels; // from the topmost row it holds
    std::unique_ptr<RowDeflater> deflater;
    Bytes window;
    Bytes out;
    std::exception_ptr failure;

    int held() const { return rows + windowRows + (withAbove ? 1 : 0); }
};

class PngFile {
public:
    explicit PngFile(QIODevice& device) : device_(device) {}

    void write(const unsigned char* bytes, std::size_t size)
    {
        if (!writeFully(device_, reinterpret_cast<const char*>(bytes), static_cast<qint64>(size))) {
            QString text = device_.errorString();
            if (text.isEmpty())
                text = QStringLiteral("zápis se nezdařil");
            throw ImageWriteError("PNG: " + text.toStdString());
        }
    }

    void chunk(const char type[4], const unsigned char* data, std::size_t size)
    {
        unsigned char head[8];
        put32(head, static_cast<std::uint32_t>(size));
        std::memcpy(head + 4, type, 4);
        uLong crc = crc32(0, head + 4, 4);
        if (size > 0)
            crc = crc32_z(crc, data, size);
        unsigned char tail[4];
        put32(tail, static_cast<std::uint32_t>(crc));
        write(head, sizeof head);
        if (size > 0)
            write(data, size);
        write(tail, sizeof tail);
    }

    void idat(const unsigned char* data, std::size_t size)
    {
        if (size > 0)
            chunk("IDAT", data, size);
    }

private:
    QIODevice& device_;
};

class PngWriter : public ImageWriter {
public:
    PngWriter(int dpi, int threads, int chunkRows)
        : dpi_(dpi), threads_(threads > 0 ? threads : pixelThreads()), chunkRows_(chunkRows)
    {
    }

    void write(RowSource& image, QIODevice& device) override
    {
        checkWritable(image, "PNG", kPngMaxSide);
        PngFile file(device);
        writeHeader(file, image.width(), image.height());
        const qint64 rowPixelBytes = qint64(image.width()) * qint64(sizeof(QRgb));
        const bool small = rowPixelBytes * image.height() <= kOneStreamPixelBytes;
        const int chunkRows =
            chunkRows_ > 0 ? chunkRows_
                           : static_cast<int>(std::clamp<qint64>(kChunkPixelBytes / rowPixelBytes, 1, kPngMaxSide));
        if (threads_ <= 1 || chunkRows >= image.height() || (chunkRows_ <= 0 && small))
            writeOneStream(image, file);
        else
            writeChunks(image, file, chunkRows);
        file.chunk("IEND", nullptr, 0);
    }

private:
    void writeHeader(PngFile& file, int width, int height) const
    {
        static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        file.write(kSignature, sizeof kSignature);
        unsigned char ihdr[13];
        put32(ihdr, static_cast<std::uint32_t>(width));
        put32(ihdr + 4, static_cast<std::uint32_t>(height));
        ihdr[8] = 8;  // bits per sample
        ihdr[9] = 2;  // red, green, blue
        ihdr[10] = 0; // deflate
        ihdr[11] = 0; // adaptive filters
        ihdr[12] = 0; // not interlaced
        file.chunk("IHDR", ihdr, sizeof ihdr);
        if (dpi_ > 0) {
            const auto perMetre = static_cast<std::uint32_t>((static_cast<std::uint64_t>(dpi_) * 10000 + 127) / 254);
            unsigned char phys[9];
            put32(phys, perMetre);
            put32(phys + 4, perMetre);
            phys[8] = 1; // the unit is the metre
            file.chunk("pHYs", phys, sizeof phys);
        }
    }

    // zlib's header: deflate with a 32 KB window, the fastest level.
    static void streamHeader(Bytes& out)
    {
        static const unsigned char kHeader[2] = {0x78, 0x01};
        out.append(kHeader, sizeof kHeader);
    }

    static void streamEnd(Bytes& out, uLong adler)
    {
        unsigned char sum[4];
        put32(sum, static_cast<std::uint32_t>(adler));
        out.append(sum, sizeof sum);
    }

    // All rows in one stream on the calling thread, written as they are compressed.
    static void writeOneStream(RowSource& image, PngFile& file)
    {
        RowDeflater deflater(image.width());
        deflater.reset(nullptr);
        Bytes out;
        streamHeader(out);
        RowBand band;
        for (int y = 0; y < image.height(); ++y) {
            if (y >= band.top + band.rows)
                band = image.band(y);
            deflater.addRow(band.row(y), out);
            if (out.size >= kIdatBytes) {
                file.idat(out.data.get(), out.size);
                out.size = 0;
            }
        }
        deflater.end(true, out);
        streamEnd(out, deflater.adler());
        file.idat(out.data.get(), out.size);
    }

    // Compresses the chunk's own rows, starting with the window of those above.
    static void compress(Chunk& c, int width)
    {
        try {
            if (!c.deflater)
                c.deflater = std::make_unique<RowDeflater>(width);
            RowDeflater& d = *c.deflater;
            const auto rowAt = [&](int i) { return c.pixels.data() + std::size_t(i) * std::size_t(width); };
            int i = 0;
            d.reset(c.withAbove ? rowAt(i++) : nullptr);
            c.window.size = 0;
            for (int w = 0; w < c.windowRows; ++w, ++i)
                c.window.append(d.filter(rowAt(i)), d.rowBytes());
            const std::size_t keep = std::min<std::size_t>(c.window.size, kWindowBytes);
            d.prime(c.window.data.get() + (c.window.size - keep), keep);
            c.out.size = 0;
            if (c.first == 0)
                streamHeader(c.out);
            for (int r = 0; r < c.rows; ++r, ++i)
                d.addRow(rowAt(i), c.out);
            d.end(c.last, c.out);
        } catch (...) {
            c.failure = std::current_exception();
        }
    }

    void writeChunks(RowSource& image, PngFile& file, int chunkRows) const
    {
        const int width = image.width();
        const int height = image.height();
        const std::size_t rowBytes = std::size_t(width) * 3 + 1;
        const int windowRows = static_cast<int>((kWindowBytes + rowBytes - 1) / rowBytes);

        OrderedJobs jobs(threads_, threads_ + 2);
        std::vector<std::shared_ptr<Chunk>> spare; // chunks written, kept for their buffers
        uLong adler = adler32(0, nullptr, 0);
        RowBand band;
        std::vector<QRgb> carried; // the last rows of the chunk before, which the next one needs
        int carriedFrom = 0;       // the row carried[0] is
        for (int first = 0; first < height; first += chunkRows) {
            std::shared_ptr<Chunk> chunk;
            if (!spare.empty()) {
                chunk = std::move(spare.back());
                spare.pop_back();
            } else {
                chunk = std::make_shared<Chunk>();
            }
            Chunk& c = *chunk;
            c.first = first;
            c.rows = std::min(chunkRows, height - first);
            c.windowRows = std::min(first, windowRows);
            c.withAbove = first - c.windowRows > 0;
            c.last = first + c.rows == height;
            const int top = first - c.windowRows - (c.withAbove ? 1 : 0);
            c.pixels.resize(std::size_t(c.held()) * std::size_t(width));
            // The rows above its own come from the chunk before; its own from the bands.
            const std::size_t rowPixels = std::size_t(width);
            for (int y = top; y < first; ++y)
                std::memcpy(c.pixels.data() + std::size_t(y - top) * rowPixels,
                            carried.data() + std::size_t(y - carriedFrom) * rowPixels, rowPixels * sizeof(QRgb));
            for (int y = first; y < first + c.rows; ++y) {
                if (y >= band.top + band.rows)
                    band = image.band(y);
                std::memcpy(c.pixels.data() + std::size_t(y - top) * rowPixels, band.row(y), rowPixels * sizeof(QRgb));
            }
            const int carry = std::min(first + c.rows, windowRows + 1);
            carriedFrom = first + c.rows - carry;
            carried.assign(c.pixels.end() - std::ptrdiff_t(std::size_t(carry) * rowPixels), c.pixels.end());

            jobs.add([chunk, width] { compress(*chunk, width); },
                     [chunk, &file, &adler, &spare] {
                         if (chunk->failure)
                             std::rethrow_exception(chunk->failure);
                         // A chunk holds a few megabytes at most, which even the 32-bit
                         // offsets of Windows' zlib count.
                         adler = adler32_combine(adler, chunk->deflater->adler(),
                                                 static_cast<z_off_t>(chunk->deflater->length()));
                         if (chunk->last)
                             streamEnd(chunk->out, adler);
                         file.idat(chunk->out.data.get(), chunk->out.size);
                         spare.push_back(chunk);
                     });
        }
        jobs.finishAll();
    }

    int dpi_;
    int threads_;
    int chunkRows_;
};

} // namespace

std::unique_ptr<ImageWriter> makePngWriter(int dpi, int threads, int chunkRows)
{
    return std::make_unique<PngWriter>(dpi, threads, chunkRows);
}
