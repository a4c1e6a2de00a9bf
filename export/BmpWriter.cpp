// BMP: 24 bits per pixel, uncompressed, rows bottom-up, each padded to a multiple of 4 bytes.

#include "export/FormatWriters.h"
#include "pixels/Errors.h"
#include "pixels/OrderedJobs.h"
#include "pixels/PackedRows.h"
#include "pixels/ParallelRows.h"

#include <QIODevice>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

constexpr std::uint32_t kHeaderSize = 14 + 40;
constexpr std::uint32_t kPixelsPerMetre = 3780; // 96 dpi, the scale the sign's points assume
constexpr std::uint64_t kPieceBytes = 1 << 20;  // the file is written a piece of this size at a time
constexpr int kPiecesAhead = 4;                 // pieces turned and not yet written

struct Piece {
    std::vector<std::uint8_t> bytes;
    QString error; // why its write failed
};

class BmpWriter : public ImageWriter {
public:
    // Dots per inch as pixels per metre, rounded.
    BmpWriter(int dpi, int threads)
        : pixelsPerMetre_(dpi > 0 ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(dpi) * 10000 + 127) / 254)
                                  : kPixelsPerMetre),
          threads_(threads > 0 ? threads : pixelThreads())
    {
    }

    void write(RowSource& image, QIODevice& device) override
    {
        checkWritable(image, "BMP", std::numeric_limits<std::int32_t>::max());
        const int width = image.width();
        const int height = image.height();
        const std::uint64_t stride = (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t(3);
        const std::uint64_t dataSize = stride * static_cast<std::uint64_t>(height);
        if (dataSize + kHeaderSize > std::numeric_limits<std::uint32_t>::max())
            throw ImageWriteError("Obrázek je pro formát BMP příliš velký (soubor nad 4 GB).");

        std::uint8_t header[kHeaderSize] = {};
        header[0] = 'B';
        header[1] = 'M';
        put32(header + 2, static_cast<std::uint32_t>(dataSize + kHeaderSize));
        put32(header + 10, kHeaderSize);
        put32(header + 14, 40);
        put32(header + 18, static_cast<std::uint32_t>(width));
        put32(header + 22, static_cast<std::uint32_t>(height)); // positive: bottom-up
        put16(header + 26, 1);
        put16(header + 28, 24);
        put32(header + 30, 0); // BI_RGB
        put32(header + 34, static_cast<std::uint32_t>(dataSize));
        put32(header + 38, pixelsPerMetre_);
        put32(header + 42, pixelsPerMetre_);
        writeAll(device, header, kHeaderSize);

        // The rows are turned into the file's bytes a piece at a time, while a thread of its own
        // writes the pieces before, in order: the system's copying of a piece into the file runs
        // beside the turning of the next. The buffers go round.
        const int pieceRows = static_cast<int>(std::max<std::uint64_t>(1, kPieceBytes / stride));
        OrderedJobs writes(threads_ > 1 ? 1 : 0, kPiecesAhead);
        std::vector<std::shared_ptr<Piece>> spare;
        // The file's rows go from the bottom up.
        for (int y = height - 1; y >= 0;) {
            const RowBand band = image.band(y);
            while (y >= band.top) {
                const int rows = std::min(pieceRows, y - band.top + 1);
                std::shared_ptr<Piece> piece;
                if (spare.empty()) {
                    piece = std::make_shared<Piece>();
                } else {
                    piece = std::move(spare.back());
                    spare.pop_back();
                }
                piece->bytes.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows), 0);
                for (int i = 0; i < rows; ++i)
                    packRow(band.row(y - i), piece->bytes.data() + static_cast<std::size_t>(i) * stride, width,
                            ByteOrder::Bgr);
                writes.add(
                    [piece, &device] {
                        if (!writeFully(device, reinterpret_cast<const char*>(piece->bytes.data()),
                                        static_cast<qint64>(piece->bytes.size()))) {
                            piece->error = device.errorString();
                            if (piece->error.isEmpty())
                                piece->error = QStringLiteral("zápis se nezdařil");
                        }
                    },
                    [piece, &spare] {
                        if (!piece->error.isEmpty())
                            throw ImageWriteError(piece->error.toStdString());
                        spare.push_back(piece);
                    });
                y -= rows;
            }
        }
        writes.finishAll();
    }

private:
    std::uint32_t pixelsPerMetre_;
    int threads_;

    static void writeAll(QIODevice& device, const std::uint8_t* data, qint64 size)
    {
        if (!writeFully(device, reinterpret_cast<const char*>(data), size)) {
            QString text = device.errorString();
            if (text.isEmpty())
                text = QStringLiteral("zápis se nezdařil");
            throw ImageWriteError(text.toStdString());
        }
    }
};

} // namespace

std::unique_ptr<ImageWriter> makeBmpWriter(int dpi, int threads) { return std::make_unique<BmpWriter>(dpi, threads); }
