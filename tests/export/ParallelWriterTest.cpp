// The writers that spread their work over several cores: the file they make on many threads holds
// exactly what one thread makes of the same pixels, wherever the pieces are cut.

#include "ExportTestSupport.h"
#include "document/SafeFile.h"
#include "export/FormatWriters.h"
#include "export/ImageWriter.h"
#include "pixels/Errors.h"
#include "support/DebianTools.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

QString writeWith(ImageWriter& writer, const Bitmap& image, const QString& path)
{
    writeFileSafely(path, [&](QIODevice& device) { writer.write(image, device); });
    return path;
}

// The concatenated IDAT data of a PNG, after checking every chunk's CRC.
QByteArray idatOf(const QByteArray& png)
{
    QByteArray data;
    int at = 8;
    while (at + 12 <= png.size()) {
        const int length = static_cast<int>(be32(png, at));
        const QByteArray typeAndData = png.mid(at + 4, 4 + length);
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), static_cast<uInt>(typeAndData.size()));
        EXPECT_EQ(be32(png, at + 8 + length), static_cast<std::uint32_t>(crc)) << "chunk at " << at;
        if (typeAndData.startsWith("IDAT"))
            data += typeAndData.mid(4);
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    return data;
}

// The zlib stream inflated whole (its Adler-32 checked by zlib); empty when it is not one stream.
QByteArray inflated(const QByteArray& stream, qsizetype expected)
{
    QByteArray out(expected + 1, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    const int result =
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(stream.constData()),
                   static_cast<uLong>(stream.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

struct Cut {
    int width;
    int height;
    int chunkRows;
    int threads;
};

// Pieces of every size against the chunk: a single row, one short of a chunk, exactly one, one
// over, many; widths whose rows are odd numbers of bytes; windows of the stream longer than a
// chunk (narrow rows) and shorter (wide rows); more threads than chunks.
const Cut kCuts[] = {
    {7, 1, 8, 4},  {7, 7, 8, 4},    {7, 8, 8, 4},    {7, 9, 8, 4},     {13, 97, 8, 3},
    {1, 40, 3, 8}, {3001, 9, 3, 4}, {3001, 7, 2, 2}, {999, 33, 5, 16},
};

class ParallelPngTest : public ::testing::TestWithParam<Cut> {
protected:
    QTemporaryDir dir;
};

TEST_P(ParallelPngTest, DecodesToTheSamePixelsAsOneStream)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const Cut cut = GetParam();
    Bitmap image(cut.width, cut.height);
    fillPattern(image);
    const auto one = makePngWriter(0, 1);
    const auto many = makePngWriter(0, cut.threads, cut.chunkRows);
    const QString onePath = writeWith(*one, image, dir.filePath(QStringLiteral("one.png")));
    const QString manyPath = writeWith(*many, image, dir.filePath(QStringLiteral("many.png")));

    // The rows behind the compression are the same bytes, every row filtered as in one stream.
    const qsizetype raw = qsizetype(cut.height) * (qsizetype(cut.width) * 3 + 1);
    const QByteArray oneFile = fileBytes(onePath), manyFile = fileBytes(manyPath);
    const QByteArray oneRows = inflated(idatOf(oneFile), raw);
    ASSERT_EQ(oneRows.size(), raw);
    EXPECT_EQ(inflated(idatOf(manyFile), raw), oneRows);
    // Cut into pieces, the stream grows by a few bytes a piece at most.
    const int pieces = (cut.height + cut.chunkRows - 1) / cut.chunkRows;
    EXPECT_LE(manyFile.size(), oneFile.size() + 64 * pieces);

    const ToolResult check = runTool(QStringLiteral("/usr/bin/pngcheck"), {manyPath});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.startsWith("OK:")) << check.out.toStdString();

    // Two outside decoders read the pattern back.
    QImageReader reader(manyPath, "png");
    const QImage decoded = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
    const QByteArray magick = magickRgb(manyPath);
    ASSERT_EQ(magick.size(), qsizetype(cut.width) * cut.height * 3);
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x) {
            const Color c = patternColor(x, y);
            ASSERT_EQ(decoded.pixel(x, y) & 0xFFFFFFu, qRgb(colorRed(c), colorGreen(c), colorBlue(c)) & 0xFFFFFFu)
                << x << "," << y;
            const qsizetype at = (qsizetype(y) * cut.width + x) * 3;
            ASSERT_EQ(byteAt(magick, at), colorRed(c)) << x << "," << y;
            ASSERT_EQ(byteAt(magick, at + 1), colorGreen(c)) << x << "," << y;
            ASSERT_EQ(byteAt(magick, at + 2), colorBlue(c)) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Cuts, ParallelPngTest, ::testing::ValuesIn(kCuts), [](const auto& info) {
    const Cut& c = info.param;
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "_by" + std::to_string(c.chunkRows) + "_on" +
           std::to_string(c.threads);
});

// djpeg's decoding of a JPEG file as a PPM.
QByteArray djpegPixels(const QString& path)
{
    const ToolResult r = runTool(QStringLiteral("/usr/bin/djpeg"), {QStringLiteral("-ppm"), path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out;
}

// JPEG strips are whole rows of 16 (the colours at half resolution): one row, one short of a
// strip, exactly one, one over, more than the eight restart markers' numbers.
const Cut kJpegCuts[] = {
    {7, 1, 16, 4}, {7, 15, 16, 4}, {7, 16, 16, 4}, {33, 17, 16, 3}, {33, 16 * 11 + 5, 16, 4}, {301, 70, 32, 8},
};

class ParallelJpegTest : public ::testing::TestWithParam<Cut> {
protected:
    QTemporaryDir dir;
};

TEST_P(ParallelJpegTest, DecodesToTheSamePixelsAsOnePass)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const Cut cut = GetParam();
    Bitmap image(cut.width, cut.height);
    fillPattern(image);
    for (const int quality : {90, 30}) {
        SCOPED_TRACE(quality);
        const auto one = makeJpegWriter(quality, 300, 1);
        const auto many = makeJpegWriter(quality, 300, cut.threads, cut.chunkRows);
        const QString onePath = writeWith(*one, image, dir.filePath(QStringLiteral("one.jpg")));
        const QString manyPath = writeWith(*many, image, dir.filePath(QStringLiteral("many.jpg")));
        const QByteArray expected = djpegPixels(onePath);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(djpegPixels(manyPath) == expected);
        QImage a(onePath, "jpg"), b(manyPath, "jpg");
        ASSERT_FALSE(b.isNull());
        EXPECT_TRUE(a == b) << "Qt's decoder reads the same pixels";
        // A restart marker a strip costs a few bytes.
        const int strips = (cut.height + cut.chunkRows - 1) / cut.chunkRows;
        EXPECT_LE(fileBytes(manyPath).size(), fileBytes(onePath).size() + 8 * strips);
        const ToolResult info = runTool(kIdentify, {QStringLiteral("-format"), QStringLiteral("%w %h %x"), manyPath});
        EXPECT_EQ(info.out.trimmed(), QByteArray::number(cut.width) + " " + QByteArray::number(cut.height) + " 300")
            << info.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, ParallelJpegTest, ::testing::ValuesIn(kJpegCuts), [](const auto& info) {
    const Cut& c = info.param;
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "_by" + std::to_string(c.chunkRows) + "_on" +
           std::to_string(c.threads);
});

// A device that takes `room` bytes and then refuses, as a full disk does.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        if (written >= room_) {
            setErrorString(QStringLiteral("disk plný"));
            return -1;
        }
        const qint64 n = std::min(size, room_ - written);
        written += n;
        return n;
    }

private:
    qint64 room_;
};

TEST(ParallelWriters, AWriteThatFailsMidwayIsReportedWhateverIsStillBeingMade)
{
    Bitmap image(301, 400);
    fillPattern(image);
    struct Writer {
        const char* name;
        std::unique_ptr<ImageWriter> writer;
    };
    Writer writers[3] = {
        {"png", makePngWriter(0, 4, 7)}, {"bmp", makeBmpWriter(0, 4)}, {"jpg", makeJpegWriter(90, 0, 4, 16)}};
    for (Writer& w : writers) {
        SCOPED_TRACE(w.name);
        FillingDevice device(2000);
        try {
            w.writer->write(image, device);
            FAIL() << "a write that failed was reported as done";
        } catch (const ImageWriteError& e) {
            EXPECT_NE(std::string(e.what()).find("disk plný"), std::string::npos) << e.what();
        }
        EXPECT_EQ(device.written, 2000);
    }
}

TEST(ParallelWriters, BmpOnManyThreadsIsTheBytesOfOne)
{
    // Rows of odd bytes, padded; pieces cut across bands and the band's own end.
    for (const int width : {1, 333, 2001}) {
        SCOPED_TRACE(width);
        Bitmap image(width, 301);
        fillPattern(image);
        QBuffer one, many;
        one.open(QIODevice::WriteOnly);
        many.open(QIODevice::WriteOnly);
        makeBmpWriter(0, 1)->write(image, one);
        makeBmpWriter(0, 6)->write(image, many);
        ASSERT_GT(one.data().size(), 54);
        EXPECT_TRUE(one.data() == many.data());
    }
}

} // namespace
