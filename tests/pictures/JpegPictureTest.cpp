// The JPEG reader on pictures whose every block is known (tests/fixtures/make-jpeg-fixtures.py
// writes them with cjpeg, jpegtran and ImageMagick): baseline, progressive, arithmetic, grey,
// CMYK and YCCK, all eight EXIF orientations, and damaged and hostile files.

#include "pictures/PictureLoader.h"
#include "pixels/Bitmap.h"
#include "pixels/Errors.h"
#include "support/ImageCompare.h"
#include "support/TestNames.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

QString fixture(const std::string& name)
{
    return QStringLiteral(TABELKY_FIXTURES_DIR "/jpeg/") + QString::fromStdString(name);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixtures' picture: 24 x 16, six 8 x 8 blocks.
QImage blocks(bool grey = false)
{
    // Grey is the luma JPEG stores: 0.299 R + 0.587 G + 0.114 B, rounded.
    const QRgb colours[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0xFFFFFF00, 0xFF000000, 0xFFFFFFFF}};
    const int greys[2][3] = {{76, 150, 29}, {226, 0, 255}};
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            image.setPixel(x, y,
                           grey ? qRgb(greys[y / 8][x / 8], greys[y / 8][x / 8], greys[y / 8][x / 8])
                                : colours[y / 8][x / 8]);
    return image;
}

// Quality 100 without chroma subsampling, on blocks that lie on the 8 x 8 grid: what is left is
// the DCT's and the colour transform's rounding, a few levels. A wrong channel order, orientation
// or ink inversion moves a block by 255.
constexpr int kJpegTolerance = 6;

QImage loaded(const QString& path)
{
    Bitmap bitmap;
    LoadPicture(bitmap, path);
    return bitmap.image();
}

class JpegPicture : public ::testing::TestWithParam<std::string> {};

TEST_P(JpegPicture, ShowsTheBlocksUpright)
{
    const QImage image = loaded(fixture(GetParam()));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_TRUE(imagesEqual(image, blocks(), QString::fromStdString(GetParam()), kJpegTolerance));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, JpegPicture,
                         ::testing::Values("jpeg-baseline.jpg", "jpeg-progressive.jpg", "jpeg-arithmetic.jpg",
                                           "jpeg-cmyk-adobe.jpg", "jpeg-exif-broken.jpg", "jpeg-orientation-1.jpg",
                                           "jpeg-orientation-2.jpg", "jpeg-orientation-3.jpg", "jpeg-orientation-4.jpg",
                                           "jpeg-orientation-5.jpg", "jpeg-orientation-6.jpg", "jpeg-orientation-7.jpg",
                                           "jpeg-orientation-8.jpg"),
                         [](const auto& info) { return testNameOf(info.param); });

TEST(JpegPictureFile, GreyAndTheLongExtensionLoadToo)
{
    EXPECT_TRUE(imagesEqual(loaded(fixture("jpeg-grey.jpg")), blocks(true), "grey", kJpegTolerance));

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("fotka.jpeg"));
    ASSERT_TRUE(QFile::copy(fixture("jpeg-progressive.jpg"), copy));
    EXPECT_TRUE(imagesEqual(loaded(copy), blocks(), "jpeg", kJpegTolerance));
}

// A picture written by libjpeg itself: `components` values a pixel, value(x, y, component), in
// the colour space `input`, stored 1 x 1 sampled in `stored`; `tune` sets the rest before the
// compression starts.
QByteArray libjpegFile(int width, int height, int components, J_COLOR_SPACE input, J_COLOR_SPACE stored,
                       const std::function<void(jpeg_compress_struct&)>& tune,
                       const std::function<unsigned char(int x, int y, int c)>& value)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = input;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, stored);
    for (int c = 0; c < components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    tune(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width * components));
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[static_cast<size_t>(x * components + c)] = value(x, static_cast<int>(cinfo.next_scanline), c);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outSize));
    std::free(out);
    return bytes;
}

// A CMYK file written by libjpeg itself, from inks chosen here: with Adobe's marker (as
// libjpeg writes it) the values are stored inverted, 255 meaning no ink; `ycck` stores them in
// the YCCK transform.
QByteArray cmykJpeg(bool ycck, bool adobeMarker)
{
    // Red is magenta and yellow ink, and so on; the bottom middle is black ink only.
    static const unsigned char inks[2][3][4] = {{{0, 255, 255, 0}, {255, 0, 255, 0}, {255, 255, 0, 0}},
                                                {{0, 0, 255, 0}, {0, 0, 0, 255}, {0, 0, 0, 0}}};
    return libjpegFile(
        24, 16, 4, JCS_CMYK, ycck ? JCS_YCCK : JCS_CMYK,
        [&](jpeg_compress_struct& cinfo) {
            cinfo.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
            jpeg_set_quality(&cinfo, 100, TRUE);
        },
        [&](int x, int y, int c) {
            const unsigned char ink = inks[y / 8][x / 8][c];
            return adobeMarker ? static_cast<unsigned char>(255 - ink) : ink;
        });
}

TEST(JpegPictureFile, CmykAndYcckInksBecomeTheirColours)
{
    const struct {
        const char* name;
        bool ycck, adobe;
    } cases[] = {{"ycck-adobe", true, true}, {"cmyk-plain", false, false}, {"cmyk-adobe", false, true}};
    for (const auto& c : cases) {
        const QImage image = decodePicture(cmykJpeg(c.ycck, c.adobe), QStringLiteral("jpg"), QStringLiteral("x.jpg"));
        EXPECT_TRUE(imagesEqual(image, blocks(), QString::fromLatin1(c.name), kJpegTolerance)) << c.name;
    }
}

// A progressive file of `components` components (1 x 1 sampled) whose data is that of a small
// grey picture but whose frame header states `side` x `side` pixels: what it would need to be
// decoded is judged from the header, before its cut-short data is found.
QByteArray progressiveStating(int components, J_COLOR_SPACE space, unsigned side)
{
    QByteArray bytes = libjpegFile(
        16, 16, components, space, space, [](jpeg_compress_struct& cinfo) { jpeg_simple_progression(&cinfo); },
        [](int, int, int) -> unsigned char { return 128; });
    // The frame header (SOF2): marker, length, precision, then height and width.
    const qsizetype sof = bytes.indexOf("\xFF\xC2");
    EXPECT_GT(sof, 0);
    for (const int at : {5, 7}) {
        bytes[sof + at] = static_cast<char>(side >> 8);
        bytes[sof + at + 1] = static_cast<char>(side & 0xFF);
    }
    return bytes;
}

TEST(JpegPictureFile, TheMemoryCheckAllowsWhatLibjpegNeedsForTheLargestPicture)
{
    // Four components at the pixel cap need exactly the coefficient memory allowed; a fifth is
    // beyond it. A file past the check goes on to be found cut short.
    const struct {
        const char* name;
        int components;
        J_COLOR_SPACE space;
        bool tooMuchMemory;
    } cases[] = {{"grey", 1, JCS_GRAYSCALE, false},
                 {"ycbcr", 3, JCS_YCbCr, false},
                 {"cmyk", 4, JCS_CMYK, false},
                 {"five components", 5, JCS_UNKNOWN, true}};
    for (const auto& c : cases) {
        try {
            decodePicture(progressiveStating(c.components, c.space, 8192), QStringLiteral("jpg"),
                          QStringLiteral("velky.jpg"));
            ADD_FAILURE() << c.name << " loaded";
        } catch (const PictureReadError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.find("příliš mnoho paměti") != std::string::npos, c.tooMuchMemory)
                << c.name << ": " << message;
        }
    }
}

struct Refusal {
    std::string file;
    std::string reason; // part of the message after the file's name
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.file; }

class RefusedJpeg : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedJpeg, SaysWhyAndLeavesTheBitmapAsItWas)
{
    Bitmap bitmap(3, 2);
    bitmap.setPixel(2, 1, Color{0x123456});
    const QImage before = bitmap.image().copy();
    const std::string name = GetParam().file;
    try {
        LoadPicture(bitmap, fixture(name));
        FAIL() << name << " loaded";
    } catch (const PictureReadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("„" + name + "“"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
    EXPECT_EQ(bitmap.image(), before);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RefusedJpeg,
                         ::testing::Values(Refusal{"jpeg-truncated.jpg", "soubor JPEG je neúplný"},
                                           // Where libjpeg would paint the rest grey.
                                           Refusal{"jpeg-corrupt-data.jpg", "soubor JPEG je poškozený"},
                                           Refusal{"jpeg-huge-dimensions.jpg", "je příliš velký: 60000 × 60000 pixelů"},
                                           // Past libjpeg's own largest side, which it calls an error.
                                           Refusal{"jpeg-widest.jpg", "je příliš velký: 65535 × 65535 pixelů"},
                                           Refusal{"jpeg-over-pixel-cap.jpg", "je příliš velký: 9000 × 8000 pixelů"},
                                           Refusal{"jpeg-progressive-lying-size.jpg", "soubor JPEG je poškozený"},
                                           Refusal{"jpeg-many-scans.jpg", "přes 100 průchodů obrazem"},
                                           Refusal{"jpeg-not-jpeg.jpg", "soubor není ve formátu JPEG"}),
                         [](const auto& info) { return testNameOf(info.param.file); });

TEST(JpegPictureFile, EveryCutShortCopyIsRefused)
{
    for (const char* name : {"jpeg-baseline.jpg", "jpeg-progressive.jpg", "jpeg-orientation-6.jpg"}) {
        const QByteArray whole = fileBytes(fixture(name));
        ASSERT_FALSE(whole.isEmpty()) << name;
        for (qsizetype n = 0; n < whole.size(); ++n) {
            try {
                decodePicture(whole.left(n), QStringLiteral("jpg"), QStringLiteral("cut.jpg"));
                ADD_FAILURE() << name << " cut to " << n << " bytes loaded";
            } catch (const PictureReadError& e) {
                EXPECT_NE(std::string(e.what()).find("„cut.jpg“"), std::string::npos) << e.what();
            }
        }
    }
}

} // namespace
