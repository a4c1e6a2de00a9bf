// The standard look: the safety colours, the pictogram and the text white on red, blue and green
// with clean edges, black on yellow, and the prohibition's bar over the pictogram; off, the sign
// keeps the colours as composed.

#include "ExportTestSupport.h"
#include "document/Backgrounds.h"
#include "export/ExportFile.h"
#include "export/SignExport.h"
#include "export/VectorExport.h"
#include "sign/SafetyColours.h"
#include "support/DebianTools.h"
#include "support/ImageCompare.h"
#include "support/TestPictures.h"

#include <QImage>
#include <QPolygon>
#include <QTemporaryDir>
#include <cmath>

namespace {

constexpr int kW = 246;
constexpr int kH = 347;

// How far `p` lies from the straight way between colours a and b (per channel, the worst), so a
// pixel that is some blend of the two is near 0 and a grey or black fringe is not.
int offBlend(QRgb p, Color a, Color b)
{
    const int pa[] = {qRed(p), qGreen(p), qBlue(p)};
    const int ca[] = {colorRed(a), colorGreen(a), colorBlue(a)};
    const int cb[] = {colorRed(b), colorGreen(b), colorBlue(b)};
    // The blend's share of b, from the channel where a and b differ most.
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(cb[c] - ca[c]) > std::abs(cb[widest] - ca[widest]))
            widest = c;
    const double t = double(pa[widest] - ca[widest]) / double(cb[widest] - ca[widest]);
    if (t < -0.02 || t > 1.02)
        return 255;
    int worst = 0;
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, static_cast<int>(std::lround(std::abs(pa[c] - (ca[c] + t * (cb[c] - ca[c]))))));
    return worst;
}

class StandardLookTest : public ::testing::Test {
protected:
    QString savedPictogram(const QImage& img)
    {
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(++count));
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }

    SignExportSettings settings(FrameStyle frame, Color background, bool standard)
    {
        SignExportSettings s;
        s.width = kW;
        s.height = kH;
        s.frame = frame;
        s.background = background;
        s.textColor = kBlack;
        s.lines = {QStringLiteral("POZOR")};
        s.textSize = 26;
        s.picturePath = savedPictogram(smoothPictogram());
        s.transparentColor = kWhite;
        s.standardLook = standard;
        return s;
    }

    // The sign as the export writes it to a PNG file, band by band.
    QImage exported(const SignExportSettings& s)
    {
        const QString path = dir.filePath(QStringLiteral("sign.png"));
        exportSignToFile(resolveSign(s), ExportFormat::Png, path, {});
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    static Rect pictureRect(const SignExportSettings& s)
    {
        const FrameGeometry g = frameGeometry(s.frame, s.width, s.width, s.width, s.pictureSizePercent);
        return *g.picture;
    }

    QTemporaryDir dir;
    int count = 0;
};

TEST_F(StandardLookTest, DrawsTheSafetyColourWithItsContrastColourForPictogramAndText)
{
    const struct {
        const char* name;
        FrameStyle frame;
        int item; // of the background list
        Color safety;
        Color contrast;
    } kCases[] = {
        {"mandatory, blue", FrameMandatory, 4, kSafetyBlue, kWhite},
        {"escape, green", FrameNone, 5, kSafetyGreen, kWhite},
        {"fire, red", FrameNone, 1, kSafetyRed, kWhite},
        {"warning, yellow", FrameWarning, 3, kSafetyYellow, kBlack},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Color listed = backgroundOfItem(c.item);
        const SignExportSettings on = settings(c.frame, listed, true);
        const QImage sign = exported(on);
        ASSERT_FALSE(sign.isNull());
        const Rect r = pictureRect(on);
        // The pictogram's disc (radius 80 at (110, 120) of 300) and its surroundings.
        const auto at = [&](double x, double y) {
            return QPoint(r.left + int(x * r.width() / 300.0), r.top + int(y * r.height() / 300.0));
        };
        EXPECT_EQ(fromQRgb(sign.pixel(2, kH - 2)), c.safety) << "the band";
        EXPECT_EQ(fromQRgb(sign.pixel(at(110, 120))), c.contrast) << "the pictogram";
        // Every pixel in and around the disc is a blend of the background and the ink: no grey or
        // black rim where the black pictogram's smooth edge was.
        int worst = 0;
        for (int y = at(110, 30).y(); y <= at(110, 210).y(); ++y)
            for (int x = at(20, 120).x(); x <= at(200, 120).x(); ++x)
                if (std::hypot(x - at(110, 120).x(), y - at(110, 120).y()) <= 88.0 * r.width() / 300.0)
                    worst = std::max(worst, offBlend(sign.pixel(x, y), c.safety, c.contrast));
        EXPECT_LE(worst, 2);
        // The text: blends of the band and the contrast colour, with the contrast colour in it.
        bool inked = false;
        worst = 0;
        for (int y = kW + kStripHeight; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                worst = std::max(worst, offBlend(sign.pixel(x, y), c.safety, c.contrast));
                inked = inked || fromQRgb(sign.pixel(x, y)) == c.contrast;
            }
        EXPECT_TRUE(inked);
        EXPECT_LE(worst, 2);

        // Off: the colours as composed, a black pictogram and the chosen text colour.
        const QImage plain = exported(settings(c.frame, listed, false));
        EXPECT_EQ(fromQRgb(plain.pixel(2, kH - 2)), listed);
        EXPECT_EQ(fromQRgb(plain.pixel(at(110, 120))), kBlack);
    }
}

TEST_F(StandardLookTest, TheProhibitionBarLiesOverTheBlackPictogram)
{
    // A pictogram black all over but for a white rim, so the picture covers the bar's middle.
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 2; y < 198; ++y)
        for (int x = 2; x < 198; ++x)
            img.setPixel(x, y, qRgb(0, 0, 0));
    for (const bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard" : "as composed");
        SignExportSettings s = settings(FrameProhibition, backgroundOfItem(1), standard);
        s.picturePath = savedPictogram(img);
        const QImage sign = exported(s);
        const FrameGeometry g = frameGeometry(FrameProhibition, kW, kW, kW, s.pictureSizePercent);
        const Rect r = *g.picture;
        const QPoint middle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_EQ(fromQRgb(sign.pixel(middle)), standard ? kSafetyRed : kBlack) << "the bar's middle";
        // Off the bar the pictogram stays black: it lies on the white disc.
        QPolygon bar;
        for (const Point& p : g.bar)
            bar << QPoint(p.x, p.y);
        const QRect barBox = bar.boundingRect().adjusted(-4, -4, 4, 4);
        int blackOffBar = 0;
        for (int y = r.top + 6; y < r.bottom - 6; y += 3)
            for (int x = r.left + 6; x < r.right - 6; x += 3) {
                const QPoint p(x, y);
                bool nearBar = false;
                for (int dy = -4; dy <= 4 && !nearBar; dy += 4)
                    for (int dx = -4; dx <= 4 && !nearBar; dx += 4)
                        nearBar = bar.containsPoint(p + QPoint(dx, dy), Qt::OddEvenFill);
                if (!nearBar && barBox.isValid()) {
                    EXPECT_EQ(fromQRgb(sign.pixel(p)), kBlack) << x << "," << y;
                    ++blackOffBar;
                }
            }
        EXPECT_GT(blackOffBar, 20);
        EXPECT_EQ(fromQRgb(sign.pixel(2, kH - 2)), standard ? kSafetyRed : backgroundOfItem(1));
    }
}

TEST_F(StandardLookTest, PdfAndSvgDrawTheWhitePictogramAsTheBitmapDoes)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // A bitmap pictogram (embedded) and an SVG one (shapes), on the blue disc.
    const QString svg = dir.filePath(QStringLiteral("znacka.svg"));
    {
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80' viewBox='0 0 120 80'>"
                "<rect x='10' y='10' width='70' height='50' fill='black'/>"
                "<rect x='20' y='20' width='20' height='20' fill='#ffffff'/>"
                "<circle cx='95' cy='60' r='12' fill='#c03020'/></svg>");
    }
    const PageSizeMm page{40, 56};
    for (const bool svgPicture : {false, true}) {
        SCOPED_TRACE(svgPicture ? "svg" : "png");
        SignExportSettings s = settings(FrameMandatory, backgroundOfItem(4), true);
        if (svgPicture)
            s.picturePath = svg;
        const VectorSign sign = prepareVectorSign(resolveSign(s), page);
        EXPECT_EQ(sign.svgPicture.has_value(), svgPicture);
        SignExportSettings atPage = s;
        atPage.width = sign.settings.width;
        atPage.height = sign.settings.height;
        std::unique_ptr<Bitmap> picture;
        const QImage expected = exportSign(resolveSign(atPage), picture)->image().convertToFormat(QImage::Format_RGB32);

        const QString pdf = dir.filePath(QStringLiteral("sign.pdf"));
        writeVectorFile(sign, ExportFormat::Pdf, pdf);
        const QString prefix = dir.filePath(QStringLiteral("page"));
        const ToolResult ppm = runTool(QStringLiteral("/usr/bin/pdftoppm"),
                                       {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), pdf, prefix});
        ASSERT_EQ(ppm.exitCode, 0) << ppm.err.toStdString();
        EXPECT_TRUE(imagesNearlyEqual(QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32),
                                      expected, QStringLiteral("standard-look-pdf")));

        const QString svgOut = dir.filePath(QStringLiteral("sign.svg"));
        writeVectorFile(sign, ExportFormat::Svg, svgOut);
        const QString png = dir.filePath(QStringLiteral("svg.png"));
        const ToolResult rsvg = runTool(QStringLiteral("/usr/bin/rsvg-convert"),
                                        {QStringLiteral("-w"), QString::number(expected.width()), QStringLiteral("-h"),
                                         QString::number(expected.height()), QStringLiteral("-b"),
                                         QStringLiteral("white"), QStringLiteral("-o"), png, svgOut});
        ASSERT_EQ(rsvg.exitCode, 0) << rsvg.err.toStdString();
        EXPECT_TRUE(imagesNearlyEqual(QImage(png).convertToFormat(QImage::Format_RGB32), expected,
                                      QStringLiteral("standard-look-svg")));
    }
}

TEST(SafetyColours, ContrastColourFollowsTheStandardsPairs)
{
    // The standard's own pairs: white on red, blue and green, black on yellow, orange and white.
    EXPECT_EQ(safetyContrastColour(kSafetyRed), kWhite);
    EXPECT_EQ(safetyContrastColour(kSafetyBlue), kWhite);
    EXPECT_EQ(safetyContrastColour(kSafetyGreen), kWhite);
    EXPECT_EQ(safetyContrastColour(kSafetyYellow), kBlack);
    EXPECT_EQ(safetyContrastColour(kSafetyOrange), kBlack);
    EXPECT_EQ(safetyContrastColour(kWhite), kBlack);
    // A colour of the user's own keeps itself and takes the contrast colour that reads on it.
    EXPECT_EQ(safetyBackground(makeColor(0x10, 0x20, 0x30)), makeColor(0x10, 0x20, 0x30));
    EXPECT_EQ(safetyContrastColour(makeColor(0x10, 0x20, 0x30)), kWhite);
}

} // namespace
