// SVG pictograms: drawn at the size asked for onto white, in the proportions the file states,
// and every hostile file (tests/fixtures/make-svg-fixtures.py) refused with a Czech message that
// names it, before Qt's SVG module could read another file, expand text without end or draw for
// minutes.

#include "pictures/PictureLoader.h"
#include "pixels/Bitmap.h"
#include "pixels/Errors.h"
#include "sign/SignLayout.h"
#include "support/ImageCompare.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

QString fixture(const char* name) { return QStringLiteral(TABELKY_FIXTURES_DIR "/") + QString::fromUtf8(name); }

QByteArray svgBytes(const QString& attributes, const QString& body)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" %1>%2</svg>").arg(attributes, body).toUtf8();
}

// The message of the refusal, or a failure when the bytes decode.
QString refusalOf(const QByteArray& data, int longerSide = 246)
{
    try {
        decodePicture(data, QStringLiteral("svg"), QStringLiteral("x.svg"), longerSide);
    } catch (const PictureReadError& e) {
        return QString::fromUtf8(e.what());
    }
    ADD_FAILURE() << "decoded: " << data.left(200).toStdString();
    return {};
}

constexpr QRgb W = 0xFFFFFFFF, K = 0xFF000000;

} // namespace

TEST(SvgPicture, IsDrawnOntoWhiteAtTheSizeAskedFor)
{
    // svg-blocks.svg: 40 x 20, a black block at (10, 5)-(20, 15) and a half opaque red one at
    // (24, 5)-(30, 15), on whole pixels at any even size.
    for (const int longer : {40, 80, 0}) {
        Bitmap bitmap;
        LoadPicture(bitmap, fixture("svg-blocks.svg"), longer);
        const int scale = longer == 0 ? 1 : longer / 40;
        ASSERT_EQ(bitmap.width(), 40 * scale) << longer;
        ASSERT_EQ(bitmap.height(), 20 * scale) << longer;
        QImage expected(40 * scale, 20 * scale, QImage::Format_RGB32);
        expected.fill(W);
        for (int y = 5 * scale; y < 15 * scale; ++y) {
            for (int x = 10 * scale; x < 20 * scale; ++x)
                expected.setPixel(x, y, K);
            for (int x = 24 * scale; x < 30 * scale; ++x)
                expected.setPixel(x, y, 0xFFFF8080); // red at half over white
        }
        // Qt turns opacity 0.5 into alpha 127 or 128: one level either way.
        EXPECT_TRUE(imagesEqual(bitmap.image(), expected, QStringLiteral("svg-blocks-%1").arg(longer), 1));
    }
}

TEST(SvgPicture, TakesItsProportionsFromWhatTheFileStates)
{
    const struct {
        const char* attributes;
        int width, height; // at a longer side of 246
    } cases[] = {
        {R"(width="200" height="100")", 246, 123},
        {R"(viewBox="0 0 100 200")", 123, 246},
        {R"(width="41" height="100")", 101, 246}, // 41 / 100 x 246 = 100.86
        {R"(width="1" height="500")", 1, 246},    // 0.49 would be no picture at all
        {R"(width="2in" height="1in")", 246, 123},
        {R"(width="100mm" viewBox="0 0 50 100")", 123, 246},
        {R"(height="30pt" viewBox="0 0 50 100")", 123, 246},
        {R"(width="100%" height="100%" viewBox="0 0 300 150")", 246, 123},
        {R"(width="300" height="300" viewBox="0 0 10 20")", 246, 246},
        {"", 246, 123}, // no size at all: the drawing's own extent, 20 x 10
    };
    for (const auto& c : cases) {
        const QImage image = decodePicture(svgBytes(QString::fromLatin1(c.attributes),
                                                    QStringLiteral(R"(<rect x="0" y="0" width="20" height="10"/>)")),
                                           QStringLiteral("svg"), QStringLiteral("x.svg"), 246);
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.attributes;
        // The window and the export fit the result to the same side again: it must stay.
        const PixelSize refitted = fitLongerSide(image.width(), image.height(), 246);
        EXPECT_EQ(QSize(refitted.width, refitted.height), image.size()) << c.attributes;
    }
}

TEST(SvgPicture, ADrawingOfOtherProportionsThanItsSizeIsCentredUnstretched)
{
    // A square view box filled black, in a picture twice as wide as high: a black square in the
    // middle, white beside it.
    const QImage image = decodePicture(svgBytes(QStringLiteral(R"(width="200" height="100" viewBox="0 0 10 10")"),
                                                QStringLiteral(R"(<rect width="10" height="10"/>)")),
                                       QStringLiteral("svg"), QStringLiteral("x.svg"), 200);
    ASSERT_EQ(image.size(), QSize(200, 100));
    for (const auto& [x, colour] : {std::pair{10, W}, {49, W}, {51, K}, {149, K}, {151, W}, {190, W}})
        EXPECT_EQ(image.pixel(x, 50), colour) << "x " << x;
}

TEST(SvgPicture, ScriptsAreNeverRun)
{
    // The script and the event attributes would loop for ever; the block is drawn.
    Bitmap bitmap;
    LoadPicture(bitmap, fixture("svg-script.svg"), 20);
    ASSERT_EQ(bitmap.width(), 20);
    EXPECT_EQ(bitmap.image().pixel(10, 10), K);
    EXPECT_EQ(bitmap.image().pixel(2, 2), W);
}

TEST(SvgPicture, TheDrawnSizeIsHeldToThePixelCap)
{
    // States 100000 x 100000: drawn at any size asked for within the cap, refused at its own.
    Bitmap bitmap;
    LoadPicture(bitmap, fixture("svg-huge-stated-size.svg"), 5000);
    EXPECT_EQ(bitmap.width(), 5000);
    EXPECT_EQ(bitmap.image().pixel(2500, 2500), K);

    QFile file(fixture("svg-huge-stated-size.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_TRUE(refusalOf(data, 0).contains(QStringLiteral("je příliš velký: 100000 × 100000 pixelů")));
    EXPECT_TRUE(refusalOf(data, kMaxPictureSide + 1).contains(QStringLiteral("je příliš velký")));
}

struct HostileCase {
    const char* file;
    const char* mustSay; // besides the file name
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.file; }

class HostileSvg : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSvg, IsRefusedByNameAndLeavesTheBitmap)
{
    Bitmap bitmap(3, 2);
    bitmap.setPixel(2, 1, Color{0x123456});
    const QImage before = bitmap.image().copy();
    try {
        // At print size, where drawing costs the most.
        LoadPicture(bitmap, fixture(GetParam().file), 5000);
        FAIL() << "loaded";
    } catch (const PictureReadError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QStringLiteral("„%1“").arg(QString::fromUtf8(GetParam().file)))) << e.what();
        EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().mustSay))) << e.what();
    }
    EXPECT_EQ(bitmap.image(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, HostileSvg,
    ::testing::Values(
        HostileCase{"svg-billion-laughs.svg", "entitu „lol1“ složenou z dalších entit"},
        HostileCase{"svg-entity-repeated.svg", "příliš dlouhého textu (přes 1\u00A0048\u00A0576 znaků)"},
        HostileCase{"svg-external-entity.svg", "entitou „secret“ na jiný soubor („file:///etc/hostname“)"},
        HostileCase{"svg-deep-nesting.svg", "vnořeny příliš hluboko (přes 100 úrovní)"},
        HostileCase{"svg-use-bomb.svg", "příliš mnoho prvků (přes 20\u00A0000"},
        HostileCase{"svg-use-cycle.svg", "„use“ obrázku SVG na sebe odkazují v kruhu"},
        HostileCase{"svg-huge-viewbox.svg", "nelze vykreslit"},
        HostileCase{"svg-zero-size.svg", "nulovou, zápornou nebo nesmyslnou velikost (width=„0“)"},
        HostileCase{"svg-negative-size.svg", "velikost (height=„-10“)"},
        HostileCase{"svg-external-href.svg", "odkazuje na jiný soubor nebo adresu („png-transparency.png“)"},
        HostileCase{"svg-external-css.svg", "načítá styly z jiného souboru (@import)"},
        HostileCase{"svg-external-fill.svg", "odkazuje na jiný soubor nebo adresu („file:///etc/hostname#g“)"},
        HostileCase{"svg-data-image.svg", "vložený soubor nebo rastrový obrázek"},
        HostileCase{"svg-crossing-lines.svg", "na vykreslení příliš složitý"},
        HostileCase{"svg-dash-bomb.svg", "na vykreslení příliš složitý"},
        HostileCase{"svg-broken.svg", "soubor SVG je poškozený"},
        HostileCase{"svg-not-svg.svg", "soubor není obrázek SVG (začíná prvkem „html“)"}),
    [](const auto& info) {
        std::string name = info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(SvgPicture, LimitsReachedOnlyByLargeFilesAreMadeHere)
{
    // A 50 MB path: refused by its size, before a byte of it is parsed, from a file and from memory.
    QByteArray huge = svgBytes(QStringLiteral(R"(viewBox="0 0 100 100")"), QStringLiteral(R"(<path d="M 0 0"/>)"));
    QByteArray path;
    path.reserve(50 * 1024 * 1024 + 64);
    while (path.size() < 50 * 1024 * 1024)
        path += " L 12.5 37.5 L 87.5 62.5";
    huge.insert(huge.indexOf("M 0 0") + 5, path);
    path = QByteArray();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString hugeFile = dir.filePath(QStringLiteral("cesta.svg"));
    {
        QFile out(hugeFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(huge), huge.size());
    }
    Bitmap bitmap;
    try {
        LoadPicture(bitmap, hugeFile, 246);
        ADD_FAILURE() << "loaded";
    } catch (const PictureReadError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("„cesta.svg“ je příliš velký"))) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("nejvýše o 8\u00A0388\u00A0608 bajtech")))
            << e.what();
    }
    EXPECT_TRUE(bitmap.isEmpty());
    EXPECT_TRUE(refusalOf(huge).contains(QStringLiteral("je příliš velký")));

    // One element over the limit, and the limit itself.
    const auto rects = [](int n) {
        QString body;
        for (int i = 0; i < n; ++i)
            body += QStringLiteral(R"(<rect x="%1" width="0.01" height="0.01"/>)").arg(i % 100);
        return svgBytes(QStringLiteral(R"(viewBox="0 0 100 10")"), body);
    };
    EXPECT_TRUE(refusalOf(rects(kMaxSvgElements)).contains(QStringLiteral("příliš mnoho prvků")));
    EXPECT_EQ(decodePicture(rects(kMaxSvgElements - 1), QStringLiteral("svg"), QStringLiteral("x.svg"), 100).width(),
              100);
}

TEST(SvgPicture, OnlyReferencesIntoTheFileItselfAreFollowed)
{
    const QString use = QStringLiteral(R"(<rect id="r" width="5" height="5"/><use xlink:href="%1" x="5"/>)");
    const QString attributes = QStringLiteral(R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="5")");
    // Inside the file: drawn twice.
    const QImage twice = decodePicture(svgBytes(attributes, use.arg(QStringLiteral("#r"))), QStringLiteral("svg"),
                                       QStringLiteral("x.svg"), 10);
    EXPECT_EQ(twice.pixel(7, 2), K);
    // Anywhere else, whatever the spelling.
    for (const char* target : {"other.svg#r", "file:///etc/hostname", "http://127.0.0.1:9/x.svg#r", " //host/x.svg"}) {
        const QString message = refusalOf(svgBytes(attributes, use.arg(QString::fromLatin1(target))));
        EXPECT_TRUE(message.contains(QStringLiteral("odkazuje na jiný soubor nebo adresu"))) << target;
    }
    // A link the user would click is never followed, so it may point anywhere.
    EXPECT_FALSE(
        decodePicture(
            svgBytes(attributes,
                     QStringLiteral(R"(<a xlink:href="https://example.org/"><rect width="5" height="5"/></a>)")),
            QStringLiteral("svg"), QStringLiteral("x.svg"), 10)
            .isNull());
}
