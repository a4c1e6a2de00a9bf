// The export pipeline: the pictogram rebuilt at export scale, and the sign drawn at export size.

#include "ExportTestSupport.h"
#include "edit/Transforms.h"
#include "export/ExportPictogram.h"
#include "export/SignBands.h"
#include "export/SignExport.h"
#include "pictures/PictureLoader.h"
#include "pixels/Canvas.h"
#include "pixels/Errors.h"
#include "support/TestPictures.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstring>

namespace {

constexpr Color kRed = Color{0x0000FF}, kGreen = Color{0x00FF00}, kBlue = Color{0xFF0000}, kYellow = Color{0x00FFFF};
constexpr Color kPictureGreen{0x00C800}; // (0, 200, 0)
constexpr Color kBackground{0xC04020};   // neither white nor black nor the picture's colour

class SignExportTest : public ::testing::Test {
protected:
    // A PNG of w x h: one colour, or four quadrants red, green / blue, yellow.
    QString pictureFile(int w, int h, bool quadrants, const QString& name = QString())
    {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color c = kPictureGreen;
                if (quadrants)
                    c = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kYellow);
                img.setPixel(x, y, toQRgb(c));
            }
        const QString path = dir.filePath(name.isEmpty() ? QStringLiteral("p%1x%2.png").arg(w).arg(h) : name);
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(SignExportTest, ThePictureIsRebuiltWithItsLongerSideTheExportWidth)
{
    struct Case {
        int w, h, rw, rh;
    };
    // 300 x 100: 500 x (100 / 300) = 166.67, so 167.
    for (const Case c :
         {Case{100, 50, 500, 250}, Case{50, 100, 250, 500}, Case{80, 80, 500, 500}, Case{300, 100, 500, 167}}) {
        SignExportSettings s;
        s.picturePath = pictureFile(c.w, c.h, true);
        s.transparentColor = Color{0x123456};
        const auto picture = exportPicture(resolveSign(s));
        ASSERT_EQ(picture->width(), c.rw) << c.w << "x" << c.h;
        ASSERT_EQ(picture->height(), c.rh) << c.w << "x" << c.h;
        EXPECT_TRUE(picture->transparent());
        EXPECT_EQ(picture->transparentColor(), Color{0x123456u});
        // The content is the file's, scaled: the quadrants' middles keep their colours.
        EXPECT_EQ(picture->pixel(c.rw / 4, c.rh / 4), kRed);
        EXPECT_EQ(picture->pixel(3 * c.rw / 4, c.rh / 4), kGreen);
        EXPECT_EQ(picture->pixel(c.rw / 4, 3 * c.rh / 4), kBlue);
        EXPECT_EQ(picture->pixel(3 * c.rw / 4, 3 * c.rh / 4), kYellow);
    }
}

TEST_F(SignExportTest, TheRecordIsRepeatedInItsFixedOrder)
{
    // Quadrants red, green / blue, yellow of a 100 x 50 file, rebuilt at 500 x 250. Expected
    // quadrants worked out by hand: negative, then mirror along x, then mirror along y, then the
    // turn (90: anticlockwise, 270: clockwise).
    struct Case {
        PictureRecord record;
        int w, h;
        Color tl, tr, bl, br;
    };
    const Case cases[] = {
        {{}, 500, 250, kRed, kGreen, kBlue, kYellow},
        {{true, true, false, 1, {}},
         250,
         500,
         InvertColor(kRed),
         InvertColor(kBlue),
         InvertColor(kGreen),
         InvertColor(kYellow)},
        {{false, false, true, 7, {}}, 250, 500, kRed, kBlue, kGreen, kYellow},
        {{false, false, false, 2, {}}, 500, 250, kYellow, kBlue, kGreen, kRed},
        {{false, true, true, 4, {}}, 500, 250, kYellow, kBlue, kGreen, kRed},
    };
    const QString path = pictureFile(100, 50, true);
    for (const Case& c : cases) {
        SignExportSettings s;
        s.picturePath = path;
        s.record = c.record;
        const auto picture = exportPicture(resolveSign(s));
        const std::string what = "negated " + std::to_string(c.record.negated) + " x " +
                                 std::to_string(c.record.mirroredX) + " y " + std::to_string(c.record.mirroredY) +
                                 " turns " + std::to_string(c.record.quarterTurns);
        ASSERT_EQ(picture->width(), c.w) << what;
        ASSERT_EQ(picture->height(), c.h) << what;
        // Marked transparent also when a quarter turn put a new bitmap in place.
        EXPECT_TRUE(picture->transparent()) << what;
        EXPECT_EQ(picture->pixel(c.w / 4, c.h / 4), c.tl) << what;
        EXPECT_EQ(picture->pixel(3 * c.w / 4, c.h / 4), c.tr) << what;
        EXPECT_EQ(picture->pixel(c.w / 4, 3 * c.h / 4), c.bl) << what;
        EXPECT_EQ(picture->pixel(3 * c.w / 4, 3 * c.h / 4), c.br) << what;
    }
}

TEST_F(SignExportTest, APictureRebuiltWithoutWidthIsLeftOut)
{
    // 1 x 1500 at E = 500: 500 / 1500 = 0.33 rounds to a width of 0; the quarter turn then makes
    // it 500 x 0. Neither has a proportion to place, so no picture is drawn.
    const QString path = pictureFile(1, 1500, false);
    for (unsigned short turns : {0, 1}) {
        SignExportSettings s;
        s.frame = FrameMandatory;
        s.background = kBackground;
        s.picturePath = path;
        s.record.negated = true;
        s.record.quarterTurns = turns;
        auto picture = std::make_unique<Bitmap>();
        const auto sign = exportSign(resolveSign(s), picture);
        EXPECT_EQ(picture->width(), turns ? 500 : 0);
        EXPECT_EQ(picture->height(), turns ? 0 : 500);
        EXPECT_EQ(sign->pixel(250, 250), kBackground) << "turns " << turns;
    }
}

TEST_F(SignExportTest, WithoutAChosenPictureTheWhiteSquareIsDrawn)
{
    SignExportSettings s;
    s.frame = FrameMandatory;
    s.background = kBackground;
    auto picture = std::make_unique<Bitmap>(246, 246);
    const auto sign = exportSign(resolveSign(s), picture);
    EXPECT_EQ(picture->width(), 500);
    EXPECT_EQ(picture->height(), 500);
    EXPECT_FALSE(picture->transparent());
    // The white square (73, 73, 427, 427) in the disc, the disc's colour just outside it.
    for (const auto& [x, y] : {std::pair{73, 73}, std::pair{426, 426}, std::pair{250, 250}, std::pair{73, 426}})
        EXPECT_EQ(sign->pixel(x, y), kWhite) << x << "," << y;
    for (const auto& [x, y] : {std::pair{72, 250}, std::pair{427, 250}, std::pair{250, 72}, std::pair{250, 427}})
        EXPECT_EQ(sign->pixel(x, y), kBackground) << x << "," << y;
}

TEST_F(SignExportTest, AnUnreadablePictureLeavesTheWorkingPictureAlone)
{
    QFile bad(dir.filePath(QStringLiteral("bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is not a PNG file");
    bad.close();
    // An upper-case extension is listed by the window but read by nobody.
    const QString upper = pictureFile(40, 40, false, QStringLiteral("upper.PNG"));
    for (const QString& path : {bad.fileName(), upper, dir.filePath(QStringLiteral("missing.png"))}) {
        auto picture = std::make_unique<Bitmap>(246, 123);
        picture->setPixel(5, 5, kRed);
        const Bitmap* before = picture.get();
        SignExportSettings s;
        s.picturePath = path;
        EXPECT_THROW(exportSign(resolveSign(s), picture), PictureReadError) << path.toStdString();
        EXPECT_EQ(picture.get(), before);
        EXPECT_EQ(picture->width(), 246);
        EXPECT_EQ(picture->height(), 123);
        EXPECT_EQ(picture->pixel(5, 5), kRed);
    }
}

// The picture rectangles at E = 500: the numbers, and where the picture's pixels really lie.
struct FrameCase {
    FrameStyle frame;
    int fileW, fileH;
    Rect expected;
};

class FramePictureTest : public SignExportTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FramePictureTest, ThePictureFillsItsRectangleExactly)
{
    const FrameCase& c = GetParam();
    SignExportSettings s;
    s.frame = c.frame;
    s.background = kBackground;
    s.picturePath = pictureFile(c.fileW, c.fileH, false);
    auto picture = std::make_unique<Bitmap>();
    const auto sign = exportSign(resolveSign(s), picture);
    const FrameGeometry g = frameGeometry(c.frame, 500, picture->width(), picture->height(), 100);
    ASSERT_TRUE(g.picture.has_value());
    EXPECT_EQ(*g.picture, c.expected);

    const Rect& r = c.expected;
    for (const auto& [x, y] : {std::pair{r.left, r.top}, std::pair{r.right - 1, r.top}, std::pair{r.left, r.bottom - 1},
                               std::pair{r.right - 1, r.bottom - 1}})
        EXPECT_EQ(sign->pixel(x, y), kPictureGreen) << "corner " << x << "," << y;
    const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    for (const auto& [x, y] :
         {std::pair{r.left - 1, my}, std::pair{r.right, my}, std::pair{mx, r.top - 1}, std::pair{mx, r.bottom}})
        EXPECT_NE(sign->pixel(x, y), kPictureGreen) << "outside " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(AtWidth500, FramePictureTest,
                         ::testing::Values(FrameCase{FrameNone, 80, 80, {9, 9, 491, 491}},
                                           FrameCase{FrameProhibition, 80, 80, {109, 109, 391, 391}},
                                           FrameCase{FrameMandatory, 80, 80, {73, 73, 427, 427}},
                                           FrameCase{FrameWarning, 80, 80, {155, 254, 345, 444}},
                                           FrameCase{FrameNone, 100, 50, {11, 131, 489, 369}},
                                           FrameCase{FrameProhibition, 100, 50, {72, 161, 428, 339}},
                                           FrameCase{FrameMandatory, 100, 50, {26, 138, 474, 362}},
                                           FrameCase{FrameWarning, 100, 50, {120, 314, 380, 444}}));

TEST_F(SignExportTest, OnWhiteNothingIsOutlined)
{
    // White background, the white starting square and no text: the preview would outline the
    // band and the shapes in black; the export draws them in the background colour only.
    for (FrameStyle frame : {FrameNone, FrameProhibition, FrameMandatory}) {
        SignExportSettings s;
        s.frame = frame;
        s.background = kWhite;
        auto picture = std::make_unique<Bitmap>(246, 246);
        const auto sign = exportSign(resolveSign(s), picture);
        for (int y = 0; y < sign->height(); ++y) {
            const QRgb* row = sign->constScanLine(y);
            for (int x = 0; x < sign->width(); ++x)
                ASSERT_EQ(row[x], 0xFFFFFFFFu) << "frame " << frame << " pixel " << x << "," << y;
        }
    }
    // The warning triangle's outer part is black in the file too.
    SignExportSettings s;
    s.frame = FrameWarning;
    s.background = kWhite;
    auto picture = std::make_unique<Bitmap>(246, 246);
    const auto sign = exportSign(resolveSign(s), picture);
    EXPECT_EQ(sign->pixel(250, 50), kBlack);  // between the outer apex (y 33) and the inner (y 83)
    EXPECT_EQ(sign->pixel(250, 455), kBlack); // between the inner base (444) and the outer (466)
    EXPECT_EQ(sign->pixel(2, 2), kWhite);
}

// Where a bitmap differs from `background` inside rows [fromY, height).
Rect inkBox(const Bitmap& b, int fromY, Color background)
{
    Rect box{b.width(), b.height(), -1, -1};
    for (int y = fromY; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// The text line's ink has the size of the same line drawn at the point size the export width
// gives: 15 at E = 246, rounded(500 / 246 x 15) = 30, rounded(1000 / 246 x 15) = 61. A long
// line, so one point more or less changes its width by several pixels.
TEST_F(SignExportTest, TheFontGrowsWithTheExportWidth)
{
    const QString line = QStringLiteral("HHHHHHHH");
    struct Case {
        int E, points;
    };
    for (const Case c : {Case{246, 15}, Case{500, 30}, Case{1000, 61}}) {
        SignExportSettings s;
        s.width = c.E;
        s.height = c.E + 10 + 200;
        s.background = kYellow;
        s.textColor = kBlack;
        s.textSize = 15;
        s.lines = {line};
        auto picture = std::make_unique<Bitmap>(246, 246);
        const auto sign = exportSign(resolveSign(s), picture);
        const Rect ink = inkBox(*sign, c.E + 10, kYellow);
        ASSERT_GT(ink.width(), 0) << "no text at E = " << c.E;

        Bitmap reference(2 * c.E, 300);
        Canvas& canvas = reference.canvas();
        canvas.setFontName(QStringLiteral("Arial black"));
        canvas.setFontSize(c.points);
        canvas.textOut(10, 10, line);
        const Rect expected = inkBox(reference, 0, kWhite);
        EXPECT_EQ(ink.width(), expected.width()) << "E = " << c.E;
        EXPECT_EQ(ink.height(), expected.height()) << "E = " << c.E;
        // Centred across, and down in the band below the square.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, c.E / 2.0, 1.0) << "E = " << c.E;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, c.E + 10 + 100, canvas.textHeight(line) / 2.0) << "E = " << c.E;
    }
}

TEST_F(SignExportTest, TinyExportsDrawNoText)
{
    // E = 20: the linked height is 28 and the band (from y = 30) lies below the bitmap.
    // E = 8 with a tall bitmap: the band shows, but the font size rounds to 0.
    struct Case {
        int E, H;
    };
    for (const Case c : {Case{20, 28}, Case{8, 100}}) {
        SignExportSettings s;
        s.width = c.E;
        s.height = c.H;
        s.background = kYellow;
        s.textColor = kBlue;
        s.lines = {QStringLiteral("Pozor"), QStringLiteral("Výstraha")};
        auto picture = std::make_unique<Bitmap>(246, 246);
        const auto sign = exportSign(resolveSign(s), picture);
        ASSERT_EQ(sign->width(), c.E);
        ASSERT_EQ(sign->height(), c.H);
        for (int y = c.E; y < c.H; ++y)
            for (int x = 0; x < c.E; ++x)
                ASSERT_EQ(sign->pixel(x, y), y < c.E + 10 ? kWhite : kYellow) << "E " << c.E << " at " << x << "," << y;
    }
}

TEST_F(SignExportTest, AnInsideOutPictureRectangleDrawsNoPicture)
{
    // E = 20 at 50 %: FrameNone's length L / 2 - 25 is negative.
    SignExportSettings s;
    s.width = 20;
    s.height = 28;
    s.pictureSizePercent = 50;
    s.background = kBackground;
    s.picturePath = pictureFile(80, 80, false);
    auto picture = std::make_unique<Bitmap>();
    const auto sign = exportSign(resolveSign(s), picture);
    const FrameGeometry g = frameGeometry(FrameNone, 20, 20, 20, 50);
    ASSERT_TRUE(g.picture.has_value());
    EXPECT_LT(g.picture->right, g.picture->left);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(sign->pixel(x, y), kBackground) << x << "," << y;
}

double lightness(Color c) { return 0.299 * colorRed(c) + 0.587 * colorGreen(c) + 0.114 * colorBlue(c); }

TEST_F(SignExportTest, ASmoothPictogramAtPrintSizeIsSharpAndWithoutRim)
{
    // A 300-pixel pictogram drawn smoothly in black on white, exported at 5000 x 7050 on the
    // warning frame: enlarged 16 times, its edges still rise within 3 pixels (bilinear
    // interpolation spreads them over 8), and on each background colour no pixel is lighter
    // than both the background and the ink (a level of rounding aside).
    const QImage img = smoothPictogram();
    SignExportSettings s;
    s.width = 5000;
    s.height = 7050;
    s.frame = FrameWarning;
    s.picturePath = dir.filePath(QStringLiteral("smooth.png"));
    ASSERT_TRUE(img.save(s.picturePath, "PNG"));
    const auto picture = exportPicture(resolveSign(s));
    const Rect r = *frameGeometry(FrameWarning, s.width, picture->width(), picture->height(), 100).picture;
    for (const Color bg : {kYellow, kRed, kBlue, Color{0x408040}})
        // The sign drawn from the picture rebuilt at export scale, and the rows written to the
        // file, whose pictogram is made at its place.
        for (const bool file : {false, true}) {
            s.background = bg;
            std::unique_ptr<Bitmap> sign;
            if (file) {
                // The rows the writers take: the pictogram made at its place, band by band.
                const std::unique_ptr<ExportPictogram> pictogram = ExportPictogram::make(pictureSourceOf(s), s);
                ASSERT_TRUE(pictogram);
                SignBands bands(s, *pictogram);
                sign = std::make_unique<Bitmap>(s.width, s.height);
                for (int y = 0; y < s.height;) {
                    const RowBand band = bands.band(y);
                    for (; y < band.top + band.rows; ++y)
                        std::memcpy(sign->scanLine(y), band.row(y), std::size_t(s.width) * sizeof(QRgb));
                }
            } else {
                sign = drawExportSign(s, *picture);
            }
            SCOPED_TRACE(file ? "the rows written" : "the sign from the rebuilt picture");
            for (int y = r.top; y < r.bottom; ++y) {
                const QRgb* row = sign->constScanLine(y);
                for (int x = r.left; x < r.right; ++x) {
                    // Lighter as the eye sees it: the background is the lighter of the two.
                    const Color p = fromQRgb(row[x]);
                    ASSERT_LE(lightness(p), lightness(bg) + 1)
                        << "background " << std::hex << bg.value() << ": pixel " << std::dec << x << "," << y << " is "
                        << std::hex << p.value();
                }
            }
            if (bg != kYellow)
                continue;
            // Through the disc across and down; green goes from 0 in the ink to 255 on yellow.
            const int cy = r.top + r.height() * 120 / 300;
            const int cx = r.left + r.width() * 110 / 300;
            const auto across =
                edgeWidths(r.width(), [&](int i) { return colorGreen(sign->pixel(r.left + i, cy)) / 255.0; });
            const auto down =
                edgeWidths(r.height(), [&](int i) { return colorGreen(sign->pixel(cx, r.top + i)) / 255.0; });
            ASSERT_GE(across.size(), 2u);
            ASSERT_GE(down.size(), 2u);
            for (const double w : across)
                EXPECT_LE(w, 3.0) << "across";
            for (const double w : down)
                EXPECT_LE(w, 3.0) << "down";
        }
}

} // namespace
