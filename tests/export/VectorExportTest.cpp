// PDF and SVG of the sign: checked with poppler, qpdf, librsvg and xmllint, and against the
// bitmap export of the same pixel size.

#include "ExportTestSupport.h"
#include "export/SignExport.h"
#include "export/VectorExport.h"
#include "pixels/Errors.h"
#include "sign/VectorCanvas.h"
#include "support/DebianTools.h"
#include "support/ImageCompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

namespace {

constexpr Color kBackground{0x00C0F0}; // a yellow, neither white nor black
constexpr Color kKey = kWhite;

const QString kText = QStringLiteral("Žluťoučký kůň");

class VectorExportTest : public ::testing::Test {
protected:
    // A 360 x 240 picture: a black disc on white, white being the transparent colour. Drawn at
    // about its own size in the 40 mm sign, so no reader's way of enlarging it matters.
    QString pictureFile()
    {
        QImage img(360, 240, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 360; ++x)
                if ((x - 180) * (x - 180) + (y - 120) * (y - 120) < 90 * 90)
                    img.setPixel(x, y, qRgb(0, 0, 0));
        const QString path = dir.filePath(QStringLiteral("disc.png"));
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }

    SignExportSettings settings(FrameStyle frame)
    {
        SignExportSettings s;
        s.frame = frame;
        s.background = kBackground;
        s.textColor = kBlack;
        s.lines = {QStringLiteral("Pozor"), kText};
        s.textSize = 20;
        s.pictureSizePercent = 80;
        s.picturePath = pictureFile();
        s.transparentColor = kKey;
        return s;
    }

    QString write(const SignExportSettings& s, PageSizeMm page, ExportFormat format)
    {
        const VectorSign sign = prepareVectorSign(resolveSign(s), page);
        const QString path =
            dir.filePath(format == ExportFormat::Pdf ? QStringLiteral("sign.pdf") : QStringLiteral("sign.svg"));
        writeVectorFile(sign, format, path);
        return path;
    }

    // The bitmap export of the same settings at the layout's pixel size of the page.
    QImage bitmapExport(SignExportSettings s, PageSizeMm page)
    {
        const VectorSign sign = prepareVectorSign(resolveSign(s), page);
        s.width = sign.settings.width;
        s.height = sign.settings.height;
        std::unique_ptr<Bitmap> picture;
        return exportSign(resolveSign(s), picture)->image().convertToFormat(QImage::Format_RGB32);
    }

    // The PDF's page drawn by poppler at the bitmap's pixels. The page is its exact millimetres,
    // which at 300 dpi is rarely a whole number of pixels; the bitmap's width spans it.
    QImage pdfAtSize(const QString& pdf, QSize size)
    {
        const QString prefix = dir.filePath(QStringLiteral("page"));
        const ToolResult ppm = runTool(QStringLiteral("/usr/bin/pdftoppm"),
                                       {QStringLiteral("-scale-to-x"), QString::number(size.width()),
                                        QStringLiteral("-scale-to-y"), QString::number(size.height()),
                                        QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
        EXPECT_EQ(ppm.exitCode, 0) << ppm.err.toStdString();
        return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir dir;
};

TEST_F(VectorExportTest, APdfPageHasTheSizeTheTextAndThePictureOnce)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const QString pdf = write(settings(FrameProhibition), {210, 296}, ExportFormat::Pdf);

    const ToolResult check = runTool(QStringLiteral("/usr/bin/qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();

    const ToolResult info = runTool(QStringLiteral("/usr/bin/pdfinfo"), {pdf});
    ASSERT_EQ(info.exitCode, 0);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                             .match(QString::fromUtf8(info.out));
    ASSERT_TRUE(size.hasMatch()) << info.out.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble() * 25.4 / 72, 210, 0.4);
    EXPECT_NEAR(size.captured(2).toDouble() * 25.4 / 72, 296, 0.4);
    EXPECT_TRUE(info.out.contains(QByteArray("Pages:           1"))) << info.out.toStdString();

    const ToolResult text = runTool(QStringLiteral("/usr/bin/pdftotext"), {pdf, QStringLiteral("-")});
    const QString found = QString::fromUtf8(text.out).simplified();
    EXPECT_TRUE(found.contains(QStringLiteral("Pozor"))) << text.out.toStdString();
    EXPECT_TRUE(found.contains(kText)) << text.out.toStdString();

    const ToolResult fonts = runTool(QStringLiteral("/usr/bin/pdffonts"), {pdf});
    const QStringList fontRows = QString::fromUtf8(fonts.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fontRows.isEmpty()) << fonts.out.toStdString();
    for (const QString& row : fontRows) // columns emb and uni: embedded, with a map back to the letters
        EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("yes\\s+\\S+\\s+yes\\s+\\d+\\s+\\d+$"))))
            << row.toStdString();
    // Only the glyphs used: the whole page is smaller than the font file alone.
    const ToolResult fontFile =
        runTool(QStringLiteral("/usr/bin/fc-match"),
                {QStringLiteral("-f"), QStringLiteral("%{file}"), QStringLiteral("Inter Black")});
    if (fontFile.exitCode == 0 && QFileInfo(QString::fromUtf8(fontFile.out)).size() > 0) {
        EXPECT_LT(QFileInfo(pdf).size(), QFileInfo(QString::fromUtf8(fontFile.out)).size() / 4);
    }

    // One image, the picture at its own 360 x 240 pixels; its mask may be listed beside it.
    const ToolResult images = runTool(QStringLiteral("/usr/bin/pdfimages"), {QStringLiteral("-list"), pdf});
    const QStringList imageRows = QString::fromUtf8(images.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    int pictures = 0;
    for (const QString& row : imageRows) {
        const QStringList c = row.simplified().split(QLatin1Char(' '));
        ASSERT_GE(c.size(), 5) << row.toStdString();
        EXPECT_EQ(c[3], QStringLiteral("360")) << row.toStdString();
        EXPECT_EQ(c[4], QStringLiteral("240")) << row.toStdString();
        pictures += c[2] == QStringLiteral("image");
        EXPECT_TRUE(c[2] == QStringLiteral("image") || c[2] == QStringLiteral("smask") ||
                    c[2] == QStringLiteral("mask"))
            << row.toStdString();
    }
    EXPECT_EQ(pictures, 1) << images.out.toStdString();
}

// Every frame at 40 mm wide (472 pixels at 300 dpi), rendered by poppler and by librsvg.
class VectorMatchTest : public VectorExportTest, public ::testing::WithParamInterface<FrameStyle> {};

TEST_P(VectorMatchTest, RenderedAt300DpiItIsTheBitmapExport)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const PageSizeMm page{40, 56};
    const SignExportSettings s = settings(GetParam());
    const QImage expected = bitmapExport(s, page);
    const QString name = QStringLiteral("vector-frame%1").arg(int(GetParam()));

    const QImage fromPdf = pdfAtSize(write(s, page, ExportFormat::Pdf), expected.size());
    ASSERT_FALSE(fromPdf.isNull());
    EXPECT_TRUE(imagesNearlyEqual(fromPdf, expected, name + QStringLiteral("-pdf")));

    const QString svg = write(s, page, ExportFormat::Svg);
    const ToolResult lint = runTool(QStringLiteral("/usr/bin/xmllint"), {QStringLiteral("--noout"), svg});
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    const QByteArray svgText = fileBytes(svg);
    // The page exactly, as the PDF's.
    EXPECT_TRUE(svgText.contains("width=\"40mm\"")) << svgText.left(600).toStdString();
    EXPECT_TRUE(svgText.contains("height=\"56mm\"")) << svgText.left(600).toStdString();
    const QString png = dir.filePath(QStringLiteral("svg.png"));
    const ToolResult rsvg = runTool(QStringLiteral("/usr/bin/rsvg-convert"),
                                    {QStringLiteral("-w"), QString::number(expected.width()), QStringLiteral("-h"),
                                     QString::number(expected.height()), QStringLiteral("-b"), QStringLiteral("white"),
                                     QStringLiteral("-o"), png, svg});
    ASSERT_EQ(rsvg.exitCode, 0) << rsvg.err.toStdString();
    EXPECT_TRUE(
        imagesNearlyEqual(QImage(png).convertToFormat(QImage::Format_RGB32), expected, name + QStringLiteral("-svg")));
}

INSTANTIATE_TEST_SUITE_P(Frames, VectorMatchTest,
                         ::testing::Values(FrameNone, FrameProhibition, FrameMandatory, FrameWarning));

// An asymmetric SVG pictogram: a black block with a white window drawn over it (white being the
// transparent colour, the window must show the background through it), a red disc and a stroked
// line. `extra` goes inside the drawing.
QString svgPictogram(const QTemporaryDir& dir, const QString& name, const QByteArray& extra = {})
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80' viewBox='0 0 120 80'>"
            "<rect x='10' y='10' width='70' height='50' fill='black'/>"
            "<rect x='20' y='20' width='20' height='20' fill='#ffffff'/>"
            "<circle cx='95' cy='60' r='12' fill='#c03020'/>"
            "<line x1='90' y1='10' x2='115' y2='30' stroke='black' stroke-width='4'/>" +
            extra + "</svg>");
    return path;
}

// The pictures PDF lists (images and their masks).
int pdfImageCount(const QString& pdf)
{
    const ToolResult images = runTool(QStringLiteral("/usr/bin/pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_EQ(images.exitCode, 0) << images.err.toStdString();
    return static_cast<int>(QString::fromUtf8(images.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
}

TEST_F(VectorExportTest, AnSvgPictogramStaysShapesWithEveryPictureOperation)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const PageSizeMm page{40, 56};
    const struct {
        const char* name;
        PictureRecord record;
        Color transparent;
    } kCases[] = {
        {"as-loaded", {}, kWhite},
        {"turned-and-mirrored", {false, true, false, 1, {}}, kWhite},
        {"turned-thrice-mirrored-y", {false, false, true, 3, {}}, kWhite},
        {"negated", {true, false, false, 0, {}}, kBlack}, // the transparent colour inverts with it
        {"masked", {false, false, false, 2, {true, kBlack, makeColor(0, 0, 200), kWhite}}, kWhite},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SignExportSettings s = settings(FrameWarning);
        s.picturePath = svgPictogram(dir, QStringLiteral("znacka.svg"));
        s.record = c.record;
        s.transparentColor = c.transparent;
        const VectorSign sign = prepareVectorSign(resolveSign(s), page);
        EXPECT_TRUE(sign.svgPicture.has_value());
        const QString pdf = write(s, page, ExportFormat::Pdf);
        EXPECT_EQ(pdfImageCount(pdf), 0) << "the pictogram is shapes, not an embedded picture";
        const QImage expected = bitmapExport(s, page);
        EXPECT_TRUE(imagesNearlyEqual(pdfAtSize(pdf, expected.size()), expected,
                                      QStringLiteral("vector-svg-") + QString::fromLatin1(c.name)));
    }
}

TEST_F(VectorExportTest, AnSvgWithWhatOnlyPixelsShowIsEmbeddedAsItsPicture)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    SignExportSettings s = settings(FrameNone);
    s.picturePath = svgPictogram(dir, QStringLiteral("prechod.svg"),
                                 "<defs><linearGradient id='g'><stop offset='0' stop-color='red'/>"
                                 "<stop offset='1' stop-color='blue'/></linearGradient></defs>"
                                 "<rect x='85' y='40' width='30' height='10' fill='url(#g)'/>");
    const VectorSign sign = prepareVectorSign(resolveSign(s), {40, 56});
    EXPECT_FALSE(sign.svgPicture.has_value());
    EXPECT_GE(pdfImageCount(write(s, {40, 56}, ExportFormat::Pdf)), 1);
}

TEST_F(VectorExportTest, KeyedPixelsBecomeTransparentWithANeighboursColour)
{
    Bitmap b(3, 2);
    b.setPixel(0, 0, kKey);
    b.setPixel(1, 0, Color{0x0000FF});
    b.setPixel(2, 0, kKey);
    b.setPixel(0, 1, kKey);
    b.setPixel(1, 1, kKey);
    b.setPixel(2, 1, kKey);
    b.setTransparentColor(kKey);
    b.setTransparent(true);
    const QImage keyed = keyedImage(b);
    ASSERT_EQ(keyed.format(), QImage::Format_ARGB32);
    EXPECT_EQ(keyed.pixel(1, 0), qRgba(255, 0, 0, 255));
    for (const QPoint p : {QPoint(0, 0), QPoint(2, 0), QPoint(1, 1)}) {
        EXPECT_EQ(qAlpha(keyed.pixel(p)), 0);
        EXPECT_EQ(keyed.pixel(p) & 0xFFFFFFu, 0xFF0000u) << "no fringe of the key colour at " << p.x() << "," << p.y();
    }
    EXPECT_EQ(qAlpha(keyed.pixel(0, 1)), 0);

    b.setTransparent(false);
    EXPECT_EQ(keyedImage(b).pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(VectorExportTest, AFailedWriteLeavesNoFileAndSaysWhyInCzech)
{
    const VectorSign sign = prepareVectorSign(resolveSign(settings(FrameNone)), {100, 141});
    const QString existing = dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.svg")));
    for (const QString& target :
         {dir.filePath(QStringLiteral("missing/sign.pdf")), dir.filePath(QStringLiteral("folder.svg"))}) {
        try {
            writeVectorFile(sign, target.endsWith(QLatin1String(".svg")) ? ExportFormat::Svg : ExportFormat::Pdf,
                            target);
            ADD_FAILURE() << "written: " << target.toStdString();
        } catch (const ImageWriteError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Soubor „"))) << e.what();
        }
    }
    const QStringList left{QStringLiteral("disc.png"), QStringLiteral("old.pdf")};
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), left);
    EXPECT_EQ(fileBytes(existing), QByteArray("old"));
}

// Where the text band of a W-wide sign shows its text: pixels far from the band's colour (the
// renderers smooth the letters' edges each their own way, so faint edge pixels do not count).
QRect bandTextInk(const QImage& sign)
{
    const int W = sign.width();
    QRect box;
    for (int y = W + 11; y < sign.height() - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
            const QRgb p = sign.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(p) - colorRed(kBackground)), std::abs(qGreen(p) - colorGreen(kBackground)),
                          std::abs(qBlue(p) - colorBlue(kBackground))});
            if (d > 96)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// With fitting, the PDF and the SVG (and printing, which draws the same way) draw the size fitted
// on the preview, scaled to the page's width: the text block takes the share of the width that it
// takes on the bitmap export of the preview's own 246 x 347, and the bitmap export of the page's
// pixels is drawn the same.
TEST_F(VectorExportTest, FittedTextTakesThePreviewsShareOfTheWidth)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    SignExportSettings s;
    s.background = kBackground;
    s.textColor = kBlack;
    s.lines = QStringList{QStringLiteral("Jedna"), QStringLiteral("Dvě"), QStringLiteral("Tři"),
                          QStringLiteral("Čtyři"), QStringLiteral("Pět"), QStringLiteral("Šest")};
    s.textSize = 15;
    s.fitText = true;
    SignExportSettings atPreview = s;
    atPreview.width = 246;
    atPreview.height = 347;
    std::unique_ptr<Bitmap> unused;
    const QRect previewInk = bandTextInk(exportSign(resolveSign(atPreview), unused)->image());
    ASSERT_FALSE(previewInk.isEmpty());

    // The bitmaps first: their drawing runs on several threads, and a thread started after the
    // outside readers below were forked confuses the race detector.
    const PageSizeMm pages[] = {PageSizeMm{40, 56}, PageSizeMm{100, 141}};
    std::vector<QImage> bitmaps;
    for (const PageSizeMm page : pages)
        bitmaps.push_back(bitmapExport(s, page));
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        const PageSizeMm page = pages[i];
        SCOPED_TRACE(QStringLiteral("%1 mm").arg(page.width).toStdString());
        const QImage& bitmap = bitmaps[i];
        const QRect bitmapInk = bandTextInk(bitmap);
        const QString pdf = write(s, page, ExportFormat::Pdf);
        const QString prefix = dir.filePath(QStringLiteral("fitted"));
        const ToolResult ppm = runTool(QStringLiteral("/usr/bin/pdftoppm"),
                                       {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), pdf, prefix});
        ASSERT_EQ(ppm.exitCode, 0) << ppm.err.toStdString();
        const QString svg = write(s, page, ExportFormat::Svg);
        const QString png = dir.filePath(QStringLiteral("fitted-svg.png"));
        const ToolResult rsvg = runTool(QStringLiteral("/usr/bin/rsvg-convert"),
                                        {QStringLiteral("-w"), QString::number(bitmap.width()), QStringLiteral("-h"),
                                         QString::number(bitmap.height()), QStringLiteral("-b"),
                                         QStringLiteral("white"), QStringLiteral("-o"), png, svg});
        ASSERT_EQ(rsvg.exitCode, 0) << rsvg.err.toStdString();

        for (const auto& [what, image] :
             {std::pair{"bitmap", bitmap}, std::pair{"pdf", QImage(prefix + QStringLiteral(".png"))},
              std::pair{"svg", QImage(png)}}) {
            ASSERT_EQ(image.size(), bitmap.size()) << what;
            const QRect ink = bandTextInk(image.convertToFormat(QImage::Format_RGB32));
            // Poppler and librsvg shape and smooth the letters their own way: an edge lands up to
            // two pixels from the bitmap's. A point more or less moves the block's bottom by six
            // lines' worth, far more.
            for (const auto& [edge, expected] :
                 {std::pair{ink.left(), bitmapInk.left()}, std::pair{ink.top(), bitmapInk.top()},
                  std::pair{ink.right(), bitmapInk.right()}, std::pair{ink.bottom(), bitmapInk.bottom()}})
                EXPECT_NEAR(edge, expected, 2) << what;
            // In the preview's pixels: a size there is whole pixels (7 points are 9, not 9.33)
            // and so is each line's height, while the page rounds W / 246 x size: up to a pixel
            // per line apart, and one more for the edges.
            EXPECT_NEAR(ink.height() * 246.0 / image.width(), previewInk.height(), s.lines.size() + 1.0)
                << what << ": " << ink.height() << " of " << image.width() << " against " << previewInk.height()
                << " of 246";
        }
    }
}

TEST(PaperSizes, TheASeriesByName)
{
    const struct {
        const char* name;
        std::optional<int> width;
    } kCases[] = {{"a0", 841},          {"A1", 594},         {"a2", 420},        {"a3", 297},
                  {"a4", 210},          {" A5 ", 148},       {"a6", 105},        {"a7", std::nullopt},
                  {"b4", std::nullopt}, {"a", std::nullopt}, {"", std::nullopt}, {"a44", std::nullopt}};
    for (const auto& c : kCases)
        EXPECT_EQ(paperWidthMm(QString::fromLatin1(c.name)), c.width) << c.name;
    EXPECT_EQ(millimetresToPixels(210), 2480); // A4 at 300 dpi
    EXPECT_EQ(millimetresToPixels(297), 3508);
}

} // namespace
