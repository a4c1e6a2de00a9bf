// The drawing surface: exact fills, antialiased shapes inside their boxes, text cells, and
// stretch-drawing that leaves the transparent colour undrawn without a fringe.
#include "sign/Bitmap.h"
#include "sign/Canvas.h"

#include <gtest/gtest.h>

namespace {

// Draws on a Bitmap through its Canvas and reads single pixels back to check the result. Fills and
// rectangles are compared by exact pixel counts, while antialiased shapes, text and scaled
// pictures are checked at chosen points or by limits on each channel. Those limits rest on this
// colour: red and blue are 0x40 and green is 0x80, so its blends with black never exceed these
// values, while a share of white pushes them up. Each test makes its own bitmaps, and colours and
// fonts are set before the drawing call that uses them.
constexpr Color kGreen = 0x408040;

int countPixels(const Bitmap& b, Color c)
{
    // Adds the result of the comparison as 0 or 1. The match is exact, so a blended pixel counts
    // for neither of its colours.
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) == c;
    return n;
}

TEST(Bitmap, NewBitmapIsWhiteAndKeepsPixelsWhenResized)
{
    Bitmap b(4, 3);
    EXPECT_EQ(countPixels(b, kWhite), 12);
    b.setPixel(1, 1, 0x123456);
    EXPECT_EQ(b.pixel(1, 1), 0x123456u);
    // Reaching for the canvas is what makes the surface used, so the brush has to be set before
    // setSize for the new pixels to come out green.
    b.canvas().setBrushColor(kGreen);
    b.setSize(6, 5);
    EXPECT_EQ(b.pixel(1, 1), 0x123456u) << "old pixels stay at the top left";
    EXPECT_EQ(b.pixel(5, 4), kGreen) << "new pixels take the brush once the surface was used";
    // (3, 2) is the last pixel of the old 4 x 3 area, so growing must not paint over it.
    EXPECT_EQ(b.pixel(3, 2), kWhite);

    // A size of 0 keeps the other side.
    Bitmap thin;
    // One side of 0 is enough for isEmpty, yet the height of 246 must still be readable.
    thin.setSize(0, 246);
    EXPECT_EQ(thin.width(), 0);
    EXPECT_EQ(thin.height(), 246);
    EXPECT_TRUE(thin.isEmpty());
}

TEST(Canvas, FillsAndRectanglesArePixelExact)
{
    Bitmap b(20, 20);
    Canvas& c = b.canvas();
    c.setBrushColor(kGreen);
    c.setPenColor(kBlack);
    // Right and bottom are exclusive: 7 - 2 = 5 columns and 9 - 3 = 6 rows.
    c.fillRect({2, 3, 7, 9});
    EXPECT_EQ(countPixels(b, kGreen), 5 * 6);
    EXPECT_EQ(b.pixel(2, 3), kGreen);
    EXPECT_EQ(b.pixel(6, 8), kGreen);
    EXPECT_EQ(b.pixel(7, 8), kWhite) << "right edge not painted";
    EXPECT_EQ(b.pixel(6, 9), kWhite) << "bottom edge not painted";

    Bitmap r(20, 20);
    r.canvas().setBrushColor(kGreen);
    // The box is 5 x 4: two rows of 5 and two further columns of 2 make 14 outline pixels, leaving
    // 3 x 2 for the brush. No pen is set here, so this also pins black as the default.
    r.canvas().rectangle({10, 10, 15, 14});
    EXPECT_EQ(countPixels(r, kBlack), 2 * 5 + 2 * 2); // outline inside the box
    EXPECT_EQ(countPixels(r, kGreen), 3 * 2);
    EXPECT_EQ(r.pixel(14, 13), kBlack);
    EXPECT_EQ(r.pixel(15, 13), kWhite);
}

TEST(Canvas, PolygonOfThreeAndFourPointsIsFilled)
{
    Bitmap tri(40, 40);
    tri.canvas().setBrushColor(kGreen);
    tri.canvas().setPenColor(kGreen);
    tri.canvas().polygon({Point{0, 39}, Point{39, 39}, Point{20, 0}});
    EXPECT_EQ(tri.pixel(20, 30), kGreen) << "inside the triangle";
    EXPECT_EQ(tri.pixel(2, 2), kWhite) << "outside, top left";
    EXPECT_EQ(tri.pixel(37, 2), kWhite) << "outside, top right";

    Bitmap quad(40, 40);
    quad.canvas().setBrushColor(kGreen);
    quad.canvas().setPenColor(kBlack);
    quad.canvas().polygon({Point{5, 20}, Point{20, 5}, Point{35, 20}, Point{20, 35}});
    EXPECT_EQ(quad.pixel(20, 20), kGreen);
    EXPECT_EQ(quad.pixel(20, 30), kGreen);
    EXPECT_EQ(quad.pixel(2, 2), kWhite);
    // The edge from (5, 20) to (20, 5) runs where x + y = 25, and (12, 13) lies on it. The brush
    // alone would give 0x80 and bare paper 0xFF, so a value under 0x60 needs the black pen.
    EXPECT_LT(colorGreen(quad.pixel(12, 13)), 0x60) << "the pen outlines the edges";
}

TEST(Canvas, EllipseStaysInsideItsBox)
{
    Bitmap b(30, 30);
    b.canvas().setBrushColor(kGreen);
    b.canvas().setPenColor(kGreen);
    b.canvas().ellipse({5, 5, 25, 25});
    EXPECT_EQ(b.pixel(15, 15), kGreen);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(b.pixel(i, 4), kWhite);
        EXPECT_EQ(b.pixel(i, 25), kWhite);
        EXPECT_EQ(b.pixel(4, i), kWhite);
        EXPECT_EQ(b.pixel(25, i), kWhite);
    }
}

TEST(Canvas, TextOnItsBackgroundShowsNoBox)
{
    Bitmap b(200, 60);
    Canvas& c = b.canvas();
    c.setBrushColor(kGreen);
    c.fillRect({0, 0, 200, 60});
    c.setFontName(QStringLiteral("Arial black"));
    c.setFontSize(15);
    c.setFontColor(kBlack);
    const QString text = QStringLiteral("Žluťoučký");
    // Measured and not written as fixed numbers, since glyph sizes depend on the fonts of the
    // machine.
    const int w = c.textWidth(text);
    const int h = c.textHeight(text);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 15);
    c.textOut(10, 10, text);
    // Every pixel is the green area, black glyphs or a blend of the two: no box in another colour.
    int glyphPixels = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Color p = b.pixel(x, y);
            if (p == kGreen)
                continue;
            ++glyphPixels;
            EXPECT_LE(colorRed(p), 0x40);
            EXPECT_LE(colorBlue(p), 0x40);
        }
    }
    // Without a minimum the loop above would also pass if no text had been drawn.
    EXPECT_GT(glyphPixels, 50);

    // The cell itself is painted in the brush: on white, a green box appears behind the glyphs.
    Bitmap onWhite(200, 60);
    onWhite.canvas().setBrushColor(kGreen);
    onWhite.canvas().setFontSize(15);
    onWhite.canvas().textOut(10, 10, text);
    EXPECT_EQ(onWhite.pixel(10, 10 + h - 1), kGreen);
    EXPECT_EQ(onWhite.pixel(10 + w, 10), kWhite);
}

TEST(Canvas, ZeroFontSizeDrawsNoText)
{
    Bitmap b(50, 50);
    b.canvas().setFontSize(0);
    b.canvas().textOut(0, 0, QStringLiteral("A"));
    EXPECT_EQ(countPixels(b, kWhite), 2500);
    EXPECT_EQ(b.canvas().textHeight(QStringLiteral("A")), 0);
}

TEST(Canvas, StretchDrawLeavesTransparentPixelsUndrawnWithoutFringe)
{
    // A black square on white, keyed white, drawn scaled onto green.
    Bitmap picture(40, 40);
    picture.canvas().setBrushColor(kBlack);
    picture.canvas().fillRect({10, 10, 30, 30});
    picture.setTransparent(true);
    picture.setTransparentColor(kWhite);
    // Taken after the picture is set up, so that only stretchDraw can make a difference to it.
    const std::uint64_t before = picture.generation();

    // The 40-pixel picture is drawn at its own size, reduced to 25 and enlarged to 80, because
    // scaling is where neighbouring pixels get mixed.
    for (const Rect target : {Rect{0, 0, 40, 40}, Rect{5, 5, 30, 30}, Rect{0, 0, 80, 80}}) {
        Bitmap area(80, 80);
        area.canvas().setBrushColor(kGreen);
        area.canvas().fillRect({0, 0, 80, 80});
        area.canvas().stretchDraw(target, picture);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                const Color p = area.pixel(x, y);
                // Only green, black and their blends: white never mixes in.
                EXPECT_LE(colorRed(p), 0x40) << x << "," << y;
                // An even blend of white and black would give about 0x80 here, twice the limit, so
                // a pale rim around the square fails even where its green stays in range.
                EXPECT_LE(colorBlue(p), 0x40) << x << "," << y;
                EXPECT_LE(colorGreen(p), 0x80) << x << "," << y;
            }
        }
        EXPECT_EQ(area.pixel(target.left, target.top), kGreen) << "keyed corner left undrawn";
        // The middle stays in the black square at each size: for the target 5..30 the square
        // covers about 11 to 24, and the centre is 35 / 2 = 17.
        const int cx = (target.left + target.right) / 2;
        const int cy = (target.top + target.bottom) / 2;
        EXPECT_EQ(area.pixel(cx, cy), kBlack);
    }
    // The picture itself is unchanged by being drawn.
    EXPECT_EQ(picture.pixel(0, 0), kWhite);
    EXPECT_EQ(picture.pixel(20, 20), kBlack);
    EXPECT_EQ(picture.generation(), before) << "drawing counts as no change of the picture";
}

TEST(Canvas, StretchDrawOfEmptyOrInsideOutDrawsNothing)
{
    Bitmap picture(10, 10);
    picture.canvas().setBrushColor(kBlack);
    picture.canvas().fillRect({0, 0, 10, 10});
    Bitmap area(20, 20);
    // Right is less than left and bottom less than top. This must draw nothing, not a mirrored
    // picture.
    area.canvas().stretchDraw({15, 15, 5, 5}, picture);
    area.canvas().stretchDraw({0, 0, 0, 10}, picture);
    Bitmap empty;
    area.canvas().stretchDraw({0, 0, 20, 20}, empty);
    EXPECT_EQ(countPixels(area, kWhite), 400);
}

} // namespace
