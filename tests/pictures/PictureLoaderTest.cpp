// FileExtension and LoadPicture on hand-made pictures whose every pixel is known
// (tests/fixtures/make-picture-fixtures.py writes them): transparency, truncated and RLE BMPs,
// headers beyond the limits, and the extensions that load nothing.

#include "pictures/PictureLoader.h"
#include "pictures/RegularFile.h"
#include "pixels/Bitmap.h"
#include "pixels/Errors.h"
#include "support/ImageCompare.h"
#include "support/TestNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/Files.h"

namespace {

QString fixture(const char* name) { return QStringLiteral(TABELKY_FIXTURES_DIR "/") + QString::fromUtf8(name); }

constexpr QRgb W = 0xFFFFFFFF, K = 0xFF000000, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;

QImage imageOf(std::initializer_list<std::initializer_list<QRgb>> rows)
{
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.begin()->size());
    QImage image(w, h, QImage::Format_RGB32);
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (QRgb p : row)
            image.setPixel(x++, y, p);
        ++y;
    }
    return image;
}

// A bitmap that a load must replace, or leave exactly as it is.
struct Marked {
    Bitmap bitmap{3, 2};
    QImage before;
    Marked()
    {
        bitmap.setPixel(2, 1, Color{0x123456});
        before = bitmap.image().copy();
    }
    bool untouched() const { return bitmap.image() == before; }
};

TEST(FileExtension, IsTheTextAfterTheLastDotInItsOwnCase)
{
    const QString longStem(300, QLatin1Char('x'));
    const struct {
        QString name, extension;
        bool loads;
    } cases[] = {
        {"sign.png", "png", true},
        {"sign.gif", "gif", true},
        {"sign.bmp", "bmp", true},
        {"sign.svg", "svg", true},
        {"sign.SVG", "SVG", false},
        {"my.file.gif", "gif", true},
        {"sign.PNG", "PNG", false},
        {"sign.Bmp", "Bmp", false},
        {"sign.jpg", "jpg", true},
        {"sign.jpeg", "jpeg", true},
        {"sign.JPG", "JPG", false},
        {"sign.jpe", "jpe", false},
        {"noextension", "", false},
        {"trailingdot.", "", false},
        {".png", "png", true},
        {"/pictures.v2/sign", "v2/sign", false},
        {"/pictures/sign.png", "png", true},
        {longStem + ".gif", "gif", true},
        {"", "", false},
        {QStringLiteral("značka.žlutá"), QStringLiteral("žlutá"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExtension(c.name), c.extension) << c.name.left(40).toStdString();
        EXPECT_EQ(isLoadableExtension(FileExtension(c.name)), c.loads) << c.name.left(40).toStdString();
        // Of the files read, the drawings are the SVG files, named exactly so.
        EXPECT_EQ(isVectorPicture(c.name), c.loads && c.extension == QLatin1String("svg"))
            << c.name.left(40).toStdString();
    }
}

struct PixelCase {
    const char* file;
    QImage expected;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.file; }

class FixturePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(FixturePixels, AreTheFilesOwnWithSkippedAndSeeThroughPixelsWhite)
{
    Bitmap bitmap;
    LoadPicture(bitmap, fixture(GetParam().file));
    EXPECT_TRUE(imagesEqual(bitmap.image(), GetParam().expected, QString::fromUtf8(GetParam().file)));
}

const QRgb Grey = 0xFF0A141E;

INSTANTIATE_TEST_SUITE_P(Pictures, FixturePixels,
                         ::testing::Values(
                             // The bottom two rows are in the file, the top two are not.
                             PixelCase{"bmp-truncated-24bit.bmp",
                                       imageOf({{W, W, W, W}, {W, W, W, W}, {B, K, R, G}, {G, B, K, Grey}})},
                             // Skipped: the end of the bottom row, the whole second row, x 0-1 and 7 of the third row
                             // (a delta and an end of line), the top row (an early end of bitmap).
                             PixelCase{"bmp-rle8-skips.bmp", imageOf({{W, W, W, W, W, W, W, W},
                                                                      {W, W, G, G, B, G, R, W},
                                                                      {W, W, W, W, W, W, W, W},
                                                                      {R, R, R, W, W, W, W, W}})},
                             PixelCase{"bmp-rle4-skips.bmp", imageOf({{W, W, W, W, W, W, W, W},
                                                                      {W, W, G, G, B, G, R, W},
                                                                      {W, W, W, W, W, W, W, W},
                                                                      {R, R, R, W, W, W, W, W}})},
                             // 5-bit channels stretched to 0-255: 31 is 255, 16 is 16 x 255/31 = 131.6, 1 is 8.2.
                             PixelCase{"bmp-16bit-555.bmp", imageOf({{W, 0xFFFF0084, 0xFF000800}})},
                             // 6-bit green 32 is 32 x 255/63 = 129.5.
                             PixelCase{"bmp-16bit-565.bmp", imageOf({{W, 0xFF008200}})},
                             // Opaque red, see-through blue, black at alpha 128 (255 x 127/255 = 127), opaque green.
                             PixelCase{"png-transparency.png", imageOf({{R, W, 0xFF7F7F7F, G}})},
                             // Red, see-through black, blue at alpha 64 (255 x 191/255 = 191 in red and green).
                             PixelCase{"png-palette-transparency.png", imageOf({{R, W, 0xFFBFBFFF}})},
                             // A 2 x 2 image at (1, 1) on a 4 x 3 screen; its red is the transparent colour.
                             PixelCase{"gif-transparency.gif", imageOf({{W, W, W, W}, {W, K, W, W}, {W, G, B, W}})}),
                         [](const auto& info) { return testNameOf(info.param.file); });

TEST(LoadPicture, KeepsWhatATruncatedRowHoldsAndWhitensTheRest)
{
    // 8 x 3 indexed: two whole rows, then three bytes of the top row. Whether the reader keeps
    // those three pixels or drops the row, nothing but their colour or white may show.
    Bitmap bitmap;
    LoadPicture(bitmap, fixture("bmp-truncated-8bit.bmp"));
    ASSERT_EQ(bitmap.width(), 8);
    ASSERT_EQ(bitmap.height(), 3);
    EXPECT_TRUE(imagesEqual(bitmap.image().copy(0, 1, 8, 2),
                            imageOf({{B, B, G, G, R, R, K, K}, {R, G, B, K, R, G, B, K}}),
                            QStringLiteral("bmp-truncated-8bit")));
    const QRgb partial[] = {G, R, B};
    for (int x = 0; x < 8; ++x) {
        const QRgb p = bitmap.image().pixel(x, 0);
        if (x < 3)
            EXPECT_TRUE(p == partial[x] || p == W) << "x " << x << ": " << std::hex << p;
        else
            EXPECT_EQ(p, W) << "x " << x;
    }
}

struct RefusalCase {
    const char* file;
    const char* mustSay; // besides the file name
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.file; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheFileAndLeavesTheBitmap)
{
    Marked target;
    try {
        LoadPicture(target.bitmap, fixture(GetParam().file));
        FAIL() << "loaded";
    } catch (const PictureReadError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().file))) << e.what();
        EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().mustSay))) << e.what();
    }
    EXPECT_TRUE(target.untouched());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Refusal,
                         ::testing::Values(RefusalCase{"bmp-header-only.bmp", "nelze načíst"},
                                           RefusalCase{"bmp-rle8-overrun.bmp", "přesahují rozměry"},
                                           RefusalCase{"bmp-huge-dimensions.bmp", "40000 × 40000 pixelů"},
                                           RefusalCase{"png-huge-dimensions.png", "100000 × 100000 pixelů"},
                                           RefusalCase{"png-over-pixel-cap.png", "8193 × 8192 pixelů"},
                                           RefusalCase{"png-over-side-limit.png", "32769 × 1 pixelů"},
                                           RefusalCase{"gif-huge-dimensions.gif", "60000 × 60000 pixelů"},
                                           RefusalCase{"does-not-exist.png",
                                                       "neexistuje: byl smazán, přesunut nebo přejmenován"}),
                         [](const auto& info) { return testNameOf(info.param.file); });

// A file that opens but cannot be read (the kernel's view of a process's memory fails every read at
// its start) is said in Czech, not in the system's English alone.
TEST(ReadRegularFile, AFailedReadIsSaidInCzech)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no /proc/self/mem, a file that opens and cannot be read";
#endif
    try {
        readRegularFile(QStringLiteral("/proc/self/mem"), 1 << 20);
        ADD_FAILURE() << "read /proc/self/mem";
    } catch (const RegularFileError& e) {
        EXPECT_EQ(e.kind(), RegularFileError::CannotRead);
        EXPECT_TRUE(e.reason().startsWith(QStringLiteral("zařízení ohlásilo chybu čtení"))) << e.reason().toStdString();
    }
}

// A pipe opened for reading waits for a writer that never comes; a folder or a device is no
// picture either. None of them may be opened as one, whatever its name says.
TEST(LoadPicture, RefusesWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("roura.png"));
    ASSERT_EQ(makePipe(pipe), kFoldersHoldPipes);
    const QString folder = dir.filePath(QStringLiteral("složka.gif"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = dir.filePath(QStringLiteral("odkaz.bmp"));
    if (kFoldersHoldPipes) {
        ASSERT_TRUE(QFile::link(pipe, link));
    }

    for (const QString& path : kFoldersHoldPipes ? QStringList{pipe, folder, link} : QStringList{folder}) {
        Marked target;
        try {
            LoadPicture(target.bitmap, path);
            ADD_FAILURE() << "loaded " << path.toStdString();
        } catch (const PictureReadError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(QFileInfo(path).fileName())) << e.what();
            EXPECT_TRUE(message.contains(QStringLiteral("není obyčejný soubor"))) << e.what();
        }
        EXPECT_TRUE(target.untouched()) << path.toStdString();
    }
}

TEST(RequirePictureFile, SaysWhyAFileMayNotBeReadAndWhatToDo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"velka.PNG", "text.txt", "obrazek.png"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("slozka.bmp"))));
    const QString pipe = dir.filePath(QStringLiteral("roura.gif"));
    ASSERT_EQ(makePipe(pipe), kFoldersHoldPipes);

    struct Case {
        const char* name;
        const char* says;       // empty: the file may be read
        const char* suggestion; // the renaming proposed, if any
    } cases[] = {
        {"obrazek.png", "", ""},
        {"velka.PNG", "psanou malými písmeny", "Přejmenujte soubor, například na „velka.png“"},
        {"text.txt", "psanou malými písmeny", ""},
        {"chybi.gif", "neexistuje", ""},
        {"slozka.bmp", "není obyčejný soubor", ""},
        {"roura.gif", "není obyčejný soubor", ""},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        if (path == pipe && !kFoldersHoldPipes)
            continue;
        try {
            requirePictureFile(path, QStringLiteral("ukázka/") + QString::fromUtf8(c.name));
            EXPECT_STREQ(c.says, "") << c.name << " was let through";
        } catch (const PictureReadError& e) {
            const QString message = QString::fromUtf8(e.what());
            ASSERT_STRNE(c.says, "") << c.name << ": " << e.what();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << e.what();
            EXPECT_TRUE(message.contains(QStringLiteral("„ukázka/") + QString::fromUtf8(c.name))) << e.what();
            EXPECT_EQ(message.contains(QStringLiteral("Přejmenujte")), *c.suggestion != 0) << e.what();
            if (*c.suggestion) {
                EXPECT_TRUE(message.contains(QString::fromUtf8(c.suggestion))) << e.what();
            }
        }
    }
}

TEST(DecodePicture, SizeRefusalStatesTheLimitAndKeepsTheNameAsItIs)
{
    QFile file(fixture("png-over-pixel-cap.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    try {
        decodePicture(file.readAll(), QStringLiteral("png"), QStringLiteral("50%2 %1.png"));
        FAIL() << "loaded";
    } catch (const PictureReadError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QStringLiteral("„50%2 %1.png“ je příliš velký: 8193 × 8192"))) << e.what();
        EXPECT_TRUE(message.contains(QStringLiteral("8192 × 8192"))) << e.what();
    }
}

TEST(LoadPicture, LoadsAPictureAtThePixelCap)
{
    Bitmap bitmap;
    LoadPicture(bitmap, fixture("png-at-pixel-cap.png"));
    ASSERT_EQ(bitmap.width(), 8192);
    ASSERT_EQ(bitmap.height(), 8192);
    EXPECT_EQ(bitmap.pixel(0, 0), kBlack);
    EXPECT_EQ(bitmap.pixel(1, 0), kWhite);
    EXPECT_EQ(bitmap.pixel(4096, 4096), kWhite);
    EXPECT_EQ(bitmap.pixel(8190, 8191), kWhite);
    EXPECT_EQ(bitmap.pixel(8191, 8191), kBlack);
}

TEST(LoadPicture, UpperCaseExtensionLoadsNothingWhereLowerCaseLoads)
{
    Marked target;
    LoadPicture(target.bitmap, fixture("sign.PNG"));
    EXPECT_TRUE(target.untouched());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lower = dir.filePath(QStringLiteral("sign.png"));
    ASSERT_TRUE(QFile::copy(fixture("sign.PNG"), lower));
    LoadPicture(target.bitmap, lower);
    EXPECT_TRUE(imagesEqual(target.bitmap.image(), imageOf({{R, R}, {R, R}}), QStringLiteral("sign.png")));
}

TEST(LoadPicture, RefusesAFileOverTheByteLimitWithoutReadingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: the size is there, the disk space is not.
    ASSERT_TRUE(file.resize(kMaxPictureFileBytes + 1));
    file.close();

    Marked target;
    try {
        LoadPicture(target.bitmap, path);
        FAIL() << "loaded";
    } catch (const PictureReadError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("„big.bmp“ je příliš velký"))) << e.what();
    }
    EXPECT_TRUE(target.untouched());
}

TEST(DecodePicture, RefusesContentsOfAnotherFormat)
{
    QFile png(fixture("png-transparency.png"));
    QFile gif(fixture("gif-transparency.gif"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly) && gif.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll(), gifBytes = gif.readAll();
    const struct {
        const QByteArray& data;
        const char* extension;
        const char* says;
    } cases[] = {
        {pngBytes, "gif", "není ve formátu GIF"},     {pngBytes, "bmp", "není ve formátu BMP"},
        {gifBytes, "png", "není ve formátu PNG"},     {QByteArray(), "png", "není ve formátu PNG"},
        {QByteArray(), "gif", "není ve formátu GIF"}, {QByteArray(), "bmp", "není ve formátu BMP"},
    };
    for (const auto& c : cases) {
        try {
            decodePicture(c.data, QString::fromUtf8(c.extension), QStringLiteral("x.%1").arg(c.extension));
            ADD_FAILURE() << c.extension << ": decoded";
        } catch (const PictureReadError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.says))) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Obrázek „x."))) << e.what();
        }
    }
    EXPECT_TRUE(decodePicture(pngBytes, QStringLiteral("PNG"), QStringLiteral("x.PNG")).isNull());
}

// Cut short at every length, a file is refused or loads, and never shows a pixel outside the
// colours it holds or white. (The RLE files never use their palette's first colour, olive, and a
// stray index past the palette would come out black.)
TEST(DecodePicture, EveryPrefixOfAFileLoadsCleanlyOrIsRefused)
{
    const struct {
        const char* name;
        std::vector<QRgb> colors;
    } files[] = {
        {"gif-transparency.gif", {W, K, G, B}},      {"png-palette-transparency.png", {W, R, 0xFFBFBFFF}},
        {"bmp-rle8-skips.bmp", {W, R, G, B}},        {"bmp-rle4-skips.bmp", {W, R, G, B}},
        {"bmp-truncated-8bit.bmp", {W, K, R, G, B}},
    };
    for (const auto& f : files) {
        QFile file(fixture(f.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        const QString extension = FileExtension(QString::fromUtf8(f.name));
        for (qsizetype n = 0; n < whole.size(); ++n) {
            try {
                const QImage image = decodePicture(whole.left(n), extension, QString::fromUtf8(f.name));
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb p = image.pixel(x, y);
                        EXPECT_NE(std::find(f.colors.begin(), f.colors.end(), p), f.colors.end())
                            << f.name << " cut at " << n << ": " << std::hex << p;
                    }
            } catch (const PictureReadError& e) {
                EXPECT_NE(std::string(e.what()).find(f.name), std::string::npos) << e.what();
            }
        }
    }
}

} // namespace
