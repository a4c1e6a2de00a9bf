// Each writer's file read back by the outside tools and by decoding its headers and pixels here.

#include "ExportTestSupport.h"
#include "export/ImageWriter.h"
#include "export/SignExport.h"
#include "support/DebianTools.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks what writeImageFile puts on disk in three ways: by reading raw bytes at known header
// offsets, by running outside programs on the file, and by comparing decoded pixels with the
// bitmap that went in. The fixture's write() returns the path of a file in a temporary directory,
// and the tests pass that path to fileBytes, runTool, magickRgb or QImageReader. pattern()
// supplies pixels that patternColor(x, y) can recompute, so no reference pictures are needed.
// cubeValue is a separate model of the GIF colour reduction, shared by the GIF tests and the
// whole-sign test. Tests that run outside programs start with SKIP_WITHOUT_DEBIAN_TOOLS; the BMP
// layout and low-quality JPEG tests need only the bytes.
class WriterTest : public ::testing::Test {
protected:
    // The file name depends on the format alone, so a second call with the same format in one test
    // writes to the same path. Read the bytes before writing again, as the BMP loop does on each
    // pass.
    QString write(const Bitmap& image, ExportFormat format, const WriteOptions& options = {})
    {
        const QString path = dir.filePath(QStringLiteral("out") + formatExtension(format));
        writeImageFile(image, format, path, options);
        return path;
    }

    static std::unique_ptr<Bitmap> pattern(int w, int h)
    {
        auto b = std::make_unique<Bitmap>(w, h);
        fillPattern(*b);
        return b;
    }

    // Removed together with the fixture object, which the test framework creates anew for each
    // test, so a path from write() is good only within its own test.
    QTemporaryDir dir;
};

// Where a channel value lands in the 216-colour cube.
int cubeValue(int v) { return 51 * ((v + 3) / 51); }

TEST_F(WriterTest, BmpIsUncompressed24BitBottomUpWithPaddedRows)
{
    // A small picture, and one large enough to be converted on all cores in several chunks.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{7, 5}, {1399, 2001}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const auto image = pattern(w, h);
        const QByteArray d = fileBytes(write(*image, ExportFormat::Bmp));
        // Rows are rounded up to a multiple of 4 bytes. Width 7 gives 21 bytes and a stride of 24;
        // width 1399 gives 4197 and 4200. Both sizes therefore have 3 padding bytes per row for
        // the loop below to check.
        const int stride = (w * 3 + 3) / 4 * 4;
        // Fatal on mismatch, because the offsets computed below rely on this size. For 7 x 5 it is
        // 54 + 24 * 5 = 174 bytes.
        ASSERT_EQ(d.size(), 54 + stride * h);
        EXPECT_EQ(d.left(2), QByteArray("BM"));
        EXPECT_EQ(le32(d, 2), static_cast<std::uint32_t>(d.size()));
        EXPECT_EQ(le32(d, 10), 54u); // pixels right after the two headers
        EXPECT_EQ(le32(d, 14), 40u); // BITMAPINFOHEADER
        EXPECT_EQ(le32(d, 18), static_cast<std::uint32_t>(w));
        EXPECT_EQ(le32(d, 22), static_cast<std::uint32_t>(h)); // positive height: bottom row first
        EXPECT_EQ(le16(d, 26), 1u);
        EXPECT_EQ(le16(d, 28), 24u);
        EXPECT_EQ(le32(d, 30), 0u); // BI_RGB, no compression
        // The format lets this field be zero for uncompressed data, but the test demands the real
        // size with padding, 120 bytes for 7 x 5.
        EXPECT_EQ(le32(d, 34), static_cast<std::uint32_t>(stride * h));
        for (int row = 0; row < h; ++row) {
            // File rows run upwards: with h = 5, file row 0 holds picture row 4 and file row 4
            // holds picture row 0.
            const int y = h - 1 - row;
            for (int x = 0; x < w; ++x) {
                const int at = 54 + row * stride + x * 3;
                const Color c = patternColor(x, y);
                ASSERT_EQ(byteAt(d, at), colorBlue(c)) << x << "," << y;
                ASSERT_EQ(byteAt(d, at + 1), colorGreen(c)) << x << "," << y;
                ASSERT_EQ(byteAt(d, at + 2), colorRed(c)) << x << "," << y;
            }
            // The padding has to be zero, so leftover memory contents in the row buffer would fail
            // here.
            for (int pad = w * 3; pad < stride; ++pad)
                ASSERT_EQ(byteAt(d, 54 + row * stride + pad), 0);
        }
    }
}

TEST_F(WriterTest, PngIsRgb8BitNotInterlacedWithoutTransparency)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const auto image = pattern(7, 5);
    const QString path = write(*image, ExportFormat::Png);
    const QByteArray d = fileBytes(path);
    // Room for the 8-byte signature and a full IHDR chunk: 4 bytes of length, 4 of type, 13 of
    // data and 4 of checksum.
    ASSERT_GT(d.size(), 8 + 25);
    EXPECT_EQ(d.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Walk the chunks: IHDR first, then IDATs, IEND last; no PLTE, no tRNS.
    QStringList chunks;
    int at = 8;
    // 12 is the smallest possible chunk: length, type and checksum with no data. The length field
    // counts only the data, so after IHDR the walk moves on by 12 + 13 to offset 33.
    while (at + 12 <= d.size()) {
        const int length = static_cast<int>(be32(d, at));
        chunks << QString::fromLatin1(d.mid(at + 4, 4));
        if (chunks.back() == QLatin1String("IHDR")) {
            ASSERT_EQ(length, 13);
            EXPECT_EQ(be32(d, at + 8), 7u);
            EXPECT_EQ(be32(d, at + 12), 5u);
            EXPECT_EQ(byteAt(d, at + 16), 8); // bit depth
            EXPECT_EQ(byteAt(d, at + 17), 2); // colour type: red, green, blue
            // This byte and the next are the compression and filter methods, for which PNG defines
            // only 0.
            EXPECT_EQ(byteAt(d, at + 18), 0);
            EXPECT_EQ(byteAt(d, at + 19), 0);
            EXPECT_EQ(byteAt(d, at + 20), 0); // not interlaced
        }
        at += 12 + length;
    }
    // Landing exactly on the end shows that the chunk lengths add up and that nothing trails the
    // last chunk.
    EXPECT_EQ(at, d.size());
    ASSERT_FALSE(chunks.isEmpty());
    EXPECT_EQ(chunks.front(), QLatin1String("IHDR"));
    EXPECT_EQ(chunks.back(), QLatin1String("IEND"));
    EXPECT_TRUE(chunks.contains(QLatin1String("IDAT")));
    EXPECT_FALSE(chunks.contains(QLatin1String("tRNS")));
    EXPECT_FALSE(chunks.contains(QLatin1String("PLTE")));

    // The walk above steps over the checksums; pngcheck verifies them.
    const ToolResult check = runTool(QStringLiteral("/usr/bin/pngcheck"), {path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.startsWith("OK:")) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains("7x5, 24-bit RGB, non-interlaced")) << check.out.toStdString();

    QImageReader reader(path, "png");
    const QImage decoded = reader.read();
    ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
    EXPECT_FALSE(decoded.hasAlphaChannel());
    Bitmap back;
    // The reader chooses its own pixel layout, so the image is brought to 32-bit RGB before the
    // bitmap takes it over.
    back.adopt(decoded.convertToFormat(QImage::Format_RGB32));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(back.pixel(x, y), patternColor(x, y)) << x << "," << y;
}

// libjpeg's standard luminance table in natural order, and the order in which DQT stores it.
constexpr std::array<int, 64> kLuminance = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                            14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                            18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                            49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
// Maps a stored position to a natural index, not the other way round. Stored entry 2 has natural
// index 8, the first column of the second row, where the luminance table holds 12.
constexpr std::array<int, 64> kZigzag = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                         12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                         58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The frame fields stay 0 if no baseline or progressive frame header is met. The marker list
// excludes the start-of-image marker and ends with the first start-of-scan marker.
struct JpegMarkers {
    QList<int> markers;
    int sofPrecision = 0, sofHeight = 0, sofWidth = 0, sofComponents = 0;
    QList<QByteArray> tables; // each DQT table: precision byte + 64 entries in stored order
};

// Starts after the two-byte start-of-image marker and hops from segment to segment. A segment's
// length counts its own two bytes but not the two marker bytes, hence the step of 2 + length. The
// walk also stops when fewer than 4 bytes remain or the next byte is not 0xFF.
JpegMarkers readMarkers(const QByteArray& d)
{
    JpegMarkers m;
    int at = 2;
    while (at + 4 <= d.size() && byteAt(d, at) == 0xFF) {
        const int marker = byteAt(d, at + 1);
        m.markers << marker;
        const int length = static_cast<int>(be16(d, at + 2));
        // Baseline and progressive frame headers share this layout: precision, then height before
        // width, then the component count.
        if (marker == 0xC0 || marker == 0xC2) {
            m.sofPrecision = byteAt(d, at + 4);
            m.sofHeight = static_cast<int>(be16(d, at + 5));
            m.sofWidth = static_cast<int>(be16(d, at + 7));
            m.sofComponents = byteAt(d, at + 9);
        } else if (marker == 0xDB) {
            // One segment may carry several tables. A single 8-bit table makes length 67, so t
            // takes only the value at + 4; two tables make it 132 and t takes one more step. The
            // step of 65 fits 8-bit entries only, which the tests confirm from the precision byte.
            for (int t = at + 4; t < at + 2 + length; t += 65)
                m.tables << d.mid(t, 65);
        }
        if (marker == 0xDA)
            break; // entropy-coded data follows
        at += 2 + length;
    }
    return m;
}

TEST_F(WriterTest, JpegIsBaselineSequentialWithThreeComponents)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const auto image = pattern(7, 5);
    WriteOptions options;
    // libjpeg scales its tables by 200 - 2 * quality percent from 50 upwards, which is exactly 100
    // here, so the stored entries can be compared with kLuminance directly.
    options.jpegQuality = 50; // the standard tables unscaled
    const QString path = write(*image, ExportFormat::Jpg, options);
    const QByteArray d = fileBytes(path);
    ASSERT_GT(d.size(), 4);
    EXPECT_EQ(be16(d, 0), 0xFFD8u);
    EXPECT_EQ(be16(d, d.size() - 2), 0xFFD9u);
    const JpegMarkers m = readMarkers(d);
    EXPECT_TRUE(m.markers.contains(0xC0)) << "baseline frame";
    EXPECT_FALSE(m.markers.contains(0xC2)) << "progressive frame";
    EXPECT_EQ(m.markers.count(0xDA), 1) << "one scan";
    EXPECT_EQ(m.sofPrecision, 8);
    EXPECT_EQ(m.sofWidth, 7);
    EXPECT_EQ(m.sofHeight, 5);
    EXPECT_EQ(m.sofComponents, 3);
    ASSERT_GE(m.tables.size(), 1);
    // The high half of this byte is the precision and the low half the table number, so zero
    // confirms both.
    EXPECT_EQ(byteAt(m.tables[0], 0), 0x00) << "8-bit table 0";
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(byteAt(m.tables[0], 1 + i), kLuminance[static_cast<size_t>(kZigzag[static_cast<size_t>(i)])]) << i;

    const ToolResult id =
        runTool(kIdentify, {QStringLiteral("-format"), QStringLiteral("%m %w %h %[colorspace]"), path});
    EXPECT_EQ(id.out.trimmed(), QByteArray("JPEG 7 5 sRGB")) << id.err.toStdString();
}

TEST_F(WriterTest, JpegLowQualityKeepsBaselineTables)
{
    // At quality 1 the scaled entries would pass 255; forced baseline caps them in 8-bit tables.
    const auto image = pattern(16, 16);
    WriteOptions options;
    // Below 50 the scale is 5000 / quality percent, here fifty times. Even the smallest luminance
    // entry, 10, would become 500, so every entry must end up at the cap of 255.
    options.jpegQuality = 1;
    const JpegMarkers m = readMarkers(fileBytes(write(*image, ExportFormat::Jpg, options)));
    // One table for luminance and one for the two colour channels.
    ASSERT_EQ(m.tables.size(), 2);
    for (const QByteArray& t : m.tables) {
        ASSERT_EQ(t.size(), 65);
        // Only the high half is compared, since the low half holds the table number and differs
        // between the two tables.
        EXPECT_EQ(byteAt(t, 0) >> 4, 0) << "8-bit precision";
        for (int i = 1; i < 65; ++i)
            EXPECT_EQ(byteAt(t, i), 255);
    }
}

TEST_F(WriterTest, JpegPixelsSurviveWithinCompressionLoss)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // Flat 16 x 16 blocks: whole MCUs of one colour come back nearly exact even with subsampled
    // chroma (upsampled by repetition, not smoothed across blocks); the tolerance covers the
    // rounding of the colour conversion.
    Bitmap image(32, 32);
    const Color colours[4] = {makeColor(200, 30, 40), makeColor(20, 120, 220), makeColor(250, 250, 250),
                              makeColor(64, 128, 64)};
    // The block index counts across, then down: x = 5, y = 20 gives 1 * 2 + 0 = 2, the near-white
    // block at the lower left.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, colours[(y / 16) * 2 + x / 16]);
    WriteOptions options;
    options.jpegQuality = 95;
    const QString path = write(image, ExportFormat::Jpg, options);

    const ToolResult ppm =
        runTool(QStringLiteral("/usr/bin/djpeg"), {QStringLiteral("-pnm"), QStringLiteral("-nosmooth"), path});
    ASSERT_EQ(ppm.exitCode, 0) << ppm.err.toStdString();
    const QByteArray head("P6\n32 32\n255\n");
    ASSERT_TRUE(ppm.out.startsWith(head)) << ppm.out.left(20).toStdString();
    EXPECT_TRUE(rgbMatches(ppm.out.mid(head.size()), image, 3));

    QImageReader reader(path, "jpeg");
    Bitmap back;
    back.adopt(reader.read().convertToFormat(QImage::Format_RGB32));
    ASSERT_EQ(back.width(), 32);
    for (int i = 0; i < 4; ++i) {
        // Qt's decoder is not told to repeat chroma as djpeg is, so only block centres are
        // sampled, away from any blending at the edges. Index 1 reads (24, 8) and index 2 reads
        // (8, 24).
        const Color got = back.pixel((i % 2) * 16 + 8, (i / 2) * 16 + 8);
        EXPECT_NEAR(colorRed(got), colorRed(colours[i]), 3);
        EXPECT_NEAR(colorGreen(got), colorGreen(colours[i]), 3);
        EXPECT_NEAR(colorBlue(got), colorBlue(colours[i]), 3);
    }
}

TEST_F(WriterTest, GifHoldsTheCubeLocallyAndTheSignColoursGlobally)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    auto image = pattern(9, 6);
    // These two pixels replace pattern colours so that their results can be checked against
    // numbers worked out by hand at the end of the test.
    image->setPixel(0, 0, makeColor(200, 100, 50));
    image->setPixel(1, 0, makeColor(48, 47, 255));
    WriteOptions options;
    options.signBackColor = makeColor(0x40, 0x80, 0x20);
    const QString path = write(*image, ExportFormat::Gif, options);
    const QByteArray d = fileBytes(path);

    // Header and screen descriptor take 13 bytes, the global table 4 * 3, the image descriptor 10
    // and the local table 256 * 3.
    ASSERT_GT(d.size(), 13 + 12 + 10 + 768);
    EXPECT_TRUE(d.startsWith("GIF87a") || d.startsWith("GIF89a")) << d.left(6).toStdString();
    EXPECT_EQ(le16(d, 6), 9u); // logical screen
    EXPECT_EQ(le16(d, 8), 6u);
    const int packed = byteAt(d, 10);
    EXPECT_TRUE(packed & 0x80) << "global table";
    // The field stores n for a table of 2 to the power n + 1 entries, so 1 means 4 here and 7
    // means 256 in the local table below.
    EXPECT_EQ(packed & 0x07, 1) << "global table of 4 entries";
    EXPECT_EQ(byteAt(d, 11), 0) << "background index";
    // White comes first, where the background index points, then signBackColor from the options;
    // the last two entries are black.
    const int global[4][3] = {{255, 255, 255}, {0x40, 0x80, 0x20}, {0, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(byteAt(d, 13 + i * 3 + c), global[i][c]) << "global entry " << i;

    // Offset 25. Demanding the image separator here also means that no extension block stands
    // between the global table and the image.
    int at = 13 + 12;
    ASSERT_EQ(byteAt(d, at), 0x2C) << "image right after the global table";
    EXPECT_EQ(le16(d, at + 1), 0u);
    EXPECT_EQ(le16(d, at + 3), 0u);
    EXPECT_EQ(le16(d, at + 5), 9u);
    EXPECT_EQ(le16(d, at + 7), 6u);
    const int imagePacked = byteAt(d, at + 9);
    EXPECT_TRUE(imagePacked & 0x80) << "local table";
    EXPECT_FALSE(imagePacked & 0x40) << "interlaced";
    EXPECT_EQ(imagePacked & 0x07, 7) << "local table of 256 entries";
    // The local table holds each of the 216 cube colours once; the rest is black.
    QSet<int> cube;
    for (int i = 0; i < 256; ++i) {
        const int r = byteAt(d, at + 10 + i * 3), g = byteAt(d, at + 11 + i * 3), b = byteAt(d, at + 12 + i * 3);
        if (i >= 216) {
            EXPECT_EQ(r | g | b, 0) << "padding entry " << i;
            continue;
        }
        EXPECT_TRUE(r % 51 == 0 && g % 51 == 0 && b % 51 == 0) << "entry " << i;
        cube.insert(r << 16 | g << 8 | b);
    }
    EXPECT_EQ(cube.size(), 216);
    EXPECT_EQ(byteAt(d, d.size() - 1), 0x3B) << "trailer";

    const ToolResult text = runTool(QStringLiteral("/usr/bin/giftext"), {QStringLiteral("-c"), path});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    const QString out = QString::fromLatin1(text.out);
    EXPECT_TRUE(out.contains(QLatin1String("Width = 9, Height = 6"))) << text.out.toStdString();
    EXPECT_TRUE(out.contains(
        QRegularExpression(QStringLiteral("0: ffh ffh ffh\\s+1: 40h 80h 20h\\s+2: 00h 00h 00h\\s+3: 00h 00h 00h"))))
        << text.out.toStdString();
    EXPECT_EQ(out.count(QRegularExpression(QStringLiteral("Image #\\d"))), 1);
    EXPECT_TRUE(out.contains(QLatin1String("terminated normally")));

    // Every pixel is its own colour moved to the cube, with no dithering.
    const QByteArray rgb = magickRgb(path);
    ASSERT_EQ(rgb.size(), 9 * 6 * 3);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            const Color c = image->pixel(x, y);
            const int i = (y * 9 + x) * 3;
            ASSERT_EQ(byteAt(rgb, i), cubeValue(colorRed(c))) << x << "," << y;
            ASSERT_EQ(byteAt(rgb, i + 1), cubeValue(colorGreen(c))) << x << "," << y;
            ASSERT_EQ(byteAt(rgb, i + 2), cubeValue(colorBlue(c))) << x << "," << y;
        }
    // Literal results, independent of cubeValue. For 200, (200 + 3) / 51 is 3, giving 153; 100
    // gives 102 and 50 gives 51. In the second pixel 48 just reaches 51, 47 falls to 0 and 255
    // stays 255.
    const int named[2][3] = {{153, 102, 51}, {51, 0, 255}};
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(byteAt(rgb, k * 3 + c), named[k][c]) << "pixel " << k;
}

TEST(GifCube, EveryChannelValueLandsOnItsStep)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // One 256-pixel row with red, green and blue each running through all values (in different
    // orders), read back by ImageMagick.
    Bitmap image(256, 1);
    // Multiplying by 7 modulo 256 visits each value once because 7 is odd, so blue covers the full
    // range too. At v = 37 it wraps: 259 becomes 3.
    for (int v = 0; v < 256; ++v)
        image.setPixel(v, 0, makeColor(v, 255 - v, (v * 7) & 0xFF));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cube.gif"));
    writeImageFile(image, ExportFormat::Gif, path, {});
    const QByteArray rgb = magickRgb(path);
    ASSERT_EQ(rgb.size(), 256 * 3);
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(byteAt(rgb, v * 3), cubeValue(v)) << v;
        EXPECT_EQ(byteAt(rgb, v * 3 + 1), cubeValue(255 - v)) << v;
        EXPECT_EQ(byteAt(rgb, v * 3 + 2), cubeValue((v * 7) & 0xFF)) << v;
    }
    // The steps' edges, by hand: 47 stays 0, 48 becomes 51, 252 becomes 255.
    EXPECT_EQ(cubeValue(47), 0);
    EXPECT_EQ(cubeValue(48), 51);
    // Reads the file, not the model: (252 + 3) / 51 is exactly 5, while 251 would give 4 and land
    // on 204.
    EXPECT_EQ(byteAt(rgb, 252 * 3), 255);
}

// A whole sign at the starting export size, through every format, read back by ImageMagick.
class WholeSignTest : public ::testing::TestWithParam<ExportFormat> {};

// The sign in memory is the reference for the pixel checks, so they judge the writers and not the
// drawing. BMP and PNG must match it exactly, GIF must match it after reduction to the cube, and
// JPEG is compared at a few points within a tolerance.
TEST_P(WholeSignTest, ReadsBackAsDrawn)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    SignExportSettings s;
    s.frame = FrameWarning;
    s.background = Color{0x00D0FF}; // yellow-orange
    s.lines = {QStringLiteral("Pozor"), QStringLiteral("Příliš žluťoučký kůň")};
    std::unique_ptr<Bitmap> picture = std::make_unique<Bitmap>(246, 246);
    const std::unique_ptr<Bitmap> sign = exportSign(resolveSign(s), picture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sign") + formatExtension(GetParam()));
    writeImageFile(*sign, GetParam(), path, {});

    const ToolResult id = runTool(kIdentify, {QStringLiteral("-format"), QStringLiteral("%m %w %h\\n"), path});
    ASSERT_EQ(id.exitCode, 0) << id.err.toStdString();
    // Indexed by the enum's numeric value, so the order must follow ExportFormat, and the suite
    // may pass only formats that have an entry here.
    const QByteArray kind[] = {"BMP3", "JPEG", "GIF", "PNG"};
    EXPECT_EQ(id.out.trimmed(), kind[static_cast<int>(GetParam())] + " 500 705");

    const QByteArray rgb = magickRgb(path);
    switch (GetParam()) {
    case ExportFormat::Bmp:
    case ExportFormat::Png:
        EXPECT_TRUE(rgbMatches(rgb, *sign));
        break;
    case ExportFormat::Gif: {
        // The reduction is applied to a copy of the sign first, so the GIF can then be held to an
        // exact match.
        Bitmap cubed(sign->width(), sign->height());
        for (int y = 0; y < sign->height(); ++y)
            for (int x = 0; x < sign->width(); ++x) {
                const Color c = sign->pixel(x, y);
                cubed.setPixel(x, y,
                               makeColor(cubeValue(colorRed(c)), cubeValue(colorGreen(c)), cubeValue(colorBlue(c))));
            }
        EXPECT_TRUE(rgbMatches(rgb, cubed));
        break;
    }
    case ExportFormat::Jpg: {
        // Large flat areas must come back close: the band's middle and the square's white corner.
        ASSERT_EQ(rgb.size(), 500 * 705 * 3);
        for (const auto& [x, y] : {std::pair{250, 700}, std::pair{2, 2}, std::pair{2, 700}}) {
            const Color c = sign->pixel(x, y);
            const int at = (y * 500 + x) * 3;
            EXPECT_NEAR(byteAt(rgb, at), colorRed(c), 4) << x << "," << y;
            EXPECT_NEAR(byteAt(rgb, at + 1), colorGreen(c), 4) << x << "," << y;
            EXPECT_NEAR(byteAt(rgb, at + 2), colorBlue(c), 4) << x << "," << y;
        }
        break;
    }
    case ExportFormat::Pdf:
    case ExportFormat::Svg:
        ADD_FAILURE() << "not a bitmap format";
        break;
    }
}

// The lambda names each case after its extension. mid(1) drops the leading dot, because test names
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllFormats, WholeSignTest,
                         ::testing::Values(ExportFormat::Bmp, ExportFormat::Jpg, ExportFormat::Gif, ExportFormat::Png),
                         [](const auto& info) { return formatExtension(info.param).mid(1).toStdString(); });

} // namespace
